#include "training/GroupDeletion.h"

#include "common/Prompter.h"
#include "training/GroupRegister.h"

namespace GroupDeletion {

QString studentsQuestion(int count)
{
    return QStringLiteral("В группе ") + QString::number(count) + QStringLiteral(" обучающихся! ")
           + QStringLiteral("Они также будут удалены из базы!");
}

namespace {

void report(const QString &error)
{
    prompter().failure(QStringLiteral("Группа не удалена. Данные в базе остались прежними."), error);
}

} // namespace

bool run(QSqlDatabase db, int groupId, const QString &number)
{
    if (groupId <= 0 || !prompter().question(number, QuestionCaption))
        return false;
    bool withStudents = false;
    // A second round only when someone was enrolled while the first
    // question was open.
    for (int round = 0; round < 2; ++round) {
        QString error;
        const int count = GroupRegister::studentCount(db, groupId, &error);
        if (count < 0) {
            report(error);
            return false;
        }
        if (count > 0 && !prompter().question(studentsQuestion(count), StudentsCaption))
            return false;
        withStudents = count > 0;
        switch (GroupRegister::remove(db, groupId, withStudents, &error)) {
        case GroupRegister::RemoveResult::Removed: return true;
        case GroupRegister::RemoveResult::Failed: report(error); return false;
        case GroupRegister::RemoveResult::HasStudents: break;
        }
    }
    return false;
}

} // namespace GroupDeletion
