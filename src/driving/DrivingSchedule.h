#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The driving weeks of the instructors (table grafik): one row per
// instructor, Monday and time slot, a trainee's key per weekday. Every
// change runs in one write transaction and checks the database, not what a
// screen happens to list.
namespace DrivingSchedule {

inline constexpr int Days = 7;

// grafik_pon … grafik_vos.
const QStringList &dayColumns();
// "понедельник" … "воскресенье".
QString dayName(int day); // 0 … 6

namespace Messages {
extern const QString NoInstructor;
extern const QString NoSlots;
extern const QString NotMonday;
extern const QString WeekExists;
extern const QString NoSlotTicked;
} // namespace Messages

struct Instructor
{
    qint64 id = 0;
    QString family, name, otchestvo, vodUd;
    qint64 carId = 0;
    QString fullName() const;
    QString shortName() const;
};

struct Week
{
    QDate monday;
    qint64 carId = 0;
    bool archived = false;
    QString carModel;
    QDate sunday() const { return monday.addDays(6); }
};

struct Row
{
    qint64 id = 0;
    qint64 instructorId = 0;
    qint64 carId = 0;
    QDate monday;
    QString time;
    std::array<qint64, Days> students{}; // 0 = free
    qint64 hoursId = 0;
    bool archived = false;
};

// Every instructor in table order; nullopt on failure.
std::optional<QList<Instructor>> instructors(const QSqlDatabase &db, QString *error = nullptr);
std::optional<Instructor> instructor(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

// The instructor's weeks by Monday, vehicle and archive state.
std::optional<QList<Week>> weeks(
    const QSqlDatabase &db, qint64 instructorId, bool withArchived, QString *error = nullptr);
// The slot rows of a week in the order they were created.
std::optional<QList<Row>> rows(const QSqlDatabase &db, qint64 instructorId, const QDate &monday,
    bool activeOnly = false, QString *error = nullptr);

// What a change did: refused (refusal says why, nothing written) or failed
// (error holds the driver's text, nothing written).
struct Result
{
    bool ok = false;
    QString refusal;
    QString error;
};

// A week of the slots given (texts "HH:mm - HH:mm", empty ones skipped).
// Refused when the instructor already has rows for that Monday, archived
// ones included, or when the Monday is not one.
Result create(const QSqlDatabase &db, qint64 instructorId, qint64 carId, const QDate &monday,
    const QStringList &slotTexts, qint64 hoursId);
// Copies the week's rows, trainees included, to the next Monday; refused
// when that week exists (archived included) or when a copied booking clashes.
Result duplicate(const QSqlDatabase &db, qint64 instructorId, const QDate &monday);
Result setArchived(const QSqlDatabase &db, qint64 instructorId, const QDate &monday, bool archived);
Result remove(const QSqlDatabase &db, qint64 instructorId, const QDate &monday);
// Writes the day cells of the rows; refused, naming each clash, when a
// booking clashes with another booking of that Monday.
Result save(const QSqlDatabase &db, const QList<Row> &rows);

// A booking that cannot be: the cell (row index in the list checked, day)
// and what it clashes with.
struct Clash
{
    int row = 0;
    int day = 0;
    QString text;
};

// The clashes of the rows' bookings with each other and with every other
// booking of the same Mondays not in the archive: the same trainee, the same
// vehicle or the same instructor in overlapping slots of a day.
std::optional<QList<Clash>> clashes(const QSqlDatabase &db, const QList<Row> &rows, QString *error = nullptr);
QString clashRefusal(const QList<Clash> &clashes);

// A trainee's driving booked (every week not in the archive) against the
// driving hours of the plan of the group's category.
struct TraineeHours
{
    QString name; // surname and initials
    int bookedMinutes = 0;
    int planHours = 0;
    QString text() const;
};
std::optional<TraineeHours> traineeHours(const QSqlDatabase &db, qint64 studentId, QString *error = nullptr);

// Surname and initials of trainees by key (the keys that exist).
std::optional<QHash<qint64, QString>> traineeNames(
    const QSqlDatabase &db, const QList<qint64> &ids, QString *error = nullptr);

} // namespace DrivingSchedule
