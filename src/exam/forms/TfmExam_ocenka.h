#pragma once

#include "exam/ExamResults.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmExam_ocenka;
}
class TfmExam;

// The results of one trainee, written the moment a grade or attempt is
// chosen; moves through the results window's list.
class TfmExam_ocenka : public QDialog
{
    Q_OBJECT
public:
    explicit TfmExam_ocenka(QWidget *parent = nullptr);
    ~TfmExam_ocenka() override;

    // Works on the window's current trainee and list.
    void prepare(TfmExam *results);
    qint64 currentStudentId() const;
    int attemptShown(ExamResults::Part part) const;

    void gradeChosen(ExamResults::Part part);
    void stepAttempt(ExamResults::Part part, bool up);
    void overallChosen();
    void moveTo(int index);

private:
    void showCurrent();
    void refreshAttempts();
    void written(bool ok, const QString &error);

    std::unique_ptr<Ui::TfmExam_ocenka> ui;
    TfmExam *m_results = nullptr;
    int m_index = -1;
};
