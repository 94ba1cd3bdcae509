#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmCalc;
}
class QComboBox;
class QLabel;
class QLineEdit;

// "Калькулятор": rooms for a teaching load and vehicles for a driving load.
// Each result follows its inputs as they are typed; a line whose inputs do
// not allow it keeps its last result and the tab says why.
class TfmCalc : public QDialog
{
    Q_OBJECT

public:
    explicit TfmCalc(QWidget *parent = nullptr);
    ~TfmCalc() override;

    QLineEdit *field(const QString &name) const;
    QComboBox *hours(int which) const;
    QLabel *line(int index) const;
    QLabel *problem(int tab) const;

private:
    void recompute();

    std::unique_ptr<Ui::TfmCalc> ui;
};
