/*
 * Table-driven tests of the timetable rules in Timetable. They cover how a lesson kind string is
 * classified, what check() reports for a list of lessons against a small two-subject plan, and how
 * lessonDates() groups rows into dated lessons. They also cover which suffix each category number
 * gets, and whether the journal subject list matches the plan stored in the main database. Lessons
 * are written as short strings and turned into Lesson records by parse(), with day offsets counted
 * from Day0. The helpers days() and hours() turn results back into strings that can be compared.
 * Only journalSubjectsAreThePlanSubjects touches a database, through MainDbFixture.
 */
#include "MainDbFixture.h"

#include "training/timetable/Timetable.h"
#include "training/timetable/TimetableBook.h"

#include <QtTest>

using namespace Timetable;

namespace {

// Every day offset is anchored here: parse adds offsets to it, and days() and the overfull check
// measure back from it, so "2A" is always two days later whatever date it holds.
const QDate Day0(2025, 3, 3);

// "1A ОЗ Т 2; 1A ОЗ Т 1 …": day offset with period A or B, subject, kind, hours.
QList<Lesson> parse(const QString &written)
{
    // Each item needs four space-separated fields; shorter items are not handled.
    QList<Lesson> out;
    // Ids start at 1 and follow the written order, so each row keeps its input position even when
    // its date is out of order.
    int id = 0;
    for (const QString &item : written.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // simplified() removes the blanks left around each semicolon, so " 1A ОЗ Т 2" splits into
        // exactly four fields.
        const QStringList f = item.simplified().split(QLatin1Char(' '));
        Lesson l;
        l.id = ++id;
        // chopped(1) drops the period letter, so "12B" gives day offset 12.
        l.date = Day0.addDays(f.at(0).chopped(1).toInt());
        // Any letter other than A, B included, selects the second period; these are the two time
        // strings the screen test expects in cbTime.
        l.time = f.at(0).endsWith(QLatin1Char('A')) ? QStringLiteral("18:00 - 19:30") : QStringLiteral("19:40 - 21:10");
        l.subject = f.at(1);
        // "-1" is appended to make a numbered kind such as "Т-1"; kindOf classifies it by its
        // letters, so "X" becomes "X-1" and falls under Kind::Other.
        l.kind = f.at(2) + QStringLiteral("-1");
        l.hours = f.at(3).toInt();
        // Plan ids are tied to Plan below: ОЗ maps to plan row 1 and any other subject, here ПС,
        // to row 2.
        l.planId = l.subject == QStringLiteral("ОЗ") ? 1 : 2;
        out << l;
    }
    return out;
}

// Renders dates as comma-separated day offsets from Day0; Day0 and Day0+2 give "0,2", an empty
// list gives "".
QString days(const QList<QDate> &dates)
{
    QStringList out;
    for (const QDate &d : dates)
        out << QString::number(Day0.daysTo(d));
    return out.join(QLatin1Char(','));
}

// Renders each subject as "subject entered/planned" joined by "; ", the form the expectations are
// written in, e.g. "ОЗ 6/4".
QString hours(const QList<SubjectHours> &list)
{
    QStringList out;
    for (const SubjectHours &s : list)
        out << QStringLiteral("%1 %2/%3").arg(s.subject).arg(s.entered).arg(s.planned);
    return out.join(QStringLiteral("; "));
}

// ОЗ: 4 hours of theory, 2 of practice; ПС: 2 of theory.
const QList<PlanSubject> Plan{{1, QStringLiteral("ОЗ"), 4, 2, 1}, {2, QStringLiteral("ПС"), 2, 0, 1}};

} // namespace

// Each slot with a _data partner runs once per row added there and reads its columns by name with
// QFETCH.
class TestTimetableRules : public QObject
{
    Q_OBJECT
private slots:
    void kinds_data();
    void kinds();
    void check_data();
    void check();
    void summaryCountsEveryPracticeRow();
    void lessonDates_data();
    void lessonDates();
    void suffixes_data();
    void suffixes();
    void journalSubjectsAreThePlanSubjects_data();
    void journalSubjectsAreThePlanSubjects();
    void helpTextHasFourLines();
};

