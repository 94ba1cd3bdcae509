#include "students/lists/TraineeDeletion.h"

#include "common/Prompter.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace TraineeDeletion {

bool run(QSqlDatabase db, int studentId, const QString &fullName)
{
    if (studentId <= 0 || !prompter().question(fullName, QuestionCaption))
        return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM student WHERE student_id = ?"));
    q.addBindValue(studentId);
    if (!q.exec()) {
        prompter().message(QStringLiteral("Обучающийся не удален.\n") + q.lastError().text(),
                           QStringLiteral("Ошибка!"), Prompter::Icon::Critical);
        return false;
    }
    return q.numRowsAffected() > 0;
}

} // namespace TraineeDeletion
