#include "students/lists/AdmissionOrder.h"

#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "documents/TextForms.h"
#include "students/lists/GroupTraineesModel.h"

namespace AdmissionOrder {

std::optional<DocumentFill> build(const QSqlDatabase &db, int groupId, const QDate &today, QString *error)
{
    const auto number
        = Sql::value(db, QStringLiteral("SELECT gruppa_number FROM gruppa WHERE gruppa_id = :id"),
            { { QStringLiteral("id"), groupId } }, error);
    if (!number)
        return std::nullopt;
    if (!number->isValid()) {
        if (error)
            *error = QStringLiteral("Группа не найдена.");
        return std::nullopt;
    }

    GroupTraineesModel trainees;
    if (!trainees.reload(db, groupId, error))
        return std::nullopt;
    DocumentFill::Table table;
    table.header = { QStringLiteral("№ п/п"), QStringLiteral("Фамилия, имя и отчество обучающихся") };
    table.widthFactors = { 0.25, 1.2 };
    int n = 0;
    for (const GroupTraineesModel::Trainee &t : trainees.trainees())
        if (!t.leftGroup())
            table.rows.append({ QString::number(++n), t._fio_student() });

    SchoolRecord school;
    if (!school.load(db, error))
        return std::nullopt;

    DocumentFill doc(Template);
    doc.fill(QStringLiteral("#номер_группы#"), QLatin1Char(' ') + number->toString(), 2);
    doc.table(table);
    doc.fill(QStringLiteral("#date#"), Monthstr(QStringLiteral("day"), today) + QLatin1Char(' '))
        .fill(QStringLiteral("#month#"), Monthstr(QStringLiteral("month"), today))
        .fill(QStringLiteral("#year#"), Monthstr(QStringLiteral("year"), today))
        .fill(QStringLiteral("#название_школы#"), school.text("school_short_name"))
        .fill(QStringLiteral("#должность#"), school.text("school_ruk_dolj") + QLatin1Char(' '))
        .fill(QStringLiteral("#Ф_И_О#"), school.headShortName())
        .fill(QStringLiteral("#насел_пункт#"), school.text("school_nas_punkt") + QLatin1Char(' '));
    return doc;
}

} // namespace AdmissionOrder
