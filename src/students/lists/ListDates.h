#pragma once

#include <QDate>
#include <QDateTime>
#include <QVariant>

namespace ListDates {

// A stored date as the lists show it, "dd.MM.yyyy"; dates are kept as
// dates or as date-times, depending on who wrote them.
inline QString shown(const QVariant &stored)
{
    QDate d = stored.toDate();
    if (!d.isValid())
        d = stored.toDateTime().date();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace ListDates
