#pragma once

#include "db/Database.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

// Small helpers shared by the database fixtures of the tests.
namespace DbTestKit {

// First column of the first row; an invalid value when there is none.
inline QVariant value(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

inline bool exec(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// A writable copy of a new database of the kind at path. The new database
// is made once per test program: creating it is the slow part.
inline bool copyPristine(Database::Kind kind, const QString &path)
{
    static QTemporaryDir dir;
    static const QString main = dir.path() + QStringLiteral("/main.sqlite");
    static const QString address = dir.path() + QStringLiteral("/adress.sqlite");
    const QString &pristine = kind == Database::Kind::Main ? main : address;
    if (!QFile::exists(pristine)) {
        QString err;
        if (!Database::create(pristine, kind, &err)) {
            qWarning("cannot create a test database: %s", qPrintable(err));
            return false;
        }
    }
    return QFile::copy(pristine, path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace DbTestKit
