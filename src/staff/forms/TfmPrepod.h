#pragma once

#include "staff/forms/StaffMemberForm.h"

#include <memory>

namespace Ui {
class TfmPrepod;
}

// "Внести данные преподавателя": one theory teacher (table prepod).
class TfmPrepod : public StaffMemberForm
{
    Q_OBJECT
public:
    explicit TfmPrepod(QWidget *parent = nullptr);
    ~TfmPrepod() override;

private:
    std::unique_ptr<Ui::TfmPrepod> ui;
};
