#include "app/frmConnectToDB.h"

#include "ui_frmConnectToDB.h"

#include "common/Prompter.h"
#include "db/DatabaseLocation.h"

#include <QFileInfo>

const QString frmConnectToDB::FileFilter =
    QStringLiteral("кестреван (*.sqlite *.db);;Все файлы (*)");

frmConnectToDB::frmConnectToDB(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmConnectToDB>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->edFilePath, &QLineEdit::textChanged, this, &frmConnectToDB::updateOk);
    connect(ui->btBrowse, &QPushButton::clicked, this, &frmConnectToDB::browse);
    connect(ui->btOk, &QPushButton::clicked, this, [this] {
        m_buttonOk = true;
        accept();
    });
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    updateOk();
}

frmConnectToDB::~frmConnectToDB() = default;

QString frmConnectToDB::filePath() const { return ui->edFilePath->text(); }

void frmConnectToDB::setFilePath(const QString &path) { ui->edFilePath->setText(path); }

void frmConnectToDB::showEvent(QShowEvent *event)
{
    m_buttonOk = false;
    updateOk();
    QDialog::showEvent(event);
}

void frmConnectToDB::updateOk() { ui->btOk->setEnabled(DatabaseLocation::acceptable(ui->edFilePath->text())); }

void frmConnectToDB::browse()
{
    const QString start = QFileInfo(ui->edFilePath->text()).absolutePath();
    const QString chosen = prompter().openFileName(windowTitle(), start, FileFilter);
    if (!chosen.isEmpty())
        ui->edFilePath->setText(chosen);
}
