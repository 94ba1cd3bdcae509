#pragma once

#include "certificate/CertificateSettings.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmPrintSetting;
}

// "Настройки печати" of the certificate: OK applies the values for this
// session, "Сохранить по умолчанию" stores them as well.
class TfmPrintSetting : public QDialog
{
    Q_OBJECT
public:
    explicit TfmPrintSetting(QWidget *parent = nullptr);
    ~TfmPrintSetting() override;

    void showSettings(const CertificateSettings &s);
    CertificateSettings settings() const; // as shown, clamped

private:
    void apply(bool store);
    void showNameLimit();

    std::unique_ptr<Ui::TfmPrintSetting> ui;
    CertificateSettings m_shown;
};
