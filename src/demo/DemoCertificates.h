#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The demo school's certificate blanks: the trainees of the groups that have
// finished hold issued blanks with their grade and final protocol, and a
// run of new blanks waits on the shelf.
namespace DemoCertificates {

// Runs inside the demo generator's transaction; false with the driver's text.
bool generate(QSqlDatabase &db, const QDate &today, QString *error = nullptr);

// Only the latest finished groups get blanks (the large benchmark school).
inline constexpr int MaxGroups = 40;
inline constexpr int NewBlanks = 30;

} // namespace DemoCertificates
