#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmShowUpdate;
}

// The notice that a newer version is published. "ДА" asks the main window
// to open the update window.
class TfmShowUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit TfmShowUpdate(QWidget *parent = nullptr);
    ~TfmShowUpdate() override;

    void setTexts(const QString &first, const QString &second);
    QString firstText() const;
    QString secondText() const;

signals:
    void updateRequested();

private:
    std::unique_ptr<Ui::TfmShowUpdate> ui;
};
