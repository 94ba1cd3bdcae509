/*
 * Drives the TfmRegist_GIBDD dialog as a user would and checks the GroupRegistration::Choice it
 * builds and the file it prints. init gives each test a fresh RegistrationFixture with one open
 * group, one archived group, three teachers and eleven instructors, plus a main window to parent
 * the dialogs. cleanup destroys the window before the fixture. A test calls prepare with a group
 * key (0 for none), shows the dialog and picks widgets by object name through GuiTestKit. It reads
 * results through choice(), the files and messages the fixture's prompter records, or modal
 * dialogs answered by whenModal callbacks.
 */
#include "RegistrationFixture.h"

#include "GuiTestKit.h"

#include "group_documents/forms/TfmGruppaPrint.h"
#include "police/forms/TfmRegist_GIBDD.h"
#include "students/forms/TfmGruppa_spisok.h"
#include "training/plan/forms/TfmPredmets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

using GuiTestKit::child;
using Staffer = RegistrationFixture::Staffer;
using Week = std::array<bool, 7>;

namespace {

// Monday is index 0, so indexes 1 and 3 mark Tuesday and Thursday.
const Week TuesdayThursday { false, true, false, true, false, false, false };
using Steps = QList<QPair<int, int>>; // list (0-based), entry (0 is empty)

// Each list entry then reads family, name and the fixture's default patronymic, as in "Морозова
// Иван Петрович".
Staffer person(const QString &family, const QString &name = QStringLiteral("Иван"))
{
    Staffer s;
    s.family = family;
    s.name = name;
    return s;
}

// slot is 0-based while the boxes are named from cbInstructor1, so slot 9 is cbInstructor10.
QComboBox *instructorBox(QWidget *d, int slot)
{
    return child<QComboBox>(d, QStringLiteral("cbInstructor%1").arg(slot + 1));
}

// Lists shown on the staff panel, whether or not the panel is.
int visibleInstructorLists(QWidget *d)
{
    int n = 0;
    for (int i = 0; i < GroupRegistration::InstructorSlots; ++i)
        n += instructorBox(d, i)->isHidden() ? 0 : 1;
    return n;
}

// Ticks the entries of the picker at the rows given and presses the button.
void answerPicker(QWidget *d, const QList<int> &rows, const char *button, QStringList *offered = nullptr)
{
    // Does nothing when the modal widget has no lwPredmets list.
    auto *list = child<QListWidget>(d, "lwPredmets");
    if (!list)
        return;
    // The offered texts are captured before anything is ticked, in list order, so the caller can
    // compare them with offeredSubjects.
    if (offered) {
        offered->clear();
        for (int i = 0; i < list->count(); ++i)
            *offered << list->item(i)->text();
    }
    // Each row must be a valid index, since QListWidget::item returns null for any other.
    for (int r : rows)
        list->item(r)->setCheckState(Qt::Checked);
    child<QPushButton>(d, button)->click();
}

} // namespace

class TestRegistrationScreen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void staffShownOnceGroupChosen();
    void instructorListsAppearOneByOne_data();
    void instructorListsAppearOneByOne();
    void staffChosenByKey();
    void subjectsPerTeacher();
    void subjectsClearedForAnotherCategory();
    void closingForgetsEverything();
    void groupListButton();
    void printsChosenStaff();
    void missingTemplateSaid();
    void listsMenuOpensApplication();
    void screenshot();

private:
    // Created in init and reset in cleanup, so no database or window outlives one test slot.
    std::unique_ptr<RegistrationFixture> m_f;
    // Parent of every dialog; cleanup resets it before the fixture, so widgets it keeps go before
    // the fixture's database.
    std::unique_ptr<QMainWindow> m_main;
    // Key of the open group 21-В; m_archived is the archived 20-В, which cbGroup must not offer.
    int m_group = 0;
    int m_archived = 0;
    // Keys in insertion order; the tests expect m_instructors.at(i) at entry i + 1 of each
    // instructor list, entry 0 being empty.
    QList<qint64> m_teachers;
    QList<qint64> m_instructors;
};

