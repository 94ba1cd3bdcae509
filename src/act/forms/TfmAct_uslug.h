#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmAct_uslug;
}

// "Распечатать акт о выполнении услуг": a group, then one of its trainees
// who are not expelled, then the act of that trainee.
class TfmAct_uslug : public QDialog
{
    Q_OBJECT
public:
    explicit TfmAct_uslug(QWidget *parent = nullptr);
    ~TfmAct_uslug() override;

    void groupChosen();
    void studentChosen();
    void print();
    // The key of the chosen trainee, 0 when none.
    qint64 currentStudentId() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TfmAct_uslug> ui;
};
