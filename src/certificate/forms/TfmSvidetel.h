#pragma once

#include "certificate/CertificateStore.h"
#include "certificate/layout/LayoutRenderer.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmSvidetel;
}
class QMenuBar;

// "Печать свидетельства о профессии водителя": a trainee of a group, his
// blank and protocol, and the certificate's front and back printed through
// the preview; the filled front is also kept as a PDF.
class TfmSvidetel : public QDialog
{
    Q_OBJECT
public:
    explicit TfmSvidetel(QWidget *parent = nullptr);
    ~TfmSvidetel() override;

    bool chooseGroup(int groupId);
    bool chooseStudent(int studentId);
    int studentId() const { return m_studentId; }

    // "ПЕЧАТЬ СВИДЕТЕЛЬСТВА": false when nothing was shown.
    bool printCertificate();
    // "ПЕЧАТЬ ОБОРОТА".
    bool printBack();
    // The filled front as a PDF beside the trainee's documents; its path, empty on failure.
    QString savePdf();
    // The protocol number and date as entered.
    bool saveProtocol();

    // Menu "Настройка".
    void chooseLayout();
    void editBackLayout();
    void printSettings();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void loadGroups();
    void groupChosen();
    void studentChosen();
    void protocolChosen();
    void protocolEdited();
    void showOnlyGroup(bool onlyGroup);
    void showLayoutName();
    bool fill(CertificateLayout *layout, LayoutRenderer::Values *values);

    std::unique_ptr<Ui::TfmSvidetel> ui;
    QMenuBar *m_menu = nullptr;
    int m_groupId = 0;
    int m_studentId = 0;
    CertificateStore::Blank m_blank;
};
