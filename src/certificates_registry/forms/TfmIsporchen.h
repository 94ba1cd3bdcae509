#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmIsporchen;
}
class TextTableModel;

// "Реестр списанных свидетельств о профессии водителя": every numbered
// blank filtered by state, writing a blank off and cancelling a write-off.
class TfmIsporchen : public QDialog
{
    Q_OBJECT
public:
    explicit TfmIsporchen(QWidget *parent = nullptr);
    ~TfmIsporchen() override;

    void reload();
    qint64 currentId() const;
    void selectBlank(qint64 id);
    void search(const QString &text);
    void writeOff();
    void restore();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void blankChanged();

    std::unique_ptr<Ui::TfmIsporchen> ui;
    TextTableModel *m_blanks;
};
