/*
 * Drives the payment-schedule dialog TfmDateForm through its widgets, found by object name, and
 * checks what it shows and what it emits. Each test builds a StudentDraft with draft(). openFor
 * then connects the dialog's scheduleAccepted signal into the draft and starts the dialog with the
 * draft's price and parts, so the draft changes only when the dialog is accepted. Rows are
 * numbered 1 to 4, as in the widget names.
 */
#include "GuiTestKit.h"
#include "StudentDbFixture.h"

#include "payments/forms/TfmDateForm.h"
#include "students/StudentDraft.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace GuiTestKit;

// "Выбор дат" driven as a user would: rows shown, even split, difference
// line, date cascade, and what OK hands over, taken into a trainee draft as
// the enrolment form does.
class TestDateForm : public QObject
{
    Q_OBJECT
private slots:
    void opens_data();
    void opens();
    void typedAmountShowsDifference();
    void emptyAmountBecomesZero();
    void cascadeOnScreen();
    void okWritesTheDraft_data();
    void okWritesTheDraft();
    void cancelLeavesTheDraft();
    void retypedPriceSplitsAgain();

private:
    // Row numbers are 1-based, matching the edSum1…edSum4 and deDate1…deDate4 object names.
    static QLineEdit *sum(QWidget *w, int row) { return child<QLineEdit>(w, QStringLiteral("edSum%1").arg(row)); }
    static QDateEdit *date(QWidget *w, int row) { return child<QDateEdit>(w, QStringLiteral("deDate%1").arg(row)); }
    // Draft as the enrolment form would leave it: reset to 10 March 2025, the price as typed text,
    // and the split switched on only when there is more than one part.
    static StudentDraft draft(const QString &price, int parts)
    {
        StudentDraft d;
        d.reset(QDate(2025, 3, 10));
        d.fields.price = price;
        d.fields.split = parts > 1;
        d.fields.parts = QString::number(parts);
        return d;
    }
    // The dialog opened for the draft's price and parts; OK goes into the draft.
    static void openFor(TfmDateForm &form, StudentDraft &d, const QDate &today = QDate::currentDate())
    {
        // The form is the connection's context, so the lambda, which holds d by reference, is
        // disconnected when the form is destroyed; each test declares the draft before the form so
        // that the draft outlives it.
        QObject::connect(&form, &TfmDateForm::scheduleAccepted, &form,
                         [&d](const QList<QDate> &dates, const QList<int> &sums) { d.acceptSchedule(dates, sums); });
        form.start(d.price(), d.parts(), today);
    }
};

void TestDateForm::opens_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("parts");
    QTest::addColumn<QStringList>("sums");
    QTest::addColumn<QString>("difference");
    // Each expected split adds back up to the price: 11833 + 11833 + 11834 = 35500 and 5002 + 5001
    // = 10003.
    QTest::newRow("35500 in 3") << QStringLiteral("35500") << 3 << QStringList{"11833", "11833", "11834"} << QString();
    QTest::newRow("35500 in 4") << QStringLiteral("35500") << 4 << QStringList{"8875", "8875", "8875", "8875"} << QString();
    QTest::newRow("10003 in 2") << QStringLiteral("10003") << 2 << QStringList{"5002", "5001"} << QString();
    QTest::newRow("one due date") << QStringLiteral("35500") << 1 << QStringList{"35500"} << QString();
}

