/*
 * Drives the TfmGrafik_vojdenia form through its widgets and public helpers against a
 * DrivingFixture database, checking both what the form shows and what lands in the grafik and
 * grafik_hours tables. Each test builds a fresh fixture, shows the form, picks an instructor and a
 * Monday, then clicks buttons or calls the form's methods. The fixture's prompter records every
 * message, question and box, and hands out queued answers and file names, so those must be
 * enqueued before the click that asks for them. Data-driven tests pair a _data table with the
 * same-named test that fetches its columns.
 */
#include "DrivingFixture.h"
#include "GuiTestKit.h"

#include "driving/DrivingGridModel.h"
#include "driving/DrivingWeeksModel.h"
#include "driving/forms/TfmGrafik_hours.h"
#include "driving/forms/TfmGrafik_vojdenia.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using GuiTestKit::child;
using namespace DrivingSchedule;

class TestDrivingScreen : public QObject
{
    Q_OBJECT
private slots:
    void createRefusals_data();
    void createRefusals();
    void createEditSaveThroughScreen();
    void slotDialogSetsTheWeek();
    void archiveAndRestoreAsk_data();
    void archiveAndRestoreAsk();
    void clashIsMarkedAndRefused();
    void calendarIsSaved();
};

// Each row breaks exactly one precondition of week creation and names the single message expected;
// dayOffset 2 moves the date two days past f.monday, and existing puts a week for the same
// instructor and Monday in place first.
void TestDrivingScreen::createRefusals_data()
{
    QTest::addColumn<bool>("chooseInstructor");
    QTest::addColumn<bool>("defaultTime");
    QTest::addColumn<int>("dayOffset");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("message");
    QTest::newRow("no instructor") << false << true << 0 << false << Messages::NoInstructor;
    QTest::newRow("no slot set") << true << false << 0 << false << Messages::NoSlots;
    QTest::newRow("not a Monday") << true << true << 2 << false << Messages::NotMonday;
    QTest::newRow("week exists") << true << true << 0 << true << Messages::WeekExists;
}

void TestDrivingScreen::createRefusals()
{
    QFETCH(bool, chooseInstructor);
    QFETCH(bool, defaultTime);
    QFETCH(int, dayOffset);
    QFETCH(bool, existing);
    QFETCH(QString, message);
    DrivingFixture f;
    QVERIFY(f.isValid());
    // A row for the same instructor and Monday makes the create attempt find the week already
    // present.
    if (existing)
        f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("08:00 - 09:30"), {}, true);
    TfmGrafik_vojdenia form;
    form.show();
    if (chooseInstructor)
        form.chooseInstructor(f.petrov);
    child<QCheckBox>(&form, "chkDefaultTime")->setChecked(defaultTime);
    child<QDateEdit>(&form, "deMonday")->setDate(f.monday.addDays(dayOffset));
    // The create button is enabled only when the chosen date is a Monday, so only the "not a
    // Monday" row sees it disabled; createWeek is then called directly so the refusal is still
    // reached.
    QCOMPARE(child<QPushButton>(&form, "btnCreate")->isEnabled(), dayOffset == 0);
    // Counting grafik rows before and after proves that no refusal writes anything.
    const int before = f.count(QStringLiteral("grafik"));
    form.createWeek();
    // Exactly one message must appear, and it must be the row's own.
    QCOMPARE(f.prompter.messages(), QStringList{message});
    QCOMPARE(f.count(QStringLiteral("grafik")), before);
}

