#include "training/forms/TfmHours.h"

#include "ui_TfmHours.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "training/GroupRegister.h"

TfmHours::TfmHours(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmHours>())
{
    ui->setupUi(this);
    for (QTimeEdit *t : {ui->teStart1, ui->teEnd1, ui->teStart2, ui->teEnd2})
        connect(t, &QTimeEdit::timeChanged, ui->btOk, [this] { ui->btOk->setEnabled(true); });
    connect(ui->btOk, &QPushButton::clicked, this, &TfmHours::confirm);
    connect(ui->btCancel, &QPushButton::clicked, this, [this] {
        m_hoursId = 0;
        reject();
    });
    resetTimes();
}

TfmHours::~TfmHours() = default;

void TfmHours::showEvent(QShowEvent *event)
{
    resetTimes();
    QDialog::showEvent(event);
}

void TfmHours::resetTimes()
{
    setTimes(QTime(10, 0), QTime(11, 30), QTime(11, 45), QTime(13, 15));
    m_hoursId = 0;
    ui->btOk->setEnabled(true);
}

void TfmHours::setTimes(const QTime &start1, const QTime &end1, const QTime &start2, const QTime &end2)
{
    ui->teStart1->setTime(start1);
    ui->teEnd1->setTime(end1);
    ui->teStart2->setTime(start2);
    ui->teEnd2->setTime(end2);
}

bool TfmHours::confirm()
{
    const QTime s1 = ui->teStart1->time(), e1 = ui->teEnd1->time();
    const QTime s2 = ui->teStart2->time(), e2 = ui->teEnd2->time();
    const QStringList refusals = GroupRegister::checkClassTimes(s1, e1, s2, e2);
    if (!refusals.isEmpty()) {
        for (const QString &text : refusals)
            prompter().message(text, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        ui->btOk->setEnabled(false);
        return false;
    }
    QString error;
    const int id = GroupRegister::appendHours(Database::main(), s1, e1, s2, e2, &error);
    if (id == 0) {
        prompter().failure(QStringLiteral("Время занятий не сохранено. Данные в базе остались прежними."), error);
        return false;
    }
    m_hoursId = id;
    accept();
    return true;
}
