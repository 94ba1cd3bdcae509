/*
 * Loads row 1 of SCHOOL and the licence row it names, then serves their columns as trimmed text or
 * dates, reading from the licence row for "license_" columns.
 */
#include "db/SchoolRecord.h"

#include "db/Sql.h"
#include "documents/TextForms.h"

bool SchoolRecord::load(const QSqlDatabase &db, QString *error)
{
    const auto s
        = Sql::row(db, QStringLiteral("SELECT * FROM SCHOOL WHERE school_id = :id"), { { "id", 1 } }, error);
    if (!s)
        return false;
    school = *s;
    // The school's licence is the single row the school points at.
    const QVariant key = school.value(QStringLiteral("license_id"));
    // A school without a license_id falls back to licence row 1.
    const auto l = Sql::row(db, QStringLiteral("SELECT * FROM license WHERE license_id = :id"),
        { { "id", key.isNull() ? QVariant(1) : key } }, error);
    if (!l)
        return false;
    license = *l;
    return true;
}

QString SchoolRecord::text(const QString &column) const
{
    // The prefix alone decides the row, so a SCHOOL column named license_… would be looked up in
    // the licence row.
    const QVariantMap &from = column.startsWith(QLatin1String("license_")) ? license : school;
    return Sql::text(from, column);
}

QDate SchoolRecord::date(const QString &column) const
{
    const QVariantMap &from = column.startsWith(QLatin1String("license_")) ? license : school;
    return Sql::toDate(from.value(column));
}

QString SchoolRecord::headShortName() const
{
    return TextForms::headShortName(text(QStringLiteral("school_ruk_f")),
        text(QStringLiteral("school_ruk_n")), text(QStringLiteral("school_ruk_o")));
}
