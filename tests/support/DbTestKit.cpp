#include "DbTestKit.h"

#include <QFile>
#include <QTemporaryDir>

namespace DbTestKit {

std::optional<Named> named(const QString &sql, const QVariantList &binds)
{
    Named out;
    out.statement.reserve(sql.size() + 3 * binds.size());
    QChar quote; // the quote we are inside, null outside
    qsizetype marks = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar(); // a doubled quote closes and reopens: same result
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            const QString name = QStringLiteral("b%1").arg(++marks);
            out.params.insert(name, binds.value(marks - 1));
            out.statement += u':' + name;
            continue;
        }
        out.statement += c;
    }
    if (marks != binds.size()) {
        qWarning("%lld values bound to a statement with %lld marks: %s", qlonglong(binds.size()),
            qlonglong(marks), qPrintable(sql));
        return std::nullopt;
    }
    return out;
}

QVariant value(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    const std::optional<Named> q = named(sql, binds);
    if (!q)
        return {};
    return Sql::value(db, q->statement, q->params).value_or(QVariant());
}

bool exec(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    const std::optional<Named> q = named(sql, binds);
    return q && Sql::exec(db, q->statement, q->params);
}

qint64 insert(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    const std::optional<Named> q = named(sql, binds);
    return q ? Sql::insert(db, q->statement, q->params) : 0;
}

bool copyPristine(Database::Kind kind, const QString &path)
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
