#include "app/RibbonGroup.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Longest line a caption may have before it is broken; a longer single word
// keeps its own line.
constexpr int LineLength = 13;
constexpr int MaxLines = 3;
} // namespace

RibbonButton::RibbonButton(QAction *action, QWidget *parent) : QToolButton(parent)
{
    setDefaultAction(action);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // Never squeezed: an elided caption is worse than a ribbon that needs the width.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    if (!action->objectName().isEmpty())
        setObjectName(QStringLiteral("rb") + action->objectName().mid(3)); // actBackup -> rbBackup
    // Take the ribbon's style sheet now: the group's layout keeps the size it
    // first sees, and the padding of the sheet is part of it.
    ensurePolished();
}

QString RibbonButton::wrapCaption(const QString &caption)
{
    const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    for (const QString &w : words) {
        if (!lines.isEmpty() && lines.last().size() + 1 + w.size() <= LineLength)
            lines.last() += QLatin1Char(' ') + w;
        else
            lines << w;
    }
    while (lines.size() > MaxLines) {
        // Join the shortest neighbouring pair until it fits the height of the ribbon.
        int best = 0;
        for (int i = 1; i + 1 < lines.size(); ++i)
            if (lines.at(i).size() + lines.at(i + 1).size() < lines.at(best).size() + lines.at(best + 1).size())
                best = i;
        lines[best] += QLatin1Char(' ') + lines.takeAt(best + 1);
    }
    return lines.join(QLatin1Char('\n'));
}

RibbonGroup::RibbonGroup(const QString &title, QWidget *parent)
    : QFrame(parent), m_buttons(new QHBoxLayout), m_title(new QLabel(title, this))
{
    setObjectName(QStringLiteral("ribbonGroup"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 3, 2, 2);
    v->setSpacing(1);
    m_buttons->setSpacing(0);
    m_buttons->setContentsMargins(0, 0, 0, 0);
    v->addLayout(m_buttons, 1);
    m_title->setObjectName(QStringLiteral("ribbonGroupTitle"));
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    v->addWidget(m_title);
}

QString RibbonGroup::title() const { return m_title->text(); }

RibbonButton *RibbonGroup::addCommand(QAction *action)
{
    if (action->iconText() == action->text())
        action->setIconText(RibbonButton::wrapCaption(action->text()));
    auto *b = new RibbonButton(action, this);
    m_buttons->addWidget(b);
    return b;
}
