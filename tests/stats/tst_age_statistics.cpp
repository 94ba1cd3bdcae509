/*
 * Checks the AgeStatistics queries and helpers against a database that StatsFixture builds on top
 * of MainDbFixture, adding groups to gruppa and trainees to student. Data-driven tests construct
 * the fixture inside the test function, so every data row starts from its own database. Counts use
 * a fixed reference date, so an age boundary falls on the same row on every run. Entries and
 * percent are tested without a database.
 */
#include "MainDbFixture.h"

#include "stats/AgeStatistics.h"

#include <QTest>

namespace AS = AgeStatistics;

namespace {

// Passed as the "today" of every statistics call and used as the base of every birthday, so ages
// and boundary rows come out the same on any run date; groupsOfPeriod uses fixed dates instead.
const QDate Today(2024, 6, 15);

struct StatsFixture : MainDbFixture
{
    // Returns the new gruppa row id from insert. The archive flag is stored as 1 or 0 and defaults
    // to a live group.
    int group(const QString &number, const QDate &start, bool archived = false)
    {
        return int(insert(QStringLiteral("INSERT INTO gruppa (gruppa_number, gruppa_start_date, gruppa_arhive)"
                                         " VALUES (?, ?, ?)"),
                          {number, start, archived ? 1 : 0}));
    }
    // The birthday is a QVariant, so a null value stores a trainee without a birthday. QVERIFY
    // here returns only from this helper; the failure is recorded and the calling test runs on.
    void trainee(int groupId, const QVariant &birthday, bool expelled = false)
    {
        QVERIFY(exec(QStringLiteral("INSERT INTO student (gruppa_id, student_family, student_birthday,"
                                    " student_deleted) VALUES (?, 'Тестов', ?, ?)"),
                     {groupId, birthday, expelled ? 1 : 0}));
    }
};

} // namespace

class TestAgeStatistics : public QObject
{
    Q_OBJECT

private slots:
    void minorsAndAdults_data();
    void minorsAndAdults();
    void ranges_data();
    void ranges();
    void chosenGroups();
    void entriesAreCappedAndFiltered();
    void percent_data();
    void percent();
    void groupsOfPeriod();
};

// Boundary rows: an 18th birthday falling today already counts as adult, one day later the trainee
// is still a minor, and a trainee without a birthday is counted among the adults, not the minors.
void TestAgeStatistics::minorsAndAdults_data()
{
    QTest::addColumn<QVariant>("birthday");
    QTest::addColumn<bool>("minor");

    QTest::newRow("18 today") << QVariant(Today.addYears(-18)) << false;
    QTest::newRow("18 tomorrow") << QVariant(Today.addYears(-18).addDays(1)) << true;
    QTest::newRow("born today") << QVariant(Today) << true;
    QTest::newRow("10 years") << QVariant(Today.addYears(-10)) << true;
    QTest::newRow("40 years") << QVariant(Today.addYears(-40)) << false;
    QTest::newRow("no birthday") << QVariant() << false;
}

void TestAgeStatistics::minorsAndAdults()
{
    QFETCH(QVariant, birthday);
    QFETCH(bool, minor);
    StatsFixture f;
    QVERIFY(f.isValid());
    const int g = f.group(QStringLiteral("1"), Today);
    f.trainee(g, birthday);
    f.trainee(g, Today.addYears(-30), true); // expelled trainees count too

    AS::Totals t;
    QString error;
    // An empty group list takes all groups, as chosenGroups checks with 34 trainees in 3 groups.
    QVERIFY2(AS::totals(f.db(), {}, Today, &t, &error), qPrintable(error));
    // all is minors plus adults: with a minor row that is 1 + 1, otherwise 0 + 2.
    QCOMPARE(t.all, 2);
    QCOMPARE(t.minors, minor ? 1 : 0);
    QCOMPARE(t.adults, minor ? 1 : 2);
    QCOMPARE(t.groups, 1);
}

