/*
 * Implements row versioning for concurrent edits. current() reads a row's version, and update()
 * writes only while that version still holds and bumps it. save() runs the caller's body in a
 * transaction and retries once on a server deadlock or serialisation failure. Errors are told
 * apart by matching fragments of the driver's text, and the two refusal texts double as markers
 * that isRefusal() recognises.
 */
#include "db/RowVersion.h"

#include <QVariant>

namespace RowVersion {

namespace {

// The engines give no portable code through the driver's text, so the known
// wordings are matched (the server may answer in English or in Russian).
bool containsAny(const QString &text, const QStringList &fragments)
{
    for (const QString &f : fragments)
        if (text.contains(f, Qt::CaseInsensitive))
            return true;
    return false;
}

bool worthRetry(const QString &error)
{
    // Server deadlock and serialisation wordings, in English and Russian.
    static const QStringList fragments {QStringLiteral("deadlock detected"),
                                        QStringLiteral("could not serialize access"),
                                        QStringLiteral("взаимоблокировк"),
                                        QStringLiteral("сериализовать доступ")};
    return containsAny(error, fragments);
}

bool locked(const QString &error)
{
    // SQLite's wordings for a lock still held after the wait.
    static const QStringList fragments {QStringLiteral("database is locked"), QStringLiteral("database is busy"),
                                        QStringLiteral("database table is locked")};
    return containsAny(error, fragments);
}

} // namespace

QString column() { return QStringLiteral("row_version"); }

const QStringList &tables()
{
    static const QStringList t {QStringLiteral("student"), QStringLiteral("gruppa"), QStringLiteral("oplata"),
                                QStringLiteral("oplata_fact")};
    return t;
}

QString changedText()
{
    return QStringLiteral("Запись изменена на другом рабочем месте. Обновите данные и повторите.");
}

QString busyText()
{
    return QStringLiteral("База данных занята другим рабочим местом. Ничего не записано, повторите сохранение.");
}

// The texts are compared in full, so only the exact refusal texts count.
bool isRefusal(const QString &error) { return error == changedText() || error == busyText(); }

std::optional<int> current(const QSqlDatabase &db, const QString &table, const QString &keyColumn, int id,
                           QString *error)
{
    const auto v = Sql::value(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id").arg(column(), table, keyColumn),
                              {{QStringLiteral("id"), id}}, error);
    if (!v)
        return std::nullopt;
    // An empty value, as for a missing row, gives -1.
    return v->isValid() ? v->toInt() : -1;
}

bool update(const QSqlDatabase &db, const QString &table, const Sql::Params &values, const QString &keyColumn,
            int id, int seen, QString *error)
{
    QStringList sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        sets << it.key() + QStringLiteral(" = :") + it.key();
    // The version bump sits in the same SET, so matching and incrementing happen in one statement.
    sets << column() + QStringLiteral(" = ") + column() + QStringLiteral(" + 1");
    Sql::Params params = values;
    // The key and the seen version use their own parameter names, so a values entry named like the
    // key column does not clash with them.
    params.insert(QStringLiteral("row_key"), id);
    params.insert(QStringLiteral("row_seen"), seen);
    int changed = 0;
    if (!Sql::exec(db,
                   QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :row_key AND %4 = :row_seen")
                       .arg(table, sets.join(QStringLiteral(", ")), keyColumn, column()),
                   params, error, &changed))
        return false;
    // If the form loaded version 3 while another workstation already saved 4, the WHERE matches no
    // row and the save is refused.
    if (changed == 0) {
        if (error)
            *error = changedText();
        return false;
    }
    return true;
}

bool save(const QSqlDatabase &db, const std::function<bool(QString *)> &body, QString *error)
{
    QString err;
    for (int attempt = 0; attempt < 2; ++attempt) {
        err.clear();
        {
            // The transaction lives in its own block, so it is destroyed before a retry begins
            // another.
            Sql::Transaction tx(db);
            if (tx.begun(&err) && body(&err) && tx.commit(&err))
                return true;
        }
        // Only deadlocks and serialisation failures get the second attempt. A second failure of
        // that kind ends the loop with its own text.
        if (!worthRetry(err))
            break;
    }
    if (error)
        *error = locked(err) ? busyText() : err;
    return false;
}

} // namespace RowVersion