void TestTimetableRules::kinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("expected");
    // Both "ПЗ" and a bare "П" count as practice, a leading blank is tolerated, and the Latin T,
    // which looks like Cyrillic Т, is not theory.
    QTest::newRow("theory") << QStringLiteral("Т-1") << int(Kind::Theory);
    QTest::newRow("practical class") << QStringLiteral("ПЗ-3") << int(Kind::Practice);
    QTest::newRow("practice without З") << QStringLiteral("П-2") << int(Kind::Practice);
    QTest::newRow("leading blank") << QStringLiteral(" Т-4") << int(Kind::Theory);
    QTest::newRow("Latin T is not theory") << QStringLiteral("T-1") << int(Kind::Other);
    QTest::newRow("empty") << QString() << int(Kind::Other);
}

void TestTimetableRules::kinds()
{
    QFETCH(QString, kind);
    QFETCH(int, expected);
    QCOMPARE(int(kindOf(kind)), expected);
}

void TestTimetableRules::check_data()
{
    // theoryLeft and practiceLeft are planned minus entered hours, so a negative value means over
    // plan; overfull lists "day:hours" for each period over its limit.
    QTest::addColumn<QString>("lessons");
    QTest::addColumn<bool>("emptyPlan");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("overfull"); // day offset and hours of each overfull period
    QTest::addColumn<QString>("theoryOver");
    QTest::addColumn<QString>("practiceOver");
    QTest::addColumn<int>("theoryLeft");
    QTest::addColumn<int>("practiceLeft");

    // Plan totals 6 theory hours (ОЗ 4 + ПС 2) and 2 practice hours (ОЗ 2); this row lays out
    // exactly those, so nothing is left or over.
    QTest::newRow("plan exactly laid out")
        << "0A ОЗ Т 2; 0B ОЗ Т 2; 1A ОЗ ПЗ 2; 1B ПС Т 2" << false << true << "" << "" << "" << 0 << 0;
    QTest::newRow("two one-hour rows in one period")
        << "0A ОЗ Т 1; 0A ОЗ Т 1; 0B ОЗ Т 2; 1A ОЗ ПЗ 2; 1B ПС Т 2" << false << true << "" << "" << "" << 0 << 0;
    // Two two-hour rows in 0A give "0:4"; ОЗ theory still totals 4, so only the overfull list
    // makes the check fail.
    QTest::newRow("two two-hour rows in one period")
        << "0A ОЗ Т 2; 0A ОЗ Т 2; 1A ОЗ ПЗ 2; 1B ПС Т 2" << false << false << "0:4" << "" << "" << 0 << 0;
    // Period hours add up across subjects: ОЗ 2 + ПС 1 = 3; ПС has only one hour in 1B, so the
    // totals still balance.
    QTest::newRow("two subjects share a period beyond two hours")
        << "0A ОЗ Т 2; 0A ПС Т 1; 0B ОЗ Т 2; 1A ОЗ ПЗ 2; 1B ПС Т 1" << false << false << "0:3" << "" << "" << 0
        << 0;
    // ОЗ theory is 6 against 4, yet theoryLeft is 0 because the missing 2 ПС hours offset it; only
    // the per-subject list catches this.
    QTest::newRow("one subject over its plan, totals equal")
        << "0A ОЗ Т 2; 0B ОЗ Т 2; 1A ОЗ Т 2; 2A ОЗ ПЗ 2" << false << false << "" << "ОЗ 6/4" << "" << 0 << 0;
    // ОЗ practice is 4 against 2 planned, so practiceLeft = 2 - 4 = -2.
    QTest::newRow("practice over plan")
        << "0A ОЗ Т 2; 0B ОЗ Т 2; 1A ОЗ ПЗ 2; 1B ОЗ ПЗ 2; 2A ПС Т 2" << false << false << "" << ""
        << "ОЗ 4/2" << 0 << -2;
    QTest::newRow("practice written П counts against the plan too")
        << "0A ОЗ Т 2; 0B ОЗ Т 2; 1A ОЗ П 2; 1B ОЗ П 2; 2A ПС Т 2" << false << false << "" << "" << "ОЗ 4/2"
        << 0 << -2;
    QTest::newRow("practice written П completes the plan")
        << "0A ОЗ Т 2; 0B ОЗ Т 2; 1A ОЗ П 2; 1B ПС Т 2" << false << true << "" << "" << "" << 0 << 0;
    // Theory 2 of 6 leaves 4 and practice 1 of 2 leaves 1; nothing is over, yet the check still
    // fails.
    QTest::newRow("hours still to lay out")
        << "0A ОЗ Т 2; 1A ОЗ ПЗ 1" << false << false << "" << "" << "" << 4 << 1;
    // "X-1" is Kind::Other, so its 2 hours count toward neither total and practice stays 2 short.
    QTest::newRow("a row of no kind counts nowhere")
        << "0A ОЗ Т 2; 0B ОЗ Т 2; 1A ОЗ X 2; 1B ПС Т 2" << false << false << "" << "" << "" << 0 << 2;
    QTest::newRow("nothing entered") << "" << false << false << "" << "" << "" << 6 << 2;
}

