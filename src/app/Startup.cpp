#include "app/Startup.h"

#include "app/AppStyle.h"
#include "app/Icons.h"
#include "app/QuitOnSignal.h"
#include "app/KeychainPasswordStore.h"
#include "app/TfmMain.h"
#include "app/frmConnectToDB.h"
#include "common/AppSettings.h"
#include "common/AppState.h"
#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/DatabaseLocation.h"
#include "db/ServerAddress.h"
#include "demo/DemoGenerator.h"
#include "maintenance/AutoBackup.h"
#include "maintenance/CrashReport.h"
#include "maintenance/DatabaseMaintenance.h"
#include "ui/ScreenMemory.h"
#include "ui/DateTyping.h"
#include "ui/WidgetPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace Startup {

namespace {
const QString ErrorCaption = QStringLiteral("Ошибка!");
}

StartupOptions parseArguments(const QStringList &arguments)
{
    StartupOptions o;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--demo")) {
            o.demo = true;
        } else if (a == QLatin1String("--demo-large")) {
            o.demo = true;
            o.largeDemo = true;
        } else if (a == QLatin1String("--create-database") || a == QLatin1String("--check-database")
                   || a == QLatin1String("--compact-database")) {
            if (i + 1 >= arguments.size()) {
                o.error = QStringLiteral("%1: не указан файл").arg(a);
                return o;
            }
            QString &file = a == QLatin1String("--create-database") ? o.createDatabase
                            : a == QLatin1String("--check-database") ? o.checkDatabase
                                                                     : o.compactDatabase;
            file = arguments.at(++i);
        } else if (a == QLatin1String("--backup-database")) {
            if (i + 2 >= arguments.size()) {
                o.error = QStringLiteral("--backup-database: укажите файл базы данных и файл копии");
                return o;
            }
            o.backupDatabase = arguments.at(++i);
            o.backupTarget = arguments.at(++i);
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
        } else if (a.startsWith(QLatin1String("-"))) {
            o.error = QStringLiteral("Неизвестный параметр: %1").arg(a);
            return o;
        }
        // Anything else (for example a platform argument) is left to Qt.
    }
    return o;
}

QString usage()
{
    return QStringLiteral(
        "tarvelin [--demo | --demo-large | --create-database FILE | --check-database FILE |\n"
        "          --backup-database FILE TARGET | --compact-database FILE]\n"
        "  --create-database FILE  создать пустую базу данных со справочниками и выйти\n"
        "  --create-database postgresql://пользователь@сервер:порт/база\n"
        "                          то же в пустой базе данных на сервере PostgreSQL\n"
        "                          (пароль — в PGPASSWORD или ~/.pgpass)\n"
        "  --check-database FILE   проверить целостность базы данных\n"
        "  --backup-database FILE TARGET  сохранить резервную копию базы данных в новый файл TARGET\n"
        "  --compact-database FILE сжать базу данных (перед сжатием копия сохраняется в папку backup)\n"
        "  --demo                  запустить на демонстрационной автошколе во временной папке\n"
        "  --demo-large            то же с большой базой (100 000 обучающихся)\n");
}

bool prepareDataFolder(QString *error)
{
    if (!DataFolder::prepare(error))
        return false;
    if (!QFileInfo::exists(DataFolder::addressDatabase())
        && !Database::create(DataFolder::addressDatabase(), Database::Kind::Address, error))
        return false;
    if (!QFileInfo::exists(DataFolder::defaultMainDatabase())
        && !Database::create(DataFolder::defaultMainDatabase(), Database::Kind::Main, error))
        return false;
    return true;
}

namespace {

// Leftovers of copies that a crash or a power cut interrupted.
void removeStaleParts(const QString &databasePath)
{
    DatabaseMaintenance::removeStaleParts(QFileInfo(databasePath).absolutePath());
    DatabaseMaintenance::removeStaleParts(DatabaseMaintenance::backupFolder());
}

} // namespace

