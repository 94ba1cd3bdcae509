/*
 * Prints a group's trainee list with columns the user can tick, rename, resize and reorder.
 * m_settings holds those choices along with the print options. applySettings pushes them into the
 * model, field list and header while m_applying is set, and fieldTicked, renameField, columnsMoved
 * and the resize handler write user changes back into m_settings. Each show made by the program
 * reloads the settings from config.ini and the group list, and saveSettings writes them only on
 * request. printList builds the document from the ticked fields in column order, then prints it
 * directly or shows it.
 */
#include "group_documents/forms/TfmGruppaPrint.h"

#include "ui_TfmGruppaPrint.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "documents/DirectPrint.h"
#include "documents/TemplateLibrary.h"
#include "group_documents/forms/TfmGruppaPrintSettings.h"
#include "group_documents/list/GroupListDocument.h"
#include "training/GroupRegister.h"

#include <QHeaderView>
#include <QPrinterInfo>
#include <QShowEvent>

namespace {
const QString InfoText = QStringLiteral(
    "Вы можете менять местами столбцы в таблице! Для этого схватите левой кнопкой мыши заголовок столбца и "
    "переместите в нужное место.\r\n В файле, который выйдет на печать порядок столбцов сохранится!.");
constexpr int ListTemplateNumber = 23;
} // namespace

TfmGruppaPrint::TfmGruppaPrint(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmGruppaPrint>())
    , m_model(new GroupList::TraineeModel(this))
    , m_settings(GroupList::Settings::defaults())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    ui->tvTrainees->setModel(m_model);
    QHeaderView *header = ui->tvTrainees->horizontalHeader();
    // Movable sections let the user reorder columns; columnsMoved records the resulting order in
    // the settings.
    header->setSectionsMovable(true);
    ui->tvTrainees->verticalHeader()->hide();
    // The current row is silver, as in every grid of the program.
    QPalette p = ui->tvTrainees->palette();
    for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive }) {
        p.setColor(g, QPalette::Highlight, QColor(192, 192, 192));
        p.setColor(g, QPalette::HighlightedText, Qt::black);
    }
    ui->tvTrainees->setPalette(p);
    // One item per field in field order, so item row f is field f; applySettings relies on this by
    // using item(f), and the field number is also stored as user data.
    for (int f = 0; f < GroupList::FieldCount; ++f) {
        auto *item = new QListWidgetItem(ui->lwFields);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setData(Qt::UserRole, f);
    }
    // Rename stays disabled until the title edit holds non-blank text.
    ui->btRename->setEnabled(false);

    connect(ui->cbGroup, &QComboBox::currentIndexChanged, this, &TfmGruppaPrint::groupChanged);
    connect(ui->lwFields, &QListWidget::itemChanged, this, &TfmGruppaPrint::fieldTicked);
    connect(ui->lwFields, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *item) { ui->edTitle->setText(item->text()); });
    connect(ui->edTitle, &QLineEdit::textChanged, this,
        [this](const QString &t) { ui->btRename->setEnabled(!t.trimmed().isEmpty()); });
    connect(ui->btRename, &QPushButton::clicked, this, &TfmGruppaPrint::renameField);
    connect(header, &QHeaderView::sectionMoved, this, &TfmGruppaPrint::columnsMoved);
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Widths set by applySettings are not written back, and a size of 0 is ignored so a column
        // reporting zero width keeps its stored width.
        if (!m_applying && size > 0 && section >= 0 && section < GroupList::FieldCount)
            m_settings.widths[section] = size;
    });
    connect(ui->chPrintDirect, &QCheckBox::toggled, this, [this](bool on) { m_settings.printDirect = on; });
    connect(ui->btInfo, &QToolButton::clicked, this,
        [] { prompter().message(InfoText, QStringLiteral("Пояснение:"), Prompter::Icon::Information); });
    connect(ui->btSettings, &QPushButton::clicked, this, &TfmGruppaPrint::openSettings);
    connect(ui->btSave, &QPushButton::clicked, this, &TfmGruppaPrint::saveSettings);
    connect(ui->btTemplate, &QPushButton::clicked, this,
        [] { TemplateLibrary::print_shablon(ListTemplateNumber); });
    connect(ui->btPrint, &QPushButton::clicked, this, &TfmGruppaPrint::printList);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
}

