#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The demo school's driving schedule: every instructor has the weeks around
// today (the two oldest archived) on the default slots, with the trainees of
// the current groups shared out so that nobody drives twice at once, and
// each instructor on their own vehicle.
namespace DemoDriving {

// Runs inside the demo generator's transaction; false with the driver's text.
bool generate(QSqlDatabase &db, const QDate &today, QString *error = nullptr);

// Instructors beyond this many get no weeks (the large benchmark school).
inline constexpr int MaxInstructors = 40;

} // namespace DemoDriving
