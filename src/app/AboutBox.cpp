#include "app/AboutBox.h"

#include "ui_AboutBox.h"

#include "app/Icons.h"
#include "maintenance/MakerInfo.h"


AboutBox::AboutBox(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::AboutBox>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("AboutBox"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->imPicture->setPixmap(QIcon(QStringLiteral(":/images/about-banner.svg")).pixmap(QSize(560, 120)));
    QFont name = ui->lbName->font();
    name.setBold(true);
    ui->lbName->setFont(name);
    for (QLabel *l : {ui->lbLegal1, ui->lbLegal2})
        l->setStyleSheet(QStringLiteral("color: #4a5764;"));
    // One caption column for both groups, so their values line up.
    const QList<QLabel *> captions = {ui->lbNameCaption, ui->lbVersionCaption, ui->lbEmailCaption, ui->lbPhoneCaption,
                                      ui->lbHomePageCaption, ui->lbChannelCaption};
    int widest = 0;
    for (QLabel *l : captions)
        widest = std::max(widest, l->sizeHint().width());
    for (QLabel *l : captions)
        l->setMinimumWidth(widest);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::accept);
    setMakerInfo(MakerInfo::load());
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

AboutBox::~AboutBox() = default;

void AboutBox::setMakerInfo(const MakerInfo &info)
{
    ui->lbEmail->setText(info.email);
    ui->lbPhone->setText(info.phone);
    ui->lbHomePage->setText(info.homePage.toString());
    ui->lbHomePage->setUrl(info.homePage);
    ui->lbChannel->setText(info.videoChannel.toString());
    ui->lbChannel->setUrl(info.videoChannel);
}
