#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmPlan;
}
class PlanModel;
class TfmChangePlan;

// "Учебный план": the plan of one category with its totals, the hours of a
// subject corrected in TfmChangePlan, and the plan printed.
class TfmPlan : public QDialog
{
    Q_OBJECT
public:
    explicit TfmPlan(QWidget *parent = nullptr);
    ~TfmPlan() override;

    // Shows the plan of the category with this key; false when it is not listed.
    bool chooseCategory(int categoryId);
    int categoryId() const; // 0 while none is chosen

    // "Редактировать запись" for the current row (modal).
    void editCurrent();
    // "Распечатать план"; returns the written file, empty when nothing was made.
    QString printPlan();

    PlanModel *model() const { return m_model; }
    TfmChangePlan *changeDialog();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadCategories();
    void categoryChosen();
    void reloadRows(int keepRow);
    void showCurrent();
    void showTotals();
    void placeTotals();
    void moveTo(int row);
    int currentRow() const;

    std::unique_ptr<Ui::TfmPlan> ui;
    PlanModel *m_model = nullptr;
    TfmChangePlan *m_change = nullptr;
};
