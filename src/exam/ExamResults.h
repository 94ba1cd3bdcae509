#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The school's qualification examination: per trainee a theory and a
// driving grade, each with the attempt it was passed at, and an overall
// grade, kept in the trainee's own diploma row. A trainee still on the shared
// row 1 gets a row of his own with his first result, in the same transaction.
namespace ExamResults {

// The grade lists: none first, then the grades in the order offered.
const QStringList &grades();

inline constexpr int MinAttempt = 1;
inline constexpr int MaxAttempt = 100;

enum class Part { Theory, Practice };

struct Row
{
    qint64 studentId = 0;
    QString family, name, otchestvo;
    bool expelled = false;
    qint64 diplomaId = 1;
    QString theory;
    int theoryAttempt = 0; // 0: none
    QString practice;
    int practiceAttempt = 0;
    QString overall;

    QString fullName() const;
};

// Every trainee of the group, expelled ones included, by surname.
std::optional<QList<Row>> rows(const QSqlDatabase &db, qint64 groupId, QString *error = nullptr);

// The attempt stored with a grade chosen while the field shows `shown`
// (0 for empty): none for no grade, 1 when nothing was shown yet.
std::optional<int> attemptFor(const QString &grade, int shown);
// One step of the arrows: an empty attempt counts as 0; stays within 1…100.
int stepAttempt(int current, bool up);

// Writes the grade and attempt of one part; diplomaId receives the row
// written. An attempt outside 1…100 is refused before anything is written.
bool setPart(const QSqlDatabase &db, qint64 studentId, Part part, const QString &grade,
    std::optional<int> attempt, qint64 *diplomaId = nullptr, QString *error = nullptr);
bool setOverall(const QSqlDatabase &db, qint64 studentId, const QString &grade, qint64 *diplomaId = nullptr,
    QString *error = nullptr);

// A protocol as the protocol lists offer it; number and date stay data.
struct ProtocolEntry
{
    QString number;
    QDate date;
    // "12 от 05.03.2015"
    QString text() const;
    bool operator==(const ProtocolEntry &o) const { return number == o.number && date == o.date; }
};

// The protocols of the group's trainees with a row of their own, each once,
// in the order the trainees come (by surname).
std::optional<QList<ProtocolEntry>> protocols(const QSqlDatabase &db, qint64 groupId, QString *error = nullptr);

// Subjects attested on their own: not one transmission only, not the
// qualification examination, not first aid.
bool isAttestationSubject(const QString &name);
// The subjects of the plan of the category that are attested, in plan order.
std::optional<QStringList> attestationSubjects(const QSqlDatabase &db, int categoryId, QString *error = nullptr);

} // namespace ExamResults
