/*
 * Checks PaymentFigures::of, which turns a plan, a confirmed paid sum and a moment into paid,
 * remaining and overdue amounts, plus the flags read from them. fourParts gives a 35500 plan with
 * instalments due 20 and 5 days before Today and 20 and 50 days after, each at 23:02:45; onePart
 * gives one payment at its end date. The rows pin remaining as price minus paid, which may go
 * negative, and overdue as the instalments already past minus paid, floored at zero.
 */
#include "payments/PaymentFigures.h"

#include <QtTest>

namespace {

const QDate Today(2025, 3, 10);

QDateTime at(const QDate &d, int h, int m, int s) { return QDateTime(d, QTime(h, m, s)); }
QDateTime due(const QDate &d) { return at(d, 23, 2, 45); }

PaymentPlan fourParts()
{
    // Two instalments of 9000 already due, two still to come.
    PaymentPlan p;
    p.price = 35500;
    p.parts = 4;
    // Only the first two dates fall before noon on Today, so 18000 is due at that moment.
    p.dueDates = {due(Today.addDays(-20)), due(Today.addDays(-5)), due(Today.addDays(20)), due(Today.addDays(50))};
    p.sums = {9000, 9000, 9000, 8500};
    p.endDate = p.dueDates[3];
    return p;
}

PaymentPlan onePart(const QDate &end)
{
    PaymentPlan p;
    p.price = 35500;
    p.parts = 1;
    p.endDate = due(end);
    return p;
}

} // namespace

Q_DECLARE_METATYPE(PaymentPlan)

class TestPaymentFigures : public QObject
{
    Q_OBJECT
private slots:
    void figures_data();
    void figures();
    void debtorsRule_data();
    void debtorsRule();
};

void TestPaymentFigures::figures_data()
{
    QTest::addColumn<PaymentPlan>("plan");
    QTest::addColumn<int>("paid");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("overdue");

    const QDateTime noon = at(Today, 12, 0, 0);
    PaymentPlan none = fourParts();
    // Zero parts while four dates stay stored: the expected overdue of zero shows those dates are
    // not counted.
    none.parts = 0;

    // Worked case: 9000 + 9000 due minus 15000 paid leaves 3000 overdue, and 35500 - 15000 = 20500
    // remains.
    QTest::newRow("15000 confirmed of 35500") << fourParts() << 15000 << noon << 20500 << 3000;
    QTest::newRow("20000 confirmed: never negative") << fourParts() << 20000 << noon << 15500 << 0;
    QTest::newRow("overpaid") << fourParts() << 40000 << noon << -4500 << 0;
    QTest::newRow("nothing confirmed: due instalments count") << fourParts() << 0 << noon << 35500 << 18000;
    QTest::newRow("one part, due later") << onePart(Today.addDays(3)) << 0 << noon << 35500 << 0;
    // With one part the whole price is due at the end date, so overdue equals what remains: 35500
    // - 10000 = 25500.
    QTest::newRow("one part, passed") << onePart(Today.addDays(-1)) << 10000 << noon << 25500 << 25500;
    QTest::newRow("due today, at noon") << onePart(Today) << 0 << noon << 35500 << 0;
    // One second before the 23:02:45 due time nothing is late; the next row, one second after it,
    // is.
    QTest::newRow("due today, 23:02:44") << onePart(Today) << 0 << at(Today, 23, 2, 44) << 35500 << 0;
    QTest::newRow("due today, 23:02:46") << onePart(Today) << 0 << at(Today, 23, 2, 46) << 35500 << 35500;
    QTest::newRow("no parts: nothing due") << none << 0 << noon << 35500 << 0;
    PaymentPlan undated = fourParts();
    undated.dueDates[0] = QDateTime();
    QTest::newRow("an undated instalment is not late") << undated << 0 << noon << 35500 << 9000;
}

void TestPaymentFigures::figures()
{
    QFETCH(PaymentPlan, plan);
    QFETCH(int, paid);
    QFETCH(QDateTime, now);
    const PaymentFigures f = PaymentFigures::of(plan, paid, now);
    QCOMPARE(f.paid, paid);
    QTEST(f.remaining, "remaining");
    QTEST(f.overdue, "overdue");
    // isOverdue must agree with overdue > 0 in every row.
    QCOMPARE(f.isOverdue(), f.overdue > 0);
}

void TestPaymentFigures::debtorsRule_data()
{
    QTest::addColumn<int>("paid");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("coloured");
    // 20000 covers the 18000 due, so the trainee is listed as owing 15500 but is not coloured.
    QTest::newRow("owes, nothing overdue yet") << 20000 << true << false;
    QTest::newRow("owes and overdue") << 15000 << true << true;
    QTest::newRow("paid exactly") << 35500 << false << false;
    QTest::newRow("overpaid") << 36000 << false << false;
}

void TestPaymentFigures::debtorsRule()
{
    QFETCH(int, paid);
    const PaymentFigures f = PaymentFigures::of(fourParts(), paid, at(Today, 12, 0, 0));
    QTEST(f.owesMoney(), "listed");
    QTEST(f.isOverdue(), "coloured");
}

QTEST_APPLESS_MAIN(TestPaymentFigures)
#include "tst_payment_figures.moc"
