#include "payments/forms/TfmDateForm.h"

#include "ui_TfmDateForm.h"

#include "payments/PaymentSchedule.h"

#include <QRegularExpressionValidator>

TfmDateForm::TfmDateForm(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmDateForm>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_dates = {ui->deDate1, ui->deDate2, ui->deDate3, ui->deDate4};
    m_sums = {ui->edSum1, ui->edSum2, ui->edSum3, ui->edSum4};
    m_dateLabels = {ui->lbDate1, ui->lbDate2, ui->lbDate3, ui->lbDate4};
    m_sumLabels = {ui->lbSum1, ui->lbSum2, ui->lbSum3, ui->lbSum4};
    for (int row = 0; row < PaymentSchedule::MaxParts; ++row) {
        QLineEdit *sum = m_sums[row];
        sum->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), sum));
        connect(sum, &QLineEdit::textEdited, this, [this] {
            // An amount typed by hand ends the even split.
            m_updating = true;
            ui->chEven->setChecked(false);
            m_updating = false;
        });
        connect(sum, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (!text.isEmpty())
                updateTotals();
        });
        connect(sum, &QLineEdit::editingFinished, this, [sum] {
            if (sum->text().isEmpty())
                sum->setText(QStringLiteral("0"));
        });
        connect(m_dates[row], &QDateEdit::dateChanged, this, [this, row] { dateChanged(row); });
    }
    connect(ui->chEven, &QCheckBox::toggled, this, [this](bool on) {
        if (on && !m_updating)
            applyEvenSplit();
    });
    connect(ui->btOk, &QPushButton::clicked, this, &TfmDateForm::confirm);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmDateForm::~TfmDateForm() = default;

void TfmDateForm::start(int price, int parts, const QDate &today)
{
    num_of_oplata = qBound(1, parts, int(PaymentSchedule::MaxParts));
    m_price = price;
    const std::array<QDate, 4> dates = PaymentSchedule::initialDates(today);
    m_updating = true;
    for (int row = 0; row < PaymentSchedule::MaxParts; ++row) {
        const bool shown = row < num_of_oplata;
        m_dates[row]->setVisible(shown);
        m_sums[row]->setVisible(shown);
        m_dateLabels[row]->setVisible(shown);
        m_sumLabels[row]->setVisible(shown);
        m_dates[row]->setDate(dates[row]);
    }
    ui->chEven->setChecked(true);
    m_updating = false;
    ui->lbPrice->setText(PaymentSchedule::priceLine(m_price));
    applyEvenSplit();
    adjustSize();
}

void TfmDateForm::setPrice(int price)
{
    m_price = price;
    ui->lbPrice->setText(PaymentSchedule::priceLine(m_price));
    if (ui->chEven->isChecked())
        applyEvenSplit();
    else
        updateTotals();
}

void TfmDateForm::applyEvenSplit()
{
    const QList<int> parts = PaymentSchedule::evenSplit(m_price, num_of_oplata);
    for (int row = 0; row < parts.size(); ++row)
        m_sums[row]->setText(QString::number(parts[row]));
    updateTotals();
}

void TfmDateForm::updateTotals()
{
    int total = 0;
    for (int row = 0; row < num_of_oplata; ++row)
        total += m_sums[row]->text().toInt();
    ui->lbTotal->setText(PaymentSchedule::totalLine(total));
    const QString difference = PaymentSchedule::differenceLine(total, m_price);
    ui->lbDiff->setText(difference);
    ui->lbDiff->setVisible(!difference.isEmpty());
}

void TfmDateForm::dateChanged(int row)
{
    if (m_updating)
        return;
    std::array<QDate, 4> dates;
    for (int k = 0; k < PaymentSchedule::MaxParts; ++k)
        dates[k] = m_dates[k]->date();
    PaymentSchedule::cascade(dates, row);
    m_updating = true;
    for (int k = row + 1; k < PaymentSchedule::MaxParts; ++k)
        m_dates[k]->setDate(dates[k]);
    m_updating = false;
}

void TfmDateForm::confirm()
{
    QList<QDate> dates;
    QList<int> sums;
    for (int row = 0; row < num_of_oplata; ++row) {
        dates << m_dates[row]->date();
        sums << m_sums[row]->text().toInt();
    }
    emit scheduleAccepted(dates, sums);
    accept();
}

void TfmDateForm::hideEvent(QHideEvent *event)
{
    num_of_oplata = 0;
    QDialog::hideEvent(event);
}
