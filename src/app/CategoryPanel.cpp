#include "app/CategoryPanel.h"

#include "app/NavigatorItem.h"

#include <QToolButton>
#include <QVBoxLayout>

CategoryPanel::CategoryPanel(const QString &title, QWidget *parent)
    : QFrame(parent), m_header(new QToolButton(this)), m_body(new QWidget(this)), m_items(new QVBoxLayout(m_body))
{
    setObjectName(QStringLiteral("categoryPanel"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    m_header->setObjectName(QStringLiteral("categoryHeader"));
    m_header->setText(title);
    m_header->setCheckable(true);
    m_header->setChecked(true);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setArrowType(Qt::DownArrow);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setFocusPolicy(Qt::NoFocus);
    m_header->setCursor(Qt::PointingHandCursor);
    v->addWidget(m_header);

    m_body->setObjectName(QStringLiteral("categoryBody"));
    m_items->setContentsMargins(0, 4, 0, 6);
    m_items->setSpacing(0);
    v->addWidget(m_body);

    connect(m_header, &QToolButton::toggled, this, [this](bool open) { setCollapsed(!open); });
}

QString CategoryPanel::title() const { return m_header->text(); }

void CategoryPanel::addItem(NavigatorItem *item)
{
    item->setParent(m_body);
    m_items->addWidget(item);
}

QList<NavigatorItem *> CategoryPanel::items() const
{
    return m_body->findChildren<NavigatorItem *>(QString(), Qt::FindDirectChildrenOnly);
}

bool CategoryPanel::isCollapsed() const { return m_body->isHidden(); }

void CategoryPanel::setCollapsed(bool collapsed)
{
    m_body->setVisible(!collapsed);
    m_header->setArrowType(collapsed ? Qt::RightArrow : Qt::DownArrow);
    if (m_header->isChecked() == collapsed)
        m_header->setChecked(!collapsed);
}
