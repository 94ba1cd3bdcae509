/*
 * Drives the group-document screens through their widgets: the group list print form, the
 * enrolment order form, the group selection form in both of its modes, the instructor and car
 * choice dialog, and the menu of the group lists screen. QTest runs each private slot as its own
 * test, with init building a fresh fixture, copying the three templates and creating a main window
 * that parents the screens, and cleanup tearing them down again. Widgets are found by object name
 * with child, and each check reads back models, saved settings, and the messages and opened
 * documents the fixture's prompter records. Dialogs that run modally are answered by a whenModal
 * callback, which must be registered before the click that opens them, since that click blocks.
 * printedTable turns the last opened document into one comparable string.
 */
#include "GroupListFixture.h"
#include "GuiTestKit.h"

#include "common/DataFolder.h"
#include "demo/DemoGenerator.h"
#include "group_documents/forms/GroupListScreens.h"
#include "group_documents/forms/TfmGruppaPrint.h"
#include "group_documents/forms/TfmPricazZajisl.h"
#include "group_documents/forms/TfmSelectGroup.h"
#include "group_documents/forms/TfmSelect_instr.h"
#include "group_documents/list/EnrolmentOrder.h"
#include "group_documents/list/GroupListDocument.h"
#include "group_documents/list/InstructionRegister.h"
#include "students/forms/TfmGruppa_spisok.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using GuiTestKit::child;

// The test object; it is declared in this .cpp, so the moc output is included at the end of the
// file.
class TestGroupListScreens : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listColumnsFollowTicks();
    void listKeepsTitlesOrderAndTicks();
    void listSettingsDialog();
    void listPrintsScreenOrder();
    void listRefusesWithoutFields();
    void orderShowsPairsOneByOne();
    void orderPrintsChosenPairs();
    void orderTemplateMissingBeforeChoosing();
    // Supplies one row per selection mode, and selectGroupModes runs once for each row with the
    // values fetched by QFETCH.
    void selectGroupModes_data();
    void selectGroupModes();
    void selectGroupCalendar();
    void selectGroupInstruction();
    void instructorChoice();
    void instructorChoiceCancelled();
    void listsMenuOpensScreens();
    void screenshots();
    void demoSchoolScreens();

private:
    // Returns a placeholder string instead of failing, so that a QCOMPARE on it shows which step
    // went wrong.
    QString printedTable(int index = 0);

    // Held by pointer so each test gets a new fixture and demoSchoolScreens can drop it early.
    std::unique_ptr<GroupListFixture> m_f;
    // Parent passed to fmGruppaPrint, fmPricazZajisl, fmSelectGroup and the dialogs, so its
    // destruction also destroys the screens.
    std::unique_ptr<QMainWindow> m_main;
};

void TestGroupListScreens::init()
{
    // QVERIFY in init fails the current test when the fixture is invalid or any of the three
    // templates cannot be delivered.
    m_f = std::make_unique<GroupListFixture>();
    QVERIFY(m_f->isValid());
    for (const QString &t : { GroupList::Template, EnrolmentOrder::Template, InstructionRegister::Template })
        QVERIFY(GroupListFixture::deliver(t));
    m_main = std::make_unique<QMainWindow>();
}

void TestGroupListScreens::cleanup()
{
    // The main window goes first, so its child screens are destroyed while the fixture still
    // exists.
    m_main.reset(); // takes the single screens with it
    m_f.reset();
}

// The rows of the index-th table of the last opened document, joined by "/".
QString TestGroupListScreens::printedTable(int index)
{
    // Three failure texts are possible: no document opened, the document is unreadable or has
    // fewer than index+1 tables, or the text still contains a '#', which is reported as a
    // left-over marker.
    if (m_f->prompter.opened.isEmpty())
        return QStringLiteral("<nothing opened>");
    QString text;
    QList<QStringList> tables;
    if (!GroupListFixture::read(m_f->prompter.opened.last(), &text, &tables) || tables.size() <= index)
        return QStringLiteral("<no table>");
    if (text.contains(u'#'))
        return QStringLiteral("<marker left>");
    // Each row string already has '|' between its cells, so the result reads like
    // "Имя|Фамилия/Мария|Антонова" in listPrintsScreenOrder.
    return tables.at(index).join(u'/');
}

