#include "students/LicenceCategories.h"

#include "db/Sql.h"

#include <QVariant>

namespace LicenceCategories {

QStringList names(const QSqlDatabase &db, QString *error)
{
    QStringList out;
    Sql::forEach(db,
                 QStringLiteral("SELECT category_tc_name AS category FROM category_tc"
                                " WHERE category_tc_id <= 16 AND category_tc_id <> 8"
                                " AND category_tc_id <> 9 ORDER BY category_tc_id"),
                 {}, [&out](const Sql::Query &q) { out << q.value(0).toString(); }, error);
    return out;
}

QString code(const QString &name)
{
    const int open = name.indexOf(QChar(0x00AB));
    if (open < 0)
        return QString();
    const int close = name.indexOf(QChar(0x00BB), open + 1);
    if (close < 0)
        return QString();
    return name.mid(open + 1, close - open - 1);
}

QString selection(const QStringList &tickedNames)
{
    QString out;
    for (const QString &name : tickedNames)
        out += code(name) + QStringLiteral("; ");
    return out;
}

} // namespace LicenceCategories
