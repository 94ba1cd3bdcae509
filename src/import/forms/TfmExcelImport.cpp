/*
 * A dialog that reads a workbook, shows its accepted rows and its rejected rows with faulty cells
 * marked, and enrols the accepted ones into a chosen active group. m_checked holds the last
 * check's result and m_columns the widest column count. loadFile sets both, showRows redraws both
 * grids from them, and updateTransfer enables the transfer only when there are rows and a group is
 * chosen. Each programmatic show clears this state and rereads the groups; a successful transfer
 * clears it again.
 */
#include "import/forms/TfmExcelImport.h"

#include "ui_TfmExcelImport.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "documents/sheet/SheetFile.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QShowEvent>

namespace TI = TraineeImport;

namespace {

const QColor FaultColour(255, 200, 200);

void setHeader(QTableWidget *t, int columns)
{
    // One extra leading column holds the row number; labels past the known headers stay blank so
    // wider files still line up.
    t->setColumnCount(columns + 1);
    QStringList labels{QStringLiteral("№")};
    labels << TI::headers();
    while (labels.size() < columns + 1)
        labels << QString(); // cells beyond the twelfth have no header
    t->setHorizontalHeaderLabels(labels);
}

QTableWidgetItem *item(const QString &text)
{
    auto *i = new QTableWidgetItem(text);
    // The flags omit ItemIsEditable, so cells can be selected but not changed.
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return i;
}

} // namespace

TfmExcelImport::TfmExcelImport(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmExcelImport>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->progress->setVisible(false); // only while a transfer runs
    // Row height comes from the dialog font plus a margin.
    for (QTableWidget *t : {ui->grid, ui->faultyGrid})
        t->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);

    connect(ui->btnOpen, &QPushButton::clicked, this, &TfmExcelImport::openFile);
    connect(ui->btnTemplate, &QPushButton::clicked, this, &TfmExcelImport::openTemplate);
    connect(ui->btnHelp, &QPushButton::clicked, this,
            [] { prompter().message(helpText(), QStringLiteral("Импорт из Excel"), Prompter::Icon::Information); });
    connect(ui->btnTransfer, &QPushButton::clicked, this, &TfmExcelImport::transfer);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cbGroup, &QComboBox::currentIndexChanged, this, &TfmExcelImport::updateTransfer);
    // The grids start with headers and one empty row before any file is read.
    showRows();
}

TfmExcelImport::~TfmExcelImport() = default;

QTableWidget *TfmExcelImport::grid() const { return ui->grid; }
QTableWidget *TfmExcelImport::faultyGrid() const { return ui->faultyGrid; }
QComboBox *TfmExcelImport::groups() const { return ui->cbGroup; }
QPushButton *TfmExcelImport::transferButton() const { return ui->btnTransfer; }

QString TfmExcelImport::templatePath() { return DataFolder::path(QStringLiteral("doc/шаблон импорта.xlsx")); }

QString TfmExcelImport::helpText()
{
    return QStringList{
        QStringLiteral("Требования к файлу импорта:"),
        QStringLiteral("1. Файл должен быть сохранен в формате \"Книга Excel\" (расширение файла xlsx), "
                       "\"Книга Excel 97-2003\" (xls) или CSV (текст с разделителями ; или ,)"),
        QStringLiteral("2. Первая строка файла не импортируется (импорт начинается со второй строки, с ячейки A2) "),
        QStringLiteral("3. Первые четыре столбца (Ф.И.О. и дата рождения) обязательны к заполнению, остальные восемь "
                       "(документ, категория, тип трансмиссии и ОУ) - не обязательны."),
        QStringLiteral("4. Файл шаблона предложен как образец для заполнения. Не обязательно использовать именно этот "
                       "файл. Вы можете сохранить его под своим именем, в удобную для Вас папку и использовать в "
                       "дальнейшем."),
        QStringLiteral("5. Имя файла не имеет значения.")}
        .join(QLatin1Char('\n'));
}

void TfmExcelImport::showEvent(QShowEvent *event)
{
    // Every opening starts afresh, as the register may have changed meanwhile.
    if (!event->spontaneous()) {
        // Only shows the program requests reset; spontaneous ones from the window system, such as
        // restoring a minimized window, keep the loaded rows.
        m_checked = {};
        m_columns = TI::KnownColumns;
        showRows();
        reloadGroups();
    }
    QDialog::showEvent(event);
}

void TfmExcelImport::reloadGroups()
{
    ui->cbGroup->clear();
    QString error;
    // Archived groups are left out, with an unset flag counting as active; each item carries its
    // gruppa_id as data for transfer.
    const bool ok = Sql::forEach(
        Database::main(),
        QStringLiteral("SELECT gruppa_id, gruppa_number FROM gruppa"
                       " WHERE gruppa_arhive = 0 OR gruppa_arhive IS NULL ORDER BY gruppa_number"),
        {}, [&](const Sql::Query &q) { ui->cbGroup->addItem(q.value(1).toString().trimmed(), q.value(0)); }, &error);
    if (!ok)
        prompter().failure(QStringLiteral("Не удалось прочитать список учебных групп."), error);
    // No group is preselected, so transfer stays disabled until the user picks one.
    ui->cbGroup->setCurrentIndex(-1);
    updateTransfer();
}

