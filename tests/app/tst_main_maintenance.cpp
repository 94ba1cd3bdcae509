/*
 * Tests the database maintenance commands: backup copy, switching the main database, the
 * compaction message and compaction itself. Before each test, init builds a fresh TestDataFolder
 * and prepares it through Startup. It then opens the main connection on the default database,
 * records that path in AppState and loads SharedDataSets. Cleanup releases them in reverse order.
 * FakePrompter stands in for every dialog: it records boxes and messages and hands out the queued
 * file answers. Each test drives DatabaseMaintenance, then checks the prompter's record, the files
 * on disk and whether the main connection and the shared sets still work.
 */
#include "FakePrompter.h"
#include "TestDataFolder.h"

#include "app/Startup.h"
#include "app/TfmMain.h"
#include "app/frmConnectToDB.h"
#include "common/AppSettings.h"
#include "common/AppState.h"
#include "common/DataFolder.h"
#include "db/Database.h"
#include "db/SharedDataSets.h"
#include "maintenance/DatabaseMaintenance.h"

#include <QDir>
#include <QRegularExpression>
#include <QLineEdit>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Connection name for the main database, used by init to open it and by cleanup to close it.
const QString Main = QLatin1String(Database::MainConnection);

QString schoolName(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // Reads only the first row; yields an empty string when the query fails or SCHOOL has no rows.
    return q.exec(QStringLiteral("SELECT school_short_name FROM SCHOOL")) && q.next() ? q.value(0).toString() : QString();
}

bool setSchoolName(const QString &name)
{
    QSqlQuery q(Database::main());
    // No WHERE clause, so every SCHOOL row gets the name and schoolName finds it whichever row
    // comes first.
    q.prepare(QStringLiteral("UPDATE SCHOOL SET school_short_name = ?"));
    q.addBindValue(name);
    return q.exec();
}

// Reads the school name from a file without touching the main connection, so a copy or backup can
// be checked for content and not just existence.
QString readSchoolName(const QString &file)
{
    const QString name = QStringLiteral("tst_read");
    QString result;
    {
        // The handle lives inside this block so it is destroyed before removeDatabase runs; Qt
        // warns about removing a connection that is still referenced.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open())
            result = schoolName(db);
        db.close();
    }
    // Removing the name lets later calls add "tst_read" again without a duplicate-connection
    // warning.
    QSqlDatabase::removeDatabase(name);
    return result;
}

// Plain file names only, sorted, so two listings of the same folder compare equal unless a file
// was added or removed.
QStringList filesIn(const QString &dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

} // namespace

class TestMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void backupCancelledIsTold();
    void backupRefusesExistingTarget();
    void backupCopiesTheOpenDatabase();
    void openDatabaseKeepsTheOldOneOnFailure();
    void openDatabaseSwitchesAndRemembers();
    void openDatabaseStartsWithEmptyField();
    void compactionMessage_data();
    void compactionMessage();
    void compactionShrinksAndReportsSizes();
    void compactionOnABusyFileIsRefusedPolitely();
    void compactionKeepsASafetyCopy();

private:
    // A fresh data folder for each test, released last in cleanup.
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FakePrompter> m_prompter;
    std::unique_ptr<SharedDataSets> m_sets;
    // Path of the default main database opened in init; tests compare current paths against it.
    QString m_db;
};

void TestMaintenance::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_prompter = std::make_unique<FakePrompter>();
    // Resets the global state so a FilePath set by an earlier test does not leak into this one.
    AppState::instance() = AppState();
    QString err;
    QVERIFY2(Startup::prepareDataFolder(&err), qPrintable(err));
    m_db = DataFolder::defaultMainDatabase();
    // Opened before FilePath is set and before SharedDataSets loads, since the sets read through
    // this connection.
    QVERIFY2(Database::open(Main, m_db, Database::Kind::Main, &err), qPrintable(err));
    AppState::instance().FilePath = m_db;
    m_sets = std::make_unique<SharedDataSets>();
    // open() reports problems as a list; an empty list means every set loaded.
    QVERIFY(m_sets->open().isEmpty());
}

void TestMaintenance::cleanup()
{
    // The shared sets are released while the main connection is still open; the prompter and
    // folder go last.
    m_sets.reset();
    Database::close(Main);
    m_prompter.reset();
    m_folder.reset();
}

