/*
 * Exercises the database maintenance routines on a real SQLite file that init copies from a
 * pristine template for each test. init also opens the main connection on that file and points
 * AppState at it. The helpers in the anonymous namespace do four jobs: open a second connection as
 * another workstation would, fill the file with many pages, set or read back the school name, and
 * overwrite a table's root page to simulate damage. Each test drives one routine (copying,
 * stale-file cleanup, opening after a crash or on a read-only file, restoring after damage, or
 * compaction). It then checks the bytes on disk, the row counts seen by each connection and what
 * the fake prompter recorded. cleanup closes the main connection before releasing the folder, so
 * no connection still holds the file.
 */
#include "DbTestKit.h"
#include "FakePrompter.h"
#include "TestDataFolder.h"

#include "common/AppState.h"
#include "common/DataFolder.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "maintenance/DatabaseMaintenance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QtTest>

namespace {

// The program's main connection name as a QString, the form that Database::open and
// Database::close take in these tests.
const QString Main = QLatin1String(Database::MainConnection);

// A connection of the test's own, as another workstation would hold it.
class Seat
{
public:
    // Registers a named QSQLITE connection and opens it at once. busyMs becomes SQLite's busy
    // timeout: 0 makes any write on a locked file fail immediately, while 5000 lets the seat wait
    // up to five seconds. The result of open is not checked, so a failure only shows in the test's
    // later queries.
    Seat(const QString &path, int busyMs, const QString &name = QStringLiteral("seat"))
        : m_name(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs));
        db.open();
    }
    // The inner scope drops the QSqlDatabase handle before removeDatabase, because Qt warns and
    // keeps the connection in use while a handle still exists.
    ~Seat()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // Looks the connection up by name with open set to false, so it returns the connection as it
    // stands rather than reopening it.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

// Falls back to -1 when the query yields no value, for example on a missing table, so a comparison
// fails visibly instead of reading as an empty table.
int count(const QSqlDatabase &db, const QString &table)
{
    return Sql::value(db, QStringLiteral("SELECT COUNT(*) FROM ") + table).value_or(QVariant(-1)).toInt();
}

// Rows of about 4 KB, so that the file spans many pages.
bool fill(const QSqlDatabase &db, int rows)
{
    // One transaction for all rows, so 3000 inserts cost a single commit; any failed statement
    // returns before commit is reached. Each row is 4000 bytes of one letter cycling a to z by i %
    // 26, so 3000 rows come to about 12 MB.
    Sql::Transaction tx(db);
    if (!Sql::exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS bulk (b BLOB)")))
        return false;
    for (int i = 0; i < rows; ++i)
        if (!Sql::exec(db, QStringLiteral("INSERT INTO bulk VALUES (:b)"), {{QStringLiteral("b"), QByteArray(4000, char('a' + i % 26))}}))
            return false;
    return tx.commit();
}

// The UPDATE has no WHERE clause, so every SCHOOL row takes the name; school() reads back
// whichever row the SELECT returns first.
bool setSchool(const QSqlDatabase &db, const QString &name)
{
    return Sql::exec(db, QStringLiteral("UPDATE SCHOOL SET school_short_name = :n"), {{QStringLiteral("n"), name}});
}

QString school(const QString &path)
{
    // Reads through a short-lived Scratch connection and returns an empty string when the query
    // yields no value.
    Database::Scratch s(path, true);
    return Sql::value(s.db(), QStringLiteral("SELECT school_short_name FROM SCHOOL")).value_or(QVariant()).toString();
}

// Overwrites the page of the table's root with rubbish.
bool damage(const QString &path, const QString &table)
{
    // page and size are read inside a scope so the scratch connection is closed before the file is
    // written raw.
    int page = 0, size = 0;
    {
        Database::Scratch s(path, true);
        page = Sql::value(s.db(), QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = :t"),
                          {{QStringLiteral("t"), table}})
                   .value_or(QVariant())
                   .toInt();
        size = Sql::value(s.db(), QStringLiteral("PRAGMA page_size")).value_or(QVariant()).toInt();
    }
    QFile f(path);
    // Page 1 holds the schema and an unknown table reads as 0, so a page below 2 means nothing to
    // damage. The offset is (page - 1) * size: with 4096-byte pages and root page 5, the write
    // starts at byte 16384.
    if (page < 2 || size <= 0 || !f.open(QIODevice::ReadWrite) || !f.seek(qint64(page - 1) * size))
        return false;
    // Reports success only when the whole page was overwritten.
    return f.write(QByteArray(size, '\xA5')) == size;
}

} // namespace

