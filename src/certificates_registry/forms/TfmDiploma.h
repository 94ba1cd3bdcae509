#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmDiploma;
}
class TextTableModel;

// "Реестр свидетельств о професии водителя": the groups, the current
// trainees of the chosen group with their blanks, and the way to issuing,
// new blanks, written-off blanks and the register's papers.
class TfmDiploma : public QDialog
{
    Q_OBJECT
public:
    explicit TfmDiploma(QWidget *parent = nullptr);
    ~TfmDiploma() override;

    qint64 currentGroupId() const;
    qint64 currentStudentId() const;
    void selectGroup(qint64 groupId);
    void selectStudent(qint64 studentId);

    void reloadGroups();
    void reloadStudents();
    void editCertificate();
    void printJournal();
    void printRegister();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void studentChanged();

    std::unique_ptr<Ui::TfmDiploma> ui;
    TextTableModel *m_groups;
    TextTableModel *m_students;
    QList<bool> m_archived;
};
