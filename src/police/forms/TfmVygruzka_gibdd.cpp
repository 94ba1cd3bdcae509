/*
 * Exports one group's candidates into the police workbook. The school's region is typed with
 * suggestions from the address database, and the group comes from a list that is refilled each
 * time the program opens the dialog. Export starts only after three checks pass: the region is not
 * blank, a group is chosen and the template file exists. It then asks where to save, writes
 * through PoliceExport and reports the values the export flagged. The saved file is then handed to
 * the system to open; if it cannot be opened, the user only gets a warning, because the file is
 * already written.
 */
#include "police/forms/TfmVygruzka_gibdd.h"

#include "ui_TfmVygruzka_gibdd.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/RegionSearch.h"
#include "documents/DocumentFill.h"
#include "exam/forms/ExamLists.h"
#include "police/export/PoliceExport.h"
#include "ui/FormLook.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QShowEvent>
#include <QStandardPaths>

namespace {

const QString Caption = QStringLiteral("Выгрузка данных в ГИБДД");
const QString CheckCaption = QStringLiteral("Внимание!");
// A long list goes into the box's details; the box itself stays on the screen.
constexpr int ListedInBox = 12;

} // namespace

const QString TfmVygruzka_gibdd::HelpText
    = QStringLiteral("Начните вводить первые буквы региона.\r\n Выберите вариант из предложенного.");
const QString TfmVygruzka_gibdd::HelpCaption = QStringLiteral("Пояснение:");

TfmVygruzka_gibdd::TfmVygruzka_gibdd(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmVygruzka_gibdd>())
{
    ui->setupUi(this);
    // The region field gets a search over the address database that is given the text typed so
    // far; the database handle is fetched on each search rather than held by the dialog.
    ui->edRegion->setSearch(
        [](const QString &typed) { return RegionSearch::find(Database::address(), typed); });
    connect(ui->btHelp, &QToolButton::clicked, this,
        [] { prompter().message(HelpText, HelpCaption, Prompter::Icon::Information); });
    connect(ui->btGenerate, &QPushButton::clicked, this, &TfmVygruzka_gibdd::generate);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
    FormLook::fitToContents(this, 520);
}

TfmVygruzka_gibdd::~TfmVygruzka_gibdd() = default;

void TfmVygruzka_gibdd::showEvent(QShowEvent *event)
{
    // The base class runs first so the window is shown before the list is rebuilt.
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window.
    // Only a show asked for by the program refills the groups and moves focus, so restoring the
    // window does not disturb what the user is doing.
    if (event->spontaneous())
        return;
    reloadGroups();
    ui->edRegion->setFocus();
}

// Groups may have been added or archived since the last opening; the one
// chosen stays chosen while it is listed.
void TfmVygruzka_gibdd::reloadGroups()
{
    // The key is read before the refill replaces the items. If the group is no longer listed,
    // findData gives -1 and the box is left with no selection, which generate then refuses.
    const QVariant chosen = ui->cbGroup->currentData();
    ExamLists::fillGroups(ui->cbGroup);
    if (chosen.isValid())
        ui->cbGroup->setCurrentIndex(ui->cbGroup->findData(chosen));
}

void TfmVygruzka_gibdd::generate()
{
    // Refused before a file is asked for, so that no choice is wasted.
    const QString region = ui->edRegion->text().trimmed();
    if (region.isEmpty()) {
        prompter().message(QStringLiteral("Введите регион нахождения автошколы!"));
        return;
    }
    // With no current item the data would be invalid, so the index is checked first; a key of 0 or
    // below counts as no group.
    const int group = ui->cbGroup->currentIndex() < 0 ? 0 : ui->cbGroup->currentData().toInt();
    if (group <= 0) {
        prompter().message(QStringLiteral("Выберите группу!"));
        return;
    }
    // The template is looked for in the data folder before the save dialog opens, so a missing
    // template stops the export before the user picks a name.
    const QString templatePath = DataFolder::path(PoliceExport::TemplateFile);
    if (!QFileInfo(templatePath).isFile()) {
        prompter().message(
            DocumentFill::MissingTemplateText, DocumentFill::MissingTemplateCaption, Prompter::Icon::Warning);
        return;
    }
    // The dialog would open its parent folder when Documents is not there yet.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty())
        QDir().mkpath(documents);
    // The proposed name is built from the group's displayed text and today's date and placed in
    // Documents.
    const QString proposed = QDir(documents).filePath(
        PoliceExport::defaultFileName(ui->cbGroup->currentText(), QDate::currentDate()));
    const QString chosen = prompter().saveFileName(
        QStringLiteral("Сохранить как..."), proposed, QStringLiteral("Книга Excel (*.xlsx)"));
    if (chosen.isEmpty())
        return;
    // The path from the dialog is passed through the workbook-suffix helper, and the write, the
    // report and the opening all use the result.
    const QString target = PoliceExport::withWorkbookSuffix(chosen);

    const PoliceExport::Outcome outcome
        = PoliceExport::write(Database::main(), Database::address(), group, region, templatePath, target);
    if (!outcome.ok) {
        prompter().failure(QStringLiteral("Файл выгрузки не сформирован."), outcome.error);
        return;
    }
    // The report box comes before the file is opened, so the user sees the flagged values first.
    tell(target, PoliceExport::problemLines(outcome.problems));
    if (!prompter().openExternally(target))
        prompter().message(
            QStringLiteral("Файл сохранён, но не открыт: %1").arg(QDir::toNativeSeparators(target)), Caption,
            Prompter::Icon::Warning);
}

void TfmVygruzka_gibdd::tell(const QString &path, const QStringList &problems)
{
    const QString saved = QStringLiteral("Данные группы %1 выгружены в файл %2")
                              .arg(ui->cbGroup->currentText(), QDir::toNativeSeparators(path));
    if (problems.isEmpty()) {
        prompter().message(saved, Caption, Prompter::Icon::Information);
        return;
    }
    // Example: 15 problems show the first 12 plus a line saying 3 more, and all 15 go into the
    // details. With 12 or fewer, all of them are in the text and no details are attached.
    QStringList shown = problems.mid(0, ListedInBox);
    if (problems.size() > ListedInBox)
        shown << QStringLiteral("… и ещё %1 (все — в подробностях)").arg(problems.size() - ListedInBox);
    const QString text = saved + QStringLiteral("\n\nЭти значения ГИБДД может не принять, проверьте их:\n")
        + shown.join(u'\n');
    if (problems.size() > ListedInBox)
        prompter().detailedMessage(text, problems.join(u'\n'), CheckCaption, Prompter::Icon::Warning);
    else
        prompter().message(text, CheckCaption, Prompter::Icon::Warning);
}