// The database file under crashes, a second workstation and damage: the
// copies, the compaction in place, the opening, the restore.
class TestDatabaseMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void copyHoldsOtherWritersUntilDone();
    void copyIsNeverLeftHalfWritten();
    void staleLeftoversGoOthersStay_data();
    void staleLeftoversGoOthersStay();
    void openingRollsBackASaveACrashInterrupted();
    void openingRefusesAReadOnlyFile();
    void damageIsFoundAndTheLatestSoundBackupRestored();
    void damageWithoutBackupIsTold();
    void compactionKeepsTheFileOtherSeatsHold();
    void compactionOnAFileInUseChangesNothing();

private:
    // Owns the per-test data folder that init hands to DataFolder::setRoot.
    std::unique_ptr<TestDataFolder> m_folder;
    // Records the questions, messages, boxes and opened links that the code under test produces,
    // and supplies queued answers.
    std::unique_ptr<FakePrompter> m_prompter;
    // Path of the working database copy inside the test folder.
    QString m_db;
};

void TestDatabaseMaintenance::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    // The root is set before anything derives paths from DataFolder, so backupFolder() and similar
    // paths fall inside this test's folder.
    DataFolder::setRoot(m_folder->path());
    m_prompter = std::make_unique<FakePrompter>();
    // Resets the shared application state so nothing set by one test leaks into the next.
    AppState::instance() = AppState();
    m_db = m_folder->path(QStringLiteral("school.sqlite"));
    QVERIFY(DbTestKit::copyPristine(Database::Kind::Main, m_db));
    QString err;
    QVERIFY2(Database::open(Main, m_db, Database::Kind::Main, &err), qPrintable(err));
    // Routines called without a path, such as compaction, take the database from FilePath; the
    // compaction test repoints it at a link.
    AppState::instance().FilePath = m_db;
}

void TestDatabaseMaintenance::cleanup()
{
    // The connection is closed first so no handle still holds the file when the folder object is
    // released.
    Database::close(Main);
    m_prompter.reset();
    m_folder.reset();
}

void TestDatabaseMaintenance::copyHoldsOtherWritersUntilDone()
{
    QVERIFY(fill(Database::main(), 3000)); // about 12 MB, several steps of the copy
    const int rows = count(Database::main(), QStringLiteral("bulk"));
    // A busy timeout of 0 makes each write attempted while the copy holds its lock fail at once
    // with a "locked" error instead of waiting.
    Seat other(m_db, 0, QStringLiteral("writer"));
    int steps = 0;
    QStringList refused;
    const QString target = m_folder->path(QStringLiteral("copy.sqlite"));
    QString err;
    // The callback runs at each progress step, and the other seat tries one insert there each
    // time. If the copy released its lock between steps, some inserts would succeed and the copy
    // would have to start over.
    const bool ok = DatabaseMaintenance::copyFile(m_db, target, &err, [&](int, int) {
        // Another seat saves in the middle of the copy: it must wait for the
        // copy, not make it start over.
        ++steps;
        QString why;
        if (!Sql::exec(other.db(), QStringLiteral("INSERT INTO bulk VALUES (x'00')"), {}, &why))
            refused << why;
    });
    QVERIFY2(ok, qPrintable(err));
    QVERIFY2(steps > 2, qPrintable(QString::number(steps)));
    // Every attempt must be refused, so the lock spans the whole copy; the copy's row count then
    // equals the count taken beforehand.
    QCOMPARE(refused.size(), steps);
    QVERIFY2(refused.first().contains(QStringLiteral("locked")), qPrintable(refused.first()));
    {
        Database::Scratch copy(target, true);
        QCOMPARE(count(copy.db(), QStringLiteral("bulk")), rows);
    }
    // Once copyFile returns, the lock is gone and the same insert succeeds.
    QVERIFY(Sql::exec(other.db(), QStringLiteral("INSERT INTO bulk VALUES (x'00')")));
}

