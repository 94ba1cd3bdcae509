/*
 * Builds the instruction sign-off sheet for one group. It reads the group's number and dates by
 * key, then all its trainees through GroupList::Trainee::ofGroup, and fills a DocumentFill from
 * Template with a numbered name table and the day, month and year of today, the start and the end.
 * A missing group or a failed read returns nothing, with the reason in error.
 */
#include "group_documents/list/InstructionRegister.h"

#include "db/Sql.h"
#include "documents/TextForms.h"
#include "group_documents/list/GroupListTrainees.h"

namespace InstructionRegister {

std::optional<DocumentFill> build(const QSqlDatabase &db, int groupId, const QDate &today, QString *error)
{
    const auto group = Sql::row(db,
        QStringLiteral(
            "SELECT gruppa_number, gruppa_start_date, gruppa_end_date FROM gruppa WHERE gruppa_id = :id"),
        { { QStringLiteral("id"), groupId } }, error);
    // Nothing back means the read itself failed. An empty record means no group has this key, and
    // that case gets its own message below.
    if (!group)
        return std::nullopt;
    if (group->isEmpty()) {
        if (error)
            *error = QStringLiteral("Группа не найдена.");
        return std::nullopt;
    }
    // ofGroup includes expelled trainees, so each trainee ever placed in the group gets a row to
    // sign.
    const std::optional<QList<GroupList::Trainee>> trainees = GroupList::Trainee::ofGroup(db, groupId, error);
    if (!trainees)
        return std::nullopt;

    DocumentFill::Table table;
    table.header = { QStringLiteral("№ п/п"), QStringLiteral("Фамилия, имя и отчество обучающихся"),
        QStringLiteral("Подпись инструктируемого") };
    // Room for the names and the signatures rather than for the number.
    table.widthFactors = { 0.35, 1.6, 1.05 };
    int n = 0;
    // Rows are numbered from 1 in the order ofGroup returns. The third cell stays empty so it can
    // be signed by hand.
    for (const GroupList::Trainee &t : *trainees)
        table.rows << QStringList { QString::number(++n), TextForms::fullName(t.family, t.name, t.otchestvo),
            QString() };

    const QDate start = Sql::toDate(group->value(QStringLiteral("gruppa_start_date")));
    const QDate end = Sql::toDate(group->value(QStringLiteral("gruppa_end_date")));
    DocumentFill doc(Template);
    doc.fill(QStringLiteral("#Gruppa_number#"), Sql::text(*group, QStringLiteral("gruppa_number")));
    doc.table(table);
    doc.fill(QStringLiteral("#date#"), Monthstr(QStringLiteral("day"), today))
        .fill(QStringLiteral("#month#"), Monthstr(QStringLiteral("month"), today))
        .fill(QStringLiteral("#year#"), Monthstr(QStringLiteral("year"), today))
        .fill(QStringLiteral("#day_01#"), Monthstr(QStringLiteral("day"), start))
        .fill(QStringLiteral("#month_01#"), Monthstr(QStringLiteral("month"), start))
        .fill(QStringLiteral("#year_01#"), Monthstr(QStringLiteral("year"), start))
        .fill(QStringLiteral("#day_02#"), Monthstr(QStringLiteral("day"), end))
        .fill(QStringLiteral("#month_02#"), Monthstr(QStringLiteral("month"), end))
        .fill(QStringLiteral("#year_02#"), Monthstr(QStringLiteral("year"), end));
    return doc;
}

} // namespace InstructionRegister
