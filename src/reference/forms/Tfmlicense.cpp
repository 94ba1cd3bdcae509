#include "reference/forms/Tfmlicense.h"

#include "ui_Tfmlicense.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "reference/LicenseDetails.h"

Tfmlicense::Tfmlicense(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::Tfmlicense>())
{
    ui->setupUi(this);
    connect(ui->chkUnlimited, &QCheckBox::toggled, ui->deLife, [this](bool on) {
        ui->deLife->setVisible(!on);
    });
    connect(ui->btUpdate, &QPushButton::clicked, this, &Tfmlicense::updateLicense);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::reject);
}

Tfmlicense::~Tfmlicense() = default;

void Tfmlicense::showEvent(QShowEvent *event)
{
    loadFromDatabase();
    QDialog::showEvent(event);
}

void Tfmlicense::loadFromDatabase()
{
    QString error;
    const LicenseDetails l = LicenseDetails::load(Database::main(), &error);
    ui->edRegNumber->setText(l.regNumber);
    ui->edSeries->setText(l.series);
    ui->edNumber->setText(l.number);
    ui->deDateGiving->setDate(l.dateGiving.isValid() ? l.dateGiving : QDate::currentDate());
    ui->deLife->setDate(l.validUntil.isValid() ? l.validUntil : QDate::currentDate());
    ui->chkUnlimited->setChecked(l.unlimited);
    ui->deLife->setVisible(!l.unlimited);
    ui->edAgency->setText(l.agency);
    ui->edAgency->setCursorPosition(0);
    ui->btClose->setText(QStringLiteral("Отмена"));
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Не удалось прочитать сведения о лицензии из базы данных."), error);
}

LicenseDetails Tfmlicense::entered() const
{
    LicenseDetails l;
    l.regNumber = ui->edRegNumber->text();
    l.series = ui->edSeries->text();
    l.number = ui->edNumber->text();
    l.dateGiving = ui->deDateGiving->date();
    l.unlimited = ui->chkUnlimited->isChecked();
    l.validUntil = ui->deLife->date();
    l.agency = ui->edAgency->text();
    return l;
}

bool Tfmlicense::updateLicense()
{
    QString error;
    if (!entered().save(Database::main(), &error)) {
        prompter().failure(QStringLiteral("Сведения о лицензии не сохранены. Данные в базе остались прежними."), error);
        return false;
    }
    ui->btClose->setText(QStringLiteral("Закрыть"));
    return true;
}
