#pragma once

#include <QDialog>

#include <array>
#include <memory>

namespace Ui {
class TfmDays;
}

// "Дни проведения занятий": each OK appends a days row.
class TfmDays : public QDialog
{
    Q_OBJECT
public:
    explicit TfmDays(QWidget *parent = nullptr);
    ~TfmDays() override;

    // The row appended by the last OK; 0 when cancelled.
    int daysId() const { return m_daysId; }
    std::array<bool, 7> ticked() const;
    void setTicked(const std::array<bool, 7> &days);

    void confirm(); // OK
    void cancel();  // "Отмена"

private:
    std::unique_ptr<Ui::TfmDays> ui;
    int m_daysId = 0;
};
