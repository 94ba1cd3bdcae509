/*
 * Builds the enrolment order for a group. The constructor creates MaxPairs instructor and vehicle
 * combo rows. Each show made by the program reloads the groups, teachers, instructors and
 * vehicles, and each hide resets the rows. Choosing an instructor in row k reveals its vehicle box
 * and the next instructor box. pairs() collects the visible rows that have an instructor, and
 * printOrder passes them, with the group and the teacher's name, to EnrolmentOrder::build.
 */
#include "group_documents/forms/TfmPricazZajisl.h"

#include "ui_TfmPricazZajisl.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "staff/StaffListModel.h"
#include "training/GroupRegister.h"

#include <QComboBox>
#include <QHideEvent>
#include <QShowEvent>

namespace {

// Names with their keys; an empty first entry stands for "none chosen".
void fillStaff(QComboBox *box, Staff::Kind kind, bool withNone)
{
    // On a read failure the user is told, and the box is still filled with whatever rows the model
    // holds.
    StaffListModel staff(kind);
    QString error;
    if (!staff.reload(Database::main(), &error))
        prompter().failure(kind == Staff::Kind::Teacher
                ? QStringLiteral("Список преподавателей не прочитан.")
                : QStringLiteral("Список автоинструкторов не прочитан."),
            error);
    // Blocking stops the instructor boxes from running instructorChosen while they are refilled.
    const QSignalBlocker block(box);
    box->clear();
    // Key 0 with empty text sits at index 0, so an instructor index above 0 means chosen; the
    // teacher box has no such entry and starts at -1.
    if (withNone)
        box->addItem(QString(), 0);
    for (int r = 0; r < staff.rowCount(); ++r)
        box->addItem(staff.fullNameAt(r), staff.idAt(r));
    box->setCurrentIndex(withNone ? 0 : -1);
}

} // namespace

TfmPricazZajisl::TfmPricazZajisl(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmPricazZajisl>())
{
    ui->setupUi(this);
    for (int k = 0; k < EnrolmentOrder::MaxPairs; ++k) {
        // Rows are added from grid row 1, one instructor box and one vehicle box per pair.
        auto *instructor = new QComboBox(ui->wPairs);
        instructor->setObjectName(QStringLiteral("cbInstructor%1").arg(k + 1));
        instructor->setMinimumWidth(260);
        auto *vehicle = new QComboBox(ui->wPairs);
        vehicle->setObjectName(QStringLiteral("cbCar%1").arg(k + 1));
        vehicle->setMinimumWidth(220);
        ui->layPairs->addWidget(instructor, k + 1, 0);
        ui->layPairs->addWidget(vehicle, k + 1, 1);
        m_instructors << instructor;
        m_vehicles << vehicle;
        // k is captured by value so each box reports its own row.
        connect(instructor, &QComboBox::currentIndexChanged, this, [this, k] { instructorChosen(k); });
    }
    // A stretch row after the last pair keeps the rows packed at the top.
    ui->layPairs->setRowStretch(EnrolmentOrder::MaxPairs + 1, 1);
    connect(ui->cbGroup, &QComboBox::currentIndexChanged, this,
        [this](int i) { ui->btPrint->setEnabled(i >= 0); });
    connect(ui->btPrint, &QPushButton::clicked, this, &TfmPricazZajisl::printOrder);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
    // At this point the boxes are still empty; only the visibility set here matters until
    // reloadLists fills them.
    resetPairs();
}

TfmPricazZajisl::~TfmPricazZajisl() = default;

void TfmPricazZajisl::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        reloadLists();
}

void TfmPricazZajisl::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Hiding resets the rows, so each open starts with only the first instructor box.
    if (!event->spontaneous())
        resetPairs();
}

