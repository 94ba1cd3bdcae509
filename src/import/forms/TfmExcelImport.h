#pragma once

#include "import/TraineeImport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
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

    // The sample workbook delivered in the data folder.
    static QString templatePath();
    static QString helpText();

    // Reads path into the grid as "Открыть файл Excel" does after its dialog.
    bool loadFile(const QString &path);
    void reloadGroups();

    QTableWidget *grid() const { return m_grid; }
    QTableWidget *faultyGrid() const { return m_faulty; }
    QComboBox *groups() const { return m_groups; }
    QPushButton *transferButton() const { return m_transfer; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openFile();
    void openTemplate();
    void transfer();
    void showRows();
    void updateTransfer();

    QTableWidget *m_grid = nullptr;
    QTableWidget *m_faulty = nullptr;
    QLabel *m_faultyCaption = nullptr;
    QComboBox *m_groups = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_transfer = nullptr;
    TraineeImport::Checked m_checked;
    int m_columns = TraineeImport::KnownColumns;
};
