/*
 * Tests the automatic copies of the main database and the crash report. Each test starts in init
 * with a fresh data folder, a fake prompter that records boxes, questions and messages and answers
 * from a queue, a reset AppState and a pristine main database, with backup settings loaded from
 * config.ini; cleanup closes the main connection and removes the crash handlers before the folder
 * goes. AutoBackup's atStart, refresh and Session make, rotate and refuse copies, copies and
 * restore list and bring them back, and TfmRestoreBackup drives the same through its buttons. The
 * fault test reruns this binary as a child that must die of a real fault.
 */
#include "DbTestKit.h"
#include "FakePrompter.h"
#include "GuiTestKit.h"
#include "TestDataFolder.h"

#include "common/AppState.h"
#include "common/DataFolder.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "maintenance/AutoBackup.h"
#include "maintenance/BackupCopiesModel.h"
#include "maintenance/CrashReport.h"
#include "maintenance/forms/TfmRestoreBackup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <csignal>
#include <cstdlib>
#include <exception>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

// The main connection's name as a QString, for Database::close.
const QString Main = QLatin1String(Database::MainConnection);

// "2025-01-10,2025-02-01..2025-02-03" → the days listed, ranges spelled out.
QList<QDate> days(const QString &listed)
{
    QList<QDate> out;
    for (const QString &part : listed.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // A part without ".." has a single end, so first and last are the same date and it yields
        // that one day.
        const QStringList ends = part.trimmed().split(QStringLiteral(".."));
        QDate d = QDate::fromString(ends.first(), Qt::ISODate);
        const QDate last = QDate::fromString(ends.last(), Qt::ISODate);
        // An unparsable start date is invalid and ends the loop at once, adding nothing.
        for (; d.isValid() && d <= last; d = d.addDays(1))
            out << d;
    }
    return out;
}

QList<QDate> daysIn(const QString &folder, const QString &database)
{
    QList<QDate> out;
    // Files come in name order; the automatic copies made here differ only in their ISO date, so
    // this is also date order, which the comparison with days() needs.
    for (const QString &n : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        // dayOf gives an invalid date for names that are not this database's dated copies, and
        // those are skipped.
        const QDate d = AutoBackup::dayOf(database, n);
        if (d.isValid())
            out << d;
    }
    return out;
}

// The school's short name serves as a fingerprint of a database file's content; an empty text
// comes back when the query yields nothing.
QString school(const QString &path)
{
    Database::Scratch s(path, true);
    return Sql::value(s.db(), QStringLiteral("SELECT school_short_name FROM SCHOOL")).value_or(QVariant()).toString();
}

// True only if both the update and the commit succeed.
bool setSchool(const QString &path, const QString &name)
{
    Database::Scratch s(path);
    Sql::Transaction tx(s.db());
    return Sql::exec(s.db(), QStringLiteral("UPDATE SCHOOL SET school_short_name = :n"), {{QStringLiteral("n"), name}})
           && tx.commit();
}

// Overwrites the root page of a table with rubbish: the file opens, the check fails.
bool damage(const QString &path, const QString &table)
{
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
    // Page numbers start at 1 and page 1 holds the file header and schema, so a page below 2,
    // which also covers a table that was not found, is refused; the offset is (page - 1) × size,
    // e.g. root page 5 with 4096-byte pages starts at byte 16384.
    if (page < 2 || size <= 0 || !f.open(QIODevice::ReadWrite) || !f.seek(qint64(page - 1) * size))
        return false;
    // The whole page is overwritten with one constant byte; anything short of a full page counts
    // as failure.
    return f.write(QByteArray(size, '\xA5')) == size;
}

} // namespace

// The automatic copies of the database, their rotation, the restore from
// one of them, and the crash report.
class TestAutoBackup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void settingsFromConfig_data();
    void settingsFromConfig();
    void rotationOverFortyDaysOfStarts_data();
    void rotationOverFortyDaysOfStarts();
    void damagedCopyNeverDeletesOlderOnes_data();
    void damagedCopyNeverDeletesOlderOnes();
    void sessionCopiesAtStartAndAfterWrites();
    void copiesListedAreThisDatabasesOnly_data();
    void copiesListedAreThisDatabasesOnly();
    void restoreKeepsTheReplacedDatabase_data();
    void restoreKeepsTheReplacedDatabase();
    void restoreDialogListsAndRestores();
    void crashReportCarriesActionsNotData();
    void crashOfferedOnceAtNextStart();
    void faultLeavesAReport_data();
    void faultLeavesAReport();

