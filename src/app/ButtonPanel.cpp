#include "app/ButtonPanel.h"

#include "app/Icons.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const char *const Style = R"(
#buttonPanel { background: #ffffff; }
#lbHeading { color: #1f3b5c; font-size: 17pt; font-weight: 600; padding: 0 0 6px 2px;
             border-bottom: 2px solid #d6e8f4; }
#lbHint { color: #8a96a3; font-size: 11pt; }
#buttonColumn { background: #ffffff; }
#buttonColumn QPushButton { text-align: left; padding: 7px 14px 7px 10px; min-height: 28px;
                            border: 1px solid #d3dde8; border-radius: 4px; color: #1e2a36;
                            background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #f3f6fa); }
#buttonColumn QPushButton:hover { border-color: #8db6e2; background: #eaf3fc; }
#buttonColumn QPushButton:pressed { background: #d5e6f7; }
#buttonColumn QPushButton:disabled { color: #a0aab5; background: #f7f9fb; border-color: #e3e8ee; }
)";
} // namespace

ButtonPanel::ButtonPanel(QWidget *parent)
    : QWidget(parent), m_heading(new QLabel(this)), m_hint(new QLabel(this)), m_column(new QWidget),
      m_layout(new QVBoxLayout(m_column)), m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("buttonPanel"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(Style));

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(28, 18, 28, 12);
    v->setSpacing(10);
    m_heading->setObjectName(QStringLiteral("lbHeading"));
    m_heading->setWordWrap(true);
    v->addWidget(m_heading);

    m_hint->setObjectName(QStringLiteral("lbHint"));
    m_hint->setText(QStringLiteral("Выберите раздел в левой части окна"));
    m_hint->setAlignment(Qt::AlignCenter);
    v->addWidget(m_hint, 1);

    m_column->setObjectName(QStringLiteral("buttonColumn"));
    m_layout->setContentsMargins(0, 4, 8, 4);
    m_layout->setSpacing(6);
    m_layout->addStretch(1);
    m_scroll->setWidget(m_column);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setMaximumWidth(760);
    v->addWidget(m_scroll, 1);
    setList(QString(), {}, {});
}

QString ButtonPanel::heading() const { return m_heading->text(); }

void ButtonPanel::setList(const QString &heading, const QList<Navigator::Button> &buttons, const QList<bool> &enabled)
{
    m_heading->setText(heading);
    m_heading->setVisible(!heading.isEmpty());
    // Later, not now: the list may change while one of its buttons is still in its click handler.
    for (QPushButton *old : std::as_const(m_buttons)) {
        m_layout->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    m_buttons.clear();
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const Navigator::Button &b = buttons.at(i);
        auto *button = new QPushButton(appIcon(b.icon), b.caption, m_column);
        button->setObjectName(QStringLiteral("btNav%1").arg(b.number));
        button->setIconSize(QSize(24, 24));
        button->setCursor(Qt::PointingHandCursor);
        button->setEnabled(enabled.value(i, true));
        if (!button->isEnabled())
            button->setToolTip(QStringLiteral("Эта команда станет доступна в следующих версиях программы."));
        const int number = b.number;
        connect(button, &QPushButton::clicked, this, [this, number] { emit pressed(number); });
        m_layout->insertWidget(m_layout->count() - 1, button);
        m_buttons << button;
    }
    m_hint->setVisible(heading.isEmpty() && buttons.isEmpty());
    m_scroll->setVisible(!m_hint->isVisible());
}
