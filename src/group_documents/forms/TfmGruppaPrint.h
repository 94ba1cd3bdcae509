#pragma once

#include "group_documents/list/GroupListSettings.h"
#include "group_documents/list/GroupListTrainees.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmGruppaPrint;
}
class QListWidgetItem;

// "Печать списка группы": the trainees of a group with the columns the
// user picks, titles and arranges, printed as the group list.
class TfmGruppaPrint : public QDialog
{
    Q_OBJECT
public:
    explicit TfmGruppaPrint(QWidget *parent = nullptr);
    ~TfmGruppaPrint() override;

    // The group shown when the screen opens next (by key); 0 takes the first.
    void setStartGroup(int groupId) { m_startGroup = groupId; }
    int currentGroupId() const;
    bool selectGroup(int groupId);

    const GroupList::Settings &settings() const { return m_settings; }
    GroupList::TraineeModel *trainees() const { return m_model; }
    // The ticked fields in the order their columns stand.
    QList<int> printedFields() const;

    void openSettings(); // "Настройки"
    bool saveSettings(); // "Сохранить настройки"
    void printList(); // "Распечатать список группы"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applySettings();
    void reloadGroups();
    void groupChanged();
    void fieldTicked(QListWidgetItem *item);
    void renameField();
    void columnsMoved();

    std::unique_ptr<Ui::TfmGruppaPrint> ui;
    GroupList::TraineeModel *m_model;
    GroupList::Settings m_settings;
    int m_startGroup = 0;
    bool m_applying = false;
};
