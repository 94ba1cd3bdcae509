#include "maintenance/forms/TfmRestoreBackup.h"

#include "maintenance/DatabaseMaintenance.h"
#include "ui_TfmRestoreBackup.h"

#include "common/AppState.h"
#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/SharedDataSets.h"
#include "maintenance/AutoBackup.h"
#include "maintenance/BackupCopiesModel.h"

#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace {
const QString Caption = QStringLiteral("Восстановление из резервной копии");
QString shown(const QString &path) { return QDir::toNativeSeparators(path); }
}

TfmRestoreBackup::TfmRestoreBackup(const QString &iniPath, SharedDataSets *sets, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfmRestoreBackup>()), m_ini(iniPath), m_sets(sets),
      m_model(new BackupCopiesModel(this))
{
    m_ui->setupUi(this);
    m_ui->tvCopies->setModel(m_model);
    m_ui->tvCopies->verticalHeader()->hide();
    m_ui->tvCopies->horizontalHeader()->setStretchLastSection(true);
    connect(m_ui->btRestore, &QPushButton::clicked, this, [this] {
        if (restoreSelected())
            accept();
    });
    connect(m_ui->tvCopies, &QAbstractItemView::doubleClicked, m_ui->btRestore, &QPushButton::click);
    connect(m_ui->btClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btOpenFolder, &QPushButton::clicked, this, [this] {
        const QString folder = AutoBackup::load(m_ini).folder;
        QDir().mkpath(folder);
        prompter().openExternally(folder);
    });
    reload();
}

TfmRestoreBackup::~TfmRestoreBackup() = default;

void TfmRestoreBackup::reload()
{
    const QString database = AppState::instance().FilePath;
    const AutoBackup::Settings settings = AutoBackup::load(m_ini);
    m_model->setCopies(database.isEmpty() ? QList<AutoBackup::Copy>() : AutoBackup::copies(settings, database));
    m_ui->lbHint->setText(
        m_model->rowCount() == 0
            ? QStringLiteral("Резервных копий базы данных %1 в папке %2 нет.").arg(shown(database), shown(settings.folder))
            : QStringLiteral("Резервные копии базы данных %1. Выберите копию и нажмите «Восстановить».")
                  .arg(shown(database)));
    m_ui->tvCopies->resizeColumnsToContents();
    if (m_model->rowCount() > 0)
        m_ui->tvCopies->selectRow(0);
    m_ui->btRestore->setEnabled(m_model->rowCount() > 0);
}

bool TfmRestoreBackup::restoreSelected()
{
    const QModelIndexList rows = m_ui->tvCopies->selectionModel()->selectedRows();
    const QString database = AppState::instance().FilePath;
    if (rows.isEmpty() || database.isEmpty()) {
        prompter().message(QStringLiteral("Выберите резервную копию."), Caption, Prompter::Icon::Warning);
        return false;
    }
    const AutoBackup::Copy copy = m_model->copyAt(rows.first().row());
    const AutoBackup::Settings settings = AutoBackup::load(m_ini);
    if (!prompter().question(
            QStringLiteral("Восстановить базу данных %1 из резервной копии от %2 (%3)?\n\nТекущее содержимое базы "
                           "данных будет сначала сохранено как копия в папке %4. Изменения, сделанные после "
                           "выбранной копии, пропадут из базы данных.")
                .arg(shown(database), copy.when.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                     BackupCopiesModel::sizeText(copy.size), shown(settings.folder)),
            Caption))
        return false;
    // The sets read from the file being rewritten.
    if (m_sets)
        m_sets->close();
    QString kept;
    QString error;
    const bool ok = AutoBackup::restore(settings, database, copy.path, &kept, &error);
    if (m_sets && Database::main().isOpen())
        for (const QString &e : m_sets->open())
            prompter().failure(QStringLiteral("Не удалось прочитать справочники из базы данных."), e);
    if (!ok) {
        prompter().failure(QStringLiteral("База данных не восстановлена из резервной копии. Текущая база данных "
                                          "не изменена."),
                           error);
        reload();
        return false;
    }
    prompter().message(QStringLiteral("База данных восстановлена из резервной копии %1. Прежнее содержимое "
                                      "сохранено в файле %2.")
                           .arg(shown(copy.path), shown(kept)),
                       Caption, Prompter::Icon::Information);
    return true;
}

void TfmRestoreBackup::run(SharedDataSets *sets, QWidget *parent)
{
    if (AppState::instance().FilePath.isEmpty() || !Database::main().isOpen()) {
        prompter().message(QStringLiteral("Нет открытой базы данных."), Caption, Prompter::Icon::Warning);
        return;
    }
    if (DatabaseMaintenance::onServer()) {
        prompter().message(DatabaseMaintenance::ServerRestoreText, Caption, Prompter::Icon::Information);
        return;
    }
    TfmRestoreBackup dialog(DataFolder::configIni(), sets, parent);
    dialog.exec();
}
