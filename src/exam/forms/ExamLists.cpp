/*
 * Fills the group and teacher pickers of the protocol dialogs from Database::main(), and looks up
 * a group's category. A read error is reported through prompter, but the box is still filled with
 * whatever was read. Signals are blocked while a box is refilled and reset to no choice (index
 * -1), so callers must run their own update afterwards.
 */
#include "exam/forms/ExamLists.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "documents/TextForms.h"
#include "training/GroupRegister.h"

#include <QComboBox>

namespace ExamLists {

void fillGroups(QComboBox *box)
{
    QString error;
    // all() returns a list, so failure is recognised by a non-empty error text.
    const QList<GroupRegister::Group> groups = GroupRegister::all(Database::main(), &error);
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Список групп не прочитан."), error);
    // Without the blocker, clear, addItem and setCurrentIndex(-1) would each fire the dialog's
    // currentIndexChanged handler.
    const QSignalBlocker block(box);
    box->clear();
    for (const GroupRegister::Group &g : groups)
        if (!g.archived)
            box->addItem(g.number, g.id);
    box->setCurrentIndex(-1);
}

void fillTeachers(QComboBox *box)
{
    QString error;
    QStringList names;
    if (!Sql::forEach(Database::main(),
            QStringLiteral("SELECT prepod_family, prepod_name, prepod_otchestvo FROM prepod ORDER BY prepod_id"), {},
            [&](const Sql::Query &q) {
                names << TextForms::fullName(q.text(QStringLiteral("prepod_family")), q.text(QStringLiteral("prepod_name")),
                    q.text(QStringLiteral("prepod_otchestvo")));
            },
            &error))
        prompter().failure(QStringLiteral("Список преподавателей не прочитан."), error);
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(-1);
}

int categoryOfGroup(qint64 groupId)
{
    const auto g = GroupRegister::load(Database::main(), int(groupId));
    // 0 when the group cannot be loaded.
    return g ? g->categoryId : 0;
}

} // namespace ExamLists
