/*
 * A dialog listing numbered blanks by the states ticked in three boxes, with a search by number
 * and the write-off and its cancellation for the current blank. Every reload rebuilds the grid
 * from DiplomaRegistry::blanks and puts the cursor back on the previous key. blankChanged then
 * fills the labels, reason and date from the current row, reading a written-off blank again for
 * its reason and date. Write-off and restore ask first, leave the state checks and changes to
 * DiplomaRegistry, and reload whatever the outcome.
 */
#include "certificates_registry/forms/TfmIsporchen.h"

#include "documents/TextForms.h"
#include "ui_TfmIsporchen.h"

#include "certificates_registry/DiplomaRegistry.h"
#include "certificates_registry/TextTableModel.h"
#include "certificates_registry/forms/RegisterCommon.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "group_documents/orders/forms/OrderCommands.h"

#include <QShowEvent>

using namespace DiplomaRegistry;

namespace {


// Column positions in the grid, in the order of the headers given to the model; textAt reads cells
// by these.
enum Column { Series, Number, Type, Date, Grade, Holder, Group };

} // namespace

TfmIsporchen::TfmIsporchen(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmIsporchen>())
    , m_blanks(new TextTableModel({ QStringLiteral("Серия св-ва"), QStringLiteral("Номер св-ва"),
                                     QStringLiteral("Тип св-ва"), QStringLiteral("Дата выдачи"),
                                     QStringLiteral("Оценка квал. экз."), QStringLiteral("Кому выдано:"),
                                     QStringLiteral("Группа:") },
          this))
{
    ui->setupUi(this);
    ui->tvBlanks->setModel(m_blanks);
    RegisterCommon::setUpGrid(ui->tvBlanks);
    // Any tick change reloads, so the grid follows the three boxes; with none ticked it is empty.
    for (QCheckBox *box : { ui->chIssued, ui->chNew, ui->chWrittenOff })
        connect(box, &QCheckBox::toggled, this, &TfmIsporchen::reload);
    connect(ui->tvBlanks->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &TfmIsporchen::blankChanged);
    connect(ui->edSearch, &QLineEdit::textEdited, this, &TfmIsporchen::search);
    // Typing a reason starts a write-off, so the date is shown and reset to today.
    connect(ui->edReason, &QLineEdit::textEdited, this, [this] {
        ui->deDate->setDate(QDate::currentDate());
        ui->deDate->setVisible(true);
        ui->lbDate->setVisible(true);
    });
    connect(ui->btWriteOff, &QPushButton::clicked, this, &TfmIsporchen::writeOff);
    connect(ui->btRestore, &QPushButton::clicked, this, &TfmIsporchen::restore);
    connect(ui->btAct, &QPushButton::clicked, this, [this] { OrderCommands::printWriteOffAct(this); });
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
}

TfmIsporchen::~TfmIsporchen() = default;

void TfmIsporchen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for reloads; a spontaneous one from the window system keeps the
    // list.
    if (!event->spontaneous())
        reload();
}

qint64 TfmIsporchen::currentId() const { return RegisterCommon::currentId(ui->tvBlanks); }

void TfmIsporchen::selectBlank(qint64 id)
{
    // A key that is not listed, e.g. a blank the filter now hides, moves the cursor to the first
    // row. blankChanged is called directly because the row may stay the same, and then no signal
    // comes.
    if (!RegisterCommon::selectId(ui->tvBlanks, id) && m_blanks->rowCount() > 0)
        ui->tvBlanks->setCurrentIndex(m_blanks->index(0, 0));
    blankChanged();
}

void TfmIsporchen::reload()
{
    const qint64 keep = currentId();
    Filter f;
    f.issued = ui->chIssued->isChecked();
    f.fresh = ui->chNew->isChecked();
    f.writtenOff = ui->chWrittenOff->isChecked();
    QString error;
    const auto list = blanks(Database::main(), f, &error);
    if (!list)
        prompter().failure(QStringLiteral("Реестр бланков не прочитан."), error);
    QList<QStringList> rows;
    QList<qint64> ids;
    for (const Blank &b : list.value_or(QList<Blank>())) {
        // New blanks show no type, and written-off blanks show no grade because their ocenka holds
        // the reason. A blank with no holder shows "-". The number is padded, e.g. 123 as
        // "00000123".
        rows << QStringList { b.series, paddedNumber(b.number), b.isNew() ? QString() : b.type, TextForms::shortDate(b.date),
            b.isWrittenOff() ? QString() : b.ocenka, b.holderId ? b.holderShort : QStringLiteral("-"), b.groupNumber };
        ids << b.id;
    }
    m_blanks->setRows(rows, ids);
    selectBlank(keep);
}

