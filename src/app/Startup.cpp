#include "app/Startup.h"

#include "app/AppStyle.h"
#include "app/Icons.h"
#include "app/TfmMain.h"
#include "app/frmConnectToDB.h"
#include "common/AppSettings.h"
#include "common/AppState.h"
#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/DatabaseLocation.h"
#include "demo/DemoGenerator.h"
#include "ui/WidgetPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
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
        } else if (a == QLatin1String("--create-database")) {
            if (i + 1 >= arguments.size()) {
                o.error = QStringLiteral("--create-database: не указан файл");
                return o;
            }
            o.createDatabase = arguments.at(++i);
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
        "tarvelin [--demo | --demo-large | --create-database FILE]\n"
        "  --create-database FILE  создать пустую базу данных со справочниками и выйти\n"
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

bool CoonectToDB(AppSettings &settings)
{
    QString path = DatabaseLocation::startPath(settings.path(), DataFolder::defaultMainDatabase());
    QString field = DatabaseLocation::initialField(path);
    for (;;) {
        frmConnectToDB dialog;
        dialog.setFilePath(field);
        if (dialog.exec() != QDialog::Accepted || !dialog.button_ok())
            return false;
        path = dialog.filePath();
        QString error;
        if (Database::open(QLatin1String(Database::MainConnection), path, Database::Kind::Main, &error)) {
            AppState::instance().FilePath = QFileInfo(path).absoluteFilePath();
            return true;
        }
        prompter().message(error, ErrorCaption, Prompter::Icon::Warning);
        field = path; // let the user correct the choice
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

int createDatabaseAndExit(const QString &file)
{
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

int run(int argc, char **argv)
{
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    if (parseArguments(raw).createDatabase.size() > 0) {
        // No display is needed to create a database.
        QCoreApplication core(argc, argv);
        const StartupOptions o = parseArguments(QCoreApplication::arguments());
        return o.error.isEmpty() ? createDatabaseAndExit(o.createDatabase) : 2;
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QLatin1String(AppSettings::Organization));
    QApplication::setApplicationName(QStringLiteral("tarvelin"));
    QApplication::setApplicationDisplayName(QStringLiteral("ТАРВЕЛИН"));
    QApplication::setApplicationVersion(QLatin1String(AppSettings::ProgramVersion));
    QApplication::setWindowIcon(appIcon(QStringLiteral("app")));
    AppStyle::apply(app);

    const StartupOptions options = parseArguments(QApplication::arguments());
    if (!options.error.isEmpty() || options.help) {
        std::fprintf(options.help ? stdout : stderr, "%s%s",
            qPrintable(options.error.isEmpty() ? QString() : options.error + QLatin1Char('\n')),
            qPrintable(usage()));
        return options.help ? 0 : 2;
    }
    WidgetPrompter widgetPrompter;
    Prompter::setInstance(&widgetPrompter);

    QTemporaryDir demoDir;
    QString error;
    if (options.demo) {
        if (!prepareDemo(options, demoDir, &error)) {
            prompter().message(error, ErrorCaption, Prompter::Icon::Critical);
            return 1;
        }
    } else {
        if (!prepareDataFolder(&error)) {
            prompter().message(error, ErrorCaption, Prompter::Icon::Critical);
            return 1;
        }
        AppSettings settings;
        settings.writeProgramInfo(QApplication::applicationDirPath());
        if (!CoonectToDB(settings))
            return 0;
    }
    openAddressBase();

    int code = 0;
    {
        TfmMain mainWindow;
        mainWindow.showMaximized();
        code = app.exec();
    }
    Prompter::setInstance(nullptr);
    Database::close(QLatin1String(Database::AddressConnection));
    Database::close(QLatin1String(Database::MainConnection));
    return code;
}

} // namespace Startup