TfmGruppaPrint::~TfmGruppaPrint() = default;

void TfmGruppaPrint::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Settings are reread on every open, so changes left unsaved when the screen last closed are
    // lost.
    m_settings = GroupList::Settings::load(DataFolder::configIni());
    applySettings();
    reloadGroups();
}

void TfmGruppaPrint::applySettings()
{
    // While the flag is set, fieldTicked, columnsMoved and the resize handler ignore the signals
    // these changes raise.
    m_applying = true;
    m_model->setSettings(m_settings);
    QHeaderView *header = ui->tvTrainees->horizontalHeader();
    for (int f = 0; f < GroupList::FieldCount; ++f) {
        QListWidgetItem *item = ui->lwFields->item(f);
        item->setText(m_settings.titles[f]);
        item->setCheckState(m_settings.checked[f] ? Qt::Checked : Qt::Unchecked);
        ui->tvTrainees->setColumnHidden(f, !m_settings.checked[f]);
        ui->tvTrainees->setColumnWidth(f, m_settings.widths[f]);
    }
    // Moves sections so that visual position p shows field order[p]. Example: with order {2,0,1},
    // field 2 sits at visual 2 and is moved to 0, giving 2,0,1, and the later positions already
    // match. Each move only shifts positions from p onward, so earlier positions stay fixed.
    for (int position = 0; position < GroupList::FieldCount; ++position) {
        const int field = m_settings.order[position];
        const int from = header->visualIndex(field);
        if (from != position)
            header->moveSection(from, position);
    }
    ui->chPrintDirect->setChecked(m_settings.printDirect);
    m_applying = false;
}

void TfmGruppaPrint::reloadGroups()
{
    // A start group set by the caller takes priority; otherwise the current group is kept across
    // the reload. Clearing m_startGroup makes the next open keep the current group instead.
    const int keep = m_startGroup ? m_startGroup : currentGroupId();
    m_startGroup = 0;
    QString error;
    const QList<GroupRegister::Group> groups = GroupRegister::all(Database::main(), &error);
    // Failure is detected through the error text, and the combo is then filled from whatever list
    // came back.
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Список групп не прочитан."), error);
    {
        // The blocker stops groupChanged from firing for every added item; the first group is
        // selected without loading its trainees yet.
        const QSignalBlocker block(ui->cbGroup);
        ui->cbGroup->clear();
        for (const GroupRegister::Group &g : groups)
            if (!g.archived)
                ui->cbGroup->addItem(g.number, g.id);
        ui->cbGroup->setCurrentIndex(ui->cbGroup->count() > 0 ? 0 : -1);
    }
    // groupChanged runs once, either through selectGroup or here, including when the kept group is
    // no longer listed, in which case the first group is shown.
    if (!keep || !selectGroup(keep))
        groupChanged();
}

int TfmGruppaPrint::currentGroupId() const
{
    return ui->cbGroup->currentData().toInt();
}

bool TfmGruppaPrint::selectGroup(int groupId)
{
    const int i = ui->cbGroup->findData(groupId);
    if (i < 0)
        return false;
    // Setting the index the combo already has emits no signal, so the trainees are reloaded
    // explicitly.
    if (i == ui->cbGroup->currentIndex())
        groupChanged();
    else
        ui->cbGroup->setCurrentIndex(i);
    return true;
}

