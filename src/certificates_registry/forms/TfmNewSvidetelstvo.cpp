/*
 * A dialog for the blanks on hand: a series combo that lists them, the entry of a run of numbers,
 * and deletion of one blank or a range. The combo is filled from seriesList and selects a given
 * series, then reloadBlanks fills the grid and the count from newBlanks. Inserting takes the
 * series from its own field and the numbers from the first and last fields, and after a successful
 * write selects that series. The number fields are cleared on closing, on refresh and after a
 * successful write or range deletion.
 */
#include "certificates_registry/forms/TfmNewSvidetelstvo.h"

#include "ui_TfmNewSvidetelstvo.h"

#include "certificates_registry/DiplomaRegistry.h"
#include "certificates_registry/TextTableModel.h"
#include "certificates_registry/forms/RegisterCommon.h"
#include "common/Prompter.h"
#include "db/Database.h"

#include <QRegularExpressionValidator>
#include <QShowEvent>

using namespace DiplomaRegistry;

namespace {
const QString Caption = QStringLiteral("Внимание!");
// Every refusal and warning in this dialog uses the same caption and warning icon.
void warn(const QString &text) { prompter().message(text, Caption, Prompter::Icon::Warning); }
} // namespace

TfmNewSvidetelstvo::TfmNewSvidetelstvo(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmNewSvidetelstvo>())
    , m_blanks(new TextTableModel({ QStringLiteral("Серия свидетельства"), QStringLiteral("Номер свидетельства") }, this))
{
    ui->setupUi(this);
    ui->tvBlanks->setModel(m_blanks);
    RegisterCommon::setUpGrid(ui->tvBlanks);
    // Numbers are digits only; the check on insert says so for pasted text.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), this);
    ui->edFirst->setValidator(digits);
    ui->edLast->setValidator(digits);
    // Changing the series lists its blanks; reloadSeries blocks this signal while refilling the
    // combo and then calls reloadBlanks once itself.
    connect(ui->cbSeries, &QComboBox::currentIndexChanged, this, &TfmNewSvidetelstvo::reloadBlanks);
    connect(ui->btInsert, &QPushButton::clicked, this, &TfmNewSvidetelstvo::insertRun);
    connect(ui->btDelete, &QPushButton::clicked, this, &TfmNewSvidetelstvo::deleteOne);
    connect(ui->btDeleteRange, &QPushButton::clicked, this, &TfmNewSvidetelstvo::deleteRange);
    connect(ui->btRefresh, &QPushButton::clicked, this, [this] {
        clearFields();
        reloadBlanks();
    });
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
}

TfmNewSvidetelstvo::~TfmNewSvidetelstvo() = default;

void TfmNewSvidetelstvo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // On each requested show the series list is read again, keeping the series chosen before if it
    // is still listed.
    if (!event->spontaneous())
        reloadSeries(ui->cbSeries->currentText());
}

// done runs for every way the dialog closes, so the numbers typed are gone the next time it opens.
void TfmNewSvidetelstvo::done(int result)
{
    clearFields();
    QDialog::done(result);
}

void TfmNewSvidetelstvo::clearFields()
{
    ui->edFirst->clear();
    ui->edLast->clear();
}

void TfmNewSvidetelstvo::reloadSeries(const QString &select)
{
    QString error;
    const auto series = seriesList(Database::main(), &error);
    if (!series)
        prompter().failure(QStringLiteral("Список серий свидетельств не прочитан."), error);
    {
        const QSignalBlocker block(ui->cbSeries);
        ui->cbSeries->clear();
        ui->cbSeries->addItems(series.value_or(QStringList()));
        const int at = ui->cbSeries->findText(select);
        // Selects the given series when it is listed, otherwise the first one, and no item when
        // the list is empty.
        ui->cbSeries->setCurrentIndex(at >= 0 ? at : (ui->cbSeries->count() ? 0 : -1));
    }
    reloadBlanks();
}