void TestDatabaseMaintenance::copyIsNeverLeftHalfWritten()
{
    const QString target = m_folder->path(QStringLiteral("copy.sqlite"));
    // reservePart yields the temporary path a copy writes to before it gets the target's name. The
    // file is removed again so it does not linger in the folder.
    const QString part = DatabaseMaintenance::reservePart(target);
    QVERIFY(!part.isEmpty());
    // The open dialog offers *.sqlite: a copy in progress must not look like one.
    QVERIFY2(!part.endsWith(QStringLiteral(".sqlite")), qPrintable(part));
    QFile::remove(part);

    // With the target already present, copyFile must refuse and say the file already exists rather
    // than overwrite it.
    QFile::copy(m_db, target);
    QString err;
    QVERIFY(!DatabaseMaintenance::copyFile(m_db, target, &err));
    QVERIFY(err.contains(QStringLiteral("уже существует")));
    // A source that is no database leaves nothing behind.
    const QString junk = m_folder->writeFile(QStringLiteral("junk.sqlite"), QByteArray(8192, 'j'));
    const QString other = m_folder->path(QStringLiteral("other.sqlite"));
    QVERIFY(!DatabaseMaintenance::copyFile(junk, other, &err));
    const QStringList left = QDir(m_folder->path()).entryList({QStringLiteral("other.sqlite*")}, QDir::Files);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
}

void TestDatabaseMaintenance::staleLeftoversGoOthersStay_data()
{
    // Each row names a file, its apparent age in hours and whether removeStaleParts must delete
    // it. Copies in progress (with their journals) and earlier compaction or copy files older than
    // 30 hours go; a 2-hour-old one stays. The database, a user's backup, a seven-character tag
    // and a foreign name stay at any age.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ageHours");
    QTest::addColumn<bool>("removed");
    QTest::newRow("copy in progress, old") << "school.sqlite.part-Ab12Cd" << 30 << true;
    QTest::newRow("its journal") << "school.sqlite.part-Ab12Cd-journal" << 30 << true;
    QTest::newRow("copy in progress, recent") << "school.sqlite.part-Ab12Cd" << 2 << false;
    QTest::newRow("earlier compaction") << "school.compact-Xy98Zw.sqlite" << 30 << true;
    QTest::newRow("earlier copy") << "school_2025-01-01.part-Xy98Zw.sqlite" << 30 << true;
    QTest::newRow("the database") << "school.sqlite" << 30 << false;
    QTest::newRow("a user's backup") << "school_2025-01-01.sqlite" << 30 << false;
    QTest::newRow("longer tag") << "school.sqlite.part-Ab12Cd9" << 30 << false;
    QTest::newRow("not ours") << "notes.part-Ab12Cd.txt" << 30 << false;
}

void TestDatabaseMaintenance::staleLeftoversGoOthersStay()
{
    QFETCH(QString, name);
    QFETCH(int, ageHours);
    QFETCH(bool, removed);
    const QString dir = m_folder->path(QStringLiteral("leftovers"));
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + QLatin1Char('/') + name;
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Instead of aging the file, "now" is moved ageHours ahead, so a file written a moment ago
    // looks 30 hours old.
    const QDateTime now = QDateTime::currentDateTime().addSecs(qint64(ageHours) * 3600);
    // The folder holds exactly one file, so the returned count of removed files is 1 or 0.
    QCOMPARE(DatabaseMaintenance::removeStaleParts(dir, now), removed ? 1 : 0);
    QCOMPARE(QFileInfo::exists(path), !removed);
}

