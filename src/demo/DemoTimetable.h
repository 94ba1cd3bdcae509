#pragma once

#include <QSqlDatabase>
#include <QString>

// The demo school's theory timetables: every current group gets its classes
// laid out over its weekdays and class periods, subject by subject in turn,
// with exactly the hours of its plan, so that the check passes and the
// timetable and journal can be printed at once.
namespace DemoTimetable {

// Runs inside the demo generator's transaction; false with the driver's text.
bool generate(QSqlDatabase &db, QString *error = nullptr);

// Groups beyond this many get no timetable (the large benchmark school).
inline constexpr int MaxGroups = 40;

} // namespace DemoTimetable
