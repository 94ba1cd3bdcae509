#include "payments/PaymentSchedule.h"

#include <cmath>

QList<int> PaymentSchedule::evenSplit(int price, int parts)
{
    QList<int> out;
    if (parts < 1)
        return out;
    // std::nearbyint rounds half to even in the default rounding mode.
    const int q = int(std::nearbyint(double(price) / parts));
    for (int i = 0; i < parts; ++i)
        out << q;
    out.last() = q + (price - parts * q);
    return out;
}

void PaymentSchedule::cascade(std::array<QDate, MaxParts> &dates, int changedRow)
{
    if (changedRow < 0 || changedRow >= MaxParts || !dates[changedRow].isValid())
        return;
    for (int k = changedRow + 1; k < MaxParts; ++k)
        dates[k] = dates[changedRow].addDays(k - changedRow);
}

std::array<QDate, PaymentSchedule::MaxParts> PaymentSchedule::initialDates(const QDate &today)
{
    std::array<QDate, MaxParts> d;
    for (int k = 0; k < MaxParts; ++k)
        d[k] = today.addDays(k + 1);
    return d;
}

QString PaymentSchedule::priceLine(int price)
{
    return QStringLiteral("ОБЩАЯ СУММА ОПЛАТЫ:   %1 рублей").arg(price);
}

QString PaymentSchedule::totalLine(int total)
{
    return QStringLiteral("СУММА:  %1 рублей").arg(total);
}

QString PaymentSchedule::differenceLine(int total, int price)
{
    if (total == price)
        return QString();
    return QStringLiteral("Разница: %1 рублей").arg(total - price);
}

int PaymentSchedule::partsOf(bool split, const QString &partsField)
{
    if (!split)
        return 1;
    bool ok = false;
    const int n = partsField.toInt(&ok);
    return ok && n >= 2 && n <= MaxParts ? n : 2;
}