void TestDatabaseMaintenance::openingRollsBackASaveACrashInterrupted()
{
    QVERIFY(setSchool(Database::main(), QStringLiteral("До сбоя")));
    Database::close(Main);
    // A writer that died half-way: its changes already in the file, the
    // journal that undoes them beside it, and no lock held any more.
    const QString crashed = m_folder->path(QStringLiteral("crashed.sqlite"));
    {
        // cache_size = 1 forces SQLite to spill dirty pages into the file during the transaction.
        // After the name change and 200 rows of 4000 bytes, the file already holds uncommitted
        // changes and the journal holds the originals. Copying both while the lock is held
        // reproduces what a writer that died would leave; the ROLLBACK then restores m_db itself.
        Seat writer(m_db, 5000, QStringLiteral("writer"));
        QVERIFY(Sql::exec(writer.db(), QStringLiteral("PRAGMA cache_size = 1")));
        QVERIFY(Sql::exec(writer.db(), QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(Sql::exec(writer.db(), QStringLiteral("UPDATE SCHOOL SET school_short_name = 'После сбоя'")));
        QVERIFY(Sql::exec(writer.db(), QStringLiteral("CREATE TABLE spill (b BLOB)")));
        for (int i = 0; i < 200; ++i)
            QVERIFY(Sql::exec(writer.db(), QStringLiteral("INSERT INTO spill VALUES (zeroblob(4000))")));
        QVERIFY(QFile::exists(m_db + QStringLiteral("-journal")));
        QVERIFY(QFile::copy(m_db, crashed));
        QVERIFY(QFile::copy(m_db + QStringLiteral("-journal"), crashed + QStringLiteral("-journal")));
        QVERIFY(Sql::exec(writer.db(), QStringLiteral("ROLLBACK")));
    }
    QString err;
    // problem starts at Other so the comparison below proves open wrote None.
    Database::Problem problem = Database::Problem::Other;
    QVERIFY2(Database::open(Main, crashed, Database::Kind::Main, &err, &problem), qPrintable(err));
    QCOMPARE(problem, Database::Problem::None);
    // Opening must have replayed the journal: the name is the one committed before the crash, the
    // journal file is gone and the file takes writes again.
    QCOMPARE(school(crashed), QStringLiteral("До сбоя"));
    QVERIFY(!QFile::exists(crashed + QStringLiteral("-journal")));
    QVERIFY(Sql::exec(Database::main(), QStringLiteral("UPDATE SCHOOL SET school_short_name = 'Снова в работе'")));
}

void TestDatabaseMaintenance::openingRefusesAReadOnlyFile()
{
    Database::close(Main);
    const QString locked = m_folder->path(QStringLiteral("locked.sqlite"));
    QVERIFY(QFile::copy(m_db, locked));
    // Read-only permissions may not stop a privileged user, so the immutable flag is tried next,
    // and the test is skipped when neither works.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    bool immutable = false;
    if (QFileInfo(locked).isWritable()) {
        // The administrator may write anything; an immutable file he may not.
        immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), locked}) == 0;
        if (!immutable)
            QSKIP("the file stays writable for this user");
    }
    QString err;
    // problem starts at None so the comparison proves open reported ReadOnly.
    Database::Problem problem = Database::Problem::None;
    const bool opened = Database::open(Main, locked, Database::Kind::Main, &err, &problem);
    // The immutable flag is cleared before any check, so a failing check cannot leave a file the
    // folder cleanup is unable to delete.
    if (immutable)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), locked});
    QVERIFY(!opened);
    QCOMPARE(problem, Database::Problem::ReadOnly);
    QVERIFY2(err.contains(QStringLiteral("только для чтения")), qPrintable(err));
    // A refused open must not leave the main connection open.
    QVERIFY(!Database::main().isOpen());
}

