#include "training/GroupListModel.h"

bool GroupListModel::reload(const QSqlDatabase &db, QString *error)
{
    QString why;
    QList<GroupRegister::Group> rows = GroupRegister::all(db, &why);
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (!why.isEmpty() && error)
        *error = why;
    return why.isEmpty();
}

int GroupListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GroupListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GroupListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const GroupRegister::Group &g = m_rows[index.row()];
    if (role == IdRole)
        return g.id;
    if (role == Qt::TextAlignmentRole && (index.column() == Start || index.column() == End
                                          || index.column() == Max || index.column() == Archived))
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    switch (index.column()) {
    case Number: return g.number;
    case Category: return g.categoryName;
    case Start: return g.start.toString(dateFormat);
    case End: return g.end.toString(dateFormat);
    case Kind: return g.vid;
    case Type: return g.type;
    case Max: return g.max;
    case Archived: return g.archived ? QStringLiteral("Да") : QString();
    default: return {};
    }
}

QVariant GroupListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char16_t *const titles[ColumnCount] = {
        u"Номер группы", u"Категория ТС",  u"Начало занятий", u"Окончание занятий",
        u"Вид группы",   u"Тип группы",    u"Мах. число обучающихся", u"Группа в архиве?"};
    if (section < 0 || section >= ColumnCount)
        return {};
    return QString::fromUtf16(titles[section]);
}

int GroupListModel::idAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].id : 0;
}

QString GroupListModel::numberAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].number : QString();
}

int GroupListModel::rowOf(int groupId) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == groupId)
            return i;
    return -1;
}