private:
    // Per-test data folder, created in init before any DataFolder path is taken and dropped last
    // in cleanup.
    std::unique_ptr<TestDataFolder> m_folder;
    // Stands in for dialogs: tests read the boxes, questions, messages and opened folders it
    // recorded, and queue its answers.
    std::unique_ptr<FakePrompter> m_prompter;
    QString m_db;
    QString m_ini;
    // Backup settings loaded from the test's config.ini in init; tests copy and change them
    // instead of rewriting the file, except where the file itself is under test.
    AutoBackup::Settings m_settings;
};

void TestAutoBackup::init()
{
    // A child of faultLeavesAReport dies at once: it leaves no folder behind.
    if (qEnvironmentVariableIsSet("TARVELIN_CRASH_CHILD"))
        return;
    m_folder = std::make_unique<TestDataFolder>();
    QVERIFY(QDir().mkpath(DataFolder::root()));
    m_prompter = std::make_unique<FakePrompter>();
    // Resets the shared application state so a FilePath set by an earlier test does not carry
    // over.
    AppState::instance() = AppState();
    m_db = DataFolder::path(QStringLiteral("autoschool.sqlite"));
    m_ini = DataFolder::configIni();
    // Every test starts from a pristine main database file at m_db.
    QVERIFY(DbTestKit::copyPristine(Database::Kind::Main, m_db));
    m_settings = AutoBackup::load(m_ini);
}

void TestAutoBackup::cleanup()
{
    // Closes the main connection before the folder holding its file is removed, and removes the
    // crash handlers so none outlive the test.
    Database::close(Main);
    CrashReport::uninstall();
    m_prompter.reset();
    m_folder.reset();
}

void TestAutoBackup::settingsFromConfig_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("folder"); // relative to the data folder, or absolute
    QTest::addColumn<int>("daily");
    QTest::addColumn<int>("monthly");

    // An empty config gives the defaults: on, a backup folder inside the data folder, 14 daily and
    // 12 monthly copies.
    QTest::newRow("nothing set") << QString() << true << "backup" << 14 << 12;
    QTest::newRow("switched off") << "[Backup]\nEnabled=0\n" << false << "backup" << 14 << 12;
    // A word in place of 0 switches copying off as well.
    QTest::newRow("off in words") << "[Backup]\nEnabled=нет\n" << false << "backup" << 14 << 12;
    // Monthly=0 is taken as given, unlike Daily=0 below.
    QTest::newRow("own counts") << "[Backup]\nDaily=7\nMonthly=0\n" << true << "backup" << 7 << 0;
    QTest::newRow("relative folder") << "[Backup]\nFolder=копии\n" << true << "копии" << 14 << 12;
    QTest::newRow("absolute folder") << "[Backup]\nFolder=/srv/copies\n" << true << "/srv/copies" << 14 << 12;
    // The copy just made must stay; nonsense falls back to the defaults.
    QTest::newRow("no daily copies") << "[Backup]\nDaily=0\n" << true << "backup" << 1 << 12;
    QTest::newRow("nonsense") << "[Backup]\nDaily=many\nMonthly=-3\n" << true << "backup" << 14 << 12;
}

void TestAutoBackup::settingsFromConfig()
{
    QFETCH(QString, ini);
    QFETCH(bool, enabled);
    QFETCH(QString, folder);
    QFETCH(int, daily);
    QFETCH(int, monthly);
    QFile f(m_ini);
    // WriteOnly truncates, so each row starts from exactly its own text; the empty row leaves an
    // empty file.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(ini.toUtf8());
    f.close();
    const AutoBackup::Settings s = AutoBackup::load(m_ini);
    QCOMPARE(s.enabled, enabled);
    // A relative folder is resolved against the data folder; an absolute one is kept as written.
    QCOMPARE(s.folder, QDir::isAbsolutePath(folder) ? folder : DataFolder::path(folder));
    QCOMPARE(s.daily, daily);
    QCOMPARE(s.monthly, monthly);
}

