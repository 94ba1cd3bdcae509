#pragma once

#include "group_documents/list/EnrolmentOrder.h"
#include "staff/Vehicle.h"

#include <QDialog>
#include <QList>

#include <memory>

namespace Ui {
class TfmPricazZajisl;
}
class QComboBox;

// "Приказ о зачислении на обучение": the group, its leading teacher and up
// to ten instructors with their vehicles. Each instructor list appears once
// the one before it is chosen.
class TfmPricazZajisl : public QDialog
{
    Q_OBJECT
public:
    explicit TfmPricazZajisl(QWidget *parent = nullptr);
    ~TfmPricazZajisl() override;

    // The group chosen when the screen opens next (by key).
    void setStartGroup(int groupId) { m_startGroup = groupId; }
    int currentGroupId() const;
    QComboBox *instructorBox(int k) const { return m_instructors.value(k); } // 0-based
    QComboBox *vehicleBox(int k) const { return m_vehicles.value(k); }
    // The chosen pairs in list order.
    QList<EnrolmentOrder::Pair> pairs() const;

    void printOrder();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void reloadLists();
    void instructorChosen(int k);
    void resetPairs();

    std::unique_ptr<Ui::TfmPricazZajisl> ui;
    QList<QComboBox *> m_instructors;
    QList<QComboBox *> m_vehicles;
    QList<Vehicles::Vehicle> m_cars;
    int m_startGroup = 0;
};
