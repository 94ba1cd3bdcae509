#include "documents/forms/TfmShablonOpen.h"

#include "ui_TfmShablonOpen.h"

#include "common/DataFolder.h"
#include "documents/TemplateLibrary.h"

TfmShablonOpen::TfmShablonOpen(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmShablonOpen>())
{
    ui->setupUi(this);
    ui->btOpen->setEnabled(false);
    connect(ui->lbDocuments, &QListWidget::currentRowChanged, this,
            [this](int row) { ui->btOpen->setEnabled(row >= 0); });
    connect(ui->btOpen, &QPushButton::clicked, this, &TfmShablonOpen::openDocument);
    connect(ui->lbDocuments, &QListWidget::itemDoubleClicked, this, &TfmShablonOpen::openDocument);
}

TfmShablonOpen::~TfmShablonOpen() = default;

void TfmShablonOpen::setDocuments(const QString &title, const QString &folder, const QStringList &names)
{
    ui->lbTitle->setText(title);
    ui->lbPath->setText(folder);
    ui->lbDocuments->clear();
    ui->lbDocuments->addItems(names);
    ui->btOpen->setEnabled(false);
}

void TfmShablonOpen::showPolice()
{
    setDocuments(TemplateLibrary::policeTitle(), TemplateLibrary::policeFolder(), TemplateLibrary::policeDocuments());
}

void TfmShablonOpen::openDocument()
{
    QListWidgetItem *item = ui->lbDocuments->currentItem();
    if (!item)
        return;
    // Delivered as .rtf with the same base name as the original .doc forms.
    ui->btOpen->setEnabled(false);
    TemplateLibrary::openForEditing(DataFolder::path(ui->lbPath->text() + item->text() + QStringLiteral(".rtf")));
    ui->btOpen->setEnabled(true);
}
