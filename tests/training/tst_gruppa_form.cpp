/*
 * Drives the group screens offscreen through their widgets, mouse clicks and keystrokes, then
 * checks the database rows, signals and widget states that result. Each test function gets a fresh
 * MainDbFixture from init and drops it in cleanup, so groups seeded by seedGroup or saved through
 * a form never carry over to the next test. Modal sub-dialogs are answered by handlers registered
 * with whenModal before the button that opens them is clicked. Message boxes go to the fixture's
 * prompter, whose recorded boxes and queued answers the tests read and fill. The main form's save
 * button, grid and edit mode are checked together, and the hours, days and calendar dialogs are
 * also checked on their own.
 */
#include "GuiTestKit.h"
#include "MainDbFixture.h"

#include "training/GroupEditor.h"
#include "training/GroupListModel.h"
#include "training/GroupRegister.h"
#include "training/forms/CheckedDateEdit.h"
#include "training/forms/TfmCalend_grafik.h"
#include "training/forms/TfmDays.h"
#include "training/forms/TfmHours.h"
#include "training/forms/TfmNewGruppa.h"
#include "training/forms/TrainingScreens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace GuiTestKit;

// The group screens driven as a user would, offscreen.
class TestGruppaForm : public QObject
{
    Q_OBJECT
private slots:
    // QVERIFY here stops the test function before it runs when the fixture could not open its
    // database.
    void init() { m_db = std::make_unique<MainDbFixture>(); QVERIFY(m_db->isValid()); }
    void cleanup() { m_db.reset(); }

    void fillAndSave();
    void refusalDisablesSaveUntilCorrected();
    void equalDatesDisableSave();
    void blankPickerTicksOnlyWhenPicking_data();
    void blankPickerTicksOnlyWhenPicking();
    void editFromGridAndUpdate();
    void deleteFromGrid();
    void editGruppaOpensWithoutModality();
    void hoursDialogRefusesBackwardTimes();
    void daysDialogCancelAppendsNothing();
    void calendarDialog_data();
    void calendarDialog();

private:
    // Category defaults to 2, the key that the form's combo shows as category B.
    int seedGroup(const QString &number, int category = 2);
    std::unique_ptr<MainDbFixture> m_db;
};

// Seeds a group through GroupEditor the way the form would: a days row with the first and third
// weekdays ticked, an evening hours row, dates from 2025-02-03 to 2025-05-30 and max 20.
int TestGruppaForm::seedGroup(const QString &number, int category)
{
    GroupEditor e;
    // The days and hours rows are appended before save because save refuses an editor that holds
    // no keys for them.
    e.Number_days = GroupRegister::appendDays(m_db->db(), {true, false, true, false, false, false, false});
    e.Number_hours = GroupRegister::appendHours(m_db->db(), QTime(18, 0), QTime(19, 30), QTime(19, 40), QTime(21, 10));
    GroupInput in;
    in.number = number;
    in.categoryId = category;
    in.start = QDate(2025, 2, 3);
    in.end = QDate(2025, 5, 30);
    in.vid = QStringLiteral("подготовка");
    in.type = QStringLiteral("Вечерняя");
    in.max = QStringLiteral("20");
    // save returns the new gruppa_id, or 0 if validation refuses; callers here rely on this input
    // passing.
    return e.save(m_db->db(), in);
}

