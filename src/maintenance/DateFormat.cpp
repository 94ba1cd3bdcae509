#include "maintenance/DateFormat.h"

#include <QLocale>

QString FormatDateAsWindows(const QString &format, const QDate &date)
{
    if (!date.isValid())
        return QString();
    // The documents are Russian whatever the desktop's language is.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian.toString(date, format).left(255);
}
