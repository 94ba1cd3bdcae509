#include "payments/forms/TfmOplata_stud.h"
#include "ui_TfmOplata_stud.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "payments/PaymentDocuments.h"
#include "payments/PaymentSelection.h"
#include "payments/forms/TfmEdit_oplata.h"

#include <QMenu>

using PaymentDocuments::Kind;

namespace {

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QString dateText(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
QString dateText(const QDateTime &d) { return dateText(d.date()); }

} // namespace

TfmOplata_stud::TfmOplata_stud(PaymentSelection &selection, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmOplata_stud>()), m_sel(selection)
{
    ui->setupUi(this);
    // The overview and the main window wait while a trainee's records are open.
    setWindowModality(Qt::ApplicationModal);
    ui->gridRecords->setHorizontalHeaderLabels({QStringLiteral("Дата документа"), QStringLiteral("Сумма (руб.)"),
                                                QStringLiteral("Вид документа"), QStringLiteral("Номер документа"),
                                                QStringLiteral("Оплачен (да/нет)")});
    ui->gridPlan->setHorizontalHeaderLabels(
        {QStringLiteral("Стоимость обучения"), QStringLiteral("Кол-во частей"), QStringLiteral("Крайний срок оплаты"),
         QStringLiteral("Дата №1"), QStringLiteral("Сумма №1"), QStringLiteral("Дата №2"), QStringLiteral("Сумма №2"),
         QStringLiteral("Дата №3"), QStringLiteral("Сумма №3"), QStringLiteral("Дата №4"),
         QStringLiteral("Сумма № 4")});
    ui->labelOverdue->hide();
    ui->valueOverdue->hide();

    m_edit = new TfmEdit_oplata(m_sel, this);
    connect(m_edit, &TfmEdit_oplata::saved, this, [this](int id) { refresh(id); });
    connect(m_edit, &TfmEdit_oplata::printing, this, [this](bool busy) { ui->btnReprint->setEnabled(!busy); });

    auto *menu = new QMenu(ui->btnReprint);
    const QList<std::pair<QString, Kind>> items = {
        {QStringLiteral("Шаблон квитанции"), Kind::Kvitancia},
        {QStringLiteral("Шаблон Платежное поручение"), Kind::Platejka},
        {QStringLiteral("Шаблон приходно-кассового ордера"), Kind::PrihodnoKassoviy}};
    for (const auto &[text, kind] : items)
        menu->addAction(text, this, [kind = kind] { PaymentDocuments::editTemplate(kind); });
    ui->btnReprint->setMenu(menu);

    auto move = [this](int row) {
        if (row >= 0 && row < ui->gridRecords->rowCount())
            ui->gridRecords->setCurrentCell(row, 0);
    };
    connect(ui->btnFirst, &QToolButton::clicked, this, [=] { move(0); });
    connect(ui->btnPrior, &QToolButton::clicked, this, [=, this] { move(ui->gridRecords->currentRow() - 1); });
    connect(ui->btnNext, &QToolButton::clicked, this, [=, this] { move(ui->gridRecords->currentRow() + 1); });
    connect(ui->btnLast, &QToolButton::clicked, this, [=, this] { move(ui->gridRecords->rowCount() - 1); });
    connect(ui->gridRecords, &QTableWidget::currentCellChanged, this, [this] { currentMoved(); });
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
    fillRecords();
    fillFigures();
    selectRecord(recordId);
    emit recordsChanged(m_sel.planId);
}

int TfmOplata_stud::currentRecordId() const
{
    const int row = ui->gridRecords->currentRow();
    return row >= 0 && row < m_records.size() ? m_records.at(row).id : 0;
}

void TfmOplata_stud::fillRecords()
{
    m_records = PaymentBook::records(Database::main(), m_sel.planId);
    QSignalBlocker block(ui->gridRecords);
    ui->gridRecords->setRowCount(int(m_records.size()));
    for (int r = 0; r < m_records.size(); ++r) {
        const PaymentBook::Record &rec = m_records.at(r);
        ui->gridRecords->setItem(r, 0, cell(dateText(rec.date)));
        ui->gridRecords->setItem(r, 1, cell(rec.amount ? QString::number(*rec.amount) : QString()));
        ui->gridRecords->setItem(r, 2, cell(rec.kind));
        ui->gridRecords->setItem(r, 3, cell(rec.number));
        ui->gridRecords->setItem(r, 4, cell(rec.paid ? QStringLiteral("да") : QString()));
    }
    ui->gridRecords->resizeColumnsToContents();
    ui->btnDelete->setEnabled(!m_records.isEmpty());
    ui->btnEdit->setEnabled(!m_records.isEmpty());
}

void TfmOplata_stud::fillPlan()
{
    const PaymentPlan p = PaymentBook::plan(Database::main(), m_sel.planId);
    ui->gridPlan->setRowCount(1);
    QStringList values = {QString::number(p.price), p.parts > 0 ? QString::number(p.parts) : QString(),
                          dateText(p.endDate)};
    for (int i = 0; i < 4; ++i) {
        const bool used = p.parts > 1 && i < p.parts;
        values << (used ? dateText(p.dueDates[size_t(i)]) : QString())
               << (used ? QString::number(p.sums[size_t(i)]) : QString());
    }
    for (int c = 0; c < values.size(); ++c)
        ui->gridPlan->setItem(0, c, cell(values.at(c)));
    ui->gridPlan->resizeColumnsToContents();
}

void TfmOplata_stud::fillFigures()
{
    const PaymentPlan p = PaymentBook::plan(Database::main(), m_sel.planId);
    const PaymentFigures f =
        PaymentFigures::of(p, PaymentBook::paid(Database::main(), m_sel.planId), QDateTime::currentDateTime());
    ui->valuePaid->setText(QString::number(f.paid));
    ui->valueRest->setText(QString::number(f.remaining));
    ui->valueOverdue->setText(QString::number(f.overdue));
}

void TfmOplata_stud::selectRecord(int recordId)
{
    int row = 0;
    for (int r = 0; r < m_records.size(); ++r)
        if (m_records.at(r).id == recordId)
            row = r;
    if (m_records.isEmpty())
        ui->gridRecords->setCurrentCell(-1, -1);
    else
        ui->gridRecords->setCurrentCell(row, 0);
    currentMoved();
}

void TfmOplata_stud::currentMoved()
{
    const int row = ui->gridRecords->currentRow();
    const bool has = row >= 0 && row < m_records.size();
    const QString kind = has ? m_records.at(row).kind : QString();
    const bool printable = PaymentDocuments::kindOf(kind) != Kind::None;
    ui->btnReprint->setText(printable ? QStringLiteral("Повторно распечатать \n") + kind
                                      : QStringLiteral("Повторно распечатать "));
    ui->btnReprint->setEnabled(printable);
    ui->btnPaid->setText(has && m_records.at(row).paid ? QStringLiteral("Отменить оплату") : QStringLiteral("Оплачен"));
    ui->btnPaid->setEnabled(has);
}

void TfmOplata_stud::togglePaid()
{
    const int row = ui->gridRecords->currentRow();
    if (row < 0 || row >= m_records.size())
        return;
    const PaymentBook::Record rec = m_records.at(row);
    QString error;
    if (!PaymentBook::setPaid(Database::main(), rec.id, !rec.paid, &error)) {
        prompter().message(error, PaymentDocuments::AttentionCaption, Prompter::Icon::Warning);
        return;
    }
    refresh(rec.id);
}

void TfmOplata_stud::deleteRecord()
{
    const int row = ui->gridRecords->currentRow();
    if (row < 0 || row >= m_records.size())
        return;
    if (!prompter().question(QStringLiteral("Удалить запись?"), PaymentDocuments::AttentionCaption))
        return;
    const int before = row > 0 ? m_records.at(row - 1).id : 0;
    QString error;
    if (!PaymentBook::deleteRecord(Database::main(), m_records.at(row).id, &error)) {
        prompter().message(error, PaymentDocuments::AttentionCaption, Prompter::Icon::Warning);
        return;
    }
    refresh(before);
}

void TfmOplata_stud::editRecord()
{
    const int row = ui->gridRecords->currentRow();
    if (row < 0 || row >= m_records.size())
        return;
    const PaymentBook::Record &rec = m_records.at(row);
    m_edit->loadRecord(rec.date, rec.amount ? QString::number(*rec.amount) : QString(), rec.number, rec.paid,
                       rec.kind);
    m_sel.recordId = rec.id;
    m_edit->setWindowTitle(TfmEdit_oplata::EditCaption);
    m_edit->exec();
}

void TfmOplata_stud::addRecord()
{
    m_edit->prepareAdding(QDate::currentDate());
    m_edit->exec();
}

void TfmOplata_stud::reprint()
{
    const int row = ui->gridRecords->currentRow();
    if (row < 0 || row >= m_records.size())
        return;
    const PaymentBook::Record &rec = m_records.at(row);
    ui->btnReprint->setEnabled(false);
    PaymentDocuments::print(Database::main(), PaymentDocuments::kindOf(rec.kind), m_sel.studentId,
                            rec.amount ? QString::number(*rec.amount) : QString(), QDate::currentDate());
    currentMoved();
}
