/*
 * Edits the text options of the printed group list: transmission abbreviations, citizenship and
 * the birth date format. setValues fills the fields from the settings, and applyTo writes the
 * trimmed texts back along with the format.
 */
#include "group_documents/forms/TfmGruppaPrintSettings.h"

#include "ui_TfmGruppaPrintSettings.h"

TfmGruppaPrintSettings::TfmGruppaPrintSettings(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmGruppaPrintSettings>())
{
    ui->setupUi(this);
    for (const GroupList::DateFormat &f : GroupList::dateFormats())
        ui->cbFormat->addItem(f.shown, f.stored);
    connect(ui->btSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmGruppaPrintSettings::~TfmGruppaPrintSettings() = default;

void TfmGruppaPrintSettings::setValues(const GroupList::Settings &s, const QString &screenTitle)
{
    setWindowTitle(QStringLiteral("Настройки формы \"%1\"").arg(screenTitle));
    ui->edManual->setText(s.manual);
    ui->edAutomatic->setText(s.automatic);
    ui->edCitizenship->setText(s.citizenship);
    // No format stored means the list shows "dd.mm.yyyy", so that entry is the current one.
    const QString format
        = s.birthdayFormat.trimmed().isEmpty() ? QStringLiteral("dd.mm.yyyy") : s.birthdayFormat;
    // A stored format missing from the list makes findData return -1 and leaves nothing selected,
    // so applyTo keeps the old format.
    ui->cbFormat->setCurrentIndex(ui->cbFormat->findData(format));
}

void TfmGruppaPrintSettings::applyTo(GroupList::Settings &s) const
{
    // Surrounding spaces are dropped from each text before storing.
    s.manual = ui->edManual->text().trimmed();
    s.automatic = ui->edAutomatic->text().trimmed();
    s.citizenship = ui->edCitizenship->text().trimmed();
    if (ui->cbFormat->currentIndex() >= 0)
        s.birthdayFormat = ui->cbFormat->currentData().toString();
}
