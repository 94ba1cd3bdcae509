#include "payments/PaymentGridModel.h"

#include "documents/TextForms.h"

#include <QBrush>
#include <QDate>

PaymentGridModel::PaymentGridModel(const QStringList &headers, bool selectable, QObject *parent)
    : QAbstractTableModel(parent), m_headers(headers), m_selectable(selectable)
{
}

int PaymentGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows(); }

int PaymentGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant PaymentGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows() || index.column() >= m_headers.size())
        return {};
    if (role == Qt::DisplayRole) {
        const QString t = text(index.row(), index.column());
        return isMoney(index.column()) ? moneyText(t) : t;
    }
    if (role == Qt::TextAlignmentRole && isMoney(index.column()))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (role == Qt::BackgroundRole) {
        const QColor c = rowColour(index.row());
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    return {};
}

QVariant PaymentGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section >= 0 && section < m_headers.size() ? m_headers.at(section) : QVariant();
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags PaymentGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return m_selectable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}

void PaymentGridModel::setCurrentRow(int row)
{
    const int before = m_current;
    m_current = row >= 0 && row < rows() ? row : -1;
    const int last = columnCount() - 1;
    for (int r : {before, m_current})
        if (r >= 0 && last >= 0)
            emit dataChanged(index(r, 0), index(r, last), {Qt::BackgroundRole});
}

void PaymentGridModel::setColours(const PaymentRowColours &colours)
{
    m_colours = colours;
    if (rows() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rows() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QColor PaymentGridModel::rowColour(int row) const
{
    return row >= 0 && row < rows() ? colourOf(row, row == m_current) : QColor();
}

QString PaymentGridModel::dateText(const QDate &date) { return TextForms::shortDate(date); }

QColor PaymentGridModel::colourOf(int, bool) const { return {}; }

bool PaymentGridModel::isMoney(int) const { return false; }

QString PaymentGridModel::moneyText(const QString &digits)
{
    bool ok = false;
    digits.toLongLong(&ok);
    if (!ok)
        return digits;
    const bool negative = digits.startsWith(QLatin1Char('-'));
    QString body = negative ? digits.mid(1) : digits;
    for (qsizetype i = body.size() - 3; i > 0; i -= 3)
        body.insert(i, QChar(0x00A0));
    return negative ? QLatin1Char('-') + body : body;
}
