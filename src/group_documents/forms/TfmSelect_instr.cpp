/*
 * Lets the user pick an instructor and a vehicle from lists read from the main database, and
 * returns both as a Choice. choose builds the dialog, fills it through reload and runs it modally.
 * The car list's index drives the plate label through carChosen, and choice reads both lists after
 * acceptance. Car combo rows and m_cars are filled in one order, so a combo index is also an index
 * into m_cars.
 */
#include "group_documents/forms/TfmSelect_instr.h"

#include "ui_TfmSelect_instr.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "staff/StaffListModel.h"

TfmSelect_instr::TfmSelect_instr(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmSelect_instr>())
{
    ui->setupUi(this);
    // Every change of the chosen car refreshes the plate label under the lists.
    connect(ui->cbCar, &QComboBox::currentIndexChanged, this, &TfmSelect_instr::carChosen);
    connect(ui->btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmSelect_instr::~TfmSelect_instr() = default;

std::optional<TfmSelect_instr::Choice> TfmSelect_instr::choose(QWidget *parent)
{
    TfmSelect_instr dialog(parent);
    // Fills both lists before the dialog is shown, so it opens with nothing chosen.
    dialog.reload();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

void TfmSelect_instr::reload()
{
    StaffListModel staff(Staff::Kind::Instructor);
    QString error;
    if (!staff.reload(Database::main(), &error))
        prompter().failure(QStringLiteral("Список автоинструкторов не прочитан."), error);
    {
        // Signals stay blocked while the list is rebuilt, so clearing and adding items report no
        // changes; the list ends with no instructor chosen (index -1).
        const QSignalBlocker block(ui->cbInstructor);
        ui->cbInstructor->clear();
        for (int r = 0; r < staff.rowCount(); ++r)
            ui->cbInstructor->addItem(staff.fullNameAt(r), staff.idAt(r));
        ui->cbInstructor->setCurrentIndex(-1);
    }
    error.clear();
    // A failed read leaves an empty car list; the failure shows only as a non-empty error text.
    m_cars = Vehicles::all(Database::main(), &error).value_or(QList<Vehicles::Vehicle>());
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Список транспортных средств не прочитан."), error);
    {
        // Without the blocker each added car would call carChosen; the combo gets the cars in
        // m_cars order, which carChosen and choice rely on.
        const QSignalBlocker block(ui->cbCar);
        ui->cbCar->clear();
        // The model is what the book prints; the plate tells two cars of one model apart.
        for (const Vehicles::Vehicle &v : m_cars)
            ui->cbCar->addItem(v.displayText(), v.id);
        ui->cbCar->setCurrentIndex(-1);
    }
    // The car index was set to -1 while signals were blocked, so the plate label is cleared by
    // this explicit call.
    carChosen();
}

void TfmSelect_instr::carChosen()
{
    const int i = ui->cbCar->currentIndex();
    // Index -1 (nothing chosen) or one past m_cars gives an empty plate.
    ui->lbNumber->setText(i >= 0 && i < m_cars.size() ? m_cars.at(i).number : QString());
}

QString TfmSelect_instr::shownNumber() const
{
    return ui->lbNumber->text();
}

TfmSelect_instr::Choice TfmSelect_instr::choice() const
{
    Choice c;
    // With no instructor chosen, instructorId stays 0 and the name stays empty.
    if (ui->cbInstructor->currentIndex() >= 0) {
        c.instructorId = ui->cbInstructor->currentData().toLongLong();
        c.instructor = ui->cbInstructor->currentText();
    }
    const int i = ui->cbCar->currentIndex();
    if (i >= 0 && i < m_cars.size()) {
        c.carId = m_cars.at(i).id;
        c.vehicle = m_cars.at(i).model;
        c.number = m_cars.at(i).number;
    }
    return c;
}
