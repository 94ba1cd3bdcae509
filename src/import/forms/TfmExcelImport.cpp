#include "import/forms/TfmExcelImport.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "documents/sheet/SheetFile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace TI = TraineeImport;

namespace {

const QColor FaultColour(255, 200, 200);

void setHeader(QTableWidget *t, int columns)
{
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
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return i;
}

} // namespace

TfmExcelImport::TfmExcelImport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmExcelImport"));
    setWindowTitle(QStringLiteral("Импорт из Excel"));
    setMinimumSize(900, 560);
    // All thirteen columns in view at once; still within a 1280 by 800 desk.
    resize(1200, 720);

    auto *open = new QPushButton(QStringLiteral("Открыть файл Excel"));
    open->setObjectName(QStringLiteral("btnOpen"));
    auto *sample = new QPushButton(QStringLiteral("Открыть шаблон"));
    sample->setObjectName(QStringLiteral("btnTemplate"));
    auto *help = new QPushButton(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("btnHelp"));
    help->setToolTip(QStringLiteral("Требования к файлу импорта"));
    help->setFixedWidth(32);
    auto *top = new QHBoxLayout;
    top->addWidget(open);
    top->addWidget(sample);
    top->addWidget(help);
    top->addStretch();

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->verticalHeader()->hide();
    m_faulty = new QTableWidget(this);
    m_faulty->setObjectName(QStringLiteral("faultyGrid"));
    m_faulty->verticalHeader()->hide();
    m_faulty->setMaximumHeight(160);
    m_faultyCaption = new QLabel(QStringLiteral("Строки, не прошедшие проверку (не переносятся; ошибочные ячейки"
                                                " выделены, причина — во всплывающей подсказке):"));
    m_faultyCaption->setWordWrap(true);

    m_groups = new QComboBox(this);
    m_groups->setObjectName(QStringLiteral("cbGroup"));
    m_groups->setPlaceholderText(QStringLiteral("Выберите из списка или добавьте новую"));
    m_groups->setMinimumWidth(220);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setVisible(false);
    m_transfer = new QPushButton(QStringLiteral("Перенести сведения в базу"));
    m_transfer->setObjectName(QStringLiteral("btnTransfer"));
    auto *close = new QPushButton(QStringLiteral("Закрыть"));
    close->setObjectName(QStringLiteral("btnClose"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Учебная группа")));
    bottom->addWidget(m_groups);
    bottom->addWidget(m_transfer);
    bottom->addWidget(m_progress, 1);
    bottom->addStretch();
    bottom->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_faultyCaption);
    layout->addWidget(m_faulty);
    layout->addLayout(bottom);

    connect(open, &QPushButton::clicked, this, &TfmExcelImport::openFile);
    connect(sample, &QPushButton::clicked, this, &TfmExcelImport::openTemplate);
    connect(help, &QPushButton::clicked, this,
            [] { prompter().message(helpText(), QStringLiteral("Импорт из Excel"), Prompter::Icon::Information); });
    connect(m_transfer, &QPushButton::clicked, this, &TfmExcelImport::transfer);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_groups, &QComboBox::currentIndexChanged, this, &TfmExcelImport::updateTransfer);
    showRows();
}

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
        m_checked = {};
        m_columns = TI::KnownColumns;
        showRows();
        reloadGroups();
    }
    QDialog::showEvent(event);
}

void TfmExcelImport::reloadGroups()
{
    m_groups->clear();
    QString error;
    const bool ok = Sql::forEach(
        Database::main(),
        QStringLiteral("SELECT gruppa_id, gruppa_number FROM gruppa"
                       " WHERE gruppa_arhive = 0 OR gruppa_arhive IS NULL ORDER BY gruppa_number"),
        {}, [&](const Sql::Query &q) { m_groups->addItem(q.value(1).toString().trimmed(), q.value(0)); }, &error);
    if (!ok)
        prompter().failure(QStringLiteral("Не удалось прочитать список учебных групп."), error);
    m_groups->setCurrentIndex(-1);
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
    if (!read.ok) {
        prompter().failure(QStringLiteral("Файл не прочитан, список на экране не изменился."), read.error);
        return false;
    }
    const QList<TI::Row> rows = TI::rowsOf(read.table);
    m_columns = qMax(int(TI::KnownColumns), read.table.columnCount());
    m_checked = TI::check(rows);
    showRows();
    if (!m_checked.removed.isEmpty())
        prompter().message(TI::removedMessage(int(m_checked.removed.size())), QString(), Prompter::Icon::Warning);
    return true;
}

void TfmExcelImport::showRows()
{
    setHeader(m_grid, m_columns);
    m_grid->setRowCount(int(qMax(qsizetype(1), m_checked.rows.size())));
    m_grid->clearContents();
    for (int r = 0; r < m_checked.rows.size(); ++r) {
        const TI::Row &row = m_checked.rows.at(r);
        m_grid->setItem(r, 0, item(QString::number(r + 1)));
        for (int c = 0; c < row.cells.size(); ++c)
            m_grid->setItem(r, c + 1, item(row.cells.at(c)));
    }

    setHeader(m_faulty, m_columns);
    m_faulty->horizontalHeaderItem(0)->setText(QStringLiteral("Строка"));
    m_faulty->setRowCount(int(m_checked.removed.size()));
    for (int r = 0; r < m_checked.removed.size(); ++r) {
        const TI::Rejected &rej = m_checked.removed.at(r);
        m_faulty->setItem(r, 0, item(QString::number(rej.row.line)));
        for (int c = 0; c < m_columns; ++c)
            m_faulty->setItem(r, c + 1, item(rej.row.cell(c)));
        for (const TI::Fault &f : rej.faults) {
            QTableWidgetItem *i = m_faulty->item(r, f.column + 1);
            i->setBackground(FaultColour);
            i->setToolTip(f.reason);
        }
    }
    m_faulty->setVisible(!m_checked.removed.isEmpty());
    m_faultyCaption->setVisible(!m_checked.removed.isEmpty());
    m_grid->resizeColumnsToContents();
    m_faulty->resizeColumnsToContents();
    updateTransfer();
}

void TfmExcelImport::updateTransfer()
{
    m_transfer->setEnabled(!m_checked.rows.isEmpty() && m_groups->currentIndex() >= 0);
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
    const int groupId = m_groups->currentData().toInt();
    if (m_checked.rows.isEmpty() || groupId <= 0)
        return;
    setEnabled(false);
    m_progress->setRange(0, int(m_checked.rows.size()));
    m_progress->setValue(0);
    m_progress->setVisible(true);
    // The transfer is one transaction on this connection, so it runs here;
    // the bar is repainted as it goes rather than letting events in.
    const TI::Outcome o = TI::transfer(Database::main(), groupId, m_checked.rows, [this](int done, int) {
        m_progress->setValue(done);
        m_progress->repaint();
    });
    m_progress->setVisible(false);
    setEnabled(true);
    if (!o.ok) {
        prompter().failure(QStringLiteral("Сведения не перенесены в базу, ни один обучающийся не добавлен."), o.error);
        return;
    }
    prompter().message(TI::report(o), QStringLiteral("Импорт из Excel"), Prompter::Icon::Information);
    // What was enrolled is not offered a second time.
    m_checked = {};
    showRows();
}
