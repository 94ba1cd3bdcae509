#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The curriculum of a category: subjects with their hours of theory,
// practical classes and intermediate attestation (edu_plan joined with
// teach_obj). Rows are never added or deleted here, only their hours changed.
namespace TrainingPlan {

struct Hours
{
    int theory = 0;
    int practice = 0;
    int attestation = 0;
    bool operator==(const Hours &) const = default;
};

struct Row
{
    int id = 0; // edu_plan_id
    QString subject;
    QString cycle;
    Hours hours;
};

// The category's rows by its key, in the order of their keys; nullopt with
// the driver's text on a database error.
std::optional<QList<Row>> load(const QSqlDatabase &db, int categoryId, QString *error = nullptr);

// "ИТОГО:" of the screen: theory and practice over every row. Attestation
// hours are shown per row but stay out of the totals.
struct Totals
{
    int theory = 0;
    int practice = 0;
    bool operator==(const Totals &) const = default;
};
Totals totals(const QList<Row> &rows);

// The three fields of the hours dialog, checked as typed. A refusal names
// the first field at fault (0 theory, 1 practice, 2 attestation).
struct HoursCheck
{
    std::optional<Hours> hours;
    int field = -1;
    QString message;
};
HoursCheck checkHours(const QString &theory, const QString &practice, const QString &attestation);
inline constexpr int MaxHours = 999;

// Writes new hours into one plan row, in one immediate transaction, only
// when the row still holds the hours the user saw (before): an edit made
// meanwhile at another workstation is never overwritten.
enum class SaveResult { Saved, Changed, Missing, Failed };
SaveResult saveHours(
    const QSqlDatabase &db, int planId, const Hours &before, const Hours &after, QString *error = nullptr);

inline const QString ChangedText
    = QStringLiteral("Часы этого предмета уже изменены на другом рабочем месте. Данные не сохранены; "
                     "на экране показаны часы, записанные в базе.");
inline const QString MissingText = QStringLiteral(
    "Строка учебного плана не найдена: возможно, её удалили на другом рабочем месте. Данные не сохранены.");

} // namespace TrainingPlan
