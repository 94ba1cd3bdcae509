#pragma once

#include "DbTestKit.h"
#include "FakePrompter.h"
#include "TestDataFolder.h"

#include "db/Database.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// Base of the database fixtures: a throw-away data folder, a scripted
// prompter, the databases it opened (closed again on destruction) and the
// statement helpers. Binds are positional; `on` picks another connection
// than the main one.
//
// clang-format off
//     struct GroupFixture : DbFixture {
//         GroupFixture() { m_ok = openCopy(Database::Kind::Main, folder.path("main.sqlite")); }
//     };
//     QVERIFY(f.exec("UPDATE gruppa SET gruppa_arhive = ? WHERE gruppa_id = ?", {1, id}));
// clang-format on
//
// When the run's engine is the server (DbTestKit::onServer()), openCopy puts
// the main database in a new database on the test server instead of a file;
// the address base stays a file.
class DbFixture
{
public:
    DbFixture() = default;
    ~DbFixture();
    DbFixture(const DbFixture &) = delete;
    DbFixture &operator=(const DbFixture &) = delete;

    bool isValid() const { return m_ok; }
    QSqlDatabase db() const { return Database::main(); }
    QSqlDatabase address() const { return Database::address(); }

    bool exec(const QString &sql, const QVariantList &binds = {}, const QSqlDatabase &on = {}) const;
    // First column of the first row; an invalid value when there is none.
    QVariant value(const QString &sql, const QVariantList &binds = {}, const QSqlDatabase &on = {}) const;
    // The new row's key, 0 on failure.
    qint64 insert(const QString &sql, const QVariantList &binds = {}, const QSqlDatabase &on = {}) const;
    int count(const QString &table, const QSqlDatabase &on = {}) const;

    TestDataFolder folder;
    FakePrompter prompter;

protected:
    // A copy of a new database of kind at path, opened under the program's
    // connection name for that kind; false with the reason logged.
    bool openCopy(Database::Kind kind, const QString &path);
    // Opens an existing file under the program's connection name for kind.
    bool open(Database::Kind kind, const QString &path);

    bool m_ok = false;

private:
    // The server's counterpart of openCopy for the main database.
    bool openServerCopy();

    QSqlDatabase pick(const QSqlDatabase &on) const { return on.isValid() ? on : db(); }

    QStringList m_opened;
    QList<ServerAddress> m_serverDatabases; // dropped on destruction
};
