#include "app/TfmUpdate.h"

#include "ui_TfmUpdate.h"

#include "app/Icons.h"
#include "common/Prompter.h"
#include "maintenance/UpdateCheck.h"

#include <QTimer>

const QString TfmUpdate::HelpText =
    QStringLiteral("Для установки обновления программы перейдите на сайт \n%1 и скачайте архив с обновлением в разделе "
                   "\"Программы\".");
const QString TfmUpdate::StatusText = QStringLiteral("Проверка наличия обновлений на сайте разработчика.");
const QString TfmUpdate::OfflineText = QStringLiteral("Отсутствует подключение к интернету!");
const QString TfmUpdate::NotConfiguredText =
    QStringLiteral("Адрес проверки обновлений не задан. Его указывают в файле config.ini, раздел [Program], "
                   "параметр UpdateUrl.");

TfmUpdate::TfmUpdate(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmUpdate>()), m_check(new UpdateCheck(this))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->imPicture->setPixmap(appIcon(QStringLiteral("update")).pixmap(QSize(64, 64)));
    QFont bold = ui->lbNewVersion->font();
    bold.setBold(true);
    ui->lbNewVersion->setFont(bold);
    ui->lbNewVersion->hide();
    ui->lbStatus->setStyleSheet(QStringLiteral("color: #4a5764;"));
    ui->btHelp->setIcon(appIcon(QStringLiteral("help")));
    ui->btHelp->setIconSize(QSize(22, 22));
    ui->btHelp->setAutoRaise(true);
    ui->btHelp->setToolTip(QStringLiteral("Подсказка"));
    ui->mmChangeLog->setMinimumSize(QSize(500, 220));
    ui->mmChangeLog->setPlaceholderText(QString());

    const MakerInfo &info = m_check->makerInfo();
    ui->lbUpdatePage->setUrl(info.updatePage);
    ui->lbVideo->setUrl(info.videoPage);

    connect(ui->btHelp, &QToolButton::clicked, this, &TfmUpdate::showHelp);
    connect(ui->btExit, &QPushButton::clicked, this, &QDialog::close);

    connect(m_check, &UpdateCheck::progress, this, [this](qint64 received, qint64 total) {
        ui->pbProgress->setMaximum(total > 0 ? 100 : 0);
        if (total > 0)
            ui->pbProgress->setValue(int(received * 100 / total));
    });
    connect(m_check, &UpdateCheck::publishedVersion, this, [this](const QString &text) {
        ui->lbAvailable->setText(QStringLiteral("Доступна версия: ") + text);
    });
    connect(m_check, &UpdateCheck::changeLog, this, [this](const QString &text) {
        ui->mmChangeLog->clear();
        QString normal = text;
        normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        for (const QString &line : normal.split(QLatin1Char('\n')))
            ui->mmChangeLog->appendPlainText(line);
        ui->mmChangeLog->moveCursor(QTextCursor::Start);
    });
    connect(m_check, &UpdateCheck::newVersion, this, [this] { ui->lbNewVersion->show(); });
    connect(m_check, &UpdateCheck::upToDate, this, [this] {
        ui->lbNewVersion->setStyleSheet(QStringLiteral("color: #1e8c3a;"));
        ui->lbNewVersion->setText(QStringLiteral("Версия программы актуальная. Обновление не требуется."));
        ui->mmChangeLog->clear();
        ui->lbNewVersion->show();
        ui->lbStatus->hide();
    });
    connect(m_check, &UpdateCheck::failed, this, [this](const QString &why) {
        m_failed = true;
        ui->lbStatus->setStyleSheet(QStringLiteral("color: #b3261e;"));
        ui->lbStatus->setText(QStringLiteral("Проверка не выполнена: %1.").arg(why));
        ui->lbStatus->show();
    });
    connect(m_check, &UpdateCheck::finished, this, [this] {
        // A bar left full would say the check succeeded.
        ui->pbProgress->setMaximum(100);
        ui->pbProgress->setValue(m_failed ? 0 : 100);
        emit checkFinished();
    });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TfmUpdate::~TfmUpdate() = default;

void TfmUpdate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->btHelp->setText(QString());
    ui->pbProgress->setMaximum(100);
    ui->pbProgress->setValue(0);
    m_failed = false;
    ui->lbStatus->setStyleSheet(QStringLiteral("color: #4a5764;"));
    ui->lbStatus->setText(StatusText);
    ui->lbStatus->show();
    // After the window has painted, so a message box does not appear over nothing.
    QTimer::singleShot(0, this, &TfmUpdate::start);
}

void TfmUpdate::hideEvent(QHideEvent *event)
{
    m_check->abort();
    QDialog::hideEvent(event);
}

void TfmUpdate::start()
{
    if (!isVisible())
        return;
    if (!m_check->makerInfo().hasUpdateAddress()) {
        prompter().message(NotConfiguredText);
        return;
    }
    if (!m_check->startFull())
        prompter().message(OfflineText);
}

void TfmUpdate::showHelp()
{
    const QUrl home = m_check->makerInfo().homePage;
    prompter().message(home.isEmpty() ? NotConfiguredText : HelpText.arg(home.toString()), QStringLiteral("Подсказка"));
}
