#include "students/lists/GroupTraineesModel.h"

#include "common/DataFolder.h"
#include "db/Sql.h"
#include "db/SqlDialect.h"
#include "students/lists/GroupActions.h"
#include "students/StudentPhoto.h"

#include <QBrush>
#include <QColor>
#include <QFileInfo>

QString GroupTraineesModel::Trainee::_fio_student() const
{
    return family + QLatin1Char(' ') + name + QLatin1Char(' ') + otchestvo;
}

QString GroupTraineesModel::Trainee::kpp() const
{
    return akpp ? QStringLiteral("автоматическая") : QStringLiteral("механическая");
}

bool GroupTraineesModel::Trainee::leftGroup() const
{
    return deleted && delWhy != GroupActions::GraduatedReason;
}

QString GroupTraineesModel::Trainee::leftReason() const
{
    if (!deleted)
        return {};
    return delWhy.trimmed().isEmpty() ? QStringLiteral("Выбыл из группы") : delWhy;
}

bool GroupTraineesModel::reload(const QSqlDatabase &db, int groupId, QString *error)
{
    QList<Trainee> rows;
    const QString statement
        = QStringLiteral(
              "SELECT student_id, student_family, student_name, student_otchestvo, student_med_akpp,"
              " student_email, student_about, student_sot_phone, student_photo, student_deleted,"
              " student_del_why"
              " FROM student WHERE gruppa_id = :group ORDER BY student_family")
        + SqlDialect::russianOrder(db) + QStringLiteral(", student_name") + SqlDialect::russianOrder(db)
        + QStringLiteral(", student_otchestvo") + SqlDialect::russianOrder(db) + QStringLiteral(", student_id");
    const bool ok = Sql::forEach(
        db, statement, { { QStringLiteral("group"), groupId } },
        [&](const Sql::Query &q) {
            Trainee t;
            t.id = q.value(0).toInt();
            t.family = q.value(1).toString();
            t.name = q.value(2).toString();
            t.otchestvo = q.value(3).toString();
            t.akpp = q.value(4).toBool();
            t.email = q.value(5).toString();
            t.about = q.value(6).toString();
            t.sotPhone = q.value(7).toString();
            t.photo = q.value(8).toString();
            t.deleted = q.value(9).toBool();
            t.delWhy = q.value(10).toString();
            rows.append(t);
        },
        error);
    beginResetModel();
    m_groupId = groupId;
    m_rows = std::move(rows);
    endResetModel();
    return ok;
}

void GroupTraineesModel::clear()
{
    beginResetModel();
    m_groupId = 0;
    m_rows.clear();
    endResetModel();
}

int GroupTraineesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GroupTraineesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GroupTraineesModel::data(const QModelIndex &index, int role) const
{
    const Trainee *t = traineeAt(index.row());
    if (!t)
        return {};
    if (role == Qt::UserRole)
        return t->id;
    if (role == Qt::BackgroundRole)
        return t->leftGroup() ? QVariant(QBrush(QColor(Qt::yellow))) : QVariant();
    if (role == Qt::ToolTipRole)
        return t->leftReason();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Num:
        return index.row() + 1;
    case Family:
        return t->family;
    case Name:
        return t->name;
    case Otchestvo:
        return t->otchestvo;
    case Kpp:
        return t->kpp();
    case Email:
        return t->email;
    case About:
        return t->about;
    }
    return {};
}

QVariant GroupTraineesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const headers[]
        = { "№", "Фамилия", "Имя", "Отчество", "Тип трансмиссии", "e-mail", "Примечание" };
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(headers[section]) : QVariant();
}

const GroupTraineesModel::Trainee *GroupTraineesModel::traineeAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

int GroupTraineesModel::rowOf(int studentId) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == studentId)
            return i;
    return -1;
}

QString GroupTraineesModel::photoPath(const QString &groupNumber, const QString &photo)
{
    if (!photo.isEmpty()) {
        const QString stored = StudentPhoto::filePath(groupNumber, photo);
        if (QFileInfo(stored).isFile())
            return stored;
    }
    return DataFolder::path(QStringLiteral("photo/no_photo.png"));
}