void TestGroupListScreens::listColumnsFollowTicks()
{
    TfmGruppaPrint *w = fmGruppaPrint(m_main.get());
    w->setStartGroup(m_f->group);
    w->show();
    auto *view = child<QTableView>(w, "tvTrainees");
    auto *fields = child<QListWidget>(w, "lwFields");
    QVERIFY(view && fields);
    QCOMPARE(w->currentGroupId(), m_f->group);
    // Two groups are listed, m_f->group and the one named "8-В" chosen below.
    QCOMPARE(child<QComboBox>(w, "cbGroup")->count(), 2);
    QCOMPARE(w->trainees()->rowCount(), 4); // the expelled trainee too
    // By default fields 0 to 5 are ticked with their columns shown, and every later field is
    // unticked and hidden.
    for (int f = 0; f < GroupList::FieldCount; ++f) {
        QCOMPARE(view->isColumnHidden(f), f > 5);
        QCOMPARE(fields->item(f)->checkState(), f > 5 ? Qt::Unchecked : Qt::Checked);
    }
    // Changing a tick shows or hides the matching table column at once, with no other action.
    fields->item(GroupList::Family)->setCheckState(Qt::Unchecked);
    fields->item(GroupList::Email)->setCheckState(Qt::Checked);
    QVERIFY(view->isColumnHidden(GroupList::Family));
    QVERIFY(!view->isColumnHidden(GroupList::Email));
    // No column was moved, so printedFields keeps the field numbering: Family is dropped and Email
    // is appended after BirthPlace.
    QCOMPARE(w->printedFields(),
        (QList<int> { GroupList::Num, GroupList::Name, GroupList::Otchestvo, GroupList::Birthday,
            GroupList::BirthPlace, GroupList::Email }));
    // Choosing the other group shows its trainee only.
    GuiTestKit::choose(child<QComboBox>(w, "cbGroup"), QStringLiteral("8-В"));
    QCOMPARE(w->trainees()->rowCount(), 1);
}

void TestGroupListScreens::listKeepsTitlesOrderAndTicks()
{
    TfmGruppaPrint *w = fmGruppaPrint(m_main.get());
    w->show();
    auto *fields = child<QListWidget>(w, "lwFields");
    auto *title = child<QLineEdit>(w, "edTitle");
    auto *rename = child<QPushButton>(w, "btRename");
    auto *view = child<QTableView>(w, "tvTrainees");
    QVERIFY(fields && title && rename && view);
    QVERIFY(!rename->isEnabled());
    // setCurrentRow does not emit itemClicked, and the title editor is filled on a click, so the
    // signal is emitted by hand.
    fields->setCurrentRow(GroupList::Family);
    emit fields->itemClicked(fields->item(GroupList::Family));
    QCOMPARE(title->text(), QStringLiteral("Фамилия"));
    QVERIFY(rename->isEnabled());
    title->setText(QStringLiteral("Фамилия обучающегося"));
    // Rename writes the edited title both into the field list item and into the table's horizontal
    // header.
    rename->click();
    QCOMPARE(fields->item(GroupList::Family)->text(), QStringLiteral("Фамилия обучающегося"));
    QCOMPARE(view->model()->headerData(GroupList::Family, Qt::Horizontal).toString(),
        QStringLiteral("Фамилия обучающегося"));
    // visualIndex finds where Name currently sits, so moveSection puts it at visual position 0
    // whatever the starting layout is.
    view->horizontalHeader()->moveSection(view->horizontalHeader()->visualIndex(GroupList::Name), 0);
    fields->item(GroupList::Transmission)->setCheckState(Qt::Checked);
    // btSave writes titles, ticks and column order to the file that the second screen object
    // reads.
    child<QPushButton>(w, "btSave")->click();
    w->hide();

    // Another screen object reading the same file sees the same list.
    TfmGruppaPrint again(m_main.get());
    again.show();
    QCOMPARE(again.settings().titles[GroupList::Family], QStringLiteral("Фамилия обучающегося"));
    // The printed order follows the header's visual order: Name now comes before Num, and
    // Transmission, ticked last, stays at its column position at the end.
    QCOMPARE(again.printedFields(),
        (QList<int> { GroupList::Name, GroupList::Num, GroupList::Family, GroupList::Otchestvo,
            GroupList::Birthday, GroupList::BirthPlace, GroupList::Transmission }));
    auto *view2 = child<QTableView>(&again, "tvTrainees");
    QCOMPARE(view2->horizontalHeader()->logicalIndex(0), int(GroupList::Name));
    QVERIFY(!view2->isColumnHidden(GroupList::Transmission));
}

