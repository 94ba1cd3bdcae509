#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmUpdate;
}
class UpdateCheck;

// "Обновление": the installed and the published version and the published
// change log. It asks the server again every time it is shown.
class TfmUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit TfmUpdate(QWidget *parent = nullptr);
    ~TfmUpdate() override;

    UpdateCheck *check() const { return m_check; }

    static const QString HelpText;
    static const QString OfflineText;
    static const QString StatusText;
    static const QString NotConfiguredText;

signals:
    void checkFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void start();
    void showHelp();

    std::unique_ptr<Ui::TfmUpdate> ui;
    UpdateCheck *m_check;
    bool m_failed = false;
};
