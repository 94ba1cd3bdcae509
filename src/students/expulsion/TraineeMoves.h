#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// What changes a trainee's place in the register: expulsion and its undoing,
// a transfer into another group and a copy of the trainee into another
// group with a plan of its own. Each write is one transaction found by keys;
// on failure nothing is changed and error holds why.
namespace TraineeMoves {

struct GroupChoice
{
    int id = 0;
    QString number;
};

// Current groups except the trainee's own, in table order: where a
// transfer may go.
std::optional<QList<GroupChoice>> transferTargets(
    const QSqlDatabase &db, int ownGroupId, QString *error = nullptr);
// Every group except the trainee's own, archived ones too: where a copy may go.
std::optional<QList<GroupChoice>> copyTargets(
    const QSqlDatabase &db, int ownGroupId, QString *error = nullptr);

// A group's maximum (0 = no limit) and the trainees studying in it now;
// expelled trainees no longer take a place.
struct Occupancy
{
    QString number;
    int max = 0;
    int studying = 0;
    bool full() const { return max > 0 && studying >= max; }
};
std::optional<Occupancy> occupancy(const QSqlDatabase &db, int groupId, QString *error = nullptr);

// Marks the trainee expelled with the reason (trimmed; may be empty).
bool expel(const QSqlDatabase &db, int studentId, const QString &reason, QString *error = nullptr);
// Takes the mark back and empties the reason.
bool restore(const QSqlDatabase &db, int studentId, QString *error = nullptr);

// Moves the trainee into a current group other than the own one. The
// photograph goes along into the new group's folder (under a free name);
// a photograph that cannot be copied stops the transfer, a missing file is
// forgotten.
bool transfer(const QSqlDatabase &db, int studentId, int targetGroupId, QString *error = nullptr);

struct CopyRequest
{
    int studentId = 0;
    int targetGroupId = 0;
    int price = 0; // roubles, 0 … 9 999 999
    QDate payDate; // the plan's due date
};

struct CopyResult
{
    int studentId = 0; // the copy's key; 0 when nothing was written
    int oplataId = 0;
    // Set when the record was copied but its photograph was not; the copy
    // then has no photograph.
    bool photoFailed = false;
};

// A new trainee row in the target group with the source's personal data,
// its own one-part plan with its payment record, and its own copies of the
// previous-licence and representative rows; no certificate, no trainer
// hours, not expelled, no police record. The source row stays as it is.
// Keys and price are checked before anything is written.
CopyResult copy(const QSqlDatabase &db, const CopyRequest &request, QString *error = nullptr);

} // namespace TraineeMoves
