/*
 * Fills the driving schedule for five weeks around today: the three weeks before the current one,
 * the current week and the next. The two oldest of those weeks are marked archived. Each of the
 * first MaxInstructors instructors gets one grafik row per week and time slot, with seven day
 * columns that hold a trainee key or NULL. Trainees of unarchived groups are split into equal
 * consecutive shares, one per instructor, so no two instructors share a trainee. Each car goes to
 * the first instructor who owns it.
 */
#include "demo/DemoDriving.h"

#include "db/Sql.h"
#include "driving/DrivingSchedule.h"
#include "driving/DrivingSlots.h"

#include <QSet>

namespace DemoDriving {

// An invalid today falls back to the system date.
bool generate(QSqlDatabase &db, const QDate &today, QString *error)
{
    const QDate day = today.isValid() ? today : QDate::currentDate();
    // Rolls back to the Monday of the week. For example, a Wednesday (dayOfWeek 3) moves back two
    // days.
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    // An empty optional means the load failed, and error already holds the reason.
    const auto set = DrivingSlots::load(db, DrivingSlots::DefaultSetId, error);
    if (!set)
        return false;
    // Only the slot texts that DrivingSlots::parse accepts are kept, and then at most the first
    // six.
    QStringList times;
    for (const QString &t : *set)
        if (DrivingSlots::parse(t))
            times << t;
    times = times.mid(0, 6); // a working day of six lessons

    // Each instructor's key and assigned car key; a car key of 0 means none.
    struct Instructor { qint64 id, carId; };
    QList<Instructor> instructors;
    if (!Sql::forEach(db, QStringLiteral("SELECT Instruktor_id, car_id FROM Instruktor ORDER BY Instruktor_id"), {},
            [&](const Sql::Query &q) { instructors << Instructor{q.value(0).toLongLong(), q.value(1).toLongLong()}; },
            error))
        return false;
    // Instructors past MaxInstructors get no rows at all.
    instructors = instructors.mid(0, MaxInstructors);
    // Trainees of the current groups with driving in their plan, a share to each instructor.
    QList<qint64> trainees;
    // Fetches at most nine trainees per kept instructor, and at least nine when there are none.
    // For example, 40 instructors allow 360 trainees.
    if (!Sql::forEach(db,
            QStringLiteral("SELECT s.student_id FROM student s JOIN gruppa g ON g.gruppa_id = s.gruppa_id"
                           " WHERE COALESCE(g.gruppa_arhive, 0) = 0 AND COALESCE(s.student_deleted, 0) = 0"
                           " ORDER BY g.gruppa_id, s.student_id LIMIT :n"),
            {{QStringLiteral("n"), qMax(1, int(instructors.size())) * 9}},
            [&](const Sql::Query &q) { trainees << q.value(0).toLongLong(); }, error))
        return false;
    // The trainee query still runs first, so a database error is reported even when there is
    // nothing to schedule.
    if (instructors.isEmpty() || times.isEmpty())
        return true;
    // Integer division: 50 trainees over 6 instructors gives shares of 8, and the last 2 trainees
    // get no lessons.
    const int share = int(trainees.size() / instructors.size());

    QSet<qint64> carsTaken;
    for (int k = 0; k < instructors.size(); ++k) {
        const Instructor &in = instructors.at(k);
        // A car already claimed by an earlier instructor, or a missing one, is written as 0. The 0
        // that goes into carsTaken is never looked up.
        const qint64 car = in.carId && !carsTaken.contains(in.carId) ? in.carId : 0;
        carsTaken.insert(car);
        const QList<qint64> own = trainees.mid(k * share, share);
        // Weeks are offset from the current Monday, from -3 to +1; w <= -2 marks the two oldest as
        // archived.
        for (int w = -3; w <= 1; ++w) {
            const QDate first = monday.addDays(7 * w);
            for (int s = 0; s < times.size(); ++s) {
                Sql::Params p{{QStringLiteral("i"), in.id}, {QStringLiteral("c"), car},
                    {QStringLiteral("d"), Sql::date(first)}, {QStringLiteral("t"), times.at(s)},
                    {QStringLiteral("a"), w <= -2 ? 1 : 0}};
                // Binds s0 to s6 for Monday to Sunday, in the order of the grafik_pon to
                // grafik_vos columns.
                for (int d = 0; d < DrivingSchedule::Days; ++d) {
                    // Each trainee drives at most once a day; Sundays, the late
                    // times of Saturday and one free slot a day stay open.
                    const bool free = own.isEmpty() || d == 6 || (d == 5 && s >= 3) || (s + d + k) % 5 == 4
                        || (w == 1 && d >= 3);
                    const int n = int(own.size());
                    // Rotates through the instructor's share by slot, day and week. The double
                    // modulo keeps the index non-negative for negative weeks: with n = 9 and s = d
                    // = 0, w = -3 gives -3 % 9 = -3, which becomes 6.
                    const qint64 id = free ? 0 : own.at(((s + d * 2 + w) % n + n) % n);
                    // An empty cell is bound as NULL rather than 0.
                    p.insert(QStringLiteral("s%1").arg(d), id ? QVariant(id) : QVariant());
                }
                // Sql::insert yields 0 on failure, which stops the whole generation with error
                // set.
                if (Sql::insert(db,
                        QStringLiteral("INSERT INTO grafik (Instruktor_id, car_id, grafik_first_date, grafik_time,"
                                       " grafik_pon, grafik_vto, grafik_sre, grafik_che, grafik_fri, grafik_sub,"
                                       " grafik_vos, grafik_hours_id, grafik_arhive)"
                                       " VALUES (:i, :c, :d, :t, :s0, :s1, :s2, :s3, :s4, :s5, :s6, 1, :a)"),
                        p, error)
                    == 0)
                    return false;
            }
        }
    }
    return true;
}

} // namespace DemoDriving
