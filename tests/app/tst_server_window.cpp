/*
 * Drives the application's server mode end to end against a live test database server: the startup
 * connection dialog, the error messages shown when a connection is refused, backups, compaction
 * and the commands disabled on a server. Each test creates a fresh server database through
 * DbTestKit and records it in m_made, so cleanup can drop it after closing the main connection.
 * Dialogs are answered through onNextDialog, which must be armed before the call that opens the
 * modal dialog. Message boxes, file pickers and kept passwords go to the fake prompter and
 * password store, and the tests inspect those afterwards.
 */
#include "DbTestKit.h"
#include "FakePasswordStore.h"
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
#include "db/SqlDialect.h"
#include "maintenance/AutoBackup.h"
#include "maintenance/DatabaseMaintenance.h"
#include "maintenance/forms/TfmRestoreBackup.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QUuid>
#include <QtTest>

#include <functional>

namespace {

const QString Main = QLatin1String(Database::MainConnection);

// Each zero-delay timer shot runs once the event loop turns, including the loop inside a modal
// dialog's exec. When the active modal widget is not yet the connection dialog, the function
// re-arms itself and polls until the dialog appears.
void onNextDialog(std::function<void(frmConnectToDB *)> action)
{
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<frmConnectToDB *>(QApplication::activeModalWidget());
        if (!dialog) {
            onNextDialog(action);
            return;
        }
        action(dialog);
    });
}

// Clicks the button found by its object name, so the dialog runs its own accept path, not a direct
// accept() call.
void pressOk(frmConnectToDB *d) { QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton); }

// Reads at most the given number of bytes from the start of the file. A file that cannot be opened
// yields an empty array, so "does not contain" checks also pass when the file is missing.
QByteArray head(const QString &file, int bytes)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

