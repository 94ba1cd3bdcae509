#pragma once

#include <QDate>
#include <QDialog>

#include <array>
#include <memory>

namespace Ui {
class TfmDateForm;
}
class QDateEdit;
class QLabel;
class QLineEdit;
class StudentDraft;

// "Выбор дат": the due dates and amounts of one to four instalments. It
// reads the price and the parts from the trainee draft when it opens and
// writes the schedule back into it on OK.
class TfmDateForm : public QDialog
{
    Q_OBJECT
public:
    explicit TfmDateForm(StudentDraft &draft, QWidget *parent = nullptr);
    ~TfmDateForm() override;

    // Prepares the rows for the draft's price and parts; the caller shows
    // the dialog.
    void start(const QDate &today = QDate::currentDate());
    // The price was retyped while the dialog is open.
    void setPrice(int price);

    int num_of_oplata = 0; // rows shown while open

signals:
    // OK: the draft holds the new schedule.
    void scheduleAccepted();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void applyEvenSplit();
    void updateTotals();
    void dateChanged(int row);
    void confirm();

    std::unique_ptr<Ui::TfmDateForm> ui;
    StudentDraft &m_draft;
    std::array<QDateEdit *, 4> m_dates{};
    std::array<QLineEdit *, 4> m_sums{};
    std::array<QLabel *, 4> m_dateLabels{};
    std::array<QLabel *, 4> m_sumLabels{};
    int m_price = 0;
    bool m_updating = false;
};
