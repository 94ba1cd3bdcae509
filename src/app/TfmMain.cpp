#include "app/TfmMain.h"

#include "app/AboutBox.h"
#include "app/HelpWindow.h"
#include "app/Icons.h"
#include "app/MainCommands.h"
#include "app/NavigatorView.h"
#include "app/Ribbon.h"
#include "app/RibbonGroup.h"
#include "app/ScreenHandlers.h"
#include "app/ScreenTip.h"
#include "app/TfmShowUpdate.h"
#include "app/TfmUpdate.h"
#include "app/frmConnectToDB.h"
#include "common/AppSettings.h"
#include "common/AppState.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/ServerAddress.h"
#include "db/SharedDataSets.h"
#include "db/Sql.h"
#include "documents/TemplateRestore.h"
#include "maintenance/DatabaseMaintenance.h"
#include "maintenance/MakerInfo.h"
#include "maintenance/forms/TfmRestoreBackup.h"
#include "navigation/NavigatorState.h"
#include "staff/InsuranceReminder.h"
#include "maintenance/UpdateCheck.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <memory>
#include <optional>

namespace {
// The notice follows the finished check after this delay, as the maker's program always did.
constexpr int NoticeDelayMs = 2000;
}

TfmMain::TfmMain(QWidget *parent)
    : QMainWindow(parent), m_dataSets(new SharedDataSets(this)), m_navigator(new NavigatorState(&m_screens, this)),
      m_navigatorView(nullptr), m_ribbon(new Ribbon(this)), m_summary(new QLabel(this)),
      m_updateCheck(new UpdateCheck(this)), m_updateTimer(new QTimer(this)), m_showUpdate(new TfmShowUpdate(this))
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("ТАРВЕЛИН (версия 1.6)"));
    setWindowIcon(appIcon(QStringLiteral("app")));
    AppSettings().writeProgramInfo(QCoreApplication::applicationDirPath());
    AppState::instance().obrazec_id = 0;

    ScreenHandlers::registerScreens(m_screens, this);
    createCommands();
    setMenuWidget(m_ribbon);
    m_navigatorView = new NavigatorView(m_navigator, this);
    setCentralWidget(m_navigatorView);

    m_summary->setObjectName(QStringLiteral("lbSummary"));
    m_summary->setContentsMargins(6, 0, 6, 0);
    statusBar()->addWidget(m_summary, 1);
    statusBar()->setSizeGripEnabled(false);

    m_updateTimer->setObjectName(QStringLiteral("Timer2"));
    m_updateTimer->setInterval(NoticeDelayMs);
    m_updateTimer->setSingleShot(true);
    connect(m_updateTimer, &QTimer::timeout, this, [this] {
        m_showUpdate->show();
        m_showUpdate->raise();
    });
    connect(m_updateCheck, &UpdateCheck::updateAvailable, this, &TfmMain::updateAvailable);
    connect(m_showUpdate, &TfmShowUpdate::updateRequested, this, [this] { showUpdate(true); });

    if (Database::main().isOpen()) {
        const QStringList errors = m_dataSets->open();
        for (const QString &e : errors)
            prompter().failure(QStringLiteral("Не удалось прочитать справочники из базы данных."), e);
    }
    refreshCommands();
    refreshDatabaseCommands();
    refreshSummary();
    m_summaryTimer = new QTimer(this);
    m_summaryTimer->setSingleShot(true);
    m_summaryTimer->setInterval(150);
    connect(m_summaryTimer, &QTimer::timeout, this, &TfmMain::refreshSummary);
    m_commitListener = Sql::addCommitListener([this](const QString &connection) {
        if (connection == QLatin1String(Database::MainConnection))
            m_summaryTimer->start();
    });
    resize(1280, 800);
}

TfmMain::~TfmMain()
{
    Sql::removeCommitListener(m_commitListener);
    // The check reads the file on a connection of its own; let it end first.
    if (m_soundness) {
        m_soundness->wait();
        delete m_soundness;
    }
    const AppState &state = AppState::instance();
    if (!state.demo && !state.FilePath.isEmpty()) {
        AppSettings settings;
        settings.setPath(state.FilePath);
        settings.sync();
    }
}

