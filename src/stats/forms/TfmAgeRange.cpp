#include "stats/forms/TfmAgeRange.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

TfmAgeRange::TfmAgeRange(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAgeRange"));
    setWindowTitle(QStringLiteral("Возрастной диапазон"));
    m_name = new QLineEdit;
    m_from = new QSpinBox;
    m_from->setRange(14, 149);
    m_to = new QSpinBox;
    m_to->setRange(15, 150);
    m_open = new QCheckBox(QStringLiteral("Конец диапазона не ограничен"));
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Название интервала:"), m_name);
    form->addRow(QStringLiteral("Начало диапазона:"), m_from);
    form->addRow(m_open);
    form->addRow(QStringLiteral("Конец диапазона:"), m_to);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The end is always at least a year after the start.
    connect(m_from, &QSpinBox::valueChanged, this, [this](int a) {
        m_to->setMinimum(a + 1);
        m_to->setValue(a + 1);
    });
    connect(m_open, &QCheckBox::toggled, this, [this, form](bool open) { form->setRowVisible(m_to, !open); });
}

void TfmAgeRange::prepare(const QString &name)
{
    m_name->setText(name);
    m_from->setValue(18);
    m_to->setMinimum(19);
    m_to->setValue(19);
    m_open->setChecked(false);
    m_open->setChecked(true);
}

QString TfmAgeRange::rangeName() const { return m_name->text().trimmed(); }
int TfmAgeRange::from() const { return m_from->value(); }
int TfmAgeRange::to() const { return m_open->isChecked() ? 0 : m_to->value(); }
