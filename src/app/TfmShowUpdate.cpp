#include "app/TfmShowUpdate.h"

#include "ui_TfmShowUpdate.h"

#include "app/Icons.h"

TfmShowUpdate::TfmShowUpdate(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmShowUpdate>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->imPicture->setPixmap(appIcon(QStringLiteral("update")).pixmap(QSize(64, 64)));
    QFont big = ui->lbText1->font();
    big.setPointSizeF(big.pointSizeF() * 1.25);
    big.setBold(true);
    ui->lbText1->setFont(big);
    ui->lbText1->setStyleSheet(QStringLiteral("color: #1f3b5c;"));
    for (QPushButton *b : {ui->btYes, ui->btNo})
        b->setMinimumWidth(90);
    connect(ui->btYes, &QPushButton::clicked, this, [this] {
        close();
        emit updateRequested();
    });
    connect(ui->btNo, &QPushButton::clicked, this, &QDialog::close);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TfmShowUpdate::~TfmShowUpdate() = default;

void TfmShowUpdate::setTexts(const QString &first, const QString &second)
{
    ui->lbText1->setText(first);
    ui->lbText2->setText(second);
}

QString TfmShowUpdate::firstText() const { return ui->lbText1->text(); }

QString TfmShowUpdate::secondText() const { return ui->lbText2->text(); }
