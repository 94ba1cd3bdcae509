#pragma once

#include "documents/DocumentFill.h"

#include <QDate>
#include <QSqlDatabase>

#include <optional>

// "Заявление о расторжении договора": the trainee's application to the head
// of the school to end the contract for paid training.
namespace ContractTermination {

inline const QString Template
    = QStringLiteral("Окончание автошколы/шаблон/Заявление о расторжении договора.rtf");

// The application of the trainee studentId, dated today; nothing when the
// trainee or the school cannot be read (error holds why).
std::optional<DocumentFill> build(
    const QSqlDatabase &db, int studentId, const QDate &today, QString *error = nullptr);

// The head's position as the addressee: "Директор" becomes "Директору ";
// empty stays empty.
QString addressee(const QString &position);

} // namespace ContractTermination