void TestRegistrationScreen::init()
{
    m_f = std::make_unique<RegistrationFixture>();
    QVERIFY(m_f->isValid());
    m_group = m_f->addGroup(QStringLiteral("21-В"), TuesdayThursday);
    m_archived = m_f->addGroup(QStringLiteral("20-В"), TuesdayThursday);
    // The second group is archived directly in the table, so it exists but must be left out of
    // cbGroup.
    QVERIFY(
        m_f->exec(QStringLiteral("UPDATE gruppa SET gruppa_arhive = 1 WHERE gruppa_id = ?"), { m_archived }));
    m_teachers.clear();
    m_instructors.clear();
    for (const char *family : { "Соколова", "Лебедев", "Морозова" })
        m_teachers << m_f->addTeacher(person(QString::fromUtf8(family)));
    // Eleven instructors, one more than the ten lists.
    for (const char *family : { "Алексеев", "Борисов", "Воронин", "Горелов", "Данилов", "Ершов", "Жуков",
             "Зайцев", "Ильин", "Кузнецов", "Лаптев" })
        m_instructors << m_f->addInstructor(person(QString::fromUtf8(family)));
    m_main = std::make_unique<QMainWindow>();
}

void TestRegistrationScreen::cleanup()
{
    m_main.reset();
    m_f.reset();
}

void TestRegistrationScreen::staffShownOnceGroupChosen()
{
    TfmRegist_GIBDD d(m_main.get());
    // prepare(0) opens the dialog with no group chosen: the group box has no current entry, and
    // the staff panel stays hidden until a group is picked.
    d.prepare(0);
    d.show();
    auto *group = child<QComboBox>(&d, "cbGroup");
    auto *staff = child<QWidget>(&d, "wStaff");
    QVERIFY(group && staff);
    QCOMPARE(d.windowTitle(), QStringLiteral("Заявление на регистрацию группы в ГИБДД"));
    QCOMPARE(child<QLabel>(&d, "lbGroup")->text(), QStringLiteral("Выберите группу из списка "));
    QCOMPARE(group->currentIndex(), -1);
    QVERIFY(!staff->isVisible());
    // Archived groups are not offered.
    QCOMPARE(group->count(), 1);
    QCOMPARE(group->findData(m_archived), -1);
    GuiTestKit::choose(group, QStringLiteral("21-В"));
    QVERIFY(staff->isVisible());
    QCOMPARE(d.choice().groupId, m_group);

    // Calling prepare again with a key selects that group directly and keeps the panel shown.
    d.prepare(m_group);
    QCOMPARE(group->currentData().toInt(), m_group);
    QVERIFY(staff->isVisible());
    // Each staff list has one entry more than there are people: the empty one at index 0.
    QCOMPARE(child<QComboBox>(&d, "cbTeacher1")->count(), 1 + m_teachers.size());
    // Entry 3 of cbFirstAid is the third teacher, Морозова, so the first aid list offers all
    // teachers too.
    QCOMPARE(child<QComboBox>(&d, "cbFirstAid")->itemText(3), QStringLiteral("Морозова Иван Петрович"));
    QCOMPARE(instructorBox(&d, 9)->count(), 1 + m_instructors.size());
}

void TestRegistrationScreen::instructorListsAppearOneByOne_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("visible");
    QTest::addColumn<QList<int>>("chosen"); // lists holding an instructor afterwards
    QTest::newRow("nothing chosen") << Steps {} << 1 << QList<int> {};
    QTest::newRow("first chosen") << Steps { { 0, 1 } } << 2 << QList<int> { 0 };
    QTest::newRow("two chosen") << Steps { { 0, 1 }, { 1, 2 } } << 3 << QList<int> { 0, 1 };
    // Taking back the first list's choice hides the second list again when it holds nothing.
    QTest::newRow("first taken back") << Steps { { 0, 1 }, { 0, 0 } } << 1 << QList<int> {};
    // The lists shown reach one past the last filled list: list 1 is filled, so three show even
    // though list 0 is empty.
    QTest::newRow("first taken back, second stays")
        << Steps { { 0, 1 }, { 1, 2 }, { 0, 0 } } << 3 << QList<int> { 1 };
    Steps all;
    for (int i = 0; i < GroupRegistration::InstructorSlots; ++i)
        all << qMakePair(i, i + 1);
    // With every list filled the count stops at ten, the number of slots.
    QTest::newRow("all ten") << all << 10 << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
}

void TestRegistrationScreen::instructorListsAppearOneByOne()
{
    QFETCH(Steps, steps);
    QFETCH(int, visible);
    QFETCH(QList<int>, chosen);
    TfmRegist_GIBDD d(m_main.get());
    d.prepare(m_group);
    d.show();
    // A step may only touch a list already shown, so these rows also check that each list appears
    // once the one before it is filled.
    for (const auto &[list, entry] : steps) {
        QVERIFY2(instructorBox(&d, list)->isVisible(), "a list is chosen from only once it is shown");
        instructorBox(&d, list)->setCurrentIndex(entry);
    }
    QCOMPARE(visibleInstructorLists(&d), visible);
    for (int i = 0; i < visible; ++i)
        QVERIFY(instructorBox(&d, i)->isVisible());
    const GroupRegistration::Choice c = d.choice();
    for (int i = 0; i < GroupRegistration::InstructorSlots; ++i) {
        const int entry = instructorBox(&d, i)->currentIndex();
        // A filled list at entry e maps to m_instructors.at(e - 1), and a list left empty gives
        // key 0.
        QCOMPARE(c.instructors[size_t(i)], chosen.contains(i) ? m_instructors.at(entry - 1) : 0);
    }
}

