/*
 * Shows one category's plan in a grid, with per-row details, navigation buttons and theory and
 * practice totals placed under their columns. It opens TfmChangePlan to correct a row. Choosing a
 * category, directly or through chooseCategory, runs reloadRows, which refills the model and
 * refreshes buttons, labels and totals. Moving the current row refreshes the labels through
 * showCurrent. Each opening reloads the category list and leaves no category chosen.
 */
#include "training/plan/forms/TfmPlan.h"
#include "ui_TfmPlan.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "training/GroupRegister.h"
#include "training/plan/PlanDocument.h"
#include "training/plan/PlanModel.h"
#include "training/plan/forms/TfmChangePlan.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

TfmPlan::TfmPlan(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmPlan>())
    , m_model(new PlanModel(this))
{
    ui->setupUi(this);
    ui->tvPlan->setModel(m_model);
    ui->tvPlan->verticalHeader()->hide();
    QHeaderView *header = ui->tvPlan->horizontalHeader();
    header->setSectionResizeMode(PlanModel::Subject, QHeaderView::Stretch);
    header->setMinimumSectionSize(60);
    header->resizeSection(PlanModel::Cycle, 175);
    header->resizeSection(PlanModel::Theory, 70);
    header->resizeSection(PlanModel::Practice, 80);
    header->resizeSection(PlanModel::Attestation, 205);
    QFont bold = ui->lbHoursCaption->font();
    bold.setBold(true);
    for (QLabel *l : { ui->lbSubjectCaption, ui->lbCycleCaption, ui->lbHoursCaption, ui->lbTotalCaption,
             ui->lbTheoryTotal, ui->lbPracticeTotal })
        l->setFont(bold);

    connect(ui->cbCategory, &QComboBox::currentIndexChanged, this, [this] { categoryChosen(); });
    connect(ui->tvPlan->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this] { showCurrent(); });
    connect(ui->tvPlan, &QTableView::doubleClicked, this, [this] { editCurrent(); });
    connect(header, &QHeaderView::sectionResized, this, [this] { placeTotals(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { placeTotals(); });
    connect(ui->tvPlan->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeTotals(); });
    connect(ui->tbFirst, &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(ui->tbPrior, &QToolButton::clicked, this, [this] { moveTo(currentRow() - 1); });
    connect(ui->tbNext, &QToolButton::clicked, this, [this] { moveTo(currentRow() + 1); });
    connect(ui->tbLast, &QToolButton::clicked, this, [this] { moveTo(m_model->rowCount() - 1); });
    connect(ui->btEdit, &QPushButton::clicked, this, [this] { editCurrent(); });
    connect(ui->btPrint, &QPushButton::clicked, this, [this] { printPlan(); });
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::reject);
    // Brings grid, buttons and labels in line with whatever the combo holds before the first
    // showing fills the category list.
    categoryChosen();
}

TfmPlan::~TfmPlan()
{
    // The grid is torn down after ui: its last signals must not reach this screen.
    ui->tvPlan->horizontalHeader()->disconnect(this);
    ui->tvPlan->horizontalScrollBar()->disconnect(this);
    ui->tvPlan->selectionModel()->disconnect(this);
}

TfmChangePlan *TfmPlan::changeDialog()
{
    // Created on first use with this screen as parent, so it goes with the screen and later edits
    // reuse the same dialog.
    if (!m_change)
        m_change = new TfmChangePlan(this);
    return m_change;
}

void TfmPlan::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each opening starts with no programme chosen, as the list may have changed.
    loadCategories();
    // Deferred to the event loop so the totals are placed after the newly shown layout has given
    // the grid its geometry.
    QTimer::singleShot(0, this, [this] { placeTotals(); });
}

void TfmPlan::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeTotals();
}

void TfmPlan::loadCategories()
{
    QString error;
    const QList<GroupRegister::Category> list = GroupRegister::categories(Database::main(), &error);
    {
        // Blocked so clearing and refilling the combo do not reload rows per change;
        // categoryChosen then runs once for the empty choice.
        const QSignalBlocker block(ui->cbCategory);
        ui->cbCategory->clear();
        for (const GroupRegister::Category &c : list)
            ui->cbCategory->addItem(c.name, c.id); // the key itself, not the position in the list
        ui->cbCategory->setCurrentIndex(-1);
    }
    categoryChosen();
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Не удалось прочитать программы обучения из базы данных."), error);
}

bool TfmPlan::chooseCategory(int id)
{
    const int i = ui->cbCategory->findData(id);
    if (i < 0)
        return false;
    // Selecting a different index reloads the rows through currentIndexChanged; if i is already
    // current, Qt emits nothing and the rows are not read again.
    ui->cbCategory->setCurrentIndex(i);
    return true;
}

int TfmPlan::categoryId() const
{
    return ui->cbCategory->currentIndex() < 0 ? 0 : ui->cbCategory->currentData().toInt();
}

