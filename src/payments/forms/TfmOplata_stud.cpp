/*
 * Shows one trainee's payment records and payment plan, both read by the plan id in the
 * PaymentSelection it shares with the overview and with the record editor. start fills the name
 * and group labels, the plan, the records and the figures, then puts the cursor on the first
 * record. After any change (a save in the editor, a paid toggle, a delete), refresh reloads the
 * records and figures but not the plan, places the cursor and emits recordsChanged. currentMoved
 * runs after every cursor move and after printing, keeping the reprint and paid buttons in step
 * with the current record.
 */
#include "payments/forms/TfmOplata_stud.h"
#include "ui_TfmOplata_stud.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "payments/PaymentDocuments.h"
#include "payments/PaymentPlanModel.h"
#include "payments/PaymentRecordsModel.h"
#include "payments/PaymentSelection.h"
#include "payments/forms/TfmEdit_oplata.h"

#include <QMenu>

using PaymentDocuments::Kind;

// m_sel is a reference, so the selection must outlive this dialog; both models are parented to it
// and are deleted with it.
TfmOplata_stud::TfmOplata_stud(PaymentSelection &selection, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmOplata_stud>()), m_sel(selection),
      m_records(new PaymentRecordsModel(this)), m_plan(new PaymentPlanModel(this))
{
    ui->setupUi(this);
    // The overview and the main window wait while a trainee's records are open.
    setWindowModality(Qt::ApplicationModal);
    ui->gridRecords->setModel(m_records);
    ui->gridPlan->setModel(m_plan);
    // The overdue pair stays hidden, although fillFigures still sets its value.
    ui->labelOverdue->hide();
    ui->valueOverdue->hide();

    // The editor works on the same selection; its saved signal carries the saved record's id, so
    // refresh lands the cursor on that record.
    m_edit = new TfmEdit_oplata(m_sel, this);
    connect(m_edit, &TfmEdit_oplata::saved, this, [this](int id) { refresh(id); });
    // Done printing, the button is again what the current record allows.
    connect(m_edit, &TfmEdit_oplata::printing, this, [this](bool busy) {
        if (busy)
            ui->btnReprint->setEnabled(false);
        else
            currentMoved();
    });

    // The button's click reprints the current record, and its menu opens a template for editing:
    // one entry per document kind.
    auto *menu = new QMenu(ui->btnReprint);
    const QList<std::pair<QString, Kind>> items = {
        {QStringLiteral("Шаблон квитанции"), Kind::Kvitancia},
        {QStringLiteral("Шаблон Платежное поручение"), Kind::Platejka},
        {QStringLiteral("Шаблон приходно-кассового ордера"), Kind::PrihodnoKassoviy}};
    for (const auto &[text, kind] : items)
        menu->addAction(text, this, [kind = kind] { PaymentDocuments::editTemplate(kind); });
    ui->btnReprint->setMenu(menu);

    // Out-of-range rows are ignored. Prior on the first row asks for row -1 and Next on the last
    // asks for rowCount, so both do nothing. On an empty grid no button moves.
    auto move = [this](int row) {
        if (row >= 0 && row < m_records->rowCount())
            ui->gridRecords->setCurrentIndex(m_records->index(row, 0));
    };
    auto row = [this] { return ui->gridRecords->currentIndex().row(); };
    connect(ui->btnFirst, &QToolButton::clicked, this, [=] { move(0); });
    connect(ui->btnPrior, &QToolButton::clicked, this, [=] { move(row() - 1); });
    // With no current index, row() is -1, so Next moves to row 0.
    connect(ui->btnNext, &QToolButton::clicked, this, [=] { move(row() + 1); });
    connect(ui->btnLast, &QToolButton::clicked, this, [=, this] { move(m_records->rowCount() - 1); });
    // Keyboard, mouse and the navigation buttons all reach currentMoved through this one signal.
    connect(ui->gridRecords->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentMoved(); });
    connect(ui->btnPaid, &QPushButton::clicked, this, [this] { togglePaid(); });
    connect(ui->btnDelete, &QPushButton::clicked, this, [this] { deleteRecord(); });
    connect(ui->btnEdit, &QPushButton::clicked, this, [this] { editRecord(); });
    connect(ui->btnAdd, &QPushButton::clicked, this, [this] { addRecord(); });
    connect(ui->btnReprint, &QToolButton::clicked, this, [this] { reprint(); });
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::close);
}

TfmOplata_stud::~TfmOplata_stud() = default;

void TfmOplata_stud::start()
{
    ui->valueFio->setText(m_sel.fullName);
    ui->valueGroup->setText(m_sel.groupNumber);
    fillPlan();
    fillRecords();
    fillFigures();
    selectRecord(0);
}

void TfmOplata_stud::refresh(int recordId)
{
    // The plan is not reloaded, because a record change leaves it as it was.
    fillRecords();
    fillFigures();
    selectRecord(recordId);
    emit recordsChanged(m_sel.planId);
}

const QList<PaymentBook::Record> &TfmOplata_stud::records() const { return m_records->records(); }

const PaymentBook::Record *TfmOplata_stud::current() const
{
    return m_records->recordAt(ui->gridRecords->currentIndex().row());
}

