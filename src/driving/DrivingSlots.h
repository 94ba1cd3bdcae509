#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

// Driving time slots: a slot is written "HH:mm - HH:mm" in the week rows and
// in the slot sets (grafik_hours), eight places per set, an empty text for
// an unused place. Row 1 of grafik_hours is the school's default set.
namespace DrivingSlots {

inline constexpr int Places = 8;
inline constexpr qint64 DefaultSetId = 1;

struct Slot
{
    QTime start, end;
    // Whole minutes from start to end; negative when the end is not later.
    int minutes() const { return start.secsTo(end) / 60; }
    QString text() const;
    bool overlaps(const Slot &other) const { return start < other.end && other.start < end; }
};

// One place of the slot dialog.
struct Choice
{
    bool ticked = false;
    Slot slot;
};

// The slot of a stored text; nullopt for an empty or malformed one (a school
// may have typed anything into an old file), never a crash.
std::optional<Slot> parse(const QString &text);
// "1 ч. 30 мин." for 90 minutes, "2 ч. " for 120 (its blank kept, as the
// waybill prints it).
QString durationText(int minutes);

// The dialog's built-in places before a set is loaded.
QList<Choice> builtIn();
// The places of a set's eight texts: an empty or unreadable text is an
// unticked place keeping the built-in times.
QList<Choice> fromTexts(const QStringList &texts);
// The eight texts of the places: a ticked one written out, others empty.
QStringList texts(const QList<Choice> &choices);

// The refusal for the places as ticked (every ticked slot ends after it
// starts, no two overlap), or an empty text.
QString validate(const QList<Choice> &choices);
// "первого", "второго" … for slot number 1 … 8.
QString ordinalGenitive(int number);

// The eight texts of a set; nullopt on failure, eight empty texts when the
// row is missing.
std::optional<QStringList> load(const QSqlDatabase &db, qint64 setId, QString *error = nullptr);
// Overwrites the default set (row 1, created when missing).
bool saveDefault(const QSqlDatabase &db, const QStringList &texts, QString *error = nullptr);
// Appends a set; its key (from the insert itself), 0 on failure.
qint64 append(const QSqlDatabase &db, const QStringList &texts, QString *error = nullptr);

} // namespace DrivingSlots
