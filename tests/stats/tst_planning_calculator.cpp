/*
 * Checks the four PlanningCalculator formulas. Each takes three inputs as the user typed them and
 * returns a Result whose ok flag tells whether value holds the whole answer or problem holds the
 * reason for the refusal. The run helper maps a formula name from the data rows to its function,
 * so formulas and refusals share one table layout. Results are cut down to whole numbers, never
 * rounded up. A separate test pins the exact arithmetic where doubles would come out one short.
 */
#include "stats/PlanningCalculator.h"

#include <QTest>

#include <cmath>

namespace PC = PlanningCalculator;

class TestPlanningCalculator : public QObject
{
    Q_OBJECT

private slots:
    void formulas_data();
    void formulas();
    void floatingPointWouldLoseOne();
    void refusals_data();
    void refusals();
};

void TestPlanningCalculator::formulas_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<qint64>("expected");

    // rooms: P1, G1, F1
    QTest::newRow("rooms 4.44") << "rooms" << "100" << "10" << "300" << qint64(4);
    QTest::newRow("rooms exactly 4") << "rooms" << "90" << "10" << "300" << qint64(4);
    QTest::newRow("rooms just under 4") << "rooms" << "89" << "10" << "300" << qint64(3);
    QTest::newRow("rooms below one") << "rooms" << "1" << "1" << "300" << qint64(0);
    // The largest inputs still give an exact result: 999999·999 = 998999001, and 4/3 of that is
    // 1331998668.
    QTest::newRow("rooms largest inputs") << "rooms" << "999999" << "999" << "1" << qint64(1331998668);
    // groups: R2, P2, F2
    QTest::newRow("groups exactly 3") << "groups" << "2" << "100" << "200" << qint64(3);
    // Just short of 3 gives 2, since groups are cut down, not rounded.
    QTest::newRow("groups 2.9") << "groups" << "2" << "100" << "199" << qint64(2);
    // Leading zeros are read as the plain number.
    QTest::newRow("groups leading zero") << "groups" << "02" << "0100" << "200" << qint64(3);
    // vehicles: T1, K1, t1
    QTest::newRow("vehicles 2.65 + 1") << "vehicles" << "56" << "100" << "7.2" << qint64(3);
    QTest::newRow("vehicles two shifts") << "vehicles" << "56" << "100" << "14.4" << qint64(2);
    // 21168 / 2116.8 is exactly 10, so the result is 11.
    QTest::newRow("vehicles exactly one year") << "vehicles" << "21168" << "1" << "7.2" << qint64(11);
    // A comma works as the decimal separator as well as a dot.
    QTest::newRow("vehicles comma time") << "vehicles" << "56" << "100" << "7,2" << qint64(3);
    // trainees: N2, T2, t2
    QTest::newRow("trainees 151.2") << "trainees" << "3" << "56" << "14.4" << qint64(151);
    // A single vehicle gives (1 − 1)·… = 0 and is still ok, unlike zero vehicles, which is
    // refused.
    QTest::newRow("trainees one vehicle in reserve") << "trainees" << "1" << "56" << "14.4" << qint64(0);
    QTest::newRow("trainees exactly 42") << "trainees" << "2" << "50" << "7.2" << qint64(42);
}

static PC::Result run(const QString &formula, const QString &a, const QString &b, const QString &c)
{
    // Any name other than the first three falls to trainees.
    if (formula == QLatin1String("rooms"))
        return PC::rooms(a, b, c);
    if (formula == QLatin1String("groups"))
        return PC::groups(a, b, c);
    if (formula == QLatin1String("vehicles"))
        return PC::vehicles(a, b, c);
    return PC::trainees(a, b, c);
}

void TestPlanningCalculator::formulas()
{
    QFETCH(QString, formula);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(qint64, expected);
    const PC::Result r = run(formula, a, b, c);
    // On a refusal, the reason is printed with the failure.
    QVERIFY2(r.ok, qPrintable(r.problem));
    QCOMPARE(r.value, expected);
}

// 162 h x 196 trainees is exactly 15 years of a 7.2 h vehicle; in doubles
// the quotient comes out 14.999…, which would plan one vehicle too few.
void TestPlanningCalculator::floatingPointWouldLoseOne()
{
    // 31752 / 2116.8 should be 15, but the double quotient truncates to 14.
    const double naive = 162.0 * 196.0 / (7.2 * 24.5 * 12.0);
    QVERIFY(std::trunc(naive) == 14.0); // the fault this guards against
    const PC::Result r = PC::vehicles(QStringLiteral("162"), QStringLiteral("196"), QStringLiteral("7.2"));
    QVERIFY(r.ok);
    // 15 whole quotients plus one gives 16.
    QCOMPARE(r.value, qint64(16));
    // Twice the hours and twice the working time keep the same quotient of 15, hence also 16.
    const PC::Result twoShifts = PC::vehicles(QStringLiteral("324"), QStringLiteral("196"), QStringLiteral("14.4"));
    QCOMPARE(twoShifts.value, qint64(16));
}

void TestPlanningCalculator::refusals_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("problem");

    // Zero written as one or several digits, or an empty field, is refused as ZeroOrEmpty, not as
    // NotAWholeNumber.
    QTest::newRow("zero room fund") << "rooms" << "100" << "10" << "0" << PC::ZeroOrEmpty;
    QTest::newRow("several zeros") << "rooms" << "100" << "10" << "000" << PC::ZeroOrEmpty;
    QTest::newRow("empty groups") << "rooms" << "100" << "" << "300" << PC::ZeroOrEmpty;
    QTest::newRow("zero teaching time") << "groups" << "2" << "0" << "200" << PC::ZeroOrEmpty;
    // Anything but plain digits is NotAWholeNumber: words, a decimal point, a minus sign, or
    // eleven digits.
    QTest::newRow("text") << "groups" << "2" << "сто" << "200" << PC::NotAWholeNumber;
    QTest::newRow("fraction") << "rooms" << "10.5" << "1" << "1" << PC::NotAWholeNumber;
    QTest::newRow("negative") << "rooms" << "-1" << "1" << "1" << PC::NotAWholeNumber;
    QTest::newRow("too long") << "rooms" << "12345678901" << "1" << "1" << PC::NotAWholeNumber;
    QTest::newRow("zero driving hours") << "trainees" << "3" << "0" << "14.4" << PC::ZeroOrEmpty;
    QTest::newRow("zero vehicles") << "trainees" << "0" << "56" << "14.4" << PC::ZeroOrEmpty;
    // Working time must be a value the calculator knows: empty and 8 are refused, while 7.2 and
    // 14.4 pass in the formula rows.
    QTest::newRow("no working time") << "vehicles" << "56" << "100" << "" << PC::NoWorkingTime;
    QTest::newRow("unknown working time") << "vehicles" << "56" << "100" << "8" << PC::NoWorkingTime;
}

void TestPlanningCalculator::refusals()
{
    QFETCH(QString, formula);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(QString, problem);
    const PC::Result r = run(formula, a, b, c);
    // A refusal must carry ok false and exactly the expected problem text.
    QVERIFY(!r.ok);
    QCOMPARE(r.problem, problem);
}

QTEST_GUILESS_MAIN(TestPlanningCalculator)
#include "tst_planning_calculator.moc"
