#pragma once

#include "documents/DocumentFill.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The orders and acts about a whole group or the school: each gathers its
// values by key, lists them in the order they are filled and returns the
// document ready to show (or to save, in tests). Nothing is written to the
// database. A failed read returns nothing with the reason in error.
namespace GroupOrders {

inline const QString ExamAdmissionTemplate
    = QStringLiteral("ГИБДД/шаблон/Приказ о допуске к квалификационному экзамену в ГИБДД.rtf");
inline const QString GraduationTemplate
    = QStringLiteral("Окончание автошколы/шаблон/Приказ о выпуске учебной группы.rtf");
inline const QString ExpulsionTemplate
    = QStringLiteral("Окончание автошколы/шаблон/Приказ об отчислении из автошколы.rtf");
inline const QString WriteOffTemplate
    = QStringLiteral("Окончание автошколы/шаблон/АКТ О списании бланков строгой отчетности (Свидетельств).rtf");
inline const QString AttestationTemplate = QStringLiteral(
    "Результаты обучения/шаблон/Приказ-положение о промежут. аттестации и квалиф. экзамене.rtf");
inline const QString CalendarTemplate
    = QStringLiteral("Теоретические занятия/шаблон/Календарный учебный график.rtf");
inline const QString CalendarTemplateNoCity
    = QStringLiteral("Теоретические занятия/шаблон/Календарный учебный график_A_M_A1_B1.rtf");

// The order admitting the group's current trainees to the qualification
// examination at the traffic police, with their certificates.
std::optional<DocumentFill> examAdmission(
    const QSqlDatabase &db, int groupId, const QDate &today, QString *error = nullptr);

// The order on the graduation of the group's current trainees.
std::optional<DocumentFill> graduation(
    const QSqlDatabase &db, int groupId, const QDate &today, QString *error = nullptr);

// The order expelling trainees from a group: the trainees as the caller
// names them, the group and the reason.
std::optional<DocumentFill> expulsion(const QSqlDatabase &db, const QString &trainees, int groupId,
    const QString &reason, const QDate &today, QString *error = nullptr);
// The same for trainees given by key (all of one group): their full names,
// by surname, and their group.
std::optional<DocumentFill> expulsion(const QSqlDatabase &db, const QList<int> &studentIds,
    const QString &reason, const QDate &today, QString *error = nullptr);

// The act writing off spoiled certificate blanks, dated today.
std::optional<DocumentFill> writeOffAct(const QSqlDatabase &db, const QDate &today, QString *error = nullptr);

// The order and regulations on interim attestation and the qualification examination.
std::optional<DocumentFill> attestationOrder(const QSqlDatabase &db, QString *error = nullptr);

// What the calendar-schedule dialog gives: the five milestone dates in the
// dialog's order, the chairman and the chosen members of the commission.
struct CalendarChoice
{
    std::array<QDate, 5> dates {};
    QString chairman;
    QStringList members;
};

// The template of a group's category: motorcycles and B1 have no city driving.
QString calendarTemplate(int categoryId);

// The calendar training schedule of the group.
std::optional<DocumentFill> calendarSchedule(
    const QSqlDatabase &db, int groupId, const CalendarChoice &choice, QString *error = nullptr);

// "05 января 2026 г." preceded by a blank, as the schedule's milestones read.
QString milestoneText(const QDate &date);
// The members joined by ", " and closed by "."; empty without members.
QString membersText(const QStringList &members);

} // namespace GroupOrders
