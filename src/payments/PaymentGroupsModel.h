#pragma once

#include "payments/PaymentBook.h"
#include "payments/PaymentGridModel.h"

// The groups of the payment overview, archived ones only on request.
class PaymentGroupsModel : public PaymentGridModel
{
    Q_OBJECT
public:
    enum Column { Number, Category, Start, End, Archived, ColumnCount };

    explicit PaymentGroupsModel(QObject *parent = nullptr);

    void reload(const QSqlDatabase &db, bool withArchived);
    void setGroups(const QList<PaymentBook::GroupRow> &groups);

    const QList<PaymentBook::GroupRow> &groups() const { return m_rows; }
    const PaymentBook::GroupRow *groupAt(int row) const;
    int rowOf(int groupId) const; // -1 when not listed

protected:
    int rows() const override { return int(m_rows.size()); }
    QString text(int row, int column) const override;
    QColor colourOf(int row, bool current) const override;

private:
    QList<PaymentBook::GroupRow> m_rows;
};