void TestDateForm::opens()
{
    QFETCH(QString, price);
    QFETCH(int, parts);
    QFETCH(QStringList, sums);
    StudentDraft d = draft(price, parts);
    TfmDateForm form;
    openFor(form, d, QDate(2025, 3, 10));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Выбор дат"));
    QCOMPARE(form.num_of_oplata, parts);
    QCOMPARE(child<QLabel>(&form, QStringLiteral("lbPrice"))->text(),
             QStringLiteral("ОБЩАЯ СУММА ОПЛАТЫ:   %1 рублей").arg(price));
    QVERIFY(child<QCheckBox>(&form, QStringLiteral("chEven"))->isChecked());
    // All four rows are checked: rows past parts must be hidden, yet every row's date still
    // defaults to today plus its row number, e.g. row 3 shows 13 March 2025.
    for (int row = 1; row <= 4; ++row) {
        QCOMPARE(date(&form, row)->isVisible(), row <= parts);
        QCOMPARE(sum(&form, row)->isVisible(), row <= parts);
        QCOMPARE(date(&form, row)->date(), QDate(2025, 3, 10).addDays(row));
        if (row <= parts)
            QCOMPARE(sum(&form, row)->text(), sums[row - 1]);
    }
    QCOMPARE(child<QLabel>(&form, QStringLiteral("lbDate2"))->text(), QStringLiteral("Дата 2-го платежа:"));
    QCOMPARE(child<QLabel>(&form, QStringLiteral("lbSum3"))->text(), QStringLiteral("Сумма 3-го платежа (руб):"));
    QCOMPARE(child<QLabel>(&form, QStringLiteral("lbTotal"))->text(), QStringLiteral("СУММА:  %1 рублей").arg(price));
    // With the even split the total equals the price, so the difference line stays hidden.
    QVERIFY(!child<QLabel>(&form, QStringLiteral("lbDiff"))->isVisible());
    form.close();
    // Closing the dialog resets num_of_oplata to 0.
    QCOMPARE(form.num_of_oplata, 0);
}

void TestDateForm::typedAmountShowsDifference()
{
    StudentDraft d = draft(QStringLiteral("35500"), 3);
    TfmDateForm form;
    openFor(form, d);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *even = child<QCheckBox>(&form, QStringLiteral("chEven"));
    auto *diff = child<QLabel>(&form, QStringLiteral("lbDiff"));
    QLineEdit *first = sum(&form, 1);
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("10x000")); // only digits go in
    QCOMPARE(first->text(), QStringLiteral("10000"));
    // Typing an amount by hand clears the even-split box.
    QVERIFY(!even->isChecked());
    // The total is 10000 + 11833 + 11834 = 33667, and 33667 - 35500 gives the difference of -1833.
    QCOMPARE(child<QLabel>(&form, QStringLiteral("lbTotal"))->text(), QStringLiteral("СУММА:  33667 рублей"));
    QVERIFY(diff->isVisible());
    QCOMPARE(diff->text(), QStringLiteral("Разница: -1833 рублей"));
    QTest::keyClicks(sum(&form, 3), QStringLiteral("0")); // 118340
    // Now 10000 + 11833 + 118340 = 140173, which is 104673 over the price.
    QCOMPARE(diff->text(), QStringLiteral("Разница: 104673 рублей"));
    // Ticking the box again re-splits evenly, overwrites both typed amounts and hides the
    // difference.
    even->setChecked(true);
    QCOMPARE(first->text(), QStringLiteral("11833"));
    QCOMPARE(sum(&form, 3)->text(), QStringLiteral("11834"));
    QVERIFY(!diff->isVisible());
}

void TestDateForm::emptyAmountBecomesZero()
{
    StudentDraft d = draft(QStringLiteral("35500"), 2);
    TfmDateForm form;
    openFor(form, d);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QLineEdit *second = sum(&form, 2);
    second->setFocus();
    second->selectAll();
    QTest::keyClick(second, Qt::Key_Delete);
    QCOMPARE(second->text(), QString());
    sum(&form, 1)->setFocus();
    // The 0 appears only after the field loses focus, hence the retrying compare.
    QTRY_COMPARE(second->text(), QStringLiteral("0"));
    // With 17750 and 0 the total is 17750, which is 17750 short of 35500.
    QCOMPARE(child<QLabel>(&form, QStringLiteral("lbDiff"))->text(), QStringLiteral("Разница: -17750 рублей"));
}

void TestDateForm::cascadeOnScreen()
{
    StudentDraft d = draft(QStringLiteral("35500"), 4);
    TfmDateForm form;
    openFor(form, d, QDate(2025, 3, 10));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Moving row 2 leaves row 1 alone but sets rows 3 and 4 to the following days, 31 December and
    // 1 January, across the year end.
    date(&form, 2)->setDate(QDate(2025, 12, 30));
    QCOMPARE(date(&form, 1)->date(), QDate(2025, 3, 11));
    QCOMPARE(date(&form, 3)->date(), QDate(2025, 12, 31));
    QCOMPARE(date(&form, 4)->date(), QDate(2026, 1, 1));
    // Only rows after the edited one follow it, so row 3 keeps 31 December.
    date(&form, 4)->setDate(QDate(2026, 2, 1));
    QCOMPARE(date(&form, 3)->date(), QDate(2025, 12, 31));
    // Moving row 1 to 1 April pulls rows 2 to 4 back to 2–4 April even though they were later, so
    // the cascade rewrites later rows rather than only pushing them forward.
    date(&form, 1)->setDate(QDate(2025, 4, 1));
    QCOMPARE(date(&form, 2)->date(), QDate(2025, 4, 2));
    QCOMPARE(date(&form, 4)->date(), QDate(2025, 4, 4));
}

