#pragma once

#include "training/timetable/Timetable.h"

#include <QSqlDatabase>

#include <optional>

// The timetable in the database: the active groups, one group with its class
// periods and plan subjects read by key, its class rows, the teachers, and
// adding and deleting a row.
namespace TimetableBook {

struct GroupItem
{
    int id = 0;
    QString number;
};
// Groups not in the archive, in table order.
std::optional<QList<GroupItem>> activeGroups(const QSqlDatabase &db, QString *error = nullptr);

struct Group
{
    int id = 0;
    QString number;
    int categoryId = 0;
    QString categoryName;
    QDate start;
    QDate end;
    QStringList periods; // the two class periods, "HH:mm - HH:mm"; fewer when not set
    QList<Timetable::PlanSubject> plan;
};
// Nullopt with a reason when the group is gone or the database fails.
std::optional<Group> loadGroup(const QSqlDatabase &db, int groupId, QString *error = nullptr);

// The plan rows of a category whose subject has a short name, in plan order.
std::optional<QList<Timetable::PlanSubject>> plan(
    const QSqlDatabase &db, int categoryId, QString *error = nullptr);

std::optional<QList<Timetable::Lesson>> lessons(const QSqlDatabase &db, int groupId, QString *error = nullptr);

struct Teacher
{
    int id = 0;
    QString fullName;
    QString shortName; // as the timetable stores it
};
std::optional<QList<Teacher>> teachers(const QSqlDatabase &db, QString *error = nullptr);

// What the input strip holds; empty texts are fields not chosen.
struct Entry
{
    QDate date;
    QString time;
    QString subject;
    QString kind; // "Т" or "ПЗ"
    QString topic; // "1" … "20"
    QString teacher; // short name
    QString hours; // "2" or "1"
};

// The refusal of an entry for the group, empty when it may be written.
QString refusal(const Group &group, const Entry &entry);

// Writes the entry (checked first) and returns the new row's key; 0 with
// the refusal or the driver's text in error.
int add(const QSqlDatabase &db, const Group &group, const Entry &entry, QString *error = nullptr);
bool remove(const QSqlDatabase &db, int lessonId, QString *error = nullptr);

QString dateOutsideText(const Group &group);
QString emptyPlanText(const Group &group);

} // namespace TimetableBook
