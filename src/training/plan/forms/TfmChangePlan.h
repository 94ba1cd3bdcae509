#pragma once

#include "training/plan/TrainingPlan.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmChangePlan;
}

// "Редактирование часов плана": the three hours of one plan row. Hours that
// are not whole numbers are refused with a message and the dialog stays
// open; nothing is written then.
class TfmChangePlan : public QDialog
{
    Q_OBJECT
public:
    explicit TfmChangePlan(QWidget *parent = nullptr);
    ~TfmChangePlan() override;

    // Presets subject, cycle and hours from the row to edit.
    void setRow(const TrainingPlan::Row &row);

    // "Обновить часы плана": checks, writes and closes. False when refused
    // or not written (the user has been told why).
    bool updateHours();

    // The hours written by the last update, for the calling screen.
    const TrainingPlan::Hours &savedHours() const { return m_saved; }

private:
    std::unique_ptr<Ui::TfmChangePlan> ui;
    TrainingPlan::Row m_row;
    TrainingPlan::Hours m_saved;
};
