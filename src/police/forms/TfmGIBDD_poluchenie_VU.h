#pragma once

#include "police/licence/LicenceSettings.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace Ui {
class TfmGIBDD_poluchenie_VU;
}

// "Заявление в ГИБДД для получения водительского удостоверения": a trainee
// of a group, the documents attached and handed back, the formats; prints
// the application and the examination sheet. Its choices are kept in
// config.ini, written only by the save button.
class TfmGIBDD_poluchenie_VU : public QDialog
{
    Q_OBJECT
public:
    explicit TfmGIBDD_poluchenie_VU(QWidget *parent = nullptr);
    ~TfmGIBDD_poluchenie_VU() override;

    // The choices as the controls show them now.
    LicenceSettings current() const;
    // Puts settings into the controls; the five texts turn grey again.
    void apply(const LicenceSettings &s);
    // Key of the chosen trainee, 0 when none.
    qint64 currentStudentId() const;
    bool isGrey(const QLineEdit *edit) const;

    void saveSettings();
    void print();

    // The installed printers; tests give their own list.
    void setPrinterList(std::function<QStringList()> printers) { m_printers = std::move(printers); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void groupChosen();
    void studentChosen();
    void setGrey(QLineEdit *edit, bool grey);
    void formatToggled(QRadioButton *a4, QRadioButton *a5, bool on);
    void edited();

    std::unique_ptr<Ui::TfmGIBDD_poluchenie_VU> ui;
    std::array<QLineEdit *, 5> m_edits {}; // Edit1 … Edit5
    std::function<QStringList()> m_printers;
};
