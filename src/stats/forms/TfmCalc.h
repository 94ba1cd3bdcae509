#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

// "Калькулятор": rooms for a teaching load and vehicles for a driving load.
// Each result follows its inputs as they are typed; a line whose inputs do
// not allow it keeps its last result and the tab says why.
class TfmCalc : public QDialog
{
    Q_OBJECT

public:
    explicit TfmCalc(QWidget *parent = nullptr);

    QLineEdit *field(const QString &name) const;
    QComboBox *hours(int which) const { return which == 1 ? m_t1 : m_t2; }
    QLabel *line(int index) const { return m_lines[index]; }
    QLabel *problem(int tab) const { return m_problems[tab]; }

private:
    QLineEdit *addField(class QFormLayout *form, const QString &name, const QString &caption, int digits);
    void recompute();

    QTabWidget *m_tabs = nullptr;
    QComboBox *m_t1 = nullptr;
    QComboBox *m_t2 = nullptr;
    QLabel *m_lines[4] = {};
    QLabel *m_problems[2] = {};
};
