#include "payments/PaymentRecordsModel.h"

PaymentRecordsModel::PaymentRecordsModel(QObject *parent)
    : PaymentGridModel({QStringLiteral("Дата документа"), QStringLiteral("Сумма (руб.)"),
                        QStringLiteral("Вид документа"), QStringLiteral("Номер документа"),
                        QStringLiteral("Оплачен (да/нет)")},
                       true, parent)
{
}

void PaymentRecordsModel::reload(const QSqlDatabase &db, int planId)
{
    setRecords(PaymentBook::records(db, planId));
}

void PaymentRecordsModel::setRecords(const QList<PaymentBook::Record> &records)
{
    replaceRows(m_rows, records);
}

const PaymentBook::Record *PaymentRecordsModel::recordAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

int PaymentRecordsModel::rowOf(int recordId) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).id == recordId)
            return r;
    return -1;
}

QString PaymentRecordsModel::text(int row, int column) const
{
    const PaymentBook::Record &rec = m_rows.at(row);
    switch (column) {
    case Date: return dateText(rec.date);
    case Amount: return rec.amount ? QString::number(*rec.amount) : QString();
    case Kind: return rec.kind;
    case Number: return rec.number;
    case Paid: return rec.paid ? QStringLiteral("да") : QString();
    }
    return {};
}
