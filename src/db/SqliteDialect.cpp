#include "db/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

// The embedded engine of a single seat.
namespace {

// Yields the native handle only when the driver reports it as type "sqlite3*"; for any other
// driver it gives null, which the methods below treat as "not SQLite".
sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

// sqlite3_value_text16 is called before sqlite3_value_bytes16 so the count is of the UTF-16 form;
// halving the bytes gives code units. A NULL value gives an empty string.
QString textArg(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char16_t *>(sqlite3_value_text16(v));
    if (!p)
        return QString();
    return QString::fromUtf16(p, sqlite3_value_bytes16(v) / 2);
}

void likeFunc(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const QString e = textArg(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    // LIKE(pattern, text): sqlite passes the pattern first.
    sqlite3_result_int(ctx, SqlDialect::likeMatch(textArg(argv[0]), textArg(argv[1]), escape) ? 1 : 0);
}

void caseFunc(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // upper() is registered with upperTag's address as user data and lower() with null, so one
    // callback serves both.
    const bool upper = sqlite3_user_data(ctx) != nullptr;
    const QString s = textArg(argv[0]);
    const QString r = upper ? s.toUpper() : s.toLower();
    // The length is in bytes, two per code unit; SQLITE_TRANSIENT makes SQLite copy the text,
    // because r is destroyed on return.
    sqlite3_result_text16(ctx, r.utf16(), int(r.size() * 2), SQLITE_TRANSIENT);
}

// n1 and n2 are byte counts of UTF-16 text. Equal sort keys fall back to plain comparison, so
// "Иван" and "иван" are not equal: the keys match and 'И' (U+0418) is below 'и' (U+0438), so
// "Иван" comes first.
int ruCollation(void *, int n1, const void *s1, int n2, const void *s2)
{
    const QString a = QString::fromUtf16(static_cast<const char16_t *>(s1), n1 / 2);
    const QString b = QString::fromUtf16(static_cast<const char16_t *>(s2), n2 / 2);
    const int c = SqlDialect::sortKey(a).compare(SqlDialect::sortKey(b));
    if (c != 0)
        return c;
    return a.compare(b);
}

class SqliteEngine final : public SqlDialect::Engine
{
public:
    bool installFunctions(const QSqlDatabase &db, QString *error) const override
    {
        sqlite3 *h = handleOf(db);
        if (!h) {
            if (error)
                *error = QStringLiteral("Соединение не является базой SQLite");
            return false;
        }
        // Registering like with two and three arguments replaces the LIKE operator, with and
        // without ESCAPE, on this connection; SQLITE_DETERMINISTIC declares that equal arguments
        // give equal results.
        const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
        int rc = sqlite3_create_function(h, "like", 2, flags, nullptr, likeFunc, nullptr, nullptr);
        // Each registration runs only if the one before succeeded, so the first failure stops the
        // chain and supplies the message.
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function(h, "like", 3, flags, nullptr, likeFunc, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function(h, "lower", 1, flags, nullptr, caseFunc, nullptr, nullptr);
        // It is static so the user-data pointer outlives the connection; only the fact that it is
        // non-null is used.
        static int upperTag = 1;
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function(h, "upper", 1, flags, &upperTag, caseFunc, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_create_collation(h, "RU_NOCASE", SQLITE_UTF16, nullptr, ruCollation);
        if (rc != SQLITE_OK && error)
            *error = QString::fromUtf8(sqlite3_errmsg(h));
        return rc == SQLITE_OK;
    }

    bool backupTo(const QSqlDatabase &db, const QString &targetPath, const SqlDialect::Progress &progress,
        QString *error) const override
    {
        sqlite3 *src = handleOf(db);
        if (!src) {
            if (error)
                *error = QStringLiteral("Соединение не является базой SQLite");
            return false;
        }
        // A read transaction held for the whole copy: other writers wait on
        // their busy timeout instead of making the copy start over after each
        // of their saves.
        int rc = sqlite3_exec(src, "BEGIN; SELECT COUNT(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
        // BEGIN alone takes no lock; the SELECT is what starts the read. On failure the
        // transaction is rolled back.
        if (rc != SQLITE_OK) {
            if (error)
                *error = QString::fromUtf8(sqlite3_errmsg(src));
            sqlite3_exec(src, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        sqlite3 *dst = nullptr;
        // Creates the target when it is missing; sqlite3_open_v2 can return a handle even when it
        // fails, so dst is closed in every case, and closing null does nothing.
        rc = sqlite3_open_v2(targetPath.toUtf8().constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            // The copy's own commit syncs it to disk before anyone renames it.
            sqlite3_exec(dst, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
            sqlite3_backup *b = sqlite3_backup_init(dst, "main", src, "main");
            if (b) {
                do {
                    // Copies 1024 pages per step and reports pages done over the total: a
                    // 3000-page file reports 1024/3000, 2048/3000, then 3000/3000 when SQLITE_DONE
                    // ends the loop. A busy or locked step waits 20 ms and retries.
                    rc = sqlite3_backup_step(b, 1024);
                    if (progress && (rc == SQLITE_OK || rc == SQLITE_DONE)) {
                        const int total = sqlite3_backup_pagecount(b);
                        progress(total - sqlite3_backup_remaining(b), total);
                    }
                    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                        sqlite3_sleep(20);
                } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
                sqlite3_backup_finish(b);
                if (rc == SQLITE_DONE)
                    rc = SQLITE_OK;
            }
            // sqlite3_backup_finish leaves any error from the whole copy on dst, and that error
            // outranks the last step's result.
            rc = sqlite3_errcode(dst) != SQLITE_OK ? sqlite3_errcode(dst) : rc;
        }
        if (rc != SQLITE_OK && error)
            *error = QString::fromUtf8(dst ? sqlite3_errmsg(dst) : sqlite3_errstr(rc));
        sqlite3_close(dst);
        // Ends the source's read transaction whether or not the copy worked.
        sqlite3_exec(src, "COMMIT", nullptr, nullptr, nullptr);
        return rc == SQLITE_OK;
    }

    bool restoreFrom(const QSqlDatabase &db, const QString &sourcePath, QString *error) const override
    {
        sqlite3 *dst = handleOf(db);
        if (!dst) {
            if (error)
                *error = QStringLiteral("Соединение не является базой SQLite");
            return false;
        }
        sqlite3 *src = nullptr;
        // The source is opened read-only, so the restore does not write to it.
        int rc = sqlite3_open_v2(sourcePath.toUtf8().constData(), &src, SQLITE_OPEN_READONLY, nullptr);
        if (rc == SQLITE_OK) {
            // Page by page through the engine's locks: the file stays the one
            // other connections hold.
            sqlite3_backup *b = sqlite3_backup_init(dst, "main", src, "main");
            if (!b) {
                rc = sqlite3_errcode(dst);
            } else {
                // -1 copies every page in one step; a busy destination is not retried, so it ends
                // as an error.
                rc = sqlite3_backup_step(b, -1);
                sqlite3_backup_finish(b);
                if (rc == SQLITE_DONE)
                    rc = SQLITE_OK;
                if (rc == SQLITE_OK && sqlite3_errcode(dst) != SQLITE_OK)
                    rc = sqlite3_errcode(dst);
            }
        }
        if (rc != SQLITE_OK && error)
            *error = QString::fromUtf8(rc == SQLITE_CANTOPEN || !src ? sqlite3_errstr(rc) : sqlite3_errmsg(dst));
        sqlite3_close(src);
        return rc == SQLITE_OK;
    }

    SqlDialect::CompactResult compact(const QSqlDatabase &db, QString *error) const override
    {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("VACUUM")))
            return SqlDialect::CompactResult::Done;
        if (error)
            *error = q.lastError().text();
        // SQLITE_BUSY and SQLITE_LOCKED: another connection uses the file.
        const QString code = q.lastError().nativeErrorCode();
        return code == QLatin1String("5") || code == QLatin1String("6") ? SqlDialect::CompactResult::Busy : SqlDialect::CompactResult::Failed;
    }

    bool quickCheck(const QSqlDatabase &db, QString *error) const override
    {
        return check(db, QStringLiteral("PRAGMA quick_check"), error);
    }

    bool isReadOnly(const QSqlDatabase &db) const override
    {
        sqlite3 *h = handleOf(db);
        // Non-SQLite connections count as writable; only 1 means read-only.
        return h && sqlite3_db_readonly(h, "main") == 1;
    }

    bool integrityCheck(const QSqlDatabase &db, QString *error) const override
    {
        return check(db, QStringLiteral("PRAGMA integrity_check"), error);
    }

    static bool check(const QSqlDatabase &db, const QString &pragma, QString *error)
    {
        QSqlQuery q(db);
        if (!q.exec(pragma)) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        QStringList problems;
        while (q.next())
            problems << q.value(0).toString();
        const bool ok = problems == QStringList { QStringLiteral("ok") };
        if (!ok && error)
            *error = problems.mid(0, 5).join(QLatin1String("; "));
        return ok;
    }

    bool beginWrite(QSqlDatabase &db, QString *error) const override
    {
        // BEGIN IMMEDIATE takes the write lock at once rather than at the first write; other
        // drivers get Qt's plain transaction.
        if (handleOf(db)) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
                return true;
            if (error)
                *error = q.lastError().text();
            return false;
        }
        if (db.transaction())
            return true;
        if (error)
            *error = db.lastError().text();
        return false;
    }

    void configureConnection(const QSqlDatabase &db) const override
    {
        if (handleOf(db))
            QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    }

    QMap<QString, QStringList> tableColumns(const QSqlDatabase &db, QString *error) const override
    {
        QMap<QString, QStringList> out;
        QSqlQuery tables(db);
        if (!tables.exec(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))) {
            if (error)
                *error = tables.lastError().text();
            return {};
        }
        QStringList names;
        // Names are collected first so the catalogue query has finished before the per-table
        // queries run.
        while (tables.next())
            names << tables.value(0).toString();
        for (const QString &t : names) {
            QSqlQuery cols(db);
            // The identifier comes from the file's own catalogue, quoted.
            if (!cols.exec(
                    QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(t).replace('"', "\"\"")))) {
                if (error)
                    *error = cols.lastError().text();
                return {};
            }
            QStringList c;
            while (cols.next())
                c << cols.value(1).toString().toLower();
            // Column 1 of table_info is the column name; table keys are lower-cased, so names that
            // differ only in case share one entry and the later one wins.
            out.insert(t.toLower(), c);
        }
        return out;
    }

    int schemaVersion(const QSqlDatabase &db) const override
    {
        QSqlQuery v(db);
        if (v.exec(QStringLiteral("PRAGMA user_version")) && v.next())
            return v.value(0).toInt();
        return 0;
    }

    bool setSchemaVersion(const QSqlDatabase &db, int version, QString *error) const override
    {
        QSqlQuery v(db);
        if (v.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)))
            return true;
        if (error)
            *error = v.lastError().text();
        return false;
    }

    bool statementComplete(const QString &text) const override
    {
        // sqlite3_complete is true when the text ends with a semicolon outside any string, comment
        // or trigger body: "SELECT 1;" is complete, "SELECT ';'" is not.
        return sqlite3_complete(text.toUtf8().constData()) != 0;
    }

    QVariant beginBulkLoad(const QSqlDatabase &db) const override
    {
        // A big register overflows the default page cache of one transaction.
        if (!handleOf(db))
            return {};
        QSqlQuery pragma(db);
        // The current cache_size is the token; a negative value counts kibibytes, so -65536 asks
        // for 64 MiB. An invalid token, returned for a non-SQLite connection or an unreadable
        // setting, makes endBulkLoad do nothing.
        if (!pragma.exec(QStringLiteral("PRAGMA cache_size")) || !pragma.next())
            return {};
        const QVariant own = pragma.value(0);
        pragma.exec(QStringLiteral("PRAGMA cache_size = -65536"));
        return own;
    }

    void endBulkLoad(const QSqlDatabase &db, const QVariant &token) const override
    {
        if (token.isValid() && handleOf(db))
            QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size = %1").arg(token.toLongLong()));
    }

    QString russianOrder() const override { return QStringLiteral(" COLLATE RU_NOCASE"); }
};

} // namespace

namespace SqlDialect {

const Engine &sqliteEngine()
{
    static const SqliteEngine engine;
    return engine;
}

} // namespace SqlDialect
