#pragma once

#include "documents/sheet/SheetTable.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// Trainees read from a workbook into a group: the sheet's rows below the
// header, the check that keeps only rows with the names and a real date of
// birth, and the transfer that enrols the kept rows in one transaction.
namespace TraineeImport {

// The workbook's first twelve columns, in the order the sample shows them.
enum Column {
    Family, Name, Otchestvo, Birthday, DocType, DocSeries, DocNumber, DocOrg, DocDate,
    Category, Transmission, School, KnownColumns
};
QStringList headers(); // "Фамилия" … "ОУ"

// One data row: its line in the sheet (the header is line 1) and the texts
// of all its cells, twelve at least.
struct Row
{
    int line = 0;
    QStringList cells;
    QString cell(int column) const { return column < cells.size() ? cells.at(column).trimmed() : QString(); }
};

struct Fault
{
    int column = 0;
    QString reason;
};

struct Rejected
{
    Row row;
    QList<Fault> faults;
};

struct Checked
{
    QList<Row> rows;          // may be transferred
    QList<Rejected> removed;  // with each faulty cell and why
};

// The data rows of a sheet read whole: line 2 onwards, rows without any
// value left out.
QList<Row> rowsOf(const SheetTable &sheet);
// A date as typed or as the readers give it: dd.MM.yyyy (also d.M.yyyy) or
// yyyy-MM-dd; invalid otherwise (31.02.2000 too).
QDate parseDate(const QString &text);
QList<Fault> faultsOf(const Row &row, const QDate &today);
Checked check(const QList<Row> &rows, const QDate &today = QDate::currentDate());
// "Удалено 3 не корректных значений."
QString removedMessage(int count);

struct Skipped
{
    int line = 0;
    QString reason;
};

struct Outcome
{
    bool ok = false;       // false: nothing was written
    int added = 0;
    QList<Skipped> skipped;
    QString error;         // the database's or the program's reason when not ok
};

using Progress = std::function<void(int done, int total)>;

// Enrols rows in group gruppaId in one transaction: each a trainee with a
// one-part tuition plan (price 0, due at the group's end) and its payment
// record. A row naming a trainee already in the group, or named twice in
// the file, is skipped with its reason. Any failure writes nothing.
Outcome transfer(const QSqlDatabase &db, int gruppaId, const QList<Row> &rows, const Progress &progress = {});
// What the user is told afterwards.
QString report(const Outcome &outcome);

} // namespace TraineeImport
