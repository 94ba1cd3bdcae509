/*
 * Builds the printed group list from the fields the user ticked. printedFields turns the settings'
 * screen order into the list of ticked fields. build takes those fields, reads the group number,
 * trainees and school record, and makes a table. It has one header per field and one row per
 * trainee, with cells from cellText. The table and the head's name and position, and today's date,
 * then fill the list template.
 */
#include "group_documents/list/GroupListDocument.h"

#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "documents/TextForms.h"
#include "group_documents/list/GroupListTrainees.h"

namespace GroupList {

QList<int> printedFields(const Settings &settings)
{
    QList<int> fields;
    // Walks the screen order, not field numbers, so the columns print as they stand on the screen;
    // out-of-range field numbers are dropped.
    for (int field : settings.order)
        if (field >= 0 && field < FieldCount && settings.checked[field])
            fields << field;
    return fields;
}

std::optional<DocumentFill> build(const QSqlDatabase &db, int groupId, const QList<int> &fields,
    const Settings &settings, const QDate &today, QString *error)
{
    // An empty field list is refused before any database read.
    if (fields.isEmpty()) {
        if (error)
            *error = QStringLiteral("Не выбрано ни одного поля для печати.");
        return std::nullopt;
    }
    const auto number
        = Sql::value(db, QStringLiteral("SELECT gruppa_number FROM gruppa WHERE gruppa_id = :id"),
            { { QStringLiteral("id"), groupId } }, error);
    if (!number)
        return std::nullopt;
    // An invalid value means the query found no row, so the group does not exist.
    if (!number->isValid()) {
        if (error)
            *error = QStringLiteral("Группа не найдена.");
        return std::nullopt;
    }
    const std::optional<QList<Trainee>> trainees = Trainee::ofGroup(db, groupId, error);
    if (!trainees)
        return std::nullopt;
    SchoolRecord school;
    if (!school.load(db, error))
        return std::nullopt;

    DocumentFill::Table table;
    for (int field : fields)
        table.header << settings.titles[field];
    for (int r = 0; r < trainees->size(); ++r) {
        QStringList row;
        // r is passed so the Num column shows r + 1.
        for (int field : fields)
            row << cellText(field, trainees->at(r), r, settings);
        table.rows << row;
    }
    // The running number takes 0.4 of a column; the others share what it
    // leaves, so the table still spans the page.
    if (fields.first() == Num && fields.size() > 1) {
        // The factors still sum to the field count. With 5 fields, rest = (5 − 0.4) / 4 = 1.15,
        // and 0.4 + 4 × 1.15 = 5. When Num is not first or stands alone, no factors are set.
        const double rest = (fields.size() - 0.4) / (fields.size() - 1);
        table.widthFactors << 0.4;
        for (int i = 1; i < fields.size(); ++i)
            table.widthFactors << rest;
    }

    DocumentFill doc(Template);
    doc.fill(QStringLiteral("#Gruppa_number#"), number->toString().trimmed());
    doc.table(table);
    doc.fill(QStringLiteral("#ФИО_рук#"), school.headShortName())
        .fill(QStringLiteral("#должность#"), TextForms::positionText(school.text("school_ruk_dolj")))
        .fill(QStringLiteral("#date#"), Monthstr(QStringLiteral("day"), today))
        .fill(QStringLiteral("#month#"), Monthstr(QStringLiteral("month"), today))
        .fill(QStringLiteral("#year#"), QLatin1Char(' ') + Monthstr(QStringLiteral("year"), today));
    return doc;
}

} // namespace GroupList
