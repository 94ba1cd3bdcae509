/*
 * Drives the training plan screen, its hours dialog, the subject picker and the main-window route
 * to the plan through real clicks and typing, then checks both the widgets and the rows in the
 * database. Before each test, init builds a new database fixture and copies the delivered
 * templates into the data folder. Cleanup drops the fixture, so edits made in one test never reach
 * the next. A modal dialog is handled by registering a callback with whenModal before the click or
 * exec that opens it. Each callback ends by closing the dialog, which lets the blocking call
 * return. Messages shown to the user and files opened by the screens are recorded by the fixture's
 * prompter and read back afterwards.
 */
#include "GuiTestKit.h"
#include "MainDbFixture.h"

#include "app/AppStyle.h"
#include "app/ButtonPanel.h"
#include "app/NavigatorView.h"
#include "app/TfmMain.h"
#include "common/AppState.h"
#include "common/DataFolder.h"
#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"
#include "navigation/NavigatorState.h"
#include "training/plan/PlanDocument.h"
#include "training/plan/PlanModel.h"
#include "training/plan/forms/TfmChangePlan.h"
#include "training/plan/forms/TfmPlan.h"
#include "training/plan/forms/TfmPredmets.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace GuiTestKit;

// The plan screens driven as a user would, offscreen.
class TestPlanScreens : public QObject
{
    Q_OBJECT
private slots:
    // The style is applied once for the whole run, not again for each test.
    void initTestCase() { AppStyle::apply(*qApp); }
    void init()
    {
        // A fresh fixture for every test function and for every data row, so expected values such
        // as row 10's theory of 30 hold at the start of each run.
        m_db = std::make_unique<MainDbFixture>();
        QVERIFY(m_db->isValid());
        // Printing needs the templates in the data folder, so a non-positive result from the copy
        // fails the test before any screen is built.
        QVERIFY(DataFolder::copyDelivered(QStringLiteral(":/templates"), DataFolder::root()) > 0);
    }
    void cleanup() { m_db.reset(); }

    void opensWithNothingChosen();
    // QtTest runs the same-named test once per row added here and reads the columns back with
    // QFETCH; init and cleanup run around each row.
    void choosingShowsRowsTotalsAndDetails_data();
    void choosingShowsRowsTotalsAndDetails();
    void navigatorMovesThroughRows();
    void editedHoursAreWrittenAndTotalsRecomputed();
    void nonWholeHoursRefusedDialogStaysOpen_data();
    void nonWholeHoursRefusedDialogStaysOpen();
    void closeDisablesUpdateUntilTyped();
    void editedElsewhereIsNotOverwritten();
    void printFromScreen_data();
    void printFromScreen();
    void subjectPicker();
    void reachableFromTheMainWindow();
    void screenshots();

private:
    // Opens the screen's hours dialog for the current row and runs act in it.
    void inChangeDialog(TfmPlan &screen, std::function<void(TfmChangePlan *)> act);
    // Created in init and released in cleanup; tests reach the database, its path and the prompter
    // through it.
    std::unique_ptr<MainDbFixture> m_db;
};

void TestPlanScreens::inChangeDialog(TfmPlan &screen, std::function<void(TfmChangePlan *)> act)
{
    // The handler has to be registered before the click, because the click does not return until
    // the modal dialog has closed.
    whenModal([act](QWidget *w) {
        auto *dialog = qobject_cast<TfmChangePlan *>(w);
        // Inside the lambda, a failed QVERIFY returns from the lambda only; the failure is still
        // recorded for the test.
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Редактировать запись"));
        act(dialog);
    });
    // Each caller's act ends by clicking btUpdate or btClose, and that closing click is what lets
    // this click return.
    QTest::mouseClick(child<QPushButton>(&screen, "btEdit"), Qt::LeftButton);
}

