#pragma once

#include "training/GroupEditor.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmNewGruppa;
}
class GroupListModel;
class TfmDays;
class TfmHours;

// "Создание новой группы": the group register with its create and update
// modes, the grid of all groups and the two sub-dialogs.
class TfmNewGruppa : public QDialog
{
    Q_OBJECT
public:
    explicit TfmNewGruppa(QWidget *parent = nullptr);
    ~TfmNewGruppa() override;

    GroupEditor &editor() { return m_editor; }
    GroupListModel *model() const { return m_model; }
    TfmDays *daysDialog();
    TfmHours *hoursDialog();

    // Loads the group into the form in update mode.
    bool loadGroup(int groupId);
    // "Создать группу" / "Обновить данные о группе"; the saved key or 0.
    int saveGroup();
    // "Очистить".
    void clearForm();
    // "Редактировать группу" and "Удалить группу" on the grid's current row.
    void editCurrent();
    void deleteCurrent();
    // Rereads the grid, keeping groupId current when it is listed.
    void reloadGrid(int groupId = 0);
    GroupInput input() const;

signals:
    // A group was created or updated: pickers of groups refill and show it.
    void groupSaved(int groupId, const QString &number);
    // Any change of the group table (also a deletion).
    void groupsChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillCategories();
    void openDays();
    void openHours();
    void datesChanged();
    void moveTo(int row);
    void updateGridButtons();

    std::unique_ptr<Ui::TfmNewGruppa> ui;
    GroupEditor m_editor;
    GroupListModel *m_model;
    TfmDays *m_days = nullptr;
    TfmHours *m_hours = nullptr;
};
