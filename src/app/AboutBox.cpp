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
    const QString none = QStringLiteral("не указан");
    ui->lbEmail->setText(info.email.isEmpty() ? none : info.email);
    // Where the source lives takes the telephone's place: the licence
    // promises it, a made-up number helps nobody.
    ui->lbPhoneCaption->setText(QStringLiteral("Исходный код:"));
    ui->lbPhone->setText(info.sourcePage.isEmpty()
                             ? QStringLiteral("у того, кто передал вам программу (по лицензии GNU GPL)")
                             : info.sourcePage.toString());
    ui->lbHomePage->setText(info.homePage.isEmpty() ? QStringLiteral("не указана") : info.homePage.toString());
    ui->lbHomePage->setUrl(info.homePage);
    ui->lbChannel->setText(info.videoChannel.isEmpty() ? none : info.videoChannel.toString());
    ui->lbChannel->setUrl(info.videoChannel);
}
