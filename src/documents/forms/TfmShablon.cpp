#include "documents/forms/TfmShablon.h"

#include "ui_TfmShablon.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "documents/SampleDocuments.h"
#include "documents/TemplateLibrary.h"

const QString TfmShablon::TemplateHelp = QStringLiteral(
    "Шаблон - документ подготовленный для вставки данных из базы. Слова отмеченные символом '#' - "
    "служебные. Вы можете удалить их, в этом случае автотекст в соответствующее поле вставлен не будет.");
const QString TfmShablon::SampleHelp = QStringLiteral("Образец - не заполненный документ.");

namespace {
constexpr int SectionRole = Qt::UserRole;
constexpr int KindRole = Qt::UserRole + 1;
} // namespace

TfmShablon::TfmShablon(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmShablon>())
{
    ui->setupUi(this);
    for (const TemplateLibrary::Section &s : TemplateLibrary::templateSections()) {
        auto *section = new QTreeWidgetItem(ui->tvTemplates, {s.title});
        for (const TemplateLibrary::Entry &e : s.entries) {
            auto *doc = new QTreeWidgetItem(section, {e.name});
            doc->setData(0, SectionRole, s.title);
            doc->setData(0, KindRole, e.kind);
        }
    }
    ui->tvTemplates->expandAll(); // every document in sight at once
    connect(ui->tvTemplates, &QTreeWidget::currentItemChanged, this, &TfmShablon::selectionChanged);
    connect(ui->btEditTemplate, &QPushButton::clicked, this, &TfmShablon::editTemplate);
    connect(ui->btEditSample, &QPushButton::clicked, this, &TfmShablon::editSample);
    connect(ui->btHelpTemplate, &QToolButton::clicked, this, [] { prompter().message(TemplateHelp); });
    connect(ui->btHelpSample, &QToolButton::clicked, this, [] { prompter().message(SampleHelp); });
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
    selectionChanged();
}

TfmShablon::~TfmShablon() = default;

void TfmShablon::selectionChanged()
{
    QTreeWidgetItem *item = ui->tvTemplates->currentItem();
    const bool document = item && item->parent();
    ui->btEditTemplate->setEnabled(document);
    ui->btEditSample->setEnabled(document);
    ui->lbStatus->setText(item ? item->text(0) : QString());
}

void TfmShablon::editTemplate()
{
    QTreeWidgetItem *item = ui->tvTemplates->currentItem();
    if (!item || !item->parent())
        return;
    const TemplateLibrary::Entry e{item->text(0), item->data(0, KindRole).toInt()};
    TemplateLibrary::openForEditing(DataFolder::path(TemplateLibrary::templatePath(item->data(0, SectionRole).toString(), e)),
                                    QStringLiteral("Файл шаблона не найден!"));
}

void TfmShablon::editSample()
{
    QTreeWidgetItem *item = ui->tvTemplates->currentItem();
    if (!item || !item->parent())
        return;
    const TemplateLibrary::Entry e{item->text(0), item->data(0, KindRole).toInt()};
    SampleDocuments::edit(item->data(0, SectionRole).toString(), e);
}