void TestDateForm::okWritesTheDraft_data()
{
    QTest::addColumn<int>("parts");
    QTest::addColumn<QString>("dueCaption");
    QTest::addColumn<QString>("splitCaption");
    QTest::newRow("one date") << 1 << QStringLiteral("11.03.2025") << QStringLiteral("Даты платежей не определены!!!");
    QTest::newRow("three parts") << 3 << QStringLiteral("Срок оплаты") << QStringLiteral("Даты определены");
}

void TestDateForm::okWritesTheDraft()
{
    QFETCH(int, parts);
    QFETCH(QString, dueCaption);
    QFETCH(QString, splitCaption);
    StudentDraft d = draft(QStringLiteral("35500"), parts);
    // Set beforehand so that the test can see accepting clear it.
    d.Oplata_Bool_obnova = true;
    TfmDateForm form;
    QSignalSpy accepted(&form, &TfmDateForm::scheduleAccepted);
    openFor(form, d, QDate(2025, 3, 10));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(child<QPushButton>(&form, QStringLiteral("btOk")), Qt::LeftButton);
    QCOMPARE(accepted.size(), 1);
    QVERIFY(!form.isVisible());
    QVERIFY(d.Oplata_Bool);
    QVERIFY(!d.Oplata_Bool_obnova);
    const QList<int> split = parts == 3 ? QList<int>{11833, 11833, 11834} : QList<int>{35500};
    // Only the shown rows are handed over.
    const QList<QDate> handed = accepted.first().at(0).value<QList<QDate>>();
    QCOMPARE(handed.size(), parts);
    // Dates are today plus the row number, so the last shown row falls on the 10 + parts of March.
    QCOMPARE(handed.last(), QDate(2025, 3, 10 + parts));
    QCOMPARE(accepted.first().at(1).value<QList<int>>(), split);
    for (int i = 0; i < 4; ++i) {
        if (i < parts) {
            // The draft keeps each accepted date as a QDateTime at 23:02:45; slots past parts stay
            // invalid.
            QCOMPARE(d.Date_range[i], QDateTime(QDate(2025, 3, 11 + i), QTime(23, 2, 45)));
            QCOMPARE(d.Sum_range[i], split[i]);
        } else {
            QVERIFY(!d.Date_range[i].isValid());
        }
    }
    // With one part, the due button shows the single date and the split button says no dates are
    // set; with three parts, both buttons show the general captions.
    QCOMPARE(d.dueDateButtonCaption(), dueCaption);
    QCOMPARE(d.splitButtonCaption(), splitCaption);
}

void TestDateForm::cancelLeavesTheDraft()
{
    StudentDraft d = draft(QStringLiteral("35500"), 2);
    TfmDateForm form;
    openFor(form, d);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Cancel emits nothing, so the draft keeps Oplata_Bool false and no dates.
    QTest::mouseClick(child<QPushButton>(&form, QStringLiteral("btCancel")), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QVERIFY(!d.Oplata_Bool);
    QVERIFY(!d.Date_range[0].isValid());
}

void TestDateForm::retypedPriceSplitsAgain()
{
    StudentDraft d = draft(QStringLiteral("35500"), 2);
    TfmDateForm form;
    openFor(form, d);
    // setPrice works on the started dialog without showing it; 40000 over 2 parts gives 20000 per
    // row.
    form.setPrice(40000);
    QCOMPARE(sum(&form, 1)->text(), QStringLiteral("20000"));
    QCOMPARE(child<QLabel>(&form, QStringLiteral("lbPrice"))->text(), QStringLiteral("ОБЩАЯ СУММА ОПЛАТЫ:   40000 рублей"));
}

QTEST_MAIN(TestDateForm)
#include "tst_date_form.moc"
