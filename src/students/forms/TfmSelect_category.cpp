#include "students/forms/TfmSelect_category.h"

#include "ui_TfmSelect_category.h"

#include "common/Prompter.h"
#include "students/LicenceCategories.h"

#include <QListWidget>

TfmSelect_category::TfmSelect_category(const QSqlDatabase &db, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmSelect_category>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QString error;
    for (const QString &name : LicenceCategories::names(db, &error)) {
        auto *item = new QListWidgetItem(name, ui->lwCategories);
        // Not user-checkable: the click handler below ticks, so a click on the
        // box itself does not tick twice.
        item->setFlags(Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Не удалось прочитать список категорий из базы данных."), error);
    // A click anywhere on the line ticks it.
    connect(ui->lwCategories, &QListWidget::itemClicked, this, [](QListWidgetItem *item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(ui->btOk, &QPushButton::clicked, this, [this] {
        QStringList ticked;
        for (int i = 0; i < ui->lwCategories->count(); ++i)
            if (ui->lwCategories->item(i)->checkState() == Qt::Checked)
                ticked << ui->lwCategories->item(i)->text();
        Selected_category_tc = LicenceCategories::selection(ticked);
        accept();
    });
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmSelect_category::~TfmSelect_category() = default;

bool TfmSelect_category::choose()
{
    const bool ok = exec() == QDialog::Accepted;
    uncheckAll();
    return ok;
}

bool TfmSelect_category::choose(const QString &current)
{
    QStringList codes;
    for (const QString &c : current.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty())
            codes << c.trimmed();
    for (int i = 0; i < ui->lwCategories->count(); ++i) {
        QListWidgetItem *item = ui->lwCategories->item(i);
        item->setCheckState(codes.contains(LicenceCategories::code(item->text())) ? Qt::Checked : Qt::Unchecked);
    }
    return choose();
}

void TfmSelect_category::uncheckAll()
{
    for (int i = 0; i < ui->lwCategories->count(); ++i)
        ui->lwCategories->item(i)->setCheckState(Qt::Unchecked);
}
