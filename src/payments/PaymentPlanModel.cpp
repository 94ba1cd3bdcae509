#include "payments/PaymentPlanModel.h"

#include "payments/PaymentBook.h"

PaymentPlanModel::PaymentPlanModel(QObject *parent)
    : PaymentGridModel({QStringLiteral("Стоимость обучения"), QStringLiteral("Кол-во частей"),
                        QStringLiteral("Крайний срок оплаты"), QStringLiteral("Дата №1"), QStringLiteral("Сумма №1"),
                        QStringLiteral("Дата №2"), QStringLiteral("Сумма №2"), QStringLiteral("Дата №3"),
                        QStringLiteral("Сумма №3"), QStringLiteral("Дата №4"), QStringLiteral("Сумма № 4")},
                       false, parent)
{
}

void PaymentPlanModel::reload(const QSqlDatabase &db, int planId) { setPlan(PaymentBook::plan(db, planId)); }

void PaymentPlanModel::setPlan(const PaymentPlan &plan)
{
    replaceRows(m_plan, {plan});
}

QString PaymentPlanModel::text(int row, int column) const
{
    const PaymentPlan &p = m_plan.at(row);
    if (column == 0)
        return QString::number(p.price);
    if (column == 1)
        return p.parts > 0 ? QString::number(p.parts) : QString();
    if (column == 2)
        return dateText(p.endDate.date());
    // A single payment has no instalments of its own: the final date says it all.
    const int i = (column - 3) / 2;
    if (p.parts <= 1 || i >= p.parts)
        return {};
    return (column - 3) % 2 == 0 ? dateText(p.dueDates[size_t(i)].date()) : QString::number(p.sums[size_t(i)]);
}
