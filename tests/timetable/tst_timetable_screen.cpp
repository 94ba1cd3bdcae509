/*
 * GUI tests of the timetable form TfmRaspisanie, run against a TimetableFixture database. init
 * makes a fresh fixture and a shown form for each test, and cleanup destroys the form before the
 * fixture, so no test sees another's rows. Widgets are found by object name through
 * GuiTestKit::child. The fixture's prompter collects messages, questions, boxes and opened files,
 * and answers are queued on it before the click that asks. Most tests first pick the group in
 * cbGruppa, which loads the strip, lessons and summaries; demoSchoolTimetablesPass replaces the
 * fixture with a generated school.
 */
#include "GuiTestKit.h"
#include "TimetableFixture.h"

#include "demo/DemoGenerator.h"
#include "training/timetable/TimetableDocuments.h"
#include "training/timetable/forms/TfmRaspisanie.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using GuiTestKit::child;

// The timetable screen wired to its rules: a group chosen by key, entering
// and deleting classes, the check that gates printing and what it prints.
class TestTimetableScreen : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_f = std::make_unique<TimetableFixture>();
        // The fixture must be valid before the form is built, since the form lists its groups and
        // teachers.
        QVERIFY(m_f->isValid());
        m_w = std::make_unique<TfmRaspisanie>();
        m_w->resize(1280, 800);
        // show() matters: tests check isVisible() on the strip and tabs, which stays false for
        // children of a hidden window.
        m_w->show();
    }
    void cleanup()
    {
        // The form goes before the fixture so it is gone before its database.
        m_w.reset();
        m_f.reset();
    }

    void opensWithoutGroup();
    void choosingGroupFillsTheStrip();
    void addRefusesMissingFields();
    void addWritesRowAndSummary();
    void checkGatesPrinting_data();
    void checkGatesPrinting();
    void deleteAsks();
    void editAndHelpTexts_data();
    void editAndHelpTexts();
    void printsTimetableJournalAndPlan();
    void lessonPlanMissing();
    void closingForgetsGroup();
    void demoSchoolTimetablesPass();

private:
    // Lookups are by object name, so these strings must match the form's widget names.
    QPushButton *button(const char *name) { return child<QPushButton>(m_w.get(), name); }
    QComboBox *combo(const char *name) { return child<QComboBox>(m_w.get(), name); }
    void enter(const QString &subject, const QString &kind, const QString &hours, int period = 0);

    std::unique_ptr<TimetableFixture> m_f;
    std::unique_ptr<TfmRaspisanie> m_w;
};

// Fills every strip field and clicks Add. period is the cbTime index, 0 for the first slot and 1
// for "19:40 - 21:10"; number "2" and the first teacher are fixed, so kind "ПЗ" shows as "ПЗ-2".
void TestTimetableScreen::enter(const QString &subject, const QString &kind, const QString &hours, int period)
{
    combo("cbTime")->setCurrentIndex(period);
    GuiTestKit::choose(combo("cbPredmet"), subject);
    GuiTestKit::choose(combo("cbTema"), kind);
    GuiTestKit::choose(combo("cbNomer"), QStringLiteral("2"));
    combo("cbPrepod")->setCurrentIndex(0);
    GuiTestKit::choose(combo("cbHours"), hours);
    button("btnAdd")->click();
}

void TestTimetableScreen::opensWithoutGroup()
{
    // The group list is filled, but none is chosen (index -1), and the strip and tabs stay hidden
    // until one is.
    QCOMPARE(combo("cbGruppa")->currentIndex(), -1);
    QCOMPARE(combo("cbGruppa")->itemText(0), QStringLiteral("12-В"));
    QVERIFY(!child<QWidget>(m_w.get(), "wStrip")->isVisible());
    QVERIFY(!child<QTabWidget>(m_w.get(), "tabs")->isVisible());
    QCOMPARE(combo("cbPrepod")->itemText(0), QStringLiteral("Соколов Андрей Петрович"));
}

