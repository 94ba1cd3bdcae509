#pragma once

#include "documents/DocumentFill.h"
#include "driving/DrivingSchedule.h"

#include <QMap>

#include <optional>

// The papers of a driving week: the instructor's schedule, one trainee's
// schedule (same template) and the waybill, for a rented vehicle or one of
// the school's own.
namespace DrivingDocuments {

inline constexpr int ScheduleLines = 8;
inline constexpr int WaybillLines = 36;

QString scheduleTemplate();
QString rentedWaybillTemplate();
QString ownWaybillTemplate();

// Markers of each template and how often each is filled.
QMap<QString, int> scheduleMarkers();
QMap<QString, int> waybillMarkers();

// The week as the screen shows it: its instructor, the week and its rows in
// the grid's order.
struct WeekView
{
    DrivingSchedule::Instructor instructor;
    DrivingSchedule::Week week;
    QList<DrivingSchedule::Row> rows;
};

// The instructor's schedule (traineeId 0) or the trainee's: a day cell gets
// a name only when it holds that trainee's key.
std::optional<DocumentFill> schedule(const QSqlDatabase &db, const WeekView &view, qint64 traineeId,
    const QDate &today, QString *error = nullptr);

enum class Vehicle { Rented, Own };

struct Waybill
{
    DocumentFill doc;
    int lessons = 0; // booked slots of the week
    int totalMinutes = 0;
    QStringList badTimes; // slot texts that could not be read; their lessons count no time
};

// The week's lessons day by day, each day's in slot order, one line each;
// lines beyond the template's are left out, the totals count every lesson.
std::optional<Waybill> waybill(const QSqlDatabase &db, const WeekView &view, Vehicle kind, QString *error = nullptr);
// What the user should know after the waybill; empty when all went in.
QString waybillNotice(const Waybill &waybill);

} // namespace DrivingDocuments
