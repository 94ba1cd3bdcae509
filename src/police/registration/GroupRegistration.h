#pragma once

#include "documents/DocumentFill.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The application to the traffic police to register a training group: the
// group's schedule, the school's licence, three teachers and up to ten
// driving instructors, each chosen by key. Teachers and instructors are rows
// of the template's tables; a row is filled, or deleted when its place is
// left empty, in document order.
namespace GroupRegistration {

inline const QString Template = QStringLiteral("ГИБДД/шаблон/Заявление на регистрацию группы.rtf");

inline constexpr int TeacherSlots = 3; // first, second, first aid
inline constexpr int InstructorSlots = 10;

struct Person
{
    qint64 id = 0;
    QString fullName;
};

// The teaching staff and the driving instructors in table order, each as
// "Фамилия Имя Отчество" with its key.
std::optional<QList<Person>> teachers(const QSqlDatabase &db, QString *error = nullptr);
std::optional<QList<Person>> instructors(const QSqlDatabase &db, QString *error = nullptr);

// The subjects of the group's curriculum the subject picker offers.
std::optional<QStringList> offeredSubjects(const QSqlDatabase &db, int groupId, QString *error = nullptr);

// What the dialog collected; a key of 0 is a place left empty.
struct Choice
{
    int groupId = 0;
    std::array<qint64, TeacherSlots> teachers {};
    QString subjects1; // the picker's text for the first teacher
    QString subjects2;
    std::array<qint64, InstructorSlots> instructors {};
};

// Whole years of driving since the date, counted as days / 365.25; "-" for
// no date or less than a year.
QString experience(const QDate &since, const QDate &today);

// The filled application; nothing (with error) when the group or a chosen
// person cannot be read.
std::optional<DocumentFill> application(
    const QSqlDatabase &db, const Choice &choice, const QDate &today, QString *error = nullptr);

} // namespace GroupRegistration
