/*
 * Tests PaymentSchedule's pure helpers and TuitionPlan::chosen. evenSplit divides a price into
 * parts that must add back to the price; initialDates and cascade lay out and shift up to four due
 * dates; the line helpers build the price, total and difference texts; partsOf reads the number of
 * parts from the split choice and its field; chosen assembles a plan from rows of dates and sums.
 */
#include "payments/PaymentSchedule.h"
#include "payments/TuitionPlan.h"

#include <QtTest>

#include <numeric>

// The even split and the date cascade of the instalment schedule.
class TestPaymentSchedule : public QObject
{
    Q_OBJECT
private slots:
    void evenSplit_data();
    void evenSplit();
    void cascade_data();
    void cascade();
    void lines();
    void parts_data();
    void parts();
    void chosenPlan_data();
    void chosenPlan();
};

void TestPaymentSchedule::evenSplit_data()
{
    QTest::addColumn<int>("price");
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("amounts");
    // 35500 / 3 is 11833.33, giving 11833 twice; the last part takes 35500 - 23666 = 11834.
    QTest::newRow("35500 in 3") << 35500 << 3 << QList<int>{11833, 11833, 11834};
    QTest::newRow("35500 in 4") << 35500 << 4 << QList<int>{8875, 8875, 8875, 8875};
    // 5001.5 rounds to the even 5002; the last part takes the rest.
    QTest::newRow("10003 in 2") << 10003 << 2 << QList<int>{5002, 5001};
    // 5000.5 rounds to the even 5000, so the last part takes 10001 - 5000 = 5001.
    QTest::newRow("10001 in 2") << 10001 << 2 << QList<int>{5000, 5001};
    // 2.5 rounds to the even 2, so the last part takes 10 - 6 = 4.
    QTest::newRow("10 in 4") << 10 << 4 << QList<int>{2, 2, 2, 4};
    QTest::newRow("one part") << 35500 << 1 << QList<int>{35500};
    QTest::newRow("nothing") << 0 << 3 << QList<int>{0, 0, 0};
}

void TestPaymentSchedule::evenSplit()
{
    QFETCH(int, price);
    QFETCH(int, n);
    QFETCH(QList<int>, amounts);
    const QList<int> split = PaymentSchedule::evenSplit(price, n);
    QCOMPARE(split, amounts);
    // Whatever the rounding, the parts must add back to the price.
    QCOMPARE(std::accumulate(split.cbegin(), split.cend(), 0), price);
}

void TestPaymentSchedule::cascade_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QList<QDate>>("expected");
    const QDate d(2025, 12, 30);
    const QDate a(2025, 3, 11), b(2025, 3, 12), c(2025, 3, 13);
    // A changed row sets each later row one day after the row before it, so 30 December pushes
    // later rows into the next January; earlier rows keep their dates.
    QTest::newRow("row 1 moves all") << 0 << d << QList<QDate>{d, d.addDays(1), d.addDays(2), d.addDays(3)};
    QTest::newRow("row 2 moves 3 and 4") << 1 << d << QList<QDate>{a, d, d.addDays(1), d.addDays(2)};
    QTest::newRow("row 3 moves 4") << 2 << d << QList<QDate>{a, b, d, d.addDays(1)};
    QTest::newRow("row 4 moves nothing") << 3 << d << QList<QDate>{a, b, c, d};
}

void TestPaymentSchedule::cascade()
{
    QFETCH(int, row);
    QFETCH(QDate, date);
    QFETCH(QList<QDate>, expected);
    // From 10 March the four initial dates are the next four days, 11 to 14 March.
    std::array<QDate, 4> dates = PaymentSchedule::initialDates(QDate(2025, 3, 10));
    QCOMPARE(dates[0], QDate(2025, 3, 11));
    QCOMPARE(dates[3], QDate(2025, 3, 14));
    dates[row] = date;
    PaymentSchedule::cascade(dates, row);
    QCOMPARE((QList<QDate>{dates[0], dates[1], dates[2], dates[3]}), expected);
}