void TestPlanScreens::opensWithNothingChosen()
{
    TfmPlan screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCOMPARE(screen.windowTitle(), QStringLiteral("Учебный план"));
    auto *box = child<QComboBox>(&screen, "cbCategory");
    // Index -1 means no category is selected, so the model is empty, both buttons are disabled and
    // the totals read zero.
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->count(), 26);
    QVERIFY(!child<QPushButton>(&screen, "btEdit")->isEnabled());
    QVERIFY(!child<QPushButton>(&screen, "btPrint")->isEnabled());
    QCOMPARE(screen.model()->rowCount(), 0);
    QCOMPARE(child<QLabel>(&screen, "lbTheoryTotal")->text(), QStringLiteral("0"));

    // Reopening starts afresh, with a programme renamed meanwhile.
    screen.chooseCategory(2);
    // The rename is made while the screen is hidden, so showing it again must both clear the
    // choice and reload the names from the database.
    screen.hide();
    QVERIFY(m_db->exec(
        "UPDATE category_tc SET category_tc_name = 'Категория «B» (новая)' WHERE category_tc_id = 2"));
    screen.show();
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(screen.model()->rowCount(), 0);
    QCOMPARE(box->itemText(1), QStringLiteral("Категория «B» (новая)"));
}

void TestPlanScreens::choosingShowsRowsTotalsAndDetails_data()
{
    // Each row gives a category key, its expected number of plan rows, and the theory and practice
    // totals as the label text.
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("theory");
    QTest::addColumn<QString>("practice");
    QTest::newRow("B") << 2 << 11 << "100"
                       << "136";
    QTest::newRow("C1E") << 15 << 5 << "16"
                         << "44";
    QTest::newRow("retraining B to C") << 17 << 6 << "64"
                                       << "84";
    // A category with no plan rows still enables printing but leaves btEdit disabled and the
    // detail labels empty.
    QTest::newRow("tram: no plan rows") << 8 << 0 << "0"
                                        << "0";
}

void TestPlanScreens::choosingShowsRowsTotalsAndDetails()
{
    QFETCH(int, category);
    QFETCH(int, rows);
    QFETCH(QString, theory);
    QFETCH(QString, practice);
    // The list's order is not the keys' order: the category is taken by key.
    QVERIFY(m_db->exec("DELETE FROM category_tc WHERE category_tc_id = 1"));
    TfmPlan screen;
    screen.show();
    auto *box = child<QComboBox>(&screen, "cbCategory");
    const QString name
        = m_db->value("SELECT category_tc_name FROM category_tc WHERE category_tc_id = ?", { category })
              .toString();
    // Selection by visible text, as a user would do it; the name is read from the database, so the
    // test does not depend on the item's position.
    choose(box, name);
    QCOMPARE(screen.categoryId(), category);
    QCOMPARE(screen.model()->rowCount(), rows);
    QCOMPARE(child<QLabel>(&screen, "lbTheoryTotal")->text(), theory);
    QCOMPARE(child<QLabel>(&screen, "lbPracticeTotal")->text(), practice);
    QVERIFY(child<QPushButton>(&screen, "btPrint")->isEnabled());
    // btPrint is enabled whenever a category is chosen, but btEdit only when there is a row to
    // edit.
    QCOMPARE(child<QPushButton>(&screen, "btEdit")->isEnabled(), rows > 0);
    if (rows) {
        // After choosing, the first row is current and the detail labels mirror its fields.
        const TrainingPlan::Row &first = screen.model()->rowAt(0);
        QCOMPARE(child<QLabel>(&screen, "lbSubject")->text(), first.subject);
        QCOMPARE(child<QLabel>(&screen, "lbCycle")->text(), first.cycle);
        QCOMPARE(child<QLabel>(&screen, "lbAttestation")->text(), QString::number(first.hours.attestation));
    } else {
        QVERIFY(child<QLabel>(&screen, "lbSubject")->text().isEmpty());
    }
}