void TestGruppaForm::fillAndSave()
{
    TfmNewGruppa form;
    form.show();
    // Waiting for the window to be exposed makes the first clicks land on a mapped widget.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSignalSpy saved(&form, &TfmNewGruppa::groupSaved);
    auto *save = child<QPushButton>(&form, "btSave");
    QCOMPARE(form.windowTitle(), QStringLiteral("Создание новой группы"));
    QCOMPARE(save->text(), QStringLiteral("Создать группу"));
    // A fresh form is in creation mode: save disabled, no category chosen, default kind and type,
    // and max 0.
    QVERIFY(!save->isEnabled());
    QCOMPARE(child<QComboBox>(&form, "cbCategory")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(&form, "cbKind")->currentText(), QStringLiteral("подготовка"));
    QCOMPARE(child<QComboBox>(&form, "cbType")->currentText(), QStringLiteral("Дневная"));
    QCOMPARE(child<QLineEdit>(&form, "edMax")->text(), QStringLiteral("0"));

    typeText(child<QLineEdit>(&form, "edNumber"), QStringLiteral("21-В"));
    // Save becomes enabled as soon as the number is not empty; the other fields are checked only
    // when it is clicked.
    QVERIFY(save->isEnabled());
    choose(child<QComboBox>(&form, "cbCategory"), QStringLiteral("Категория «B»"));

    auto *start = child<CheckedDateEdit>(&form, "dtStart");
    auto *end = child<CheckedDateEdit>(&form, "dtEnd");
    QVERIFY(!start->date());
    // Ticking an unset picker fills in today's date, which the next line then replaces.
    QTest::mouseClick(start->checkBox(), Qt::LeftButton);
    QCOMPARE(start->date(), std::optional<QDate>(QDate::currentDate()));
    start->dateEdit()->setDate(QDate(2025, 9, 1));
    // Clicking into the blank picker ticks it.
    QTest::mouseClick(end->dateEdit(), Qt::LeftButton);
    QVERIFY(end->isChecked());
    end->dateEdit()->setDate(QDate(2025, 12, 19));

    choose(child<QComboBox>(&form, "cbKind"), QStringLiteral("переподготовка"));
    choose(child<QComboBox>(&form, "cbType"), QStringLiteral("Группа выходного дня"));
    auto *max = child<QLineEdit>(&form, "edMax");
    max->selectAll();
    // The max field drops non-digit keystrokes, so typing "3x05" leaves "305", later stored as the
    // integer 305.
    typeText(max, QStringLiteral("3x05"));
    QCOMPARE(max->text(), QStringLiteral("305"));

    // The handler is registered before the click that opens the dialog, because that click returns
    // only after the dialog closes.
    whenModal([](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Дни проведения занятий"));
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lwDays"));
        // Rows 0, 2 and 4 ticked give the stored pattern true, false, true, false, true, false,
        // false checked further down.
        for (int row : {0, 2, 4})
            list->item(row)->setCheckState(Qt::Checked);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(&form, "btDays"), Qt::LeftButton);
    // Confirming the days dialog hands the new days row key to the form's editor.
    QVERIFY(form.editor().Number_days != 0);

    whenModal([](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Время проведения занятий"));
        // Only the second end time changes; the other three keep the dialog's defaults, which is
        // why hours_01_start reads 10:00 below.
        dialog->findChild<QTimeEdit *>(QStringLiteral("teEnd2"))->setTime(QTime(13, 30));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(&form, "btHours"), Qt::LeftButton);
    QVERIFY(form.editor().Number_hours != 0);

    QVERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // No box must appear; if one does, the recorded messages are printed to show why the save was
    // refused.
    QVERIFY2(m_db->prompter.boxes.isEmpty(), qPrintable(m_db->prompter.messages().join('\n')));

    QCOMPARE(m_db->count(QStringLiteral("gruppa")), 1);
    // With exactly one gruppa row, this unordered select returns the new key.
    const int id = m_db->value(QStringLiteral("SELECT gruppa_id FROM gruppa")).toInt();
    const std::optional<GroupRegister::Group> g = GroupRegister::load(m_db->db(), id);
    QCOMPARE(g->number, QStringLiteral("21-В"));
    QCOMPARE(g->categoryId, 2);
    QCOMPARE(g->start, QDate(2025, 9, 1));
    QCOMPARE(g->end, QDate(2025, 12, 19));
    QCOMPARE(g->vid, QStringLiteral("переподготовка"));
    QCOMPARE(g->type, QStringLiteral("Группа выходного дня"));
    QCOMPARE(g->max, 305);
    QCOMPARE(*GroupRegister::days(m_db->db(), g->daysId),
             (std::array<bool, 7>{true, false, true, false, true, false, false}));
    // Class times come back as date-times, so only the time part is compared.
    QCOMPARE(m_db->value(QStringLiteral("SELECT hours_02_end FROM hours WHERE hours_id = ?"), {g->hoursId})
                 .toDateTime().time(), QTime(13, 30));
    QCOMPARE(m_db->value(QStringLiteral("SELECT hours_01_start FROM hours WHERE hours_id = ?"), {g->hoursId})
                 .toDateTime().time(), QTime(10, 0));

    // Saved, announced, listed and the form is ready for the next group.
    QCOMPARE(saved.size(), 1);
    // groupSaved carries the key as its first argument and the number as its second.
    QCOMPARE(saved[0][0].toInt(), id);
    QCOMPARE(saved[0][1].toString(), QStringLiteral("21-В"));
    auto *grid = child<QTableView>(&form, "tvGroups");
    QCOMPARE(grid->model()->rowCount(), 1);
    // The grid reloads with the new group and makes its row current.
    QCOMPARE(grid->model()->index(grid->currentIndex().row(), 0).data().toString(), QStringLiteral("21-В"));
    // After saving, the form returns to creation mode: number and category cleared, start picker
    // unticked, max back to 0 and save disabled.
    QCOMPARE(child<QLineEdit>(&form, "edNumber")->text(), QString());
    QCOMPARE(child<QComboBox>(&form, "cbCategory")->currentIndex(), -1);
    QVERIFY(!start->isChecked());
    QCOMPARE(max->text(), QStringLiteral("0"));
    QCOMPARE(save->text(), QStringLiteral("Создать группу"));
    QVERIFY(!save->isEnabled());
    QCOMPARE(child<QPushButton>(&form, "btClose")->text(), QStringLiteral("Закрыть"));
}

void TestGruppaForm::refusalDisablesSaveUntilCorrected()
{
    TfmNewGruppa form;
    form.show();
    auto *save = child<QPushButton>(&form, "btSave");
    typeText(child<QLineEdit>(&form, "edNumber"), QStringLiteral("7"));
    // With only a number filled in, the first refusal names the programme, that is the category
    // combo.
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(), QStringList{QStringLiteral("Выберите программу обучения!")});
    QCOMPARE(m_db->prompter.boxes[0].caption, QStringLiteral("Внимание!"));
    // A refused save disables the button until a field changes, here the category.
    QVERIFY(!save->isEnabled());
    QCOMPARE(m_db->count(QStringLiteral("gruppa")), 0);

    choose(child<QComboBox>(&form, "cbCategory"), QStringLiteral("Категория «C»"));
    QVERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // With the category chosen, the next refusal is the missing start date.
    QCOMPARE(m_db->prompter.messages().last(), QStringLiteral("Выберите дату начала обучения!"));
    // Emptying the number disables it; typing enables it again.
    auto *number = child<QLineEdit>(&form, "edNumber");
    // The number holds just "7", so one backspace empties it.
    QTest::keyClick(number, Qt::Key_Backspace);
    QVERIFY(!save->isEnabled());
    typeText(number, QStringLiteral("8"));
    QVERIFY(save->isEnabled());
}

void TestGruppaForm::equalDatesDisableSave()
{
    TfmNewGruppa form;
    form.show();
    auto *save = child<QPushButton>(&form, "btSave");
    auto *start = child<CheckedDateEdit>(&form, "dtStart");
    auto *end = child<CheckedDateEdit>(&form, "dtEnd");
    start->setDate(QDate(2025, 9, 1));
    end->checkBox()->click();
    end->dateEdit()->setDate(QDate(2025, 9, 1));
    // Equal start and end dates disable save at once, without a click; moving the end one day
    // later enables it again.
    QVERIFY(!save->isEnabled());
    end->dateEdit()->setDate(QDate(2025, 9, 2));
    QVERIFY(save->isEnabled());
}

void TestGruppaForm::blankPickerTicksOnlyWhenPicking_data()
{
    // Each row sends one key to a blank picker and says whether it should tick: a digit and the
    // down arrow pick a date, while tab and escape leave it blank.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ticks");
    QTest::newRow("digit") << int(Qt::Key_1) << "1" << true;
    QTest::newRow("arrow down") << int(Qt::Key_Down) << "" << true;
    QTest::newRow("tab moves on") << int(Qt::Key_Tab) << "\t" << false;
    QTest::newRow("escape") << int(Qt::Key_Escape) << "" << false;
}

void TestGruppaForm::blankPickerTicksOnlyWhenPicking()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, ticks);
    CheckedDateEdit picker;
    // The picker starts unticked with 2025-09-01 set as its blank date; the year checked below is
    // expected to come from it.
    picker.setBlank(QDate(2025, 9, 1));
    picker.show();
    QSignalSpy changed(&picker, &CheckedDateEdit::changed);
    QTest::sendKeyEvent(QTest::Click, picker.dateEdit(), Qt::Key(key), text, Qt::NoModifier);
    QCOMPARE(picker.isChecked(), ticks);
    QCOMPARE(picker.date().has_value(), ticks);
    // changed fires when the picker ticks and stays silent when it does not.
    QCOMPARE(!changed.isEmpty(), ticks);
    if (ticks)
        QCOMPARE(picker.date()->year(), 2025);
}

