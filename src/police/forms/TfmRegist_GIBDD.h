#pragma once

#include "police/registration/GroupRegistration.h"

#include <QDialog>

#include <memory>

class QComboBox;
class TfmPredmets;

namespace Ui {
class TfmRegist_GIBDD;
}

// "Заявление на регистрацию группы в ГИБДД": a group, three teachers (two
// with their subjects, one for first aid) and up to ten driving instructors,
// all chosen by key; the application is filled from what is chosen. Closing
// forgets every choice.
class TfmRegist_GIBDD : public QDialog
{
    Q_OBJECT
public:
    explicit TfmRegist_GIBDD(QWidget *parent = nullptr);
    ~TfmRegist_GIBDD() override;

    // Lists the open groups and the staff afresh and chooses the group by
    // key (0: none).
    void prepare(int groupId);
    GroupRegistration::Choice choice() const;
    // The subject picker for the first (0) or second (1) teacher; "Отмена"
    // keeps that teacher's subjects.
    void pickSubjects(int teacher);
    void print();
    void groupList();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fitHeight();
    void groupChosen();
    void showSteps();
    void clearChoices();
    QComboBox *instructorBox(int slot) const;
    QComboBox *teacherBox(int slot) const;
    TfmPredmets *picker();

    std::unique_ptr<Ui::TfmRegist_GIBDD> ui;
    TfmPredmets *m_picker = nullptr;
    QString s_prep_1;
    QString s_prep_2;
    int m_category = 0; // of the chosen group: its curriculum gives the subjects
};

// The single dialog of the program, parented to the main window; modal,
// with the group (by key, 0 for none) chosen.
TfmRegist_GIBDD *fmRegistGibdd(QWidget *from);
void openRegistGibdd(QWidget *from, int groupId = 0);
