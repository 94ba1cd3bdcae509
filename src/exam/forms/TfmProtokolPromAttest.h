#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmProtokolPromAttest;
}

// "Протокол промежуточной аттестации": group, then teacher, then subject
// and date, each shown once the one before is chosen.
class TfmProtokolPromAttest : public QDialog
{
    Q_OBJECT
public:
    explicit TfmProtokolPromAttest(QWidget *parent = nullptr);
    ~TfmProtokolPromAttest() override;

    void groupChosen();
    void teacherChosen();
    void print();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showSteps();

    std::unique_ptr<Ui::TfmProtokolPromAttest> ui;
};
