#pragma once

#include "payments/PaymentFigures.h"
#include "payments/PaymentGridModel.h"

#include <QSqlDatabase>

// The one-row schedule of a plan: price, parts, final date and the date and
// sum of each instalment the plan uses (blank for unused ones).
class PaymentPlanModel : public PaymentGridModel
{
    Q_OBJECT
public:
    explicit PaymentPlanModel(QObject *parent = nullptr);

    void reload(const QSqlDatabase &db, int planId);
    void setPlan(const PaymentPlan &plan);

protected:
    int rows() const override { return int(m_plan.size()); }
    QString text(int row, int column) const override;
    // The price and the sum of each instalment.
    bool isMoney(int column) const override { return column == 0 || (column >= 4 && (column - 4) % 2 == 0); }

private:
    QList<PaymentPlan> m_plan; // the one row once a plan is set
};