void TestPlanScreens::navigatorMovesThroughRows()
{
    TfmPlan screen;
    screen.show();
    QVERIFY(screen.chooseCategory(5)); // BE: five rows
    auto *first = child<QToolButton>(&screen, "tbFirst");
    auto *prior = child<QToolButton>(&screen, "tbPrior");
    auto *next = child<QToolButton>(&screen, "tbNext");
    auto *last = child<QToolButton>(&screen, "tbLast");
    auto *subject = child<QLabel>(&screen, "lbSubject");
    // On row 0 the backward buttons are disabled and next is enabled.
    QVERIFY(!first->isEnabled() && !prior->isEnabled() && next->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(subject->text(), screen.model()->rowAt(1).subject);
    // last jumps to row 4, the exam row with 2 theory hours; prior from there goes to row 3, so
    // the step counts from the current row.
    QTest::mouseClick(last, Qt::LeftButton);
    QCOMPARE(subject->text(), QStringLiteral("Квалификационный экзамен"));
    QCOMPARE(child<QLabel>(&screen, "lbTheory")->text(), QStringLiteral("2"));
    QVERIFY(!next->isEnabled() && !last->isEnabled() && prior->isEnabled());
    QTest::mouseClick(prior, Qt::LeftButton);
    QCOMPARE(subject->text(), screen.model()->rowAt(3).subject);
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(subject->text(), screen.model()->rowAt(0).subject);
}

void TestPlanScreens::editedHoursAreWrittenAndTotalsRecomputed()
{
    TfmPlan screen;
    screen.show();
    QVERIFY(screen.chooseCategory(2));
    QTest::mouseClick(child<QToolButton>(&screen, "tbNext"), Qt::LeftButton); // row 11: 8, 3, 1
    inChangeDialog(screen, [](TfmChangePlan *d) {
        QCOMPARE(child<QLabel>(d, "lbSubject")->text(),
            QStringLiteral("Психофизиологические основы деятельности водителя"));
        QCOMPARE(child<QLabel>(d, "lbCycle")->text(), QStringLiteral("базовый"));
        auto *theory = child<QLineEdit>(d, "edTheory");
        QCOMPARE(theory->text(), QStringLiteral("8"));
        QCOMPARE(child<QLineEdit>(d, "edPractice")->text(), QStringLiteral("3"));
        QCOMPARE(child<QLineEdit>(d, "edAttestation")->text(), QStringLiteral("1"));
        theory->selectAll();
        typeText(theory, QStringLiteral("1x2")); // the letter never gets in
        QCOMPARE(theory->text(), QStringLiteral("12"));
        auto *attestation = child<QLineEdit>(d, "edAttestation");
        attestation->selectAll();
        typeText(attestation, QStringLiteral("4"));
        // Theory goes from 8 to 12 and attestation from 1 to 4; practice stays 3.
        QTest::mouseClick(child<QPushButton>(d, "btUpdate"), Qt::LeftButton);
    });
    // An empty prompter means no warning was raised on the way to the write.
    QVERIFY(m_db->prompter.messages().isEmpty());
    QCOMPARE(m_db->value("SELECT edu_plan_theory FROM edu_plan WHERE edu_plan_id = 11").toInt(), 12);
    QCOMPARE(m_db->value("SELECT edu_plan_practice FROM edu_plan WHERE edu_plan_id = 11").toInt(), 3);
    QCOMPARE(m_db->value("SELECT edu_plan_prom_attest FROM edu_plan WHERE edu_plan_id = 11").toInt(), 4);
    // Theory total 100 becomes 104 because row 11 changed from 8 to 12; practice stays 136 because
    // its value was untouched; attestation counts toward neither total.
    QCOMPARE(child<QLabel>(&screen, "lbTheoryTotal")->text(), QStringLiteral("104"));
    QCOMPARE(child<QLabel>(&screen, "lbPracticeTotal")->text(), QStringLiteral("136"));
    // The same row stays current and shows its new hours.
    QCOMPARE(child<QLabel>(&screen, "lbTheory")->text(), QStringLiteral("12"));
    QCOMPARE(child<QLabel>(&screen, "lbAttestation")->text(), QStringLiteral("4"));
}

void TestPlanScreens::nonWholeHoursRefusedDialogStaysOpen_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    // Each row puts one bad value in one field; named is the field caption the warning must
    // contain.
    QTest::newRow("empty theory") << "edTheory"
                                  << ""
                                  << "«Теория»";
    QTest::newRow("fraction in practice") << "edPractice"
                                          << "2.5"
                                          << "«Практика»";
    QTest::newRow("comma fraction in attestation") << "edAttestation"
                                                   << "0,5"
                                                   << "«Пром. аттестация»";
    // A negative number is refused just as a fraction is.
    QTest::newRow("negative practice") << "edPractice"
                                       << "-3"
                                       << "«Практика»";
}