void TestGruppaForm::editFromGridAndUpdate()
{
    seedGroup(QStringLiteral("1-А"), 1);
    // Category 12 shows in the combo as subcategory B1; the other seeded group is number 1-А with
    // category 1.
    const int id = seedGroup(QStringLiteral("2-В"), 12);
    const std::optional<GroupRegister::Group> before = GroupRegister::load(m_db->db(), id);

    TfmNewGruppa form;
    form.show();
    auto *grid = child<QTableView>(&form, "tvGroups");
    QCOMPARE(grid->model()->rowCount(), 2);
    // Row 1 is the second seeded group; btEdit loads the current row into the form and switches it
    // to update mode.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QTest::mouseClick(child<QPushButton>(&form, "btEdit"), Qt::LeftButton);

    auto *save = child<QPushButton>(&form, "btSave");
    QCOMPARE(save->text(), QStringLiteral("Обновить данные о группе"));
    QCOMPARE(child<QLineEdit>(&form, "edNumber")->text(), QStringLiteral("2-В"));
    QCOMPARE(child<QComboBox>(&form, "cbCategory")->currentText(), QStringLiteral("Подкатегория «B1»"));
    QCOMPARE(child<CheckedDateEdit>(&form, "dtStart")->date(), std::optional<QDate>(QDate(2025, 2, 3)));
    QCOMPARE(child<CheckedDateEdit>(&form, "dtEnd")->date(), std::optional<QDate>(QDate(2025, 5, 30)));
    QCOMPARE(child<QComboBox>(&form, "cbType")->currentText(), QStringLiteral("Вечерняя"));
    QCOMPARE(child<QLineEdit>(&form, "edMax")->text(), QStringLiteral("20"));

    // Renaming to the other group's number is refused.
    auto *number = child<QLineEdit>(&form, "edNumber");
    number->selectAll();
    // Lower-case "1-а" still clashes with "1-А", since the number check ignores case, and the
    // refusal quotes the text as typed.
    typeText(number, QStringLiteral("1-а"));
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(),
             QStringList{QStringLiteral("Группа с номером «1-а» уже есть в базе! Введите другой номер группы.")});

    number->selectAll();
    typeText(number, QStringLiteral("2-В1"));
    choose(child<QComboBox>(&form, "cbCategory"), QStringLiteral("Категория «B»"));
    QTest::mouseClick(save, Qt::LeftButton);
    // Still only the one duplicate box, so this update went through.
    QCOMPARE(m_db->prompter.boxes.size(), 1);
    const std::optional<GroupRegister::Group> after = GroupRegister::load(m_db->db(), id);
    QCOMPARE(after->number, QStringLiteral("2-В1"));
    QCOMPARE(after->categoryId, 2);
    // No days or hours dialog was opened, so the group keeps its stored rows.
    QCOMPARE(after->daysId, before->daysId);
    QCOMPARE(after->hoursId, before->hoursId);
    QCOMPARE(m_db->count(QStringLiteral("gruppa")), 2);
    // After the update the form returns to creation mode, and the grid row keeps its position
    // while showing the new number.
    QCOMPARE(save->text(), QStringLiteral("Создать группу"));
    QCOMPARE(grid->model()->index(1, 0).data().toString(), QStringLiteral("2-В1"));
}

