#include "students/forms/TfmSearch.h"

#include "ui_TfmSearch.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "students/forms/ListScreens.h"
#include "training/GroupRegister.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

using TraineeSearch::Field;

TfmSearch::TfmSearch(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmSearch>())
    , m_result(new SearchResultModel(this))
{
    ui->setupUi(this);
    ui->tvResult->setModel(m_result);
    // The key column is for the program only; a new listing shows it again.
    connect(m_result, &QAbstractItemModel::modelReset, this,
        [this] { ui->tvResult->setColumnHidden(SearchResultModel::Id, true); });
    ui->tvResult->horizontalHeader()->setDefaultSectionSize(100);
    ui->tvResult->verticalHeader()->hide();
    ui->tvResult->verticalHeader()->setDefaultSectionSize(ui->tvResult->fontMetrics().height() + 6);
    QPalette p = ui->tvResult->palette();
    for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive }) {
        p.setColor(g, QPalette::Highlight, QColor(192, 192, 192));
        p.setColor(g, QPalette::HighlightedText, Qt::black);
    }
    ui->tvResult->setPalette(p);
    // Enter in a name field searches; it must not press a button.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(ui->edFamily, &QLineEdit::textEdited, this, [this] { typed(Field::Family, ui->edFamily); });
    connect(ui->edName, &QLineEdit::textEdited, this, [this] { typed(Field::Name, ui->edName); });
    connect(
        ui->edOtchestvo, &QLineEdit::textEdited, this, [this] { typed(Field::Otchestvo, ui->edOtchestvo); });
    for (QLineEdit *e : { ui->edFamily, ui->edName, ui->edOtchestvo })
        connect(e, &QLineEdit::returnPressed, this, &TfmSearch::search);
    connect(ui->btSearch, &QPushButton::clicked, this, &TfmSearch::search);
    connect(ui->cbGroup, &QComboBox::activated, this, &TfmSearch::groupChosen);
    connect(ui->chAll, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            listAll();
    });
    connect(ui->btClear, &QPushButton::clicked, this, &TfmSearch::clearSearch);
    connect(ui->btEdit, &QPushButton::clicked, this, &TfmSearch::editStudent);
    connect(ui->tvResult, &QTableView::doubleClicked, this, &TfmSearch::editStudent);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->btFirst, &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(ui->btPrior, &QToolButton::clicked, this,
        [this] { moveTo(std::max(0, ui->tvResult->currentIndex().row() - 1)); });
    connect(ui->btNext, &QToolButton::clicked, this, [this] {
        const int next = ui->tvResult->currentIndex().row() + 1;
        if (next >= m_result->rowCount() && m_result->canFetchMore())
            m_result->fetchMore();
        moveTo(std::min(next, m_result->rowCount() - 1));
    });
    connect(ui->btLast, &QToolButton::clicked, this, [this] {
        while (m_result->canFetchMore())
            m_result->fetchMore();
        moveTo(m_result->rowCount() - 1);
    });
}

TfmSearch::~TfmSearch() = default;

void TfmSearch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    for (QLineEdit *e : { ui->edFamily, ui->edName, ui->edOtchestvo })
        e->clear();
    m_field = Field::Family;
    fillGroups();
    listAll();
    ui->btSearch->setFocus();
}

void TfmSearch::closeEvent(QCloseEvent *event)
{
    if (parentWidget())
        parentWidget()->window()->setEnabled(true);
    const QSignalBlocker block(ui->chAll);
    ui->chAll->setChecked(true);
    QDialog::closeEvent(event);
}

void TfmSearch::fillGroups()
{
    ui->cbGroup->clear();
    for (const GroupRegister::Group &g : GroupRegister::all(Database::main()))
        ui->cbGroup->addItem(g.number, g.id);
    ui->cbGroup->setCurrentIndex(-1);
}

int TfmSearch::chosenGroup() const
{
    return ui->cbGroup->currentIndex() >= 0 ? ui->cbGroup->currentData().toInt() : 0;
}

int TfmSearch::currentStudentId() const
{
    return m_result->studentId(ui->tvResult->currentIndex().row());
}

void TfmSearch::moveTo(int row)
{
    if (row < 0 || row >= m_result->rowCount())
        return;
    const QModelIndex i = m_result->index(row, SearchResultModel::Family);
    ui->tvResult->setCurrentIndex(i);
    ui->tvResult->scrollTo(i);
}

void TfmSearch::typed(Field field, QLineEdit *edit)
{
    m_field = field;
    for (QLineEdit *other : { ui->edFamily, ui->edName, ui->edOtchestvo })
        if (other != edit)
            other->clear();
    // Letter case does not matter here either: "иван" finds "Иванов".
    moveTo(m_result->firstRowStartingWith(field, edit->text()));
}

void TfmSearch::listAll()
{
    ui->cbGroup->setCurrentIndex(-1);
    if (!ui->chAll->isChecked()) {
        const QSignalBlocker block(ui->chAll);
        ui->chAll->setChecked(true);
    }
    m_result->listAll(Database::main());
    moveTo(0);
}

void TfmSearch::groupChosen(int index)
{
    if (index < 0)
        return;
    {
        const QSignalBlocker block(ui->chAll);
        ui->chAll->setChecked(false);
    }
    m_result->listGroup(Database::main(), ui->cbGroup->itemData(index).toInt());
    moveTo(0);
}

void TfmSearch::search()
{
    const QLineEdit *edit = m_field == Field::Family ? ui->edFamily
        : m_field == Field::Name                     ? ui->edName
                                                     : ui->edOtchestvo;
    m_result->search(Database::main(), m_field, edit->text(), chosenGroup());
    moveTo(0);
}

void TfmSearch::clearSearch()
{
    for (QLineEdit *e : { ui->edFamily, ui->edName, ui->edOtchestvo })
        e->clear();
    m_field = Field::Family;
    listAll();
}

void TfmSearch::editStudent()
{
    const int id = currentStudentId();
    if (id)
        openPriemForEdit(this, id);
}