void TestMaintenance::backupCancelledIsTold()
{
    // No file is queued, so the save dialog answers with nothing. Two boxes are expected: the save
    // dialog, then the "cancelled" message.
    QVERIFY(!DatabaseMaintenance::backupCopy());
    QCOMPARE(m_prompter->boxes.size(), 2);
    QCOMPARE(m_prompter->boxes.at(0).kind, QStringLiteral("save"));
    QCOMPARE(m_prompter->boxes.at(0).caption, QStringLiteral("Сохранение копии базы данных."));
    QVERIFY(m_prompter->boxes.at(0).text.startsWith(QStringLiteral("База данных (*.sqlite)")));
    QCOMPARE(m_prompter->messages(), QStringList{QStringLiteral("Создание резервной копии прервано!")});
    QVERIFY(Database::main().isOpen());
}

void TestMaintenance::backupRefusesExistingTarget()
{
    // The existing file holds "keep me"; after the refusal its bytes and the folder listing must
    // be unchanged, so nothing was overwritten and no partial copy was left.
    const QString target = m_folder->writeFile(QStringLiteral("copies/старая копия.sqlite"), "keep me");
    m_prompter->files.enqueue(target);
    QVERIFY(!DatabaseMaintenance::backupCopy());
    QCOMPARE(m_prompter->messages(), QStringList{QStringLiteral("Неудача!")});
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("keep me"));
    QCOMPARE(filesIn(m_folder->path(QStringLiteral("copies"))), QStringList{QStringLiteral("старая копия.sqlite")});
    QVERIFY(Database::main().isOpen());
}

void TestMaintenance::backupCopiesTheOpenDatabase()
{
    // A distinctive name makes it possible to tell the copy's content from an empty database.
    QVERIFY(setSchoolName(QStringLiteral("Автошкола «Перекрёсток»")));
    // typed without an extension: the database extension is added
    const QString typed = m_folder->path(QStringLiteral("копия 2024"));
    m_prompter->files.enqueue(typed);
    QVERIFY(DatabaseMaintenance::backupCopy());
    // The name was typed without an extension, so the copy is expected under the name plus
    // ".sqlite", and the message shows it with native separators.
    const QString made = typed + QStringLiteral(".sqlite");
    QCOMPARE(m_prompter->messages(),
             QStringList{QStringLiteral("Файл успешно скопирован! Имя файла : ") + QDir::toNativeSeparators(made)});
    QString err;
    // The copy must pass the same check as a main database.
    QVERIFY2(Database::verify(made, Database::Kind::Main, &err), qPrintable(err));
    QCOMPARE(readSchoolName(made), QStringLiteral("Автошкола «Перекрёсток»"));
    // copied with a progress bar, off the window's thread
    QCOMPARE(m_prompter->boxes.at(1).kind, QStringLiteral("progress"));
    // the connection was not disturbed and the shared sets still read
    QVERIFY(Database::main().isOpen());
    // The shared sets still read after the copy, so the backup did not close or reopen them.
    QVERIFY(!m_sets->school().school.isEmpty());
}

