#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmBank_details;
}

// "Платежные и банковские реквизиты": the bank columns of the SCHOOL row.
class TfmBank_details : public QDialog
{
    Q_OBJECT
public:
    explicit TfmBank_details(QWidget *parent = nullptr);
    ~TfmBank_details() override;

    void loadFromDatabase();
    // "Обновить реквизиты". True when the row was written.
    bool updateDetails();

signals:
    void schoolChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showBudgetFields(bool budget);

    std::unique_ptr<Ui::TfmBank_details> ui;
};