void TestRegistrationScreen::staffChosenByKey()
{
    // Two teachers share a surname; the second one chosen is the second one printed.
    const qint64 namesake = m_f->addTeacher(person(QStringLiteral("Соколова"), QStringLiteral("Анна")));
    TfmRegist_GIBDD d(m_main.get());
    d.prepare(m_group);
    d.show();
    auto *second = child<QComboBox>(&d, "cbTeacher2");
    // The namesake is chosen first in cbTeacher2 and the other teacher then in cbTeacher1, so each
    // box must resolve its own key rather than the first match of the name.
    GuiTestKit::choose(second, QStringLiteral("Соколова Анна Петрович"));
    GuiTestKit::choose(child<QComboBox>(&d, "cbTeacher1"), QStringLiteral("Соколова Иван Петрович"));
    GuiTestKit::choose(instructorBox(&d, 0), QStringLiteral("Ильин Иван Петрович"));
    const GroupRegistration::Choice c = d.choice();
    QCOMPARE(c.teachers[0], m_teachers.at(0));
    QCOMPARE(c.teachers[1], namesake);
    QCOMPARE(c.teachers[2], 0);
    // Ильин is the ninth instructor added, hence index 8.
    QCOMPARE(c.instructors[0], m_instructors.at(8));
}

void TestRegistrationScreen::subjectsPerTeacher()
{
    TfmRegist_GIBDD d(m_main.get());
    d.prepare(m_group);
    d.show();
    QStringList offered;
    // whenModal sets up the answer before the click that opens the picker; here entries 0 and 2
    // are ticked and accepted.
    GuiTestKit::whenModal([&](QWidget *p) { answerPicker(p, { 0, 2 }, "btOk", &offered); });
    child<QPushButton>(&d, "btSubjects1")->click();
    QVERIFY(offered.size() >= 3);
    const auto expected = GroupRegistration::offeredSubjects(m_f->db(), m_group);
    QVERIFY(expected);
    // The picker offers exactly offeredSubjects for the group, in the same order.
    QCOMPARE(offered, *expected);
    // Chosen subjects are joined as «a», «b» with a trailing blank; the label shows them trimmed.
    const QString first = QStringLiteral("«%1», «%2» ").arg(offered.at(0), offered.at(2));
    QCOMPARE(d.choice().subjects1, first);
    QCOMPARE(child<QLabel>(&d, "lbSubjects1")->text(), first.trimmed());

    // "Отмена" on the second teacher's picker leaves him without the first one's subjects.
    GuiTestKit::whenModal([&](QWidget *p) { answerPicker(p, { 1 }, "btCancel"); });
    child<QPushButton>(&d, "btSubjects2")->click();
    QCOMPARE(d.choice().subjects2, QString());
    QCOMPARE(d.choice().subjects1, first);

    // The picker opens with nothing ticked.
    GuiTestKit::whenModal([&](QWidget *p) {
        auto *list = child<QListWidget>(p, "lwPredmets");
        for (int i = 0; list && i < list->count(); ++i)
            QCOMPARE(list->item(i)->checkState(), Qt::Unchecked);
        answerPicker(p, { 1 }, "btOk");
    });
    child<QPushButton>(&d, "btSubjects2")->click();
    QCOMPARE(d.choice().subjects2, QStringLiteral("«%1» ").arg(offered.at(1)));
    QCOMPARE(d.choice().subjects1, first);
}

