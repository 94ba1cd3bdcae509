/*
 * Table model over the rows Vehicles::all returns, one row per vehicle in six display columns. The
 * key is offered on IdRole and through idAt, rowOf and vehicleAt rather than as a column. reload
 * swaps the whole list inside a model reset. The insurance column's colour and tooltip come from
 * InsuranceReminder::state measured against today().
 */
#include "staff/VehicleListModel.h"

#include "staff/InsuranceReminder.h"

#include <QColor>

const QColor VehicleListModel::EndsSoonColour(255, 226, 140);
const QColor VehicleListModel::EndedColour(245, 170, 170);

bool VehicleListModel::reload(const QSqlDatabase &db, QString *error)
{
    QString why;
    const auto rows = Vehicles::all(db, &why);
    beginResetModel();
    // The reset runs even when the read fails, leaving an empty register rather than stale rows.
    m_rows = rows ? *rows : QList<Vehicles::Vehicle>();
    endResetModel();
    if (!why.isEmpty() && error)
        *error = why;
    // Success is judged by the error text alone, which is copied out only when something went
    // wrong.
    return why.isEmpty();
}

int VehicleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int VehicleListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant VehicleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Vehicles::Vehicle &v = m_rows[index.row()];
    // The key is answered for every column, so any index of a row yields it.
    if (role == IdRole)
        return v.id;
    if (index.column() == Osago && (role == Qt::BackgroundRole || role == Qt::ToolTipRole)) {
        const auto state = InsuranceReminder::state(v.osago, today());
        if (state == InsuranceReminder::State::Ended)
            return role == Qt::BackgroundRole ? QVariant(EndedColour)
                                              : QVariant(QStringLiteral("Полис ОСАГО закончился"));
        // Worked: a policy ending 12 days after today gives "Полис ОСАГО заканчивается через 12
        // дн." on the ends-soon colour.
        if (state == InsuranceReminder::State::EndsSoon)
            return role == Qt::BackgroundRole
                ? QVariant(EndsSoonColour)
                : QVariant(
                    QStringLiteral("Полис ОСАГО заканчивается через %1 дн.").arg(today().daysTo(v.osago)));
        return {};
    }
    if (role == Qt::TextAlignmentRole && (index.column() == Year || index.column() == Osago))
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Model:
        return v.model;
    case Number:
        return v.number;
    case Year:
        // Only the four-digit year is shown; an unset date gives an empty cell, as it does for the
        // insurance column below.
        return v.year.isValid() ? v.year.toString(QStringLiteral("yyyy")) : QString();
    case Kpp:
        return v.kpp;
    case Categories:
        return v.categories;
    case Osago:
        return v.osago.toString(QStringLiteral("dd.MM.yyyy"));
    default:
        return {};
    }
}

QVariant VehicleListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char16_t *const titles[ColumnCount] = { u"Модель ТС", u"Регистрационный номер ТС",
        u"Год выпуска ТС", u"Тип КПП", u"Категория ТС", u"Окончание страховки" };
    return QString::fromUtf16(titles[section]);
}

qint64 VehicleListModel::idAt(int row) const
{
    // Rows out of range give 0, the key that means no vehicle.
    return row >= 0 && row < m_rows.size() ? m_rows[row].id : 0;
}

Vehicles::Vehicle VehicleListModel::vehicleAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row] : Vehicles::Vehicle();
}

int VehicleListModel::rowOf(qint64 id) const
{
    // Linear search over the loaded rows; -1 when the key is not among them.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == id)
            return i;
    return -1;
}