void TestTimetableScreen::choosingGroupFillsTheStrip()
{
    // Choosing index 0 selects the fixture's group. The strip then offers two time slots with none
    // chosen, eight subjects and 2 hours by default, and the date is bounded by the fixture's
    // start and end. Print and delete stay off, and tab 1 stays hidden.
    combo("cbGruppa")->setCurrentIndex(0);
    QCOMPARE(m_w->groupId(), m_f->groupId);
    QVERIFY(child<QWidget>(m_w.get(), "wStrip")->isVisible());
    QCOMPARE(child<QLabel>(m_w.get(), "lbProgramma")->text(), QStringLiteral("Программа обучения: Категория «B»"));
    QCOMPARE(combo("cbTime")->count(), 2);
    QCOMPARE(combo("cbTime")->currentIndex(), -1);
    QCOMPARE(combo("cbTime")->itemText(1), QStringLiteral("19:40 - 21:10"));
    QCOMPARE(combo("cbPredmet")->count(), 8);
    QCOMPARE(combo("cbPredmet")->itemText(5), QStringLiteral("ОУ-B"));
    auto *date = child<QDateEdit>(m_w.get(), "dtpDate");
    QCOMPARE(date->minimumDate(), m_f->start);
    QCOMPARE(date->maximumDate(), m_f->end);
    QCOMPARE(date->date(), m_f->start);
    QCOMPARE(combo("cbHours")->currentText(), QStringLiteral("2"));
    QVERIFY(!button("btnPrintRasp")->isEnabled());
    QVERIFY(!button("btnJournal")->isEnabled());
    QVERIFY(!button("btnDelete")->isEnabled());
    QVERIFY(!child<QTabWidget>(m_w.get(), "tabs")->isTabVisible(1));
    // The directory is created first because saving the grab fails when it does not exist.
    QDir().mkpath(QStringLiteral("/tmp/d2"));
    m_w->grab().save(QStringLiteral("/tmp/d2/screen_empty.png"));
}

void TestTimetableScreen::addRefusesMissingFields()
{
    combo("cbGruppa")->setCurrentIndex(0);
    // Only the subject is set, so Add is refused with MissingFieldsText and no raspisanie row is
    // written.
    GuiTestKit::choose(combo("cbPredmet"), QStringLiteral("ОЗ"));
    button("btnAdd")->click();
    QCOMPARE(m_f->prompter.messages(), QStringList{Timetable::MissingFieldsText});
    QCOMPARE(m_f->count(QStringLiteral("raspisanie")), 0);
}

void TestTimetableScreen::addWritesRowAndSummary()
{
    combo("cbGruppa")->setCurrentIndex(0);
    child<QDateEdit>(m_w.get(), "dtpDate")->setDate(QDate(2025, 2, 5));
    // A 2-hour theory lesson in the second slot, then a 1-hour practice lesson in the first, both
    // on 05.02.2025.
    enter(QStringLiteral("ОЗ"), QStringLiteral("Т"), QStringLiteral("2"), 1);
    enter(QStringLiteral("ОЗ"), QStringLiteral("ПЗ"), QStringLiteral("1"), 0);
    QVERIFY(m_f->prompter.messages().isEmpty());
    QCOMPARE(m_w->lessons().size(), 2);
    auto *grid = child<QTableView>(m_w.get(), "gridRasp");
    QCOMPARE(grid->model()->rowCount(), 2);
    // The row just added is the current one.
    QCOMPARE(grid->model()->index(grid->currentIndex().row(), 3).data().toString(), QStringLiteral("ПЗ-2"));
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("05.02.2025"));
    // The teacher's full name is shortened to surname and initials in grid column 5.
    QCOMPARE(grid->model()->index(0, 5).data().toString(), QStringLiteral("Соколов А. П."));
    auto *theory = child<QTableView>(m_w.get(), "gridTheory")->model();
    QCOMPARE(theory->rowCount(), 1);
    // Column 1 of each summary grid holds the entered hours: 2 of theory and 1 of practice.
    QCOMPARE(theory->index(0, 1).data().toInt(), 2);
    QCOMPARE(theory->index(0, 2).data().toInt(), 30);
    auto *practice = child<QTableView>(m_w.get(), "gridPractice")->model();
    QCOMPARE(practice->index(0, 1).data().toInt(), 1);
    QCOMPARE(practice->index(0, 2).data().toInt(), 10);
    QVERIFY(button("btnDelete")->isEnabled());
    QVERIFY(button("btnEdit")->isEnabled());
}

void TestTimetableScreen::checkGatesPrinting_data()
{
    // whole either fills the plan or adds one lesson. printable is the expected state of both
    // print buttons and checkPassed. An empty theoryLeft skips the label comparison.
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("change"); // after the check: "", "add", "delete"
    QTest::addColumn<bool>("printable");
    QTest::addColumn<QString>("theoryLeft");
    // One 2-hour theory lesson leaves 96 hours, so the fixture's plan holds 98 theory hours.
    QTest::newRow("half a timetable") << false << "" << false << "Суммарно не распределено 96 часов теории!";
    QTest::newRow("whole plan") << true << "" << true << "Суммарно не распределено 0 часов теории!";
    // Adding or deleting a row after a passed check clears the pass and turns printing off again.
    QTest::newRow("row added after the check") << true << "add" << false << "";
    QTest::newRow("row deleted after the check") << true << "delete" << false << "";
}