void TfmPricazZajisl::reloadLists()
{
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
        // A start group of 0 or one not listed gives index -1, which leaves no group chosen and
        // printing disabled.
        ui->cbGroup->setCurrentIndex(ui->cbGroup->findData(m_startGroup));
    }
    m_startGroup = 0;
    ui->btPrint->setEnabled(ui->cbGroup->currentIndex() >= 0);
    fillStaff(ui->cbTeacher, Staff::Kind::Teacher, false);

    error.clear();
    // A failed read leaves no vehicles but still lets the order be built.
    m_cars = Vehicles::all(Database::main(), &error).value_or(QList<Vehicles::Vehicle>());
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Список транспортных средств не прочитан."), error);
    for (int k = 0; k < EnrolmentOrder::MaxPairs; ++k) {
        fillStaff(m_instructors[k], Staff::Kind::Instructor, true);
        const QSignalBlocker block(m_vehicles[k]);
        m_vehicles[k]->clear();
        // Every vehicle box starts with an empty key-0 entry meaning no vehicle.
        m_vehicles[k]->addItem(QString(), 0);
        for (const Vehicles::Vehicle &v : m_cars)
            m_vehicles[k]->addItem(v.displayText(), v.id);
    }
    // Refilling ends with all rows reset, showing only the first instructor box.
    resetPairs();
}

void TfmPricazZajisl::resetPairs()
{
    for (int k = 0; k < EnrolmentOrder::MaxPairs; ++k) {
        const QSignalBlocker a(m_instructors[k]);
        const QSignalBlocker b(m_vehicles[k]);
        m_instructors[k]->setCurrentIndex(0);
        m_vehicles[k]->setCurrentIndex(0);
        m_instructors[k]->setVisible(k == 0);
        m_vehicles[k]->setVisible(false);
    }
}

void TfmPricazZajisl::instructorChosen(int k)
{
    const bool chosen = m_instructors[k]->currentIndex() > 0;
    m_vehicles[k]->setVisible(chosen);
    // Clearing an instructor also resets its vehicle; later rows that are already shown stay
    // visible.
    if (!chosen)
        m_vehicles[k]->setCurrentIndex(0);
    // The last row has no next box to reveal.
    if (chosen && k + 1 < EnrolmentOrder::MaxPairs)
        m_instructors[k + 1]->setVisible(true);
}

int TfmPricazZajisl::currentGroupId() const
{
    return ui->cbGroup->currentData().toInt();
}

QList<EnrolmentOrder::Pair> TfmPricazZajisl::pairs() const
{
    QList<EnrolmentOrder::Pair> out;
    for (int k = 0; k < EnrolmentOrder::MaxPairs; ++k) {
        // isVisibleTo checks visibility relative to the dialog, so the result does not depend on
        // whether the dialog is on screen; hidden rows and the empty entry are skipped.
        if (!m_instructors[k]->isVisibleTo(this) || m_instructors[k]->currentIndex() <= 0)
            continue;
        EnrolmentOrder::Pair p;
        p.instructor = m_instructors[k]->currentText();
        const qint64 carId = m_vehicles[k]->currentData().toLongLong();
        // The vehicle is looked up by key in the loaded list; key 0 leaves p.vehicle default.
        for (const Vehicles::Vehicle &v : m_cars)
            if (carId && v.id == carId)
                p.vehicle = v;
        out << p;
    }
    return out;
}

void TfmPricazZajisl::printOrder()
{
    const int id = currentGroupId();
    if (!id)
        return;
    // The teacher box has no empty entry, so -1 is the only unchosen state.
    if (ui->cbTeacher->currentIndex() < 0) {
        prompter().message(QStringLiteral("Выберите ведущего преподавателя!"), QStringLiteral("Внимание!"),
            Prompter::Icon::Warning);
        return;
    }
    QString error;
    std::optional<DocumentFill> doc = EnrolmentOrder::build(
        Database::main(), id, ui->cbTeacher->currentText(), pairs(), QDate::currentDate(), &error);
    if (!doc) {
        prompter().failure(QStringLiteral("Приказ не сформирован."), error);
        return;
    }
    doc->show();
}
