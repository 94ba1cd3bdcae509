#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class SharedDataSets;

// The database commands of the main window: a backup copy, switching to
// another file and compaction. Each leaves the database in use intact when
// it fails and tells the user what happened.
namespace DatabaseMaintenance {

// Online copy of the open main database into target. Refuses a target that
// exists; a failed copy leaves no file behind.
bool copyTo(const QString &target, QString *error = nullptr);

// "Резервная копия базы данных": asks for the file name, copies, tells the outcome.
bool backupCopy();

// Opens path as the main database. On failure the database in use stays open
// and the reason is shown. The shared sets are reopened in every case.
bool switchTo(const QString &path, SharedDataSets *sets);

using ReplaceFile = std::function<bool(const QString &from, const QString &to, QString *error)>;

struct Compaction {
    bool ok = false;
    qint64 before = 0;        // bytes of the file before compaction
    qint64 after = 0;         // bytes of the compacted file
    QString error;            // why it failed; the original is then untouched
    QStringList reopenErrors; // failures while reopening the database and the sets
};

// Compacts the main database into a new file beside it, checks the copy and
// puts it in place with replace. The connection and the sets are closed for
// the replacement and reopened afterwards in every case.
Compaction compact(SharedDataSets *sets, const ReplaceFile &replace);
Compaction compact(SharedDataSets *sets);

QString compactionMessage(qint64 before, qint64 after);

// "Сжать и восстановить базу данных": compacts and tells the outcome.
bool compactWithMessage(SharedDataSets *sets);
bool compactWithMessage(SharedDataSets *sets, const ReplaceFile &replace);

} // namespace DatabaseMaintenance