void TestAutoBackup::rotationOverFortyDaysOfStarts_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<bool>("weekdaysOnly");
    QTest::addColumn<int>("daily");
    QTest::addColumn<int>("monthly");
    QTest::addColumn<QString>("kept");

    // Forty days of starts from the first, on each day or on working days only.
    QTest::newRow("every day, two months") << QDate(2025, 1, 10) << false << 14 << 12
                                           << "2025-01-10,2025-02-01,2025-02-05..2025-02-18";
    // With two monthly copies the months counted are April and March: April's first copy is
    // already among the daily ones, March keeps 1 March, and February's 25 February is deleted.
    QTest::newRow("every day, three months, two monthly")
        << QDate(2025, 2, 25) << false << 14 << 2 << "2025-03-01,2025-03-23..2025-04-05";
    // Starting on a Monday, the last 14 working days run from 25 March to 11 April, and 3 March
    // stays as March's first copy.
    QTest::newRow("working days only")
        << QDate(2025, 3, 3) << true << 14 << 12
        << "2025-03-03,2025-03-25..2025-03-28,2025-03-31..2025-04-04,2025-04-07..2025-04-11";
    QTest::newRow("across the new year") << QDate(2024, 12, 20) << false << 5 << 12
                                         << "2024-12-20,2025-01-01,2025-01-24..2025-01-28";
    // With no monthly copies only the last three days remain.
    QTest::newRow("no monthly copies") << QDate(2025, 5, 1) << false << 3 << 0 << "2025-06-07..2025-06-09";
}

void TestAutoBackup::rotationOverFortyDaysOfStarts()
{
    QFETCH(QDate, first);
    QFETCH(bool, weekdaysOnly);
    QFETCH(int, daily);
    QFETCH(int, monthly);
    QFETCH(QString, kept);
    AutoBackup::Settings s = m_settings;
    s.daily = daily;
    s.monthly = monthly;
    // Weekend days are skipped entirely when weekdaysOnly is set, as if nothing were started on
    // them.
    for (QDate d = first; d < first.addDays(40); d = d.addDays(1)) {
        if (weekdaysOnly && d.dayOfWeek() > 5)
            continue;
        // Each first start of a day must make a copy; the error text is appended to the failure
        // message.
        const AutoBackup::Result r = AutoBackup::atStart(s, m_db, d);
        QVERIFY2(r.outcome == AutoBackup::Outcome::Made, qPrintable(d.toString(Qt::ISODate) + r.error));
        // A second start the same day adds nothing and removes nothing.
        QCOMPARE(int(AutoBackup::atStart(s, m_db, d).outcome), int(AutoBackup::Outcome::Skipped));
    }
    // The folder holds exactly the kept days, and daysToKeep, fed the folder's own days, keeps all
    // of them, so the rotation on disk and the pure rule agree.
    QCOMPARE(daysIn(s.folder, m_db), days(kept));
    QCOMPARE(AutoBackup::daysToKeep(daysIn(s.folder, m_db), daily, monthly), days(kept));
    // The last day's copy holds the database's content; for the working-days row that last day, 11
    // April, is a Friday, so its copy exists.
    QCOMPARE(school(QDir(s.folder).filePath(AutoBackup::copyName(m_db, first.addDays(39)))), school(m_db));
}

void TestAutoBackup::damagedCopyNeverDeletesOlderOnes_data()
{
    QTest::addColumn<bool>("atExit"); // the day's copy exists and is made anew
    QTest::newRow("first start of the day") << false;
    QTest::newRow("at exit after writes") << true;
}

