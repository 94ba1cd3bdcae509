#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// "Действия с группой" of the trainee lists: delete, archive, restore. Each
// asks its Yes/No question through prompter(), changes the database in one
// transaction and reports the outcome; No changes nothing.
namespace GroupActions {

enum class Action { Delete, Archive, Edit, Restore };

// Entries of the action list, in the order of Action.
const QStringList &captions();

// The reason the archive step gives the trainees it marks; restoring
// brings back only those, not trainees expelled for another reason.
inline const QString GraduatedReason = QStringLiteral("В связи с окончанием обучения");

// Each returns true when the database changed.
bool deleteGroup(QSqlDatabase db, int groupId, const QString &number);
bool archive(QSqlDatabase db, int groupId, const QString &number);
bool restore(QSqlDatabase db, int groupId, const QString &number);

} // namespace GroupActions
