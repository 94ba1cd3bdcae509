#pragma once

#include <QDate>
#include <QString>

// Formats a date with a picture such as "dd MMMM yyyy г." in Russian, the
// month in the genitive ("05 марта 2015 г."), as the police documents print
// it. The result is at most 255 characters.
QString FormatDateAsWindows(const QString &format, const QDate &date);