void TestAutoBackup::damagedCopyNeverDeletesOlderOnes()
{
    QFETCH(bool, atExit);
    // The school name is set before the older copies are taken, so today's copy, if made, can be
    // recognised after the damage.
    const QDate today(2025, 3, 20);
    QVERIFY(QDir().mkpath(m_settings.folder));
    QVERIFY(setSchool(m_db, QStringLiteral("Прежняя")));
    // Thirty older copies: more than the rotation keeps.
    const QDate oldest = today.addDays(-30);
    for (QDate d = oldest; d < today; d = d.addDays(1))
        QVERIFY(QFile::copy(m_db, QDir(m_settings.folder).filePath(AutoBackup::copyName(m_db, d))));
    const QString todays = QDir(m_settings.folder).filePath(AutoBackup::copyName(m_db, today));
    // At exit the day's copy is made first, so refresh below has to replace an existing copy
    // instead of making a new one.
    if (atExit)
        QCOMPARE(int(AutoBackup::atStart(m_settings, m_db, today).outcome), int(AutoBackup::Outcome::Made));
    // Taken after today's copy is made, so before includes it when atExit is set.
    const QList<QDate> before = daysIn(m_settings.folder, m_db);

    // The source file still opens but no longer passes the integrity check the error text refers
    // to.
    QVERIFY(damage(m_db, QStringLiteral("category_tc")));
    const AutoBackup::Result r = atExit ? AutoBackup::refresh(m_settings, m_db, today)
                                        : AutoBackup::atStart(m_settings, m_db, today);
    QCOMPARE(int(r.outcome), int(AutoBackup::Outcome::Failed));
    QVERIFY2(r.error.contains(QStringLiteral("проверку целостности")), qPrintable(r.error));
    // A failed copy runs no rotation: nothing is removed and the folder holds the same days as
    // before.
    QVERIFY(r.removed.isEmpty());
    QCOMPARE(daysIn(m_settings.folder, m_db), before);
    // Today's copy exists only if it was made before the damage, and then it keeps its earlier
    // content instead of the damaged one.
    QCOMPARE(QFileInfo::exists(todays), atExit);
    if (atExit)
        QCOMPARE(school(todays), QStringLiteral("Прежняя"));
    // Nothing half-made stays behind.
    QCOMPARE(QDir(m_settings.folder).entryList(QDir::Files).size(), before.size());
}

void TestAutoBackup::sessionCopiesAtStartAndAfterWrites()
{
    QString err;
    // The main connection is opened on m_db and AppState points at that file, as in a running
    // program.
    QVERIFY2(Database::open(Main, m_db, Database::Kind::Main, &err), qPrintable(err));
    AppState::instance().FilePath = m_db;
    const QDate today(2025, 4, 1);
    const QString copy = QDir(m_settings.folder).filePath(AutoBackup::copyName(m_db, today));

    // The Session gets only the config path and reads it again on each start, as the switched-off
    // case at the end shows.
    AutoBackup::Session session(m_ini);
    QCOMPARE(int(session.start(today).outcome), int(AutoBackup::Outcome::Made));
    QVERIFY(QFileInfo::exists(copy));
    // Making the copy shows one progress box and nothing else.
    QCOMPARE(m_prompter->boxes.size(), 1);
    QCOMPARE(m_prompter->boxes.first().kind, QStringLiteral("progress"));
    // Nothing written: the exit leaves the morning's copy alone.
    QVERIFY(!session.written());
    QCOMPARE(int(session.finish(today).outcome), int(AutoBackup::Outcome::Skipped));

    {
        // A committed write through the main connection is what marks the session as written.
        Sql::Transaction tx(Database::main());
        QVERIFY(Sql::exec(Database::main(), QStringLiteral("UPDATE SCHOOL SET school_short_name = :n"),
                          {{QStringLiteral("n"), QStringLiteral("После обеда")}}));
        QVERIFY(tx.commit());
    }
    QVERIFY(session.written());
    // The morning's copy still holds the old content until finish.
    QVERIFY(school(copy) != QStringLiteral("После обеда"));
    // With writes, finish replaces the same day's copy with the current content.
    QCOMPARE(int(session.finish(today).outcome), int(AutoBackup::Outcome::Made));
    QCOMPARE(school(copy), QStringLiteral("После обеда"));

    // Switched off in config.ini: no copy, no question.
    QFile f(m_ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Backup]\nEnabled=0\n");
    f.close();
    // The session made before the file changed now reports Off, so the setting is read at start.
    QCOMPARE(int(session.start(today.addDays(1)).outcome), int(AutoBackup::Outcome::Off));
    QVERIFY(!QFileInfo::exists(QDir(m_settings.folder).filePath(AutoBackup::copyName(m_db, today.addDays(1)))));
    // No message is shown when copying is off.
    QVERIFY(m_prompter->messages().isEmpty());
}

