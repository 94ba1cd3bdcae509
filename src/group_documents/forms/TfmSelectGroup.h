#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfmSelectGroup;
}
class QStandardItemModel;

// "Выбор группы": picks a current group for the calendar training schedule
// or for the instruction register; the command decides which.
class TfmSelectGroup : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { CalendarSchedule, InstructionRegister };

    // Prints the calendar schedule of a group (its own dialog and template).
    using CalendarPrinter = std::function<void(QWidget *parent, int groupId)>;
    static void setCalendarPrinter(CalendarPrinter printer);

    explicit TfmSelectGroup(QWidget *parent = nullptr);
    ~TfmSelectGroup() override;

    // Title, button and list for the command; the group list is reloaded.
    void prepare(Mode mode);
    Mode mode() const { return m_mode; }
    int currentGroupId() const;
    bool selectGroup(int groupId);
    QStandardItemModel *trainees() const { return m_trainees; }

    void printCalendar(); // "РАСПЕЧАТАТЬ КАЛЕНДАРНЫЙ УЧЕБНЫЙ ГРАФИК"
    void printInstruction(); // "ЛИСТ ПРОВЕДЕНИЯ ИНСТРУКТАЖА"

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void groupChanged();

    std::unique_ptr<Ui::TfmSelectGroup> ui;
    QStandardItemModel *m_trainees;
    Mode m_mode = Mode::InstructionRegister;
};
