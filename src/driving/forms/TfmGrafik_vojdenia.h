#pragma once

#include "driving/DrivingDocuments.h"
#include "driving/DrivingSchedule.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TfmGrafik_vojdenia;
}
class DrivingGridModel;
class DrivingWeeksModel;
class TfmGrafik_hours;

// "График учебного вождения": an instructor's weeks, the slots of the chosen
// week with a trainee per weekday, and the papers of the week.
class TfmGrafik_vojdenia : public QDialog
{
    Q_OBJECT
public:
    explicit TfmGrafik_vojdenia(QWidget *parent = nullptr);
    ~TfmGrafik_vojdenia() override;

    void chooseInstructor(qint64 id);
    qint64 instructorId() const { return m_instructor ? m_instructor->id : 0; }
    // The week shown in the slot grid, when there is one.
    std::optional<DrivingSchedule::Week> currentWeek() const;
    void selectWeek(int row);
    DrivingGridModel *grid() const { return m_grid; }
    DrivingWeeksModel *weekList() const { return m_weeks; }
    TfmGrafik_hours *slotDialog() const { return m_hours; }

    void createWeek();
    void saveWeek();
    void duplicateWeek();
    void archiveWeek();
    void restoreWeek();
    void deleteWeek();
    void openSlotDialog();
    void printInstructor();
    void printTrainee();
    void printWaybill(DrivingDocuments::Vehicle kind);
    void exportCalendar();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void fillLists();
    // Reloads the week list and shows the week of monday (the first when
    // not listed); afterChoice also sets the commands of a new instructor.
    void reload(const QDate &monday = {}, bool afterChoice = false);
    void loadSlots();
    void refreshMarks();
    void setWeekCommands();
    void setPickListAll(bool onlyCurrent);
    void setPickListGroup(qint64 groupId);
    // Asks to save pending cell edits; false when the user stays (save refused).
    bool settlePending();
    DrivingDocuments::WeekView view() const;
    QString periodText(const DrivingSchedule::Week &w) const;

    std::unique_ptr<Ui::TfmGrafik_vojdenia> ui;
    DrivingGridModel *m_grid = nullptr;
    DrivingWeeksModel *m_weeks = nullptr;
    TfmGrafik_hours *m_hours = nullptr;
    std::optional<DrivingSchedule::Instructor> m_instructor;
    int m_week = -1;
    bool hoursCheck = false;
    bool m_filling = false;
};
