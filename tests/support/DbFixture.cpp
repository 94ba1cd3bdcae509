/*
 * Gives a test fixture its databases under the program's own connection names and sends the
 * statement helpers to DbTestKit, aimed at the main connection unless another valid one is passed.
 * openCopy chooses between a fresh server database and a copied pristine file. Every connection
 * name and server database it touches is recorded, and the destructor closes the connections
 * first, then drops the server databases.
 */
#include "DbFixture.h"

namespace {

// Maps a kind to the program's connection name, so the code under test finds the fixture's
// database under the name it uses itself.
QString connectionOf(Database::Kind kind)
{
    return QLatin1String(
        kind == Database::Kind::Main ? Database::MainConnection : Database::AddressConnection);
}

} // namespace

DbFixture::~DbFixture()
{
    for (const QString &connection : std::as_const(m_opened))
        Database::close(connection);
    for (const ServerAddress &a : std::as_const(m_serverDatabases))
        DbTestKit::dropServerDatabase(a);
}

bool DbFixture::exec(const QString &sql, const QVariantList &binds, const QSqlDatabase &on) const
{
    return DbTestKit::exec(pick(on), sql, binds);
}

QVariant DbFixture::value(const QString &sql, const QVariantList &binds, const QSqlDatabase &on) const
{
    return DbTestKit::value(pick(on), sql, binds);
}

qint64 DbFixture::insert(const QString &sql, const QVariantList &binds, const QSqlDatabase &on) const
{
    return DbTestKit::insert(pick(on), sql, binds);
}

// The table name is pasted into the statement because identifiers cannot be bound; count("gruppa")
// runs SELECT COUNT(*) FROM gruppa.
int DbFixture::count(const QString &table, const QSqlDatabase &on) const
{
    return value(QStringLiteral("SELECT COUNT(*) FROM ") + table, {}, on).toInt();
}

bool DbFixture::openCopy(Database::Kind kind, const QString &path)
{
    if (kind == Database::Kind::Main && DbTestKit::onServer())
        return openServerCopy();
    return DbTestKit::copyPristine(kind, path) && open(kind, path);
}

bool DbFixture::openServerCopy()
{
    ServerAddress a;
    if (!DbTestKit::createServerCopy(&a))
        return false;
    // Recorded before the open, so the destructor drops the database even when opening it fails.
    m_serverDatabases << a;
    const QString connection = connectionOf(Database::Kind::Main);
    m_opened << connection;
    QString err;
    if (!Database::openServer(connection, a, &err)) {
        qWarning("cannot open the test database %s: %s", qPrintable(a.toString()), qPrintable(err));
        return false;
    }
    return true;
}

bool DbFixture::open(Database::Kind kind, const QString &path)
{
    QString err;
    const QString connection = connectionOf(kind);
    m_opened << connection; // closed even when opening failed half-way
    if (!Database::open(connection, path, kind, &err)) {
        qWarning("cannot open the test database %s: %s", qPrintable(path), qPrintable(err));
        return false;
    }
    return true;
}
