#pragma once

#include <QDialog>

#include <memory>

class QTableView;
class TfmCar;
class VehicleListModel;

namespace Ui {
class TfmCars;
}

// "Сведения о транспортных средствах": the vehicle register. Vehicles are
// added and edited on the input form, deleted here.
class TfmCars : public QDialog
{
    Q_OBJECT
public:
    explicit TfmCars(QWidget *parent = nullptr);
    ~TfmCars() override;

    void reload(bool quiet = false);
    VehicleListModel *model() const { return m_model; }
    QTableView *grid() const;

    void addEntry();
    void editEntry();
    void deleteEntry();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TfmCar *form();
    void updateButtons();

    std::unique_ptr<Ui::TfmCars> ui;
    VehicleListModel *m_model;
};
