/*
 * Counts trainees in the student table by birthday window, optionally limited to a set of group
 * keys, and holds the chart's entry list. totals and rangeCount each build a WHERE expression and
 * pass it through count, which appends the group IN-list from groupCondition and binds each key as
 * a named parameter before Sql::value returns the single COUNT. percentTenths and percent turn
 * counts into shares in whole numbers. groupsOfPeriod lists the groups started within a date
 * window.
 */
#include "stats/AgeStatistics.h"

#include "db/Sql.h"

#include <QLocale>

namespace AgeStatistics {

namespace {

// " AND gruppa_id IN (:g0, :g1 …)" with every key bound.
QString groupCondition(const QList<int> &groupIds, Sql::Params *params)
{
    // An empty list adds no condition, so the count covers every trainee.
    if (groupIds.isEmpty())
        return QString();
    QStringList marks;
    for (int i = 0; i < groupIds.size(); ++i) {
        // Keys are bound as g0, g1, …, names distinct from the other parameters the callers bind.
        const QString name = QStringLiteral("g%1").arg(i);
        marks << QLatin1Char(':') + name;
        params->insert(name, groupIds.at(i));
    }
    return QStringLiteral(" AND gruppa_id IN (%1)").arg(marks.join(QStringLiteral(", ")));
}

// params is taken by value so the group keys go into a local copy.
bool count(const QSqlDatabase &db, const QString &where, const QList<int> &groupIds, Sql::Params params, int *out,
           QString *error)
{
    const QString condition = groupCondition(groupIds, &params);
    // The condition starts with " AND", so where must be a complete expression on its own.
    const auto v = Sql::value(db, QStringLiteral("SELECT COUNT(*) FROM student WHERE %1%2").arg(where, condition),
                              params, error);
    if (!v)
        return false;
    *out = v->toInt();
    return true;
}

} // namespace

QList<Entry> Entries::shown() const
{
    QList<Entry> out;
    for (const Entry &e : m_entries)
        if (e.shown)
            out << e;
    return out;
}

void Entries::reset(int minors, int adults)
{
    // Any added ranges are dropped along with the old counts.
    m_entries = {{QStringLiteral("Несовершеннолетние"), minors, true}, {QStringLiteral("Совершеннолетние"), adults, true}};
}

bool Entries::add(const Entry &entry)
{
    if (isFull())
        return false;
    m_entries << entry;
    return true;
}

void Entries::setShown(int index, bool shown)
{
    // An index outside the list is ignored.
    if (index >= 0 && index < m_entries.size())
        m_entries[index].shown = shown;
}

// After reset the list holds two entries, so the first range offered ends in 3.
QString Entries::nextRangeName() const { return QStringLiteral("Интервал %1").arg(m_entries.size() + 1); }

bool totals(const QSqlDatabase &db, const QList<int> &groupIds, const QDate &today, Totals *out, QString *error)
{
    Totals t;
    // "1 = 1" gives the appended group condition an expression to follow.
    if (!count(db, QStringLiteral("1 = 1"), groupIds, {}, &t.all, error))
        return false;
    // 216 months is 18 years. With today 2024-05-10 the bound is 2006-05-10; a trainee born that
    // day fails the strict ">" and is an adult.
    if (!count(db, QStringLiteral("student_birthday > :adult AND student_birthday <= :today"), groupIds,
               {{QStringLiteral("adult"), Sql::date(today.addMonths(-216))},
                {QStringLiteral("today"), Sql::date(today)}},
               &t.minors, error))
        return false;
    // Adults are the remainder, so a trainee whose birthday is NULL, failing both comparisons,
    // lands here.
    t.adults = t.all - t.minors;
    // With no choice this counts distinct non-null group keys among trainees; with a choice it is
    // the number of keys passed.
    if (groupIds.isEmpty()) {
        const auto v = Sql::value(
            db, QStringLiteral("SELECT COUNT(DISTINCT gruppa_id) FROM student WHERE gruppa_id IS NOT NULL"), {}, error);
        if (!v)
            return false;
        t.groups = v->toInt();
    } else {
        t.groups = int(groupIds.size());
    }
    *out = t;
    return true;
}

bool rangeCount(const QSqlDatabase &db, const QList<int> &groupIds, int years, int toYears, const QDate &today,
                int *out, QString *error)
{
    // Born on or before this day means at least years old.
    const QDate youngest = today.addYears(-years);
    // An open range still needs a lower bound; 1900-01-01 also keeps NULL birthdays out.
    if (toYears <= 0)
        return count(db, QStringLiteral("student_birthday >= :oldest AND student_birthday <= :youngest"), groupIds,
                     {{QStringLiteral("oldest"), Sql::date(QDate(1900, 1, 1))},
                      {QStringLiteral("youngest"), Sql::date(youngest)}},
                     out, error);
    // Example: years 18, toYears 25, today 2024-05-10 gives births in (1999-05-10, 2006-05-10],
    // ages 18 to 24.
    return count(db, QStringLiteral("student_birthday > :oldest AND student_birthday <= :youngest"), groupIds,
                 {{QStringLiteral("oldest"), Sql::date(today.addYears(-toYears))},
                  {QStringLiteral("youngest"), Sql::date(youngest)}},
                 out, error);
}

int percentTenths(int count, int total)
{
    // percent checks the same guard, so a zero total gives "0 %".
    if (total <= 0)
        return 0;
    // Without floating point, half up.
    return int((qint64(count) * 2000 + total) / (2 * qint64(total)));
}

QString percent(int count, int total)
{
    if (total <= 0)
        return QStringLiteral("0 %");
    // Example: 4 of 9 gives (8000 + 9) / 18 = 444, shown as "44,4 %"; 500 shows as "50 %" with no
    // decimal.
    const int tenths = percentTenths(count, total);
    QString s = QString::number(tenths / 10);
    if (tenths % 10)
        s += QLatin1Char(',') + QString::number(tenths % 10);
    return s + QStringLiteral(" %");
}

bool groupsOfPeriod(const QSqlDatabase &db, const QDate &from, const QDate &to, bool archived, QList<Group> *out,
                    QString *error)
{
    QList<Group> groups;
    const QString statement =
        QStringLiteral("SELECT gruppa_id, gruppa_number FROM gruppa"
                       " WHERE gruppa_start_date >= :from AND gruppa_start_date <= :to%1 ORDER BY gruppa_id")
            .arg(archived ? QString() : QStringLiteral(" AND (gruppa_arhive = 0 OR gruppa_arhive IS NULL)"));
    // Sql::forEach is given bounds in every case, so missing ends become fixed ones.
    const bool ok = Sql::forEach(
        db, statement,
        {{QStringLiteral("from"), Sql::date(from.isValid() ? from : QDate(1900, 1, 1))},
         {QStringLiteral("to"), Sql::date(to.isValid() ? to : QDate::currentDate())}},
        [&](const Sql::Query &q) { groups << Group{q.value(0).toInt(), q.value(1).toString().trimmed()}; }, error);
    // On failure out is left untouched.
    if (ok)
        *out = groups;
    return ok;
}

} // namespace AgeStatistics
