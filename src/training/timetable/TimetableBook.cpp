/*
 * Reads groups, plan subjects, timetable rows and teachers through the Sql helpers, and writes or
 * deletes timetable rows; each reader returns nullopt when its query fails. loadGroup joins a
 * group with its category and class hours, turns the stored times into "HH:mm - HH:mm" periods,
 * and loads the category's plan, so that a Group carries everything refusal needs. add calls
 * refusal first, so a row reaches raspisanie only when its period is one of the group's, its
 * values are among those offered and its subject is in the plan. Writes and deletes run inside a
 * Sql::Transaction.
 */
#include "training/timetable/TimetableBook.h"

#include "db/Sql.h"
#include "documents/TextForms.h"

#include <QDateTime>

namespace TimetableBook {

namespace {

const QString DateFormat = QStringLiteral("dd.MM.yyyy");

// A class time stored on day zero, whatever form the engine returns it in.
QTime timeOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDateTime moment = v.toDateTime();
    if (moment.isValid())
        return moment.time();
    // A bare time of day, as a hand-made file may hold it.
    const QString text = v.toString().trimmed();
    const QTime t = QTime::fromString(text, Qt::ISODate);
    if (t.isValid())
        return t;
    return QTime::fromString(text, QStringLiteral("H:mm"));
}

// When either end formats to empty text, the period is empty, and loadGroup then leaves it out of
// the group's periods.
QString period(const QVariant &start, const QVariant &end)
{
    const QString s = TextForms::lessonTime(timeOf(start));
    const QString e = TextForms::lessonTime(timeOf(end));
    return s.isEmpty() || e.isEmpty() ? QString() : s + QStringLiteral(" - ") + e;
}

} // namespace

// A NULL archive flag counts as active, the same as 0.
std::optional<QList<GroupItem>> activeGroups(const QSqlDatabase &db, QString *error)
{
    QList<GroupItem> out;
    if (!Sql::forEach(db,
            QStringLiteral("SELECT gruppa_id, gruppa_number FROM gruppa"
                           " WHERE gruppa_arhive = 0 OR gruppa_arhive IS NULL ORDER BY gruppa_id"),
            {}, [&](const Sql::Query &q) { out << GroupItem{q.value(0).toInt(), q.text(QStringLiteral("gruppa_number"))}; },
            error))
        return std::nullopt;
    return out;
}

// The query drops subjects without a short name, so every PlanSubject has a non-empty subject that
// refusal and the summaries can match rows against.
std::optional<QList<Timetable::PlanSubject>> plan(const QSqlDatabase &db, int categoryId, QString *error)
{
    QList<Timetable::PlanSubject> out;
    if (!Sql::forEach(db,
            QStringLiteral("SELECT p.edu_plan_id, t.teach_obj_sokr, p.edu_plan_theory, p.edu_plan_practice,"
                           " p.edu_plan_prom_attest FROM edu_plan p JOIN teach_obj t ON t.teach_obj_id = p.teach_obj_id"
                           " WHERE p.category_tc_id = :c AND t.teach_obj_sokr IS NOT NULL AND t.teach_obj_sokr <> ''"
                           " ORDER BY p.edu_plan_id"),
            {{QStringLiteral("c"), categoryId}},
            [&](const Sql::Query &q) {
                out << Timetable::PlanSubject{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toInt(),
                    q.value(3).toInt(), q.value(4).toInt()};
            },
            error))
        return std::nullopt;
    return out;
}

