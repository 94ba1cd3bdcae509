#include "payments/forms/TfmOplata.h"
#include "ui_TfmOplata.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "payments/PaymentDocuments.h"
#include "payments/PaymentGroupsModel.h"
#include "payments/PaymentTraineesModel.h"
#include "payments/forms/TfmOplata_stud.h"
#include "ui/FormLook.h"

#include <QEvent>
#include <QPixmap>
#include <QSettings>

namespace {

int currentRow(const QTableView *grid) { return grid->currentIndex().row(); }

// Puts the cursor on the row (the grids select nothing); a row outside the
// grid takes the cursor off it.
void setCurrentRow(QTableView *grid, int row)
{
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

void navigate(QTableView *grid, int row)
{
    if (row >= 0 && row < grid->model()->rowCount())
        setCurrentRow(grid, row);
}

} // namespace

TfmOplata::TfmOplata(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmOplata>()), m_groups(new PaymentGroupsModel(this)),
      m_trainees(new PaymentTraineesModel(this))
{
    ui->setupUi(this);
    FormLook::splitItems(ui->grids, 0, ui->grids->count(), QStringLiteral("splitGrids"));
    ui->gridGroups->setModel(m_groups);
    ui->gridStudents->setModel(m_trainees);
    ui->gridStudents->setColumnHidden(PaymentTraineesModel::Overdue, true);
    for (QComboBox *box : {ui->comboSelect, ui->comboDebtor, ui->comboDeleted}) {
        for (const QColor &c : palette()) {
            QPixmap swatch(40, 14);
            swatch.fill(c);
            box->addItem(QIcon(swatch), QString(), c);
        }
        box->setIconSize(QSize(40, 14));
        connect(box, &QComboBox::currentIndexChanged, this, [this] { paint(); });
    }
    readColours();

    // The wheel over the groups would jump groups under the user's hand.
    ui->gridGroups->viewport()->installEventFilter(this);

    m_stud = new TfmOplata_stud(m_sel, this);
    connect(m_stud, &TfmOplata_stud::recordsChanged, this, [this](int planId) { refreshAfterChange(planId); });

    connect(ui->chkArchive, &QCheckBox::toggled, this, [this] { reloadGroups(); });
    connect(ui->chkExpelled, &QCheckBox::toggled, this, [this](bool on) { reloadTrainees(on); });
    connect(ui->gridGroups->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                m_groups->setCurrentRow(now.row());
                if (!m_reloading && now.row() != before.row())
                    selectGroup(now.row());
            });
    connect(ui->gridStudents->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) { m_trainees->setCurrentRow(now.row()); });
    connect(ui->btnView, &QPushButton::clicked, this, [this] { openRecords(); });
    connect(ui->btnPrintList, &QPushButton::clicked, this, [this] { printList(false); });
    connect(ui->btnPrintDebtors, &QPushButton::clicked, this, [this] { printList(true); });

    QTableView *g = ui->gridGroups, *s = ui->gridStudents;
    connect(ui->btnGroupFirst, &QToolButton::clicked, this, [g] { navigate(g, 0); });
    connect(ui->btnGroupPrior, &QToolButton::clicked, this, [g] { navigate(g, currentRow(g) - 1); });
    connect(ui->btnGroupNext, &QToolButton::clicked, this, [g] { navigate(g, currentRow(g) + 1); });
    connect(ui->btnGroupLast, &QToolButton::clicked, this, [g] { navigate(g, g->model()->rowCount() - 1); });
    connect(ui->btnStudFirst, &QToolButton::clicked, this, [s] { navigate(s, 0); });
    connect(ui->btnStudPrior, &QToolButton::clicked, this, [s] { navigate(s, currentRow(s) - 1); });
    connect(ui->btnStudNext, &QToolButton::clicked, this, [s] { navigate(s, currentRow(s) + 1); });
    connect(ui->btnStudLast, &QToolButton::clicked, this, [s] { navigate(s, s->model()->rowCount() - 1); });
}

TfmOplata::~TfmOplata() = default;

const QList<PaymentBook::TraineeRow> &TfmOplata::trainees() const { return m_trainees->trainees(); }

const QList<PaymentBook::GroupRow> &TfmOplata::groupRows() const { return m_groups->groups(); }

void TfmOplata::showEvent(QShowEvent *event)
{
    if (!m_sized) {
        m_sized = true;
        resize(ui->gridGroups->width() + ui->gridStudents->width() + 200, height());
    }
    reloadGroups();
    QDialog::showEvent(event);
}

void TfmOplata::hideEvent(QHideEvent *event)
{
    writeColours();
    QDialog::hideEvent(event);
}