int TfmOplata_stud::currentRecordId() const
{
    const PaymentBook::Record *rec = current();
    // 0 here is the same value selectRecord treats as "the first record".
    return rec ? rec->id : 0;
}

void TfmOplata_stud::fillRecords()
{
    m_records->reload(Database::main(), m_sel.planId);
    ui->gridRecords->resizeColumnsToContents();
    // Delete and edit are disabled on an empty grid; adding is always possible.
    ui->btnDelete->setEnabled(m_records->rowCount() > 0);
    ui->btnEdit->setEnabled(m_records->rowCount() > 0);
}

void TfmOplata_stud::fillPlan()
{
    m_plan->reload(Database::main(), m_sel.planId);
    ui->gridPlan->resizeColumnsToContents();
}

void TfmOplata_stud::fillFigures()
{
    const PaymentPlan p = PaymentBook::plan(Database::main(), m_sel.planId);
    // The figures use the current time, so the overdue sum depends on when this runs, not only on
    // the data.
    const PaymentFigures f =
        PaymentFigures::of(p, PaymentBook::paid(Database::main(), m_sel.planId), QDateTime::currentDateTime());
    ui->valuePaid->setText(QString::number(f.paid));
    ui->valueRest->setText(QString::number(f.remaining));
    ui->valueOverdue->setText(QString::number(f.overdue));
}

void TfmOplata_stud::selectRecord(int recordId)
{
    // An unknown record (0 included) puts the cursor on the first one.
    const int row = qMax(0, m_records->rowOf(recordId));
    ui->gridRecords->setCurrentIndex(m_records->index(row, 0)); // invalid, off the grid, when empty
    currentMoved();
}

void TfmOplata_stud::currentMoved()
{
    const PaymentBook::Record *rec = current();
    const QString kind = rec ? rec->kind : QString();
    // When the kind maps to no printable document (or there is no current record), the button
    // loses the kind line and is disabled. A printable kind shows as a second line under "Повторно
    // распечатать".
    const bool printable = PaymentDocuments::kindOf(kind) != Kind::None;
    ui->btnReprint->setText(printable ? QStringLiteral("Повторно распечатать \n") + kind
                                      : QStringLiteral("Повторно распечатать "));
    ui->btnReprint->setEnabled(printable);
    ui->btnPaid->setText(rec && rec->paid ? QStringLiteral("Отменить оплату") : QStringLiteral("Оплачен"));
    // The pointer converts to bool, so the button is off when no record is current.
    ui->btnPaid->setEnabled(rec);
}

void TfmOplata_stud::togglePaid()
{
    if (!current())
        return;
    // Copied, so the id and the flag stay at hand after refresh reloads the model. A failed write
    // leaves the grid unreloaded.
    const PaymentBook::Record rec = *current();
    QString error;
    if (!PaymentBook::setPaid(Database::main(), rec.id, !rec.paid, &error)) {
        prompter().failure(QStringLiteral("Отметка об оплате не изменена. Данные в базе остались прежними."), error, PaymentDocuments::AttentionCaption);
        return;
    }
    refresh(rec.id);
}

void TfmOplata_stud::deleteRecord()
{
    const int row = ui->gridRecords->currentIndex().row();
    const PaymentBook::Record *rec = m_records->recordAt(row);
    if (!rec)
        return;
    // The question comes before any database change, so declining leaves everything as it was.
    if (!prompter().question(QStringLiteral("Удалить запись?"), PaymentDocuments::AttentionCaption))
        return;
    // The cursor goes to the record above the deleted one.
    const PaymentBook::Record *above = m_records->recordAt(row - 1);
    // Deleting row 0: recordAt(-1) gives null, before becomes 0, and refresh puts the cursor on
    // the new first record.
    const int before = above ? above->id : 0;
    QString error;
    if (!PaymentBook::deleteRecord(Database::main(), rec->id, &error)) {
        prompter().failure(QStringLiteral("Запись об оплате не удалена. Данные в базе остались прежними."), error, PaymentDocuments::AttentionCaption);
        return;
    }
    refresh(before);
}

void TfmOplata_stud::editRecord()
{
    if (!current())
        return;
    const PaymentBook::Record rec = *current();
    // A missing amount goes to the editor as empty text, not "0".
    m_edit->loadRecord(rec.date, rec.amount ? QString::number(*rec.amount) : QString(), rec.number, rec.paid,
                       rec.kind);
    // The id and row version go into the shared selection the editor was built with, ahead of
    // exec.
    m_sel.recordId = rec.id;
    m_sel.recordVersion = rec.rowVersion;
    m_edit->setWindowTitle(TfmEdit_oplata::EditCaption);
    m_edit->exec();
}

void TfmOplata_stud::addRecord()
{
    // Adding starts from today's date; a save comes back through the saved signal like an edit.
    m_edit->prepareAdding(QDate::currentDate());
    m_edit->exec();
}

void TfmOplata_stud::reprint()
{
    if (!current())
        return;
    const PaymentBook::Record rec = *current();
    // The button stays off while printing runs; currentMoved then restores it from the current
    // record.
    ui->btnReprint->setEnabled(false);
    PaymentDocuments::print(Database::main(), PaymentDocuments::kindOf(rec.kind), m_sel.studentId,
                            rec.amount ? QString::number(*rec.amount) : QString(), QDate::currentDate());
    currentMoved();
}
