#pragma once

#include <QDate>
#include <QDialog>
#include <QList>

#include <array>
#include <memory>

namespace Ui {
class TfmDateForm;
}
class QDateEdit;
class QLabel;
class QLineEdit;

// "Выбор дат": the due dates and amounts of one to four instalments of a
// price. It only edits them; OK hands them to whoever opened it.
class TfmDateForm : public QDialog
{
    Q_OBJECT
public:
    explicit TfmDateForm(QWidget *parent = nullptr);
    ~TfmDateForm() override;

    // Prepares the rows for the price in parts (1 to 4); the caller shows
    // the dialog.
    void start(int price, int parts, const QDate &today = QDate::currentDate());
    // The price was retyped while the dialog is open.
    void setPrice(int price);

    int num_of_oplata = 0; // rows shown while open

signals:
    // OK: the dates and amounts of the shown rows.
    void scheduleAccepted(const QList<QDate> &dates, const QList<int> &sums);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void applyEvenSplit();
    void updateTotals();
    void dateChanged(int row);
    void confirm();

    std::unique_ptr<Ui::TfmDateForm> ui;
    std::array<QDateEdit *, 4> m_dates{};
    std::array<QLineEdit *, 4> m_sums{};
    std::array<QLabel *, 4> m_dateLabels{};
    std::array<QLabel *, 4> m_sumLabels{};
    int m_price = 0;
    bool m_updating = false;
};