void TestRegistrationScreen::subjectsClearedForAnotherCategory()
{
    const int sameCategory = m_f->addGroup(QStringLiteral("22-В"), TuesdayThursday);
    // The trailing 3 makes this the group the test treats as another category; 22-В is made with
    // the same defaults as 21-В.
    const int otherCategory = m_f->addGroup(QStringLiteral("23-C"), TuesdayThursday, QTime(18, 0),
        QTime(19, 30), QTime(19, 40), QTime(21, 10), 3);
    TfmRegist_GIBDD d(m_main.get());
    d.prepare(m_group);
    d.show();
    GuiTestKit::whenModal([&](QWidget *p) { answerPicker(p, { 0 }, "btOk"); });
    child<QPushButton>(&d, "btSubjects1")->click();
    const QString subjects = d.choice().subjects1;
    QVERIFY(!subjects.isEmpty());
    auto *group = child<QComboBox>(&d, "cbGroup");
    group->setCurrentIndex(group->findData(sameCategory));
    // A group of the same category keeps the chosen subjects, while a group of another category
    // clears them and their label.
    QCOMPARE(d.choice().subjects1, subjects);
    group->setCurrentIndex(group->findData(otherCategory));
    QCOMPARE(d.choice().subjects1, QString());
    QCOMPARE(child<QLabel>(&d, "lbSubjects1")->text(), QString());
}

void TestRegistrationScreen::closingForgetsEverything()
{
    TfmRegist_GIBDD d(m_main.get());
    d.prepare(m_group);
    d.show();
    GuiTestKit::choose(child<QComboBox>(&d, "cbTeacher1"), QStringLiteral("Лебедев Иван Петрович"));
    GuiTestKit::choose(child<QComboBox>(&d, "cbFirstAid"), QStringLiteral("Морозова Иван Петрович"));
    // Entries 1 to 3 fill the first three instructor lists, which brings a fourth list into view.
    for (int i = 0; i < 3; ++i)
        instructorBox(&d, i)->setCurrentIndex(i + 1);
    GuiTestKit::whenModal([&](QWidget *p) { answerPicker(p, { 0 }, "btOk"); });
    child<QPushButton>(&d, "btSubjects1")->click();
    QVERIFY(!d.choice().subjects1.isEmpty());
    QCOMPARE(visibleInstructorLists(&d), 4);

    // Closing resets the whole choice rather than only hiding the dialog: the group, the subjects
    // and every teacher and instructor key return to empty.
    child<QPushButton>(&d, "btClose")->click();
    QVERIFY(!d.isVisible());
    const GroupRegistration::Choice c = d.choice();
    QCOMPARE(c.groupId, 0);
    QCOMPARE(c.subjects1, QString());
    QCOMPARE(c.subjects2, QString());
    for (qint64 k : c.teachers)
        QCOMPARE(k, 0);
    for (qint64 k : c.instructors)
        QCOMPARE(k, 0);
    QCOMPARE(child<QLabel>(&d, "lbSubjects1")->text(), QString());
    // Shown again, the dialog looks as it does after prepare(0): staff panel hidden and one
    // instructor list.
    d.show();
    QVERIFY(!child<QWidget>(&d, "wStaff")->isVisible());
    QCOMPARE(visibleInstructorLists(&d), 1);
}

void TestRegistrationScreen::groupListButton()
{
    TfmRegist_GIBDD d(m_main.get());
    d.prepare(m_group);
    d.show();
    auto *button = child<QPushButton>(&d, "btGroupList");
    QCOMPARE(button->text(), QStringLiteral("СПИСОК ГРУППЫ"));
    int shown = 0;
    // The group list that opens must show the dialog's current group; closing it ends the modal
    // call so the click returns.
    GuiTestKit::whenModal([&](QWidget *w) {
        auto *list = qobject_cast<TfmGruppaPrint *>(w);
        QVERIFY(list);
        shown = list->currentGroupId();
        list->close();
    });
    button->click();
    QCOMPARE(shown, m_group);
}

