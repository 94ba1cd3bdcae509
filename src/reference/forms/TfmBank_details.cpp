#include "reference/forms/TfmBank_details.h"

#include "ui_TfmBank_details.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "reference/SchoolDetails.h"
#include "reference/forms/DigitField.h"

TfmBank_details::TfmBank_details(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmBank_details>())
{
    ui->setupUi(this);
    makeDigitField(ui->edRasSchet, QStringLiteral("school_ras_schet"));
    makeDigitField(ui->edBik, QStringLiteral("school_bank_bik"));
    makeDigitField(ui->edKorrSchet, QStringLiteral("school_korr_schet"));
    connect(ui->chkBudget, &QCheckBox::toggled, this, &TfmBank_details::showBudgetFields);
    connect(ui->btHelp, &QToolButton::clicked, this, [] { prompter().message(SchoolDetails::BankHelp); });
    connect(ui->btUpdate, &QPushButton::clicked, this, &TfmBank_details::updateDetails);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfmBank_details::~TfmBank_details() = default;

void TfmBank_details::showEvent(QShowEvent *event)
{
    loadFromDatabase();
    QDialog::showEvent(event);
}

void TfmBank_details::showBudgetFields(bool budget)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->lbKbk), static_cast<QWidget *>(ui->edKbk),
                       static_cast<QWidget *>(ui->lbLicSchet), static_cast<QWidget *>(ui->edLicSchet)})
        w->setVisible(budget);
}

void TfmBank_details::loadFromDatabase()
{
    QString error;
    const QVariantMap row = SchoolDetails::load(Database::main(), &error);
    auto text = [&row](const char *column) { return row.value(QLatin1String(column)).toString(); };
    ui->edRasSchet->setText(text("school_ras_schet"));
    ui->edBankName->setText(text("school_bank_name"));
    ui->edBik->setText(text("school_bank_bik"));
    ui->edKorrSchet->setText(text("school_korr_schet"));
    ui->edPoluchatel->setText(text("school_poluchatel"));
    ui->edKbk->setText(text("school_kbk"));
    ui->edLicSchet->setText(text("school_lic_schet"));
    const bool budget = row.value(QStringLiteral("school_budget")).toBool();
    ui->chkBudget->setChecked(budget);
    showBudgetFields(budget);
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
    ui->btClose->setText(QStringLiteral("Отмена"));
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Не удалось прочитать платежные и банковские реквизиты из базы данных."), error);
}

bool TfmBank_details::updateDetails()
{
    QVariantMap values;
    values.insert(QStringLiteral("school_ras_schet"), ui->edRasSchet->text());
    values.insert(QStringLiteral("school_bank_name"), ui->edBankName->text());
    values.insert(QStringLiteral("school_bank_bik"), ui->edBik->text());
    values.insert(QStringLiteral("school_korr_schet"), ui->edKorrSchet->text());
    values.insert(QStringLiteral("school_poluchatel"), ui->edPoluchatel->text());
    values.insert(QStringLiteral("school_budget"), ui->chkBudget->isChecked());
    values.insert(QStringLiteral("school_kbk"), ui->edKbk->text());
    values.insert(QStringLiteral("school_lic_schet"), ui->edLicSchet->text());

    const QString refusal = SchoolDetails::validateBank(values);
    if (!refusal.isEmpty()) {
        prompter().message(refusal, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return false;
    }
    QString error;
    if (!SchoolDetails::saveBank(Database::main(), values, &error)) {
        prompter().failure(QStringLiteral("Платежные и банковские реквизиты не сохранены. Данные в базе остались прежними."), error);
        return false;
    }
    loadFromDatabase();
    ui->btClose->setText(QStringLiteral("Закрыть"));
    emit schoolChanged();
    return true;
}
