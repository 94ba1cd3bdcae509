#include "maintenance/Version.h"

#include <algorithm>

namespace Version {

std::optional<QList<int>> parse(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QList<int> parts;
    for (const QString &piece : text.split(QLatin1Char('.'))) {
        // Nine digits fit an int; a longer component is not a version we wrote.
        if (piece.isEmpty() || piece.size() > 9)
            return std::nullopt;
        for (const QChar c : piece)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        parts << piece.toInt();
    }
    return parts;
}

int compare(const QList<int> &a, const QList<int> &b)
{
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = i < a.size() ? a.at(i) : 0;
        const int y = i < b.size() ? b.at(i) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool isNewer(const QString &published, const QString &installed)
{
    const auto p = parse(published);
    if (!p)
        return false;
    const QList<int> i = parse(installed).value_or(QList<int>{1, 0});
    return compare(*p, i) > 0;
}

} // namespace Version
