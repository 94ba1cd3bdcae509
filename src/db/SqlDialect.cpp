/*
 * Sends each portable database call to the engine chosen by the connection's driver, and holds the
 * two helpers that need no engine: the case-insensitive LIKE matcher and the sort key behind
 * RU_NOCASE. Every free function calls of() afresh, so the engine is never cached here and always
 * follows the driver of the connection passed in.
 */
#include "db/SqlDialect.h"

#include <QSqlDatabase>

namespace {

// Iterative matcher with one backtrack point per %, linear in practice.
bool matchFrom(const QString &p, const QString &t, QChar esc)
{
    // starP is the pattern index just past the last % and starT is how far into the text that %
    // currently reaches; -1 means no % seen yet. Example: "и%ов" against "Иванов" matches И, then
    // widens the % by one letter per mismatch until "ов" lines up with the end.
    qsizetype pi = 0, ti = 0, starP = -1, starT = 0;
    auto fold = [](QChar c) { return QString(c).toCaseFolded(); };
    while (ti < t.size()) {
        if (pi < p.size()) {
            QChar pc = p.at(pi);
            // An escape followed by any character, even % or _, matches that character literally;
            // an escape that ends the pattern is compared as an ordinary character.
            if (!esc.isNull() && pc == esc && pi + 1 < p.size()) {
                if (fold(p.at(pi + 1)) == fold(t.at(ti))) {
                    pi += 2;
                    ++ti;
                    continue;
                }
            } else if (pc == QLatin1Char('%')) {
                starP = ++pi;
                starT = ti;
                continue;
            } else if (pc == QLatin1Char('_') || fold(pc) == fold(t.at(ti))) {
                ++pi;
                ++ti;
                continue;
            }
        }
        // A mismatch with no % behind it fails; otherwise the last % takes one more text character
        // and matching restarts at starP.
        if (starP < 0)
            return false;
        pi = starP;
        ti = ++starT;
    }
    // Trailing % signs can match empty text, so only they may be left over.
    while (pi < p.size() && p.at(pi) == QLatin1Char('%'))
        ++pi;
    return pi == p.size();
}

} // namespace

namespace SqlDialect {

const Engine &of(const QSqlDatabase &db)
{
    // One line per engine; the engine's file holds all that is particular to it.
    if (isServer(db))
        return postgresEngine();
    return sqliteEngine();
}

bool isServer(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

QString caseInsensitiveLike(const QSqlDatabase &db)
{
    return of(db).caseInsensitiveLike();
}

QString insertKeyColumn(const QSqlDatabase &db, const QString &statement)
{
    return of(db).insertKeyColumn(db, statement);
}

QString sortKey(const QString &text)
{
    // Capital Ё folds to ё, so both cases are replaced; the U+FFFF makes "ёж" sort after "ель" but
    // still before "ж".
    QString k = text.toCaseFolded();
    k.replace(QChar(0x0451), QStringLiteral("\u0435\uffff")); // ё right after е
    return k;
}

bool likeMatch(const QString &pattern, const QString &text, QChar escape)
{
    return matchFrom(pattern, text, escape);
}

QString russianOrder(const QSqlDatabase &db)
{
    return of(db).russianOrder();
}
bool installFunctions(const QSqlDatabase &db, QString *error)
{
    return of(db).installFunctions(db, error);
}
// The engine takes progress before error, the reverse of this function's order.
bool backupTo(const QSqlDatabase &db, const QString &targetPath, QString *error, const Progress &progress)
{
    return of(db).backupTo(db, targetPath, progress, error);
}

bool restoreFrom(const QSqlDatabase &db, const QString &sourcePath, QString *error)
{
    return of(db).restoreFrom(db, sourcePath, error);
}

bool quickCheck(const QSqlDatabase &db, QString *error) { return of(db).quickCheck(db, error); }

bool isReadOnly(const QSqlDatabase &db) { return of(db).isReadOnly(db); }
CompactResult compact(const QSqlDatabase &db, QString *error) { return of(db).compact(db, error); }
bool integrityCheck(const QSqlDatabase &db, QString *error)
{
    return of(db).integrityCheck(db, error);
}
bool beginWrite(QSqlDatabase &db, QString *error)
{
    return of(db).beginWrite(db, error);
}
void configureConnection(const QSqlDatabase &db)
{
    of(db).configureConnection(db);
}
QMap<QString, QStringList> tableColumns(const QSqlDatabase &db, QString *error)
{
    return of(db).tableColumns(db, error);
}
int schemaVersion(const QSqlDatabase &db)
{
    return of(db).schemaVersion(db);
}
bool setSchemaVersion(const QSqlDatabase &db, int version, QString *error)
{
    return of(db).setSchemaVersion(db, version, error);
}
QVariant beginBulkLoad(const QSqlDatabase &db)
{
    return of(db).beginBulkLoad(db);
}
void endBulkLoad(const QSqlDatabase &db, const QVariant &token)
{
    of(db).endBulkLoad(db, token);
}
bool statementComplete(const QSqlDatabase &db, const QString &text)
{
    return of(db).statementComplete(text);
}

} // namespace SqlDialect
