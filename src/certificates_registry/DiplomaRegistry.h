#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The register of certificate blanks: one diploma row per numbered blank.
// Row 1 is the shared "no certificate" row: nothing here lists or writes it.
// A blank is "new" (on hand), "Выдан" (issued to one trainee) or "списан"
// (written off, with the reason in diploma_ocenka). Every change runs in one
// immediate transaction and checks the state it changes inside it, so a
// second workstation cannot slip in between the look and the write.
namespace DiplomaRegistry {

inline const QString TypeNew = QStringLiteral("new");
inline const QString TypeIssued = QStringLiteral("Выдан");
inline const QString TypeWrittenOff = QStringLiteral("списан");

// Grades of the qualification examination as the issue dialog offers them.
const QStringList &issueGrades();

// A run larger than this is asked about before it is written.
inline constexpr int LargeRun = 10000;

struct Blank
{
    qint64 id = 0;
    QString series;
    qint64 number = 0;
    QString type;
    QDate date;
    QString ocenka;
    qint64 holderId = 0; // the trainee linked to the blank, 0 when none
    QString holderShort; // "Иванов П. С."
    QString holderFull;
    QString groupNumber;

    bool isNew() const { return type == TypeNew; }
    bool isIssued() const { return type == TypeIssued; }
    bool isWrittenOff() const { return type == TypeWrittenOff; }
    // "AB12 № 00000123"
    QString label() const;
};

// "00000123": at least eight digits; longer numbers stay as they are.
QString paddedNumber(qint64 number);

// Every series in use (not empty), in order.
std::optional<QStringList> seriesList(const QSqlDatabase &db, QString *error = nullptr);
// Numbers of the blanks on hand of a series, ascending.
std::optional<QList<qint64>> newNumbers(const QSqlDatabase &db, const QString &series, QString *error = nullptr);
// The blanks on hand of a series (the new-blanks screen).
std::optional<QList<Blank>> newBlanks(const QSqlDatabase &db, const QString &series, QString *error = nullptr);

// The register of all blanks with a number, filtered by state; nothing
// ticked lists nothing.
struct Filter
{
    bool issued = false;
    bool fresh = false;
    bool writtenOff = false;
};
std::optional<QList<Blank>> blanks(const QSqlDatabase &db, const Filter &filter, QString *error = nullptr);
std::optional<Blank> blank(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

// ---- runs of new blanks ----

// A run as typed, checked before anything is asked or written.
struct Run
{
    QString series;
    qint64 first = 0;
    qint64 last = 0;
    qint64 count() const { return last - first + 1; }
};
// The run, or the message that refuses it (series of four characters,
// numbers of eight digits, first not above last).
std::optional<Run> parseRun(const QString &series, const QString &first, const QString &last, QString *refusal);

enum class Outcome { Done, Refused, Failed };

// Inserts the run in one transaction; Refused (with the message naming the
// blank) when a number of the run is already registered in the series.
Outcome registerRun(const QSqlDatabase &db, const Run &run, QString *message);

// Deletes a blank still on hand; a blank issued or written off meanwhile stays.
Outcome deleteNew(const QSqlDatabase &db, qint64 id, QString *message);
// Deletes the blanks on hand of the series with numbers first…last; count
// receives how many went.
Outcome deleteNewRange(const QSqlDatabase &db, const QString &series, qint64 first, qint64 last, int *count,
    QString *message);

// ---- issuing ----

// What the issue dialog decided for one trainee.
struct Issue
{
    qint64 studentId = 0;
    QString series;
    qint64 number = 0;
    QDate date;
    QString grade;
};

// Gives the blank to the trainee: the blank becomes issued with date and
// grade, the trainee's examination results move onto it, and the blank he
// held before is on hand again (the dialog asked before), all or nothing.
Outcome issue(const QSqlDatabase &db, const Issue &issue, QString *message);

// The trainee's current blank: id 1 (or 0) when he has none.
struct Holding
{
    qint64 diplomaId = 1;
    QString series;
    qint64 number = 0;
    QDate date;
    QString grade;
    bool hasNumber() const { return number > 0; }
};
std::optional<Holding> holding(const QSqlDatabase &db, qint64 studentId, QString *error = nullptr);

// ---- write-off ----

// The question asked before writing off; names the holder of an issued blank.
QString writeOffQuestion(const Blank &blank);

// Writes the blank off with reason and date. A trainee who held it is
// unlinked; his examination results stay with him on a row of his own.
Outcome writeOff(const QSqlDatabase &db, qint64 id, const QString &reason, const QDate &date, QString *message);
// A written-off blank goes back on hand with everything cleared.
Outcome restore(const QSqlDatabase &db, qint64 id, QString *message);

} // namespace DiplomaRegistry