std::optional<Group> loadGroup(const QSqlDatabase &db, int groupId, QString *error)
{
    // The LEFT JOINs let a group still load when its category or hours row is missing, with an
    // empty category name or fewer periods.
    const auto r = Sql::row(db,
        QStringLiteral("SELECT g.gruppa_id, g.gruppa_number, g.category_tc_id, g.gruppa_start_date,"
                       " g.gruppa_end_date, c.category_tc_name, h.hours_01_start, h.hours_01_end,"
                       " h.hours_02_start, h.hours_02_end FROM gruppa g"
                       " LEFT JOIN category_tc c ON c.category_tc_id = g.category_tc_id"
                       " LEFT JOIN hours h ON h.hours_id = g.hours_id WHERE g.gruppa_id = :id"),
        {{QStringLiteral("id"), groupId}}, error);
    if (!r)
        return std::nullopt;
    // The query succeeded but found no row, so the key no longer exists. Unlike a driver failure,
    // the reason text is written here.
    if (r->isEmpty()) {
        if (error)
            *error = QStringLiteral("Группа не найдена: возможно, её удалили на другом рабочем месте.");
        return std::nullopt;
    }
    Group g;
    g.id = groupId;
    g.number = Sql::text(*r, QStringLiteral("gruppa_number"));
    g.categoryId = r->value(QStringLiteral("category_tc_id")).toInt();
    g.categoryName = Sql::text(*r, QStringLiteral("category_tc_name"));
    g.start = Sql::toDate(r->value(QStringLiteral("gruppa_start_date")));
    g.end = Sql::toDate(r->value(QStringLiteral("gruppa_end_date")));
    // The two stored periods are tried in order, so periods holds 0, 1 or 2 entries, first before
    // second; refusal matches entries against this list.
    for (const auto &[s, e] : {std::pair{"hours_01_start", "hours_01_end"}, std::pair{"hours_02_start", "hours_02_end"}})
        if (const QString p = period(r->value(QLatin1String(s)), r->value(QLatin1String(e))); !p.isEmpty())
            g.periods << p;
    // A failed plan read fails the whole load. An empty plan still gives a valid group, which
    // refusal then turns away.
    const auto subjects = plan(db, g.categoryId, error);
    if (!subjects)
        return std::nullopt;
    g.plan = *subjects;
    return g;
}

std::optional<QList<Timetable::Lesson>> lessons(const QSqlDatabase &db, int groupId, QString *error)
{
    QList<Timetable::Lesson> out;
    if (!Sql::forEach(db,
            QStringLiteral("SELECT raspisanie_id, raspisanie_date, raspisanie_time, raspisanie_predmet,"
                           " raspisanie_tema_type, edu_plan_id, prepod_fio, raspisanie_hour FROM raspisanie"
                           " WHERE gruppa_id = :g ORDER BY raspisanie_date, raspisanie_time, raspisanie_id"),
            {{QStringLiteral("g"), groupId}},
            [&](const Sql::Query &q) {
                Timetable::Lesson l;
                l.id = q.value(0).toInt();
                l.date = Sql::toDate(q.value(1));
                l.time = q.value(2).toString().trimmed();
                l.subject = q.value(3).toString().trimmed();
                l.kind = q.value(4).toString().trimmed();
                l.planId = q.value(5).toInt();
                l.teacher = q.value(6).toString().trimmed();
                l.hours = q.value(7).toInt();
                out << l;
            },
            error))
        return std::nullopt;
    // Stored dates may carry a time of day; order by the calendar date.
    Timetable::sortLessons(out);
    return out;
}

std::optional<QList<Teacher>> teachers(const QSqlDatabase &db, QString *error)
{
    QList<Teacher> out;
    if (!Sql::forEach(db,
            QStringLiteral("SELECT prepod_id, prepod_family, prepod_name, prepod_otchestvo FROM prepod ORDER BY prepod_id"),
            {},
            [&](const Sql::Query &q) {
                const QString f = q.text(QStringLiteral("prepod_family"));
                const QString n = q.text(QStringLiteral("prepod_name"));
                const QString o = q.text(QStringLiteral("prepod_otchestvo"));
                out << Teacher{q.value(0).toInt(), TextForms::fullName(f, n, o), TextForms::headShortName(f, n, o)};
            },
            error))
        return std::nullopt;
    return out;
}

QString dateOutsideText(const Group &group)
{
    return QStringLiteral("Дата занятия должна быть в пределах срока обучения группы: с %1 по %2!")
        .arg(group.start.toString(DateFormat), group.end.toString(DateFormat));
}

QString emptyPlanText(const Group &group)
{
    // QString::arg fills the lowest marker first, so %1 takes the category name and %2 the number,
    // and the text reads number first with the category in parentheses.
    return QStringLiteral("Учебный план пуст: в плане программы обучения группы %2 (%1) нет предметов "
                          "теоретического обучения. Расписание и журнал группы составить нельзя: сначала заполните "
                          "учебный план.")
        .arg(group.categoryName, group.number);
}