void TestTimetableScreen::checkGatesPrinting()
{
    QFETCH(bool, whole);
    QFETCH(QString, change);
    QFETCH(bool, printable);
    QFETCH(QString, theoryLeft);
    if (whole)
        QVERIFY(m_f->fillPlan());
    else
        QVERIFY(m_f->addLesson(m_f->start, 0, QStringLiteral("ОЗ"), QStringLiteral("Т"), 2));
    combo("cbGruppa")->setCurrentIndex(0);
    // The check shows tab 1 and switches to it whether or not it passes.
    button("btnCheck")->click();
    auto *tabs = child<QTabWidget>(m_w.get(), "tabs");
    QVERIFY(tabs->isTabVisible(1));
    QCOMPARE(tabs->currentIndex(), 1);
    if (!theoryLeft.isEmpty())
        QCOMPARE(child<QLabel>(m_w.get(), "lbTheoryLeft")->text(), theoryLeft);
    if (change == QStringLiteral("add")) {
        enter(QStringLiteral("ОЗ"), QStringLiteral("Т"), QStringLiteral("1"), 0);
    } else if (change == QStringLiteral("delete")) {
        // The yes answer is queued before the click; exactly one question, DeleteQuestion, must
        // then have been asked.
        m_f->prompter.answers.enqueue(true);
        button("btnDelete")->click();
        QCOMPARE(m_f->prompter.questions(), QStringList{Timetable::DeleteQuestion});
    }
    QCOMPARE(button("btnPrintRasp")->isEnabled(), printable);
    QCOMPARE(button("btnJournal")->isEnabled(), printable);
    QCOMPARE(m_w->checkPassed(), printable);
    if (printable)
        m_w->grab().save(QStringLiteral("/tmp/d2/screen_checked.png"));
}

void TestTimetableScreen::deleteAsks()
{
    QVERIFY(m_f->addLesson(m_f->start, 0, QStringLiteral("ОЗ"), QStringLiteral("Т"), 2));
    QVERIFY(m_f->addLesson(m_f->start, 1, QStringLiteral("ПС"), QStringLiteral("Т"), 2));
    combo("cbGruppa")->setCurrentIndex(0);
    // Row 1 is the ПС lesson; it is both selected and made current before deleting.
    child<QTableView>(m_w.get(), "gridRasp")->selectRow(1);
    child<QTableView>(m_w.get(), "gridRasp")->setCurrentIndex(child<QTableView>(m_w.get(), "gridRasp")->model()->index(1, 0));
    // A no answer leaves both rows and the box carries AttentionCaption; the yes answer then
    // removes only the ПС row.
    m_f->prompter.answers.enqueue(false);
    button("btnDelete")->click();
    QCOMPARE(m_f->count(QStringLiteral("raspisanie")), 2);
    QCOMPARE(m_f->prompter.boxes.last().caption, Timetable::AttentionCaption);
    m_f->prompter.answers.enqueue(true);
    button("btnDelete")->click();
    QCOMPARE(m_f->count(QStringLiteral("raspisanie")), 1);
    QCOMPARE(m_f->value(QStringLiteral("SELECT raspisanie_predmet FROM raspisanie")).toString(), QStringLiteral("ОЗ"));
}

void TestTimetableScreen::editAndHelpTexts_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("text");
    // Each button shows its text as a single message, and the edit button does not change the
    // stored lesson.
    QTest::newRow("edit") << "btnEdit" << Timetable::EditNotSupportedText;
    QTest::newRow("check help") << "btnCheckHelp" << Timetable::checkHelpText();
    QTest::newRow("journal help") << "btnJournalHelp" << Timetable::JournalHelpText;
}

void TestTimetableScreen::editAndHelpTexts()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, text);
    QVERIFY(m_f->addLesson(m_f->start, 0, QStringLiteral("ОЗ"), QStringLiteral("Т"), 2));
    combo("cbGruppa")->setCurrentIndex(0);
    child<QPushButton>(m_w.get(), buttonName)->click();
    QCOMPARE(m_f->prompter.messages(), QStringList{text});
    // A count of 1 shows the click left the stored lesson untouched.
    QCOMPARE(m_f->count(QStringLiteral("raspisanie")), 1);
}

