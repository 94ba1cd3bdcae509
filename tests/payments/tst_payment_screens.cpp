/*
 * Drives the payment windows as a user would against PaymentFixture's database: the TfmOplata
 * overview of groups and trainees, its TfmOplata_stud records window and the TfmEdit_oplata entry
 * dialog. Widgets are found by object name, so a renamed widget breaks these tests. Modal dialogs
 * are answered through closeSoon, whose work runs once exec() spins its loop; questions and
 * warnings go to the fixture's prompter, which records them and hands back queued answers. Colours
 * and layout are checked across a form closed and opened again, and some tests save screenshots to
 * /tmp.
 */
#include "PaymentFixture.h"

#include "common/DataFolder.h"
#include "payments/PaymentBook.h"
#include "payments/PaymentDocuments.h"
#include "app/AppStyle.h"
#include "payments/forms/TfmEdit_oplata.h"
#include "payments/PaymentTraineesModel.h"
#include "ui/ScreenMemory.h"
#include "payments/forms/TfmOplata.h"
#include "payments/forms/TfmOplata_stud.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QSplitter>
#include <QtTest>

namespace {

template<typename W>
W *child(QWidget *parent, const char *name)
{
    // Returns null if no child of that type has the name.
    return parent->findChild<W *>(QLatin1String(name));
}

// The grids group thousands with a no-break space; written here with a plain one.
QString money(const char *text) { return QString::fromUtf8(text).replace(QLatin1Char(' '), QChar(0x00A0)); }

QString cell(const QTableView *grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

int rows(const QTableView *grid) { return grid->model()->rowCount(); }

// Sets the current index at column 0 of the row; the tests rely on this moving the colour cursor.
void moveTo(QTableView *grid, int row) { grid->setCurrentIndex(grid->model()->index(row, 0)); }

// What the grid paints behind a row.
QColor painted(const QTableView *grid, int row)
{
    return grid->model()->index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color();
}

// Closes the next modal dialog once it is up, so exec() returns.
void closeSoon(QWidget *w, std::function<void()> act)
{
    // The zero delay lets the caller open the dialog and enter exec() first, and w as context ties
    // the timer to the dialog; hiding afterwards ends exec() if act did not close it.
    QTimer::singleShot(0, w, [w, act] {
        act();
        if (w->isVisible())
            w->hide();
    });
}

} // namespace

class TestPaymentScreens : public QObject
{
    Q_OBJECT
private slots:
    void overviewFitsTheScreen();
    void overviewRemembersItsLayout();
    void overviewShowsFiguresAndColours();
    void coloursPersistInConfig();
    void amountIsCheckedBeforeSaving_data();
    void amountIsCheckedBeforeSaving();
    void addingEditingAndDeletingThroughTheWindows();
    void arrowsStepByHundredNotBelowZero();
};

void TestPaymentScreens::overviewShowsFiguresAndColours()
{
    PaymentFixture f;
    QVERIFY(f.isValid());
    TfmOplata form;
    form.show();
    auto *groups = child<QTableView>(&form, "gridGroups");
    auto *grid = child<QTableView>(&form, "gridStudents");
    // Archived groups and expelled trainees start hidden, and column 7, overdue, is hidden though
    // the model has it.
    QCOMPARE(rows(groups), 1); // the archived group stays out
    QCOMPARE(cell(groups, 0, 0), QStringLiteral("12-В"));
    QCOMPARE(groups->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Группа в архиве?"));
    QCOMPARE(rows(grid), 2);
    QVERIFY(grid->isColumnHidden(7));
    QCOMPARE(cell(grid, 0, 0), QStringLiteral("Абрамов"));
    QCOMPARE(cell(grid, 0, 5), money("15 000"));
    QCOMPARE(cell(grid, 0, 6), money("20 500"));
    // Both grids open with the cursor on row 0, which wins over any other colour.
    QCOMPARE(form.traineeColor(0), QColor(128, 128, 128)); // selected
    QCOMPARE(form.traineeColor(1), QColor(255, 0, 0));     // owes an overdue 18000
    QCOMPARE(painted(grid, 1), form.traineeColor(1));
    QCOMPARE(form.groupColor(0), QColor(128, 128, 128));

    child<QCheckBox>(&form, "chkExpelled")->setChecked(true);
    QCOMPARE(rows(grid), 3);
    QVERIFY(grid->isColumnHidden(7));
    QCOMPARE(cell(grid, 2, 6), money("-4 500"));
    QCOMPARE(form.traineeColor(2), QColor(255, 255, 0)); // expelled
    moveTo(grid, 2);
    QCOMPARE(form.traineeColor(2), QColor(128, 128, 128));
    QCOMPARE(painted(grid, 2), QColor(128, 128, 128));
    QCOMPARE(form.traineeColor(1), QColor(255, 0, 0));
    // Row 0 has 3000 overdue, so once the cursor leaves, it shows debtor red.
    QCOMPARE(form.traineeColor(0), QColor(255, 0, 0)); // the cursor left it: 3000 overdue shows
    child<QToolButton>(&form, "btnStudFirst")->click();
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(form.traineeColor(0), QColor(128, 128, 128));

    child<QCheckBox>(&form, "chkArchive")->setChecked(true);
    QCOMPARE(rows(groups), 2);
    QCOMPARE(form.groupColor(1), QColor(255, 255, 0));
    QCOMPARE(cell(groups, 1, 4), QStringLiteral("Да"));
    // Showing archived groups reloads the list, yet the chosen group keeps the cursor.
    QCOMPARE(groups->currentIndex().row(), 0); // the chosen group stays chosen
    child<QToolButton>(&form, "btnGroupNext")->click();
    // For groups the archived mark beats the cursor, so row 1 stays yellow while row 0 turns
    // white.
    QCOMPARE(form.groupColor(1), QColor(255, 255, 0)); // archived wins over the cursor
    QCOMPARE(form.groupColor(0), QColor(Qt::white));
    QCOMPARE(rows(grid), 0); // the archived group has no trainees
    // With no trainee rows the view button is disabled.
    QVERIFY(!child<QPushButton>(&form, "btnView")->isEnabled());
    child<QToolButton>(&form, "btnGroupFirst")->click();
    QCOMPARE(rows(grid), 3);
    form.grab().save(QStringLiteral("/tmp/payments_TfmOplata.png"));

    // Another colour picked for debtors repaints them at once.
    child<QComboBox>(&form, "comboDebtor")->setCurrentIndex(1);
    // Index 1 of the combo gives 128, 0, 0, applied to the painted rows straight away.
    QCOMPARE(painted(grid, 1), QColor(128, 0, 0));
}

void TestPaymentScreens::coloursPersistInConfig()
{
    PaymentFixture f;
    {
        TfmOplata form;
        form.show();
        child<QComboBox>(&form, "comboDebtor")->setCurrentIndex(3);
        form.hide();
    }
    QSettings ini(DataFolder::configIni(), QSettings::IniFormat);
    // Once the form is gone the combo index is stored as an integer under fmOplata/Color_doljnik.
    QCOMPARE(ini.value(QStringLiteral("fmOplata/Color_doljnik")).toInt(), 3);
    // The untouched select colour is written too, at its default.
    QCOMPARE(ini.value(QStringLiteral("fmOplata/color_select")).toInt(), TfmOplata::DefaultSelect);
    TfmOplata again;
    // A new form reads the index back before it is even shown.
    QCOMPARE(child<QComboBox>(&again, "comboDebtor")->currentIndex(), 3);
}

void TestPaymentScreens::overviewFitsTheScreen()
{
    // The application style is applied first, so the form is measured with it.
    AppStyle::apply(*qApp);
    PaymentFixture f;
    TfmOplata form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect area = form.screen()->availableGeometry();
    // Its buttons and the window's own title buttons stay reachable.
    QTRY_VERIFY2(area.contains(form.frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(form.width())
                                .arg(form.height())
                                .arg(area.width())
                                .arg(area.height())));
}

void TestPaymentScreens::overviewRemembersItsLayout()
{
    // ScreenMemory is installed before any form exists.
    ScreenMemory::install();
    PaymentFixture f;
    QSize size;
    QList<int> split;
    {
        TfmOplata form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *grid = child<QTableView>(&form, "gridStudents");
        // First seen, every header is readable whole.
        QHeaderView *h = grid->horizontalHeader();
        for (int i = 0; i < h->count(); ++i)
            if (!h->isSectionHidden(i))
                QVERIFY2(h->sectionSize(i) >= h->sectionSizeHint(i), qPrintable(QString::number(i)));
        // A size just above the minimum is set so the next form must restore this exact size.
        form.resize(form.minimumSizeHint() + QSize(3, 7));
        QTRY_COMPARE(form.size(), form.minimumSizeHint() + QSize(3, 7));
        auto *splitter = child<QSplitter>(&form, "splitGrids");
        QCOMPARE(splitter->count(), 2);
        QVERIFY(splitter->widget(0)->isAncestorOf(child<QTableView>(&form, "gridGroups")));
        QVERIFY(splitter->widget(1)->isAncestorOf(grid));
        const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
        // One third of the total to the groups pane, the rest to the trainees pane.
        splitter->setSizes({total / 3, total - total / 3});
        split = splitter->sizes();
        size = form.size();
        form.hide();
    }
    TfmOplata again;
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    // The second form returns with the stored size and the stored splitter sizes.
    QTRY_COMPARE(again.size(), size);
    QCOMPARE(child<QSplitter>(&again, "splitGrids")->sizes(), split);
    // Which columns show stays the screen's own choice.
    QVERIFY(child<QTableView>(&again, "gridStudents")->isColumnHidden(PaymentTraineesModel::Overdue));
}

void TestPaymentScreens::amountIsCheckedBeforeSaving_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    // Empty input has its own message; decimals, a sign, letters and nine digits all get the
    // invalid one.
    QTest::newRow("empty") << QString() << PaymentDocuments::AmountMissingText;
    QTest::newRow("kopecks") << QStringLiteral("1500,50") << PaymentDocuments::AmountInvalidText;
    QTest::newRow("kopecks with a point") << QStringLiteral("10.50") << PaymentDocuments::AmountInvalidText;
    QTest::newRow("negative") << QStringLiteral("-5") << PaymentDocuments::AmountInvalidText;
    QTest::newRow("letters") << QStringLiteral("abc-12,50x999") << PaymentDocuments::AmountInvalidText;
    QTest::newRow("nine digits") << QStringLiteral("123456789") << PaymentDocuments::AmountInvalidText;
}

void TestPaymentScreens::amountIsCheckedBeforeSaving()
{
    QFETCH(QString, amount);
    QFETCH(QString, message);
    PaymentFixture f;
    PaymentSelection sel;
    // The dialog edits a payment for the fixture's second plan.
    sel.planId = f.plans.at(1);
    TfmEdit_oplata dialog(sel);
    dialog.show();
    auto *sum = child<QLineEdit>(&dialog, "editSum");
    QVERIFY(sum);
    // Typed key by key, as a user does: nothing may be dropped on the way.
    sum->setFocus();
    // keyClicks sends each character, and the equality after it shows none are filtered, so the
    // check happens on save, not while typing.
    QTest::keyClicks(sum, amount);
    QCOMPARE(sum->text(), amount);
    const int before = f.count(QStringLiteral("oplata_fact"));
    // Enter in the field saves nothing and says nothing.
    QTest::keyClick(sum, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(f.prompter.boxes.size(), 0);
    QCOMPARE(f.count(QStringLiteral("oplata_fact")), before);
    // save() returns false, shows exactly one warning with the expected text and caption, writes
    // no oplata_fact row and leaves the dialog open.
    QVERIFY(!dialog.save());
    QCOMPARE(f.prompter.messages(), QStringList{message});
    QCOMPARE(f.prompter.boxes.at(0).caption, QStringLiteral("Внимание!"));
    QCOMPARE(f.count(QStringLiteral("oplata_fact")), before);
    QVERIFY(dialog.isVisible());
}

void TestPaymentScreens::addingEditingAndDeletingThroughTheWindows()
{
    PaymentFixture f;
    TfmOplata form;
    form.show();
    auto *grid = child<QTableView>(&form, "gridStudents");
    moveTo(grid, 1); // Борисова, nothing paid
    // openRecords shows the records window for the trainee under the cursor.
    form.openRecords();
    TfmOplata_stud *stud = form.recordsWindow();
    QVERIFY(stud->isVisible());
    QCOMPARE(stud->records().size(), 1);
    auto *records = child<QTableView>(stud, "gridRecords");
    auto *plan = child<QTableView>(stud, "gridPlan");
    QCOMPARE(rows(records), 1);
    QCOMPARE(cell(records, 0, 1), QString()); // the blank record of enrolment
    // The only record starts selected.
    QVERIFY(records->selectionModel()->isRowSelected(0, {}));
    QCOMPARE(rows(plan), 1);
    QCOMPARE(cell(plan, 0, 0), money("35 500"));
    QCOMPARE(cell(plan, 0, 1), QStringLiteral("4"));
    QCOMPARE(cell(plan, 0, 3), f.today.addDays(-20).toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(cell(plan, 0, 10), money("8 500"));
    auto *reprint = child<QToolButton>(stud, "btnReprint");
    QVERIFY(!reprint->isEnabled()); // the blank record has no kind

    // Stores a purpose text for this kind before any record is added.
    QVERIFY(PaymentBook::SaveNasnacheniePlateja(f.db(), QStringLiteral("prihodnokassoviy"),
                                                QStringLiteral("Оплата по договору, наличными")));
    TfmEdit_oplata *edit = stud->editor();
    // closeSoon is armed before addRecord, whose dialog runs exec(); the callback fills and saves
    // it, then the dialog is hidden so addRecord returns.
    closeSoon(edit, [&] {
        child<QLineEdit>(edit, "editSum")->setText(QStringLiteral("9000"));
        // Index 2 of comboKind is the kind the record shows afterwards.
        child<QComboBox>(edit, "comboKind")->setCurrentIndex(2);
        child<QLineEdit>(edit, "editNumber")->setText(QStringLiteral("ПКО-3"));
        QVERIFY(edit->save());
    });
    stud->addRecord();
    QCOMPARE(stud->records().size(), 2);
    const PaymentBook::Record added = stud->records().last();
    QCOMPARE(added.amount.value_or(-1), 9000);
    QCOMPARE(added.kind, QStringLiteral("Приходно-кассовый ордер"));
    QVERIFY(!added.paid); // no status chosen: not paid
    // The new record becomes current and is selected in the grid.
    QCOMPARE(stud->currentRecordId(), added.id);
    QCOMPARE(rows(records), 2);
    QVERIFY(records->selectionModel()->isRowSelected(1, {}));
    QCOMPARE(cell(records, 1, 1), money("9 000"));
    QCOMPARE(cell(records, 1, 2), QStringLiteral("Приходно-кассовый ордер"));
    QCOMPARE(cell(records, 1, 4), QString());
    // The reprint button names the current record's kind after a line break.
    QCOMPARE(reprint->text(), QStringLiteral("Повторно распечатать \nПриходно-кассовый ордер"));
    QCOMPARE(edit->windowTitle(), TfmEdit_oplata::AddCaption);

    // togglePaid marks the current record paid and switches the button to its cancel text.
    stud->togglePaid();
    QCOMPARE(child<QPushButton>(stud, "btnPaid")->text(), QStringLiteral("Отменить оплату"));
    QCOMPARE(cell(records, 1, 4), QStringLiteral("да"));
    child<QToolButton>(stud, "btnFirst")->click();
    QCOMPARE(stud->currentRecordId(), stud->records().first().id);
    QVERIFY(!reprint->isEnabled());
    // A print from the entry dialog ends without enabling it for a record with no kind.
    emit edit->printing(true);
    emit edit->printing(false);
    QVERIFY(!reprint->isEnabled());
    child<QToolButton>(stud, "btnLast")->click();
    QCOMPARE(stud->currentRecordId(), added.id);
    // The overview grid behind the window has updated: Борисова's paid column now shows 9000.
    QCOMPARE(cell(grid, grid->currentIndex().row(), 5), money("9 000"));
    QCOMPARE(cell(grid, grid->currentIndex().row(), 0), QStringLiteral("Борисова"));

    closeSoon(edit, [&] {
        // This time the dialog opens in edit mode, filled from the current record.
        QCOMPARE(edit->windowTitle(), TfmEdit_oplata::EditCaption);
        QCOMPARE(child<QLineEdit>(edit, "editSum")->text(), QStringLiteral("9000"));
        QCOMPARE(child<QComboBox>(edit, "comboStatus")->currentText(), QStringLiteral("Оплачено"));
        child<QLineEdit>(edit, "editSum")->setText(QStringLiteral("9500"));
        QVERIFY(edit->save());
    });
    stud->editRecord();
    QCOMPARE(stud->records().size(), 2);
    QCOMPARE(stud->records().last().amount.value_or(-1), 9500);
    // After the order's purpose, a new record without a kind has the general one.
    QString purpose;
    // The dialog is only read and hidden here, so no record is added.
    closeSoon(edit, [&] { purpose = child<QPlainTextEdit>(edit, "editPurpose")->toPlainText(); });
    stud->addRecord();
    QCOMPARE(purpose, QStringLiteral("Оплата за обучение в автошколе"));
    // After the edit, remaining is 35500 - 9500 = 26000.
    QCOMPARE(cell(grid, grid->currentIndex().row(), 6), money("26 000"));
    stud->grab().save(QStringLiteral("/tmp/payments_TfmOplata_stud.png"));

    // Prompter answers are used in order: false keeps the record, true deletes it, and both times
    // the same question is asked.
    f.prompter.answers.enqueue(false);
    stud->deleteRecord();
    QCOMPARE(stud->records().size(), 2);
    f.prompter.answers.enqueue(true);
    stud->deleteRecord();
    QCOMPARE(f.prompter.questions(), (QStringList{QStringLiteral("Удалить запись?"), QStringLiteral("Удалить запись?")}));
    QCOMPARE(stud->records().size(), 1);
    // After the delete the cursor returns to the first record and the overview shows 0 paid.
    QCOMPARE(stud->currentRecordId(), stud->records().first().id);
    QCOMPARE(cell(grid, grid->currentIndex().row(), 5), QStringLiteral("0"));
}

void TestPaymentScreens::arrowsStepByHundredNotBelowZero()
{
    PaymentFixture f;
    PaymentSelection sel;
    TfmEdit_oplata dialog(sel);
    dialog.show();
    auto *sum = child<QLineEdit>(&dialog, "editSum");
    QVERIFY(sum->text().isEmpty());
    // An empty field steps up from zero to 100.
    child<QToolButton>(&dialog, "btnUp")->click();
    QCOMPARE(sum->text(), QStringLiteral("100"));
    child<QToolButton>(&dialog, "btnDown")->click();
    child<QToolButton>(&dialog, "btnDown")->click();
    // Two steps down from 100 stop at 0 rather than going to -100.
    QCOMPARE(sum->text(), QStringLiteral("0"));
    sum->setText(QStringLiteral("150"));
    child<QToolButton>(&dialog, "btnDown")->click();
    QCOMPARE(sum->text(), QStringLiteral("50"));
    // After a step the new text is selected, so typing replaces it.
    QCOMPARE(sum->selectedText(), QStringLiteral("50"));
    dialog.grab().save(QStringLiteral("/tmp/payments_TfmEdit_oplata.png"));
}

QTEST_MAIN(TestPaymentScreens)
#include "tst_payment_screens.moc"
