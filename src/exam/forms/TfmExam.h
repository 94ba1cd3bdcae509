/*
 * Declares the results window. TfmExam_ocenka edits through it: it reads results() and
 * currentGroupNumber() and calls reloadStudents and selectStudent while it writes.
 */
#pragma once

#include "exam/ExamResults.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmExam;
}
class TextTableModel;

// "Результаты квалификационного экзамена": the current groups and the
// results of the chosen group's trainees, expelled ones included.
class TfmExam : public QDialog
{
    Q_OBJECT
public:
    explicit TfmExam(QWidget *parent = nullptr);
    ~TfmExam() override;

    qint64 currentGroupId() const;
    QString currentGroupNumber() const;
    qint64 currentStudentId() const;
    const QList<ExamResults::Row> &results() const { return m_rows; }
    void selectStudent(qint64 studentId);

    void reloadGroups();
    void reloadStudents();
    void editResults();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void studentChanged();

    std::unique_ptr<Ui::TfmExam> ui;
    TextTableModel *m_groups;
    TextTableModel *m_students;
    // Kept in the same order as the trainee grid's rows and rebuilt only by reloadStudents.
    QList<ExamResults::Row> m_rows;
};