void TestPaymentSchedule::lines()
{
    QCOMPARE(PaymentSchedule::priceLine(35500), QStringLiteral("ОБЩАЯ СУММА ОПЛАТЫ:   35500 рублей"));
    QCOMPARE(PaymentSchedule::totalLine(35500), QStringLiteral("СУММА:  35500 рублей"));
    // Equal sums give no line; otherwise the shown difference is the first argument minus the
    // second, as 35000 - 35500 = -500.
    QCOMPARE(PaymentSchedule::differenceLine(35500, 35500), QString());
    QCOMPARE(PaymentSchedule::differenceLine(35000, 35500), QStringLiteral("Разница: -500 рублей"));
    QCOMPARE(PaymentSchedule::differenceLine(36000, 35500), QStringLiteral("Разница: 500 рублей"));
    // dueAt puts a due date at 23:02:45 of its day.
    QCOMPARE(PaymentSchedule::dueAt(QDate(2025, 3, 11)), QDateTime(QDate(2025, 3, 11), QTime(23, 2, 45)));
}

void TestPaymentSchedule::parts_data()
{
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("n");
    // Without a split the field is ignored and there is one part.
    QTest::newRow("not split") << false << QStringLiteral("3") << 1;
    QTest::newRow("split 3") << true << QStringLiteral("3") << 3;
    QTest::newRow("split 4") << true << QStringLiteral("4") << 4;
    // With split chosen, an empty or out-of-range field falls back to two parts.
    QTest::newRow("split, empty field") << true << QString() << 2;
    QTest::newRow("split, out of range") << true << QStringLiteral("7") << 2;
}

void TestPaymentSchedule::parts()
{
    QFETCH(bool, split);
    QFETCH(QString, field);
    QFETCH(int, n);
    QCOMPARE(PaymentSchedule::partsOf(split, field), n);
}

void TestPaymentSchedule::chosenPlan_data()
{
    QTest::addColumn<int>("parts");
    QTest::addColumn<QList<QDate>>("dates");
    QTest::addColumn<QList<int>>("sums");
    QTest::addColumn<QDate>("end");
    const QDate a(2025, 4, 1), b(2025, 5, 1), c(2025, 6, 1), d(2025, 7, 1);
    QTest::newRow("one date") << 1 << QList<QDate>{a} << QList<int>{35500} << a;
    QTest::newRow("three parts") << 3 << QList<QDate>{a, b, c} << QList<int>{11833, 11833, 11834} << c;
    QTest::newRow("four parts") << 4 << QList<QDate>{a, b, c, d} << QList<int>{1, 2, 3, 4} << d;
    // A plan of two parts keeps its final date at the second row, not the last filled one.
    QTest::newRow("more rows than parts") << 2 << QList<QDate>{a, b, c} << QList<int>{5, 6, 7} << b;
}

void TestPaymentSchedule::chosenPlan()
{
    QFETCH(int, parts);
    QFETCH(QList<QDate>, dates);
    QFETCH(QList<int>, sums);
    QFETCH(QDate, end);
    const TuitionPlan p = TuitionPlan::chosen(35500, parts, dates, sums);
    QCOMPARE(p.price, 35500);
    QCOMPARE(p.parts, parts);
    for (int i = 0; i < PaymentSchedule::MaxParts; ++i) {
        // Slots beyond the given rows hold a null date and a zero sum, across all MaxParts slots.
        QCOMPARE(p.dates[i], i < dates.size() ? PaymentSchedule::dueAt(dates[i]) : QDateTime());
        QCOMPARE(p.sums[i], i < sums.size() ? sums[i] : 0);
    }
    // endDate is the due time of row parts - 1, not of the last filled row: two parts over three
    // rows end at b.
    QCOMPARE(p.endDate(), PaymentSchedule::dueAt(end));
}

QTEST_APPLESS_MAIN(TestPaymentSchedule)
#include "tst_payment_schedule.moc"
