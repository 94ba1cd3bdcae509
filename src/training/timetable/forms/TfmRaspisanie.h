#pragma once

#include "training/timetable/TimetableBook.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TfmRaspisanie;
}
class QSortFilterProxyModel;
class TimetableGridModel;

// "Формирование расписания занятий, журнала учета занятий": the classes of
// one group entered row by row against its plan, the correctness check, and
// the printed timetable, class journal and lesson plan, which stay disabled
// until the timetable as it stands has passed the check.
class TfmRaspisanie : public QDialog
{
    Q_OBJECT
public:
    explicit TfmRaspisanie(QWidget *parent = nullptr);
    ~TfmRaspisanie() override;

    // Chooses the group by key, as picking it in the list does.
    void chooseGroup(int groupId);
    int groupId() const { return m_group ? m_group->id : 0; }
    bool checkPassed() const { return Bool_rasp; }
    const QList<Timetable::Lesson> &lessons() const { return m_lessons; }

    void addLesson();
    void deleteLesson();
    void checkTimetable();
    void printTimetable();
    void printJournal();
    void openLessonPlan();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void fillGroups();
    void reloadLessons();
    void setPrintable(bool passed);
    // Reads the rows again and checks them; false when the database failed.
    std::optional<Timetable::Check> freshCheck();
    void showCheck(const Timetable::Check &check);
    void selectLesson(int lessonId);
    void moveTo(int row);
    // Lessons in the order the grid shows them.
    QList<Timetable::Lesson> lessonsInGridOrder() const;
    // The rows still pass the check at the moment of printing.
    bool stillPasses();

    std::unique_ptr<Ui::TfmRaspisanie> ui;
    TimetableGridModel *m_rasp = nullptr;
    QSortFilterProxyModel *m_sorted = nullptr;
    TimetableGridModel *m_theory = nullptr;
    TimetableGridModel *m_practice = nullptr;
    TimetableGridModel *m_overTheory = nullptr;
    TimetableGridModel *m_overPractice = nullptr;
    TimetableGridModel *m_overfull = nullptr;
    std::optional<TimetableBook::Group> m_group;
    QList<Timetable::Lesson> m_lessons;
    QList<TimetableBook::Teacher> m_teachers;
    bool Bool_rasp = false;
    bool m_filling = false;
};
