#include "documents/forms/TfmNormativ.h"

#include "ui_TfmNormativ.h"

#include "common/DataFolder.h"
#include "documents/TemplateLibrary.h"

namespace {
constexpr int GroupRole = Qt::UserRole;
constexpr int KindRole = Qt::UserRole + 1;
} // namespace

TfmNormativ::TfmNormativ(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmNormativ>())
{
    ui->setupUi(this);
    // The delivered addresses land in config.ini the first time, so that the
    // school sees them and can change them. Should the file be read-only, a
    // document without a file says where its address goes.
    TemplateLibrary::addNormativeSection(DataFolder::configIni());
    for (const TemplateLibrary::Section &g : TemplateLibrary::normativeGroups()) {
        auto *group = new QTreeWidgetItem(ui->tvDocuments, {g.title});
        for (const TemplateLibrary::Entry &e : g.entries) {
            auto *doc = new QTreeWidgetItem(group, {e.name});
            doc->setData(0, GroupRole, g.title);
            doc->setData(0, KindRole, e.kind);
        }
    }
    ui->tvDocuments->expandAll(); // every document in sight at once
    connect(ui->tvDocuments, &QTreeWidget::currentItemChanged, this, &TfmNormativ::selectionChanged);
    connect(ui->btOpen, &QPushButton::clicked, this, &TfmNormativ::openDocument);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
    selectionChanged();
}

TfmNormativ::~TfmNormativ() = default;

void TfmNormativ::selectionChanged()
{
    QTreeWidgetItem *item = ui->tvDocuments->currentItem();
    ui->btOpen->setEnabled(item && item->parent());
    ui->lbStatus->setText(item ? item->text(0) : QString());
}

void TfmNormativ::openDocument()
{
    QTreeWidgetItem *item = ui->tvDocuments->currentItem();
    if (!item || !item->parent())
        return;
    const TemplateLibrary::Entry e{item->text(0), item->data(0, KindRole).toInt()};
    TemplateLibrary::openNormative(item->data(0, GroupRole).toString(), e);
}