void TestTimetableScreen::printsTimetableJournalAndPlan()
{
    for (int i = 1; i <= 3; ++i)
        QVERIFY(m_f->addTrainee(i));
    QVERIFY(m_f->fillPlan());
    combo("cbGruppa")->setCurrentIndex(0);
    button("btnCheck")->click();
    QVERIFY(button("btnJournal")->isEnabled());
    button("btnPrintRasp")->click();
    button("btnJournal")->click();
    button("btnPlan")->click();
    QCOMPARE(m_f->prompter.messages(), QStringList());
    // Each of the three buttons opened exactly one file, and every path lies under
    // DataFolder::tempDir().
    QCOMPARE(m_f->prompter.opened.size(), 3);
    for (const QString &file : m_f->prompter.opened)
        QVERIFY2(file.startsWith(DataFolder::tempDir()), qPrintable(file));
    // The wait notice went away with its work.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != QStringLiteral("fmProcess") || !w->isVisible());

    // A class added at another workstation after the check: printing re-checks.
    QVERIFY(m_f->addLesson(m_f->end, 0, QStringLiteral("ОЗ"), QStringLiteral("Т"), 2));
    // Printing runs the check again first. The new lesson breaks it, so no fourth file opens, one
    // changed-timetable message appears and the button turns off.
    button("btnJournal")->click();
    QCOMPARE(m_f->prompter.opened.size(), 3);
    QCOMPARE(m_f->prompter.messages().size(), 1);
    QVERIFY(m_f->prompter.messages().first().startsWith(QStringLiteral("Расписание изменилось после проверки")));
    QVERIFY(!button("btnJournal")->isEnabled());
}

void TestTimetableScreen::lessonPlanMissing()
{
    // With the lesson plan file gone, btnPlan reports lessonPlanMissingText(2) and opens nothing.
    QFile::remove(DataFolder::path(TimetableDocuments::lessonPlanFile(2)));
    combo("cbGruppa")->setCurrentIndex(0);
    button("btnPlan")->click();
    QCOMPARE(m_f->prompter.messages(), QStringList{TimetableDocuments::lessonPlanMissingText(2)});
    QVERIFY(m_f->prompter.opened.isEmpty());
}

void TestTimetableScreen::closingForgetsGroup()
{
    QVERIFY(m_f->addLesson(m_f->start, 0, QStringLiteral("ОЗ"), QStringLiteral("Т"), 2));
    combo("cbGruppa")->setCurrentIndex(0);
    QVERIFY(button("btnDelete")->isEnabled());
    // reject() clears the chosen group: id 0, delete off and an empty program label. Shown again,
    // the form starts with no group and a hidden strip.
    m_w->reject();
    QCOMPARE(m_w->groupId(), 0);
    QVERIFY(!button("btnDelete")->isEnabled());
    QCOMPARE(child<QLabel>(m_w.get(), "lbProgramma")->text(), QStringLiteral("Программа обучения: "));
    m_w->show();
    QCOMPARE(combo("cbGruppa")->currentIndex(), -1);
    QVERIFY(!child<QWidget>(m_w.get(), "wStrip")->isVisible());
}

// Every current group of the demo school has its whole plan laid out, so
// its timetable and journal can be printed at once.
void TestTimetableScreen::demoSchoolTimetablesPass()
{
    // The form goes before the fixture, in the same order as cleanup.
    m_w.reset();
    m_f.reset(); // the generator wants a school of its own
    MainDbFixture demo;
    QVERIFY(demo.isValid());
    TimetableFixture::deliverTemplates();
    DemoGenerator::Options o;
    o.groups = 6;
    o.trainees = 120;
    QSqlDatabase db = demo.db();
    QString error;
    // Six groups and 120 trainees are generated; on failure the error text is shown.
    QVERIFY2(DemoGenerator::generate(db, o, &error), qPrintable(error));
    // The form is made after generation so it lists the generated groups.
    m_w = std::make_unique<TfmRaspisanie>();
    m_w->resize(1280, 800);
    m_w->show();
    auto *groups = combo("cbGruppa");
    QVERIFY(groups->count() > 0);
    int withPlan = 0;
    // Groups with no lessons are skipped. Every group with lessons must pass, and at least one
    // must have lessons so the loop tests something.
    for (int i = 0; i < groups->count(); ++i) {
        groups->setCurrentIndex(i);
        if (m_w->lessons().isEmpty())
            continue;
        ++withPlan;
        button("btnCheck")->click();
        QVERIFY2(m_w->checkPassed(), qPrintable(groups->itemText(i)));
    }
    QVERIFY(withPlan > 0);
    groups->setCurrentIndex(0);
    child<QTabWidget>(m_w.get(), "tabs")->setCurrentIndex(0);
    m_w->grab().save(QStringLiteral("/tmp/d2/screen_demo.png"));
    // The form is destroyed here, while demo and its database still live.
    m_w.reset();
}

// QTEST_MAIN creates a QApplication, which the widgets need, unlike the GUI-less main of the rules
// test.
QTEST_MAIN(TestTimetableScreen)
#include "tst_timetable_screen.moc"
