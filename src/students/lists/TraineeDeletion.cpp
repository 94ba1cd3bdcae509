#include "students/lists/TraineeDeletion.h"

#include "common/Prompter.h"
#include "db/Sql.h"

namespace TraineeDeletion {

bool run(QSqlDatabase db, int studentId, const QString &fullName)
{
    if (studentId <= 0 || !prompter().question(fullName, QuestionCaption))
        return false;
    QString error;
    int deleted = 0;
    if (!Sql::exec(db, QStringLiteral("DELETE FROM student WHERE student_id = :id"),
            { { QStringLiteral("id"), studentId } }, &error, &deleted)) {
        prompter().failure(QStringLiteral("Обучающийся не удален. Данные в базе остались прежними."), error);
        return false;
    }
    return deleted > 0;
}

} // namespace TraineeDeletion