void TestDrivingScreen::createEditSaveThroughScreen()
{
    DrivingFixture f;
    QVERIFY(f.isValid());
    const qint64 a = f.addTrainee(QStringLiteral("Антонов"));
    TfmGrafik_vojdenia form;
    form.show();
    // Choosing the instructor by display text must set instructorId and also select that
    // instructor's car in cbCar.
    GuiTestKit::choose(child<QComboBox>(&form, "cbInstructor"), QStringLiteral("Петров Павел Ильич"));
    QCOMPARE(form.instructorId(), f.petrov);
    QCOMPARE(child<QComboBox>(&form, "cbCar")->currentText(), QStringLiteral("Lada Vesta (А123ВС69)"));
    child<QDateEdit>(&form, "deMonday")->setDate(f.monday);
    QTest::mouseClick(child<QPushButton>(&form, "btnCreate"), Qt::LeftButton);
    // On failure the unexpected messages are printed, joined one per line.
    QVERIFY2(f.prompter.messages().isEmpty(), qPrintable(f.prompter.messages().join(u'\n')));
    QCOMPARE(form.weekList()->rowCount(), 1);
    QCOMPARE(form.grid()->rowCount(), 8); // the default set
    QCOMPARE(form.grid()->index(0, 0).data().toString(), QStringLiteral("08:00 - 09:30"));
    // A single DISTINCT car_id shows every created row took the car selected in cbCar.
    QCOMPARE(f.value(QStringLiteral("SELECT DISTINCT car_id FROM grafik")).toLongLong(), f.car1);

    // Writing a trainee id with StudentRole into row 1, column 3 books the second slot on one
    // weekday; the cell then shows the short name and the tooltip the hours total.
    QVERIFY(form.grid()->setData(form.grid()->index(1, 3), a, DrivingGridModel::StudentRole));
    QCOMPARE(form.grid()->index(1, 3).data().toString(), QStringLiteral("Антонов И. И."));
    QVERIFY(form.grid()->index(1, 3).data(Qt::ToolTipRole).toString().contains(QStringLiteral("из 56 ч.")));
    // After saving, the id must be in grafik_sre of the row for the second slot, and the tooltip
    // counts the saved 90-minute slot as 1 h 30 min.
    QTest::mouseClick(child<QPushButton>(&form, "btnSave"), Qt::LeftButton);
    QCOMPARE(f.value(QStringLiteral("SELECT grafik_sre FROM grafik WHERE grafik_time = '09:40 - 11:10'")).toLongLong(), a);
    QVERIFY(form.grid()->index(1, 3).data(Qt::ToolTipRole).toString().contains(
        QStringLiteral("записано на вождение 1 ч. 30 мин. из 56 ч.")));

    // Duplicate copies the booking into the next week and shows it.
    QTest::mouseClick(child<QPushButton>(&form, "btnDuplicate"), Qt::LeftButton);
    QCOMPARE(form.currentWeek()->monday, f.monday.addDays(7));
    QCOMPARE(form.grid()->index(1, 3).data(DrivingGridModel::StudentRole).toLongLong(), a);

    // Delete asks; No keeps the week.
    f.prompter.answers.enqueue(false);
    QTest::mouseClick(child<QPushButton>(&form, "btnDelete"), Qt::LeftButton);
    // Answering No leaves all 8 rows of the copied week.
    QCOMPARE(f.rowCount(f.petrov, f.monday.addDays(7)), 8);
    f.prompter.answers.enqueue(true);
    QTest::mouseClick(child<QPushButton>(&form, "btnDelete"), Qt::LeftButton);
    QCOMPARE(f.prompter.questions().last(), QStringLiteral("Удалить график на выбранную неделю?"));
    QCOMPARE(f.rowCount(f.petrov, f.monday.addDays(7)), 0);
    // Only the copied week is deleted; the original week stays in the list.
    QCOMPARE(form.weekList()->rowCount(), 1);
}