void TestAgeStatistics::ranges_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to"); // 0: no end
    QTest::addColumn<int>("expected");

    // trainees aged 14, 17 (18 tomorrow), 18 (today), 18.5, 19 (today), 25, 70, and one without a birthday
    QTest::newRow("18 without end") << 18 << 0 << 5;
    // Ranges include the start age and exclude the end: 18 to 19 takes the 18 and 18.5 year olds
    // but not the one turning 19 today. The trainee without a birthday falls in no range, so 18
    // without end finds 5 of the 8.
    QTest::newRow("18 to 19") << 18 << 19 << 2;
    QTest::newRow("14 to 18") << 14 << 18 << 2;
    QTest::newRow("19 to 26") << 19 << 26 << 2;
    QTest::newRow("80 on") << 80 << 0 << 0;
}

void TestAgeStatistics::ranges()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, expected);
    StatsFixture f;
    QVERIFY(f.isValid());
    const int g = f.group(QStringLiteral("1"), Today);
    for (const QDate &d : {Today.addYears(-14), Today.addYears(-18).addDays(1), Today.addYears(-18),
                           Today.addYears(-18).addMonths(-6), Today.addYears(-19), Today.addYears(-25),
                           Today.addYears(-70)})
        f.trainee(g, d);
    f.trainee(g, QVariant());
    // Starts at -1 so a call that leaves the count unset cannot pass as a zero result.
    int count = -1;
    QString error;
    QVERIFY2(AS::rangeCount(f.db(), {}, from, to, Today, &count, &error), qPrintable(error));
    QCOMPARE(count, expected);
}

// Two groups of 12 and 15 trainees chosen: 27 trainees in 2 groups; a third
// group's trainees count neither in the totals nor in the ranges.
void TestAgeStatistics::chosenGroups()
{
    StatsFixture f;
    QVERIFY(f.isValid());
    const int a = f.group(QStringLiteral("1"), Today);
    const int b = f.group(QStringLiteral("2"), Today);
    const int c = f.group(QStringLiteral("3"), Today);
    for (int i = 0; i < 12; ++i)
        f.trainee(a, Today.addYears(-16));
    for (int i = 0; i < 15; ++i)
        f.trainee(b, Today.addYears(-30));
    for (int i = 0; i < 7; ++i)
        f.trainee(c, Today.addYears(-16));

    AS::Totals t;
    // Only groups a and b: 12 minors aged 16 plus 15 adults aged 30.
    QVERIFY(AS::totals(f.db(), {a, b}, Today, &t));
    QCOMPARE(t.all, 27);
    QCOMPARE(t.groups, 2);
    QCOMPARE(t.minors, 12);
    QCOMPARE(t.adults, 15);
    int count = 0;
    // Groups a and c hold only 16-year-olds, so 12 + 7 = 19 fall in 14 to 18, while b's
    // 30-year-olds would not count anyway.
    QVERIFY(AS::rangeCount(f.db(), {a, c}, 14, 18, Today, &count));
    QCOMPARE(count, 19);

    // Same fixture with no choice: all three groups, 12 + 15 + 7 = 34.
    QVERIFY(AS::totals(f.db(), {}, Today, &t));
    QCOMPARE(t.all, 34);
    QCOMPARE(t.groups, 3);
}

