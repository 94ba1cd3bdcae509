#include "training/forms/CheckedDateEdit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// Shown as a blank: the picker's minimum with an empty special text.
const QDate Blank(1900, 1, 1);
} // namespace

CheckedDateEdit::CheckedDateEdit(QWidget *parent)
    : QWidget(parent), m_check(new QCheckBox(this)), m_edit(new QDateEdit(this)),
      m_remembered(QDate::currentDate())
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_check);
    layout->addWidget(m_edit, 1);
    m_edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_edit->setCalendarPopup(true);
    m_edit->setMinimumDate(Blank);
    m_edit->setSpecialValueText(QStringLiteral(" "));
    m_edit->installEventFilter(this);
    // The text area is a child of its own; a click there must tick too.
    if (auto *text = m_edit->findChild<QLineEdit *>())
        text->installEventFilter(this);
    setFocusProxy(m_edit);

    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        if (m_updating)
            return;
        if (!on && m_edit->date() != Blank)
            m_remembered = m_edit->date();
        showState();
        emit changed();
    });
    connect(m_edit, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (m_updating)
            return;
        if (d != Blank) {
            m_remembered = d;
            if (!m_check->isChecked()) {
                m_updating = true;
                m_check->setChecked(true);
                m_updating = false;
            }
        }
        emit changed();
    });
    setBlank();
}

void CheckedDateEdit::setBlank(const QDate &date)
{
    m_remembered = date.isValid() ? date : QDate::currentDate();
    m_updating = true;
    m_check->setChecked(false);
    showState();
    m_updating = false;
}

void CheckedDateEdit::setDate(const QDate &date)
{
    if (!date.isValid()) {
        setBlank();
        return;
    }
    m_remembered = date;
    m_updating = true;
    m_check->setChecked(true);
    showState();
    m_updating = false;
}

void CheckedDateEdit::setChecked(bool checked)
{
    m_check->setChecked(checked);
}

bool CheckedDateEdit::isChecked() const
{
    return m_check->isChecked();
}

std::optional<QDate> CheckedDateEdit::date() const
{
    if (!m_check->isChecked() || m_edit->date() == Blank)
        return std::nullopt;
    return m_edit->date();
}

void CheckedDateEdit::showState()
{
    const bool was = m_updating;
    m_updating = true;
    m_edit->setDate(m_check->isChecked() ? m_remembered : Blank);
    m_updating = was;
}

namespace {

// Keys that choose a date, as opposed to moving the focus on.
bool picksDate(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
        return true;
    default:
        return !key->text().isEmpty() && key->text().at(0).isDigit();
    }
}

} // namespace

bool CheckedDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_edit || watched->parent() == m_edit) && !m_check->isChecked()) {
        const bool picks = event->type() == QEvent::MouseButtonPress
                           || (event->type() == QEvent::KeyPress && picksDate(static_cast<QKeyEvent *>(event)));
        if (picks)
            m_check->setChecked(true);
    }
    return QWidget::eventFilter(watched, event);
}
