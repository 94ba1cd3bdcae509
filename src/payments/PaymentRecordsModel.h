#pragma once

#include "payments/PaymentBook.h"
#include "payments/PaymentGridModel.h"

// The payment records of one plan in the order they were made. The grid
// paints no row colour of its own: the selection marks the record.
class PaymentRecordsModel : public PaymentGridModel
{
    Q_OBJECT
public:
    enum Column { Date, Amount, Kind, Number, Paid, ColumnCount };

    explicit PaymentRecordsModel(QObject *parent = nullptr);

    void reload(const QSqlDatabase &db, int planId);
    void setRecords(const QList<PaymentBook::Record> &records);

    const QList<PaymentBook::Record> &records() const { return m_rows; }
    const PaymentBook::Record *recordAt(int row) const;
    int rowOf(int recordId) const; // -1 when not listed

protected:
    int rows() const override { return int(m_rows.size()); }
    QString text(int row, int column) const override;
    bool isMoney(int column) const override { return column == Amount; }

private:
    QList<PaymentBook::Record> m_rows;
};
