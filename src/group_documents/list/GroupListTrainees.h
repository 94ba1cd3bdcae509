#pragma once

#include "group_documents/list/GroupListSettings.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QSqlDatabase>

#include <optional>

namespace GroupList {

// One trainee of the group with every column the list can print.
struct Trainee
{
    int id = 0;
    QString family, name, otchestvo;
    QDate birthday;
    QString birthPlace;
    QString liveRegion, liveRaion, livePunkt, liveStreet, liveDom, liveKorpus, liveKvartira;
    QString docType, docSeries, docNumber, docOrg;
    QDate docDate;
    QString medNumber, medOrg, medCategories;
    QDate medDate;
    QString sotPhone, workPhone, email, education, job;
    bool akpp = false;
    bool deleted = false;

    // Every trainee of the group, expelled ones too, by surname, name,
    // patronymic and key: one query, so the order never depends on the engine.
    static std::optional<QList<Trainee>> ofGroup(
        const QSqlDatabase &db, int groupId, QString *error = nullptr);
};

// What field prints for the trainee in list row `row` (0-based).
QString cellText(int field, const Trainee &t, int row, const Settings &settings);

// The trainees as the screen shows them: one column per field, titled as
// the settings say. Whether a column shows is the view's business.
class TraineeModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    bool reload(const QSqlDatabase &db, int groupId, QString *error = nullptr);
    void clear();
    void setSettings(const Settings &settings);

    int groupId() const { return m_groupId; }
    const QList<Trainee> &trainees() const { return m_rows; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int m_groupId = 0;
    QList<Trainee> m_rows;
    Settings m_settings = Settings::defaults();
};

} // namespace GroupList