bool CoonectToDB(AppSettings &settings)
{
    const QString remembered = DatabaseLocation::startPath(settings.path(), DataFolder::defaultMainDatabase());
    QString path;
    bool first = true;
    std::optional<ServerAddress> typed; // the server choice as last typed, password included
    bool remember = false;
    for (;;) {
        frmConnectToDB dialog;
        if (first)
            dialog.showChoice(remembered);
        else if (typed) {
            dialog.setServerAddress(*typed);
            dialog.setRememberPassword(remember);
        } else {
            dialog.setFilePath(path); // let the user correct the choice
        }
        first = false;
        if (dialog.exec() != QDialog::Accepted || !dialog.button_ok())
            return false;
        QString error;
        if (dialog.isServer()) {
            typed = dialog.serverAddress();
            remember = dialog.rememberPassword();
            int problem = 0;
            if (DatabaseMaintenance::openServer(*typed, remember, &error, &problem))
                return true;
            prompter().failure(DatabaseMaintenance::serverProblemText(*typed, error, problem), error, ErrorCaption);
            continue; // the dialog comes back with what was typed
        }
        typed.reset();
        path = dialog.filePath();
        Database::Problem problem = Database::Problem::None;
        removeStaleParts(path);
        // Soundness is checked by the window in the background: reading a
        // large register cold takes seconds.
        const bool ok = Database::open(QLatin1String(Database::MainConnection), path, Database::Kind::Main, &error,
                                       &problem, Database::Soundness::CheckLater);
        if (ok) {
            AppState::instance().FilePath = QFileInfo(path).absoluteFilePath();
            return true;
        }
        prompter().failure(QStringLiteral("Не удалось открыть базу данных. Файл не изменён."), error, ErrorCaption);
    }
}

bool openAddressBase()
{
    QString error;
    if (Database::open(QLatin1String(Database::AddressConnection), DataFolder::addressDatabase(),
            Database::Kind::Address, &error))
        return true;
    prompter().message(QStringLiteral("Адресная база %1 недоступна: %2\nСписки адресов и документов "
                                      "будут пустыми.")
                           .arg(QDir::toNativeSeparators(DataFolder::addressDatabase()), error),
        ErrorCaption, Prompter::Icon::Warning);
    return false;
}

namespace {

void say(const QString &text) { std::printf("%s\n", qPrintable(text)); }
void complain(const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }

// Opens the file as the program does, so a pending journal is rolled back first.
bool openForCommand(const QString &file, QString *error)
{
    return Database::open(QLatin1String(Database::MainConnection), file, Database::Kind::Main, error);
}

int checkDatabase(const QString &file)
{
    QString error;
    const QString shown = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    Database::Problem problem = Database::Problem::None;
    const bool opened =
        Database::open(QLatin1String(Database::MainConnection), file, Database::Kind::Main, &error, &problem);
    Database::close(QLatin1String(Database::MainConnection));
    if (!opened && problem != Database::Problem::Damaged && problem != Database::Problem::ReadOnly) {
        complain(QStringLiteral("База данных %1 не открыта: %2").arg(shown, error));
        return 1;
    }
    QString problems;
    if (!DatabaseMaintenance::check(file, &problems)) {
        say(QStringLiteral("База данных %1 повреждена: %2").arg(shown, problems));
        return 1;
    }
    say(QStringLiteral("База данных %1 исправна.").arg(shown));
    return 0;
}

int backupDatabase(const QString &file, const QString &target)
{
    QString error;
    if (!openForCommand(file, &error)) {
        complain(QStringLiteral("Резервная копия не создана: %1").arg(error));
        return 1;
    }
    AppState::instance().FilePath = QFileInfo(file).absoluteFilePath();
    const bool ok = DatabaseMaintenance::copyTo(QFileInfo(target).absoluteFilePath(), &error);
    Database::close(QLatin1String(Database::MainConnection));
    if (!ok) {
        complain(QStringLiteral("Резервная копия не создана: %1").arg(error));
        return 1;
    }
    say(QStringLiteral("Файл успешно скопирован! Имя файла : %1")
            .arg(QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath())));
    return 0;
}

int compactDatabase(const QString &file)
{
    QString error;
    if (!openForCommand(file, &error)) {
        complain(QStringLiteral("Сжатие базы данных не выполнено: %1").arg(error));
        return 1;
    }
    AppState::instance().FilePath = QFileInfo(file).absoluteFilePath();
    const DatabaseMaintenance::Compaction r = DatabaseMaintenance::compact(nullptr);
    Database::close(QLatin1String(Database::MainConnection));
    if (!r.ok) {
        complain(r.busy ? r.error : QStringLiteral("Сжатие базы данных не выполнено: %1").arg(r.error));
        return r.busy ? 3 : 1;
    }
    say(DatabaseMaintenance::compactionMessage(r.before, r.after));
    return 0;
}

// The schema and reference data in an empty database on a server. The
// password, when the server asks for one, is best left to PGPASSWORD or the
// user's ~/.pgpass: a command line is seen by every user of the computer.
int createServerDatabaseAndExit(const QString &text)
{
    QString error;
    const std::optional<ServerAddress> address = ServerAddress::parse(text, &error);
    if (!address || !Database::createOnServer(*address, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(address->toString()));
    return 0;
}

int createDatabaseAndExit(const QString &file)
{
    if (ServerAddress::looksLikeServer(file))
        return createServerDatabaseAndExit(file);
    QString error;
    if (!Database::create(file, Database::Kind::Main, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())));
    return 0;
}