void TfmExcelImport::openFile()
{
    const QString path = prompter().openFileName(
        QStringLiteral("Открыть файл Excel"), QString(),
        QStringLiteral("Файлы Excel (*.xlsx *.xls *.csv);;Все файлы (*)"));
    if (!path.isEmpty())
        loadFile(path);
}

bool TfmExcelImport::loadFile(const QString &path)
{
    const SheetRead read = readSheetFile(path);
    // A failed read leaves m_checked, m_columns and both grids as they were.
    if (!read.ok) {
        prompter().failure(QStringLiteral("Файл не прочитан, список на экране не изменился."), read.error);
        return false;
    }
    const QList<TI::Row> rows = TI::rowsOf(read.table);
    // Twelve, or the file's own column count if larger, so extra columns appear in both grids.
    m_columns = qMax(int(TI::KnownColumns), read.table.columnCount());
    m_checked = TI::check(rows);
    showRows();
    if (!m_checked.removed.isEmpty())
        prompter().message(TI::removedMessage(int(m_checked.removed.size())), QString(), Prompter::Icon::Warning);
    return true;
}

void TfmExcelImport::showRows()
{
    setHeader(ui->grid, m_columns);
    // At least one row stays, so an empty result shows a blank line; clearContents then drops the
    // previous file's items.
    ui->grid->setRowCount(int(qMax(qsizetype(1), m_checked.rows.size())));
    ui->grid->clearContents();
    for (int r = 0; r < m_checked.rows.size(); ++r) {
        const TI::Row &row = m_checked.rows.at(r);
        // Accepted rows are numbered from 1 here, not by their sheet lines.
        ui->grid->setItem(r, 0, item(QString::number(r + 1)));
        for (int c = 0; c < row.cells.size(); ++c)
            ui->grid->setItem(r, c + 1, item(row.cells.at(c)));
    }

    setHeader(ui->faultyGrid, m_columns);
    // The rejected grid's first column holds the sheet line instead, so it matches the file.
    ui->faultyGrid->horizontalHeaderItem(0)->setText(QStringLiteral("Строка"));
    ui->faultyGrid->setRowCount(int(m_checked.removed.size()));
    for (int r = 0; r < m_checked.removed.size(); ++r) {
        const TI::Rejected &rej = m_checked.removed.at(r);
        ui->faultyGrid->setItem(r, 0, item(QString::number(rej.row.line)));
        // Every column up to m_columns gets an item, so the fault lookup below finds one: fault
        // columns are below twelve, and m_columns never is.
        for (int c = 0; c < m_columns; ++c)
            ui->faultyGrid->setItem(r, c + 1, item(rej.row.cell(c)));
        for (const TI::Fault &f : rej.faults) {
            QTableWidgetItem *i = ui->faultyGrid->item(r, f.column + 1);
            i->setBackground(FaultColour);
            i->setToolTip(f.reason);
        }
    }
    // The rejected grid and its label appear only when the last check rejected something.
    ui->faultyGrid->setVisible(!m_checked.removed.isEmpty());
    ui->lbFaulty->setVisible(!m_checked.removed.isEmpty());
    ui->grid->resizeColumnsToContents();
    ui->faultyGrid->resizeColumnsToContents();
    updateTransfer();
}

void TfmExcelImport::updateTransfer()
{
    ui->btnTransfer->setEnabled(!m_checked.rows.isEmpty() && ui->cbGroup->currentIndex() >= 0);
}

void TfmExcelImport::openTemplate()
{
    const QString path = templatePath();
    if (!QFileInfo::exists(path)) {
        prompter().message(QStringLiteral("Файл не найден!"));
        return;
    }
    prompter().openExternally(path);
}

void TfmExcelImport::transfer()
{
    const int groupId = ui->cbGroup->currentData().toInt();
    // Repeats the test in updateTransfer and also refuses a group id that is not positive.
    if (m_checked.rows.isEmpty() || groupId <= 0)
        return;
    // Disabling the whole dialog keeps input out while the transfer runs on this thread.
    setEnabled(false);
    ui->progress->setRange(0, int(m_checked.rows.size()));
    ui->progress->setValue(0);
    ui->progress->setVisible(true);
    // The transfer is one transaction on this connection, so it runs here;
    // the bar is repainted as it goes rather than letting events in.
    const TI::Outcome o = TI::transfer(Database::main(), groupId, m_checked.rows, [this](int done, int) {
        ui->progress->setValue(done);
        ui->progress->repaint();
    });
    ui->progress->setVisible(false);
    setEnabled(true);
    // On failure the rows stay loaded, so the transfer can be tried again.
    if (!o.ok) {
        prompter().failure(QStringLiteral("Сведения не перенесены в базу, ни один обучающийся не добавлен."), o.error);
        return;
    }
    prompter().message(TI::report(o), QStringLiteral("Импорт из Excel"), Prompter::Icon::Information);
    // What was enrolled is not offered a second time.
    m_checked = {};
    showRows();
}
