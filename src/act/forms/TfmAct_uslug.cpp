#include "act/forms/TfmAct_uslug.h"

#include "ui_TfmAct_uslug.h"

#include "act/ServiceAct.h"
#include "certificates_registry/forms/RegisterCommon.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "exam/forms/ExamLists.h"

#include <QShowEvent>

TfmAct_uslug::TfmAct_uslug(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmAct_uslug>())
{
    ui->setupUi(this);
    connect(ui->cbGroup, &QComboBox::currentIndexChanged, this, &TfmAct_uslug::groupChosen);
    connect(ui->cbStudent, &QComboBox::currentIndexChanged, this, &TfmAct_uslug::studentChosen);
    connect(ui->btPrint, &QPushButton::clicked, this, &TfmAct_uslug::print);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
}

TfmAct_uslug::~TfmAct_uslug() = default;

void TfmAct_uslug::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    ExamLists::fillGroups(ui->cbGroup);
    const QSignalBlocker block(ui->cbStudent);
    ui->cbStudent->clear();
    ui->lbStudent->setVisible(false);
    ui->cbStudent->setVisible(false);
    ui->btPrint->setEnabled(false);
}

void TfmAct_uslug::groupChosen()
{
    const qint64 group = ui->cbGroup->currentData().toLongLong();
    QString error;
    const auto list = ServiceAct::trainees(Database::main(), group, &error);
    if (!list)
        prompter().failure(QStringLiteral("Список обучающихся группы не прочитан."), error);
    const QSignalBlocker block(ui->cbStudent);
    ui->cbStudent->clear();
    for (const ServiceAct::Trainee &t : list.value_or(QList<ServiceAct::Trainee>()))
        ui->cbStudent->addItem(t.name, t.id);
    ui->cbStudent->setCurrentIndex(-1);
    ui->lbStudent->setVisible(group > 0);
    ui->cbStudent->setVisible(group > 0);
    ui->btPrint->setEnabled(false);
}

void TfmAct_uslug::studentChosen()
{
    ui->btPrint->setEnabled(currentStudentId() > 0);
}

qint64 TfmAct_uslug::currentStudentId() const
{
    return ui->cbStudent->currentIndex() < 0 ? 0 : ui->cbStudent->currentData().toLongLong();
}

void TfmAct_uslug::print()
{
    const qint64 student = currentStudentId();
    if (!student || !RegisterCommon::checkTemplate(ServiceAct::Template))
        return;
    ServiceAct::Result r = ServiceAct::make(Database::main(), student, QDate::currentDate());
    if (!r.refusal.isEmpty()) {
        prompter().message(r.refusal, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return;
    }
    RegisterCommon::showDocument(
        std::move(r.document), QStringLiteral("Акт о выполнении услуг не сформирован."), r.error);
}
