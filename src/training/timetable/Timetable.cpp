/*
 * Checks a group's timetable lessons against its plan and derives journal data from them. Lessons
 * are classed as theory, practice or other by their kind text, and ordered by date, time and id.
 * summary totals the entered hours per subject against the planned ones. check gathers overfull
 * time slots, subjects over plan and the hours still missing. lessonDates turns one subject's
 * lessons into journal dates, and categorySuffix and journalSubjects map category keys to fixed
 * texts.
 */
#include "training/timetable/Timetable.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace Timetable {

Kind kindOf(const QString &kind)
{
    const QString k = kind.trimmed();
    // Only the first letter of the trimmed kind counts: Cyrillic Т is theory and П practice.
    // Anything else, an empty kind included, is Other and stays out of the hour sums.
    if (k.startsWith(QChar(u'Т')))
        return Kind::Theory;
    if (k.startsWith(QChar(u'П')))
        return Kind::Practice;
    return Kind::Other;
}

QString kindText(const QString &kind, const QString &topic)
{
    return kind.trimmed() + QLatin1Char('-') + topic.trimmed();
}

void sortLessons(QList<Lesson> &lessons)
{
    // Times compare as strings and id breaks ties, so lessons of one date and time keep a fixed
    // order whatever order they came in.
    std::stable_sort(lessons.begin(), lessons.end(), [](const Lesson &a, const Lesson &b) {
        if (a.date != b.date)
            return a.date < b.date;
        if (a.time != b.time)
            return a.time < b.time;
        return a.id < b.id;
    });
}

