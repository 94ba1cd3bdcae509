#pragma once

#include <QDialog>
#include <QTime>

#include <memory>

namespace Ui {
class TfmHours;
}
class QTimeEdit;

// "Время проведения занятий": each OK appends an hours row.
class TfmHours : public QDialog
{
    Q_OBJECT
public:
    explicit TfmHours(QWidget *parent = nullptr);
    ~TfmHours() override;

    // The row appended by the last OK; 0 when cancelled.
    int hoursId() const { return m_hoursId; }
    void setTimes(const QTime &start1, const QTime &end1, const QTime &start2, const QTime &end2);

    bool confirm(); // OK; false when refused
    void resetTimes();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TfmHours> ui;
    int m_hoursId = 0;
};
