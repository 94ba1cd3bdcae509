/*
 * Edits the three hours of one plan row. setRow fills the fields and keeps the row together with
 * the hours it showed. updateHours checks the texts, writes them through TrainingPlan::saveHours
 * against those shown hours, and then closes or stays open depending on the result. savedHours
 * changes only after a successful write.
 */
#include "training/plan/forms/TfmChangePlan.h"
#include "ui_TfmChangePlan.h"

#include "common/Prompter.h"
#include "db/Database.h"

#include <QRegularExpressionValidator>

TfmChangePlan::TfmChangePlan(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmChangePlan>())
{
    ui->setupUi(this);
    // The validator only limits typing to at most three digits; it still lets a field be empty,
    // which checkHours then refuses.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this);
    for (QLineEdit *e : { ui->edTheory, ui->edPractice, ui->edAttestation }) {
        e->setValidator(digits);
        // After "Закрыть" the button waits for something typed.
        connect(e, &QLineEdit::textEdited, this, [this] { ui->btUpdate->setEnabled(true); });
    }
    connect(ui->btUpdate, &QPushButton::clicked, this, [this] { updateHours(); });
    connect(ui->btClose, &QPushButton::clicked, this, [this] {
        // Disabled on close so a reopened dialog offers no update until a field is edited again.
        ui->btUpdate->setEnabled(false);
        reject();
    });
}

TfmChangePlan::~TfmChangePlan() = default;

void TfmChangePlan::setRow(const TrainingPlan::Row &row)
{
    // m_row keeps the hours as shown; saveHours compares the database row with them before
    // writing.
    m_row = row;
    ui->lbSubject->setText(row.subject);
    ui->lbCycle->setText(row.cycle);
    ui->edTheory->setText(QString::number(row.hours.theory));
    ui->edPractice->setText(QString::number(row.hours.practice));
    ui->edAttestation->setText(QString::number(row.hours.attestation));
    ui->edTheory->setFocus();
    ui->edTheory->selectAll();
}

bool TfmChangePlan::updateHours()
{
    const TrainingPlan::HoursCheck check
        = TrainingPlan::checkHours(ui->edTheory->text(), ui->edPractice->text(), ui->edAttestation->text());
    if (!check.hours) {
        prompter().message(check.message, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        // For a refusal, check.field is 0, 1 or 2 and picks the field to focus, in the order the
        // fields were checked.
        QLineEdit *field
            = QList<QLineEdit *> { ui->edTheory, ui->edPractice, ui->edAttestation }.at(check.field);
        field->setFocus();
        field->selectAll();
        return false;
    }
    QString error;
    switch (TrainingPlan::saveHours(Database::main(), m_row.id, m_row.hours, *check.hours, &error)) {
    case TrainingPlan::SaveResult::Saved:
        m_saved = *check.hours;
        accept();
        return true;
    // Changed and Missing leave the switch and reach the reject below; only Failed keeps the
    // dialog open.
    case TrainingPlan::SaveResult::Changed:
        prompter().message(TrainingPlan::ChangedText, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        break;
    case TrainingPlan::SaveResult::Missing:
        prompter().message(TrainingPlan::MissingText, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        break;
    case TrainingPlan::SaveResult::Failed:
        prompter().failure(
            QStringLiteral("Часы плана не сохранены. Данные в базе остались прежними."), error);
        return false; // the user may try again
    }
    // Another seat changed or removed the row: the screen shows it anew.
    reject();
    return false;
}