void TestTimetableRules::check()
{
    QFETCH(QString, lessons);
    QFETCH(bool, emptyPlan);
    QFETCH(bool, passed);
    QFETCH(QString, overfull);
    QFETCH(QString, theoryOver);
    QFETCH(QString, practiceOver);
    QFETCH(int, theoryLeft);
    QFETCH(int, practiceLeft);

    // passed() is compared last, so when it is wrong the detailed field that explains why fails
    // first.
    const Check c = Timetable::check(parse(lessons), emptyPlan ? QList<PlanSubject>() : Plan);
    QStringList full;
    // Each overfull period becomes "day offset:hours", joined by commas to match the overfull
    // column.
    for (const Overfull &o : c.overfull)
        full << QStringLiteral("%1:%2").arg(Day0.daysTo(o.date)).arg(o.hours);
    QCOMPARE(full.join(QLatin1Char(',')), overfull);
    QCOMPARE(hours(c.theoryOver), theoryOver);
    QCOMPARE(hours(c.practiceOver), practiceOver);
    QCOMPARE(c.theoryLeft, theoryLeft);
    QCOMPARE(c.practiceLeft, practiceLeft);
    QCOMPARE(c.passed(), passed);
}

void TestTimetableRules::summaryCountsEveryPracticeRow()
{
    // summary sums one kind per plan subject: ОЗ practice adds the П row's 1 and the ПЗ row's 2 to
    // give 3/2, and ПС gets 1/0 although its plan has no practice.
    const QList<Lesson> l = parse("0A ОЗ Т 2; 0B ОЗ П 1; 1A ОЗ ПЗ 2; 1B ПС Т 2; 2A ПС ПЗ 1");
    QCOMPARE(hours(summary(l, Plan, Kind::Theory)), QStringLiteral("ОЗ 2/4; ПС 2/2"));
    QCOMPARE(hours(summary(l, Plan, Kind::Practice)), QStringLiteral("ОЗ 3/2; ПС 1/0"));
    // The empty plan cannot be passed even with nothing entered.
    QVERIFY(Timetable::check({}, {}).emptyPlan);
    QVERIFY(!Timetable::check({}, {}).passed());
}

void TestTimetableRules::lessonDates_data()
{
    QTest::addColumn<QString>("lessons");
    QTest::addColumn<QString>("theory");
    QTest::addColumn<QString>("practice");
    QTest::newRow("two-hour rows") << "0A ОЗ Т 2; 2A ОЗ Т 2" << "0,2" << "";
    // Two one-hour rows in the same period of one date make one lesson, so day 0 appears once.
    QTest::newRow("pair of one-hour rows is one lesson") << "0A ОЗ Т 1; 0A ОЗ Т 1; 2A ОЗ Т 2" << "0,2" << "";
    QTest::newRow("pair as the last rows") << "0A ОЗ Т 2; 2A ОЗ Т 1; 2A ОЗ Т 1" << "0,2" << "";
    QTest::newRow("one-hour rows in two periods are two lessons") << "0A ОЗ Т 1; 0B ОЗ Т 1" << "0,0" << "";
    // Rows pair two at a time, so the third one-hour row in 0A starts a new lesson and day 0
    // appears twice.
    QTest::newRow("a third one-hour row is a lesson again") << "0A ОЗ Т 1; 0A ОЗ Т 1; 0A ОЗ Т 1" << "0,0" << "";
    QTest::newRow("a two-hour row ends no pair") << "0A ОЗ Т 2; 0A ОЗ Т 2" << "0,0" << "";
    // Dates come back in date order whatever the input order, and the 1A pair still counts as one
    // lesson.
    QTest::newRow("rows entered out of order") << "4B ОЗ Т 2; 1A ОЗ Т 1; 1A ОЗ Т 1; 0A ОЗ Т 2" << "0,1,4" << "";
    QTest::newRow("theory and practice counted apart") << "0A ОЗ Т 2; 0B ОЗ ПЗ 2; 2A ОЗ П 2" << "0" << "0,2";
    // The ПЗ row completes the theory row's pair, so it adds no practice date.
    QTest::newRow("second half of a pair skipped whatever its kind") << "0A ОЗ Т 1; 0A ОЗ ПЗ 1" << "0" << "";
}

