#pragma once

#include "staff/Vehicle.h"

#include <QDialog>
#include <QList>

#include <memory>
#include <optional>

namespace Ui {
class TfmSelect_instr;
}

// "Выберите автоинструктора и ТС": the instructor and the vehicle a driving
// book names. The panel under the lists shows the vehicle's plate.
class TfmSelect_instr : public QDialog
{
    Q_OBJECT
public:
    struct Choice
    {
        qint64 instructorId = 0; // 0 when none was chosen
        QString instructor; // full name
        qint64 carId = 0;
        QString vehicle; // model
        QString number; // registration plate
    };

    explicit TfmSelect_instr(QWidget *parent = nullptr);
    ~TfmSelect_instr() override;

    // Runs the dialog with nothing chosen; nothing when it is cancelled, so
    // the caller makes no document.
    static std::optional<Choice> choose(QWidget *parent);

    // Fills the lists anew and clears the choices.
    void reload();
    Choice choice() const;
    QString shownNumber() const;

private:
    void carChosen();

    std::unique_ptr<Ui::TfmSelect_instr> ui;
    QList<Vehicles::Vehicle> m_cars;
};