void TfmMain::createCommands()
{
    const QHash<QString, std::function<void()>> own = {
        {QStringLiteral("actBackup"), [this] { backupDatabase(); }},
        {QStringLiteral("actOpenBase"), [this] { openDatabase(); }},
        {QStringLiteral("actCompact"), [this] { compactDatabase(); }},
        {QStringLiteral("actRestoreBackup"), [this] { TfmRestoreBackup::run(m_dataSets, this); refreshSummary(); }},
        {QStringLiteral("actRestoreTemplates"), [this] { restoreTemplates(); }},
        {QStringLiteral("actHelp"), [this] { showHelp(); }},
        {QStringLiteral("actVideo"), [this] { showVideo(); }},
        {QStringLiteral("actAbout"), [this] { showAbout(); }},
        {QStringLiteral("actUpdate"), [this] { showUpdate(false); }},
        {QStringLiteral("actExit"), [this] { close(); }},
    };
    for (const MainCommand &c : mainCommands()) {
        auto *a = new QAction(appIcon(c.icon), c.caption, this);
        a->setObjectName(c.id);
        a->setToolTip(screenTip(c.header, c.description));
        a->setStatusTip(c.description);
        // Only while the main window is active: Ctrl+S in another screen is that screen's own.
        if (!c.shortcut.isEmpty())
            a->setShortcut(c.shortcut);
        if (c.screen) {
            const Navigator::Screen screen = *c.screen;
            const Navigator::Show show = c.show;
            connect(a, &QAction::triggered, this, [this, screen, show] { m_screens.open(screen, show); });
        } else if (own.contains(c.id)) {
            connect(a, &QAction::triggered, this, own.value(c.id));
        }
        addAction(a); // shortcuts work wherever the focus is inside the window
        m_actions.insert(c.id, a);
        if (!c.page.isEmpty())
            m_ribbon->addGroup(c.page, c.group)->addCommand(a);
    }

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("applicationMenu"));
    for (const QString &id : applicationMenuCommands()) {
        if (id.isEmpty())
            menu->addSeparator();
        else
            menu->addAction(m_actions.value(id));
    }
    menu->setToolTipsVisible(true);
    m_ribbon->setApplicationMenu(menu, QStringLiteral("Файл"));
}

void TfmMain::refreshCommands()
{
    for (const MainCommand &c : mainCommands())
        if (c.screen)
            m_actions.value(c.id)->setEnabled(m_screens.has(*c.screen));
    if (m_navigatorView)
        m_navigatorView->refresh();
}

void TfmMain::refreshDatabaseCommands()
{
    const bool server = DatabaseMaintenance::onServer();
    const QHash<QString, QString> serverTips = {
        {QStringLiteral("actRestoreBackup"), DatabaseMaintenance::ServerRestoreText},
        {QStringLiteral("actCompact"),
         QStringLiteral("На сервере вместо сжатия выполняется обслуживание базы данных (VACUUM ANALYZE): "
                        "освободившееся место возвращается серверу, статистика для поиска обновляется.")},
        {QStringLiteral("actBackup"),
         QStringLiteral("На сервере резервная копия — выгрузка базы данных программой pg_dump в файл *.backup; "
                        "восстанавливает её администратор сервера (pg_restore).")},
    };
    for (auto it = serverTips.cbegin(); it != serverTips.cend(); ++it) {
        QAction *a = m_actions.value(it.key());
        if (!a)
            continue;
        if (!m_fileTips.contains(it.key()))
            m_fileTips.insert(it.key(), a->toolTip());
        a->setToolTip(server ? it.value() : m_fileTips.value(it.key()));
    }
    if (QAction *restore = m_actions.value(QStringLiteral("actRestoreBackup")))
        restore->setEnabled(!server);
}

void TfmMain::refreshSummary()
{
    const bool open = Database::main().isOpen();
    const QString school = m_dataSets->school().text("school_short_name");
    QStringList parts;
    if (!school.isEmpty())
        parts << school;
    const QString &where = AppState::instance().FilePath;
    if (open && DatabaseMaintenance::onServer())
        parts << QStringLiteral("База данных на сервере: %1").arg(where);
    else
        parts << QStringLiteral("База данных: %1").arg(open ? QDir::toNativeSeparators(where)
                                                            : QStringLiteral("не открыта"));
    if (open) {
        const SharedDataSets::Counts counts = SharedDataSets::counts();
        parts << QStringLiteral("Учебных групп: %1, обучающихся: %2").arg(counts.groups).arg(counts.trainees);
    }
    m_summary->setText(parts.join(QStringLiteral("    •    ")));
}

