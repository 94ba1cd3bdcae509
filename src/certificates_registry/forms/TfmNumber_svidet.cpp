#include "certificates_registry/forms/TfmNumber_svidet.h"

#include "ui_TfmNumber_svidet.h"

#include "certificates_registry/DiplomaRegistry.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/Sql.h"

using namespace DiplomaRegistry;

namespace {
const QString Caption = QStringLiteral("Внимание!");
}

TfmNumber_svidet::TfmNumber_svidet(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmNumber_svidet>())
{
    ui->setupUi(this);
    connect(ui->cbSeries, &QComboBox::activated, this, &TfmNumber_svidet::seriesChosen);
    connect(ui->cbNumber, &QComboBox::activated, this, &TfmNumber_svidet::numberChosen);
    connect(ui->btOk, &QPushButton::clicked, this, &TfmNumber_svidet::ok);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmNumber_svidet::~TfmNumber_svidet() = default;

bool TfmNumber_svidet::prepare(qint64 studentId)
{
    QString error;
    const auto person = Sql::row(Database::main(),
        QStringLiteral("SELECT s.student_family, s.student_name, s.student_otchestvo, g.gruppa_number FROM student s"
                       " LEFT JOIN gruppa g ON g.gruppa_id = s.gruppa_id WHERE s.student_id = :id"),
        { { QStringLiteral("id"), studentId } }, &error);
    const auto held = holding(Database::main(), studentId, &error);
    const auto series = seriesList(Database::main(), &error);
    if (!person || !held || !series || person->isEmpty()) {
        prompter().failure(QStringLiteral("Данные обучающегося о свидетельстве не прочитаны."),
            error.isEmpty() ? QStringLiteral("Обучающийся не найден: возможно, его удалили на другом рабочем месте.") : error);
        return false;
    }
    m_student = studentId;
    m_releaseAgreed = false;
    m_prevSeries = held->hasNumber() ? held->series : QString();
    m_prevNumber = held->hasNumber() ? held->number : 0;
    ui->lbFamily->setText(Sql::text(*person, QStringLiteral("student_family")));
    ui->lbName->setText(Sql::text(*person, QStringLiteral("student_name")));
    ui->lbOtchestvo->setText(Sql::text(*person, QStringLiteral("student_otchestvo")));
    ui->lbGroup->setText(Sql::text(*person, QStringLiteral("gruppa_number")));

    {
        const QSignalBlocker block(ui->cbSeries);
        ui->cbSeries->clear();
        ui->cbSeries->addItems(*series);
        const int at = ui->cbSeries->findText(m_prevSeries);
        ui->cbSeries->setCurrentIndex(at >= 0 ? at : (series->isEmpty() ? -1 : 0));
    }
    fillNumbers(chosenSeries());
    ui->deDate->setDate(held->date.isValid() ? held->date : QDate::currentDate());

    const QSignalBlocker block(ui->cbGrade);
    ui->cbGrade->clear();
    ui->cbGrade->addItem(QString());
    ui->cbGrade->addItems(issueGrades());
    // A grade given as "Сдал" or "Зачет" at the examination stays offered.
    if (!held->grade.isEmpty() && ui->cbGrade->findText(held->grade) < 0)
        ui->cbGrade->addItem(held->grade);
    ui->cbGrade->setCurrentIndex(qMax(0, ui->cbGrade->findText(held->grade)));
    return true;
}

QString TfmNumber_svidet::chosenSeries() const { return ui->cbSeries->currentText(); }
qint64 TfmNumber_svidet::chosenNumber() const
{
    return ui->cbNumber->currentIndex() >= 0 ? ui->cbNumber->currentData().toLongLong() : 0;
}

void TfmNumber_svidet::fillNumbers(const QString &series)
{
    QString error;
    const auto numbers = newNumbers(Database::main(), series, &error);
    if (!numbers)
        prompter().failure(QStringLiteral("Номера бланков серии не прочитаны."), error);
    const QSignalBlocker block(ui->cbNumber);
    ui->cbNumber->clear();
    // The trainee's own blank comes first and is chosen.
    if (m_prevNumber > 0 && series == m_prevSeries)
        ui->cbNumber->addItem(paddedNumber(m_prevNumber), m_prevNumber);
    for (qint64 n : numbers.value_or(QList<qint64>()))
        ui->cbNumber->addItem(paddedNumber(n), n);
    ui->cbNumber->setCurrentIndex(m_prevNumber > 0 && series == m_prevSeries ? 0 : -1);
}

bool TfmNumber_svidet::confirmChange()
{
    if (m_prevNumber <= 0 || m_releaseAgreed)
        return true;
    if (chosenSeries() == m_prevSeries && (chosenNumber() == m_prevNumber || chosenNumber() == 0))
        return true;
    if (prompter().question(QStringLiteral("Серия/номер свидетельства были изменены! Внести предыдущий номер в "
                                           "реестр не выданных свидетельств?"),
            Caption)) {
        // Only agreed here; the previous blank goes back on hand with "ОК".
        m_releaseAgreed = true;
        return true;
    }
    {
        const QSignalBlocker block(ui->cbSeries);
        ui->cbSeries->setCurrentIndex(ui->cbSeries->findText(m_prevSeries));
    }
    fillNumbers(m_prevSeries);
    return false;
}

void TfmNumber_svidet::seriesChosen()
{
    if (confirmChange())
        fillNumbers(chosenSeries());
}

void TfmNumber_svidet::numberChosen() { confirmChange(); }

void TfmNumber_svidet::ok()
{
    const qint64 number = chosenNumber();
    if (number <= 0) {
        prompter().message(QStringLiteral("Не выбран номер свидетельства!"), Caption, Prompter::Icon::Warning);
        return;
    }
    Issue in;
    in.studentId = m_student;
    in.series = chosenSeries();
    in.number = number;
    in.date = ui->deDate->date();
    in.grade = ui->cbGrade->currentText();
    QString message;
    switch (issue(Database::main(), in, &message)) {
    case Outcome::Done:
        accept();
        return;
    case Outcome::Refused:
        prompter().message(message, Caption, Prompter::Icon::Warning);
        return;
    case Outcome::Failed:
        prompter().failure(QStringLiteral("Свидетельство не выдано; данные остались прежними."), message);
        return;
    }
}
