#pragma once

#include "db/Database.h"
#include "db/Sql.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// Database helpers of the tests, on the program's own Sql layer. Tests bind
// positionally ("?" in order), which reads best in a fixture; the statement
// is turned into named placeholders before it reaches Sql.
namespace DbTestKit {

struct Named
{
    QString statement;
    Sql::Params params;
};

// Each "?" outside quotes becomes ":bN" with binds[N-1] under "bN";
// nullopt when the count of marks and of binds differ.
std::optional<Named> named(const QString &sql, const QVariantList &binds);

// First column of the first row; an invalid value when there is none or the
// statement fails (the driver's text goes to the log).
QVariant value(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});
bool exec(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});
// The new row's key, 0 on failure.
qint64 insert(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});

// A writable copy of a new database of the kind at path. The new database
// is made once per test program: creating it is the slow part.
bool copyPristine(Database::Kind kind, const QString &path);

} // namespace DbTestKit
