#pragma once

#include "db/Sql.h"
#include "students/lists/TraineeSearch.h"

#include <QSqlDatabase>
#include <QSqlQueryModel>

// The result grid of "Поиск обучающегося": trainees with their group and
// category, in register order. Rows are fetched as the grid scrolls, so a
// listing of the whole register opens at once.
class SearchResultModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    enum Column { Id, Family, Name, Otchestvo, Birthday, Group, Category, ColumnCount };

    using QSqlQueryModel::QSqlQueryModel;

    // Everyone ("Отобразить всех", "Очистить формы поиска").
    bool listAll(const QSqlDatabase &db);
    // The trainees of one group (the group filter).
    bool listGroup(const QSqlDatabase &db, int groupId);
    // "Поиск": names of the field starting with typed, case-insensitively;
    // groupId 0 searches every group.
    bool search(const QSqlDatabase &db, TraineeSearch::Field field, const QString &typed, int groupId = 0);

    // The first row of the current listing whose name of the field starts
    // with typed (any letter case); -1 when none does. Fetches as far as
    // that row, so the caller can move to it.
    int firstRowStartingWith(TraineeSearch::Field field, const QString &typed);

    int studentId(int row) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    bool run(const QSqlDatabase &db, const QString &where, const Sql::Params &values);

    // By name: a held handle would keep the connection in use when the user
    // switches to another database file.
    QString m_connection;
    QSqlDatabase db() const { return QSqlDatabase::database(m_connection, false); }
    QString m_where;
    Sql::Params m_values;
};