void TfmNewSvidetelstvo::reloadBlanks()
{
    QString error;
    const auto list = newBlanks(Database::main(), ui->cbSeries->currentText(), &error);
    if (!list)
        prompter().failure(QStringLiteral("Список новых бланков не прочитан."), error);
    QList<QStringList> rows;
    QList<qint64> ids;
    for (const Blank &b : list.value_or(QList<Blank>())) {
        rows << QStringList { b.series, paddedNumber(b.number) };
        ids << b.id;
    }
    m_blanks->setRows(rows, ids);
    // The first blank becomes current so deleteOne has a row to act on; the delete buttons are
    // enabled only while something is listed.
    if (!rows.isEmpty())
        ui->tvBlanks->setCurrentIndex(m_blanks->index(0, 0));
    ui->btDelete->setEnabled(!rows.isEmpty());
    ui->btDeleteRange->setEnabled(!rows.isEmpty());
    ui->lbCount->setText(QStringLiteral("Бланков в наличии: %1").arg(rows.size()));
}

void TfmNewSvidetelstvo::insertRun()
{
    QString refusal;
    const auto run = parseRun(ui->edSeries->text(), ui->edFirst->text(), ui->edLast->text(), &refusal);
    if (!run) {
        warn(refusal);
        return;
    }
    // Runs larger than LargeRun need confirmation, e.g. 00000001 to 00020000 is 20000 blanks and
    // is asked about, while a run of exactly 10000 is not.
    if (run->count() > LargeRun
        && !prompter().question(QStringLiteral("Будет внесено %1 бланков свидетельств серии %2. Продолжить?")
                                    .arg(run->count())
                                    .arg(run->series),
            QStringLiteral("Подтверждение")))
        return;
    QString message;
    // Refused carries the message naming the blank already registered; Failed gets its own failure
    // message. Either way the fields keep their text for correction.
    switch (registerRun(Database::main(), *run, &message)) {
    case Outcome::Refused:
        warn(message);
        return;
    case Outcome::Failed:
        prompter().failure(QStringLiteral("Бланки не внесены; база данных осталась прежней."), message);
        return;
    case Outcome::Done:
        break;
    }
    prompter().message(QStringLiteral("Данные успешно внесены!"), QStringLiteral("Информация"), Prompter::Icon::Information);
    clearFields();
    // The combo is read again because the run may bring a new series, and that series is selected
    // so its blanks are shown.
    reloadSeries(run->series);
}

void TfmNewSvidetelstvo::deleteOne()
{
    const int row = ui->tvBlanks->currentIndex().row();
    if (row < 0)
        return;
    if (!prompter().question(QStringLiteral("Серия ") + m_blanks->textAt(row, 0) + QStringLiteral(" № ")
                + m_blanks->textAt(row, 1),
            QStringLiteral("Удалить свидетельство?")))
        return;
    QString message;
    // deleteNew deletes only a blank still on hand; Refused reports its message as a warning, and
    // after any outcome the series is read again.
    const Outcome o = deleteNew(Database::main(), m_blanks->idAt(row), &message);
    if (o == Outcome::Refused)
        warn(message);
    else if (o == Outcome::Failed)
        prompter().failure(QStringLiteral("Бланк не удален."), message);
    reloadSeries(ui->cbSeries->currentText());
}

void TfmNewSvidetelstvo::deleteRange()
{
    const QString first = ui->edFirst->text().trimmed();
    const QString last = ui->edLast->text().trimmed();
    if (first.isEmpty()) {
        warn(QStringLiteral("Введите в поле \"Номер первого свидетельства\" номер первого свидетельства!"));
        return;
    }
    if (last.isEmpty()) {
        warn(QStringLiteral("Введите в поле \"Номер последнего свидетельства\" номер последнего свидетельства!"));
        return;
    }
    // Compared as numbers: first 120 with last 99 is refused, although as text "120" sorts before
    // "99".
    if (first.toLongLong() > last.toLongLong()) {
        warn(QStringLiteral("Порядковый номер первого свидетельства больше номера последнего!"));
        return;
    }
    if (!prompter().question(QStringLiteral("Удалить записи?"), QStringLiteral("Подтверждение")))
        return;
    QString message;
    int count = 0;
    // The range applies to the series selected in the combo, not to the series field used for
    // inserting. Any outcome other than Done, Refused included, is shown as a failure.
    if (deleteNewRange(Database::main(), ui->cbSeries->currentText(), first.toLongLong(), last.toLongLong(), &count,
            &message)
        != Outcome::Done) {
        prompter().failure(QStringLiteral("Бланки не удалены."), message);
        return;
    }
    prompter().message(QStringLiteral("Данные успешно удалены!"), QStringLiteral("Информация"), Prompter::Icon::Information);
    clearFields();
    reloadSeries(ui->cbSeries->currentText());
}