void TfmPlan::categoryChosen()
{
    reloadRows(0);
}

void TfmPlan::reloadRows(int keepRow)
{
    QList<TrainingPlan::Row> rows;
    // No category or a failed read leaves rows empty, so the grid is cleared instead of keeping
    // the previous category's plan.
    if (const int id = categoryId()) {
        QString error;
        const std::optional<QList<TrainingPlan::Row>> loaded
            = TrainingPlan::load(Database::main(), id, &error);
        if (!loaded)
            prompter().failure(QStringLiteral("Не удалось прочитать учебный план из базы данных."), error);
        else
            rows = *loaded;
    }
    m_model->setRows(rows);
    ui->btPrint->setEnabled(categoryId() != 0);
    if (!rows.isEmpty())
        moveTo(qBound(0, keepRow, int(rows.size()) - 1));
    // Called directly because an empty grid moves to no row, yet its labels and buttons must still
    // be cleared.
    showCurrent();
    showTotals();
}

int TfmPlan::currentRow() const
{
    const QModelIndex i = ui->tvPlan->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TfmPlan::moveTo(int row)
{
    // Out-of-range targets are ignored. Prior on row 0, Next on the last row, or any move in an
    // empty grid therefore does nothing.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Setting the current index fires currentRowChanged, which runs showCurrent; selectRow then
    // highlights the whole row.
    ui->tvPlan->setCurrentIndex(m_model->index(row, PlanModel::Subject));
    ui->tvPlan->selectRow(row);
}

void TfmPlan::showCurrent()
{
    const int row = currentRow();
    const bool has = row >= 0;
    // Editing needs a row: a programme without plan rows has nothing to edit.
    ui->btEdit->setEnabled(categoryId() != 0 && has);
    // For an empty grid last is -1 and has is false, so all four navigation buttons are disabled.
    const int last = m_model->rowCount() - 1;
    ui->tbFirst->setEnabled(has && row > 0);
    ui->tbPrior->setEnabled(has && row > 0);
    ui->tbNext->setEnabled(has && row < last);
    ui->tbLast->setEnabled(has && row < last);
    const TrainingPlan::Row r = has ? m_model->rowAt(row) : TrainingPlan::Row();
    ui->lbSubject->setText(r.subject);
    ui->lbCycle->setText(r.cycle);
    ui->lbTheory->setText(has ? QString::number(r.hours.theory) : QString());
    ui->lbPractice->setText(has ? QString::number(r.hours.practice) : QString());
    ui->lbAttestation->setText(has ? QString::number(r.hours.attestation) : QString());
}

void TfmPlan::showTotals()
{
    const TrainingPlan::Totals t = TrainingPlan::totals(m_model->rows());
    ui->lbTheoryTotal->setText(QString::number(t.theory));
    ui->lbPracticeTotal->setText(QString::number(t.practice));
}

void TfmPlan::placeTotals()
{
    // The totals stand under their grid columns, wherever those are.
    const QHeaderView *h = ui->tvPlan->horizontalHeader();
    // x0 is the grid viewport's left edge measured from wgTotals' left edge, both mapped into this
    // dialog.
    const int x0
        = ui->tvPlan->viewport()->mapTo(this, QPoint(0, 0)).x() - ui->wgTotals->mapTo(this, QPoint(0, 0)).x();
    const int height = ui->wgTotals->height();
    // Example: with x0 2, Theory at viewport position 300 and width 70 gives left 302, right 372
    // and a label 64 wide, six pixels short of the next column. qMax keeps the width from going
    // below zero.
    auto place = [&](QLabel *label, int first, int last) {
        const int left = x0 + h->sectionViewportPosition(first);
        const int right = x0 + h->sectionViewportPosition(last) + h->sectionSize(last);
        label->setGeometry(left, 0, qMax(0, right - left - 6), height);
    };
    place(ui->lbTotalCaption, PlanModel::Subject, PlanModel::Cycle);
    place(ui->lbTheoryTotal, PlanModel::Theory, PlanModel::Theory);
    place(ui->lbPracticeTotal, PlanModel::Practice, PlanModel::Practice);
}

void TfmPlan::editCurrent()
{
    const int row = currentRow();
    // Checked here too because a double click reaches this method regardless of the edit button's
    // state.
    if (categoryId() == 0 || row < 0)
        return;
    TfmChangePlan *dialog = changeDialog();
    dialog->setWindowTitle(QStringLiteral("Редактировать запись"));
    dialog->setRow(m_model->rowAt(row));
    dialog->exec();
    // Saved, refused or changed elsewhere: the grid and its totals show what the database holds.
    reloadRows(row);
}

QString TfmPlan::printPlan()
{
    if (categoryId() == 0)
        return {};
    return PlanDocument::print(ui->cbCategory->currentText(), m_model->rows());
}
