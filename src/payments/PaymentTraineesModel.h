#pragma once

#include "payments/PaymentBook.h"
#include "payments/PaymentGridModel.h"

// The trainees of one group in the payment overview with their figures;
// the overdue column is there for the colours, the form hides it.
class PaymentTraineesModel : public PaymentGridModel
{
    Q_OBJECT
public:
    enum Column { Family, Name, Patronymic, Price, EndDate, Paid, Remaining, Overdue, ColumnCount };

    explicit PaymentTraineesModel(QObject *parent = nullptr);

    // No group (0) empties the grid.
    void reload(const QSqlDatabase &db, int groupId, bool withExpelled,
                const QDateTime &now = QDateTime::currentDateTime());
    void setTrainees(const QList<PaymentBook::TraineeRow> &trainees);

    const QList<PaymentBook::TraineeRow> &trainees() const { return m_rows; }
    const PaymentBook::TraineeRow *traineeAt(int row) const;
    int rowOfPlan(int planId) const; // -1 when not listed

protected:
    int rows() const override { return int(m_rows.size()); }
    QString text(int row, int column) const override;
    QColor colourOf(int row, bool current) const override;
    bool isMoney(int column) const override
    {
        return column == Price || column == Paid || column == Remaining || column == Overdue;
    }

private:
    QList<PaymentBook::TraineeRow> m_rows;
};
