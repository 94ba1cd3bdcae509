#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What runs out by a date: the compulsory motor insurance (ОСАГО) of the
// school's vehicles and the medical certificates of trainees still in
// training. The main window reminds of both once at start; the vehicle
// register colours its insurance column by the same rule.
namespace InsuranceReminder {

inline constexpr int WarnDays = 30;
// A driver's medical certificate is valid for a year unless config.ini says otherwise.
inline constexpr int DefaultMedicalMonths = 12;

enum class State { Unknown, Valid, EndsSoon, Ended };

// The state of something valid through lastDay: Unknown without a date;
// EndsSoon from WarnDays days ahead up to and including today; Ended after.
State state(const QDate &lastDay, const QDate &today);

// The last valid day of a medical certificate issued on issued.
QDate medicalLastDay(const QDate &issued, int months);

// One line per vehicle that needs attention, in table order.
QStringList vehicleLines(const QSqlDatabase &db, const QDate &today, QString *error = nullptr);
// One line per trainee, not expelled and in a group not archived, whose
// certificate has run out or runs out soon; by group, then surname.
QStringList traineeLines(
    const QSqlDatabase &db, const QDate &today, int medicalMonths, QString *error = nullptr);

// The box shown at start; empty when both lists are. Long lists are cut
// after MaxLines lines each, with the count of the rest.
inline constexpr int MaxLines = 15;
QString text(const QStringList &vehicles, const QStringList &trainees);
extern const QString Caption;

// config.ini, [Reminders]: ShowAtStart (anything but 0/false/no/нет keeps it
// on) and MedicalMonths (the certificate's validity, 1 … 120 months).
inline constexpr const char *Section = "Reminders";
inline constexpr const char *Key = "ShowAtStart";
inline constexpr const char *MonthsKey = "MedicalMonths";
bool enabled(const QString &iniPath);
int medicalMonths(const QString &iniPath);

// The start reminder on the main database: one box through the prompter when
// enabled and anything needs attention. True when a box was shown.
bool showAtStart();
bool showAtStart(const QSqlDatabase &db, const QString &iniPath, const QDate &today);

} // namespace InsuranceReminder