void TestAutoBackup::copiesListedAreThisDatabasesOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listed");
    // Automatic daily copies, copies taken before compaction and copies kept before a restore all
    // count.
    QTest::newRow("automatic copy") << "autoschool-2025-03-05.sqlite" << true;
    QTest::newRow("before compaction") << "autoschool_2025-03-05_14-30-00.sqlite" << true;
    QTest::newRow("before a restore") << "autoschool_before-restore_2025-03-05_14-30-00.sqlite" << true;
    QTest::newRow("another database") << "other-2025-03-05.sqlite" << false;
    // The base name must match exactly, not just as a prefix.
    QTest::newRow("a longer name") << "autoschool2-2025-03-05.sqlite" << false;
    // Unfinished copies, temporary names and journals are never offered.
    QTest::newRow("copy in progress") << "autoschool-2025-03-05.sqlite.new" << false;
    QTest::newRow("interrupted copy") << "autoschool-2025-03-05.part-Ab12Cd.sqlite" << false;
    QTest::newRow("journal") << "autoschool-2025-03-05.sqlite-journal" << false;
}

void TestAutoBackup::copiesListedAreThisDatabasesOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, listed);
    QVERIFY(QDir().mkpath(m_settings.folder));
    const QString path = QDir(m_settings.folder).filePath(name);
    // The copy is a plain file copy, so its size must match the database's.
    QVERIFY(QFile::copy(m_db, path));
    const QList<AutoBackup::Copy> found = AutoBackup::copies(m_settings, m_db);
    QCOMPARE(found.size(), listed ? 1 : 0);
    if (listed) {
        QCOMPARE(found.first().path, path);
        QCOMPARE(found.first().size, QFileInfo(m_db).size());
    }
}

void TestAutoBackup::restoreKeepsTheReplacedDatabase_data()
{
    QTest::addColumn<bool>("damagedCopy");
    QTest::newRow("sound copy") << false;
    QTest::newRow("damaged copy is refused") << true;
}

void TestAutoBackup::restoreKeepsTheReplacedDatabase()
{
    QFETCH(bool, damagedCopy);
    // The copy holds the first name and the database the second, so content tells which is which
    // after the restore.
    QVERIFY(setSchool(m_db, QStringLiteral("Утренняя")));
    const AutoBackup::Result made = AutoBackup::atStart(m_settings, m_db, QDate(2025, 5, 6));
    QCOMPARE(int(made.outcome), int(AutoBackup::Outcome::Made));
    if (damagedCopy)
        QVERIFY(damage(made.copy, QStringLiteral("category_tc")));
    QVERIFY(setSchool(m_db, QStringLiteral("Вечерняя")));

    // Another workstation holds the file through the restore.
    Database::Scratch seat(m_db, true);
    QVERIFY(seat.isOpen());
    QString kept, err;
    // restore fills kept with the path of the copy it makes of the replaced database, and err with
    // the reason when it fails.
    const bool ok = AutoBackup::restore(m_settings, m_db, made.copy, &kept, &err);
    QCOMPARE(ok, !damagedCopy);
    const QString now = Sql::value(seat.db(), QStringLiteral("SELECT school_short_name FROM SCHOOL"))
                            .value_or(QVariant())
                            .toString();
    // A damaged copy is refused before anything changes: no copy of the current database is made,
    // the database keeps its content and only the original copy is listed.
    if (damagedCopy) {
        QVERIFY2(err.contains(QStringLiteral("повреждена")), qPrintable(err));
        QVERIFY(kept.isEmpty());
        QCOMPARE(now, QStringLiteral("Вечерняя"));
        QCOMPARE(AutoBackup::copies(m_settings, m_db).size(), 1);
        return;
    }
    QVERIFY2(ok, qPrintable(err));
    // The seat sees the restored content in the same file.
    QCOMPARE(now, QStringLiteral("Утренняя"));
    // kept holds the replaced content under the before-restore prefix and is now listed beside the
    // original copy.
    QCOMPARE(school(kept), QStringLiteral("Вечерняя"));
    QVERIFY(QFileInfo(kept).fileName().startsWith(QStringLiteral("autoschool_before-restore_")));
    QCOMPARE(AutoBackup::copies(m_settings, m_db).size(), 2);
}