void TestPlanScreens::nonWholeHoursRefusedDialogStaysOpen()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, named);
    TfmPlan screen;
    screen.show();
    QVERIFY(screen.chooseCategory(2));
    // Results are captured in variables and checked after the click returns, since a check inside
    // the handler would only leave the lambda.
    bool stayedOpen = false;
    QLineEdit *focused = nullptr;
    inChangeDialog(screen, [&](TfmChangePlan *d) {
        child<QLineEdit>(d, "edTheory")->setText(QStringLiteral("77")); // a good value beside the bad one
        child<QLineEdit>(d, field)->setText(text); // pasted past the key filter
        QTest::mouseClick(child<QPushButton>(d, "btUpdate"), Qt::LeftButton);
        // Read while the dialog's exec loop is still running, before btClose ends it.
        stayedOpen = d->isVisible();
        // A refused value moves focus to the offending field, which must match the row's field
        // name.
        focused = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QTest::mouseClick(child<QPushButton>(d, "btClose"), Qt::LeftButton);
    });
    QVERIFY(stayedOpen);
    // With no line edit focused the name compares as empty, so the check fails instead of
    // dereferencing null.
    QCOMPARE(focused ? focused->objectName() : QString(), field);
    // Exactly one warning, even though the dialog also held a valid theory value.
    QCOMPARE(m_db->prompter.messages().size(), 1);
    QVERIFY2(
        m_db->prompter.messages().first().contains(named), qPrintable(m_db->prompter.messages().first()));
    QCOMPARE(m_db->prompter.boxes.first().caption, QStringLiteral("Внимание!"));
    // Nothing was written, not even the good value.
    QCOMPARE(m_db->value("SELECT edu_plan_theory FROM edu_plan WHERE edu_plan_id = 10").toInt(), 30);
    QCOMPARE(m_db->value("SELECT edu_plan_practice FROM edu_plan WHERE edu_plan_id = 10").toInt(), 10);
    QCOMPARE(m_db->value("SELECT edu_plan_prom_attest FROM edu_plan WHERE edu_plan_id = 10").toInt(), 2);
}

void TestPlanScreens::closeDisablesUpdateUntilTyped()
{
    TfmPlan screen;
    screen.show();
    QVERIFY(screen.chooseCategory(2));
    inChangeDialog(screen, [](TfmChangePlan *d) {
        QVERIFY(child<QPushButton>(d, "btUpdate")->isEnabled());
        QTest::mouseClick(child<QPushButton>(d, "btClose"), Qt::LeftButton);
    });
    // Captured for the same reason as in the refused-hours test: to be checked after the dialog
    // has gone.
    bool disabledOnReopen = false;
    bool enabledByTyping = false;
    inChangeDialog(screen, [&](TfmChangePlan *d) {
        auto *update = child<QPushButton>(d, "btUpdate");
        // Closing the first dialog with btClose leaves btUpdate disabled when the dialog opens
        // again.
        disabledOnReopen = !update->isEnabled();
        auto *practice = child<QLineEdit>(d, "edPractice");
        practice->selectAll();
        typeText(practice, QStringLiteral("11"));
        // Typing in any field enables btUpdate again, and the click that follows saves practice as
        // 11.
        enabledByTyping = update->isEnabled();
        QTest::mouseClick(update, Qt::LeftButton);
    });
    QVERIFY(disabledOnReopen);
    QVERIFY(enabledByTyping);
    QCOMPARE(m_db->value("SELECT edu_plan_practice FROM edu_plan WHERE edu_plan_id = 10").toInt(), 11);
}

