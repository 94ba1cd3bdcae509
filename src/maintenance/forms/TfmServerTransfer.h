#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmServerTransfer;
}

// "Перенести базу на сервер…": asks for the address of an empty database on
// the server and its password, moves the open database file there with a
// progress bar, and tells the outcome. The file itself is only read.
class TfmServerTransfer : public QDialog
{
    Q_OBJECT
public:
    explicit TfmServerTransfer(QWidget *parent = nullptr);
    ~TfmServerTransfer() override;

    // The file to move: the open main database unless set.
    void setSource(const QString &path);
    const QString &source() const { return m_source; }

    // Moves the file to the address typed; true when moved. The outcome is
    // shown in the window and told in a message.
    bool transfer();
    bool isBusy() const { return m_busy; }

public slots:
    // While a move runs, stops it (nothing stays on the server) instead of closing.
    void reject() override;

private:
    void showSource();

    std::unique_ptr<Ui::TfmServerTransfer> m_ui;
    QString m_source;
    bool m_busy = false;
    bool m_stop = false;
};
