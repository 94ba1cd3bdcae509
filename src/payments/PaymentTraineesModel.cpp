#include "payments/PaymentTraineesModel.h"

PaymentTraineesModel::PaymentTraineesModel(QObject *parent)
    : PaymentGridModel({QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Отчество"),
                        QStringLiteral("Стоимость обучения"), QStringLiteral("Дата крайнего платежа"),
                        QStringLiteral("Оплачено"), QStringLiteral("Осталось"), QStringLiteral("Просрочено")},
                       false, parent)
{
}

void PaymentTraineesModel::reload(const QSqlDatabase &db, int groupId, bool withExpelled, const QDateTime &now)
{
    setTrainees(groupId ? PaymentBook::trainees(db, groupId, withExpelled, now) : QList<PaymentBook::TraineeRow>());
}

void PaymentTraineesModel::setTrainees(const QList<PaymentBook::TraineeRow> &trainees)
{
    replaceRows(m_rows, trainees);
}

const PaymentBook::TraineeRow *PaymentTraineesModel::traineeAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

int PaymentTraineesModel::rowOfPlan(int planId) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).planId == planId)
            return r;
    return -1;
}

QString PaymentTraineesModel::text(int row, int column) const
{
    const PaymentBook::TraineeRow &t = m_rows.at(row);
    switch (column) {
    case Family: return t.family;
    case Name: return t.name;
    case Patronymic: return t.patronymic;
    case Price: return QString::number(t.price);
    case EndDate: return dateText(t.endDate);
    case Paid: return QString::number(t.figures.paid);
    case Remaining: return QString::number(t.figures.remaining);
    case Overdue: return QString::number(t.figures.overdue);
    }
    return {};
}

QColor PaymentTraineesModel::colourOf(int row, bool current) const
{
    const PaymentBook::TraineeRow &t = m_rows.at(row);
    return colours().trainee(t.figures, t.expelled, current);
}
