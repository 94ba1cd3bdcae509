#pragma once

#include <QDialog>

#include <memory>

class BackupCopiesModel;
class SharedDataSets;

namespace Ui {
class TfmRestoreBackup;
}

// "Восстановить из резервной копии…": the copies of the open database with
// their dates and sizes; the chosen one is written into the database after
// a question, the current content being kept as a copy first.
class TfmRestoreBackup : public QDialog
{
    Q_OBJECT
public:
    TfmRestoreBackup(const QString &iniPath, SharedDataSets *sets, QWidget *parent = nullptr);
    ~TfmRestoreBackup() override;

    BackupCopiesModel *model() const { return m_model; }
    void reload();
    // Asks, restores the selected copy and tells the outcome; true when restored.
    bool restoreSelected();

    // The command of the application menu.
    static void run(SharedDataSets *sets, QWidget *parent);

private:
    std::unique_ptr<Ui::TfmRestoreBackup> m_ui;
    QString m_ini;
    SharedDataSets *m_sets;
    BackupCopiesModel *m_model;
};
