#pragma once

#include "documents/DocumentFill.h"
#include "group_documents/list/GroupListSettings.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

#include <optional>

// "Список группы": the trainees of a group with the columns the user ticked,
// in the order they stand on the screen, under their current titles.
namespace GroupList {

inline const QString Template = QStringLiteral("Учебные группы/шаблон/Список группы.rtf");

// The fields that print, in screen order: the ticked ones.
QList<int> printedFields(const Settings &settings);

// The filled list; nothing when the group cannot be read or no field is
// given (error says why).
std::optional<DocumentFill> build(const QSqlDatabase &db, int groupId, const QList<int> &fields,
    const Settings &settings, const QDate &today, QString *error = nullptr);

} // namespace GroupList