void TestDatabaseMaintenance::damageIsFoundAndTheLatestSoundBackupRestored()
{
    QVERIFY(setSchool(Database::main(), QStringLiteral("Из копии")));
    QVERIFY(fill(Database::main(), 50));
    QVERIFY(QDir().mkpath(DatabaseMaintenance::backupFolder()));
    // Three backups are set up: a sound one holding the school name "Из копии" and 50 bulk rows, a
    // newer one of the same database with its bulk table damaged, and one of another database. The
    // sound copy's time is moved three days back, so it is the oldest by both name and time.
    // latestBackup must still choose it.
    const QDir backups(DatabaseMaintenance::backupFolder());
    QString err;
    QVERIFY2(DatabaseMaintenance::copyFile(m_db, backups.filePath(QStringLiteral("school_2025-01-01.sqlite")), &err),
             qPrintable(err));
    // A newer copy that is itself damaged, and a copy of another database.
    QVERIFY(DatabaseMaintenance::copyFile(m_db, backups.filePath(QStringLiteral("school_2025-02-01_10-00-00.sqlite"))));
    QVERIFY(damage(backups.filePath(QStringLiteral("school_2025-02-01_10-00-00.sqlite")), QStringLiteral("bulk")));
    QVERIFY(DatabaseMaintenance::copyFile(m_db, backups.filePath(QStringLiteral("other_2025-03-01.sqlite"))));
    {
        QFile older(backups.filePath(QStringLiteral("school_2025-01-01.sqlite")));
        QVERIFY(older.open(QIODevice::ReadWrite));
        QVERIFY(older.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    }

    // The live file gets a different name after the backups and is then damaged, so only a restore
    // can bring back the backup's name.
    QVERIFY(setSchool(Database::main(), QStringLiteral("После копии")));
    Database::close(Main);
    QVERIFY(damage(m_db, QStringLiteral("bulk")));

    Database::Problem problem = Database::Problem::None;
    // A normal open refuses the file and reports Damaged, and quickCheck agrees with a message
    // saying the database is damaged.
    QVERIFY(!Database::open(Main, m_db, Database::Kind::Main, &err, &problem));
    QCOMPARE(problem, Database::Problem::Damaged);
    QString said;
    QVERIFY(!DatabaseMaintenance::quickCheck(m_db, &said));
    QVERIFY2(said.contains(QStringLiteral("повреждена")), qPrintable(said));
    // Opened for the window, the check comes later and finds the same.
    QVERIFY2(Database::open(Main, m_db, Database::Kind::Main, &err, &problem, Database::Soundness::CheckLater),
             qPrintable(err));

    QCOMPARE(DatabaseMaintenance::latestBackup(m_db), backups.filePath(QStringLiteral("school_2025-01-01.sqlite")));
    // One queued "yes" answers the restore question; exactly one question is asked, and it names
    // the chosen backup.
    m_prompter->answers.enqueue(true);
    QVERIFY(DatabaseMaintenance::handleDamage(m_db, said, nullptr));
    QCOMPARE(m_prompter->questions().size(), 1);
    QVERIFY(m_prompter->questions().first().contains(QStringLiteral("school_2025-01-01.sqlite")));
    QVERIFY(DatabaseMaintenance::quickCheck(m_db));
    QCOMPARE(school(m_db), QStringLiteral("Из копии"));
    // The connection that stayed open reads the restored file.
    QCOMPARE(count(Database::main(), QStringLiteral("bulk")), 50);
    // The damaged file is kept in the backup folder under the school_damaged_ prefix, exactly
    // once.
    const QStringList kept = backups.entryList({QStringLiteral("school_damaged_*.sqlite")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
}

void TestDatabaseMaintenance::damageWithoutBackupIsTold()
{
    QVERIFY(fill(Database::main(), 50));
    Database::close(Main);
    QVERIFY(damage(m_db, QStringLiteral("bulk")));
    // A byte snapshot of the damaged file, so the test can prove a refused restore leaves it
    // untouched.
    const QByteArray before = [&] {
        QFile f(m_db);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QString said;
    QVERIFY(!DatabaseMaintenance::quickCheck(m_db, &said));
    // With no backups, offerRestore fails without asking anything and shows one message saying
    // there are no backups of this database.
    QVERIFY(!DatabaseMaintenance::offerRestore(m_db, said));
    QCOMPARE(m_prompter->questions().size(), 0);
    QCOMPARE(m_prompter->messages().size(), 1);
    QVERIFY(m_prompter->messages().first().contains(QStringLiteral("Резервных копий этой базы данных")));
    QFile f(m_db);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void TestDatabaseMaintenance::compactionKeepsTheFileOtherSeatsHold()
{
    // The database reached through a link, as a shared folder may give it.
    const QString link = m_folder->path(QStringLiteral("link.sqlite"));
    // Opening through the link and setting FilePath to it makes compaction work on the link path,
    // not the real one.
    QVERIFY(QFile::link(m_db, link));
    Database::close(Main);
    QString err;
    QVERIFY2(Database::open(Main, link, Database::Kind::Main, &err), qPrintable(err));
    AppState::instance().FilePath = link;
    QVERIFY(setSchool(Database::main(), QStringLiteral("Сжимаемая")));
    // 200 rows of 4000 bytes, then deleted, leave about 800 KB of free pages, enough for the
    // shrink of more than 500 KB checked below.
    QVERIFY(fill(Database::main(), 200));
    QVERIFY(Sql::exec(Database::main(), QStringLiteral("DELETE FROM bulk")));

    // This seat opens the real path before compaction and must keep working on the same file
    // afterwards.
    Seat other(m_db, 5000);
    QCOMPARE(count(other.db(), QStringLiteral("bulk")), 0);
    const DatabaseMaintenance::Compaction r = DatabaseMaintenance::compact(nullptr);
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY2(r.before - r.after > 500 * 1024, qPrintable(QStringLiteral("%1 -> %2").arg(r.before).arg(r.after)));
    // The first box recorded is a progress box.
    QCOMPARE(m_prompter->boxes.first().kind, QStringLiteral("progress"));
    // The other seat keeps saving into the very file the program reads.
    QVERIFY(Sql::exec(other.db(), QStringLiteral("INSERT INTO bulk VALUES (x'01')")));
    // Main sees the other seat's new row, so both connections still share one file, and the link
    // is still a link rather than a replaced file.
    QCOMPARE(count(Database::main(), QStringLiteral("bulk")), 1);
    QVERIFY(QFileInfo(link).isSymLink());
    // The safety copy holds the database as it was.
    QVERIFY(QFileInfo(r.backup).absolutePath() == QFileInfo(DatabaseMaintenance::backupFolder()).absoluteFilePath());
    QCOMPARE(school(r.backup), QStringLiteral("Сжимаемая"));
}

void TestDatabaseMaintenance::compactionOnAFileInUseChangesNothing()
{
    // 100 rows are filled and deleted, so there are free pages to reclaim if compaction were
    // allowed to run.
    QVERIFY(fill(Database::main(), 100));
    QVERIFY(Sql::exec(Database::main(), QStringLiteral("DELETE FROM bulk")));
    Database::close(Main);
    QString err;
    QVERIFY(Database::open(Main, m_db, Database::Kind::Main, &err));
    QFile f(m_db);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A byte snapshot taken before the other seat starts reading, compared after the refused
    // compaction.
    const QByteArray before = f.readAll();
    f.close();

    // Another seat in the middle of reading a list.
    Seat other(m_db, 5000);
    QSqlQuery reading(other.db());
    QVERIFY(reading.exec(QStringLiteral("SELECT * FROM edu_plan")));
    // next() leaves the statement open, so the seat keeps holding a shared read lock on the file.
    QVERIFY(reading.next());

    // With a reader active, compactWithMessage fails, shows only BusyText and leaves the file
    // byte-identical; finish() releases the read lock before the file is read.
    QVERIFY(!DatabaseMaintenance::compactWithMessage(nullptr));
    QCOMPARE(m_prompter->messages(), QStringList{DatabaseMaintenance::BusyText});
    reading.finish();
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

QTEST_GUILESS_MAIN(TestDatabaseMaintenance)
#include "tst_database_maintenance.moc"
