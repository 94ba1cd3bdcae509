#include "maintenance/BackupCopiesModel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

void BackupCopiesModel::setCopies(const QList<AutoBackup::Copy> &copies)
{
    beginResetModel();
    m_rows = copies;
    endResetModel();
}

QString BackupCopiesModel::sizeText(qint64 bytes)
{
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 КБ").arg(ru.toString((bytes + 1023) / 1024));
    return QStringLiteral("%1 МБ").arg(ru.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1));
}

int BackupCopiesModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int BackupCopiesModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant BackupCopiesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const AutoBackup::Copy &c = m_rows.at(index.row());
    if (role == Qt::TextAlignmentRole && index.column() == Size)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole)
        return QDir::toNativeSeparators(c.path);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case When:
        return c.when.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    case Size:
        return sizeText(c.size);
    case File:
        return QFileInfo(c.path).fileName();
    default:
        return {};
    }
}

QVariant BackupCopiesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case When:
        return QStringLiteral("Дата копии");
    case Size:
        return QStringLiteral("Размер");
    case File:
        return QStringLiteral("Файл");
    default:
        return {};
    }
}
