/*
 * Serves type-ahead on the soato_adress table. find() lists the names starting with the typed
 * text, and complete() turns the first of them into the edit's text with a selection. code(),
 * codeText() and topLevelEntry() map a chosen name to its code and to the entry whose code keeps
 * its first two digits.
 */
#include "db/RegionSearch.h"

#include "db/Sql.h"
#include "db/SqlDialect.h"

namespace RegionSearch {

QStringList find(const QSqlDatabase &address, const QString &typed, QString *error)
{
    QStringList out;
    // % and _ typed by the user are letters here, not wildcards.
    QString pattern = typed.trimmed();
    // Backslashes are doubled first, or the ones added next for % and _ would be doubled too;
    // "50%_" becomes "50\%\_%" once the trailing wildcard is added.
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    pattern += QLatin1Char('%');
    Sql::forEach(
        address,
        QStringLiteral("SELECT soato_name FROM soato_adress WHERE soato_name ") + SqlDialect::caseInsensitiveLike(address)
            + QStringLiteral(" :pattern ESCAPE '\\'"),
        { { QStringLiteral("pattern"), pattern } },
        [&](const Sql::Query &q) { out << q.value(0).toString(); }, error);
    return out;
}

std::optional<Completion> complete(const QString &typed, const QStringList &found)
{
    if (found.isEmpty())
        return std::nullopt;
    const QString &first = found.first();
    // Typed "бар" and the first name "Барнаул" give a selection starting at 3.
    return Completion { first, int(qMin(typed.size(), first.size())) };
}

int code(const QSqlDatabase &address, const QString &name)
{
    if (name.trimmed().isEmpty())
        return 0;
    // An absent value becomes an empty QVariant, whose toInt() is 0.
    return Sql::value(address, QStringLiteral("SELECT soato_id FROM soato_adress WHERE soato_name = :name LIMIT 1"),
                      { { QStringLiteral("name"), name.trimmed() } })
        .value_or(QVariant())
        .toInt();
}

QString codeText(int code)
{
    // 101 gives "0101", and 5301 gives "5301".
    return code == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0'));
}

QString topLevelEntry(const QSqlDatabase &address, const QString &name)
{
    const int own = code(address, name);
    if (own <= 0)
        return {};
    // Integer division on the number is the two-digit prefix of the
    // four-digit form, so 101 (0101) belongs to 100 (0100), not to 1000.
    const int top = own / 100 * 100;
    const QString topName
        = Sql::value(address, QStringLiteral("SELECT soato_name FROM soato_adress WHERE soato_id = :id LIMIT 1"),
                     { { QStringLiteral("id"), top } })
              .value_or(QVariant())
              .toString();
    if (topName.isEmpty())
        return {};
    return codeText(top) + QLatin1Char(' ') + topName;
}

} // namespace RegionSearch
