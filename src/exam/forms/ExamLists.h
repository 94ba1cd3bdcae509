#pragma once

#include <QtGlobal>

class QComboBox;

// The pickers the protocol dialogs share.
namespace ExamLists {

// Numbers of the groups not archived, in table order, each with its key; none chosen.
void fillGroups(QComboBox *box);
// Every teacher as "Фамилия Имя Отчество"; none chosen.
void fillTeachers(QComboBox *box);
// The category key of a group, 0 when unknown.
int categoryOfGroup(qint64 groupId);

} // namespace ExamLists
