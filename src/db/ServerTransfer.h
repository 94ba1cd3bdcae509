#pragma once

#include <QMap>
#include <QString>

#include <functional>

struct ServerAddress;

// Moves a school kept in a database file to a database server: every table's
// rows with their keys, in one transaction on the server, so the move is
// whole or leaves the server database as empty as it found it. The file is
// only read.
namespace ServerTransfer {

// Rows copied so far and in all; false stops the move (nothing stays written).
using Progress = std::function<bool(qint64 done, qint64 total)>;

struct Outcome
{
    bool ok = false;
    bool cancelled = false;
    QString error;              // why it failed, in Russian
    QMap<QString, qint64> rows; // table → rows copied (and found on the server)
};

// Copies the main database file sourcePath into the database at target,
// which must hold no tables yet: the schema is made there first, then the
// rows follow table by table, the key counters move past the copied keys,
// and the rows of every table are counted on both sides before the commit.
Outcome copy(const QString &sourcePath, const ServerAddress &target, const Progress &progress = {});

} // namespace ServerTransfer
