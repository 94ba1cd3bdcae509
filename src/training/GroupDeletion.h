#pragma once

#include <QSqlDatabase>
#include <QString>

// "Удалить группу": the questions and the deletion of a group, with its
// trainees when the user agrees. Questions and errors go through prompter().
namespace GroupDeletion {

inline const QString QuestionCaption = QStringLiteral("Удалить группу?");
inline const QString StudentsCaption = QStringLiteral("Внимание!");
QString studentsQuestion(int count);

// True when the group is gone.
bool run(QSqlDatabase db, int groupId, const QString &number);

} // namespace GroupDeletion
