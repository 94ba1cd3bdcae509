#include "students/RegionSearch.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace RegionSearch {

QStringList find(const QSqlDatabase &address, const QString &typed, QString *error)
{
    QStringList out;
    // % and _ typed by the user are letters here, not wildcards.
    QString pattern = typed.trimmed();
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    pattern += QLatin1Char('%');
    QSqlQuery q(address);
    q.prepare(QStringLiteral("SELECT soato_name FROM soato_adress WHERE soato_name LIKE ? ESCAPE '\\'"));
    q.addBindValue(pattern);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return out;
    }
    while (q.next())
        out << q.value(0).toString();
    return out;
}

std::optional<Completion> complete(const QString &typed, const QStringList &found)
{
    if (found.isEmpty())
        return std::nullopt;
    const QString &first = found.first();
    return Completion{first, int(qMin(typed.size(), first.size()))};
}

} // namespace RegionSearch
