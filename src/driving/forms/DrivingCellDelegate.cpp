/*
 * Item delegate for the day cells of a DrivingGridModel. The editor is a combo box holding an
 * empty entry with key 0 and then the model's pick list. The trainee key goes in and out through
 * DrivingGridModel::StudentRole, and the combo writes to the model as soon as an entry is
 * activated.
 */
#include "driving/forms/DrivingCellDelegate.h"

#include "driving/DrivingGridModel.h"

#include <QComboBox>

QWidget *DrivingCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const DrivingGridModel *>(index.model());
    // Column 0 gets no editor, and neither does any model other than a DrivingGridModel.
    if (!model || index.column() == 0)
        return nullptr;
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cbCellTrainee"));
    box->addItem(QString(), qint64(0));
    for (const DrivingGridModel::Pick &p : model->pickList())
        box->addItem(p.name, p.id);
    box->setMaxVisibleItems(20);
    // The pick is stored at once, as a user expects from a drop-down cell.
    connect(box, &QComboBox::activated, this, [this, box] { emit const_cast<DrivingCellDelegate *>(this)->commitData(box); });
    return box;
}

void DrivingCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box)
        return;
    const qint64 id = index.data(DrivingGridModel::StudentRole).toLongLong();
    // Key 0 always matches the first, empty entry, so only a non-zero trainee missing from the
    // pick list gets the extra item.
    int i = box->findData(id);
    if (i < 0) {
        // A trainee filtered out of the list keeps the cell until another pick.
        box->addItem(QStringLiteral("(обучающийся не из выбранного списка)"), id);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
}

void DrivingCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor))
        model->setData(index, box->currentData().toLongLong(), DrivingGridModel::StudentRole);
}
