#pragma once

#include "documents/DocumentFill.h"
#include "training/timetable/TimetableBook.h"

#include <QMap>

#include <functional>
#include <optional>

// The printed timetable, the class journal and the lesson plan of a group.
namespace TimetableDocuments {

QString timetableTemplate();
// Empty for a category without a journal.
QString journalTemplate(int categoryId);
QString lessonPlanFile(int categoryId);

inline const QString JournalMissingText = QStringLiteral("Файл не найден!");
// The refusal of "План занятий" for a category whose file is missing.
QString lessonPlanMissingText(int categoryId);

// Markers of the timetable template and how often each is filled.
QMap<QString, int> timetableMarkers();

// The timetable of the group with its rows in the order given (the grid's).
std::optional<DocumentFill> timetable(const QSqlDatabase &db, const TimetableBook::Group &group,
    const QList<Timetable::Lesson> &lessons, QString *error = nullptr);

// The journal's fixed markers and, per category, its subject marker
// families: "#<key>_т_<n>#" and "#<key>_п_<n>#" (each twice, for the
// attendance grid and the record of lessons), "#преподаватель_<key>#".
inline const QStringList TraineeMarkers{QStringLiteral("#stud#"), QStringLiteral("#др#"), QStringLiteral("#мр#"),
    QStringLiteral("#мс#"), QStringLiteral("#мж#")};
// A trainee's surname and initials on every attendance grid.
inline const QString GridNameMarker = QStringLiteral("#фио#");
inline constexpr int TraineeSlots = 30;
QString lessonMarker(const QString &key, Timetable::Kind kind, int number);
QString teacherMarker(const QString &key);

struct Journal
{
    DocumentFill doc;
    int trainees = 0; // of the group
    int traineePlaces = 0; // trainee places the template has
    QStringList leftOut; // trainees without a place
    int datesLeftOut = 0; // lessons without a place in their subject's pages
};
using Progress = std::function<void(int done, int total)>;

// Reads the group's trainees and lessons and lists the journal's fills;
// every place of the template is filled, those without a value emptied.
std::optional<Journal> journal(const QSqlDatabase &db, const TimetableBook::Group &group,
    QString *error = nullptr, const Progress &progress = {});

// What the user is told after the journal when something had no place in it;
// empty when everything fitted.
QString leftOutText(const Journal &journal);

} // namespace TimetableDocuments