void TestDrivingScreen::slotDialogSetsTheWeek()
{
    DrivingFixture f;
    QVERIFY(f.isValid());
    TfmGrafik_vojdenia form;
    form.show();
    form.chooseInstructor(f.sidorov);
    child<QDateEdit>(&form, "deMonday")->setDate(f.monday);
    // The dialog is taken before it opens so the modal callback can reach its widgets.
    TfmGrafik_hours *dialog = form.slotDialog();
    const int sets = f.count(QStringLiteral("grafik_hours"));
    // The callback is set up before the btnHours click that opens the dialog; both OK clicks
    // happen inside it.
    GuiTestKit::whenModal([&](QWidget *) {
        // Slot 2 overlapping slot 1 is refused and the dialog stays.
        child<QTimeEdit>(dialog, "teStart1")->setTime(QTime(9, 0));
        child<QTimeEdit>(dialog, "teEnd1")->setTime(QTime(10, 30));
        child<QTimeEdit>(dialog, "teStart2")->setTime(QTime(10, 0));
        child<QTimeEdit>(dialog, "teEnd2")->setTime(QTime(11, 0));
        // Unchecking slots 3 to 8 leaves only the two slots to check and store.
        for (int i = 3; i <= 8; ++i)
            child<QCheckBox>(dialog, QStringLiteral("chkSlot%1").arg(i))->setChecked(false);
        QTest::mouseClick(child<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
        // The dialog still showing proves OK was refused.
        QVERIFY(dialog->isVisible());
        // Slot 2 now starts exactly where slot 1 ends, which must count as no overlap.
        child<QTimeEdit>(dialog, "teStart2")->setTime(QTime(10, 30));
        child<QTimeEdit>(dialog, "teEnd2")->setTime(QTime(12, 0));
        QTest::mouseClick(child<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(&form, "btnHours"), Qt::LeftButton);
    QCOMPARE(f.prompter.messages(),
        QStringList{QStringLiteral("Время второго занятия пересекается со временем первого занятия!")});
    // A custom slot set turns off the default-time check box.
    QVERIFY(!child<QCheckBox>(&form, "chkDefaultTime")->isChecked());
    // Exactly one new slot set is stored.
    QCOMPARE(f.count(QStringLiteral("grafik_hours")), sets + 1);
    form.createWeek();
    // The created week holds only the two chosen slots, and its second row points at the set the
    // dialog saved.
    const auto stored = *rows(f.db(), f.sidorov, f.monday);
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(1).time, QStringLiteral("10:30 - 12:00"));
    QCOMPARE(stored.at(1).hoursId, dialog->hoursIdd());
}

void TestDrivingScreen::archiveAndRestoreAsk_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestDrivingScreen::archiveAndRestoreAsk()
{
    QFETCH(bool, answer);
    DrivingFixture f;
    QVERIFY(f.isValid());
    // The trailing true on the f.sidorov row stores it archived, which the last check of the test
    // relies on.
    f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("08:00 - 09:30"));
    f.addRow(f.sidorov, f.car2, f.monday, QStringLiteral("08:00 - 09:30"), {}, true);
    TfmGrafik_vojdenia form;
    form.show();
    form.chooseInstructor(f.petrov);
    // The answer must be queued before the click that asks the question.
    f.prompter.answers.enqueue(answer);
    QTest::mouseClick(child<QPushButton>(&form, "btnArchive"), Qt::LeftButton);
    // The first recorded box is the archive question; its text names the week's first and last
    // day.
    QCOMPARE(f.prompter.boxes.first().text, QStringLiteral("График на период с  03.03.2025 по 09.03.2025 будет переведен в архив."));
    QCOMPARE(f.prompter.boxes.first().caption, QStringLiteral("Перевести график в архив?"));
    // Yes removes the week from the list of unarchived weeks; No keeps it.
    QCOMPARE(form.weekList()->rowCount(), answer ? 0 : 1);
    if (!answer)
        return;
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("График успешно перенесен в архив.")});

    // Showing archived weeks brings the week back and enables restore.
    child<QCheckBox>(&form, "chkShowArchive")->setChecked(true);
    QCOMPARE(form.weekList()->rowCount(), 1);
    QVERIFY(child<QPushButton>(&form, "btnRestore")->isEnabled());
    // Clearing the prompter leaves only the restore prompts to check.
    f.prompter.clear();
    f.prompter.answers.enqueue(false);
    QTest::mouseClick(child<QPushButton>(&form, "btnRestore"), Qt::LeftButton);
    QCOMPARE(f.prompter.questions(), QStringList{QStringLiteral("График на период с  03.03.2025 по 09.03.2025 будет восстановлен из архива.")});
    // Answering No keeps the week archived.
    QVERIFY(form.currentWeek()->archived);
    f.prompter.answers.enqueue(true);
    QTest::mouseClick(child<QPushButton>(&form, "btnRestore"), Qt::LeftButton);
    QVERIFY(!form.currentWeek()->archived);
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("График успешно восстановлен из архива!")});
    // The other instructor's week of that Monday stays archived.
    QCOMPARE(f.value(QStringLiteral("SELECT grafik_arhive FROM grafik WHERE Instruktor_id = ?"), {f.sidorov}).toInt(), 1);
}

