#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The demo school's examination results around the certificates already
// issued: the graded theory and driving parts with their attempts for every
// certificate holder, the group that finishes next with its theory results
// in, and last year's run of blanks with a few spoiled ones written off.
namespace DemoExam {

// Runs inside the demo generator's transaction, after the certificates;
// false with the driver's text.
bool generate(QSqlDatabase &db, const QDate &today, QString *error = nullptr);

} // namespace DemoExam