void TestTimetableRules::lessonDates()
{
    QFETCH(QString, lessons);
    QFETCH(QString, theory);
    QFETCH(QString, practice);
    const LessonDates d = Timetable::lessonDates(parse(lessons));
    QCOMPARE(days(d.theory), theory);
    QCOMPARE(days(d.practice), practice);
}

void TestTimetableRules::suffixes_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("suffix");
    // Some suffixes use Cyrillic letters that look like Latin ones, which is why they are written
    // as escapes; 8, 9 and 27 give no suffix.
    QTest::newRow("A Cyrillic") << 1 << QStringLiteral("\u0410");
    QTest::newRow("B Cyrillic") << 2 << QStringLiteral("\u0412");
    QTest::newRow("C Cyrillic") << 3 << QStringLiteral("\u0421");
    QTest::newRow("D Latin") << 4 << QStringLiteral("D");
    QTest::newRow("BE Latin") << 5 << QStringLiteral("BE");
    QTest::newRow("tram none") << 8 << QString();
    QTest::newRow("trolleybus none") << 9 << QString();
    QTest::newRow("M") << 10 << QStringLiteral("M");
    QTest::newRow("C1E Cyrillic C") << 15 << QStringLiteral("\u04211E");
    QTest::newRow("B to C Cyrillic") << 17 << QStringLiteral("переподготовка_\u0412_на_\u0421");
    QTest::newRow("C to B Latin") << 21 << QStringLiteral("переподготовка_C_на_B");
    QTest::newRow("D to C1 Latin") << 26 << QStringLiteral("переподготовка_D_на_C1");
    QTest::newRow("unknown") << 27 << QString();
}

void TestTimetableRules::suffixes()
{
    QFETCH(int, category);
    QFETCH(QString, suffix);
    QCOMPARE(categorySuffix(category), suffix);
}

void TestTimetableRules::journalSubjectsAreThePlanSubjects_data()
{
    QTest::addColumn<int>("category");
    // Only categories 1 to 26 with a non-empty suffix get a row, so 8 and 9 are left out.
    for (int c = 1; c <= 26; ++c)
        if (!categorySuffix(c).isEmpty())
            QTest::addRow("category %d", c) << c;
}

void TestTimetableRules::journalSubjectsAreThePlanSubjects()
{
    QFETCH(int, category);
    // Each row opens its own MainDbFixture, so the plan is read from a fresh database.
    MainDbFixture f;
    QVERIFY(f.isValid());
    const auto plan = TimetableBook::plan(f.db(), category);
    // The plan result is checked before it is dereferenced.
    QVERIFY(plan);
    QStringList planned;
    for (const PlanSubject &p : *plan)
        planned << p.subject;
    QStringList journal;
    for (const JournalSubject &s : journalSubjects(category)) {
        journal << s.subject;
        // Subjects beginning "ОУ-" must carry the key "оув"; for any other subject the comparison
        // is with its own key, so it always holds.
        QCOMPARE(s.key, s.subject.startsWith(QStringLiteral("ОУ-")) ? QStringLiteral("оув") : s.key);
    }
    // Both lists are sorted, so only the subjects and their counts are compared, not their order.
    planned.sort();
    journal.sort();
    QCOMPARE(journal, planned);
    // The keys the journal templates are written with.
    const QList<JournalSubject> b = journalSubjects(2);
    QCOMPARE(b.size(), 8);
    QCOMPARE(b.at(5), (JournalSubject{QStringLiteral("ОУ-B"), QStringLiteral("оув")}));
    QCOMPARE(b.at(4), (JournalSubject{QStringLiteral("УиТО"), QStringLiteral("уит")}));
}

void TestTimetableRules::helpTextHasFourLines()
{
    // The help text breaks lines with CRLF, so splitting on "\r\n" must give exactly four lines.
    const QStringList lines = checkHelpText().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.first(), QStringLiteral("Проверка корректности заключается в проверке условий:"));
    QCOMPARE(lines.at(1), QStringLiteral("1. Отсутствие дублирующихся дат и времени (например, два раза выбрано одно и "
                                         "то же время на одну дату; "));
    QCOMPARE(lines.last(), QStringLiteral("3. Сумма часов занятий по предмету должна совпадать с суммой часов плана"));
}

QTEST_GUILESS_MAIN(TestTimetableRules)
#include "tst_timetable_rules.moc"