QString refusal(const Group &group, const Entry &e)
{
    // The checks run in a fixed order and the first failure wins: a blank field, then an empty
    // plan, then a date outside the term, then values outside the offered choices, then a subject
    // not in the plan. Only the empty-plan and date cases have their own text; every other refusal
    // is MissingFieldsText.
    if (e.time.trimmed().isEmpty() || e.kind.trimmed().isEmpty() || e.subject.trimmed().isEmpty()
        || e.topic.trimmed().isEmpty() || e.teacher.trimmed().isEmpty() || e.hours.trimmed().isEmpty()
        || !e.date.isValid())
        return Timetable::MissingFieldsText;
    if (group.plan.isEmpty())
        return emptyPlanText(group);
    // Each bound is checked only when it is set, so a group without an end date accepts any date
    // from its start on.
    if ((group.start.isValid() && e.date < group.start) || (group.end.isValid() && e.date > group.end))
        return dateOutsideText(group);
    // The lists offer nothing else; anything else is not a class we can count.
    bool topicOk = false;
    const int topic = e.topic.trimmed().toInt(&topicOk);
    const QString kind = e.kind.trimmed();
    const QString hours = e.hours.trimmed();
    // The period must equal one of the group's periods exactly, untrimmed. The topic must be a
    // whole number from 1 to 20, so "0" and "21" are refused, and hours may only be "1" or "2".
    if (!group.periods.contains(e.time) || (kind != QStringLiteral("Т") && kind != QStringLiteral("ПЗ"))
        || !topicOk || topic < 1 || topic > 20 || (hours != QStringLiteral("1") && hours != QStringLiteral("2")))
        return Timetable::MissingFieldsText;
    // An empty return means the entry may be written; add relies on this match having been found.
    for (const Timetable::PlanSubject &p : group.plan)
        if (p.subject == e.subject)
            return {};
    return Timetable::MissingFieldsText;
}

int add(const QSqlDatabase &db, const Group &group, const Entry &e, QString *error)
{
    if (const QString why = refusal(group, e); !why.isEmpty()) {
        if (error)
            *error = why;
        return 0;
    }
    // The loop does not stop at the first match, so if two plan rows shared a short name, the
    // later row's key would be stored.
    int planId = 0;
    for (const Timetable::PlanSubject &p : group.plan)
        if (p.subject == e.subject)
            planId = p.planId;
    Sql::Transaction tx(db);
    if (!tx.begun(error))
        return 0;
    // The stored kind joins kind and topic, so "Т" and "3" give "Т-3". Time and subject are stored
    // as entered; teacher and hours are trimmed, and hours is stored as the number 1 or 2.
    const qint64 id = Sql::insert(db,
        QStringLiteral("INSERT INTO raspisanie (gruppa_id, raspisanie_date, raspisanie_time, raspisanie_predmet,"
                       " raspisanie_tema_type, edu_plan_id, prepod_fio, raspisanie_hour)"
                       " VALUES (:g, :d, :t, :s, :k, :p, :f, :h)"),
        {{QStringLiteral("g"), group.id}, {QStringLiteral("d"), Sql::date(e.date)}, {QStringLiteral("t"), e.time},
            {QStringLiteral("s"), e.subject}, {QStringLiteral("k"), Timetable::kindText(e.kind, e.topic)},
            {QStringLiteral("p"), planId}, {QStringLiteral("f"), e.teacher.trimmed()},
            {QStringLiteral("h"), e.hours.trimmed().toInt()}},
        error);
    // A key of 0 is taken as failure, and the row counts as written only after the commit
    // succeeds.
    if (id == 0 || !tx.commit(error))
        return 0;
    return int(id);
}

bool remove(const QSqlDatabase &db, int lessonId, QString *error)
{
    Sql::Transaction tx(db);
    // The && chain stops at the first step that fails, so a failed DELETE is never committed.
    return tx.begun(error)
        && Sql::exec(db, QStringLiteral("DELETE FROM raspisanie WHERE raspisanie_id = :id"),
            {{QStringLiteral("id"), lessonId}}, error)
        && tx.commit(error);
}

} // namespace TimetableBook
