/*
 * Writes demonstration timetable rows into raspisanie for the current groups of the demo school.
 * blocks() turns a group's plan into an ordered queue of one- or two-hour class blocks, with the
 * subjects interleaved. generate() reads the teachers and at most MaxGroups non-archived groups,
 * loads each group, and gives the queue's blocks to the group's class periods day by day from its
 * start date, one block per period. It works on the caller's connection and stops at the first
 * failed query or insert, leaving the error text for the caller.
 */
#include "demo/DemoTimetable.h"

#include "db/Sql.h"
#include "training/GroupRegister.h"
#include "training/timetable/TimetableBook.h"

#include <array>

namespace DemoTimetable {

namespace {

// One queued class: what fills a single period of a group's day, later written as one row or, when
// split, as two.
struct Block
{
    QString subject;
    int planId = 0;
    QString kind; // "Т" or "ПЗ"
    // Topic number within its kind, counted from 1 for each subject and capped at 20.
    int topic = 1;
    // 2, or 1 for the last block of an odd hour count.
    int hours = 2;
    QString teacher;
    bool split = false; // two one-hour rows in one period, as the screen's note shows
};

// Each subject's theory then practice in pairs (an odd hour alone), taken
// from the subjects in turn, as a school spreads its subjects over a course.
QList<Block> blocks(const QList<Timetable::PlanSubject> &plan, const QList<TimetableBook::Teacher> &teachers)
{
    QList<QList<Block>> perSubject;
    for (int s = 0; s < plan.size(); ++s) {
        const Timetable::PlanSubject &p = plan.at(s);
        // Teachers are dealt out by subject index and wrap round: with 3 teachers, subjects 0, 3
        // and 6 get the first one. An empty teacher list leaves the name empty.
        const QString teacher = teachers.isEmpty() ? QString() : teachers.at(s % teachers.size()).shortName;
        QList<Block> own;
        for (const auto &[kind, hours] : {std::pair{QStringLiteral("Т"), p.theory}, std::pair{QStringLiteral("ПЗ"), p.practice}}) {
            int topic = 1;
            // Hours go out two at a time: 5 theory hours give blocks of 2, 2 and 1 hours with
            // topics 1, 2 and 3. Zero or negative hours give no block.
            for (int left = hours; left > 0; left -= 2)
                own << Block{p.subject, p.planId, kind, qMin(topic++, 20), qMin(left, 2), teacher};
        }
        // Only the first subject's first block is split, and only when it holds two hours.
        if (!own.isEmpty() && s == 0 && own.first().hours == 2)
            own.first().split = true;
        perSubject << own;
    }
    QList<Block> out;
    // Round-robin merge: each pass takes the head of every non-empty subject queue, so subject A
    // with 3 blocks and B with 1 give A1, B1, A2, A3. The loop ends after a pass that finds every
    // queue empty.
    for (bool any = true; any;) {
        any = false;
        for (QList<Block> &own : perSubject)
            if (!own.isEmpty()) {
                out << own.takeFirst();
                any = true;
            }
    }
    return out;
}

} // namespace

bool generate(QSqlDatabase &db, QString *error)
{
    const auto teachers = TimetableBook::teachers(db, error);
    if (!teachers)
        return false;
    QList<std::pair<int, int>> groups; // group, its days row
    if (!Sql::forEach(db,
            QStringLiteral("SELECT gruppa_id, days_id FROM gruppa WHERE gruppa_arhive = 0 ORDER BY gruppa_id"), {},
            [&](const Sql::Query &q) {
                // The query reads every row, but only the first MaxGroups groups by id are kept.
                if (groups.size() < MaxGroups)
                    groups << std::pair{q.value(0).toInt(), q.value(1).toInt()};
            },
            error))
        return false;
    for (const auto &[groupId, daysId] : std::as_const(groups)) {
        const auto group = TimetableBook::loadGroup(db, groupId, error);
        if (!group)
            return false;
        // A group with no plan, no periods or no valid date range gets no rows and is passed over
        // without an error.
        if (group->plan.isEmpty() || group->periods.isEmpty() || !group->start.isValid() || group->end < group->start)
            continue;
        // Unknown days become all false, so ownPeriods is 0 and any group with blocks falls back
        // to every working day.
        const std::array<bool, 7> weekdays = GroupRegister::days(db, daysId).value_or(std::array<bool, 7>{});
        QList<Block> todo = blocks(group->plan, *teachers);
        // The group's own weekdays; a course too short for its plan meets
        // on every working day instead, so the topics still go in order.
        int ownPeriods = 0;
        for (QDate d = group->start; d <= group->end; d = d.addDays(1))
            ownPeriods += weekdays[size_t(d.dayOfWeek() - 1)] ? int(group->periods.size()) : 0;
        // Example: Monday and Wednesday with 2 periods over three weeks give 12 own periods. 15
        // blocks exceed that, so the group meets Monday to Saturday.
        const bool everyDay = ownPeriods < todo.size();
        for (QDate d = group->start; d <= group->end && !todo.isEmpty(); d = d.addDays(1)) {
            // Sundays are skipped in either mode.
            if (d.dayOfWeek() == 7 || (!everyDay && !weekdays[size_t(d.dayOfWeek() - 1)]))
                continue;
            for (const QString &period : group->periods) {
                if (todo.isEmpty())
                    break;
                const Block b = todo.takeFirst();
                QList<std::pair<int, int>> rows; // topic, hours
                // A split two-hour block becomes two one-hour rows in the same period, the second
                // with the next topic number.
                if (b.split)
                    rows = {{b.topic, 1}, {b.topic + 1, 1}};
                else
                    rows = {{b.topic, b.hours}};
                // Sql::insert returning 0 counts as a failure and ends the whole generation.
                for (const auto &[topic, hours] : rows)
                    if (Sql::insert(db,
                            QStringLiteral("INSERT INTO raspisanie (gruppa_id, raspisanie_date, raspisanie_time,"
                                           " raspisanie_predmet, raspisanie_tema_type, edu_plan_id, prepod_fio,"
                                           " raspisanie_hour) VALUES (:g, :d, :t, :s, :k, :p, :f, :h)"),
                            {{QStringLiteral("g"), groupId}, {QStringLiteral("d"), Sql::date(d)},
                                {QStringLiteral("t"), period}, {QStringLiteral("s"), b.subject},
                                {QStringLiteral("k"), Timetable::kindText(b.kind, QString::number(topic))},
                                {QStringLiteral("p"), b.planId}, {QStringLiteral("f"), b.teacher},
                                {QStringLiteral("h"), hours}},
                            error)
                        == 0)
                    return false;
            }
        }
    }
    return true;
}

} // namespace DemoTimetable
