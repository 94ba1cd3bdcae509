#include "students/lists/GroupActions.h"

#include "common/Prompter.h"
#include "training/GroupRegister.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace GroupActions {

const QStringList &captions()
{
    static const QStringList c{QStringLiteral("Удалить группу"), QStringLiteral("Перевести в архив"),
                               QStringLiteral("Редактировать группу"),
                               QStringLiteral("Восстановить из архива")};
    return c;
}

namespace {

void report(const QString &what, const QString &error)
{
    prompter().message(what + QStringLiteral("\n") + error, QStringLiteral("Ошибка!"), Prompter::Icon::Critical);
}

struct Statement
{
    QString sql;
    QVariantList values;
};

// All or nothing: a half-archived group would show archived with trainees
// still studying, or the other way round.
bool runInTransaction(QSqlDatabase &db, const QList<Statement> &statements, QString *error)
{
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    for (const Statement &s : statements) {
        QSqlQuery q(db);
        q.prepare(s.sql);
        for (const QVariant &v : s.values)
            q.addBindValue(v);
        if (!q.exec()) {
            *error = q.lastError().text();
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

} // namespace

bool deleteGroup(QSqlDatabase db, int groupId, const QString &number)
{
    if (groupId <= 0 || !prompter().question(number, QStringLiteral("Удалить группу?")))
        return false;
    QString error;
    const int count = GroupRegister::studentCount(db, groupId, &error);
    if (count < 0) {
        report(QStringLiteral("Группа не удалена."), error);
        return false;
    }
    if (count > 0
        && !prompter().question(QStringLiteral("В группе ") + QString::number(count)
                                    + QStringLiteral(" обучающихся! ")
                                    + QStringLiteral("Они также будут удалены из базы!"),
                                QStringLiteral("Внимание!")))
        return false;
    switch (GroupRegister::remove(db, groupId, count > 0, &error)) {
    case GroupRegister::RemoveResult::Removed:
        break;
    case GroupRegister::RemoveResult::HasStudents:
        // Someone was enrolled while the question was open: the user agreed
        // to an empty group only.
        report(QStringLiteral("Группа не удалена."),
               QStringLiteral("В группу зачислены новые обучающиеся."));
        return false;
    case GroupRegister::RemoveResult::Failed:
        report(QStringLiteral("Группа не удалена."), error);
        return false;
    }
    if (count == 0)
        prompter().message(QStringLiteral("Группа № ") + number + QStringLiteral(" удалена."));
    else
        prompter().message(QStringLiteral("Группа № ") + number + QStringLiteral(" удалена. Удалены также ")
                           + QString::number(count) + QStringLiteral(" обучающихся"));
    return true;
}

bool archive(QSqlDatabase db, int groupId, const QString &number)
{
    if (groupId <= 0
        || !prompter().question(QStringLiteral("Группа ") + number + QStringLiteral(" будет переведена в архив. ")
                                    + QStringLiteral("Студенты группы будут считаться завершившими обучение в автошколе"),
                                QStringLiteral("Перевести группу в архив?")))
        return false;
    QString error;
    if (!runInTransaction(db,
                          {{QStringLiteral("UPDATE gruppa SET gruppa_arhive = 1 WHERE gruppa_id = ?"), {groupId}},
                           {QStringLiteral("UPDATE student SET student_deleted = 1, student_del_why = ?"
                                           " WHERE gruppa_id = ? AND (student_deleted = 0 OR student_deleted IS NULL)"),
                            {GraduatedReason, groupId}}},
                          &error)) {
        report(QStringLiteral("Группа не переведена в архив."), error);
        return false;
    }
    prompter().message(QStringLiteral("Группа успешно перенесена в архив."));
    return true;
}

bool restore(QSqlDatabase db, int groupId, const QString &number)
{
    if (groupId <= 0
        || !prompter().question(QStringLiteral("Группа ") + number + QStringLiteral(" будет восстановлена из архива. "),
                                QStringLiteral("Восстановить группу из архива?")))
        return false;
    QString error;
    if (!runInTransaction(db,
                          {{QStringLiteral("UPDATE gruppa SET gruppa_arhive = 0 WHERE gruppa_id = ?"), {groupId}},
                           {QStringLiteral("UPDATE student SET student_deleted = 0, student_del_why = ''"
                                           " WHERE gruppa_id = ? AND student_deleted = 1 AND student_del_why = ?"),
                            {groupId, GraduatedReason}}},
                          &error)) {
        report(QStringLiteral("Группа не восстановлена из архива."), error);
        return false;
    }
    prompter().message(QStringLiteral("Группа успешно восстановлена из архива."));
    return true;
}

} // namespace GroupActions