void TestPlanScreens::editedElsewhereIsNotOverwritten()
{
    TfmPlan screen;
    screen.show();
    QVERIFY(screen.chooseCategory(2));
    // Another workstation corrects the same row while this screen shows it.
    QVERIFY(m_db->exec("UPDATE edu_plan SET edu_plan_theory = 28 WHERE edu_plan_id = 10"));
    inChangeDialog(screen, [](TfmChangePlan *d) {
        auto *theory = child<QLineEdit>(d, "edTheory");
        // The dialog shows the value the screen holds, not the 28 now in the database.
        QCOMPARE(theory->text(), QStringLiteral("30"));
        theory->selectAll();
        typeText(theory, QStringLiteral("35"));
        QTest::mouseClick(child<QPushButton>(d, "btUpdate"), Qt::LeftButton);
    });
    // The update is refused with the model's changed-row message instead of overwriting the other
    // change.
    QCOMPARE(m_db->prompter.messages(), QStringList { TrainingPlan::ChangedText });
    QCOMPARE(m_db->value("SELECT edu_plan_theory FROM edu_plan WHERE edu_plan_id = 10").toInt(), 28);
    // After the refusal the screen reloads, so the current row shows 28.
    QCOMPARE(child<QLabel>(&screen, "lbTheory")->text(), QStringLiteral("28"));
    // Theory total becomes 100 − 30 + 28 = 98.
    QCOMPARE(child<QLabel>(&screen, "lbTheoryTotal")->text(), QStringLiteral("98"));
}

void TestPlanScreens::printFromScreen_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("printed");
    // Category D has plan rows and produces a document; the Tm plan is empty and gets a message
    // instead.
    QTest::newRow("D") << 4 << true;
    QTest::newRow("Tm: empty plan") << 8 << false;
}

void TestPlanScreens::printFromScreen()
{
    QFETCH(int, category);
    QFETCH(bool, printed);
    TfmPlan screen;
    screen.show();
    QVERIFY(screen.chooseCategory(category));
    QTest::mouseClick(child<QPushButton>(&screen, "btPrint"), Qt::LeftButton);
    // prompter.opened records each file the screen asked to open; an empty plan opens none.
    QCOMPARE(m_db->prompter.opened.size(), printed ? 1 : 0);
    if (!printed) {
        QCOMPARE(m_db->prompter.messages(),
            QStringList { PlanDocument::emptyPlanText(QStringLiteral("Категория «Tm»")) });
        return;
    }
    QVERIFY(m_db->prompter.messages().isEmpty());
    QFile f(m_db->prompter.opened.first());
    QVERIFY(f.open(QIODevice::ReadOnly));
    RtfDocument doc;
    // The opened file has to parse as RTF and contain the category name.
    QVERIFY(doc.read(f.readAll()));
    QVERIFY(doc.text().contains(QStringLiteral("Категория «D»")));
    // An empty list means no template markers are left in the printed document.
    QCOMPARE(TemplateMarkers::list(doc), QList<TemplateMarkers::Count>());
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(QStringLiteral("/tmp/plan_D.rtf"));
    QFile::copy(f.fileName(), QStringLiteral("/tmp/plan_D.rtf"));
}

void TestPlanScreens::subjectPicker()
{
    TfmPredmets picker;
    QCOMPARE(picker.windowTitle(), QStringLiteral("Выбор предметов"));
    QCOMPARE(child<QLabel>(&picker, "lbHeading")->text(), QStringLiteral("Отметьте предметы"));
    auto *list = child<QListWidget>(&picker, "lwPredmets");
    // s_close is static, so it is set to a known value first; this makes Cancel's effect on it
    // visible.
    TfmPredmets::s_close = QStringLiteral("прежнее");
    // Clearing first makes the count below exactly the three names added.
    picker.clearSubjects();
    picker.addSubjects({ QStringLiteral("Основы законодательства"), QStringLiteral("Психофизиология"),
        QStringLiteral("Устройство ТС") });
    QCOMPARE(list->count(), 3);

    // Cancel keeps the text of the previous OK and unticks everything.
    whenModal([&](QWidget *) {
        list->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(child<QPushButton>(&picker, "btCancel"), Qt::LeftButton);
    });
    // exec blocks until the handler registered above clicks a button.
    picker.exec();
    QCOMPARE(TfmPredmets::s_close, QStringLiteral("прежнее"));
    // Ticks are cleared after every close, whether by Cancel or OK.
    QVERIFY(picker.ticked().isEmpty());

    whenModal([&](QWidget *) {
        list->item(2)->setCheckState(Qt::Checked);
        list->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(child<QPushButton>(&picker, "btOk"), Qt::LeftButton);
    });
    picker.exec();
    // List order, not the order of ticking.
    QCOMPARE(TfmPredmets::s_close, QStringLiteral("«Основы законодательства», «Устройство ТС» "));
    QVERIFY(picker.ticked().isEmpty());

    whenModal([&](QWidget *) { QTest::mouseClick(child<QPushButton>(&picker, "btOk"), Qt::LeftButton); });
    picker.exec();
    // OK with nothing ticked empties s_close, whereas Cancel leaves it as it was.
    QCOMPARE(TfmPredmets::s_close, QString());

    picker.clearSubjects();
    // clearSubjects empties the widget list itself, not just an internal copy.
    QCOMPARE(list->count(), 0);
}