void TestGroupListScreens::listSettingsDialog()
{
    TfmGruppaPrint *w = fmGruppaPrint(m_main.get());
    w->setStartGroup(m_f->group);
    w->show();
    QString caption;
    // The callback is set before btSettings is clicked, because the settings dialog runs modally
    // and the click does not return until it is closed.
    GuiTestKit::whenModal([&](QWidget *d) {
        caption = d->windowTitle();
        child<QLineEdit>(d, "edAutomatic")->setText(QStringLiteral("АКПП"));
        child<QLineEdit>(d, "edCitizenship")->setText(QStringLiteral("РФ"));
        GuiTestKit::choose(child<QComboBox>(d, "cbFormat"), QStringLiteral("2016 (только год)"));
        child<QPushButton>(d, "btSave")->click();
    });
    child<QPushButton>(w, "btSettings")->click();
    QCOMPARE(caption, QStringLiteral("Настройки формы \"Печать списка группы\""));
    const QAbstractItemModel *m = w->trainees();
    // Only the text for automatic cars was changed, so row 0 shows "АКПП" while row 1 keeps
    // "мех.".
    QCOMPARE(m->index(0, GroupList::Transmission).data().toString(), QStringLiteral("АКПП"));
    QCOMPARE(m->index(1, GroupList::Transmission).data().toString(), QStringLiteral("мех."));
    QCOMPARE(m->index(0, GroupList::Citizenship).data().toString(), QStringLiteral("РФ"));
    // The year-only format turns a birthday such as 17.05.1990 into "1990".
    QCOMPARE(m->index(0, GroupList::Birthday).data().toString(), QStringLiteral("1990"));
    // Not in the file until "Сохранить настройки".
    QCOMPARE(GroupList::Settings::load(DataFolder::configIni()).automatic, QStringLiteral("авт."));
    // A cancelled dialog changes nothing.
    GuiTestKit::whenModal([&](QWidget *d) {
        child<QLineEdit>(d, "edAutomatic")->setText(QStringLiteral("другое"));
        child<QPushButton>(d, "btCancel")->click();
    });
    child<QPushButton>(w, "btSettings")->click();
    // The value applied by the first dialog survives the cancelled second one.
    QCOMPARE(w->settings().automatic, QStringLiteral("АКПП"));
}

void TestGroupListScreens::listPrintsScreenOrder()
{
    TfmGruppaPrint *w = fmGruppaPrint(m_main.get());
    w->setStartGroup(m_f->group);
    w->show();
    auto *fields = child<QListWidget>(w, "lwFields");
    auto *view = child<QTableView>(w, "tvTrainees");
    // Only Family and Name stay ticked; every other field is cleared.
    for (int f = 0; f < GroupList::FieldCount; ++f)
        fields->item(f)->setCheckState(
            f == GroupList::Family || f == GroupList::Name ? Qt::Checked : Qt::Unchecked);
    view->horizontalHeader()->moveSection(view->horizontalHeader()->visualIndex(GroupList::Name), 0);
    child<QPushButton>(w, "btPrint")->click();
    QCOMPARE(m_f->prompter.opened.size(), 1);
    // The header row and each trainee row follow the on-screen column order, Name before Family,
    // not the field numbering.
    QCOMPARE(
        printedTable(), QStringLiteral("Имя|Фамилия/Мария|Антонова/Пётр|ёлкин/Илья|Зайцев/Олег|Яковлев"));
}

