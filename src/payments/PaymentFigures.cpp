#include "payments/PaymentFigures.h"

QList<PaymentPlan::Instalment> PaymentPlan::instalments() const
{
    QList<Instalment> out;
    if (parts <= 0)
        return out;
    if (parts == 1) {
        out.append({endDate, price});
        return out;
    }
    for (int i = 0; i < parts && i < int(dueDates.size()); ++i)
        out.append({dueDates[size_t(i)], sums[size_t(i)]});
    return out;
}

PaymentFigures PaymentFigures::of(const PaymentPlan &plan, int paid, const QDateTime &now)
{
    PaymentFigures f;
    f.paid = paid;
    f.remaining = plan.price - paid;
    qint64 due = 0;
    for (const PaymentPlan::Instalment &i : plan.instalments()) {
        // An instalment without a date was never scheduled; it cannot be late.
        if (i.due.isValid() && now > i.due)
            due += i.amount;
    }
    const qint64 late = due - paid;
    f.overdue = late > 0 ? int(late) : 0;
    return f;
}