void TestRegistrationScreen::printsChosenStaff()
{
    TfmRegist_GIBDD d(m_main.get());
    d.prepare(m_group);
    d.show();
    GuiTestKit::choose(child<QComboBox>(&d, "cbTeacher2"), QStringLiteral("Лебедев Иван Петрович"));
    GuiTestKit::choose(instructorBox(&d, 0), QStringLiteral("Жуков Иван Петрович"));
    GuiTestKit::choose(instructorBox(&d, 1), QStringLiteral("Ершов Иван Петрович"));
    auto *print = child<QPushButton>(&d, "btPrint");
    QCOMPARE(print->text(), QStringLiteral("ПЕЧАТЬ ЗАЯВЛЕНИЯ НА РЕГИСТРАЦИЮ ГРУППЫ"));
    print->click();
    // No message may appear while printing; the printed file is the one path the prompter recorded
    // as opened.
    QCOMPARE(m_f->prompter.messages(), QStringList());
    QCOMPARE(m_f->prompter.opened.size(), 1);
    QFile f(m_f->prompter.opened.at(0));
    QVERIFY(f.open(QIODevice::ReadOnly));
    RtfDocument doc;
    QVERIFY(doc.read(f.readAll()));
    QCOMPARE(TemplateMarkers::list(doc), QList<TemplateMarkers::Count>());
    QCOMPARE(int(doc.tables().size()), 2);
    // One chosen teacher gives a heading plus one row, and two instructors a heading plus two;
    // empty places leave no rows.
    QCOMPARE(int(doc.tables()[0].rows.size()), 2);
    QCOMPARE(int(doc.tables()[1].rows.size()), 3);
    const QString text = doc.text();
    // Instructors keep list order: Жуков from list 1 comes before Ершов from list 2, though Ершов
    // was added first.
    QVERIFY(text.indexOf(QStringLiteral("Жуков")) < text.indexOf(QStringLiteral("Ершов")));
    QVERIFY(text.contains(QStringLiteral("Лебедев")) && !text.contains(QStringLiteral("Соколова")));
    // The template is read, never written.
    QFile original(RegistrationFixture::sourceTemplate());
    // The delivered template at DataFolder::path must still equal the source byte for byte after
    // printing.
    QFile delivered(DataFolder::path(GroupRegistration::Template));
    QVERIFY(original.open(QIODevice::ReadOnly) && delivered.open(QIODevice::ReadOnly));
    QCOMPARE(delivered.readAll(), original.readAll());
}

void TestRegistrationScreen::missingTemplateSaid()
{
    // The delivered template is removed before the dialog opens, so printing must report it with a
    // message box and open nothing.
    QVERIFY(QFile::remove(DataFolder::path(GroupRegistration::Template)));
    TfmRegist_GIBDD d(m_main.get());
    d.prepare(m_group);
    d.show();
    child<QPushButton>(&d, "btPrint")->click();
    QCOMPARE(m_f->prompter.messages(), QStringList { QStringLiteral("Файл шаблона не найден!") });
    QCOMPARE(m_f->prompter.boxes.at(0).caption, QStringLiteral("Внимание!"));
    QVERIFY(m_f->prompter.opened.isEmpty());
}

void TestRegistrationScreen::listsMenuOpensApplication()
{
    TfmGruppa_spisok lists(m_main.get());
    lists.show();
    // With the group selected, the menu entry opens the dialog for that group with the staff panel
    // already shown.
    QVERIFY(lists.selectGroup(m_group));
    auto *entry = lists.findChild<QAction *>(QStringLiteral("actPoliceRegistration"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Заявление на регистрацию группы в ГИБДД"));
    QVERIFY(entry->isEnabled());
    int shown = 0;
    bool staffShown = false;
    GuiTestKit::whenModal([&](QWidget *w) {
        auto *d = qobject_cast<TfmRegist_GIBDD *>(w);
        QVERIFY(d);
        shown = d->choice().groupId;
        staffShown = child<QWidget>(d, "wStaff")->isVisible();
        d->close();
    });
    entry->trigger();
    QCOMPARE(shown, m_group);
    QVERIFY(staffShown);
    // One dialog for the program, kept by the main window.
    QCOMPARE(fmRegistGibdd(&lists), fmRegistGibdd(m_main.get()));
    QCOMPARE(fmRegistGibdd(&lists)->parentWidget(), m_main.get());
}

void TestRegistrationScreen::screenshot()
{
    TfmRegist_GIBDD d(m_main.get());
    d.prepare(m_group);
    // Index 2 is the first aid box and the others are cbTeacher1 and cbTeacher2; each gets entry i
    // + 1, a different teacher.
    for (int i = 0; i < 3; ++i)
        child<QComboBox>(&d, i == 2 ? QStringLiteral("cbFirstAid") : QStringLiteral("cbTeacher%1").arg(i + 1))
            ->setCurrentIndex(i + 1);
    // Four filled lists mean five are shown, which the height check below covers.
    for (int i = 0; i < 4; ++i)
        instructorBox(&d, i)->setCurrentIndex(i + 1);
    d.show();
    // Waits until the window is exposed and pending events are handled, so the layout has set real
    // heights before they are checked.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QApplication::processEvents();
    // Every list shown has room for its text.
    for (int i = 0; i < 5; ++i)
        QVERIFY(instructorBox(&d, i)->height() >= instructorBox(&d, i)->sizeHint().height());
    // The image goes to the temporary folder, and a failed save fails the test.
    QVERIFY(d.grab().save(QDir::tempPath() + QStringLiteral("/tarvelin_regist_gibdd.png")));
}

QTEST_MAIN(TestRegistrationScreen)
#include "tst_registration_screen.moc"