namespace {

int planned(const PlanSubject &p, Kind kind)
{
    return kind == Kind::Theory ? p.theory : p.practice;
}

// The plan row a lesson counts against: its own row, else the plan's
// subject of that short name (a row written before the plan was renumbered).
const PlanSubject *planOf(const Lesson &l, const QList<PlanSubject> &plan)
{
    // The key match is tried over the whole plan before any name match is tried.
    for (const PlanSubject &p : plan)
        if (p.planId == l.planId)
            return &p;
    for (const PlanSubject &p : plan)
        if (p.subject.compare(l.subject, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

} // namespace

QList<SubjectHours> summary(const QList<Lesson> &lessons, const QList<PlanSubject> &plan, Kind kind)
{
    // entered maps each subject name to its hours of this kind; order records the names in the
    // order of their first such lesson.
    QMap<QString, int> entered;
    QStringList order;
    for (const Lesson &l : lessons) {
        if (kindOf(l.kind) != kind)
            continue;
        if (!entered.contains(l.subject))
            order << l.subject;
        entered[l.subject] += l.hours;
    }
    QList<SubjectHours> out;
    // Plan order first, then subjects the plan no longer has.
    for (const PlanSubject &p : plan)
        if (entered.contains(p.subject) && order.removeOne(p.subject))
            out << SubjectHours{p.subject, entered.value(p.subject), planned(p, kind)};
    for (const QString &s : std::as_const(order)) {
        int hours = 0;
        // Planned hours come from the first lesson of this subject for which planOf finds a row;
        // when none is found the subject shows 0 planned.
        for (const Lesson &l : lessons)
            if (l.subject == s && kindOf(l.kind) == kind)
                if (const PlanSubject *p = planOf(l, plan)) {
                    hours = planned(*p, kind);
                    break;
                }
        out << SubjectHours{s, entered.value(s), hours};
    }
    return out;
}

bool Check::passed() const
{
    // Passing needs a plan, no overfull slot, no subject over plan, and entered totals exactly
    // equal to the plan for both kinds.
    return !emptyPlan && overfull.isEmpty() && theoryOver.isEmpty() && practiceOver.isEmpty()
        && theoryLeft == 0 && practiceLeft == 0;
}

Check check(const QList<Lesson> &lessons, const QList<PlanSubject> &plan)
{
    Check c;
    c.emptyPlan = plan.isEmpty();

    QList<Lesson> sorted = lessons;
    sortLessons(sorted);
    // After sorting, lessons of one date and time sit together, so i to j spans one slot. Example:
    // three one-hour lessons in one slot sum to 3 and are reported, while two make a pair and
    // pass. Lessons of kind Other count here too.
    for (qsizetype i = 0; i < sorted.size();) {
        qsizetype j = i;
        int hours = 0;
        while (j < sorted.size() && sorted[j].date == sorted[i].date && sorted[j].time == sorted[i].time)
            hours += sorted[j++].hours;
        if (hours > 2)
            c.overfull << Overfull{sorted[i].date, sorted[i].time, hours};
        i = j;
    }

    for (Kind kind : {Kind::Theory, Kind::Practice}) {
        // summary lists only subjects with entered hours, so a plan subject with none is never
        // over plan; its missing hours show up in the left totals.
        QList<SubjectHours> &over = kind == Kind::Theory ? c.theoryOver : c.practiceOver;
        for (const SubjectHours &s : summary(lessons, plan, kind))
            if (s.entered > s.planned)
                over << s;
    }

    int planTheory = 0, planPractice = 0, theory = 0, practice = 0;
    for (const PlanSubject &p : plan) {
        planTheory += p.theory;
        planPractice += p.practice;
    }
    for (const Lesson &l : lessons) {
        const Kind k = kindOf(l.kind);
        if (k == Kind::Theory)
            theory += l.hours;
        else if (k == Kind::Practice)
            practice += l.hours;
    }
    // Left is plan minus entered and goes negative when more is entered than planned. For example,
    // plan 40 and entered 42 give -2, which also fails passed.
    c.theoryLeft = planTheory - theory;
    c.practiceLeft = planPractice - practice;
    return c;
}

LessonDates lessonDates(QList<Lesson> subjectLessons)
{
    // Taken by value so sorting leaves the caller's list untouched.
    sortLessons(subjectLessons);
    LessonDates out;
    QDate pairDate;
    QString pairTime;
    for (const Lesson &l : std::as_const(subjectLessons)) {
        // A pair is two one-hour lessons at one date and time. Example: three one-hour lessons in
        // the same slot record the first, skip the second and record the third, because the skip
        // clears the pending pair. The skipped lesson's kind is not looked at.
        if (pairDate.isValid() && l.date == pairDate && l.time == pairTime) {
            // The second hour of a pair: one lesson, one date in the journal.
            pairDate = QDate();
            pairTime.clear();
            continue;
        }
        const Kind k = kindOf(l.kind);
        if (k == Kind::Theory)
            out.theory << l.date;
        else if (k == Kind::Practice)
            out.practice << l.date;
        // A lesson of two or more hours leaves no pair pending. A one-hour lesson of kind Other
        // records no date but can still start a pair.
        if (l.hours == 1) {
            pairDate = l.date;
            pairTime = l.time;
        } else {
            pairDate = QDate();
            pairTime.clear();
        }
    }
    return out;
}

QString categorySuffix(int categoryId)
{
    // А, В, С of the initial programmes are Cyrillic, those of the retraining
    // programmes from C and D Latin: the delivered file names are written so.
    static const QHash<int, QString> suffixes = {
        {1, QStringLiteral("А")},
        {2, QStringLiteral("В")},
        {3, QStringLiteral("С")},
        {4, QStringLiteral("D")},
        {5, QStringLiteral("BE")},
        {6, QStringLiteral("CE")},
        {7, QStringLiteral("DE")},
        {10, QStringLiteral("M")},
        {11, QStringLiteral("А1")},
        {12, QStringLiteral("В1")},
        {13, QStringLiteral("С1")},
        {14, QStringLiteral("D1")},
        {15, QStringLiteral("С1E")},
        {16, QStringLiteral("D1E")},
        {17, QStringLiteral("переподготовка_В_на_С")},
        {18, QStringLiteral("переподготовка_В_на_С1")},
        {19, QStringLiteral("переподготовка_В_на_D")},
        {20, QStringLiteral("переподготовка_В_на_D1")},
        {21, QStringLiteral("переподготовка_C_на_B")},
        {22, QStringLiteral("переподготовка_C_на_D")},
        {23, QStringLiteral("переподготовка_C_на_D1")},
        {24, QStringLiteral("переподготовка_D_на_B")},
        {25, QStringLiteral("переподготовка_D_на_C")},
        {26, QStringLiteral("переподготовка_D_на_C1")},
    };
    // Keys not listed, such as 0, 8 or 9, give an empty string.
    return suffixes.value(categoryId);
}

QList<JournalSubject> journalSubjects(int categoryId)
{
    const JournalSubject oz{QStringLiteral("ОЗ"), QStringLiteral("оз")};
    const JournalSubject ps{QStringLiteral("ПС"), QStringLiteral("пс")};
    const JournalSubject ou{QStringLiteral("ОУ"), QStringLiteral("оу")};
    const JournalSubject pp{QStringLiteral("ПП"), QStringLiteral("пп")};
    const JournalSubject uito{QStringLiteral("УиТО"), QStringLiteral("уит")};
    const JournalSubject ogp{QStringLiteral("ОГП"), QStringLiteral("огп")};
    const JournalSubject opp{QStringLiteral("ОПП"), QStringLiteral("опп")};
    // Every category's own ОУ entry carries the same second text, "оув".
    auto ouv = [](const QString &subject) { return JournalSubject{subject, QStringLiteral("оув")}; };
    const QList<JournalSubject> base{oz, ps, ou, pp, uito};
    // The subject's own short names as the delivered curriculum stores them:
    // Cyrillic А and С, Latin B, D, M and E.
    switch (categoryId) {
    // Categories 1 to 4 and 10 to 14 get the five shared subjects first, then their own ОУ entry
    // and, for some, ОГП or ОПП.
    case 1: return base + QList{ouv(QStringLiteral("ОУ-А"))};
    case 2: return base + QList{ouv(QStringLiteral("ОУ-B")), ogp, opp};
    case 3: return base + QList{ouv(QStringLiteral("ОУ-С")), ogp};
    case 4: return base + QList{ouv(QStringLiteral("ОУ-D")), opp};
    case 10: return base + QList{ouv(QStringLiteral("ОУ-M"))};
    case 11: return base + QList{ouv(QStringLiteral("ОУ-А1"))};
    case 12: return base + QList{ouv(QStringLiteral("ОУ-B1"))};
    case 13: return base + QList{ouv(QStringLiteral("ОУ-С1")), ogp};
    case 14: return base + QList{ouv(QStringLiteral("ОУ-D1")), opp};
    // The trailer and retraining programmes teach only the special and
    // professional subjects; their journals carry those pages.
    case 5: return {uito, ouv(QStringLiteral("ОУ-BE"))};
    case 6: return {uito, ouv(QStringLiteral("ОУ-CE"))};
    case 7: return {uito, ouv(QStringLiteral("ОУ-DE"))};
    case 15: return {uito, ouv(QStringLiteral("ОУ-C1E"))};
    case 16: return {uito, ouv(QStringLiteral("ОУ-D1E"))};
    case 17: return {uito, ouv(QStringLiteral("ОУ-С")), ogp};
    case 18: return {uito, ouv(QStringLiteral("ОУ-С1")), ogp};
    case 19: return {uito, ouv(QStringLiteral("ОУ-D")), opp};
    case 20: return {uito, ouv(QStringLiteral("ОУ-D1")), opp};
    case 21: return {uito, ouv(QStringLiteral("ОУ-B")), opp};
    case 22: return {uito, ouv(QStringLiteral("ОУ-D")), opp};
    case 23: return {uito, ouv(QStringLiteral("ОУ-D1")), opp};
    case 24: return {uito, ouv(QStringLiteral("ОУ-B")), ogp};
    case 25: return {uito, ouv(QStringLiteral("ОУ-С")), ogp};
    case 26: return {uito, ouv(QStringLiteral("ОУ-С1")), ogp};
    // Any other key, 8 and 9 included, gives no subjects.
    default: return {};
    }
}

QString checkHelpText()
{
    // The lines are joined by CR LF, with nothing after the last one.
    return QStringList{QStringLiteral("Проверка корректности заключается в проверке условий:"),
                       QStringLiteral("1. Отсутствие дублирующихся дат и времени (например, два раза выбрано "
                                      "одно и то же время на одну дату; "),
                       QStringLiteral("2. Больше двух пар в один день;"),
                       QStringLiteral("3. Сумма часов занятий по предмету должна совпадать с суммой часов плана")}
        .join(QStringLiteral("\r\n"));
}

} // namespace Timetable
