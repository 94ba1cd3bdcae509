#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfmNormativ;
}

// "Нормативные документы": reference documents opened for reading.
class TfmNormativ : public QDialog
{
    Q_OBJECT
public:
    explicit TfmNormativ(QWidget *parent = nullptr);
    ~TfmNormativ() override;

private:
    void selectionChanged();
    void openDocument();

    std::unique_ptr<Ui::TfmNormativ> ui;
};
