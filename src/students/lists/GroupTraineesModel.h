#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>

// The trainee grid of the lists: the trainees of one group by surname,
// with the details shown beside the grid. A trainee who left the group is
// painted yellow, as in the payment grids; the reason is the row's tooltip.
class GroupTraineesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Num, Family, Name, Otchestvo, Kpp, Email, About, ColumnCount };

    struct Trainee
    {
        int id = 0;
        QString family, name, otchestvo;
        bool akpp = false;
        QString email, about, sotPhone, photo;
        bool deleted = false;
        QString delWhy;

        QString _fio_student() const; // the full name
        QString kpp() const;          // "автоматическая" or "механическая"
        // Expelled or transferred; an archived group's graduates have not left.
        bool leftGroup() const;
        QString leftReason() const; // the stored reason, empty while studying
    };

    using QAbstractTableModel::QAbstractTableModel;

    bool reload(const QSqlDatabase &db, int groupId, QString *error = nullptr);
    void clear();

    int groupId() const { return m_groupId; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const Trainee *traineeAt(int row) const;
    int rowOf(int studentId) const; // -1 when not listed
    const QList<Trainee> &trainees() const { return m_rows; }

    // The picture beside the grid: the trainee's photograph in the group's
    // folder when it is there, else photo/no_photo.png.
    static QString photoPath(const QString &groupNumber, const QString &photo);

private:
    int m_groupId = 0;
    QList<Trainee> m_rows;
};
