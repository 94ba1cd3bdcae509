#pragma once

#include "documents/DocumentFill.h"

#include <QDate>
#include <QSqlDatabase>

#include <optional>

// "Приказ О допуске к практическому вождению в условиях реального ДД": the
// order admitting a group's trainees to driving in real traffic.
namespace AdmissionOrder {

inline const QString Template =
    QStringLiteral("Вождение/шаблон/Приказ о допуске к практическому вождению в условиях реального ДД.rtf");

// The filled document for the group, dated today; nothing when the group
// cannot be read (error holds why). The table lists the trainees by surname
// as the trainee grid shows them.
std::optional<DocumentFill> build(const QSqlDatabase &db, int groupId, const QDate &today,
                                  QString *error = nullptr);

} // namespace AdmissionOrder
