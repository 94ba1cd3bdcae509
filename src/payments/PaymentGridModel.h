#pragma once

#include "payments/PaymentRowColours.h"

#include <QAbstractTableModel>
#include <QStringList>

// What the payment grids share: fixed headers, cells of text, read-only
// cells, and a background from PaymentRowColours that follows the row
// under the cursor. The form tells the model where its cursor is.
class PaymentGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    int currentRow() const { return m_current; }
    // Repaints the rows the cursor leaves and enters.
    void setCurrentRow(int row);
    const PaymentRowColours &colours() const { return m_colours; }
    void setColours(const PaymentRowColours &colours);

    // The background of a row as painted; invalid where the grid paints none.
    QColor rowColour(int row) const;

    // "dd.MM.yyyy", empty for no date.
    static QString dateText(const QDate &date);
    // Whole roubles with the thousands apart: "38 000" (a no-break space);
    // any other text as it is.
    static QString moneyText(const QString &digits);

protected:
    PaymentGridModel(const QStringList &headers, bool selectable, QObject *parent);

    virtual int rows() const = 0;
    virtual QString text(int row, int column) const = 0;
    // No colour by default: the grid keeps its own background.
    virtual QColor colourOf(int row, bool current) const;
    // Money columns are shown grouped and right-aligned.
    virtual bool isMoney(int column) const;

    // Replaces the rows the way a grid refilled cell by cell changes: rows
    // are added or removed at the end and the rest repainted, so the columns
    // keep their widths and the cursor its row while that row exists.
    template<typename Row>
    void replaceRows(QList<Row> &rowsNow, const QList<Row> &fresh)
    {
        const int before = int(rowsNow.size());
        const int after = int(fresh.size());
        if (after < before)
            beginRemoveRows({}, after, before - 1);
        else if (after > before)
            beginInsertRows({}, before, after - 1);
        rowsNow = fresh;
        if (m_current >= after)
            m_current = -1;
        if (after < before)
            endRemoveRows();
        else if (after > before)
            endInsertRows();
        if (after > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(after - 1, columnCount() - 1));
    }

private:
    QStringList m_headers;
    bool m_selectable = false;
    int m_current = -1;
    PaymentRowColours m_colours;
};
