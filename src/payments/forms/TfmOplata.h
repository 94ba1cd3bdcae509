#pragma once

#include "payments/PaymentBook.h"
#include "payments/PaymentSelection.h"

#include <QColor>
#include <QDialog>

#include <memory>

namespace Ui {
class TfmOplata;
}
class QComboBox;
class QTableWidget;
class TfmOplata_stud;

// "Список оплат за обучение": the groups, the trainees of the chosen group
// with paid, remaining and overdue, their colour marks and the two printed
// lists. Opens the records window of one trainee.
class TfmOplata : public QDialog
{
    Q_OBJECT
public:
    explicit TfmOplata(QWidget *parent = nullptr);
    ~TfmOplata() override;

    // The picker's colours; a stored setting is a position in this list.
    static const QList<QColor> &palette();
    static constexpr int DefaultSelect = 7;  // gray
    static constexpr int DefaultDebtor = 9;  // red
    static constexpr int DefaultDeleted = 11; // yellow

    void reloadGroups();
    void reloadTrainees(bool withExpelled);
    void selectGroup(int row);
    // After a record changed: every trainee of the group, back on the plan.
    void refreshAfterChange(int planId);
    void openRecords();
    void printList(bool debtorsOnly);

    const QList<PaymentBook::TraineeRow> &trainees() const { return m_trainees; }
    const QList<PaymentBook::GroupRow> &groupRows() const { return m_groups; }
    PaymentSelection &selection() { return m_sel; }
    TfmOplata_stud *recordsWindow() const { return m_stud; }
    // Background of a trainee row as painted now.
    QColor traineeColor(int row) const;
    QColor groupColor(int row) const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paint();
    void readColours();
    void writeColours() const;
    QColor colourOf(const QComboBox *box) const;

    std::unique_ptr<Ui::TfmOplata> ui;
    PaymentSelection m_sel;
    TfmOplata_stud *m_stud = nullptr;
    QList<PaymentBook::GroupRow> m_groups;
    QList<PaymentBook::TraineeRow> m_trainees;
    bool m_sized = false;
};
