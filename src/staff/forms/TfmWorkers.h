#pragma once

#include "staff/StaffMember.h"

#include <QDialog>

#include <memory>

class QTableView;
class StaffListModel;
class StaffMemberForm;

namespace Ui {
class TfmWorkers;
}

// "Данные о сотрудниках": the registers of teachers and of instructors.
// Entries are added and edited on their input forms; deleted here.
class TfmWorkers : public QDialog
{
    Q_OBJECT
public:
    explicit TfmWorkers(QWidget *parent = nullptr);
    ~TfmWorkers() override;

    void reload();
    void reload(Staff::Kind kind);
    StaffListModel *model(Staff::Kind kind) const;
    QTableView *grid(Staff::Kind kind) const;

    // The buttons of one register, callable from tests as from the screen.
    void addEntry(Staff::Kind kind);
    void editEntry(Staff::Kind kind);
    void deleteEntry(Staff::Kind kind);
    void openTrainingPage();

protected:
    void showEvent(QShowEvent *event) override;

private:
    StaffMemberForm *form(Staff::Kind kind);
    void formChanged();
    void updateButtons();

    std::unique_ptr<Ui::TfmWorkers> ui;
    StaffListModel *m_prepod;
    StaffListModel *m_instruktor;
};
