#pragma once

#include <QSqlDatabase>
#include <QString>

// "Удалить" on the trainee lists.
namespace TraineeDeletion {

inline const QString QuestionCaption = QStringLiteral("Удалить данные об обучающемся?");

// Asks with the full name and deletes the trainee's row on Yes. The payment
// plan with its payments, the previous licence and the representative stay:
// money received is still on the books. True when the row is gone.
bool run(QSqlDatabase db, int studentId, const QString &fullName);

} // namespace TraineeDeletion
