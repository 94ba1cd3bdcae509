#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmConnectToDB;
}

// "Соединение с базой данных": asks for the database file. OK is enabled
// exactly while the path names an existing file.
class frmConnectToDB : public QDialog
{
    Q_OBJECT
public:
    explicit frmConnectToDB(QWidget *parent = nullptr);
    ~frmConnectToDB() override;

    QString filePath() const;
    void setFilePath(const QString &path);
    bool button_ok() const { return m_buttonOk; }

    static const QString FileFilter;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateOk();
    void browse();

    std::unique_ptr<Ui::frmConnectToDB> ui;
    bool m_buttonOk = false;
};
