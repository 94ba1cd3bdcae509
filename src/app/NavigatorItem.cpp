#include "app/NavigatorItem.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr int IconSize = 32;
constexpr int IconLeft = 26;
constexpr int MarkerOffset = 18; // the marker stands this far left of the icon
constexpr int Gap = 10;
constexpr int RowHeight = 38;
constexpr int LowestRow = 24;
} // namespace

NavigatorItem::NavigatorItem(const QString &caption, const QIcon &icon, bool captionClickable, QWidget *parent)
    : QWidget(parent), m_caption(caption), m_icon(icon), m_captionClickable(captionClickable)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(caption);
}

QSize NavigatorItem::sizeHint() const
{
    QFont bold = font();
    bold.setBold(true);
    return {IconLeft + IconSize + Gap + QFontMetrics(bold).horizontalAdvance(m_caption) + 12, m_rowHeight};
}

int NavigatorItem::fullRowHeight() { return RowHeight; }

void NavigatorItem::setRowHeight(int height)
{
    height = std::clamp(height, LowestRow, RowHeight);
    if (height == m_rowHeight)
        return;
    m_rowHeight = height;
    updateGeometry();
    update();
}

QRect NavigatorItem::iconRect() const
{
    // The caption stays where it is in any row height, so a smaller icon is
    // centred in the place of the full one.
    const int size = std::min(IconSize, m_rowHeight - (RowHeight - IconSize));
    return {IconLeft + (IconSize - size) / 2, (height() - size) / 2, size, size};
}

QRect NavigatorItem::captionRect() const
{
    const int x = IconLeft + IconSize + Gap;
    // Measured in bold, so the caption of the current icon fits as well.
    QFont bold = font();
    bold.setBold(true);
    const int w = std::min(QFontMetrics(bold).horizontalAdvance(m_caption) + 4, width() - x);
    const int h = fontMetrics().height() + 4;
    return {x, (height() - h) / 2, std::max(w, 0), h};
}

QRect NavigatorItem::markerRect() const
{
    const QRect icon = iconRect();
    return {icon.left() - MarkerOffset, icon.center().y() - 6, 8, 12};
}

bool NavigatorItem::overTarget(const QPoint &pos) const
{
    return iconRect().contains(pos) || captionRect().contains(pos);
}

void NavigatorItem::updateHover(const QPoint &pos)
{
    const bool hover = isEnabled() && overTarget(pos);
    const bool clickable = isEnabled() && (iconRect().contains(pos) || (m_captionClickable && captionRect().contains(pos)));
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
}

void NavigatorItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect icon = iconRect();
    QRect band = icon.adjusted(-3, -3, 3, 3);
    band.setRight(captionRect().right() + 6);
    if (m_current && !m_hover) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 120));
        p.drawRoundedRect(QRectF(band), 4, 4);
    }
    if (m_hover) {
        p.setPen(QColor(0x8d, 0xb6, 0xe2));
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawRoundedRect(QRectF(band).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        const QRectF m = markerRect();
        QPainterPath arrow;
        arrow.moveTo(m.topLeft());
        arrow.lineTo(m.right(), m.center().y());
        arrow.lineTo(m.bottomLeft());
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe0, 0x7b, 0x16));
        p.drawPath(arrow);
    }
    m_icon.paint(&p, icon, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    p.setPen(isEnabled() ? QColor(0x1e, 0x2a, 0x36) : QColor(0x8a, 0x96, 0xa3));
    if (m_current) {
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
    }
    p.drawText(captionRect(), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
}

void NavigatorItem::setCurrent(bool current)
{
    if (current != m_current) {
        m_current = current;
        update();
    }
}

void NavigatorItem::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void NavigatorItem::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    // The release that ends a double-click is not another click.
    if (m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return;
    }
    if (!wasPressed || event->button() != Qt::LeftButton || !isEnabled())
        return;
    const QPoint pos = event->position().toPoint();
    if (iconRect().contains(pos))
        emit iconClicked(m_caption);
    else if (captionRect().contains(pos))
        emit captionClicked(m_caption);
}

void NavigatorItem::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    m_afterDoubleClick = true;
    if (iconRect().contains(event->position().toPoint()))
        emit iconDoubleClicked(m_caption);
}

void NavigatorItem::mouseMoveEvent(QMouseEvent *event)
{
    updateHover(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void NavigatorItem::leaveEvent(QEvent *event)
{
    if (m_hover) {
        m_hover = false;
        update();
    }
    QWidget::leaveEvent(event);
}

void NavigatorItem::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}
