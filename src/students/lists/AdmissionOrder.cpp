#include "students/lists/AdmissionOrder.h"

#include "documents/TextForms.h"
#include "students/lists/GroupTraineesModel.h"

#include <QSqlError>
#include <QSqlQuery>

namespace AdmissionOrder {

std::optional<DocumentFill> build(const QSqlDatabase &db, int groupId, const QDate &today, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT gruppa_number FROM gruppa WHERE gruppa_id = ?"));
    q.addBindValue(groupId);
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError().isValid() ? q.lastError().text() : QStringLiteral("Группа не найдена.");
        return std::nullopt;
    }
    const QString number = q.value(0).toString();

    GroupTraineesModel trainees;
    if (!trainees.reload(db, groupId, error))
        return std::nullopt;
    DocumentFill::Table table;
    table.header = {QStringLiteral("№ п/п"), QStringLiteral("Фамилия, имя и отчество обучающихся")};
    table.widthFactors = {0.25, 1.2};
    int n = 0;
    for (const GroupTraineesModel::Trainee &t : trainees.trainees())
        table.rows.append({QString::number(++n), t._fio_student()});

    QString schoolName, position, head, place;
    q.prepare(QStringLiteral("SELECT school_short_name, school_ruk_dolj, school_ruk_f, school_ruk_n, school_ruk_o,"
                             " school_nas_punkt FROM school WHERE school_id = 1"));
    if (q.exec() && q.next()) {
        schoolName = q.value(0).toString();
        position = q.value(1).toString() + QLatin1Char(' ');
        head = TextForms::headShortName(q.value(2).toString(), q.value(3).toString(), q.value(4).toString());
        place = q.value(5).toString() + QLatin1Char(' ');
    }

    DocumentFill doc(Template);
    doc.fill(QStringLiteral("#номер_группы#"), QLatin1Char(' ') + number, 2);
    doc.table(table);
    doc.fill(QStringLiteral("#date#"), Monthstr(QStringLiteral("day"), today) + QLatin1Char(' '))
        .fill(QStringLiteral("#month#"), Monthstr(QStringLiteral("month"), today))
        .fill(QStringLiteral("#year#"), Monthstr(QStringLiteral("year"), today))
        .fill(QStringLiteral("#название_школы#"), schoolName)
        .fill(QStringLiteral("#должность#"), position)
        .fill(QStringLiteral("#Ф_И_О#"), head)
        .fill(QStringLiteral("#насел_пункт#"), place);
    return doc;
}

} // namespace AdmissionOrder
