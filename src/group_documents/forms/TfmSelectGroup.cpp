/*
 * One dialog serves two commands, selected through prepare(mode). Calendar mode shows only the
 * group list and the calendar button. Instruction mode also shows the trainee table and the
 * instruction button. prepare refills the groups with none chosen, and groupChanged fills the
 * table only in instruction mode. Calendar printing goes through a callback set with
 * setCalendarPrinter, shared by every instance. Hiding the dialog hides both buttons until the
 * next prepare.
 */
#include "group_documents/forms/TfmSelectGroup.h"

#include "ui_TfmSelectGroup.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "group_documents/list/GroupListTrainees.h"
#include "group_documents/list/InstructionRegister.h"
#include "training/GroupRegister.h"

#include <QHeaderView>
#include <QHideEvent>
#include <QStandardItemModel>

namespace {
// A function-local static exists from its first use; it stays empty until setCalendarPrinter
// assigns a callback.
TfmSelectGroup::CalendarPrinter &calendarPrinter()
{
    static TfmSelectGroup::CalendarPrinter printer;
    return printer;
}
} // namespace

void TfmSelectGroup::setCalendarPrinter(CalendarPrinter printer)
{
    calendarPrinter() = std::move(printer);
}

TfmSelectGroup::TfmSelectGroup(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmSelectGroup>())
    , m_trainees(new QStandardItemModel(this))
{
    ui->setupUi(this);
    ui->tvTrainees->setModel(m_trainees);
    ui->tvTrainees->verticalHeader()->hide();
    QPalette p = ui->tvTrainees->palette();
    for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive }) {
        p.setColor(g, QPalette::Highlight, QColor(192, 192, 192));
        p.setColor(g, QPalette::HighlightedText, Qt::black);
    }
    ui->tvTrainees->setPalette(p);
    // Both buttons stay hidden until prepare shows the one for its mode.
    ui->btCalendar->hide();
    ui->btInstruction->hide();
    connect(ui->cbGroup, &QComboBox::currentIndexChanged, this, &TfmSelectGroup::groupChanged);
    connect(ui->btCalendar, &QPushButton::clicked, this, &TfmSelectGroup::printCalendar);
    connect(ui->btInstruction, &QPushButton::clicked, this, &TfmSelectGroup::printInstruction);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
}

TfmSelectGroup::~TfmSelectGroup() = default;

void TfmSelectGroup::prepare(Mode mode)
{
    m_mode = mode;
    const bool calendar = mode == Mode::CalendarSchedule;
    setWindowTitle(calendar ? QStringLiteral("Календарный учебный график")
                            : QStringLiteral("Распечатать лист проведения инструктажа"));
    ui->btCalendar->setVisible(calendar);
    ui->btInstruction->setVisible(!calendar);
    ui->tvTrainees->setVisible(!calendar);
    QString error;
    const QList<GroupRegister::Group> groups = GroupRegister::all(Database::main(), &error);
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Список групп не прочитан."), error);
    {
        const QSignalBlocker block(ui->cbGroup);
        ui->cbGroup->clear();
        for (const GroupRegister::Group &g : groups)
            if (!g.archived)
                ui->cbGroup->addItem(g.number, g.id);
        // Index -1 means no group is chosen, so the user must pick one.
        ui->cbGroup->setCurrentIndex(-1);
    }
    // The blocker swallowed the index change, so this call disables the instruction button and
    // resets the table.
    groupChanged();
    if (calendar)
        resize(width(), minimumSizeHint().height());
}

int TfmSelectGroup::currentGroupId() const
{
    return ui->cbGroup->currentData().toInt();
}

bool TfmSelectGroup::selectGroup(int groupId)
{
    const int i = ui->cbGroup->findData(groupId);
    if (i >= 0)
        ui->cbGroup->setCurrentIndex(i);
    return i >= 0;
}

void TfmSelectGroup::groupChanged()
{
    const int id = currentGroupId();
    ui->btInstruction->setEnabled(id != 0);
    // clear() also removes the header labels, so they are set again each time.
    m_trainees->clear();
    m_trainees->setHorizontalHeaderLabels({ QStringLiteral("Фамилия"), QStringLiteral("Имя"),
        QStringLiteral("Отчество"), QStringLiteral("Дата_рождения") });
    // Trainees are read only for an instruction register with a chosen group.
    if (!id || m_mode != Mode::InstructionRegister)
        return;
    QString error;
    const auto trainees = GroupList::Trainee::ofGroup(Database::main(), id, &error);
    if (!trainees) {
        prompter().failure(QStringLiteral("Список обучающихся группы не прочитан."), error);
        return;
    }
    for (const GroupList::Trainee &t : *trainees)
        m_trainees->appendRow(
            { new QStandardItem(t.family), new QStandardItem(t.name), new QStandardItem(t.otchestvo),
                new QStandardItem(
                    t.birthday.isValid() ? t.birthday.toString(QStringLiteral("dd.MM.yyyy")) : QString()) });
    for (int c = 0; c < m_trainees->columnCount(); ++c)
        ui->tvTrainees->setColumnWidth(c, 100);
}

void TfmSelectGroup::printCalendar()
{
    const int id = currentGroupId();
    if (!id) {
        prompter().message(
            QStringLiteral("Выберите группу!"), QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return;
    }
    // With no callback set, a click does nothing after the group check.
    if (calendarPrinter())
        calendarPrinter()(this, id);
}

void TfmSelectGroup::printInstruction()
{
    const int id = currentGroupId();
    // The button is disabled when no group is chosen, so this return is silent.
    if (!id)
        return;
    QString error;
    std::optional<DocumentFill> doc
        = InstructionRegister::build(Database::main(), id, QDate::currentDate(), &error);
    if (!doc) {
        prompter().failure(QStringLiteral("Лист регистрации инструктажа не сформирован."), error);
        return;
    }
    doc->show();
}

void TfmSelectGroup::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    // A hide made by the program hides both buttons; the next prepare shows the right one again.
    ui->btCalendar->hide();
    ui->btInstruction->hide();
}
