#pragma once

#include "documents/DocumentFill.h"
#include "staff/Vehicle.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

#include <optional>

// "Приказ о зачислении на обучение": the order enrolling a group, naming its
// leading teacher and the instructors with the vehicles they train on.
namespace EnrolmentOrder {

inline const QString Template = QStringLiteral("Учебные группы/шаблон/Приказ о зачислении на обучение.rtf");
constexpr int MaxPairs = 10;

struct Pair
{
    QString instructor; // full name
    std::optional<Vehicles::Vehicle> vehicle; // none chosen
};

// The filled order for the group, dated today. Pairs without an instructor
// are dropped; the template's unused pair rows go. Nothing when the group
// cannot be read (error says why).
std::optional<DocumentFill> build(const QSqlDatabase &db, int groupId, const QString &teacher,
    const QList<Pair> &pairs, const QDate &today, QString *error = nullptr);

} // namespace EnrolmentOrder
