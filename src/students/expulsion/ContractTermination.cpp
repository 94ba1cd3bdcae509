#include "students/expulsion/ContractTermination.h"

#include "db/SchoolRecord.h"
#include "db/TraineeRecord.h"
#include "documents/TextForms.h"

namespace ContractTermination {

QString addressee(const QString &position)
{
    const QString p = position.trimmed();
    return p.isEmpty() ? QString() : p + QStringLiteral("у ");
}

std::optional<DocumentFill> build(const QSqlDatabase &db, int studentId, const QDate &today, QString *error)
{
    TraineeRecord trainee;
    if (!trainee.load(db, studentId, error))
        return std::nullopt;
    SchoolRecord school;
    if (!school.load(db, error))
        return std::nullopt;

    DocumentFill doc(Template);
    doc.fill(QStringLiteral("#Ф_И_О#"), trainee.shortName())
        .fill(QStringLiteral("#ФИО_обуч#"), trainee.fullName() + QLatin1Char(' '))
        .fill(QStringLiteral("#Gruppa_number#"), trainee.gruppaNumber)
        .fill(QStringLiteral("#должность#"), addressee(school.text("school_ruk_dolj")))
        .fill(QStringLiteral("#сокр_название#"), school.text("school_short_name"))
        .fill(QStringLiteral("#ФИО_рук#"), school.headShortName())
        .fill(QStringLiteral("#date#"), Monthstr(QStringLiteral("day"), today))
        .fill(QStringLiteral("#month#"), QLatin1Char(' ') + Monthstr(QStringLiteral("month"), today))
        .fill(QStringLiteral("#year#"), QLatin1Char(' ') + Monthstr(QStringLiteral("year"), today));
    return doc;
}

} // namespace ContractTermination
