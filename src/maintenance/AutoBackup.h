#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Copies of the main database made without anyone remembering them: at the
// first start of a day and at exit when something was written, into
// <backup folder>/<base>-YYYY-MM-DD.sqlite, one per day. A new copy is an
// online copy (other workstations keep working) and must pass the full
// integrity check before any older copy is removed.
namespace AutoBackup {

struct Settings {
    bool enabled = true;
    QString folder; // absolute
    int daily = 14;
    int monthly = 12;
};

// Section [Backup] of config.ini: Enabled (0 switches the copies off),
// Folder (absolute or relative to the data folder; "backup" when empty),
// Daily and Monthly (how many copies of each kind stay).
Settings load(const QString &iniPath);

// "autoschool-2025-03-05.sqlite" for the database …/autoschool.sqlite.
QString copyName(const QString &database, const QDate &day);

// The day in the name of an automatic copy of database; invalid for any other file.
QDate dayOf(const QString &database, const QString &fileName);

// The days whose copies stay: the newest `daily` ones and the first of each
// of the newest `monthly` months. The first of a month, not the last, so that
// a monthly copy once chosen never changes.
QList<QDate> daysToKeep(QList<QDate> days, int daily, int monthly);

enum class Outcome { Made, Skipped, Off, Failed };

struct Result {
    Outcome outcome = Outcome::Failed;
    QString copy;        // the copy made
    QStringList removed; // older copies removed by the rotation
    QString error;       // why no copy was made; nothing was removed then
};

// The copy of the day unless there is one already (the day's first start).
Result atStart(const Settings &settings, const QString &database, const QDate &today);

// Makes the copy of the day anew (at exit, after something was written);
// the earlier copy of the day is replaced only by a verified one.
Result refresh(const Settings &settings, const QString &database, const QDate &today);

struct Copy {
    QString path;
    QDateTime when;
    qint64 size = 0;
};

// Every copy of database in the backup folders (the automatic ones, those
// kept before compaction or a restore, the manual ones saved there), newest first.
QList<Copy> copies(const Settings &settings, const QString &database);

// Keeps the database as it is now as a copy in the backup folder, then
// writes copy into the database file in place, through the engine's locks
// (another workstation may hold the file). A damaged copy is refused before
// anything is touched. kept receives the copy of the replaced database.
bool restore(const Settings &settings, const QString &database, const QString &copy, QString *kept,
             QString *error = nullptr);

// One run of the program: the day's copy at start, and at finish() a fresh
// one when the main database was written meanwhile. Failures are told
// through the prompter; the work runs behind its progress bar.
class Session
{
public:
    explicit Session(const QString &iniPath);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    Result start(const QDate &today = QDate::currentDate());
    Result finish(const QDate &today = QDate::currentDate());
    bool written() const { return m_written; }

private:
    Result run(bool fresh, const QDate &today);

    QString m_ini;
    int m_listener = 0;
    bool m_written = false;
};

} // namespace AutoBackup
