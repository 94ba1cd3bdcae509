#include "training/forms/TfmDays.h"

#include "ui_TfmDays.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "training/GroupRegister.h"

TfmDays::TfmDays(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmDays>())
{
    ui->setupUi(this);
    QListWidget *list = ui->lwDays;
    list->setFixedHeight(list->sizeHintForRow(0) * list->count() + 2 * list->frameWidth() + 4);
    connect(ui->btOk, &QPushButton::clicked, this, &TfmDays::confirm);
    connect(ui->btCancel, &QPushButton::clicked, this, &TfmDays::cancel);
}

TfmDays::~TfmDays() = default;

std::array<bool, 7> TfmDays::ticked() const
{
    std::array<bool, 7> out{};
    for (int i = 0; i < 7; ++i)
        out[size_t(i)] = ui->lwDays->item(i)->checkState() == Qt::Checked;
    return out;
}

void TfmDays::setTicked(const std::array<bool, 7> &days)
{
    for (int i = 0; i < 7; ++i)
        ui->lwDays->item(i)->setCheckState(days[size_t(i)] ? Qt::Checked : Qt::Unchecked);
}

void TfmDays::confirm()
{
    QString error;
    const int id = GroupRegister::appendDays(Database::main(), ticked(), &error);
    if (id == 0) {
        prompter().failure(QStringLiteral("Дни занятий не сохранены. Данные в базе остались прежними."), error);
        return;
    }
    m_daysId = id;
    setTicked({});
    accept();
}

void TfmDays::cancel()
{
    m_daysId = 0;
    setTicked({});
    reject();
}
