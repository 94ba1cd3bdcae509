#pragma once

#include "staff/forms/StaffMemberForm.h"

#include <memory>

namespace Ui {
class TfmInstruktor;
}

// "Внести персональные данные автоинструктора": one driving instructor (table Instruktor).
class TfmInstruktor : public StaffMemberForm
{
    Q_OBJECT
public:
    explicit TfmInstruktor(QWidget *parent = nullptr);
    ~TfmInstruktor() override;

private:
    std::unique_ptr<Ui::TfmInstruktor> ui;
};