void TfmGruppaPrint::groupChanged()
{
    const int id = currentGroupId();
    // No group chosen yields key 0, and the table is emptied.
    if (!id) {
        m_model->clear();
        return;
    }
    QString error;
    if (!m_model->reload(Database::main(), id, &error))
        prompter().failure(QStringLiteral("Список обучающихся группы не прочитан."), error);
    // The current cell goes to the leftmost visual column, which is found through logicalIndex
    // because columns may be reordered.
    if (m_model->rowCount() > 0)
        ui->tvTrainees->setCurrentIndex(
            m_model->index(0, ui->tvTrainees->horizontalHeader()->logicalIndex(0)));
}

void TfmGruppaPrint::fieldTicked(QListWidgetItem *item)
{
    if (m_applying)
        return;
    const int f = item->data(Qt::UserRole).toInt();
    m_settings.checked[f] = item->checkState() == Qt::Checked;
    ui->tvTrainees->setColumnHidden(f, !m_settings.checked[f]);
    // A column made visible again at zero width gets its stored width back.
    if (m_settings.checked[f] && ui->tvTrainees->columnWidth(f) == 0)
        ui->tvTrainees->setColumnWidth(f, m_settings.widths[f]);
}

void TfmGruppaPrint::renameField()
{
    QListWidgetItem *item = ui->lwFields->currentItem();
    const QString title = ui->edTitle->text().trimmed();
    if (!item || title.isEmpty())
        return;
    const int f = item->data(Qt::UserRole).toInt();
    m_settings.titles[f] = title;
    // setText raises itemChanged, which fieldTicked must ignore.
    m_applying = true;
    item->setText(title);
    m_applying = false;
    // The header state is saved before and restored after the model takes the new titles, so the
    // column order, widths and hidden columns the user sees stay as they were.
    const QByteArray state = ui->tvTrainees->horizontalHeader()->saveState();
    m_model->setSettings(m_settings);
    ui->tvTrainees->horizontalHeader()->restoreState(state);
}

void TfmGruppaPrint::columnsMoved()
{
    if (m_applying)
        return;
    const QHeaderView *header = ui->tvTrainees->horizontalHeader();
    // Records the logical field at each visual position, the inverse of what applySettings
    // applies.
    for (int position = 0; position < GroupList::FieldCount; ++position)
        m_settings.order[position] = header->logicalIndex(position);
}

QList<int> TfmGruppaPrint::printedFields() const
{
    return GroupList::printedFields(m_settings);
}

void TfmGruppaPrint::openSettings()
{
    TfmGruppaPrintSettings dialog(this);
    dialog.setValues(m_settings, windowTitle());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only an accepted dialog changes the settings, and the changes reach config.ini only through
    // saveSettings.
    dialog.applyTo(m_settings);
    const QByteArray state = ui->tvTrainees->horizontalHeader()->saveState();
    m_model->setSettings(m_settings);
    ui->tvTrainees->horizontalHeader()->restoreState(state);
    // The trainees of the current group are read again once the model has the new settings.
    groupChanged();
}

bool TfmGruppaPrint::saveSettings()
{
    QString error;
    // The whole settings set, including column order, widths and ticks, is written.
    if (m_settings.save(DataFolder::configIni(), &error))
        return true;
    prompter().failure(QStringLiteral("Настройки не сохранены."), error);
    return false;
}

void TfmGruppaPrint::printList()
{
    const int id = currentGroupId();
    if (!id) {
        prompter().message(
            QStringLiteral("Выберите группу!"), QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return;
    }
    const QList<int> fields = printedFields();
    if (fields.isEmpty()) {
        prompter().message(QStringLiteral("Отметьте хотя бы одно поле для вставки в документ."),
            QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return;
    }
    QString error;
    std::optional<DocumentFill> doc
        = GroupList::build(Database::main(), id, fields, m_settings, QDate::currentDate(), &error);
    if (!doc) {
        prompter().failure(QStringLiteral("Список группы не сформирован."), error);
        return;
    }
    // Direct printing goes to the available printers; otherwise the filled document is shown.
    if (m_settings.printDirect)
        DirectPrint::print(*doc, QPrinterInfo::availablePrinterNames());
    else
        doc->show();
}
