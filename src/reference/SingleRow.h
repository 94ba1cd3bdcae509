#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// The school and its licence live in row 1 of their tables. These helpers
// read and write that row by column name; table, key and column names are
// always the program's own constants, the values are bound.
namespace SingleRow {

// Row 1 by lower-case column name; an empty map when the row is missing.
QVariantMap read(const QSqlDatabase &db, const QString &table, const QString &key,
                 QString *error = nullptr);

// Writes the columns of values into row 1 in one transaction. A user's old
// file may have lost the row: it is then created, so that nothing entered is
// silently dropped.
bool write(QSqlDatabase db, const QString &table, const QString &key, const QVariantMap &values,
           QString *error = nullptr);

} // namespace SingleRow
