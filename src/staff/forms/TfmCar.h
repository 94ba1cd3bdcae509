#pragma once

#include "staff/Vehicle.h"

#include <QDialog>

#include <memory>

class TfmSelect_category;

namespace Ui {
class TfmCar;
}

// "Внести данные о транспортном средстве": adds and edits one vehicle.
class TfmCar : public QDialog
{
    Q_OBJECT
public:
    static const QString AddCaption;
    static const QString UpdateCaption;

    explicit TfmCar(QWidget *parent = nullptr);
    ~TfmCar() override;

    // Add mode with empty fields.
    void startAdd();
    // Update mode with the stored vehicle loaded; false when it cannot be read.
    bool startUpdate(qint64 id);
    bool isUpdating() const { return m_editKey != 0; }
    qint64 editKey() const { return m_editKey; }

    // The save button: true when written. Adding leaves the form open for the
    // next vehicle; updating closes it.
    bool save();

    Vehicles::Vehicle vehicle() const;
    void showVehicle(const Vehicles::Vehicle &v);

signals:
    void saved();
    void summaryRequested();

protected:
    void done(int result) override;

private:
    void clearFields();
    void chooseCategory();

    std::unique_ptr<Ui::TfmCar> ui;
    qint64 m_editKey = 0;
    Vehicles::Vehicle m_loaded;
    TfmSelect_category *m_picker = nullptr;
};