void TestMaintenance::openDatabaseKeepsTheOldOneOnFailure()
{
    // The remembered path is set to the current database so the test can show a failed switch
    // leaves it alone.
    AppSettings().setPath(m_db);
    // 4096 bytes of 'x' under a .sqlite name, so opening it fails in the driver rather than at the
    // file-name stage.
    const QString foreign = m_folder->writeFile(QStringLiteral("not a database.sqlite"), QByteArray(4096, 'x'));
    QVERIFY(!DatabaseMaintenance::switchTo(foreign, m_sets.get()));
    QCOMPARE(m_prompter->boxes.size(), 1);
    QCOMPARE(m_prompter->boxes.first().caption, QStringLiteral("Ошибка!"));
    QCOMPARE(m_prompter->boxes.first().icon, Prompter::Icon::Critical);
    // A Russian sentence first; the driver's own words only as the detail.
    const FakePrompter::Box box = m_prompter->boxes.first();
    QVERIFY2(box.text.startsWith(QStringLiteral("Не удалось открыть базу данных. Файл не изменён.")), qPrintable(box.text));
    // No run of four or more Latin letters may appear in the main text, which keeps the driver's
    // English message out of it.
    QVERIFY2(!box.text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{4,}"))), qPrintable(box.text));
    QVERIFY2(box.detail.contains(QStringLiteral("not a database")), qPrintable(box.detail));
    // Everything that could have moved to the foreign file is checked unchanged: AppState, the
    // connection's file, its open state, the shared sets and the settings.
    QCOMPARE(AppState::instance().FilePath, m_db);
    QCOMPARE(QFileInfo(Database::main().databaseName()).absoluteFilePath(), QFileInfo(m_db).absoluteFilePath());
    QVERIFY(Database::main().isOpen());
    QVERIFY(!m_sets->school().school.isEmpty());
    QCOMPARE(AppSettings().path(), m_db);
}

void TestMaintenance::openDatabaseSwitchesAndRemembers()
{
    const QString other = m_folder->path(QStringLiteral("archive/2023.sqlite"));
    QString err;
    // A valid empty main database is created first, so the switch should succeed without any box.
    QVERIFY2(Database::create(other, Database::Kind::Main, &err), qPrintable(err));
    QVERIFY(DatabaseMaintenance::switchTo(other, m_sets.get()));
    QVERIFY(m_prompter->boxes.isEmpty());
    // Compared as an absolute path: AppState, the connection and the settings are all expected to
    // hold the absolute form.
    QCOMPARE(AppState::instance().FilePath, QFileInfo(other).absoluteFilePath());
    QCOMPARE(Database::main().databaseName(), QFileInfo(other).absoluteFilePath());
    QCOMPARE(AppSettings().path(), QFileInfo(other).absoluteFilePath());
    QVERIFY(!m_sets->school().school.isEmpty());
}

void TestMaintenance::openDatabaseStartsWithEmptyField()
{
    m_sets.reset();
    TfmMain window;
    QString field = QStringLiteral("untouched");
    // A zero-delay timer fires once the modal dialog's own event loop is running. It reads the
    // path field, then rejects the dialog so openDatabase can return. If it never runs, field
    // stays "untouched" and the comparison below fails.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<frmConnectToDB *>(QApplication::activeModalWidget());
        QVERIFY(d);
        field = d->findChild<QLineEdit *>(QStringLiteral("edFilePath"))->text();
        d->reject();
    });
    window.openDatabase();
    // The dialog must open with an empty path, not the current database.
    QCOMPARE(field, QString());
    // Rejecting the dialog leaves the current database open and shows no box.
    QCOMPARE(AppState::instance().FilePath, m_db);
    QVERIFY(Database::main().isOpen());
    QVERIFY(m_prompter->boxes.isEmpty());
}

void TestMaintenance::compactionMessage_data()
{
    QTest::addColumn<qint64>("before");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<QString>("text");
    // 10240 / 1024 = 10 Кб and 8192 / 1024 = 8 Кб; the saving is given in exact bytes, 10240 -
    // 8192 = 2048.
    QTest::newRow("10 240 into 8 192")
        << qint64(10240) << qint64(8192)
        << "Сжатие базы прошло успешно! Размер исходного файла = 10 Кб. Размер сжатого файла = 8 Кб. Сжато 2048 байт";
    // 5 * 1024 * 1024 + 1023 = 5243903 bytes, which shows as 5120 Кб with the 1023 dropped. 1023
    // bytes shows as 0 Кб. The saving stays exact: 5243903 - 1023 = 5242880.
    QTest::newRow("kilobytes round down, bytes exact")
        << qint64(5 * 1024 * 1024 + 1023) << qint64(1023)
        << "Сжатие базы прошло успешно! Размер исходного файла = 5120 Кб. Размер сжатого файла = 0 Кб. Сжато 5242880 байт";
}

void TestMaintenance::compactionMessage()
{
    QFETCH(qint64, before);
    QFETCH(qint64, after);
    QFETCH(QString, text);
    QCOMPARE(DatabaseMaintenance::compactionMessage(before, after), text);
}

