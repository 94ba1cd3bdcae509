/*
 * Dialog for choosing training groups. reload fills the available list from groupsOfPeriod, using
 * a date bound only when its box is ticked and including archived groups on request. The arrow
 * buttons move items between the two lists, and chosen() reads the keys back in the chosen list's
 * order. Any filter change reloads and so empties the chosen list. updateButtons shows each arrow
 * only when it can act and enables OK only while something is chosen.
 */
#include "stats/forms/TfmGroupChoice.h"

#include "ui_TfmGroupChoice.h"

#include "common/Prompter.h"
#include "db/Database.h"

TfmGroupChoice::TfmGroupChoice(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmGroupChoice>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The dates start at today but count only once their boxes are ticked.
    ui->deFrom->setDate(QDate::currentDate());
    ui->deTo->setDate(QDate::currentDate());

    connect(ui->btAllRight, &QPushButton::clicked, this, [this] { move(ui->available, ui->chosen, true); });
    connect(ui->btRight, &QPushButton::clicked, this, [this] { move(ui->available, ui->chosen, false); });
    connect(ui->btLeft, &QPushButton::clicked, this, [this] { move(ui->chosen, ui->available, false); });
    connect(ui->btAllLeft, &QPushButton::clicked, this, [this] { move(ui->chosen, ui->available, true); });
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Each of these reloads, discarding what was already chosen.
    for (QCheckBox *c : {ui->chFrom, ui->chTo, ui->chArchived})
        connect(c, &QCheckBox::toggled, this, &TfmGroupChoice::reload);
    for (QDateEdit *d : {ui->deFrom, ui->deTo})
        connect(d, &QDateEdit::dateChanged, this, &TfmGroupChoice::reload);
    // A click in one list ends the selection in the other.
    connect(ui->available, &QListWidget::itemPressed, ui->chosen, &QListWidget::clearSelection);
    // Keeping the selection in one list makes the arrow buttons reflect a single direction.
    connect(ui->chosen, &QListWidget::itemPressed, ui->available, &QListWidget::clearSelection);
    connect(ui->available, &QListWidget::itemSelectionChanged, this, &TfmGroupChoice::updateButtons);
    connect(ui->chosen, &QListWidget::itemSelectionChanged, this, &TfmGroupChoice::updateButtons);
}

TfmGroupChoice::~TfmGroupChoice() = default;

QListWidget *TfmGroupChoice::available() const { return ui->available; }
QListWidget *TfmGroupChoice::chosenList() const { return ui->chosen; }

void TfmGroupChoice::prepare()
{
    // Blocking stops each untick from reloading on its own; one reload follows. The archived box
    // keeps its state.
    const QSignalBlocker a(ui->chFrom), b(ui->chTo);
    ui->chFrom->setChecked(false);
    ui->chTo->setChecked(false);
    reload();
}

void TfmGroupChoice::reload()
{
    QList<AgeStatistics::Group> groups;
    QString error;
    // An invalid date leaves that end open.
    if (!AgeStatistics::groupsOfPeriod(Database::main(), ui->chFrom->isChecked() ? ui->deFrom->date() : QDate(),
                                       ui->chTo->isChecked() ? ui->deTo->date() : QDate(), ui->chArchived->isChecked(),
                                       &groups, &error))
        prompter().failure(QStringLiteral("Не удалось прочитать список учебных групп."), error);
    // Runs after a failure too; groups is then empty and both lists end up blank.
    ui->available->clear();
    ui->chosen->clear();
    // Keys travel with the items: two groups of one number stay apart.
    for (const AgeStatistics::Group &g : groups) {
        auto *i = new QListWidgetItem(g.number, ui->available);
        i->setData(Qt::UserRole, g.id);
    }
    updateButtons();
}

void TfmGroupChoice::move(QListWidget *from, QListWidget *to, bool all)
{
    // Walking back to front keeps the indexes still to visit valid after takeItem. Example: rows 1
    // and 3 selected; row 3 goes to row 0 first, then row 1 goes above it, so their order is kept.
    for (int i = from->count() - 1; i >= 0; --i)
        if (all || from->item(i)->isSelected())
            to->insertItem(0, from->takeItem(i));
    updateButtons();
}

void TfmGroupChoice::updateButtons()
{
    ui->btAllRight->setVisible(ui->available->count() > 0);
    ui->btRight->setVisible(!ui->available->selectedItems().isEmpty());
    ui->btLeft->setVisible(!ui->chosen->selectedItems().isEmpty());
    ui->btAllLeft->setVisible(ui->chosen->count() > 0);
    // chosen() is therefore never empty when the dialog is accepted.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(ui->chosen->count() > 0);
}

QList<int> TfmGroupChoice::chosen() const
{
    QList<int> ids;
    for (int i = 0; i < ui->chosen->count(); ++i)
        ids << ui->chosen->item(i)->data(Qt::UserRole).toInt();
    return ids;
}
