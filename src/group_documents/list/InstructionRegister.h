#pragma once

#include "documents/DocumentFill.h"

#include <QDate>
#include <QSqlDatabase>

#include <optional>

// "Лист регистрации инструктажа": the sheet on which the group's trainees
// sign for the safety instruction before driving.
namespace InstructionRegister {

inline const QString Template = QStringLiteral("Вождение/шаблон/Лист регистрации инструктажа.rtf");

// The filled sheet for the group, dated today; nothing when the group
// cannot be read (error says why).
std::optional<DocumentFill> build(
    const QSqlDatabase &db, int groupId, const QDate &today, QString *error = nullptr);

} // namespace InstructionRegister
