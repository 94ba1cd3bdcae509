#include "app/frmConnectToDB.h"

#include "ui_frmConnectToDB.h"

#include "common/Prompter.h"
#include "db/DatabaseLocation.h"
#include "db/PasswordStore.h"

#include <QFileInfo>

const QString frmConnectToDB::FileFilter =
    QStringLiteral("кестреван (*.sqlite *.db);;Все файлы (*)");

frmConnectToDB::frmConnectToDB(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmConnectToDB>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->edFilePath, &QLineEdit::textChanged, this, &frmConnectToDB::updateOk);
    connect(ui->edDatabase, &QLineEdit::textChanged, this, &frmConnectToDB::updateOk);
    connect(ui->rbFile, &QRadioButton::toggled, this, &frmConnectToDB::updateOk);
    connect(ui->rbServer, &QRadioButton::toggled, this, &frmConnectToDB::updateOk);
    connect(ui->btBrowse, &QPushButton::clicked, this, &frmConnectToDB::browse);
    connect(ui->btOk, &QPushButton::clicked, this, [this] {
        m_buttonOk = true;
        accept();
    });
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setRememberAvailable(PasswordStore::instance() != nullptr);
    updateOk();
}

frmConnectToDB::~frmConnectToDB() = default;

QString frmConnectToDB::filePath() const { return ui->edFilePath->text(); }

void frmConnectToDB::setFilePath(const QString &path)
{
    ui->edFilePath->setText(path);
    ui->rbFile->setChecked(true);
}

bool frmConnectToDB::isServer() const { return ui->rbServer->isChecked(); }

ServerAddress frmConnectToDB::serverAddress() const
{
    ServerAddress a;
    a.host = ui->edHost->text().trimmed();
    a.port = ui->sbPort->value();
    a.database = ui->edDatabase->text().trimmed();
    a.user = ui->edUser->text().trimmed();
    a.password = ui->edPassword->text();
    return a;
}

void frmConnectToDB::setServerAddress(const ServerAddress &address)
{
    ui->edHost->setText(address.host);
    ui->sbPort->setValue(address.port);
    ui->edDatabase->setText(address.database);
    ui->edUser->setText(address.user);
    ui->edPassword->setText(address.password);
    ui->rbServer->setChecked(true);
}

bool frmConnectToDB::rememberPassword() const { return m_rememberAvailable && ui->cbRemember->isChecked(); }

void frmConnectToDB::setRememberPassword(bool remember) { ui->cbRemember->setChecked(remember); }

void frmConnectToDB::setRememberAvailable(bool available)
{
    m_rememberAvailable = available;
    ui->cbRemember->setEnabled(available);
    if (!available)
        ui->cbRemember->setChecked(false);
    ui->cbRemember->setToolTip(available
            ? QStringLiteral("Пароль хранится в защищённом хранилище паролей рабочего стола, не в файлах программы.")
            : QStringLiteral("Хранилище паролей рабочего стола недоступно: пароль вводится при каждом подключении."));
}

void frmConnectToDB::showChoice(const QString &remembered)
{
    if (!ServerAddress::looksLikeServer(remembered)) {
        setFilePath(DatabaseLocation::initialField(remembered));
        return;
    }
    std::optional<ServerAddress> address = ServerAddress::parse(remembered);
    if (!address) {
        setFilePath(QString());
        return;
    }
    address->password.clear();
    const std::optional<QString> kept = PasswordStore::recall(*address);
    if (kept)
        address->password = *kept;
    setServerAddress(*address);
    setRememberPassword(kept.has_value());
    // The password is what is usually left to type.
    if (!kept)
        ui->edPassword->setFocus();
}

void frmConnectToDB::showEvent(QShowEvent *event)
{
    m_buttonOk = false;
    updateOk();
    QDialog::showEvent(event);
}

void frmConnectToDB::updateOk()
{
    const bool server = isServer();
    ui->fileBox->setEnabled(!server);
    ui->serverBox->setEnabled(server);
    ui->btOk->setEnabled(server ? !ui->edDatabase->text().trimmed().isEmpty()
                                : DatabaseLocation::acceptable(ui->edFilePath->text()));
}

void frmConnectToDB::browse()
{
    const QString start = QFileInfo(ui->edFilePath->text()).absolutePath();
    const QString chosen = prompter().openFileName(windowTitle(), start, FileFilter);
    if (!chosen.isEmpty())
        ui->edFilePath->setText(chosen);
}