void TestGruppaForm::deleteFromGrid()
{
    const int id = seedGroup(QStringLiteral("3-C"));
    TfmNewGruppa form;
    form.show();
    // Loaded for editing, then deleted: the form must not stay in update mode.
    QVERIFY(form.loadGroup(id));
    auto *del = child<QPushButton>(&form, "btDelete");
    QVERIFY(del->isEnabled());
    // The queued answer confirms the single question, which is the group number.
    m_db->prompter.answers.enqueue(true);
    QTest::mouseClick(del, Qt::LeftButton);
    QCOMPARE(m_db->prompter.questions(), QStringList{QStringLiteral("3-C")});
    QCOMPARE(m_db->count(QStringLiteral("gruppa")), 0);
    QCOMPARE(child<QTableView>(&form, "tvGroups")->model()->rowCount(), 0);
    // With no rows left, edit and delete are disabled and the title and caption are back to
    // creation.
    QVERIFY(!del->isEnabled());
    QVERIFY(!child<QPushButton>(&form, "btEdit")->isEnabled());
    QCOMPARE(child<QPushButton>(&form, "btSave")->text(), QStringLiteral("Создать группу"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Создание новой группы"));
}

void TestGruppaForm::editGruppaOpensWithoutModality()
{
    const int id = seedGroup(QStringLiteral("4-D"), 4);
    // EditGruppa shows the form returned by fmNewGruppa, loaded for this group, and returns
    // without leaving a modal widget active.
    EditGruppa(id);
    TfmNewGruppa *form = fmNewGruppa();
    QVERIFY(form->isVisible());
    QVERIFY(!form->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(child<QLineEdit>(form, "edNumber")->text(), QStringLiteral("4-D"));
    QCOMPARE(child<QPushButton>(form, "btSave")->text(), QStringLiteral("Обновить данные о группе"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Редактирование группы 4-D"));
    QCOMPARE(form->editor().gg_id, id);
    // Later calls return the same form, so the test frees it itself.
    QCOMPARE(fmNewGruppa(), form);
    delete form;
}

void TestGruppaForm::hoursDialogRefusesBackwardTimes()
{
    TfmHours dialog;
    dialog.show();
    auto *ok = child<QPushButton>(&dialog, "btOk");
    // The dialog's defaults are 10:00 to 11:30 for the first class and 11:45 to 13:15 for the
    // second.
    QCOMPARE(child<QTimeEdit>(&dialog, "teStart1")->time(), QTime(10, 0));
    QCOMPARE(child<QTimeEdit>(&dialog, "teEnd1")->time(), QTime(11, 30));
    QCOMPARE(child<QTimeEdit>(&dialog, "teStart2")->time(), QTime(11, 45));
    QCOMPARE(child<QTimeEdit>(&dialog, "teEnd2")->time(), QTime(13, 15));
    // Both classes run backward (12:00 to 11:00 and 14:00 to 13:00), so OK reports one message per
    // class and appends no hours row.
    dialog.setTimes(QTime(12, 0), QTime(11, 0), QTime(14, 0), QTime(13, 0));
    const int before = m_db->count(QStringLiteral("hours"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(),
             (QStringList{QStringLiteral("Проверьте время начала и окончания 1-го занятия!! "),
                          QStringLiteral("Проверьте время начала и окончания 2-го занятия!! ")}));
    // OK stays disabled after the refusal until a time is edited.
    QVERIFY(!ok->isEnabled());
    QCOMPARE(m_db->count(QStringLiteral("hours")), before);
    // The first class becomes 12:00 to 13:00 and the second 14:00 to 15:30, so confirm passes both
    // checks.
    child<QTimeEdit>(&dialog, "teEnd1")->setTime(QTime(13, 0));
    QVERIFY(ok->isEnabled());
    child<QTimeEdit>(&dialog, "teEnd2")->setTime(QTime(15, 30));
    // confirm appends one hours row and exposes its key through hoursId.
    QVERIFY(dialog.confirm());
    QVERIFY(dialog.hoursId() != 0);
    QCOMPARE(m_db->count(QStringLiteral("hours")), before + 1);
    // Shown again: the default times come back.
    dialog.show();
    QCOMPARE(child<QTimeEdit>(&dialog, "teEnd2")->time(), QTime(13, 15));
}

void TestGruppaForm::daysDialogCancelAppendsNothing()
{
    TfmDays dialog;
    dialog.show();
    QCOMPARE(child<QLabel>(&dialog, "lbHeading")->text(), QStringLiteral("Отметьте дни проведения занятий  в группе"));
    auto *list = child<QListWidget>(&dialog, "lwDays");
    QCOMPARE(list->count(), 7);
    QCOMPARE(list->item(6)->text(), QStringLiteral("Воскресенье"));
    // The second day is ticked, then cancel must append no row and clear the ticks.
    list->item(1)->setCheckState(Qt::Checked);
    const int before = m_db->count(QStringLiteral("days"));
    QTest::mouseClick(child<QPushButton>(&dialog, "btCancel"), Qt::LeftButton);
    QCOMPARE(dialog.daysId(), 0);
    QCOMPARE(m_db->count(QStringLiteral("days")), before);
    // A value-initialised array is all false.
    QCOMPARE(dialog.ticked(), (std::array<bool, 7>{}));
}

void TestGruppaForm::calendarDialog_data()
{
    // Category 1 hides the city driving milestone and category 2 shows it.
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("cityDriving");
    QTest::newRow("A: no city driving") << 1 << false;
    QTest::newRow("B") << 2 << true;
}

void TestGruppaForm::calendarDialog()
{
    QFETCH(int, category);
    QFETCH(bool, cityDriving);
    CalendarSchedule s;
    s.people = QStringList{"Петрова Анна Викторовна", "Сидоров Олег Ильич", "Орлов Ян Юрьевич"};
    s.first = QDate(2025, 2, 3);
    s.last = QDate(2025, 5, 30);
    s.categoryId = category;

    TfmCalend_grafik dialog;
    dialog.prepare(s);
    // bt_bool is set before show to prove that showing resets it to 0; OK later sets it to 1 and
    // cancel leaves 0.
    dialog.bt_bool = 1;
    dialog.show();
    QCOMPARE(dialog.bt_bool, 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Календарный график"));
    // Every milestone picker is bounded by the group's first and last days; milestones up to
    // CityDriving start on the first day and the later ones on the last.
    for (int m = 0; m < CalendarSchedule::MilestoneCount; ++m) {
        QDateEdit *edit = dialog.dateEdit(m);
        QCOMPARE(edit->minimumDate(), s.first);
        QCOMPARE(edit->maximumDate(), s.last);
        QCOMPARE(edit->date(), m <= CalendarSchedule::CityDriving ? s.first : s.last);
    }
    // The city driving and city exam pickers and their labels are visible only for a category with
    // city driving.
    QCOMPARE(dialog.dateEdit(CalendarSchedule::CityDriving)->isVisible(), cityDriving);
    QCOMPARE(child<QLabel>(&dialog, "lbDate2")->isVisible(), cityDriving);
    QCOMPARE(dialog.dateEdit(CalendarSchedule::CityExam)->isVisible(), cityDriving);
    QCOMPARE(child<QLabel>(&dialog, "lbDate5")->isVisible(), cityDriving);
    QVERIFY(dialog.dateEdit(CalendarSchedule::GroundExam)->isVisible());
    // The ground exam picker shows full month names.
    QVERIFY(dialog.dateEdit(CalendarSchedule::GroundExam)->displayFormat().contains(QStringLiteral("MMMM")));

    auto *chair = child<QComboBox>(&dialog, "cbChairman");
    auto *m1 = child<QComboBox>(&dialog, "cbMember1");
    auto *m2 = child<QComboBox>(&dialog, "cbMember2");
    auto *m3 = child<QComboBox>(&dialog, "cbMember3");
    // The chairman list offers all three people.
    QCOMPARE(chair->count(), 3);
    // Member lists appear one at a time: choosing member 1 shows member 2, and choosing member 2
    // shows member 3.
    QVERIFY(!m2->isVisible());
    QVERIFY(!m3->isVisible());
    chair->setCurrentIndex(0);
    m1->setCurrentIndex(1);
    QVERIFY(m2->isVisible());
    QVERIFY(!m3->isVisible());
    m2->setCurrentIndex(2);
    QVERIFY(m3->isVisible());
    QCOMPARE(dialog.chairman(), QStringLiteral("Петрова Анна Викторовна"));
    // members() returns only the chosen members; member 3 was never chosen, so two names come
    // back.
    QCOMPARE(dialog.members(), (QStringList{"Сидоров Олег Ильич", "Орлов Ян Юрьевич"}));

    QTest::mouseClick(child<QPushButton>(&dialog, "btOk"), Qt::LeftButton);
    // OK sets bt_bool to 1 and hides the dialog.
    QCOMPARE(dialog.bt_bool, 1);
    QVERIFY(!dialog.isVisible());
    // Closing hides the second and third lists again.
    dialog.show();
    QCOMPARE(dialog.bt_bool, 0);
    QVERIFY(!m2->isVisible());
    QVERIFY(!m3->isVisible());
    // Cancel leaves bt_bool at the 0 that show set.
    QTest::mouseClick(child<QPushButton>(&dialog, "btCancel"), Qt::LeftButton);
    QCOMPARE(dialog.bt_bool, 0);
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestGruppaForm)
#include "tst_gruppa_form.moc"