void TestMaintenance::compactionShrinksAndReportsSizes()
{
    QVERIFY(setSchoolName(QStringLiteral("Сжатая школа")));
    {
        // Free pages left by deleted rows are what compaction gives back.
        QSqlQuery q(Database::main());
        // A 300 KiB blob is written and its table dropped, which leaves free pages in the file for
        // compaction to return; the check below wants more than 200 KiB back.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE scratch (b BLOB)")));
        q.prepare(QStringLiteral("INSERT INTO scratch VALUES (?)"));
        q.addBindValue(QByteArray(300 * 1024, 'z'));
        QVERIFY(q.exec());
        QVERIFY(q.exec(QStringLiteral("DROP TABLE scratch")));
    }
    // Measured after the drop, so the size still includes the freed pages.
    const qint64 before = QFileInfo(m_db).size();
    const QStringList filesBefore = filesIn(QFileInfo(m_db).absolutePath());
    QVERIFY(DatabaseMaintenance::compactWithMessage(m_sets.get()));
    const qint64 after = QFileInfo(m_db).size();
    QVERIFY2(before - after > 200 * 1024, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    // The expected text is built from the same two sizes by compactionMessage, whose rounding is
    // tested above.
    QCOMPARE(m_prompter->messages(), QStringList{DatabaseMaintenance::compactionMessage(before, after)});
    // reopened on the same file with the data, the sets read again, nothing left beside it
    QVERIFY(Database::main().isOpen());
    QCOMPARE(schoolName(Database::main()), QStringLiteral("Сжатая школа"));
    QVERIFY(!m_sets->school().school.isEmpty());
    // The folder listing matches the one taken before, so compaction left no temporary or backup
    // file beside the database.
    QCOMPARE(filesIn(QFileInfo(m_db).absolutePath()), filesBefore);
    QString err;
    QVERIFY2(Database::verify(m_db, Database::Kind::Main, &err), qPrintable(err));
}

void TestMaintenance::compactionOnABusyFileIsRefusedPolitely()
{
    QVERIFY(setSchoolName(QStringLiteral("Нетронутая")));
    const QStringList filesBefore = filesIn(QFileInfo(m_db).absolutePath());
    // Another workstation in the middle of reading.
    const QString seat = QStringLiteral("other_seat");
    {
        // A second connection on the same file with an unfinished SELECT keeps a read in progress
        // while compaction is attempted.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), seat);
        other.setDatabaseName(m_db);
        QVERIFY(other.open());
        QSqlQuery reading(other);
        QVERIFY(reading.exec(QStringLiteral("SELECT * FROM edu_plan")));
        QVERIFY(reading.next());
        // Called inside the block while the cursor is still open; leaving the block destroys the
        // query and the handle before removeDatabase.
        QVERIFY(!DatabaseMaintenance::compactWithMessage(m_sets.get()));
    }
    QSqlDatabase::removeDatabase(seat);
    // BusyText must be the only message, shown as an error box, with the data, the open connection
    // and the folder listing all unchanged.
    QCOMPARE(m_prompter->messages(), QStringList{DatabaseMaintenance::BusyText});
    QCOMPARE(m_prompter->boxes.last().caption, QStringLiteral("Ошибка!"));
    QVERIFY(Database::main().isOpen());
    QCOMPARE(schoolName(Database::main()), QStringLiteral("Нетронутая"));
    QVERIFY(!m_sets->school().school.isEmpty());
    QCOMPARE(filesIn(QFileInfo(m_db).absolutePath()), filesBefore);
}

void TestMaintenance::compactionKeepsASafetyCopy()
{
    QVERIFY(setSchoolName(QStringLiteral("До сжатия")));
    // compact returns its result as a struct: ok with error text, errors from reopening the shared
    // sets, and the path of the safety copy it made.
    const DatabaseMaintenance::Compaction r = DatabaseMaintenance::compact(m_sets.get());
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(r.reopenErrors.isEmpty());
    // The safety copy goes into backupFolder, not beside the database, which is why the compaction
    // test's folder listing stays the same.
    QCOMPARE(QFileInfo(r.backup).absolutePath(), QFileInfo(DatabaseMaintenance::backupFolder()).absoluteFilePath());
    // The safety copy holds the data from before compaction.
    QCOMPARE(readSchoolName(r.backup), QStringLiteral("До сжатия"));
    QVERIFY(Database::main().isOpen());
    QVERIFY(!m_sets->school().school.isEmpty());
}

QTEST_MAIN(TestMaintenance)
#include "tst_main_maintenance.moc"
