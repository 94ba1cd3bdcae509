#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <optional>

// The training groups with their weekday and class-time rows.
namespace GroupRegister {

struct Category
{
    int id = 0;
    QString name;
};

struct Group
{
    int id = 0;
    QString number;
    int categoryId = 0;
    QString categoryName;
    QDate start;
    QDate end;
    int daysId = 0;
    int hoursId = 0;
    QString vid;
    QString type;
    int max = 0;
    bool archived = false;
    int rowVersion = 0; // the row's version when read; update() writes only over that one
};

// "Вид обучения" and "Тип группы" in list order.
const QStringList &kinds();
const QStringList &types();

// Categories in table order, each with its real key.
QList<Category> categories(const QSqlDatabase &db, QString *error = nullptr);
// Every group in table order with its category's name.
QList<Group> all(const QSqlDatabase &db, QString *error = nullptr);
std::optional<Group> load(const QSqlDatabase &db, int id, QString *error = nullptr);

// True when another group than exceptId already has this number (blanks
// around it and letter case do not count: groups are looked up by number).
bool numberTaken(const QSqlDatabase &db, const QString &number, int exceptId = 0);

// The group the trainee is in; 0 when unknown.
int groupOfTrainee(const QSqlDatabase &db, int studentId, QString *error = nullptr);

// Trainees still in the group; -1 on a database error.
int studentCount(const QSqlDatabase &db, int groupId, QString *error = nullptr);

// Weekdays Monday first. Appends a days row and returns its key, 0 on error.
int appendDays(QSqlDatabase db, const std::array<bool, 7> &days, QString *error = nullptr);
std::optional<std::array<bool, 7>> days(const QSqlDatabase &db, int daysId);

// The refusals of the class-time dialog, in order: an end before its start.
QStringList checkClassTimes(const QTime &start1, const QTime &end1, const QTime &start2, const QTime &end2);
// Appends an hours row (times on day zero) and returns its key, 0 on error.
int appendHours(QSqlDatabase db, const QTime &start1, const QTime &end1, const QTime &start2,
    const QTime &end2, QString *error = nullptr);

// Inserts a new group or overwrites group.id; a days or hours key of 0
// keeps the stored one on update. Returns the group's key, 0 on error.
// update() refuses with RowVersion::changedText() when the row no longer
// has group.rowVersion (changed or deleted on another workstation).
int insert(QSqlDatabase db, const Group &group, QString *error = nullptr);
bool update(QSqlDatabase db, const Group &group, QString *error = nullptr);

enum class RemoveResult { Removed, HasStudents, Failed };
// Deletes the group and, when withStudents, its trainees, in one
// transaction. Without withStudents a group that has trainees is left alone
// (HasStudents), so no trainee ever points at a deleted group.
RemoveResult remove(QSqlDatabase db, int groupId, bool withStudents, QString *error = nullptr);

} // namespace GroupRegister
