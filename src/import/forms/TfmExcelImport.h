#pragma once

#include "import/TraineeImport.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmExcelImport;
}
class QComboBox;
class QPushButton;
class QTableWidget;

// "Импорт из Excel": reads a workbook (.xlsx, .xls or .csv) into the grid,
// keeps the rows with the names and a real date of birth, shows the others
// with their faulty cells marked, and enrols the kept rows in a group.
class TfmExcelImport : public QDialog
{
    Q_OBJECT

public:
    explicit TfmExcelImport(QWidget *parent = nullptr);
    ~TfmExcelImport() override;

    // The sample workbook delivered in the data folder.
    static QString templatePath();
    static QString helpText();

    // Reads path into the grid as "Открыть файл Excel" does after its dialog.
    bool loadFile(const QString &path);
    void reloadGroups();

    QTableWidget *grid() const;
    QTableWidget *faultyGrid() const;
    QComboBox *groups() const;
    QPushButton *transferButton() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openFile();
    void openTemplate();
    void transfer();
    void showRows();
    void updateTransfer();

    std::unique_ptr<Ui::TfmExcelImport> ui;
    TraineeImport::Checked m_checked;
    int m_columns = TraineeImport::KnownColumns;
};