void TfmIsporchen::search(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    bool ok = false;
    // The text is read as a number, e.g. "123" gives 123; the match below compares numbers, so the
    // grid's "00000123" matches it.
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (!ok) {
        prompter().message(QStringLiteral("\"%1\" не является целым числом.").arg(text.trimmed()), QStringLiteral("Внимание!"),
            Prompter::Icon::Warning);
        return;
    }
    // Runs on each edit and stops at the first match; with no match the cursor stays where it was.
    for (int r = 0; r < m_blanks->rowCount(); ++r)
        if (m_blanks->textAt(r, Number).toLongLong() == number) {
            ui->tvBlanks->setCurrentIndex(m_blanks->index(r, 0));
            ui->tvBlanks->scrollTo(m_blanks->index(r, 0));
            return;
        }
}

void TfmIsporchen::blankChanged()
{
    const int row = ui->tvBlanks->currentIndex().row();
    const bool any = row >= 0;
    // The Type column keeps the stored type text for issued and written-off blanks, so it can be
    // compared with TypeWrittenOff directly.
    const bool writtenOff = any && m_blanks->textAt(row, Type) == TypeWrittenOff;
    ui->lbBlank->setText(any ? m_blanks->textAt(row, Series) + QStringLiteral(" № ") + m_blanks->textAt(row, Number)
                             : QString());
    ui->lbHolder->setText(any ? m_blanks->textAt(row, Holder) : QString());
    ui->lbGroup->setText(any ? m_blanks->textAt(row, Group) : QString());
    QString reason;
    QDate date;
    if (writtenOff) {
        QString error;
        // The reason and date are not in the grid, so a written-off blank is read again; if that
        // read fails, the reason stays empty and the date falls back to today.
        if (const auto b = blank(Database::main(), m_blanks->idAt(row), &error)) {
            reason = b->ocenka;
            date = b->date;
        }
    }
    ui->edReason->setText(reason);
    // A written-off blank shows its reason and date read-only; any other blank gets an empty,
    // editable reason, and its date stays hidden until a reason is typed.
    ui->edReason->setReadOnly(writtenOff);
    ui->deDate->setDate(date.isValid() ? date : QDate::currentDate());
    ui->deDate->setVisible(writtenOff);
    ui->lbDate->setVisible(writtenOff);
    ui->deDate->setEnabled(!writtenOff);
    ui->btWriteOff->setEnabled(any && !writtenOff);
    ui->btRestore->setEnabled(writtenOff);
}

void TfmIsporchen::writeOff()
{
    const qint64 id = currentId();
    if (!id)
        return;
    // A reason of only spaces is refused before the database is touched.
    if (ui->edReason->text().trimmed().isEmpty()) {
        prompter().message(QStringLiteral("Укажите причину списания!"), QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return;
    }
    QString error;
    // The blank is read again so the question reflects its current state and holder.
    const auto b = blank(Database::main(), id, &error);
    if (!b) {
        prompter().failure(QStringLiteral("Бланк не прочитан; он не списан."), error);
        return;
    }
    if (!prompter().question(writeOffQuestion(*b), QStringLiteral("Подтверждение")))
        return;
    const QDate date = ui->deDate->date();
    QString message;
    // The reason is passed as typed, untrimmed; a Refused outcome carries DiplomaRegistry's own
    // message and is shown as a warning.
    const Outcome o = DiplomaRegistry::writeOff(Database::main(), id, ui->edReason->text(), date, &message);
    if (o == Outcome::Refused)
        prompter().message(message, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
    else if (o == Outcome::Failed)
        prompter().failure(QStringLiteral("Бланк не списан; данные остались прежними."), message);
    // Reloaded after every outcome, Refused and Failed included, so the grid shows the stored
    // state; the blank is then selected again by its key.
    reload();
    selectBlank(id);
}

void TfmIsporchen::restore()
{
    const qint64 id = currentId();
    if (!id)
        return;
    // Restore is enabled only on a written-off blank, and it still asks before anything is
    // written.
    if (!prompter().question(QStringLiteral("Свидетельство будет возвращено в реестр новых бланков свидетельств! Продолжить?"),
            QStringLiteral("Подтверждение")))
        return;
    QString message;
    const Outcome o = DiplomaRegistry::restore(Database::main(), id, &message);
    if (o == Outcome::Refused)
        prompter().message(message, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
    else if (o == Outcome::Failed)
        prompter().failure(QStringLiteral("Списание не отменено; данные остались прежними."), message);
    reload();
    selectBlank(id);
}
