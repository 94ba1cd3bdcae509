#include "payments/PaymentRowColours.h"

const QList<QColor> &PaymentRowColours::palette()
{
    static const QList<QColor> colours = {
        QColor(0, 0, 0),       QColor(128, 0, 0),   QColor(0, 128, 0),     QColor(128, 128, 0),
        QColor(0, 0, 128),     QColor(128, 0, 128), QColor(0, 128, 128),   QColor(128, 128, 128),
        QColor(192, 192, 192), QColor(255, 0, 0),   QColor(0, 255, 0),     QColor(255, 255, 0),
        QColor(0, 0, 255),     QColor(255, 0, 255), QColor(0, 255, 255),   QColor(255, 255, 255),
        QColor(192, 220, 192), QColor(166, 202, 240), QColor(255, 251, 240), QColor(160, 160, 164)};
    return colours;
}

QColor PaymentRowColours::trainee(const PaymentFigures &figures, bool expelled, bool current) const
{
    if (current)
        return select;
    if (expelled)
        return deleted;
    if (figures.isOverdue())
        return debtor;
    return Qt::white;
}

QColor PaymentRowColours::group(bool archived, bool current) const
{
    if (archived)
        return deleted;
    return current ? select : QColor(Qt::white);
}
