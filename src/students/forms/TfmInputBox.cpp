#include "students/forms/TfmInputBox.h"

#include "ui_TfmInputBox.h"

#include "ui/FormLook.h"

#include <QPushButton>

TfmInputBox::TfmInputBox(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmInputBox>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    FormLook::greyHints(this);
    connect(ui->edValue, &QLineEdit::textChanged, this, &TfmInputBox::updateOk);
    connect(ui->btOk, &QPushButton::clicked, this, [this] {
        m_text = ui->edValue->text().trimmed();
        accept();
    });
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmInputBox::~TfmInputBox() = default;

void TfmInputBox::setup(const QString &label, const QString &hint)
{
    ui->lbText->setText(label);
    ui->edValue->clear();
    ui->edValue->setPlaceholderText(hint);
    m_text.clear();
    updateOk();
}

void TfmInputBox::updateOk()
{
    const QString t = ui->edValue->text().trimmed();
    ui->btOk->setEnabled(!t.isEmpty() && t != ui->edValue->placeholderText());
}

QString TfmInputBox::ask(QWidget *parent, const QString &label, const QString &hint)
{
    TfmInputBox box(parent);
    box.setup(label, hint);
    return box.exec() == QDialog::Accepted ? box.InputBox_text() : QString();
}
