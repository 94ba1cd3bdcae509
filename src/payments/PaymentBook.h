#pragma once

#include "payments/PaymentFigures.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The payment plans and records in the main database: the groups and
// trainees of the overview with their figures, one plan's records, and the
// default purposes of the payment documents. Every value is bound.
namespace PaymentBook {

struct GroupRow
{
    int id = 0;
    QString number;
    QString category;
    QDate start;
    QDate end;
    bool archived = false;
};
// Groups not in the archive, or all of them.
QList<GroupRow> groups(const QSqlDatabase &db, bool withArchived);

struct TraineeRow
{
    int studentId = 0;
    int planId = 0;
    QString family;
    QString name;
    QString patronymic;
    int price = 0;
    QDate endDate;
    bool expelled = false;
    PaymentFigures figures;

    QString fullName() const;
};
// The group's trainees with a plan, by surname; expelled ones only on request.
QList<TraineeRow> trainees(const QSqlDatabase &db, int groupId, bool withExpelled,
                           const QDateTime &now = QDateTime::currentDateTime());
// Only those with something left to pay, in the order given.
QList<TraineeRow> debtors(const QList<TraineeRow> &rows);

PaymentPlan plan(const QSqlDatabase &db, int planId);
// Sum of the confirmed records of the plan; 0 when there is none.
int paid(const QSqlDatabase &db, int planId);

struct Record
{
    int id = 0;
    int planId = 0;
    QDate date;
    std::optional<int> amount; // the blank record made at enrolment has none
    QString kind;
    QString number;
    bool paid = false;
    int rowVersion = 0; // the row's version when read
};
// The plan's records in the order they were made.
QList<Record> records(const QSqlDatabase &db, int planId);
std::optional<Record> record(const QSqlDatabase &db, int recordId);

struct RecordInput
{
    QDate date;
    int amount = 0;
    QString kind; // empty when none was chosen
    QString number;
    bool paid = false;
    int seenVersion = 0; // updateRecord: the version the record had when loaded
};
// The new record's key, 0 on failure.
// updateRecord writes only over seenVersion, else refuses with
// RowVersion::changedText() (changed or deleted on another workstation);
// setPaid moves the version on, so an edit loaded before it is refused.
int addRecord(const QSqlDatabase &db, int planId, const RecordInput &in, QString *error = nullptr);
bool updateRecord(const QSqlDatabase &db, int recordId, const RecordInput &in, QString *error = nullptr);
bool deleteRecord(const QSqlDatabase &db, int recordId, QString *error = nullptr);
bool setPaid(const QSqlDatabase &db, int recordId, bool paid, QString *error = nullptr);

// The stored default purpose of a document kind ("kvitancia" …), empty
// when there is none.
QString NasnacheniePlateja(const QSqlDatabase &db, const QString &type);
// Stores the purpose, adding the row when the kind has none yet.
bool SaveNasnacheniePlateja(const QSqlDatabase &db, const QString &type, const QString &text,
                            QString *error = nullptr);

} // namespace PaymentBook
