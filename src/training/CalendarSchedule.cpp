#include "training/CalendarSchedule.h"

#include "db/Sql.h"
#include "documents/TextForms.h"

bool CalendarSchedule::withoutCityDriving(int categoryId)
{
    return categoryId == 1 || categoryId == 10 || categoryId == 11 || categoryId == 12;
}

bool CalendarSchedule::showsMilestone(int milestone) const
{
    if (milestone == CityDriving || milestone == CityExam)
        return !withoutCityDriving(categoryId);
    return milestone >= 0 && milestone < MilestoneCount;
}

QDate CalendarSchedule::presetDate(int milestone) const
{
    return milestone <= CityDriving ? first : last;
}

QStringList CalendarSchedule::commissionCandidates(const QSqlDatabase &db)
{
    QStringList out;
    const auto add = [&](const Sql::Query &q) {
        out << TextForms::fullName(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    };
    Sql::forEach(db,
        QStringLiteral("SELECT prepod_family, prepod_name, prepod_otchestvo FROM prepod ORDER BY prepod_id"),
        {}, add);
    Sql::forEach(db,
        QStringLiteral("SELECT Instruktor_family, Instruktor_name, Instruktor_otchestvo"
                       " FROM Instruktor ORDER BY Instruktor_id"),
        {}, add);
    return out;
}

bool CalendarSchedule::load(const QSqlDatabase &db, int groupId, CalendarSchedule *out)
{
    Sql::Query q(db,
        QStringLiteral("SELECT category_tc_id, gruppa_start_date, gruppa_end_date FROM gruppa"
                       " WHERE gruppa_id = :id"));
    if (!q.bind(QStringLiteral("id"), groupId).exec() || !q.next())
        return false;
    out->categoryId = q.value(0).toInt();
    out->first = q.value(1).toDate();
    out->last = q.value(2).toDate();
    out->people = commissionCandidates(db);
    return true;
}