void TestAutoBackup::restoreDialogListsAndRestores()
{
    QString err;
    QVERIFY(setSchool(m_db, QStringLiteral("Старая")));
    QVERIFY(AutoBackup::atStart(m_settings, m_db, QDate(2025, 6, 2)).outcome == AutoBackup::Outcome::Made);
    QVERIFY(setSchool(m_db, QStringLiteral("Новая")));
    QVERIFY2(Database::open(Main, m_db, Database::Kind::Main, &err), qPrintable(err));
    AppState::instance().FilePath = m_db;

    // The dialog reads its settings from the config path and finds the one copy made above.
    TfmRestoreBackup dialog(m_ini, nullptr);
    auto *table = GuiTestKit::child<QTableView>(&dialog, "tvCopies");
    auto *restore = GuiTestKit::child<QPushButton>(&dialog, "btRestore");
    QVERIFY(table && restore);
    QCOMPARE(table->model()->rowCount(), 1);
    const qint64 size = QFileInfo(dialog.model()->copyAt(0).path).size();
    // Columns are checked through the view's model: the size column shows sizeText of the file's
    // size and the file column the bare file name.
    QCOMPARE(table->model()->index(0, BackupCopiesModel::Size).data().toString(), BackupCopiesModel::sizeText(size));
    QCOMPARE(table->model()->index(0, BackupCopiesModel::File).data().toString(),
             QStringLiteral("autoschool-2025-06-02.sqlite"));
    QVERIFY(!table->model()->index(0, BackupCopiesModel::When).data().toString().isEmpty());

    // No: nothing changes.
    m_prompter->answers.enqueue(false);
    restore->click();
    QCOMPARE(m_prompter->questions().size(), 1);
    QVERIFY(m_prompter->questions().first().contains(QStringLiteral("будет сначала сохранено как копия")));
    QCOMPARE(school(m_db), QStringLiteral("Новая"));
    QCOMPARE(AutoBackup::copies(m_settings, m_db).size(), 1);

    // Yes restores: the file and the already open main connection both show the old name, one
    // message reports it, and the dialog is accepted.
    m_prompter->answers.enqueue(true);
    restore->click();
    QCOMPARE(school(m_db), QStringLiteral("Старая"));
    QCOMPARE(Sql::value(Database::main(), QStringLiteral("SELECT school_short_name FROM SCHOOL"))->toString(),
             QStringLiteral("Старая"));
    QCOMPARE(m_prompter->messages().size(), 1);
    QVERIFY(m_prompter->messages().first().startsWith(QStringLiteral("База данных восстановлена")));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // The replaced content is offered as a copy in its turn.
    dialog.reload();
    QCOMPARE(table->model()->rowCount(), 2);
}

void TestAutoBackup::crashReportCarriesActionsNotData()
{
    const QString folder = DataFolder::path(QStringLiteral("crash"));
    // Installed with no application object and the test's crash folder; 25 actions are noted, more
    // than the report keeps.
    CrashReport::install(nullptr, folder);
    for (int i = 0; i < 25; ++i)
        CrashReport::note(QStringLiteral("щелчок: fmPriem: btAction%1").arg(i));
    // write returns the report's path, whose file name has the crash- prefix.
    const QString path = CrashReport::write(folder, QStringLiteral("SIGSEGV (обращение к недоступной памяти)"));
    QVERIFY(!path.isEmpty());
    QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("crash-")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY(text.startsWith(QStringLiteral("Тарвелин %1").arg(QStringLiteral(TARVELIN_VERSION))));
    // The time line carries today's date.
    QVERIFY(text.contains(QStringLiteral("Время: %1").arg(QDate::currentDate().toString(Qt::ISODate))));
    QVERIFY(text.contains(QStringLiteral("Сбой: SIGSEGV")));
    // The last twenty in order; the oldest five dropped.
    QVERIFY(!text.contains(QStringLiteral("btAction4\n")));
    QVERIFY(text.indexOf(QStringLiteral("btAction5\n")) < text.indexOf(QStringLiteral("btAction24\n")));
    QVERIFY(text.indexOf(QStringLiteral("btAction5\n")) > 0);
    // The written file holds exactly the text compose gives for the same fault text.
    QCOMPARE(text, CrashReport::compose(QStringLiteral("SIGSEGV (обращение к недоступной памяти)")));
}

