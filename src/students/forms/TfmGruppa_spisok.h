#pragma once

#include "students/lists/GroupActions.h"
#include "students/lists/GroupTraineesModel.h"
#include "students/lists/ListGroupsModel.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmGruppa_spisok;
}
class QAction;
class QMenu;
class TfmStudent_del;
class TfmStudentPerevod;

// "Списки обучающихся": the groups, the trainees of the chosen group with
// the photograph, the group actions and the documents of both.
class TfmGruppa_spisok : public QDialog
{
    Q_OBJECT
public:
    explicit TfmGruppa_spisok(QWidget *parent = nullptr);
    ~TfmGruppa_spisok() override;

    ListGroupsModel *groups() const { return m_groups; }
    GroupTraineesModel *trainees() const { return m_trainees; }
    int currentGroupId() const;
    int currentStudentId() const;
    bool selectGroup(int groupId);
    bool selectStudent(int studentId);
    // The photograph shown beside the grid (for tests).
    QString shownPhoto() const { return m_photo; }

    // "OK" with the chosen action.
    void runAction(GroupActions::Action action);
    void editStudent();   // "Редактировать"
    void deleteStudent(); // "Удалить"
    void admissionOrder(); // "Приказ О допуске к практическому вождению в условиях реального ДД"
    void expelStudent();   // "Отчислить/перевести/восстановить"
    void copyStudent();    // "Скопировать в другую группу"
    // The dialogs of the two commands above, made on first use.
    TfmStudent_del *studentDel();
    TfmStudentPerevod *studentPerevod();

    // Shows the lists as they are after the enrolment form corrected a
    // trainee: current groups, the trainee's group, the trainee.
    void showCorrected(int studentId);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reloadGroups(bool withArchived);
    // The group editor saved: the list shows its new number at once.
    void groupsEdited();
    void groupChanged();
    void studentChanged();
    void resetActions();
    QAction *addDocument(QMenu *menu, const QString &text, bool enabled);

    std::unique_ptr<Ui::TfmGruppa_spisok> ui;
    ListGroupsModel *m_groups;
    GroupTraineesModel *m_trainees;
    QString m_photo;
    int m_shownGroup = -1;
    TfmStudent_del *m_studentDel = nullptr;
    TfmStudentPerevod *m_studentPerevod = nullptr;
};
