#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class Tfmlicense;
}
struct LicenseDetails;

// "Лицензия": the school's educational licence in row 1 of license.
class Tfmlicense : public QDialog
{
    Q_OBJECT
public:
    explicit Tfmlicense(QWidget *parent = nullptr);
    ~Tfmlicense() override;

    void loadFromDatabase();
    // "Обновить". True when the row was written.
    bool updateLicense();
    LicenseDetails entered() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::Tfmlicense> ui;
};