void TestAutoBackup::crashOfferedOnceAtNextStart()
{
    const QString folder = DataFolder::path(QStringLiteral("crash"));
    // With no report in the folder nothing is offered and no box appears.
    QVERIFY(!CrashReport::offerAtStart(folder, m_ini));
    QVERIFY(m_prompter->boxes.isEmpty());
    QVERIFY(!CrashReport::write(folder, QStringLiteral("SIGABRT (аварийная остановка)")).isEmpty());

    m_prompter->answers.enqueue(true);
    // After one report, the offer asks once, naming the folder with native separators, and a Yes
    // opens that folder.
    QVERIFY(CrashReport::offerAtStart(folder, m_ini));
    QCOMPARE(m_prompter->questions().size(), 1);
    QVERIFY(m_prompter->questions().first().contains(QDir::toNativeSeparators(folder)));
    QCOMPARE(m_prompter->opened, QStringList{folder});
    // Told once: the next start is quiet.
    QVERIFY(!CrashReport::offerAtStart(folder, m_ini));
    QCOMPARE(m_prompter->questions().size(), 1);
}

void TestAutoBackup::faultLeavesAReport_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reported");
    // Each row names the fault the child raises and the line its report must contain.
    QTest::newRow("bad memory access") << "segv" << "Сбой: SIGSEGV";
    QTest::newRow("abort") << "abort" << "Сбой: SIGABRT";
    QTest::newRow("uncaught exception") << "terminate" << "Сбой: необработанное исключение";
}

// The real handlers, in a child process of this test that dies of the fault.
void TestAutoBackup::faultLeavesAReport()
{
    QFETCH(QString, fault);
    QFETCH(QString, reported);
    const QByteArray childFolder = qgetenv("TARVELIN_CRASH_CHILD");
    // In the child core dumps are switched off on Unix so the deliberate crash leaves no core
    // file, then the real handlers are installed, one action is noted and the fault is raised.
    if (!childFolder.isEmpty()) {
#ifdef Q_OS_UNIX
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
#endif
        CrashReport::install(QCoreApplication::instance(), QString::fromLocal8Bit(childFolder));
        CrashReport::note(QStringLiteral("щелчок: fmPriem: btSave"));
        if (fault == QLatin1String("segv"))
            std::raise(SIGSEGV);
        else if (fault == QLatin1String("abort"))
            std::abort();
        else
            std::terminate();
        // Reached only if the fault did not end the process.
        QFAIL("the child outlived its fault");
    }
    const QString folder = DataFolder::path(QStringLiteral("crash"));
    // The parent reruns this binary with the variable set to its crash folder; the argument
    // selects this function and only the current data row.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVELIN_CRASH_CHILD"), folder);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("faultLeavesAReport:%1").arg(QString::fromUtf8(QTest::currentDataTag()))});
    // The child must end within 30 seconds, and by crashing rather than by a normal exit.
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // Exactly one report appears, and it must hold the fault line and the noted action.
    const QStringList reports = QDir(folder).entryList({QStringLiteral("crash-*.txt")}, QDir::Files);
    QCOMPARE(reports.size(), 1);
    QFile f(QDir(folder).filePath(reports.first()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY2(text.contains(reported), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("щелчок: fmPriem: btSave")), qPrintable(text));
    QVERIFY(text.startsWith(QStringLiteral("Тарвелин ")));
}

// A full application object, since the restore dialog test builds widgets.
QTEST_MAIN(TestAutoBackup)
#include "tst_auto_backup.moc"