void TestGroupListScreens::listRefusesWithoutFields()
{
    TfmGruppaPrint *w = fmGruppaPrint(m_main.get());
    w->show();
    auto *fields = child<QListWidget>(w, "lwFields");
    // With every field unticked, printing is refused with a message and no document is opened.
    for (int f = 0; f < GroupList::FieldCount; ++f)
        fields->item(f)->setCheckState(Qt::Unchecked);
    child<QPushButton>(w, "btPrint")->click();
    QCOMPARE(m_f->prompter.messages(),
        QStringList { QStringLiteral("Отметьте хотя бы одно поле для вставки в документ.") });
    QVERIFY(m_f->prompter.opened.isEmpty());
}

void TestGroupListScreens::orderShowsPairsOneByOne()
{
    TfmPricazZajisl *w = fmPricazZajisl(m_main.get());
    w->show();
    // Builds two characters per pair, 'I' for a visible instructor box and 'V' for a visible
    // vehicle box, '-' for a hidden one; isVisibleTo(w) judges visibility relative to the form.
    // The comma operator keeps both appends in the single loop statement.
    auto visible = [&] {
        QString s;
        for (int k = 0; k < EnrolmentOrder::MaxPairs; ++k)
            s += QChar(w->instructorBox(k)->isVisibleTo(w) ? u'I' : u'-'),
                s += QChar(w->vehicleBox(k)->isVisibleTo(w) ? u'V' : u'-');
        return s;
    };
    // On a fresh form only the first instructor box is shown, and the other nineteen boxes are
    // hidden.
    QCOMPARE(visible(), QStringLiteral("I-------------------"));
    // Print stays disabled because no start group was set.
    QVERIFY(!child<QPushButton>(w, "btPrint")->isEnabled());
    QCOMPARE(w->instructorBox(0)->count(), 4); // none and three instructors
    QCOMPARE(w->vehicleBox(0)->count(), 4);
    // Picking an instructor, cycling through entries 1 to 3, reveals that pair's vehicle box and
    // the next pair's instructor box, so all ten pairs end up showing.
    for (int k = 0; k < EnrolmentOrder::MaxPairs; ++k)
        w->instructorBox(k)->setCurrentIndex(1 + k % 3);
    QCOMPARE(visible(), QStringLiteral("IVIVIVIVIVIVIVIVIVIV"));
    // Clearing pair 4's instructor hides only that pair's vehicle box, and later pairs stay
    // visible.
    w->instructorBox(4)->setCurrentIndex(0);
    QCOMPARE(visible(), QStringLiteral("IVIVIVIVI-IVIVIVIVIV"));
    // Closing and showing the form again resets it to a single empty instructor box.
    w->close();
    w->show();
    QCOMPARE(visible(), QStringLiteral("I-------------------"));
    QCOMPARE(w->instructorBox(0)->currentIndex(), 0);
}

void TestGroupListScreens::orderPrintsChosenPairs()
{
    TfmPricazZajisl *w = fmPricazZajisl(m_main.get());
    w->setStartGroup(m_f->group);
    w->show();
    QCOMPARE(w->currentGroupId(), m_f->group);
    QVERIFY(child<QPushButton>(w, "btPrint")->isEnabled());
    // The teacher chosen here appears in the document's text and not in the pairs table.
    GuiTestKit::choose(child<QComboBox>(w, "cbTeacher"), QStringLiteral("Белов Игорь Николаевич"));
    GuiTestKit::choose(w->instructorBox(0), QStringLiteral("Орлов Максим Петрович"));
    GuiTestKit::choose(w->vehicleBox(0), QStringLiteral("Lada Granta (В456ОР51)"));
    GuiTestKit::choose(w->instructorBox(1), QStringLiteral("Громов Денис Юрьевич"));
    GuiTestKit::choose(w->instructorBox(2), QStringLiteral("Соколов Артём Ильич"));
    GuiTestKit::choose(w->vehicleBox(2), QStringLiteral("Lada Granta (А123ВС51)"));
    // Pair 2 has no car, so its vehicle and transmission cells print empty.
    child<QPushButton>(w, "btPrint")->click();
    QCOMPARE(m_f->prompter.opened.size(), 1);
    // The second of two cars of one model keeps its own transmission.
    QCOMPARE(printedTable(0),
        QStringLiteral(
            "№ п/п|Мастер производственного обучения вождению|Учебное транспортное средство|Коробка передач"
            "/1|Орлов Максим Петрович|Lada Granta (В456ОР51)|автоматическая"
            "/2|Громов Денис Юрьевич||"
            "/3|Соколов Артём Ильич|Lada Granta (А123ВС51)|механическая"));
    QString text;
    QVERIFY(GroupListFixture::read(m_f->prompter.opened.last(), &text));
    // read is called without a tables pointer because only the running text is checked here.
    QVERIFY(text.contains(QStringLiteral("преподавателем группы: Белов Игорь Николаевич.")));
}

