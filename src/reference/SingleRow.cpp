#include "reference/SingleRow.h"

#include "db/Sql.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

bool isIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

bool refuse(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

namespace SingleRow {

QVariantMap read(const QSqlDatabase &db, const QString &table, const QString &key, QString *error)
{
    if (!isIdentifier(table) || !isIdentifier(key)) {
        refuse(error, QStringLiteral("Недопустимое имя таблицы"));
        return {};
    }
    return Sql::row(db, QStringLiteral("SELECT * FROM %1 WHERE %2 = :id").arg(table, key),
        { { QStringLiteral("id"), 1 } }, error)
        .value_or(QVariantMap());
}

bool write(
    QSqlDatabase db, const QString &table, const QString &key, const QVariantMap &values, QString *error)
{
    if (!isIdentifier(table) || !isIdentifier(key))
        return refuse(error, QStringLiteral("Недопустимое имя таблицы"));
    const QStringList columns = values.keys();
    for (const QString &c : columns)
        if (!isIdentifier(c) || c.compare(key, Qt::CaseInsensitive) == 0)
            return refuse(error, QStringLiteral("Недопустимое имя столбца: ") + c);
    if (columns.isEmpty())
        return true;

    Sql::Params params { { QStringLiteral("id"), 1 } };
    QStringList assignments, holders;
    for (int i = 0; i < columns.size(); ++i) {
        const QString holder = QStringLiteral("v%1").arg(i);
        params.insert(holder, values.value(columns[i]));
        assignments << columns[i] + QStringLiteral(" = :") + holder;
        holders << QLatin1Char(':') + holder;
    }
    Sql::Transaction tx(db);
    int changed = 0;
    if (!tx.begun(error)
        || !Sql::exec(db,
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :id")
                .arg(table, assignments.join(QStringLiteral(", ")), key),
            params, error, &changed))
        return false;
    if (changed == 0
        && !Sql::exec(db,
            QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:id, %4)")
                .arg(table, key, columns.join(QStringLiteral(", ")), holders.join(QStringLiteral(", "))),
            params, error))
        return false;
    return tx.commit(error);
}

} // namespace SingleRow
