#pragma once

#include "payments/PaymentBook.h"
#include "payments/PaymentRowColours.h"
#include "payments/PaymentSelection.h"

#include <QColor>
#include <QDialog>

#include <memory>

namespace Ui {
class TfmOplata;
}
class QComboBox;
class PaymentGroupsModel;
class PaymentTraineesModel;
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
    static const QList<QColor> &palette() { return PaymentRowColours::palette(); }
    static constexpr int DefaultSelect = PaymentRowColours::DefaultSelect;
    static constexpr int DefaultDebtor = PaymentRowColours::DefaultDebtor;
    static constexpr int DefaultDeleted = PaymentRowColours::DefaultDeleted;

    void reloadGroups();
    void reloadTrainees(bool withExpelled);
    void selectGroup(int row);
    // After a record changed: every trainee of the group, back on the plan.
    void refreshAfterChange(int planId);
    void openRecords();
    void printList(bool debtorsOnly);

    const QList<PaymentBook::TraineeRow> &trainees() const;
    const QList<PaymentBook::GroupRow> &groupRows() const;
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
    PaymentGroupsModel *m_groups = nullptr;
    PaymentTraineesModel *m_trainees = nullptr;
    bool m_sized = false;
    bool m_reloading = false;
};
