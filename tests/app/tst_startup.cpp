/*
 * Tests application startup: argument parsing, preparing the data folder, the database connection
 * dialog, remembered settings, opening the address base, and the administrator switches run as a
 * child process. `init` gives each test a fresh `TestDataFolder` and `FakePrompter` and resets the
 * `AppState` singleton. `cleanup` closes both named connections, then drops the prompter and the
 * folder. Dialog tests reach the modal `frmConnectToDB` from inside its blocking `exec` through
 * `onNextDialog`, and read the message boxes the prompter recorded. Process tests start the binary
 * named by `TARVELIN_BINARY` with a chosen environment and check exit codes, output and the files
 * left behind.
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

#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <functional>

#include <csignal>

namespace {

// Runs action on the next modal dialog that opens (the dialog's exec blocks).
void onNextDialog(std::function<void(frmConnectToDB *)> action)
{
    // A zero-delay timer fires only once control is back in an event loop. A call made just before
    // a blocking `exec` therefore runs inside that dialog's own loop. Until a `frmConnectToDB` is
    // the active modal widget, the callback schedules itself again and keeps polling.
    QTimer::singleShot(0, [action] {
        // `qobject_cast` gives null both when nothing is modal and when the modal widget is of
        // another class. Either case leads to another poll.
        auto *dialog = qobject_cast<frmConnectToDB *>(QApplication::activeModalWidget());
        if (!dialog) {
            onNextDialog(action);
            return;
        }
        // The action runs once, for this dialog only. To handle a dialog that opens later, it must
        // call `onNextDialog` again, as the refused-file test does.
        action(dialog);
    });
}

// Both helpers find children by object name, so they return null if the form's `btOk` or
// `edFilePath` names change.
QPushButton *okButton(frmConnectToDB *d) { return d->findChild<QPushButton *>(QStringLiteral("btOk")); }
QLineEdit *pathField(frmConnectToDB *d) { return d->findChild<QLineEdit *>(QStringLiteral("edFilePath")); }

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function. Assigning a default-constructed `AppState` clears values
    // such as `FilePath` that an earlier test's connection left behind.
    void init()
    {
        m_folder = std::make_unique<TestDataFolder>();
        m_prompter = std::make_unique<FakePrompter>();
        AppState::instance() = AppState();
    }
    // Both named connections are closed before the folder is dropped, so the next test starts with
    // no database open.
    void cleanup()
    {
        Database::close(QLatin1String(Database::MainConnection));
        Database::close(QLatin1String(Database::AddressConnection));
        m_prompter.reset();
        m_folder.reset();
    }

    void parseArguments_data();
    void parseArguments();
    void prepareCreatesDataFolderWithoutOverwriting();
    void okFollowsEveryKeystroke();
    void browseFillsThePathField();
    void dialogStartsWithRememberedOrDefaultPath_data();
    void dialogStartsWithRememberedOrDefaultPath();
    void cancelEndsWithoutConnection();
    void foreignFileIsRefusedAndCanBeChosenAgain();
    void settingsSurviveTwoStarts();
    void damagedAddressBaseIsToldOnce();
    void createDatabaseSwitch();
    void demoEndedBySignalLeavesNoFolder_data();
    void demoEndedBySignalLeavesNoFolder();
    void administratorCommands();

private:
    // Each test gets its own folder. Tests create files in it with `writeFile`, build paths with
    // `path` and read the settings file through `settingsFile`.
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FakePrompter> m_prompter;
};

// Each row gives the argument list including the program name, then the expected `demo` flag, the
// expected create path and whether an error is expected. Both `--create-database` without a file
// and an unknown switch must produce an error.
void TestStartup::parseArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("create");
    QTest::addColumn<bool>("error");
    QTest::newRow("plain") << QStringList{"tarvelin"} << false << QString() << false;
    QTest::newRow("demo") << QStringList{"tarvelin", "--demo"} << true << QString() << false;
    QTest::newRow("create") << QStringList{"tarvelin", "--create-database", "/tmp/x.sqlite"} << false
                            << QStringLiteral("/tmp/x.sqlite") << false;
    QTest::newRow("create without file") << QStringList{"tarvelin", "--create-database"} << false << QString() << true;
    QTest::newRow("unknown") << QStringList{"tarvelin", "--frobnicate"} << false << QString() << true;
}

void TestStartup::parseArguments()
{
    QFETCH(QStringList, args);
    QFETCH(bool, demo);
    QFETCH(QString, create);
    QFETCH(bool, error);
    const StartupOptions o = Startup::parseArguments(args);
    QCOMPARE(o.demo, demo);
    QCOMPARE(o.createDatabase, create);
    // Only whether `error` is non-empty is checked, not its wording.
    QCOMPARE(!o.error.isEmpty(), error);
}

// The first call must create the `temp` and `photo` subfolders, the ini file, and address and main
// databases that pass `verify` for their kind. `err` carries the reason into the failure message.
void TestStartup::prepareCreatesDataFolderWithoutOverwriting()
{
    QString err;
    QVERIFY2(Startup::prepareDataFolder(&err), qPrintable(err));
    for (const char *p : {"temp", "photo"})
        QVERIFY(QFileInfo(DataFolder::path(QString::fromLatin1(p))).isDir());
    QVERIFY(QFileInfo::exists(DataFolder::configIni()));
    QVERIFY(Database::verify(DataFolder::addressDatabase(), Database::Kind::Address, &err));
    QVERIFY(Database::verify(DataFolder::defaultMainDatabase(), Database::Kind::Main, &err));

    // Replaces the ini with known bytes. The second `prepareDataFolder` must leave those bytes and
    // the main database's modification time untouched, so it only adds what is missing.
    QFile ini(DataFolder::configIni());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[fmOplata]\ncolor=1\n");
    ini.close();
    const QDateTime dbTime = QFileInfo(DataFolder::defaultMainDatabase()).lastModified();
    QVERIFY(Startup::prepareDataFolder(&err));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), QByteArray("[fmOplata]\ncolor=1\n"));
    QCOMPARE(QFileInfo(DataFolder::defaultMainDatabase()).lastModified(), dbTime);
}

void TestStartup::okFollowsEveryKeystroke()
{
    const QString existing = m_folder->writeFile(QStringLiteral("db.sqlite"), "x");
    frmConnectToDB dialog;
    dialog.show();
    QVERIFY(!okButton(&dialog)->isEnabled());
    QLineEdit *field = pathField(&dialog);
    field->setFocus();
    // every prefix of the path but the whole is not an existing file
    for (int i = 0; i < existing.size(); ++i) {
        QTest::keyClick(field, existing.at(i).toLatin1());
        // OK is enabled only after the last keystroke, when the text equals the existing file.
        // With a 20-character path it turns on at the 20th key and stays off for the 19 prefixes.
        const bool whole = i == existing.size() - 1;
        QCOMPARE(okButton(&dialog)->isEnabled(), whole);
    }
    // Deleting the last character turns the text back into a prefix that names no file.
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(!okButton(&dialog)->isEnabled());
    field->setText(m_folder->path()); // a folder is not a file
    QVERIFY(!okButton(&dialog)->isEnabled());
    // The title is compared with the exact Russian string.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Соединение с базой данных"));
}

// The prompter's `files` queue supplies the answer to the browse request. The recorded request
// must be of kind `"open"` and its text must mention the `*.sqlite` filter.
void TestStartup::browseFillsThePathField()
{
    const QString chosen = m_folder->writeFile(QStringLiteral("chosen.sqlite"), "x");
    m_prompter->files.enqueue(chosen);
    frmConnectToDB dialog;
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btBrowse")), Qt::LeftButton);
    QCOMPARE(pathField(&dialog)->text(), chosen);
    QVERIFY(okButton(&dialog)->isEnabled());
    QCOMPARE(m_prompter->boxes.last().kind, QStringLiteral("open"));
    QVERIFY(m_prompter->boxes.last().text.contains(QStringLiteral("*.sqlite")));
}

void TestStartup::dialogStartsWithRememberedOrDefaultPath_data()
{
    QTest::addColumn<QString>("remembered"); // "", "stale" or "other"
    QTest::addColumn<QString>("expectedField"); // "default", "" or "other"
    // Expected mapping: nothing remembered gives the default main database; a remembered path to a
    // missing file gives an empty field; a remembered existing file is offered as is.
    QTest::newRow("nothing remembered, default exists") << "" << "default";
    QTest::newRow("stale path") << "stale" << "";
    QTest::newRow("remembered other file") << "other" << "other";
}

void TestStartup::dialogStartsWithRememberedOrDefaultPath()
{
    QFETCH(QString, remembered);
    QFETCH(QString, expectedField);
    QString err;
    // Creates the default main database, so the "default" row has an existing file to offer.
    QVERIFY(Startup::prepareDataFolder(&err));
    const QString other = m_folder->path(QStringLiteral("other.sqlite"));
    QVERIFY(Database::create(other, Database::Kind::Main, &err));
    AppSettings settings;
    if (remembered == QLatin1String("stale"))
        settings.setPath(m_folder->path(QStringLiteral("gone.sqlite")));
    else if (remembered == QLatin1String("other"))
        settings.setPath(other);
    // Turns the row label into a real path. The stale row expects an empty `QString`.
    const QString expected = expectedField == QLatin1String("default") ? DataFolder::defaultMainDatabase()
                             : expectedField == QLatin1String("other") ? other
                                                                       : QString();
    QString seen;
    bool okEnabled = false;
    // Registered before `CoonectToDB` because the dialog's `exec` blocks. The lambda records the
    // field and button state, then rejects the dialog, so `CoonectToDB` returns false.
    onNextDialog([&](frmConnectToDB *d) {
        seen = pathField(d)->text();
        okEnabled = okButton(d)->isEnabled();
        d->reject();
    });
    QVERIFY(!Startup::CoonectToDB(settings));
    QCOMPARE(seen, expected);
    // OK must be enabled exactly when the field shows an existing file.
    QCOMPARE(okEnabled, !expected.isEmpty());
}

// Cancelling must show no message box, leave the main connection closed and store no path.
void TestStartup::cancelEndsWithoutConnection()
{
    AppSettings settings;
    onNextDialog([](frmConnectToDB *d) { QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btCancel")), Qt::LeftButton); });
    QVERIFY(!Startup::CoonectToDB(settings));
    QVERIFY(!Database::main().isOpen());
    QVERIFY(m_prompter->boxes.isEmpty());
    QVERIFY(settings.path().isEmpty());
}

// A 4096-byte file of 'z' characters is offered as the database. Opening it must fail with one
// critical box and leave the file unchanged. The dialog then opens again with the rejected path
// still in the field, and the default database is accepted on the second try.
void TestStartup::foreignFileIsRefusedAndCanBeChosenAgain()
{
    QString err;
    QVERIFY(Startup::prepareDataFolder(&err));
    const QString foreign = m_folder->writeFile(QStringLiteral("photo.sqlite"), QByteArray(4096, 'z'));
    AppSettings settings;
    int shown = 0;
    // The `std::function` is declared before it is assigned, so the lambda can capture it by
    // reference and register itself again.
    std::function<void(frmConnectToDB *)> step = [&](frmConnectToDB *d) {
        ++shown;
        if (shown == 1) {
            pathField(d)->setText(foreign);
            QTest::mouseClick(okButton(d), Qt::LeftButton);
            // Re-armed before OK is clicked. The click ends this dialog's `exec`, and after the
            // error box `CoonectToDB` opens a new dialog that must also be handled.
            onNextDialog(step);
        } else {
            QCOMPARE(pathField(d)->text(), foreign); // the choice is kept for correction
            pathField(d)->setText(DataFolder::defaultMainDatabase());
            QTest::mouseClick(okButton(d), Qt::LeftButton);
        }
    };
    onNextDialog(step);
    QVERIFY(Startup::CoonectToDB(settings));
    QCOMPARE(shown, 2);
    QCOMPARE(m_prompter->boxes.size(), 1);
    QCOMPARE(m_prompter->boxes.first().caption, QStringLiteral("Ошибка!"));
    QCOMPARE(m_prompter->boxes.first().icon, Prompter::Icon::Critical);
    QCOMPARE(m_prompter->boxes.first().text, QStringLiteral("Не удалось открыть базу данных. Файл не изменён."));
    // `detail` carries the driver's error text and is checked only for the phrase SQLite uses for
    // a file that is not a database.
    QVERIFY(m_prompter->boxes.first().detail.contains(QStringLiteral("not a database")));
    // After the second, valid choice, the opened path is stored in `AppState` and the main
    // connection is open.
    QCOMPARE(AppState::instance().FilePath, DataFolder::defaultMainDatabase());
    QVERIFY(Database::main().isOpen());
    // Rereading the whole file shows the failed open wrote nothing to it.
    QFile f(foreign);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray(4096, 'z'));
}

void TestStartup::settingsSurviveTwoStarts()
{
    QString err;
    QVERIFY(Startup::prepareDataFolder(&err));
    const QString other = m_folder->path(QStringLiteral("second.sqlite"));
    QVERIFY(Database::create(other, Database::Kind::Main, &err));

    // first start: the user picks another file
    {
        // The braces end this `AppSettings` and the main window before the raw INI is read and
        // before the second start.
        AppSettings settings;
        onNextDialog([&](frmConnectToDB *d) {
            pathField(d)->setText(other);
            QTest::mouseClick(okButton(d), Qt::LeftButton);
        });
        QVERIFY(Startup::CoonectToDB(settings));
        TfmMain window;
        // A main window built after a successful connect shows the program version in its title.
        // No box may have been shown along the way.
        QCOMPARE(window.windowTitle(), QStringLiteral("ТАРВЕЛИН (версия 1.6)"));
        QVERIFY(m_prompter->boxes.isEmpty());
    }
    // Closes the main connection, so the second start connects from nothing.
    Database::close(QLatin1String(Database::MainConnection));
    QSettings raw(m_folder->settingsFile(), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("path")).toString(), other);
    QCOMPARE(raw.value(QStringLiteral("ProgrammVersion")).toString(), QStringLiteral("1.6"));
    // `ProgrammType` is checked only for its length of 2. `ProgrammPath` must end with the native
    // directory separator.
    QCOMPARE(raw.value(QStringLiteral("ProgrammType")).toString().size(), 2);
    QVERIFY(raw.value(QStringLiteral("ProgrammPath")).toString().endsWith(QDir::separator()));

    // second start offers it
    AppSettings settings;
    QString seen;
    onNextDialog([&](frmConnectToDB *d) {
        seen = pathField(d)->text();
        d->reject();
    });
    QVERIFY(!Startup::CoonectToDB(settings));
    QCOMPARE(seen, other);
}

void TestStartup::damagedAddressBaseIsToldOnce()
{
    QString err;
    QVERIFY(Startup::prepareDataFolder(&err));
    // Swaps the address database for a file holding only the text "broken". `openAddressBase` must
    // fail, tell exactly one message naming the file, and leave the address connection closed.
    QFile::remove(DataFolder::addressDatabase());
    m_folder->writeFile(QStringLiteral("data/adress.sqlite"), "broken");
    QVERIFY(!Startup::openAddressBase());
    QCOMPARE(m_prompter->messages().size(), 1);
    QVERIFY(m_prompter->messages().first().contains(QStringLiteral("adress.sqlite")));
    QVERIFY(!Database::address().isOpen());
}

void TestStartup::createDatabaseSwitch()
{
    // The file lies in a subfolder the test never creates itself.
    const QString file = m_folder->path(QStringLiteral("admin/new.sqlite"));
    QProcess p;
    p.start(QStringLiteral(TARVELIN_BINARY), {QStringLiteral("--create-database"), file});
    // `waitForFinished` returns false if the process has not ended within 60 seconds.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QString err;
    QVERIFY2(Database::verify(file, Database::Kind::Main, &err), qPrintable(err));
    const QDateTime made = QFileInfo(file).lastModified();
    // A second run on the same file must exit with 1 and leave its modification time unchanged, so
    // an existing database is not replaced.
    p.start(QStringLiteral(TARVELIN_BINARY), {QStringLiteral("--create-database"), file});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(QFileInfo(file).lastModified(), made);
}

void TestStartup::demoEndedBySignalLeavesNoFolder_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

// Runs `--demo` offscreen, with `TMPDIR` and `TARVELIN_HOME` inside the test folder. It waits
// until a `tarvelin-*` folder appears, then sends the row's signal. The process must end with a
// normal exit and code 0, and the demo folder must be gone. So the signal has to lead to an
// ordinary shutdown rather than the default termination.
void TestStartup::demoEndedBySignalLeavesNoFolder()
{
    QFETCH(int, signal);
    const QString tmp = m_folder->path(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(tmp));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.insert(QStringLiteral("TARVELIN_HOME"), m_folder->path(QStringLiteral("home")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TARVELIN_BINARY), {QStringLiteral("--demo")});
    QVERIFY(p.waitForStarted());
    // The school is written into the folder before the window shows.
    const auto demoFolders = [&] {
        return QDir(tmp).entryList({QStringLiteral("tarvelin-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    };
    // Polls until the demo folder exists, for at most 60 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!demoFolders().isEmpty(), 60000);
    QTest::qWait(500);
    ::kill(p.processId(), signal);
    QVERIFY(p.waitForFinished(30000));
    // `NormalExit`, not `CrashExit`: the process was not ended by the signal's default action.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(demoFolders(), QStringList());
}

void TestStartup::administratorCommands()
{
    const QString file = m_folder->path(QStringLiteral("admin.sqlite"));
    // Returns -100 when the process does not finish within 60 seconds, a value none of the checks
    // expects. When `out` is given, it receives standard output followed by standard error.
    auto run = [&](const QStringList &args, QString *out = nullptr) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TARVELIN_HOME"), m_folder->path(QStringLiteral("home")));
        // With no `DISPLAY` and a platform name no Qt plugin provides, creating a GUI application
        // would fail. Passing exit codes therefore show these switches run without one.
        env.remove(QStringLiteral("DISPLAY")); // none is needed
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("none-at-all"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TARVELIN_BINARY), args);
        if (!p.waitForFinished(60000))
            return -100;
        if (out)
            *out = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    };
    QString out;
    QCOMPARE(run({QStringLiteral("--create-database"), file}), 0);
    QCOMPARE(run({QStringLiteral("--check-database"), file}, &out), 0);
    QVERIFY2(out.contains(QStringLiteral("исправна")), qPrintable(out));

    const QString copy = m_folder->path(QStringLiteral("nightly.sqlite"));
    QCOMPARE(run({QStringLiteral("--backup-database"), file, copy}, &out), 0);
    QVERIFY2(out.contains(QStringLiteral("Файл успешно скопирован!")), qPrintable(out));
    QString err;
    QVERIFY2(Database::verify(copy, Database::Kind::Main, &err), qPrintable(err));
    QCOMPARE(run({QStringLiteral("--backup-database"), file, copy}, &out), 1); // never overwrites
    QVERIFY2(out.contains(QStringLiteral("уже существует")), qPrintable(out));

    QCOMPARE(run({QStringLiteral("--compact-database"), file}, &out), 0);
    QVERIFY2(out.contains(QStringLiteral("Сжатие базы прошло успешно!")), qPrintable(out));
    // A successful compaction leaves exactly one `admin_*.sqlite` copy in `home/backup`.
    QCOMPARE(QDir(m_folder->path(QStringLiteral("home/backup"))).entryList({QStringLiteral("admin_*.sqlite")}, QDir::Files).size(), 1);

    // A second workstation reading: the compaction waits, then gives up and says why.
    {
        // A second connection steps into a `SELECT`, so it holds an open read on the file while
        // compaction is attempted. Compaction must exit with 3 and explain why. The query and the
        // handle go out of scope at the closing brace, before `removeDatabase` drops the
        // connection name.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seat"));
        other.setDatabaseName(file);
        QVERIFY(other.open());
        QSqlQuery reading(other);
        QVERIFY(reading.exec(QStringLiteral("SELECT * FROM edu_plan")));
        QVERIFY(reading.next());
        const int code = run({QStringLiteral("--compact-database"), file}, &out);
        QVERIFY2(code == 3, qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("используется на другом рабочем месте")), qPrintable(out));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seat"));

    // A page of rubbish in the middle of the file.
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Rounds half the size down to a multiple of 4096. For example, a 61440-byte file gives
        // 30720, which becomes 28672, so one 4096-byte block from that offset is overwritten.
        QVERIFY(f.seek(f.size() / 2 / 4096 * 4096));
        f.write(QByteArray(4096, '\x5A'));
    }
    QCOMPARE(run({QStringLiteral("--check-database"), file}, &out), 1);
    QVERIFY2(out.contains(QStringLiteral("повреждена")), qPrintable(out));

    // With no file argument the check exits with 2. A path to a missing file exits with 1, like a
    // damaged one.
    QCOMPARE(run({QStringLiteral("--check-database")}, &out), 2);
    QCOMPARE(run({QStringLiteral("--check-database"), m_folder->path(QStringLiteral("nowhere.sqlite"))}, &out), 1);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