void TestAgeStatistics::entriesAreCappedAndFiltered()
{
    // reset seeds the minors and adults entries with the two counts; ranges follow them in a list
    // capped at ten.
    AS::Entries e;
    e.reset(3, 7);
    QCOMPARE(e.all().size(), 2);
    QCOMPARE(e.all().at(0).name, QStringLiteral("Несовершеннолетние"));
    QCOMPARE(e.all().at(1).name, QStringLiteral("Совершеннолетние"));
    // Range names number on from the entries already there: with two entries, the next is 3.
    QCOMPARE(e.nextRangeName(), QStringLiteral("Интервал 3"));
    for (int i = 0; i < 8; ++i)
        QVERIFY(e.add({e.nextRangeName(), i, true}));
    QVERIFY(e.isFull());
    // A full list refuses the eleventh and keeps its size.
    QVERIFY(!e.add({QStringLiteral("лишний"), 1, true}));
    QCOMPARE(e.all().size(), 10);
    QCOMPARE(e.all().last().name, QStringLiteral("Интервал 10"));

    e.setShown(0, false); // minors unticked: the adults lead
    // shown() drops unticked entries while all() keeps them: 10 entries, 9 shown, and the adults'
    // count of 7 now comes first.
    QCOMPARE(e.shown().size(), 9);
    QCOMPARE(e.shown().first().name, QStringLiteral("Совершеннолетние"));
    QCOMPARE(e.shown().first().count, 7);

    // reset also drops the ranges and ticks the minors again.
    e.reset(1, 2);
    QCOMPARE(e.all().size(), 2);
    QVERIFY(e.all().at(0).shown);
}

void TestAgeStatistics::percent_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    // Shares have one decimal after a comma, and a whole value shows no decimal (25 %, not 25,0
    // %); 2 of 3 is 66.67 and shows as 66,7.
    QTest::newRow("third") << 1 << 3 << "33,3 %";
    QTest::newRow("two thirds rounds up") << 2 << 3 << "66,7 %";
    QTest::newRow("whole") << 1 << 4 << "25 %";
    QTest::newRow("all") << 9 << 9 << "100 %";
    // No trainees at all gives 0 % instead of a division by zero.
    QTest::newRow("none of nothing") << 0 << 0 << "0 %";
    QTest::newRow("half a tenth rounds up") << 1 << 8 << "12,5 %";
}

void TestAgeStatistics::percent()
{
    QFETCH(int, count);
    QFETCH(int, total);
    QFETCH(QString, text);
    QCOMPARE(AS::percent(count, total), text);
}

void TestAgeStatistics::groupsOfPeriod()
{
    StatsFixture f;
    QVERIFY(f.isValid());
    // Cleared first, so only the four groups below are listed.
    f.exec(QStringLiteral("DELETE FROM gruppa"));
    f.group(QStringLiteral("old"), QDate(2019, 3, 1));
    f.group(QStringLiteral("spring"), QDate(2024, 3, 1));
    f.group(QStringLiteral("archived"), QDate(2024, 4, 1), true);
    f.group(QStringLiteral("summer"), QDate(2024, 6, 1));

    // Returns the group numbers of one query. A failed query yields its error text as the only
    // item, so the error shows in the failed comparison.
    auto numbers = [&](const QDate &from, const QDate &to, bool archived) {
        QList<AS::Group> groups;
        QString error;
        if (!AS::groupsOfPeriod(f.db(), from, to, archived, &groups, &error))
            return QStringList{error};
        QStringList n;
        for (const AS::Group &g : groups)
            n << g.number;
        return n;
    };
    // Invalid dates put no bound on the period. The lists follow start date, and archived groups
    // come only when asked for.
    QCOMPARE(numbers({}, {}, false), (QStringList{"old", "spring", "summer"}));
    QCOMPARE(numbers({}, {}, true), (QStringList{"old", "spring", "archived", "summer"}));
    // From 1 January to 1 May takes the March and April groups and leaves out 2019 and June.
    QCOMPARE(numbers(QDate(2024, 1, 1), QDate(2024, 5, 1), true), (QStringList{"spring", "archived"}));
    // A one-day period on a group's start date still finds that group, so both bounds are
    // inclusive.
    QCOMPARE(numbers(QDate(2024, 3, 1), QDate(2024, 3, 1), false), (QStringList{"spring"}));
}

// Only a core application is started, as no widget is made here.
QTEST_GUILESS_MAIN(TestAgeStatistics)
#include "tst_age_statistics.moc"
