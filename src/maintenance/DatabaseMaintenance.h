#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class SharedDataSets;
struct ServerAddress;

// The database commands of the main window and of the command line: a
// backup copy, switching to another file, compaction, the check, and the
// restore of a damaged file from its latest backup. Each leaves the database
// in use intact when it fails and says what happened. None of them ever
// replaces or renames the database file: another workstation may hold it.
namespace DatabaseMaintenance {

// Where compaction keeps its safety copy and where the latest backup of a
// damaged database is looked for: "backup" in the data folder.
QString backupFolder();

// A new, empty, uniquely named file beside target for a copy in progress.
// Its name ends in ".part-XXXXXX", so the open dialog's "*.sqlite" never
// offers it and the start-up clean-up recognises it as the program's own.
QString reservePart(const QString &target, QString *error = nullptr);

// Removes the program's own leftovers of interrupted copies from folder:
// files named exactly as reservePart() and earlier versions named them,
// older than a day. Returns how many went.
int removeStaleParts(const QString &folder, const QDateTime &now = QDateTime::currentDateTime());

// Copies the database file source into target, a new file, on a connection
// of its own (so it may run in another thread): in one read transaction,
// synced to disk, and given its name only when complete. Refuses a target
// that exists; a failed copy leaves no file behind.
bool copyFile(const QString &source, const QString &target, QString *error = nullptr,
              const std::function<void(int, int)> &progress = {});

// The open main database into target, with a progress bar; on a server
// the server's dump of the database (pg_dump, custom format).
bool copyTo(const QString &target, QString *error = nullptr);

// "Резервная копия базы данных": asks for the file name, copies, tells the outcome.
bool backupCopy();

// Opens path as the main database. On failure the database in use stays open
// and the reason is shown. The shared sets are reopened in every case.
bool switchTo(const QString &path, SharedDataSets *sets);

// True while the main database is on a server rather than in a file.
bool onServer();

// The main database's server address, with the password it connected with.
ServerAddress serverAddress();

// The sentence for Prompter::failure when a server database did not open:
// for a failed connection it says in Russian why (the driver's words go to
// the detail); when the database was reached (problem, a Database::Problem,
// is not Other) the program's own reason in error is added by the prompter.
QString serverProblemText(const ServerAddress &address, const QString &error, int problem);

// Opens the database on a server as the main one (AppState::FilePath
// becomes its address without the password), then keeps the password in
// the desktop's secret store when remember is set, or forgets a kept one.
// On failure the database in use stays as it was and error says why.
bool openServer(const ServerAddress &address, bool remember, QString *error = nullptr, int *problem = nullptr);

// "Открыть базу" for a server database: as switchTo, the address (never the
// password) remembered in the settings.
bool switchToServer(const ServerAddress &address, bool remember, SharedDataSets *sets);

// Why a command that works on a database file is not offered on a server.
inline const QString ServerRestoreText = QStringLiteral(
    "На сервере базу данных восстанавливает администратор сервера (pg_restore) из копии, сделанной "
    "командой «Резервная копия».");
inline const QString ServerAutoCopyText = QStringLiteral(
    "На сервере автоматические копии программа не делает: их делает администратор сервера (pg_dump по расписанию).");

struct Compaction {
    bool ok = false;
    bool busy = false;        // another workstation uses the file: nothing changed
    qint64 before = 0;        // bytes of the file before compaction
    qint64 after = 0;         // bytes after
    QString backup;           // the safety copy made first
    QString error;            // why it failed; the database is then as it was
    QStringList reopenErrors; // failures while reopening the sets
};

inline const QString BusyText = QStringLiteral(
    "База данных используется на другом рабочем месте. Закройте программу там и повторите сжатие.");

// Makes a safety copy in the backup folder, then compacts the main database
// in place with the engine's own journaled compaction. On a server: the
// server's own maintenance (VACUUM ANALYZE), beside the other seats' work
// and without a copy.
Compaction compact(SharedDataSets *sets);

QString compactionMessage(qint64 before, qint64 after);

// The message of a server's maintenance in place of compaction.
inline const QString ServerCompactionText = QStringLiteral(
    "Обслуживание базы данных на сервере прошло успешно: освободившееся место возвращено серверу для новых записей, "
    "статистика для быстрого поиска обновлена.");

// "Сжать и восстановить базу данных": compacts and tells the outcome.
bool compactWithMessage(SharedDataSets *sets);

// The full consistency check of a database file; problems in error.
bool check(const QString &path, QString *error = nullptr);

// The quick check of a database file, on a connection of its own (it may
// run in another thread); false with the text to show the user.
bool quickCheck(const QString &path, QString *problem = nullptr);

// After the quick check found the main database damaged: offers the restore
// with the sets closed (the copy needs the file to itself) and reopens them.
// True when the database was restored.
bool handleDamage(const QString &path, const QString &problem, SharedDataSets *sets);

// The newest backup of the database at path in the backup folder that is
// itself sound; empty when there is none.
QString latestBackup(const QString &path);

// Keeps a copy of the damaged file in the backup folder, then writes the
// backup into the database file in place.
bool restore(const QString &path, const QString &backup, QString *error = nullptr);

// At opening: a damaged database is reported with the offer to restore its
// latest backup; true when the file was restored (and may be opened again).
bool offerRestore(const QString &path, const QString &problem);

} // namespace DatabaseMaintenance