// Runs statement on a connection of its own to address.
bool execOn(const ServerAddress &address, const QString &statement)
{
    // A UUID in the name keeps this side connection apart from the main connection and from
    // earlier calls.
    const QString name = QStringLiteral("tst_side_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = Database::addServerConnection(name, address);
        ok = db.open() && DbTestKit::exec(db, statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

class TestServerWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FakePrompter> m_prompter;
    std::unique_ptr<FakePasswordStore> m_store;
    // Every server database a test creates is recorded here so cleanup drops it, even when a check
    // fails part way.
    QList<ServerAddress> m_made;

    ServerAddress newSchool()
    {
        ServerAddress a;
        // qFatal ends the whole run, because no test here can go on without a database.
        if (!DbTestKit::createServerCopy(&a))
            qFatal("the test server refused a new database");
        m_made << a;
        return a;
    }

private slots:
    // QtTest calls this before each test function, so every test gets a new data folder, new fakes
    // and a default AppState.
    void init()
    {
        QVERIFY2(DbTestKit::onServer(), "runs only against the test server");
        m_folder = std::make_unique<TestDataFolder>();
        m_prompter = std::make_unique<FakePrompter>();
        m_store = std::make_unique<FakePasswordStore>();
        AppState::instance() = AppState();
        QString err;
        QVERIFY2(Startup::prepareDataFolder(&err), qPrintable(err));
    }
    void cleanup()
    {
        // The main connection is closed first, because the server won't drop a database that still
        // has a session open.
        Database::close(Main);
        for (const ServerAddress &a : std::as_const(m_made))
            DbTestKit::dropServerDatabase(a);
        m_made.clear();
        m_store.reset();
        m_prompter.reset();
        m_folder.reset();
    }

    void startupOpensTheServerAndRemembersIt();
    void refusalsKeepWhatWasTyped_data();
    void refusalsKeepWhatWasTyped();
    void backupIsTheServersDump();
    void backupRefusesAnExistingFile();
    void compactionIsTheServersMaintenance();
    void fileOnlyCommandsAreOffOnTheServer();
};

void TestServerWindow::startupOpensTheServerAndRemembersIt()
{
    // The key derived from the address serves both as the remembered "file path" and as the
    // password store's entry name.
    const ServerAddress school = newSchool();
    const QString key = PasswordStore::keyOf(school);
    {
        AppSettings settings;
        onNextDialog([&](frmConnectToDB *d) {
            ServerAddress typed = school;
            typed.password = QStringLiteral("typed-secret-42");
            d->setServerAddress(typed);
            d->setRememberPassword(true);
            pressOk(d);
        });
        // The dialog watcher was armed above, so it fills in the address and presses OK inside
        // this call's modal loop.
        QVERIFY(Startup::CoonectToDB(settings));
        QVERIFY(SqlDialect::isServer(Database::main()));
        QCOMPARE(Database::main().databaseName(), school.database);
        QCOMPARE(AppState::instance().FilePath, key);
        QCOMPARE(m_store->kept.value(key), QStringLiteral("typed-secret-42"));
        QVERIFY(m_prompter->boxes.isEmpty());
        TfmMain window;
        const QString summary = window.findChild<QLabel *>(QStringLiteral("lbSummary"))->text();
        QVERIFY2(summary.contains(QStringLiteral("База данных на сервере: ") + key), qPrintable(summary));
        QVERIFY2(!summary.contains(QStringLiteral("typed-secret")), qPrintable(summary));
    }
    Database::close(Main);
    // The address is remembered like a file path; the password never lands in the settings.
    QCOMPARE(AppSettings().path(), key);
    // 1 << 20 scans up to the first 1048576 bytes of each file for the password.
    QVERIFY(!head(m_folder->settingsFile(), 1 << 20).contains("typed-secret"));
    QVERIFY(!head(DataFolder::configIni(), 1 << 20).contains("typed-secret"));

    // The next start offers the server with its kept password.
    AppSettings settings;
    ServerAddress seen;
    bool ticked = false;
    // On the second start the dialog should arrive already filled in from the saved address and
    // the password store.
    onNextDialog([&](frmConnectToDB *d) {
        seen = d->serverAddress();
        ticked = d->rememberPassword();
        pressOk(d);
    });
    QVERIFY(Startup::CoonectToDB(settings));
    QCOMPARE(seen.database, school.database);
    QCOMPARE(seen.host, school.host);
    QCOMPARE(seen.password, QStringLiteral("typed-secret-42"));
    QVERIFY(ticked);
    QVERIFY(Database::main().isOpen());
}

void TestServerWindow::refusalsKeepWhatWasTyped_data()
{
    // kind chooses how the bad address is built, and said is a fragment the error box text must
    // contain.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("unreachable") << QStringLiteral("unreachable") << QStringLiteral("недоступен");
    QTest::newRow("no such database") << QStringLiteral("missing") << QStringLiteral("На сервере нет базы данных");
    QTest::newRow("not ours") << QStringLiteral("empty") << QStringLiteral("не является базой данных автошколы");
    QTest::newRow("newer") << QStringLiteral("newer") << QStringLiteral("более новой версией программы");
}

void TestServerWindow::refusalsKeepWhatWasTyped()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    ServerAddress bad = *DbTestKit::testServer();
    if (kind == QLatin1String("unreachable")) {
        // A path inside the temporary folder is used as the host, where no server is listening.
        bad.host = m_folder->path(QStringLiteral("no-server-here"));
        bad.database = QStringLiteral("school");
    } else if (kind == QLatin1String("missing")) {
        // Twelve characters of a fresh UUID give a database name that cannot already exist on the
        // server.
        bad.database = QStringLiteral("nothing_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    } else if (kind == QLatin1String("empty")) {
        QVERIFY(DbTestKit::createEmptyServerDatabase(&bad));
        // It is recorded so cleanup drops the empty database too.
        m_made << bad;
    } else {
        bad = newSchool();
        // Raising the stored schema version through a separate connection makes the database look
        // written by a newer program.
        QVERIFY(execOn(bad, QStringLiteral("UPDATE tarvelin_schema_version SET version = 99")));
    }
    bad.password = QStringLiteral("pw-typed");
    int shown = 0;
    ServerAddress again;
    bool ticked = false;
    // The recursive std::function captures itself by reference. It stays valid because the dialog
    // calls finish inside CoonectToDB below. The first showing submits the bad address and re-arms
    // the watcher for the reopened dialog. The second showing records what it holds and rejects
    // it, so startup gives up.
    std::function<void(frmConnectToDB *)> step = [&](frmConnectToDB *d) {
        ++shown;
        if (shown == 1) {
            d->setServerAddress(bad);
            d->setRememberPassword(true);
            pressOk(d);
            onNextDialog(step);
        } else {
            again = d->serverAddress();
            ticked = d->rememberPassword();
            d->reject();
        }
    };
    onNextDialog(step);
    AppSettings settings;
    QVERIFY(!Startup::CoonectToDB(settings));
    QCOMPARE(shown, 2);
    // The second dialog must hold exactly what was submitted, so the refusal does not clear the
    // user's input.
    QCOMPARE(again, bad); // the dialog came back with everything typed, the password too
    QVERIFY(ticked);
    QCOMPARE(m_prompter->boxes.size(), 1);
    const FakePrompter::Box box = m_prompter->boxes.first();
    QCOMPARE(box.caption, QStringLiteral("Ошибка!"));
    QVERIFY2(box.text.startsWith(QStringLiteral("Не удалось открыть базу данных на сервере.")), qPrintable(box.text));
    QVERIFY2(box.text.contains(said), qPrintable(box.text));
    QVERIFY(!Database::main().isOpen());
    QVERIFY(m_store->kept.isEmpty()); // nothing kept for a connection that failed
    QVERIFY(AppState::instance().FilePath.isEmpty());
}

void TestServerWindow::backupIsTheServersDump()
{
    const ServerAddress school = newSchool();
    QString err;
    QVERIFY2(DatabaseMaintenance::openServer(school, false, &err), qPrintable(err));
    QVERIFY(DbTestKit::exec(Database::main(), QStringLiteral("UPDATE SCHOOL SET school_short_name = ?"),
                            {QStringLiteral("Автошкола «Перекрёсток»")}));
    // The chosen name has no extension and sits in a subfolder whose name has a space and
    // non-ASCII letters. The check below expects backupCopy to append ".backup".
    const QString typed = m_folder->path(QStringLiteral("копии/сервер 2024"));
    QVERIFY(QDir().mkpath(QFileInfo(typed).absolutePath()));
    m_prompter->files.enqueue(typed);
    QVERIFY(DatabaseMaintenance::backupCopy());
    const QString made = typed + QStringLiteral(".backup");
    QCOMPARE(m_prompter->boxes.at(0).kind, QStringLiteral("save"));
    QVERIFY2(m_prompter->boxes.at(0).text.startsWith(QStringLiteral("Копия базы данных на сервере (*.backup)")),
             qPrintable(m_prompter->boxes.at(0).text));
    QCOMPARE(m_prompter->messages(),
             QStringList{QStringLiteral("Файл успешно скопирован! Имя файла : ") + QDir::toNativeSeparators(made)});
    // The check reads the first 5 bytes, which for PostgreSQL's custom-format dump are the PGDMP
    // signature.
    QCOMPARE(head(made, 5), QByteArray("PGDMP")); // the server's custom dump format
    QVERIFY(QFileInfo(made).size() > 1000);
    // nothing but the copy is left in the folder
    QCOMPARE(QDir(QFileInfo(made).absolutePath()).entryList(QDir::Files), QStringList{QFileInfo(made).fileName()});
    QVERIFY(Database::main().isOpen());
}

void TestServerWindow::backupRefusesAnExistingFile()
{
    const ServerAddress school = newSchool();
    QString err;
    QVERIFY2(DatabaseMaintenance::openServer(school, false, &err), qPrintable(err));
    const QString target = m_folder->writeFile(QStringLiteral("старая.backup"), "keep me");
    m_prompter->files.enqueue(target);
    QVERIFY(!DatabaseMaintenance::backupCopy());
    // The existing file's content must stay byte for byte as written.
    QCOMPARE(head(target, 100), QByteArray("keep me"));
    const FakePrompter::Box box = m_prompter->boxes.last();
    QVERIFY2(box.text.startsWith(QStringLiteral("Неудача!")), qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("уже существует")), qPrintable(box.text));
    // No leftover partial files matching "*.part-*" may remain next to the target after the
    // refusal.
    QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList({QStringLiteral("*.part-*")}, QDir::Files), QStringList());
}

