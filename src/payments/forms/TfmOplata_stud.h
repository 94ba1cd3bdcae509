#pragma once

#include "payments/PaymentBook.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmOplata_stud;
}
struct PaymentSelection;
class PaymentPlanModel;
class PaymentRecordsModel;
class TfmEdit_oplata;

// "Данные об оплате": the payment records and the plan of the trainee chosen
// in the overview; records are added and edited through TfmEdit_oplata.
class TfmOplata_stud : public QDialog
{
    Q_OBJECT
public:
    explicit TfmOplata_stud(PaymentSelection &selection, QWidget *parent = nullptr);
    ~TfmOplata_stud() override;

    // Loads the selection's trainee; the caller shows the window.
    void start();
    // Reloads after a change and puts the grid on the record (0: first).
    void refresh(int recordId);

    int currentRecordId() const;
    const QList<PaymentBook::Record> &records() const;
    TfmEdit_oplata *editor() const { return m_edit; }

    void togglePaid();
    void deleteRecord();
    void editRecord();
    void addRecord();
    void reprint();

signals:
    // A record of the plan changed: the overview recomputes its figures.
    void recordsChanged(int planId);

private:
    void fillRecords();
    void fillPlan();
    void fillFigures();
    void currentMoved();
    void selectRecord(int recordId);
    const PaymentBook::Record *current() const;

    std::unique_ptr<Ui::TfmOplata_stud> ui;
    PaymentSelection &m_sel;
    TfmEdit_oplata *m_edit = nullptr;
    PaymentRecordsModel *m_records = nullptr;
    PaymentPlanModel *m_plan = nullptr;
};
