#include "students/lists/GroupActions.h"

#include "common/Prompter.h"
#include "db/Sql.h"
#include "training/GroupRegister.h"

namespace GroupActions {

const QStringList &captions()
{
    static const QStringList c { QStringLiteral("Удалить группу"), QStringLiteral("Перевести в архив"),
        QStringLiteral("Редактировать группу"), QStringLiteral("Восстановить из архива") };
    return c;
}

namespace {

void report(const QString &what, const QString &error)
{
    prompter().message(
        what + QStringLiteral("\n") + error, QStringLiteral("Ошибка!"), Prompter::Icon::Critical);
}

// All or nothing: a half-archived group would show archived with trainees
// still studying, or the other way round.
bool setArchived(QSqlDatabase db, int groupId, bool archived, QString *error)
{
    Sql::Transaction tx(db);
    const Sql::Params group { { QStringLiteral("id"), groupId } };
    const Sql::Params trainees { { QStringLiteral("id"), groupId },
        { QStringLiteral("reason"), GraduatedReason } };
    if (archived)
        return tx.begun(error)
            && Sql::exec(
                db, QStringLiteral("UPDATE gruppa SET gruppa_arhive = 1, row_version = row_version + 1 WHERE gruppa_id = :id"), group, error)
            && Sql::exec(db,
                QStringLiteral("UPDATE student SET student_deleted = 1, student_del_why = :reason, row_version = row_version + 1"
                               " WHERE gruppa_id = :id AND (student_deleted = 0 OR student_deleted IS NULL)"),
                trainees, error)
            && tx.commit(error);
    return tx.begun(error)
        && Sql::exec(
            db, QStringLiteral("UPDATE gruppa SET gruppa_arhive = 0, row_version = row_version + 1 WHERE gruppa_id = :id"), group, error)
        && Sql::exec(db,
            QStringLiteral("UPDATE student SET student_deleted = 0, student_del_why = '', row_version = row_version + 1"
                           " WHERE gruppa_id = :id AND student_deleted = 1 AND student_del_why = :reason"),
            trainees, error)
        && tx.commit(error);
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
                + QStringLiteral(" обучающихся! ") + QStringLiteral("Они также будут удалены из базы!"),
            QStringLiteral("Внимание!")))
        return false;
    switch (GroupRegister::remove(db, groupId, count > 0, &error)) {
    case GroupRegister::RemoveResult::Removed:
        break;
    case GroupRegister::RemoveResult::HasStudents:
        // Someone was enrolled while the question was open: the user agreed
        // to an empty group only.
        report(QStringLiteral("Группа не удалена."), QStringLiteral("В группу зачислены новые обучающиеся."));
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
        || !prompter().question(QStringLiteral("Группа ") + number
                + QStringLiteral(" будет переведена в архив. ")
                + QStringLiteral("Студенты группы будут считаться завершившими обучение в автошколе"),
            QStringLiteral("Перевести группу в архив?")))
        return false;
    QString error;
    if (!setArchived(db, groupId, true, &error)) {
        report(QStringLiteral("Группа не переведена в архив."), error);
        return false;
    }
    prompter().message(QStringLiteral("Группа успешно перенесена в архив."));
    return true;
}

bool restore(QSqlDatabase db, int groupId, const QString &number)
{
    if (groupId <= 0
        || !prompter().question(
            QStringLiteral("Группа ") + number + QStringLiteral(" будет восстановлена из архива. "),
            QStringLiteral("Восстановить группу из архива?")))
        return false;
    QString error;
    if (!setArchived(db, groupId, false, &error)) {
        report(QStringLiteral("Группа не восстановлена из архива."), error);
        return false;
    }
    prompter().message(QStringLiteral("Группа успешно восстановлена из архива."));
    return true;
}

} // namespace GroupActions