void TestServerWindow::compactionIsTheServersMaintenance()
{
    const ServerAddress school = newSchool();
    QString err;
    QVERIFY2(DatabaseMaintenance::openServer(school, false, &err), qPrintable(err));
    AppState::instance().demo = false;
    SharedDataSets sets;
    // An empty result from open() is taken as success here.
    QVERIFY(sets.open().isEmpty());
    // rows deleted leave dead space that the maintenance reclaims
    QVERIFY(DbTestKit::exec(Database::main(), QStringLiteral("UPDATE SCHOOL SET school_short_name = ?"),
                            {QStringLiteral("Автошкола")}));
    QVERIFY(DatabaseMaintenance::compactWithMessage(&sets));
    QCOMPARE(m_prompter->messages(), QStringList{DatabaseMaintenance::ServerCompactionText});
    QCOMPARE(m_prompter->boxes.first().icon, Prompter::Icon::Information);
    // no safety copy is made of a server's database into the data folder
    QCOMPARE(QDir(DatabaseMaintenance::backupFolder()).entryList(QDir::Files), QStringList());
    // the server's statistics were refreshed just now
    const QVariant analysed = DbTestKit::value(Database::main(),
        QStringLiteral("SELECT last_analyze IS NOT NULL FROM pg_stat_user_tables WHERE relname = 'school'"));
    QVERIFY(analysed.toBool());
    // The shared data sets still hold the school record after compaction.
    QVERIFY(!sets.school().school.isEmpty());
}

