#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// The school as every document names it: row 1 of SCHOOL with its bank
// details, and the licence row the school points at. Documents read the
// school only through this loader:
//
//     SchoolRecord school;
//     if (!school.load(db, &error)) return false;
//     doc.fill("#кратко#", school.text("school_short_name"));
struct SchoolRecord
{
    QVariantMap school; // SCHOOL row 1 by lower-case column; empty when missing
    QVariantMap license; // the school's licence row; empty when missing

    // False only when the database fails; missing rows leave empty values.
    bool load(const QSqlDatabase &db, QString *error = nullptr);

    // Trimmed text of a school column, or of a licence column ("license_…").
    QString text(const QString &column) const;
    QString text(const char *column) const { return text(QLatin1String(column)); }
    QDate date(const QString &column) const;
    QDate date(const char *column) const { return date(QLatin1String(column)); }

    // "И.О. Фамилия" of the head.
    QString headShortName() const;
};
