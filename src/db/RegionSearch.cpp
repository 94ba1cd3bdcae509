#include "db/RegionSearch.h"

#include "db/Sql.h"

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
    Sql::forEach(
        address,
        QStringLiteral("SELECT soato_name FROM soato_adress WHERE soato_name LIKE :pattern ESCAPE '\\'"),
        { { QStringLiteral("pattern"), pattern } },
        [&](const Sql::Query &q) { out << q.value(0).toString(); }, error);
    return out;
}

std::optional<Completion> complete(const QString &typed, const QStringList &found)
{
    if (found.isEmpty())
        return std::nullopt;
    const QString &first = found.first();
    return Completion { first, int(qMin(typed.size(), first.size())) };
}

} // namespace RegionSearch
