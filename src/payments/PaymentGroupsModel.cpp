#include "payments/PaymentGroupsModel.h"

PaymentGroupsModel::PaymentGroupsModel(QObject *parent)
    : PaymentGridModel({QStringLiteral("Номер группы"), QStringLiteral("Категория"), QStringLiteral("Начало обучения"),
                        QStringLiteral("Окончание обучения"), QStringLiteral("Группа в архиве?")},
                       false, parent)
{
}

void PaymentGroupsModel::reload(const QSqlDatabase &db, bool withArchived)
{
    setGroups(PaymentBook::groups(db, withArchived));
}

void PaymentGroupsModel::setGroups(const QList<PaymentBook::GroupRow> &groups)
{
    replaceRows(m_rows, groups);
}

const PaymentBook::GroupRow *PaymentGroupsModel::groupAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

int PaymentGroupsModel::rowOf(int groupId) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).id == groupId)
            return r;
    return -1;
}

QString PaymentGroupsModel::text(int row, int column) const
{
    const PaymentBook::GroupRow &g = m_rows.at(row);
    switch (column) {
    case Number: return g.number;
    case Category: return g.category;
    case Start: return dateText(g.start);
    case End: return dateText(g.end);
    case Archived: return g.archived ? QStringLiteral("Да") : QString();
    }
    return {};
}

QColor PaymentGroupsModel::colourOf(int row, bool current) const
{
    return colours().group(m_rows.at(row).archived, current);
}
