#pragma once

#include "stats/AgeStatistics.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmGroupChoice;
}
class QListWidget;

// "Выбор учебных групп": the groups of a period moved between the
// available and the chosen list.
class TfmGroupChoice : public QDialog
{
    Q_OBJECT

public:
    explicit TfmGroupChoice(QWidget *parent = nullptr);
    ~TfmGroupChoice() override;
    void prepare();
    QList<int> chosen() const;

    QListWidget *available() const;
    QListWidget *chosenList() const;

private:
    void reload();
    void move(QListWidget *from, QListWidget *to, bool all);
    void updateButtons();

    std::unique_ptr<Ui::TfmGroupChoice> ui;
};
