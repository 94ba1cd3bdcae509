#pragma once

#include "stats/AgeStatistics.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QListWidget;
class QPushButton;

// "Выбор учебных групп": the groups of a period moved between the
// available and the chosen list.
class TfmGroupChoice : public QDialog
{
    Q_OBJECT

public:
    explicit TfmGroupChoice(QWidget *parent = nullptr);
    void prepare();
    QList<int> chosen() const;

    QListWidget *available() const { return m_available; }
    QListWidget *chosenList() const { return m_chosen; }

private:
    void reload();
    void move(QListWidget *from, QListWidget *to, bool all);
    void updateButtons();

    QCheckBox *m_useFrom = nullptr;
    QCheckBox *m_useTo = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QCheckBox *m_archived = nullptr;
    QListWidget *m_available = nullptr;
    QListWidget *m_chosen = nullptr;
    QPushButton *m_buttons[4] = {};
    QPushButton *m_ok = nullptr;
};
