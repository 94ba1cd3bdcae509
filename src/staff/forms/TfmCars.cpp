/*
 * The vehicle register: a VehicleListModel shown in a table that is set up by RegisterGrid, with
 * navigator buttons and two colour legend labels. It reloads from the main database when shown by
 * the program and each time it becomes the active window, and it keeps the cursor on the same
 * vehicle id. Adding and editing go to the single shared TfmCar form, whose saved signal reloads
 * the register. Deleting checks where the vehicle is used and asks for confirmation. An open form
 * that is editing the deleted vehicle is then closed.
 */
#include "staff/forms/TfmCars.h"

#include "ui_TfmCars.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "staff/StaffMember.h"
#include "staff/VehicleListModel.h"
#include "staff/forms/RegisterGrid.h"
#include "staff/forms/StaffScreens.h"
#include "staff/forms/TfmCar.h"

#include <QShowEvent>

namespace {
// Filling the Window role is visible only once autoFillBackground is on. The text is set to black
// so it stays readable on the legend colour under any palette.
void paintLegend(QLabel *label, const QColor &colour)
{
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
}
} // namespace

TfmCars::TfmCars(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmCars>())
    , m_model(new VehicleListModel(this))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    RegisterGrid::setUp(ui->tvCars, m_model);
    RegisterGrid::bindNavigator(ui->tvCars, ui->btFirst, ui->btPrior, ui->btNext, ui->btLast);
    paintLegend(ui->lbEndsSoon, VehicleListModel::EndsSoonColour);
    paintLegend(ui->lbEnded, VehicleListModel::EndedColour);

    connect(ui->btAdd, &QPushButton::clicked, this, &TfmCars::addEntry);
    connect(ui->btEdit, &QPushButton::clicked, this, &TfmCars::editEntry);
    connect(ui->btDelete, &QPushButton::clicked, this, &TfmCars::deleteEntry);
    connect(ui->tvCars, &QAbstractItemView::doubleClicked, this, &TfmCars::editEntry);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
    updateButtons();
}

TfmCars::~TfmCars() = default;

QTableView *TfmCars::grid() const
{
    return ui->tvCars;
}

void TfmCars::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only show() or exec() from the program reloads the list.
    if (!event->spontaneous())
        reload();
    QDialog::showEvent(event);
}

void TfmCars::changeEvent(QEvent *event)
{
    // Another screen (or seat) may have changed the vehicles meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        reload(true);
    QDialog::changeEvent(event);
}

void TfmCars::reload(bool quiet)
{
    // The id under the cursor is kept across the reload because rows can move. For example, if id
    // 12 was at row 3 and a row above it was deleted, rowOf gives 2 and the cursor goes there. A
    // vehicle that is gone gives a negative row, and the cursor is left where it was.
    const qint64 current = m_model->idAt(RegisterGrid::currentRow(ui->tvCars));
    QString error;
    // Quietly on activation: the box itself would activate the screen again.
    if (!m_model->reload(Database::main(), &error) && !quiet)
        prompter().failure(
            QStringLiteral("Не удалось прочитать список транспортных средств; он показан пустым."), error);
    const int row = m_model->rowOf(current);
    if (row >= 0)
        RegisterGrid::moveTo(ui->tvCars, row);
    ui->tvCars->resizeColumnsToContents();
    updateButtons();
}

void TfmCars::updateButtons()
{
    // Edit, delete and navigation need at least one row; Add and Close stay enabled.
    const bool any = m_model->rowCount() > 0;
    for (QWidget *w : std::initializer_list<QWidget *> {
             ui->btEdit, ui->btDelete, ui->btFirst, ui->btPrior, ui->btNext, ui->btLast })
        w->setEnabled(any);
}

TfmCar *TfmCars::form()
{
    // The register's parent is passed so that fmCar returns the same single form the menu uses.
    // form() runs on every button press, so UniqueConnection keeps one reload per save.
    TfmCar *f = fmCar(parentWidget());
    connect(
        f, &TfmCar::saved, this, [this] { reload(); }, Qt::UniqueConnection);
    return f;
}

void TfmCars::addEntry()
{
    TfmCar *form = this->form();
    // A form that is already visible keeps its contents, possibly an unfinished edit, and is only
    // brought forward.
    if (!form->isVisible())
        form->startAdd();
    showBeside(form);
}

void TfmCars::editEntry()
{
    // An id of 0 or less is ignored, so nothing opens unless a stored vehicle is under the cursor.
    const qint64 id = m_model->idAt(RegisterGrid::currentRow(ui->tvCars));
    if (id <= 0)
        return;
    TfmCar *form = this->form();
    // startUpdate has already reported the failure. The reload drops a vehicle that was deleted
    // elsewhere.
    if (form->startUpdate(id))
        showBeside(form);
    else
        reload();
}

void TfmCars::deleteEntry()
{
    const int row = RegisterGrid::currentRow(ui->tvCars);
    const Vehicles::Vehicle v = m_model->vehicleAt(row);
    if (v.id <= 0)
        return;
    QString error;
    // A non-empty error means the usage check itself failed, and the deletion stops before asking.
    // Otherwise the list of places where the vehicle is used goes into the confirmation question.
    const QStringList usage = Vehicles::usage(Database::main(), v.id, &error);
    if (!error.isEmpty()) {
        prompter().failure(
            QStringLiteral("Не удалось проверить, где используются эти данные; ничего не удалено."), error);
        return;
    }
    // The number too: two vehicles of one model are common.
    if (!prompter().question(Staff::deleteQuestion(v.displayText(), usage), Vehicles::DeleteCaption))
        return;
    if (!Vehicles::remove(Database::main(), v.id, &error))
        prompter().failure(QStringLiteral("Не удалось удалить запись; данные остались прежними."), error);
    // Only a form that is editing this very vehicle is closed; closing it goes through done(),
    // which resets it to add mode.
    TfmCar *form = this->form();
    if (form->isUpdating() && form->editKey() == v.id)
        form->close();
    reload();
}