bool prepareDemo(const StartupOptions &options, QTemporaryDir &dir, QString *error)
{
    if (!dir.isValid()) {
        *error = QStringLiteral("Не удалось создать временную папку");
        return false;
    }
    DataFolder::setRoot(dir.path());
    if (!prepareDataFolder(error))
        return false;
    if (!Database::open(QLatin1String(Database::MainConnection), DataFolder::defaultMainDatabase(),
            Database::Kind::Main, error))
        return false;
    QSqlDatabase db = Database::main();
    const DemoGenerator::Options o = options.largeDemo ? DemoGenerator::large() : DemoGenerator::Options();
    if (!DemoGenerator::generate(db, o, error))
        return false;
    AppState::instance().FilePath = DataFolder::defaultMainDatabase();
    AppState::instance().demo = true;
    return true;
}

} // namespace

int runCommand(const StartupOptions &o)
{
    if (!o.createDatabase.isEmpty())
        return createDatabaseAndExit(o.createDatabase);
    if (!o.checkDatabase.isEmpty())
        return checkDatabase(o.checkDatabase);
    if (!o.backupDatabase.isEmpty())
        return backupDatabase(o.backupDatabase, o.backupTarget);
    if (!o.compactDatabase.isEmpty())
        return compactDatabase(o.compactDatabase);
    return -1;
}

bool installQtTranslations()
{
    auto *translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void setUpApplication(QApplication &app)
{
    QApplication::setOrganizationName(QLatin1String(AppSettings::Organization));
    QApplication::setApplicationName(QStringLiteral("tarvelin"));
    QApplication::setApplicationVersion(QLatin1String(AppSettings::ProgramVersion));
    QApplication::setWindowIcon(appIcon(QStringLiteral("app")));
    AppStyle::apply(app);
    // Weekdays, months and the first day of the week (Monday) follow it.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    installQtTranslations();
    DateTyping::install();
    ScreenMemory::install();
}

int run(int argc, char **argv)
{
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    bool administrative = false;
    for (const char *command : {"--create-database", "--check-database", "--backup-database", "--compact-database"})
        administrative = administrative || raw.contains(QLatin1String(command));
    if (administrative) {
        // The administrator's commands, and the answer to a mistyped one, need no display.
        QCoreApplication core(argc, argv);
        const StartupOptions o = parseArguments(QCoreApplication::arguments());
        if (!o.error.isEmpty() || o.help) {
            std::fprintf(o.help ? stdout : stderr, "%s%s",
                qPrintable(o.error.isEmpty() ? QString() : o.error + QLatin1Char('\n')), qPrintable(usage()));
            return o.help ? 0 : 2;
        }
        return runCommand(o);
    }
    QApplication app(argc, argv);
    setUpApplication(app);

    const StartupOptions options = parseArguments(QApplication::arguments());
    if (!options.error.isEmpty() || options.help) {
        std::fprintf(options.help ? stdout : stderr, "%s%s",
            qPrintable(options.error.isEmpty() ? QString() : options.error + QLatin1Char('\n')),
            qPrintable(usage()));
        return options.help ? 0 : 2;
    }
    WidgetPrompter widgetPrompter;
    Prompter::setInstance(&widgetPrompter);
    KeychainPasswordStore passwords;
    PasswordStore::setInstance(&passwords);
    QuitOnSignal quitOnSignal;

    QTemporaryDir demoDir;
    QString error;
    if (options.demo) {
        if (!prepareDemo(options, demoDir, &error)) {
            prompter().failure(QStringLiteral("Не удалось подготовить демонстрационную автошколу."), error, ErrorCaption);
            return 1;
        }
    } else {
        if (!prepareDataFolder(&error)) {
            prompter().failure(QStringLiteral("Не удалось подготовить папку данных программы."), error, ErrorCaption);
            return 1;
        }
        AppSettings settings;
        settings.writeProgramInfo(QApplication::applicationDirPath());
        if (!CoonectToDB(settings))
            return 0;
    }
    openAddressBase();
    CrashReport::install(&app, DataFolder::path(QStringLiteral("crash")));
    CrashReport::offerAtStart(DataFolder::path(QStringLiteral("crash")), DataFolder::configIni());
    AutoBackup::Session autoBackup(DataFolder::configIni());
    autoBackup.start();

    int code = 0;
    {
        TfmMain mainWindow;
        mainWindow.showMaximized();
        code = app.exec();
    }
    autoBackup.finish();
    PasswordStore::setInstance(nullptr);
    Prompter::setInstance(nullptr);
    Database::close(QLatin1String(Database::AddressConnection));
    Database::close(QLatin1String(Database::MainConnection));
    return code;
}

} // namespace Startup