void TestServerWindow::fileOnlyCommandsAreOffOnTheServer()
{
    const ServerAddress school = newSchool();
    QString err;
    QVERIFY2(DatabaseMaintenance::openServer(school, false, &err), qPrintable(err));
    {
        TfmMain window;
        QAction *restore = window.command(QStringLiteral("actRestoreBackup"));
        QVERIFY(restore);
        QVERIFY(!restore->isEnabled());
        QCOMPARE(restore->toolTip(), DatabaseMaintenance::ServerRestoreText);
        QVERIFY(restore->toolTip().startsWith(QStringLiteral("На сервере")));
        QVERIFY(window.command(QStringLiteral("actCompact"))->isEnabled());
        QVERIFY(window.command(QStringLiteral("actCompact"))->toolTip().startsWith(QStringLiteral("На сервере")));
        QVERIFY(window.command(QStringLiteral("actBackup"))->isEnabled());
    }
    // the restore, reached any other way, explains itself and touches nothing
    TfmRestoreBackup::run(nullptr, nullptr);
    QCOMPARE(m_prompter->messages(), QStringList{DatabaseMaintenance::ServerRestoreText});
    // automatic copies are the server administrator's
    AutoBackup::Session session(DataFolder::configIni());
    // An automatic backup session must report Off on a server. The two checks after it confirm
    // that neither a backup file nor any "postgresql*" entry appeared in the data folder.
    QCOMPARE(session.start().outcome, AutoBackup::Outcome::Off);
    QCOMPARE(QDir(DatabaseMaintenance::backupFolder()).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(DataFolder::root()).entryList({QStringLiteral("postgresql*")}, QDir::AllEntries), QStringList());
}

// The test class is declared in this .cpp with Q_OBJECT, so the moc output included below is
// needed for the build.
QTEST_MAIN(TestServerWindow)
#include "tst_server_window.moc"
