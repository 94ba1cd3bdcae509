#pragma once

#include "staff/StaffMember.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>

// The read-only register of teachers or of instructors on "Данные о сотрудниках".
class StaffListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Field {
        Family,
        Name,
        Otchestvo,
        Car,
        BirthDate,
        Sex,
        Education,
        EduOrg,
        EduDate,
        EduQualif,
        Training,
        TrainOrg,
        TrainDate,
        TrainProgramme,
        Categories,
        Experience,
        Mobile,
        VodUd
    };
    static constexpr int IdRole = Qt::UserRole;

    explicit StaffListModel(Staff::Kind kind, QObject *parent = nullptr);

    // The date the experience year is counted from; the current date by default.
    void setToday(const QDate &today) { m_today = today; }
    bool reload(const QSqlDatabase &db, QString *error = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    Staff::Kind kind() const { return m_kind; }
    qint64 idAt(int row) const;
    QString fullNameAt(int row) const;
    int rowOf(qint64 id) const; // -1 when not listed
    Field fieldAt(int column) const { return m_fields.value(column); }

private:
    struct Row
    {
        qint64 id = 0;
        Staff::Member member;
        QString carModel;
    };
    QString text(const Row &r, Field f) const;

    Staff::Kind m_kind;
    QList<Field> m_fields;
    QList<Row> m_rows;
    QDate m_today;
};
