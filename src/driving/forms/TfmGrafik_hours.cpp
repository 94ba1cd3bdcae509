/*
 * Dialog with eight slot places, built in code into the grid layout laySlots: a checkbox and start
 * and end time edits in each of rows 1 … 8. Ticking a place shows its time edits and unticking
 * hides them. setChoices and choices move values between the widgets and a DrivingSlots::Choice
 * list. Both buttons validate that list first: saveDefault overwrites set 1 and leaves the dialog
 * open, and confirm appends a new set, keeps its key in hours_idd and accepts.
 */
#include "driving/forms/TfmGrafik_hours.h"
#include "ui_TfmGrafik_hours.h"

#include "common/Prompter.h"
#include "db/Database.h"

#include <QCheckBox>
#include <QTimeEdit>

namespace {

const QString Attention = QStringLiteral("Внимание!");

} // namespace

TfmGrafik_hours::TfmGrafik_hours(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmGrafik_hours>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmGrafik_hours"));
    const QStringList titles{QStringLiteral("Первое занятие"), QStringLiteral("Второе занятие"),
        QStringLiteral("Третье занятие"), QStringLiteral("Четвертое занятие"), QStringLiteral("Пятое занятие"),
        QStringLiteral("Шестое занятие"), QStringLiteral("Седьмое занятие"), QStringLiteral("Восьмое занятие")};
    for (int i = 0; i < DrivingSlots::Places; ++i) {
        auto *tick = new QCheckBox(titles.at(i), this);
        tick->setObjectName(QStringLiteral("chkSlot%1").arg(i + 1));
        auto *start = new QTimeEdit(this);
        auto *end = new QTimeEdit(this);
        start->setObjectName(QStringLiteral("teStart%1").arg(i + 1));
        end->setObjectName(QStringLiteral("teEnd%1").arg(i + 1));
        for (QTimeEdit *t : {start, end}) {
            // A dot separates hours and minutes here; the stored text uses a colon, written by
            // Slot::text.
            t->setDisplayFormat(QStringLiteral("HH.mm"));
            QSizePolicy keep = t->sizePolicy();
            keep.setRetainSizeWhenHidden(true); // the rows do not jump when a slot is unticked
            t->setSizePolicy(keep);
        }
        ui->laySlots->addWidget(tick, i + 1, 0);
        ui->laySlots->addWidget(start, i + 1, 1);
        ui->laySlots->addWidget(end, i + 1, 2);
        connect(tick, &QCheckBox::toggled, this, [start, end](bool on) {
            start->setVisible(on);
            end->setVisible(on);
        });
        m_ticks << tick;
        m_starts << start;
        m_ends << end;
    }
    setChoices(DrivingSlots::builtIn());
    connect(ui->btnSaveDefault, &QPushButton::clicked, this, &TfmGrafik_hours::saveDefault);
    connect(ui->btnOk, &QPushButton::clicked, this, &TfmGrafik_hours::confirm);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmGrafik_hours::~TfmGrafik_hours() = default;

void TfmGrafik_hours::setChoices(const QList<DrivingSlots::Choice> &choices)
{
    // Visibility is set here explicitly because setChecked emits toggled only when the state
    // changes. A box that is already unticked would otherwise leave its time edits showing.
    for (int i = 0; i < DrivingSlots::Places && i < choices.size(); ++i) {
        m_starts.at(i)->setTime(choices.at(i).slot.start);
        m_ends.at(i)->setTime(choices.at(i).slot.end);
        m_ticks.at(i)->setChecked(choices.at(i).ticked);
        m_starts.at(i)->setVisible(choices.at(i).ticked);
        m_ends.at(i)->setVisible(choices.at(i).ticked);
    }
}

QList<DrivingSlots::Choice> TfmGrafik_hours::choices() const
{
    QList<DrivingSlots::Choice> out;
    for (int i = 0; i < DrivingSlots::Places; ++i)
        out << DrivingSlots::Choice{m_ticks.at(i)->isChecked(), {m_starts.at(i)->time(), m_ends.at(i)->time()}};
    return out;
}

void TfmGrafik_hours::saveDefault()
{
    const QList<DrivingSlots::Choice> c = choices();
    if (const QString why = DrivingSlots::validate(c); !why.isEmpty()) {
        prompter().message(why, Attention, Prompter::Icon::Warning);
        return;
    }
    QString error;
    // No message on success; the dialog stays open, so the set can still be confirmed with OK.
    if (!DrivingSlots::saveDefault(Database::main(), DrivingSlots::texts(c), &error))
        prompter().failure(QStringLiteral("Время занятий по умолчанию не сохранено; в базе осталось прежнее."), error);
}

void TfmGrafik_hours::confirm()
{
    const QList<DrivingSlots::Choice> c = choices();
    if (const QString why = DrivingSlots::validate(c); !why.isEmpty()) {
        prompter().message(why, Attention, Prompter::Icon::Warning);
        return;
    }
    QString error;
    const qint64 id = DrivingSlots::append(Database::main(), DrivingSlots::texts(c), &error);
    // On failure the dialog stays open and hours_idd keeps its previous key.
    if (id == 0) {
        prompter().failure(QStringLiteral("Время занятий не записано; график будет создан только после повторной попытки."),
            error);
        return;
    }
    hours_idd = id;
    accept();
}
