#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmNewSvidetelstvo;
}
class TextTableModel;

// The blanks on hand of a series, runs of new blanks and deleting blanks
// still on hand.
class TfmNewSvidetelstvo : public QDialog
{
    Q_OBJECT
public:
    explicit TfmNewSvidetelstvo(QWidget *parent = nullptr);
    ~TfmNewSvidetelstvo() override;

    void reloadSeries(const QString &select = QString());
    void reloadBlanks();
    void insertRun();
    void deleteOne();
    void deleteRange();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void clearFields();

    std::unique_ptr<Ui::TfmNewSvidetelstvo> ui;
    TextTableModel *m_blanks;
};
