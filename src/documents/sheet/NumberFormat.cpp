#include "documents/sheet/NumberFormat.h"

#include <cmath>

NumberKind builtinNumberKind(int formatId)
{
    if ((formatId >= 14 && formatId <= 17))
        return NumberKind::Date;
    if (formatId == 22)
        return NumberKind::DateTime;
    if ((formatId >= 18 && formatId <= 21) || (formatId >= 45 && formatId <= 47))
        return NumberKind::Time;
    return NumberKind::Number;
}

NumberKind customNumberKind(const QString &formatCode)
{
    bool day = false, month = false, year = false, hour = false, second = false;
    bool elapsed = false;
    // Only the first section counts: it is the one for positive numbers.
    for (qsizetype i = 0; i < formatCode.size(); ++i) {
        const QChar c = formatCode[i];
        if (c == u'"') {
            const qsizetype end = formatCode.indexOf(u'"', i + 1);
            if (end < 0)
                break;
            i = end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is literal or padding
        } else if (c == u'[') {
            const qsizetype end = formatCode.indexOf(u']', i + 1);
            if (end < 0)
                break;
            // [h], [mm], [ss] are elapsed time; colours and locales say nothing.
            const QChar first = end > i + 1 ? formatCode[i + 1].toLower() : QChar();
            if (first == u'h' || first == u'm' || first == u's')
                elapsed = true;
            i = end;
        } else if (c == u';') {
            break;
        } else {
            switch (c.toLower().unicode()) {
            case u'd':
                day = true;
                break;
            case u'm':
                month = true;
                break;
            case u'y':
                year = true;
                break;
            case u'h':
                hour = true;
                break;
            case u's':
                second = true;
                break;
            default:
                break;
            }
        }
    }
    const bool time = hour || second || elapsed;
    // "m" next to hours or seconds means minutes.
    const bool date = day || year || (month && !time);
    if (elapsed && !date)
        return NumberKind::Duration;
    if (date && time)
        return NumberKind::DateTime;
    if (date)
        return NumberKind::Date;
    if (time)
        return NumberKind::Time;
    return NumberKind::Number;
}

std::optional<QDate> serialToDate(double serial, bool date1904)
{
    if (!std::isfinite(serial))
        return std::nullopt;
    const double day = std::floor(serial);
    if (date1904) {
        if (day < 0 || day > 2957003)
            return std::nullopt;
        return QDate(1904, 1, 1).addDays(qint64(day));
    }
    if (day < 1 || day > 2958465 || day == 60)
        return std::nullopt;
    if (day < 60)
        return QDate(1899, 12, 31).addDays(qint64(day));
    return QDate(1899, 12, 30).addDays(qint64(day));
}

QTime serialToTime(double serial)
{
    if (!std::isfinite(serial))
        return {};
    const double fraction = serial - std::floor(serial);
    qint64 ms = qint64(std::llround(fraction * 86400000.0));
    // Round to whole seconds as the spreadsheet shows them.
    ms = (ms + 500) / 1000 * 1000;
    if (ms >= 86400000)
        ms = 0;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QString durationText(double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) > 1e9)
        return formatNumber(serial);
    const qint64 minutes = std::llround(std::fabs(serial) * 1440.0);
    return QStringLiteral("%1%2:%3")
        .arg(serial < 0 && minutes > 0 ? QStringLiteral("-") : QString())
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString formatNumber(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // 15 significant digits is what the spreadsheet itself shows, which
    // also hides binary noise such as 0.30000000000000004.
    return QString::number(value, 'g', 15);
}