void TestDrivingScreen::clashIsMarkedAndRefused()
{
    DrivingFixture f;
    QVERIFY(f.isValid());
    const qint64 a = f.addTrainee(QStringLiteral("Антонов"));
    // The trainee is already booked with f.sidorov at 08:30 - 10:00, overlapping f.petrov's 08:00
    // - 09:30 slot by an hour.
    f.addRow(f.sidorov, f.car2, f.monday, QStringLiteral("08:30 - 10:00"), {a});
    f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("08:00 - 09:30"));
    TfmGrafik_vojdenia form;
    form.show();
    form.chooseInstructor(f.petrov);
    // Booking the same trainee in f.petrov's first slot must mark the clash at once, before any
    // save.
    QVERIFY(form.grid()->setData(form.grid()->index(0, 1), a, DrivingGridModel::StudentRole));
    QVERIFY(form.grid()->hasClash(0, 0));
    QVERIFY(form.grid()->index(0, 1).data(Qt::BackgroundRole).isValid());
    const QString clash = QStringLiteral(
        "Обучающийся Антонов И. И. уже записан на вождение к автоинструктору Сидоров С. О.: понедельник, 08:30 - 10:00.");
    QVERIFY(form.grid()->index(0, 1).data(Qt::ToolTipRole).toString().contains(clash));
    // Save refuses with one message carrying the same clash text and leaves grafik_pon empty.
    QTest::mouseClick(child<QPushButton>(&form, "btnSave"), Qt::LeftButton);
    QCOMPARE(f.prompter.messages().size(), 1);
    QVERIFY(f.prompter.messages().first().contains(clash));
    QVERIFY(f.value(QStringLiteral("SELECT grafik_pon FROM grafik WHERE Instruktor_id = ?"), {f.petrov}).isNull());
    // Freeing the cell clears the mark.
    QVERIFY(form.grid()->setData(form.grid()->index(0, 1), 0, DrivingGridModel::StudentRole));
    QVERIFY(!form.grid()->hasClash(0, 0));
}

void TestDrivingScreen::calendarIsSaved()
{
    DrivingFixture f;
    QVERIFY(f.isValid());
    const qint64 a = f.addTrainee(QStringLiteral("Антонов"));
    // In {a, 0, a} a 0 leaves that day free, so the trainee has two bookings and two events are
    // expected.
    f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("08:00 - 09:30"), {a, 0, a});
    TfmGrafik_vojdenia form;
    form.show();
    form.chooseInstructor(f.petrov);
    const QString path = f.folder.path(QStringLiteral("week.ics"));
    // The queued path answers the save-file prompt that btnIcs raises.
    f.prompter.files.enqueue(path);
    QTest::mouseClick(child<QPushButton>(&form, "btnIcs"), Qt::LeftButton);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ics = file.readAll();
    // The calendar starts with a CRLF-terminated header line.
    QVERIFY(ics.startsWith("BEGIN:VCALENDAR\r\n"));
    QCOMPARE(ics.count("BEGIN:VEVENT"), 2);
    QVERIFY(QString::fromUtf8(ics).contains(QStringLiteral("Антонов И. И.")));
    // The recorded box kind shows a save-file prompt was used.
    QCOMPARE(f.prompter.boxes.first().kind, QStringLiteral("save"));
}

QTEST_MAIN(TestDrivingScreen)
#include "tst_driving_screen.moc"
