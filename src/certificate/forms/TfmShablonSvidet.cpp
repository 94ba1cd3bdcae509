/*
 * Lets the user pick the certificate layout from the front layouts that CertificateFiles lists. OK
 * sets it in CertificateSettings::current(), the default button also writes it to the stored
 * settings, and edit, open and delete act on layout files through the designer or the file system.
 * reload rebuilds the list in the constructor, on each show and after the designer closes or a
 * file is deleted, keeping the selected name when it still exists. The action buttons are enabled
 * only while a name is selected.
 */
#include "certificate/forms/TfmShablonSvidet.h"
#include "ui_TfmShablonSvidet.h"

#include "certificate/CertificateFiles.h"
#include "certificate/CertificateSettings.h"
#include "certificate/forms/TfmLayoutDesigner.h"
#include "common/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TfmShablonSvidet::TfmShablonSvidet(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmShablonSvidet>())
{
    ui->setupUi(this);
    connect(ui->lwLayouts, &QListWidget::currentRowChanged, this, [this] { enableButtons(); });
    connect(ui->lwLayouts, &QListWidget::itemDoubleClicked, this, [this] { editSelected(); });
    connect(ui->btEdit, &QPushButton::clicked, this, [this] { editSelected(); });
    connect(ui->btOpen, &QPushButton::clicked, this, [this] { openOther(); });
    connect(ui->btDelete, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(ui->btDefault, &QPushButton::clicked, this, [this] { makeDefault(); });
    connect(ui->btHelp, &QPushButton::clicked, this, [] {
        prompter().message(QStringLiteral(
            "Вы можете выбрать один из представленных шаблонов. Если необходимого для Вас шаблона здесь нет, "
            "выберите наиболее подходящий и отредактируйте его. Не забудьте сохранить его (желательно под другим "
            "именем) в папке \"Свидетельство\"! "));
    });
    connect(ui->btOk, &QPushButton::clicked, this, [this] {
        // For this session only; "Использовать по умолчанию" stores it.
        CertificateSettings::current().layoutName = selectedName();
        accept();
    });
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    reload();
}

TfmShablonSvidet::~TfmShablonSvidet() = default;

void TfmShablonSvidet::showEvent(QShowEvent *event)
{
    // Reloads on each show, so layouts added or removed since the last time appear.
    reload();
    QDialog::showEvent(event);
}

void TfmShablonSvidet::reload()
{
    // Keeps the user's selection across a reload; when there is none, the session's layout is
    // preselected.
    const QString keep = selectedName().isEmpty() ? CertificateSettings::current().layoutName : selectedName();
    ui->lwLayouts->clear();
    ui->lwLayouts->addItems(CertificateFiles::frontNames());
    selectName(keep);
    showStatus();
    enableButtons();
}

bool TfmShablonSvidet::selectName(const QString &name)
{
    const auto found = ui->lwLayouts->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) {
        // A name not in the list leaves no current row, so enableButtons disables the actions.
        ui->lwLayouts->setCurrentRow(-1);
        return false;
    }
    ui->lwLayouts->setCurrentItem(found.first());
    return true;
}

QString TfmShablonSvidet::selectedName() const
{
    const QListWidgetItem *item = ui->lwLayouts->currentItem();
    // A current item that is not selected counts as no selection.
    return item && item->isSelected() ? item->text() : QString();
}

void TfmShablonSvidet::showStatus()
{
    // Reads the stored settings, not the session's, so the status shows the saved default even
    // after OK chose another layout for this session.
    const QString name = CertificateSettings::read().layoutName;
    ui->lbStatus->setText(name.isEmpty() ? QStringLiteral("Шаблон по умолчанию не выбран! ")
                                         : QStringLiteral("Шаблон по умолчанию = ") + name);
}

void TfmShablonSvidet::enableButtons()
{
    const bool any = !selectedName().isEmpty();
    for (QPushButton *b : { ui->btEdit, ui->btDelete, ui->btDefault, ui->btOk })
        b->setEnabled(any);
}

void TfmShablonSvidet::design(const QString &path)
{
    // The designer is modal and lives only for this call. When openFile refuses the file it has
    // already shown a message, and nothing is reloaded.
    TfmLayoutDesigner designer(this);
    if (!designer.openFile(path))
        return;
    designer.exec();
    // The designer may have saved new or changed files, so the list is read again.
    reload();
}

void TfmShablonSvidet::editSelected()
{
    if (!selectedName().isEmpty())
        design(CertificateFiles::frontPath(selectedName()));
}

void TfmShablonSvidet::openOther()
{
    const QString file = prompter().openFileName(QStringLiteral("Открыть файл шаблона свидетельств."),
        CertificateFiles::folder(), QStringLiteral("Шаблон св-ва (*.json)"));
    if (!file.isEmpty())
        design(file);
}

void TfmShablonSvidet::deleteSelected()
{
    const QString name = selectedName();
    if (name.isEmpty()
        || !prompter().question(QStringLiteral("Удалить шаблон свидетельства ") + name + QLatin1Char('?'),
            QStringLiteral("Подтверждение операции...")))
        return;
    // Deletes the file behind the chosen name; on failure the list stays as it is and the file
    // error text is shown.
    QFile file(CertificateFiles::frontPath(name));
    if (!file.remove()) {
        prompter().failure(QStringLiteral("Шаблон «%1» не удалён.").arg(name), file.errorString());
        return;
    }
    reload();
}

void TfmShablonSvidet::makeDefault()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    // Only the stored layout name changes; the session gets the same name, so the choice also
    // applies at once.
    CertificateSettings stored = CertificateSettings::read();
    stored.layoutName = name;
    stored.write();
    CertificateSettings::current().layoutName = name;
    showStatus();
}