void TfmMain::backupDatabase() { DatabaseMaintenance::backupCopy(); }

void TfmMain::openDatabase()
{
    std::optional<ServerAddress> typed; // a server choice that did not open comes back as typed
    bool remember = false;
    for (;;) {
        frmConnectToDB dialog(this);
        if (typed) {
            dialog.setServerAddress(*typed);
            dialog.setRememberPassword(remember);
        } else {
            dialog.setFilePath(QString());
        }
        if (dialog.exec() != QDialog::Accepted || !dialog.button_ok())
            break;
        if (!dialog.isServer()) {
            if (DatabaseMaintenance::switchTo(dialog.filePath(), m_dataSets))
                checkSoundnessInBackground();
            break;
        }
        typed = dialog.serverAddress();
        remember = dialog.rememberPassword();
        if (DatabaseMaintenance::switchToServer(*typed, remember, m_dataSets))
            break;
    }
    refreshDatabaseCommands();
    refreshSummary();
}

void TfmMain::compactDatabase()
{
    DatabaseMaintenance::compactWithMessage(m_dataSets);
    refreshSummary();
}

void TfmMain::restoreTemplates() { TemplateRestore::restoreWithQuestion(); }

HelpWindow *TfmMain::helpWindow() const { return m_help; }

void TfmMain::showHelp()
{
    if (!m_help)
        m_help = new HelpWindow(this);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void TfmMain::showVideo()
{
    const QUrl page = MakerInfo::load().videoPage;
    if (page.isEmpty()) {
        prompter().message(QStringLiteral("Адрес видеоролика не задан. Его указывают в файле config.ini, раздел "
                                          "[Program], параметр VideoPage."));
        return;
    }
    prompter().openExternally(page.toString());
}

void TfmMain::showAbout()
{
    if (!m_about)
        m_about = new AboutBox(this);
    m_about->exec();
}

TfmUpdate *TfmMain::updateWindow()
{
    if (!m_update)
        m_update = new TfmUpdate(this);
    return m_update;
}

void TfmMain::showUpdate(bool modal)
{
    TfmUpdate *w = updateWindow();
    if (modal) {
        w->exec();
        return;
    }
    w->show();
    w->raise();
    w->activateWindow();
}

void TfmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        QTimer::singleShot(0, this, &TfmMain::startUpdateCheck);
        QTimer::singleShot(0, this, &TfmMain::checkSoundnessInBackground);
        QTimer::singleShot(0, this, [] { InsuranceReminder::showAtStart(); });
    }
}

void TfmMain::checkSoundnessInBackground()
{
    const QString path = AppState::instance().FilePath;
    // A server checks its own pages; opening it checked the key counters.
    if (path.isEmpty() || !Database::main().isOpen() || AppState::instance().demo || m_soundness
        || DatabaseMaintenance::onServer())
        return;
    auto problem = std::make_shared<QString>();
    QThread *thread = QThread::create([path, problem] { DatabaseMaintenance::quickCheck(path, problem.get()); });
    m_soundness = thread;
    connect(thread, &QThread::finished, this, [this, thread, path, problem] {
        thread->deleteLater();
        m_soundness = nullptr;
        // Another file may have been opened meanwhile: check that one instead.
        if (AppState::instance().FilePath != path) {
            checkSoundnessInBackground();
            return;
        }
        if (problem->isEmpty())
            return;
        DatabaseMaintenance::handleDamage(path, *problem, m_dataSets);
        refreshSummary();
    });
    thread->start();
}

void TfmMain::startUpdateCheck() { m_updateCheck->startBackground(); }

int TfmMain::noticeDelay() const { return m_updateTimer->interval(); }

void TfmMain::setNoticeDelay(int ms) { m_updateTimer->setInterval(ms); }

void TfmMain::updateAvailable(const QString &version)
{
    m_showUpdate->setTexts(QStringLiteral("Доступно обновление программы!"),
                           QStringLiteral("Версия для обновления: ") + version);
    m_updateTimer->start();
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    m_updateCheck->abort();
    m_updateTimer->stop();
    m_dataSets->close();
    QMainWindow::closeEvent(event);
}