bool TfmOplata::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->gridGroups->viewport() && event->type() == QEvent::Wheel)
        return true;
    return QDialog::eventFilter(watched, event);
}

void TfmOplata::reloadGroups()
{
    const PaymentBook::GroupRow *was = m_groups->groupAt(currentRow(ui->gridGroups));
    const int keep = was ? was->id : 0;
    // The trainees are loaded once, below, not again for the cursor's move.
    m_reloading = true;
    m_groups->reload(Database::main(), ui->chkArchive->isChecked());
    setCurrentRow(ui->gridGroups, qMax(0, m_groups->rowOf(keep)));
    ui->gridGroups->resizeColumnsToContents();
    m_reloading = false;
    selectGroup(currentRow(ui->gridGroups));
}

void TfmOplata::selectGroup(int row)
{
    const PaymentBook::GroupRow *g = m_groups->groupAt(row);
    m_sel.groupId = g ? g->id : 0;
    m_sel.groupNumber = g ? g->number : QString();
    reloadTrainees(ui->chkExpelled->isChecked());
}

void TfmOplata::reloadTrainees(bool withExpelled)
{
    m_trainees->reload(Database::main(), m_sel.groupId, withExpelled);
    setCurrentRow(ui->gridStudents, 0); // off the grid when it is empty
    ui->gridStudents->resizeColumnsToContents();
    ui->btnView->setEnabled(m_trainees->rowCount() > 0);
}

void TfmOplata::refreshAfterChange(int planId)
{
    reloadTrainees(true);
    const int row = m_trainees->rowOfPlan(planId);
    if (row >= 0)
        setCurrentRow(ui->gridStudents, row);
}

void TfmOplata::openRecords()
{
    const PaymentBook::TraineeRow *t = m_trainees->traineeAt(currentRow(ui->gridStudents));
    if (!t)
        return;
    m_sel.studentId = t->studentId;
    m_sel.planId = t->planId;
    m_sel.recordId = 0;
    m_sel.fullName = t->fullName();
    m_stud->start();
    m_stud->show();
}

void TfmOplata::printList(bool debtorsOnly)
{
    QPushButton *button = debtorsOnly ? ui->btnPrintDebtors : ui->btnPrintList;
    button->setEnabled(false);
    PaymentDocuments::ListData list;
    list.groupNumber = m_sel.groupNumber;
    list.rows = m_trainees->trainees();
    list.today = QDate::currentDate();
    QString error;
    if (list.school.load(Database::main(), &error))
        PaymentDocuments::makeList(debtorsOnly ? PaymentDocuments::ListKind::Debtors
                                               : PaymentDocuments::ListKind::Group,
                                   list)
            .show();
    else
        prompter().failure(QStringLiteral("Список не сформирован: не удалось прочитать сведения об автошколе."), error, PaymentDocuments::AttentionCaption);
    navigate(ui->gridStudents, 0);
    button->setEnabled(true);
}

QColor TfmOplata::colourOf(const QComboBox *box) const
{
    return box->currentData().value<QColor>();
}

QColor TfmOplata::groupColor(int row) const { return m_groups->rowColour(row); }

QColor TfmOplata::traineeColor(int row) const { return m_trainees->rowColour(row); }

void TfmOplata::paint()
{
    PaymentRowColours colours;
    colours.select = colourOf(ui->comboSelect);
    colours.debtor = colourOf(ui->comboDebtor);
    colours.deleted = colourOf(ui->comboDeleted);
    m_groups->setColours(colours);
    m_trainees->setColours(colours);
}

void TfmOplata::readColours()
{
    QSettings ini(DataFolder::configIni(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("fmOplata"));
    auto pick = [&](QComboBox *box, const char *key, int fallback) {
        const int i = ini.value(QLatin1String(key), fallback).toInt();
        box->setCurrentIndex(i >= 0 && i < palette().size() ? i : fallback);
    };
    pick(ui->comboSelect, "color_select", DefaultSelect);
    pick(ui->comboDebtor, "Color_doljnik", DefaultDebtor);
    pick(ui->comboDeleted, "color_del", DefaultDeleted);
}

void TfmOplata::writeColours() const
{
    QSettings ini(DataFolder::configIni(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("fmOplata"));
    ini.setValue(QStringLiteral("color_select"), ui->comboSelect->currentIndex());
    ini.setValue(QStringLiteral("Color_doljnik"), ui->comboDebtor->currentIndex());
    ini.setValue(QStringLiteral("color_del"), ui->comboDeleted->currentIndex());
}
