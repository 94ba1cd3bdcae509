#include "training/forms/TfmCalend_grafik.h"

#include "ui_TfmCalend_grafik.h"

#include "db/Database.h"

#include <QLocale>

TfmCalend_grafik::TfmCalend_grafik(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmCalend_grafik>())
{
    ui->setupUi(this);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    for (int m = 0; m < CalendarSchedule::MilestoneCount; ++m) {
        QDateEdit *edit = dateEdit(m);
        edit->setLocale(russian);
        // The long form of documents, "5 мая 2025 г."
        edit->setDisplayFormat(QStringLiteral("d MMMM yyyy 'г.'"));
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("30 сентября 2025 г.")) + 48);
    }
    for (QComboBox *c : {ui->cbChairman, ui->cbMember1, ui->cbMember2, ui->cbMember3})
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(ui->cbMember1, &QComboBox::currentIndexChanged, this, &TfmCalend_grafik::memberChosen);
    connect(ui->cbMember2, &QComboBox::currentIndexChanged, this, &TfmCalend_grafik::memberChosen);
    connect(ui->btOk, &QPushButton::clicked, this, [this] {
        bt_bool = 1;
        accept();
    });
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui->cbMember2->hide();
    ui->cbMember3->hide();
}

TfmCalend_grafik::~TfmCalend_grafik() = default;

QDateEdit *TfmCalend_grafik::dateEdit(int milestone) const
{
    switch (milestone) {
    case CalendarSchedule::FirstDriving: return ui->deDate1;
    case CalendarSchedule::CityDriving: return ui->deDate2;
    case CalendarSchedule::TheoryExam: return ui->deDate3;
    case CalendarSchedule::GroundExam: return ui->deDate4;
    case CalendarSchedule::CityExam: return ui->deDate5;
    default: return nullptr;
    }
}

void TfmCalend_grafik::prepare(const CalendarSchedule &schedule)
{
    m_schedule = schedule;
    for (QComboBox *c : {ui->cbChairman, ui->cbMember1, ui->cbMember2, ui->cbMember3}) {
        c->clear();
        c->addItems(schedule.people);
        c->setCurrentIndex(-1);
    }
    ui->cbMember2->hide();
    ui->cbMember3->hide();
    const QList<QLabel *> labels{ui->lbDate1, ui->lbDate2, ui->lbDate3, ui->lbDate4, ui->lbDate5};
    for (int m = 0; m < CalendarSchedule::MilestoneCount; ++m) {
        QDateEdit *edit = dateEdit(m);
        if (schedule.first.isValid() && schedule.last.isValid())
            edit->setDateRange(schedule.first, schedule.last);
        edit->setDate(schedule.presetDate(m));
        edit->setVisible(schedule.showsMilestone(m));
        labels[m]->setVisible(schedule.showsMilestone(m));
    }
}

bool TfmCalend_grafik::prepareFor(int groupId)
{
    CalendarSchedule s;
    if (!CalendarSchedule::load(Database::main(), groupId, &s))
        return false;
    prepare(s);
    return true;
}

QDate TfmCalend_grafik::milestoneDate(int milestone) const
{
    const QDateEdit *edit = dateEdit(milestone);
    return edit ? edit->date() : QDate();
}

bool TfmCalend_grafik::milestoneShown(int milestone) const
{
    return m_schedule.showsMilestone(milestone);
}

QString TfmCalend_grafik::chairman() const
{
    return ui->cbChairman->currentIndex() < 0 ? QString() : ui->cbChairman->currentText();
}

QStringList TfmCalend_grafik::members() const
{
    QStringList out;
    for (QComboBox *c : {ui->cbMember1, ui->cbMember2, ui->cbMember3})
        if (!c->isHidden() && c->currentIndex() >= 0)
            out << c->currentText();
    return out;
}

void TfmCalend_grafik::memberChosen()
{
    if (ui->cbMember1->currentIndex() >= 0)
        ui->cbMember2->show();
    if (!ui->cbMember2->isHidden() && ui->cbMember2->currentIndex() >= 0)
        ui->cbMember3->show();
}

void TfmCalend_grafik::showEvent(QShowEvent *event)
{
    bt_bool = 0;
    QDialog::showEvent(event);
}

void TfmCalend_grafik::hideEvent(QHideEvent *event)
{
    ui->cbMember2->hide();
    ui->cbMember3->hide();
    QDialog::hideEvent(event);
}
