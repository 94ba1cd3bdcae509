#pragma once

#include "driving/DrivingSlots.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmGrafik_hours;
}
class QCheckBox;
class QTimeEdit;

// "Время проведения занятий по вождению": up to eight slots, each ticked or
// not with its start and end. OK appends the set to grafik_hours; the
// default set (row 1) is overwritten by "Сохранить по умолчанию".
class TfmGrafik_hours : public QDialog
{
    Q_OBJECT
public:
    explicit TfmGrafik_hours(QWidget *parent = nullptr);
    ~TfmGrafik_hours() override;

    void setChoices(const QList<DrivingSlots::Choice> &choices);
    QList<DrivingSlots::Choice> choices() const;
    // The key of the set appended by the last OK; 0 before the first.
    qint64 hoursIdd() const { return hours_idd; }

    void saveDefault();
    void confirm();

private:
    std::unique_ptr<Ui::TfmGrafik_hours> ui;
    QList<QCheckBox *> m_ticks;
    QList<QTimeEdit *> m_starts, m_ends;
    qint64 hours_idd = 0;
};
