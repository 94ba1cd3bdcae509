#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class TfmShablonOpen;
}

// "Донесения и общие документы": a list of documents of one folder that the
// caller sets; "Открыть" opens the chosen one for editing in place.
class TfmShablonOpen : public QDialog
{
    Q_OBJECT
public:
    explicit TfmShablonOpen(QWidget *parent = nullptr);
    ~TfmShablonOpen() override;

    // folder is relative to the data folder; each document is opened as name + ".rtf".
    void setDocuments(const QString &title, const QString &folder, const QStringList &names);
    void showPolice();

private:
    void openDocument();

    std::unique_ptr<Ui::TfmShablonOpen> ui;
};