void TestGroupListScreens::orderTemplateMissingBeforeChoosing()
{
    // The template is removed before the form is opened, so the check happens before any group is
    // chosen.
    QFile::remove(DataFolder::path(EnrolmentOrder::Template));
    openPricazZajisl(m_main.get(), m_f->group); // would block in exec() if it opened
    QCOMPARE(m_f->prompter.messages(), QStringList { QStringLiteral("Файл шаблона не найден!") });
    // The prompter also records the caption of each box it showed.
    QCOMPARE(m_f->prompter.boxes.first().caption, QStringLiteral("Внимание!"));
    QVERIFY(!fmPricazZajisl(m_main.get())->isVisible());
}

void TestGroupListScreens::selectGroupModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("calendarButton");
    QTest::addColumn<bool>("trainees");
    // In calendar mode the calendar button shows and the trainee table is hidden, and instruction
    // mode is the reverse.
    QTest::newRow("calendar") << int(TfmSelectGroup::Mode::CalendarSchedule) << "Календарный учебный график"
                              << true << false;
    QTest::newRow("instruction") << int(TfmSelectGroup::Mode::InstructionRegister)
                                 << "Распечатать лист проведения инструктажа" << false << true;
}

void TestGroupListScreens::selectGroupModes()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(bool, calendarButton);
    QFETCH(bool, trainees);
    // prepareSelectGroup returns false when the mode's template is missing, as the end of
    // selectGroupInstruction shows.
    QVERIFY(prepareSelectGroup(m_main.get(), TfmSelectGroup::Mode(mode)));
    TfmSelectGroup *w = fmSelectGroup(m_main.get());
    w->show();
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(child<QPushButton>(w, "btCalendar")->isVisible(), calendarButton);
    QCOMPARE(child<QPushButton>(w, "btInstruction")->isVisible(), !calendarButton);
    QCOMPARE(child<QTableView>(w, "tvTrainees")->isVisible(), trainees);
    QCOMPARE(child<QComboBox>(w, "cbGroup")->count(), 2);
    // No group is chosen when the form opens, so the current id is 0.
    QCOMPARE(w->currentGroupId(), 0);
    w->close();
    // Closing hides both mode buttons explicitly, and not just the form around them.
    QVERIFY(!child<QPushButton>(w, "btCalendar")->isVisibleTo(w));
    QVERIFY(!child<QPushButton>(w, "btInstruction")->isVisibleTo(w));
}

void TestGroupListScreens::selectGroupCalendar()
{
    QList<int> asked;
    // The hook replaces calendar printing with a lambda that records the group id asked for.
    TfmSelectGroup::setCalendarPrinter([&](QWidget *, int id) { asked << id; });
    QVERIFY(prepareSelectGroup(m_main.get(), TfmSelectGroup::Mode::CalendarSchedule));
    TfmSelectGroup *w = fmSelectGroup(m_main.get());
    w->show();
    child<QPushButton>(w, "btCalendar")->click();
    // Without a chosen group the button only shows a message and never calls the hook.
    QCOMPARE(m_f->prompter.messages(), QStringList { QStringLiteral("Выберите группу!") });
    QVERIFY(asked.isEmpty());
    QVERIFY(w->selectGroup(m_f->other));
    child<QPushButton>(w, "btCalendar")->click();
    QCOMPARE(asked, QList<int> { m_f->other });
    // Clearing the hook stops the lambda, which captures a local, from being called by later
    // tests.
    TfmSelectGroup::setCalendarPrinter({});
}

