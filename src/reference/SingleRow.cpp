#include "reference/SingleRow.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

bool isIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

namespace SingleRow {

QVariantMap read(const QSqlDatabase &db, const QString &table, const QString &key, QString *error)
{
    QVariantMap out;
    if (!isIdentifier(table) || !isIdentifier(key)) {
        fail(error, QStringLiteral("Недопустимое имя таблицы"));
        return out;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = :id").arg(table, key));
    q.bindValue(QStringLiteral(":id"), 1);
    if (!q.exec()) {
        fail(error, q.lastError().text());
        return out;
    }
    if (!q.next())
        return out;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        out.insert(rec.fieldName(i).toLower(), rec.value(i));
    return out;
}

bool write(QSqlDatabase db, const QString &table, const QString &key, const QVariantMap &values,
           QString *error)
{
    if (!isIdentifier(table) || !isIdentifier(key))
        return fail(error, QStringLiteral("Недопустимое имя таблицы"));
    QStringList columns = values.keys();
    for (const QString &c : columns)
        if (!isIdentifier(c) || c.compare(key, Qt::CaseInsensitive) == 0)
            return fail(error, QStringLiteral("Недопустимое имя столбца: ") + c);
    if (columns.isEmpty())
        return true;

    if (!db.transaction())
        return fail(error, db.lastError().text());

    QStringList assignments;
    for (int i = 0; i < columns.size(); ++i)
        assignments << QStringLiteral("%1 = :v%2").arg(columns[i]).arg(i);
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :id")
                       .arg(table, assignments.join(QStringLiteral(", ")), key));
    for (int i = 0; i < columns.size(); ++i)
        update.bindValue(QStringLiteral(":v%1").arg(i), values.value(columns[i]));
    update.bindValue(QStringLiteral(":id"), 1);
    bool ok = update.exec();
    QString why = ok ? QString() : update.lastError().text();

    if (ok && update.numRowsAffected() == 0) {
        QStringList holders;
        for (int i = 0; i < columns.size(); ++i)
            holders << QStringLiteral(":v%1").arg(i);
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:id, %4)")
                           .arg(table, key, columns.join(QStringLiteral(", ")),
                                holders.join(QStringLiteral(", "))));
        insert.bindValue(QStringLiteral(":id"), 1);
        for (int i = 0; i < columns.size(); ++i)
            insert.bindValue(QStringLiteral(":v%1").arg(i), values.value(columns[i]));
        ok = insert.exec();
        if (!ok)
            why = insert.lastError().text();
    }

    if (!ok) {
        db.rollback();
        return fail(error, why);
    }
    if (!db.commit()) {
        const QString text = db.lastError().text();
        db.rollback();
        return fail(error, text);
    }
    return true;
}

} // namespace SingleRow