void TestPlanScreens::reachableFromTheMainWindow()
{
    // AppState is set before the window is constructed; obrazec_id starts at 77 so the change to
    // 50 after opening the plan can be seen.
    AppState::instance().FilePath = m_db->path;
    AppState::instance().obrazec_id = 77;
    TfmMain window;
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.navigator()->click(QStringLiteral("Теоретические занятия"));
    // After the navigator click, the first button in the panel must be the plan entry.
    QPushButton *button = window.navigatorView()->buttonPanel()->buttons().at(0);
    QCOMPARE(button->text(), QStringLiteral("Учебный план"));
    QVERIFY(button->isEnabled());
    QString seen;
    int rows = -1;
    // The class name of whatever opens is recorded, so a wrong dialog fails by name and not only
    // by a failed cast.
    whenModal([&](QWidget *w) {
        seen = QString::fromLatin1(w->metaObject()->className());
        if (auto *plan = qobject_cast<TfmPlan *>(w)) {
            plan->chooseCategory(2);
            rows = plan->model()->rowCount();
        }
        // Closing the dialog lets the button click return.
        w->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(seen, QStringLiteral("TfmPlan"));
    QCOMPARE(rows, 11);
    QCOMPARE(AppState::instance().obrazec_id, 50);
}

void TestPlanScreens::screenshots()
{
    // What the user sees at 1280×800, kept for looking at.
    TfmPlan screen;
    // The screen is sized to sit inside a 1280×800 display.
    screen.resize(1240, 720);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QVERIFY(screen.chooseCategory(2));
    QTest::mouseClick(child<QToolButton>(&screen, "tbNext"), Qt::LeftButton);
    // A short wait lets queued events run before the grab.
    QTest::qWait(50);
    QVERIFY(screen.grab().save(QStringLiteral("/tmp/plan_screen.png")));
    // The screen's minimum size must fit in 1280 by 760.
    QVERIFY(screen.minimumSizeHint().width() <= 1280 && screen.minimumSizeHint().height() <= 760);
    whenModal([](QWidget *w) {
        QTest::qWait(50);
        QVERIFY(w->grab().save(QStringLiteral("/tmp/plan_change.png")));
        w->close();
    });
    // editCurrent opens the hours dialog directly, and the grab handler above closes it.
    screen.editCurrent();
    TfmPredmets picker;
    picker.addSubjects({ QStringLiteral("Основы законодательства в сфере дорожного движения"),
        QStringLiteral("Психофизиологические основы деятельности водителя"),
        QStringLiteral("Устройство и техническое обслуживание транспортных средств категории «B» "
                       "как объектов управления") });
    // show() rather than exec(), so the picker is not modal and needs no handler.
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QVERIFY(picker.grab().save(QStringLiteral("/tmp/plan_predmets.png")));
}

// QTEST_MAIN creates the QApplication and runs the private slots in declaration order, wrapping
// each test in init and cleanup.
QTEST_MAIN(TestPlanScreens)
#include "tst_plan_screens.moc"
