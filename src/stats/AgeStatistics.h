#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// How the school's trainees divide by age: minors against adults and the
// age ranges the user adds, over all trainees or a chosen set of groups.
// Expelled trainees count like all others; a trainee without a date of
// birth counts as an adult.
namespace AgeStatistics {

constexpr int MaxEntries = 10;

struct Entry
{
    QString name;
    int count = 0;
    bool shown = true;
};

// The chart's entries: minors and adults first, then the added ranges.
class Entries
{
public:
    const QList<Entry> &all() const { return m_entries; }
    QList<Entry> shown() const;
    bool isFull() const { return m_entries.size() >= MaxEntries; }
    // Both first entries with these counts; the ranges are dropped.
    void reset(int minors, int adults);
    // False when the list is full.
    bool add(const Entry &entry);
    void setShown(int index, bool shown);
    // "Интервал " + (entries + 1)
    QString nextRangeName() const;

private:
    QList<Entry> m_entries;
};

struct Totals
{
    int all = 0;
    int minors = 0;
    int adults = 0;
    int groups = 0; // groups with trainees, or the number chosen
};

// groupIds empty: every trainee. Born after the day 18 years ago counts as
// a minor: on the 18th birthday a trainee is already an adult.
bool totals(const QSqlDatabase &db, const QList<int> &groupIds, const QDate &today, Totals *out,
            QString *error = nullptr);
// Trainees aged from years to toYears (exclusive: born after the day
// toYears ago), or from years on when toYears is 0.
bool rangeCount(const QSqlDatabase &db, const QList<int> &groupIds, int years, int toYears, const QDate &today,
                int *count, QString *error = nullptr);

// The share of count in total, in per cent with one decimal: "44,4 %".
QString percent(int count, int total);
// The same share in tenths of a per cent, rounded half up: 444.
int percentTenths(int count, int total);

struct Group
{
    int id = 0;
    QString number;
};
// The groups that started within [from, to] (both ends optional), in table
// order; archived ones only when asked.
bool groupsOfPeriod(const QSqlDatabase &db, const QDate &from, const QDate &to, bool archived, QList<Group> *out,
                    QString *error = nullptr);

} // namespace AgeStatistics