void TestGroupListScreens::selectGroupInstruction()
{
    QVERIFY(prepareSelectGroup(m_main.get(), TfmSelectGroup::Mode::InstructionRegister));
    TfmSelectGroup *w = fmSelectGroup(m_main.get());
    w->show();
    auto *print = child<QPushButton>(w, "btInstruction");
    // The print button stays disabled until a group is chosen in the combo box.
    QVERIFY(!print->isEnabled());
    GuiTestKit::choose(child<QComboBox>(w, "cbGroup"), QStringLiteral("7-В"));
    QVERIFY(print->isEnabled());
    QCOMPARE(w->trainees()->rowCount(), 4);
    // Column 3's header shows the raw name "Дата_рождения", and its dates read like "17.05.1990".
    QCOMPARE(w->trainees()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Дата_рождения"));
    QCOMPARE(w->trainees()->index(0, 0).data().toString(), QStringLiteral("Антонова"));
    QCOMPARE(w->trainees()->index(0, 3).data().toString(), QStringLiteral("17.05.1990"));
    print->click();
    // The register prints a number, the full name and an empty signature cell for each of the four
    // trainees.
    QCOMPARE(printedTable(),
        QStringLiteral("№ п/п|Фамилия, имя и отчество обучающихся|Подпись инструктируемого"
                       "/1|Антонова Мария Сергеевна|/2|ёлкин Пётр Петрович|/3|Зайцев Илья "
                       "Олегович|/4|Яковлев Олег Ильич|"));
    w->close();
    // The missing template is said before a group is picked.
    QFile::remove(DataFolder::path(InstructionRegister::Template));
    // The missing template makes prepareSelectGroup return false with the message, before the form
    // is shown.
    QVERIFY(!prepareSelectGroup(m_main.get(), TfmSelectGroup::Mode::InstructionRegister));
    QCOMPARE(m_f->prompter.messages(), QStringList { QStringLiteral("Файл шаблона не найден!") });
}

void TestGroupListScreens::instructorChoice()
{
    std::optional<TfmSelect_instr::Choice> choice;
    QString number;
    GuiTestKit::whenModal([&](QWidget *d) {
        auto *cars = child<QComboBox>(d, "cbCar");
        auto *instructors = child<QComboBox>(d, "cbInstructor");
        // Both combo boxes start with no entry selected at all, not even a blank entry.
        QCOMPARE(cars->currentIndex(), -1);
        QCOMPARE(instructors->currentIndex(), -1);
        GuiTestKit::choose(instructors, QStringLiteral("Соколов Артём Ильич"));
        // Choosing "Lada Granta (В456ОР51)" splits the entry: the label and choice->number get
        // "В456ОР51", and choice->vehicle gets "Lada Granta".
        GuiTestKit::choose(cars, QStringLiteral("Lada Granta (В456ОР51)"));
        number = child<QLabel>(d, "lbNumber")->text();
        child<QPushButton>(d, "btOk")->click();
    });
    choice = TfmSelect_instr::choose(m_main.get());
    QCOMPARE(number, QStringLiteral("В456ОР51"));
    QVERIFY(choice);
    QCOMPARE(choice->instructor, QStringLiteral("Соколов Артём Ильич"));
    // The third instructor and the second car of the fixture are the ones picked.
    QCOMPARE(choice->instructorId, m_f->instructors.at(2));
    QCOMPARE(choice->vehicle, QStringLiteral("Lada Granta"));
    QCOMPARE(choice->number, QStringLiteral("В456ОР51"));
    QCOMPARE(choice->carId, m_f->cars.at(1));
    // The next run starts with nothing chosen.
    GuiTestKit::whenModal([&](QWidget *d) {
        QCOMPARE(child<QComboBox>(d, "cbCar")->currentIndex(), -1);
        QCOMPARE(child<QLabel>(d, "lbNumber")->text(), QString());
        child<QPushButton>(d, "btOk")->click();
    });
    // Confirming with nothing chosen still returns a choice, with both ids 0.
    choice = TfmSelect_instr::choose(m_main.get());
    QVERIFY(choice);
    QCOMPARE(choice->instructorId, 0);
    QCOMPARE(choice->carId, 0);
}

void TestGroupListScreens::instructorChoiceCancelled()
{
    GuiTestKit::whenModal([&](QWidget *d) {
        GuiTestKit::choose(child<QComboBox>(d, "cbInstructor"), QStringLiteral("Громов Денис Юрьевич"));
        child<QPushButton>(d, "btCancel")->click();
    });
    // Cancelling returns an empty optional even though an instructor was picked first.
    QVERIFY(!TfmSelect_instr::choose(m_main.get()));
}

void TestGroupListScreens::listsMenuOpensScreens()
{
    TfmGruppa_spisok lists(m_main.get());
    lists.show();
    // The group is selected before the actions are triggered, and both actions are checked enabled
    // with it.
    QVERIFY(lists.selectGroup(m_f->group));
    auto *list = lists.findChild<QAction *>(QStringLiteral("actGroupList"));
    auto *order = lists.findChild<QAction *>(QStringLiteral("actEnrolmentOrder"));
    QVERIFY(list && order);
    QVERIFY(list->isEnabled() && order->isEnabled());
    int shownGroup = 0;
    GuiTestKit::whenModal([&](QWidget *d) {
        // qobject_cast checks that the modal widget is the list screen itself, and its current
        // group shows what the menu passed in.
        auto *screen = qobject_cast<TfmGruppaPrint *>(d);
        QVERIFY(screen);
        shownGroup = screen->currentGroupId();
        screen->close();
    });
    list->trigger();
    QCOMPARE(shownGroup, m_f->group);
    shownGroup = 0;
    GuiTestKit::whenModal([&](QWidget *d) {
        auto *screen = qobject_cast<TfmPricazZajisl *>(d);
        QVERIFY(screen);
        shownGroup = screen->currentGroupId();
        screen->close();
    });
    // The order screen is also opened modally from the menu with the selected group.
    order->trigger();
    QCOMPARE(shownGroup, m_f->group);
}

void TestGroupListScreens::screenshots()
{
    const QString dir = QDir::tempPath();
    TfmGruppaPrint *list = fmGruppaPrint(m_main.get());
    list->setStartGroup(m_f->group);
    list->resize(1280, 800);
    list->show();
    // grab renders the widget off-screen, and save returns false on failure, so each picture is
    // verified.
    QVERIFY(list->grab().save(dir + QStringLiteral("/tarvelin_gruppa_print.png")));
    GuiTestKit::whenModal([&](QWidget *d) {
        QVERIFY(d->grab().save(dir + QStringLiteral("/tarvelin_gruppa_print_settings.png")));
        d->close();
    });
    child<QPushButton>(list, "btSettings")->click();
    list->close();
    TfmPricazZajisl *order = fmPricazZajisl(m_main.get());
    order->setStartGroup(m_f->group);
    order->show();
    // Fills the first three pairs with entries 1 to 3 of each box before the picture is taken.
    for (int k = 0; k < 3; ++k) {
        order->instructorBox(k)->setCurrentIndex(k + 1);
        order->vehicleBox(k)->setCurrentIndex(k + 1);
    }
    QVERIFY(order->grab().save(dir + QStringLiteral("/tarvelin_pricaz_zajisl.png")));
    order->close();
    QVERIFY(prepareSelectGroup(m_main.get(), TfmSelectGroup::Mode::InstructionRegister));
    TfmSelectGroup *select = fmSelectGroup(m_main.get());
    select->show();
    select->selectGroup(m_f->group);
    QVERIFY(select->grab().save(dir + QStringLiteral("/tarvelin_select_group.png")));
    select->close();
    GuiTestKit::whenModal([&](QWidget *d) {
        GuiTestKit::choose(child<QComboBox>(d, "cbCar"), QStringLiteral("Kia Rio (Е789КМ51)"));
        QVERIFY(d->grab().save(dir + QStringLiteral("/tarvelin_select_instr.png")));
        d->close();
    });
    // The dialog is closed without a choice, so the result is ignored.
    TfmSelect_instr::choose(m_main.get());
}

// The screens on the demo school at 1280×800, every field of the list shown.
void TestGroupListScreens::demoSchoolScreens()
{
    // Same order as cleanup, the main window before the fixture, so no screen outlives its data.
    m_main.reset();
    m_f.reset(); // the generator wants a school of its own
    // Local fixture, alive until the end of this test.
    MainDbFixture demo;
    QVERIFY(demo.isValid());
    // The templates are copied again for this school, as in init.
    for (const QString &t : { GroupList::Template, EnrolmentOrder::Template, InstructionRegister::Template })
        QVERIFY(GroupListFixture::deliver(t));
    DemoGenerator::Options o;
    o.groups = 4;
    o.trainees = 80;
    QSqlDatabase db = demo.db();
    QString error;
    // QVERIFY2 shows the generator's error text when generation fails.
    QVERIFY2(DemoGenerator::generate(db, o, &error), qPrintable(error));
    m_main = std::make_unique<QMainWindow>();
    const QString dir = QDir::tempPath();

    TfmGruppaPrint *list = fmGruppaPrint(m_main.get());
    list->resize(1280, 800);
    list->show();
    // No start group is set, yet the list screen shows trainees.
    QVERIFY(list->trainees()->rowCount() > 0);
    auto *fields = child<QListWidget>(list, "lwFields");
    for (int f = 0; f < GroupList::FieldCount; ++f)
        fields->item(f)->setCheckState(Qt::Checked);
    QVERIFY(list->grab().save(dir + QStringLiteral("/tarvelin_demo_gruppa_print.png")));
    child<QPushButton>(list, "btPrint")->click();
    QCOMPARE(demo.prompter.opened.size(), 1);
    list->close();

    TfmPricazZajisl *order = fmPricazZajisl(m_main.get());
    order->resize(1280, 800);
    order->show();
    QVERIFY(order->instructorBox(0)->count() > 1);
    // k+1 < count keeps index k+1 inside the instructor box and the pair limit caps k. For
    // example, with a blank and three instructors, pairs 0 to 2 get entries 1 to 3.
    for (int k = 0; k + 1 < order->instructorBox(0)->count() && k < EnrolmentOrder::MaxPairs; ++k) {
        order->instructorBox(k)->setCurrentIndex(k + 1);
        // The vehicle index is clamped to the last entry: with three entries, pair 2 gets index 2
        // instead of 3.
        order->vehicleBox(k)->setCurrentIndex(qMin(k + 1, order->vehicleBox(k)->count() - 1));
    }
    // Group and teacher are set to their first entries because this form got no start group.
    child<QComboBox>(order, "cbGroup")->setCurrentIndex(0);
    child<QComboBox>(order, "cbTeacher")->setCurrentIndex(0);
    QVERIFY(order->grab().save(dir + QStringLiteral("/tarvelin_demo_pricaz_zajisl.png")));
    child<QPushButton>(order, "btPrint")->click();
    QCOMPARE(demo.prompter.opened.size(), 2);
    order->close();
    for (int i = 0; i < demo.prompter.opened.size(); ++i) {
        // Each opened document is copied to the temp folder under a fixed name, and the old copy
        // is removed first because QFile::copy does not overwrite an existing file.
        const QString keep = dir + QStringLiteral("/tarvelin_demo_screen_doc_%1.rtf").arg(i);
        QFile::remove(keep);
        QVERIFY(QFile::copy(demo.prompter.opened.at(i), keep));
        QString text;
        QVERIFY(GroupListFixture::read(keep, &text));
        // QVERIFY2 names the file that still contains a '#'.
        QVERIFY2(!text.contains(u'#'), qPrintable(keep));
    }
    // Destroys the screens while the local demo fixture is still alive; otherwise they would
    // outlive it until cleanup.
    m_main.reset();
}

// Creates the application object and runs every private slot of the test class.
QTEST_MAIN(TestGroupListScreens)
#include "tst_group_list_screens.moc"
