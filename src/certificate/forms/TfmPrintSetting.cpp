/*
 * Shows CertificateSettings in a form and writes them back. showSettings fills the widgets and
 * remembers the value it showed; settings() lays the widgets over that copy and clamps the result;
 * apply puts the result into the session's current settings and, for the save button, into the
 * stored settings too. The layout name is not edited here: apply takes it from the session and,
 * when storing, from the stored settings, so neither layout choice changes.
 */
#include "certificate/forms/TfmPrintSetting.h"
#include "ui_TfmPrintSetting.h"

#include "common/Prompter.h"

TfmPrintSetting::TfmPrintSetting(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmPrintSetting>())
{
    ui->setupUi(this);
    // The spin boxes hold only what the printing accepts.
    ui->sbSchoolLine->setRange(CertificateSettings::MinSchoolLine, CertificateSettings::MaxLine);
    ui->sbNameLine->setRange(CertificateSettings::MinNameLine, CertificateSettings::MaxLine);
    for (QDoubleSpinBox *b : { ui->sbOffsetX, ui->sbOffsetY })
        b->setRange(-CertificateSettings::MaxOffset, CertificateSettings::MaxOffset);
    // Scale is shown in percent, so a factor of 1 appears as 100, and settings() divides by 100
    // again.
    ui->sbScale->setRange(CertificateSettings::MinScale * 100, CertificateSettings::MaxScale * 100);

    connect(ui->rbTwoLines, &QRadioButton::toggled, this, [this] { showNameLimit(); });
    connect(ui->cbPrintNumber, &QCheckBox::toggled, ui->lbNumberNotice, &QLabel::setVisible);
    connect(ui->tbNumberHelp, &QToolButton::clicked, this, [] {
        prompter().message(QStringLiteral("Данное поле есть не во всех свидетельствах! Будет напечатано при наличии "
                                          "соответствующего поля!"));
    });
    connect(ui->tbBackground, &QToolButton::clicked, this, [this] {
        const QString file = prompter().openFileName(QStringLiteral("Скан бланка свидетельства"),
            ui->leBackground->text(), QStringLiteral("Изображения (*.png *.jpg *.jpeg *.bmp *.tif *.tiff)"));
        if (!file.isEmpty())
            ui->leBackground->setText(file);
    });
    connect(ui->tbNoBackground, &QToolButton::clicked, ui->leBackground, &QLineEdit::clear);
    connect(ui->btOk, &QPushButton::clicked, this, [this] { apply(false); });
    connect(ui->btSave, &QPushButton::clicked, this, [this] { apply(true); });
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    showSettings(CertificateSettings::current());
}

TfmPrintSetting::~TfmPrintSetting() = default;

void TfmPrintSetting::showSettings(const CertificateSettings &s)
{
    m_shown = s;
    ui->sbSchoolLine->setValue(s.schoolLineMax);
    (s.nameTwoLines ? ui->rbTwoLines : ui->rbOneLine)->setChecked(true);
    ui->sbNameLine->setValue(s.nameLineMax);
    ui->leQualification->setText(s.qualification);
    (s.backLandscape ? ui->rbLandscape : ui->rbPortrait)->setChecked(true);
    (s.shortSchoolName ? ui->rbShortName : ui->rbFullName)->setChecked(true);
    ui->cbPrintNumber->setChecked(s.printNumber);
    // setChecked emits toggled only when the state changes, so the notice's visibility is also set
    // directly.
    ui->lbNumberNotice->setVisible(s.printNumber);
    ui->sbOffsetX->setValue(s.offset.x());
    ui->sbOffsetY->setValue(s.offset.y());
    ui->sbScale->setValue(s.scale * 100);
    ui->leBackground->setText(s.background);
    // The name-line limit is shown only for two-line names, matching the radio button just set.
    showNameLimit();
}

CertificateSettings TfmPrintSetting::settings() const
{
    CertificateSettings s = m_shown; // keeps the chosen layout
    s.schoolLineMax = ui->sbSchoolLine->value();
    s.nameTwoLines = ui->rbTwoLines->isChecked();
    s.nameLineMax = ui->sbNameLine->value();
    s.qualification = ui->leQualification->text().trimmed();
    s.backLandscape = ui->rbLandscape->isChecked();
    s.shortSchoolName = ui->rbShortName->isChecked();
    s.printNumber = ui->cbPrintNumber->isChecked();
    s.offset = QPointF(ui->sbOffsetX->value(), ui->sbOffsetY->value());
    s.scale = ui->sbScale->value() / 100;
    s.background = ui->leBackground->text();
    s.clamp();
    return s;
}

void TfmPrintSetting::showNameLimit()
{
    ui->lbNameLine->setVisible(ui->rbTwoLines->isChecked());
    ui->sbNameLine->setVisible(ui->rbTwoLines->isChecked());
}

void TfmPrintSetting::apply(bool store)
{
    CertificateSettings s = settings();
    // The chosen layout may have changed in the layout choice meanwhile.
    s.layoutName = CertificateSettings::current().layoutName;
    CertificateSettings::current() = s;
    if (store) {
        // The layout chosen for this session only is not made the default here.
        CertificateSettings stored = s;
        // stored starts from the session values, and only its layout name comes from what read()
        // returns.
        stored.layoutName = CertificateSettings::read().layoutName;
        stored.write();
    }
    // OK and the save button both close the dialog after applying.
    accept();
}
