#pragma once

#include "training/CalendarSchedule.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class TfmCalend_grafik;
}
class QDateEdit;

// "Календарный график": milestone dates and the attestation commission for
// a group's calendar schedule document. The caller prepares it, runs it
// modally and goes on only when bt_bool is 1.
class TfmCalend_grafik : public QDialog
{
    Q_OBJECT
public:
    explicit TfmCalend_grafik(QWidget *parent = nullptr);
    ~TfmCalend_grafik() override;

    int bt_bool = 0; // 1 once OK was pressed since the dialog was last shown

    // Lists, date limits and presets for the group; hides city driving for
    // the categories that have none.
    void prepare(const CalendarSchedule &schedule);
    bool prepareFor(int groupId);

    QDateEdit *dateEdit(int milestone) const;
    QDate milestoneDate(int milestone) const;
    bool milestoneShown(int milestone) const;
    QString chairman() const;
    // The chosen members in order; a list that is hidden or has no choice is skipped.
    QStringList members() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void memberChosen();

    std::unique_ptr<Ui::TfmCalend_grafik> ui;
    CalendarSchedule m_schedule;
};
