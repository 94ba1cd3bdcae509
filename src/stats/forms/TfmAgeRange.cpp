/*
 * Dialog that collects a name, a start age and an optional end age for a new range. prepare resets
 * it before each use, and to() reports 0 when the open-ended box is ticked, which rangeCount reads
 * as having no upper bound.
 */
#include "stats/forms/TfmAgeRange.h"

#include "ui_TfmAgeRange.h"

TfmAgeRange::TfmAgeRange(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmAgeRange>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The end is always at least a year after the start.
    connect(ui->sbFrom, &QSpinBox::valueChanged, this, [this](int a) {
        // Each change of start moves the end to exactly one year above it.
        ui->sbTo->setMinimum(a + 1);
        ui->sbTo->setValue(a + 1);
    });
    connect(ui->chOpen, &QCheckBox::toggled, this, [this](bool open) { ui->layForm->setRowVisible(ui->sbTo, !open); });
    // toggled fires only on a change, so the initial state is applied here.
    ui->layForm->setRowVisible(ui->sbTo, !ui->chOpen->isChecked());
}

TfmAgeRange::~TfmAgeRange() = default;

void TfmAgeRange::prepare(const QString &name)
{
    ui->edName->setText(name);
    ui->sbFrom->setValue(18);
    ui->sbTo->setMinimum(19);
    ui->sbTo->setValue(19);
    // Through unticked, so the end row is hidden whatever it was before.
    ui->chOpen->setChecked(false);
    // Setting true on an already ticked box emits nothing; passing through false always triggers
    // the toggle.
    ui->chOpen->setChecked(true);
}

QString TfmAgeRange::rangeName() const { return ui->edName->text().trimmed(); }
int TfmAgeRange::from() const { return ui->sbFrom->value(); }
// 0 whenever the box is ticked, whatever the hidden spin box holds.
int TfmAgeRange::to() const { return ui->chOpen->isChecked() ? 0 : ui->sbTo->value(); }

QLineEdit *TfmAgeRange::nameField() const { return ui->edName; }
QSpinBox *TfmAgeRange::fromField() const { return ui->sbFrom; }
QSpinBox *TfmAgeRange::toField() const { return ui->sbTo; }
QCheckBox *TfmAgeRange::openEnded() const { return ui->chOpen; }
