#pragma once

#include "db/ServerAddress.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmConnectToDB;
}

// "Соединение с базой данных": the database file, or a database on a
// server (address, user, the password typed or recalled from the desktop's
// secret store). OK is enabled exactly while the choice is complete: an
// existing file, or a server database named.
class frmConnectToDB : public QDialog
{
    Q_OBJECT
public:
    explicit frmConnectToDB(QWidget *parent = nullptr);
    ~frmConnectToDB() override;

    QString filePath() const;
    void setFilePath(const QString &path);
    bool button_ok() const { return m_buttonOk; }

    bool isServer() const;
    // The server fields as an address, with the typed password.
    ServerAddress serverAddress() const;
    // Fills the server fields and picks the server; the password field takes
    // address.password.
    void setServerAddress(const ServerAddress &address);
    bool rememberPassword() const;
    void setRememberPassword(bool remember);
    // Offers "Запомнить" only when the program has a secret store.
    void setRememberAvailable(bool available);

    // The remembered choice (a file path or a server address without its
    // password) shown as the dialog opens: the server's kept password is
    // recalled from the store.
    void showChoice(const QString &remembered);

    static const QString FileFilter;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateOk();
    void browse();

    std::unique_ptr<Ui::frmConnectToDB> ui;
    bool m_buttonOk = false;
    bool m_rememberAvailable = false;
};
