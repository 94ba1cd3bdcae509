#include "training/plan/forms/TfmPredmets.h"
#include "ui_TfmPredmets.h"

#include "training/plan/SubjectChoice.h"

QString TfmPredmets::s_close;

TfmPredmets::TfmPredmets(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmPredmets>())
{
    ui->setupUi(this);
    connect(ui->btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmPredmets::~TfmPredmets() = default;

void TfmPredmets::clearSubjects()
{
    ui->lwPredmets->clear();
}

void TfmPredmets::addSubjects(const QStringList &names)
{
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(name, ui->lwPredmets);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QStringList TfmPredmets::ticked() const
{
    QStringList out;
    for (int i = 0; i < ui->lwPredmets->count(); ++i)
        if (ui->lwPredmets->item(i)->checkState() == Qt::Checked)
            out.append(ui->lwPredmets->item(i)->text());
    return out;
}

void TfmPredmets::done(int result)
{
    if (result == QDialog::Accepted)
        s_close = SubjectChoice::joined(ticked());
    // Whatever way it closes, the next caller finds nothing ticked.
    for (int i = 0; i < ui->lwPredmets->count(); ++i)
        ui->lwPredmets->item(i)->setCheckState(Qt::Unchecked);
    QDialog::done(result);
}

void TfmPredmets::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus left on OK from the last opening would let Space close the
    // picker with nothing ticked; Space in the list ticks a subject.
    ui->lwPredmets->setFocus();
    if (ui->lwPredmets->count() > 0 && !ui->lwPredmets->currentItem())
        ui->lwPredmets->setCurrentRow(0);
}
