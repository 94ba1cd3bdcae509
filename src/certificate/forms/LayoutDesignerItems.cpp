/*
 * Graphics items for the layout designer. LayoutObjectItem draws one LayoutObject in millimetres
 * at the sheet's origin plus the object's offset. It can be moved with snapping, resized by a
 * handle at its bottom-right corner, and calls the shared edited callback on each mouse release,
 * while objectRect converts the item back to layout coordinates. RulerView shows the scene at real
 * size for the screen's DPI times the zoom, with millimetre rulers over the top and left edges.
 */
#include "certificate/forms/LayoutDesignerItems.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QTextOption>

#include <cmath>

// One step for every item. A step of 0 or below turns snapping off.
double LayoutObjectItem::snapStep = 0.5;
// Shared by every item; it may be left empty.
std::function<void()> LayoutObjectItem::edited;

namespace {
constexpr double Handle = 1.6; // mm
constexpr double MinSide = 1.0; // mm

// Example with step 0.5: 12.26 becomes round(24.52) * 0.5 = 12.5.
double snap(double v)
{
    const double step = LayoutObjectItem::snapStep;
    return step > 0 ? std::round(v / step) * step : v;
}
} // namespace

LayoutObjectItem::LayoutObjectItem(const LayoutObject &object, const QPointF &origin)
    : m_origin(origin)
{
    // ItemSendsGeometryChanges is what makes itemChange receive ItemPositionChange, and snapping
    // depends on it.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    show(object);
}

void LayoutObjectItem::show(const LayoutObject &object)
{
    m_object = object;
    prepareGeometryChange();
    // The item's rect always starts at (0, 0), and the position carries the offset, so objectRect
    // can recover the layout rectangle from pos().
    setRect(QRectF(QPointF(0, 0), object.rect.size()));
    setPos(m_origin + object.rect.topLeft());
    setToolTip(object.name);
    update();
}

// The inverse of show's mapping; the size comes from the rect, which a resize may have changed.
QRectF LayoutObjectItem::objectRect() const { return QRectF(pos() - m_origin, rect().size()); }

QRectF LayoutObjectItem::handle() const
{
    const QRectF r = rect();
    // A square of Handle millimetres inside the bottom-right corner.
    return QRectF(r.right() - Handle, r.bottom() - Handle, Handle, Handle);
}

QVariant LayoutObjectItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange) {
        // Snapped in the layout's own coordinates, so values stay round in the file.
        const QPointF p = value.toPointF() - m_origin;
        // Example: origin (10, 10) and a drag to (22.3, 15.1). That is (12.3, 5.1) in the layout,
        // snapped to (12.5, 5.0), so the item is placed at (22.5, 15.0).
        return QPointF(snap(p.x()), snap(p.y())) + m_origin;
    }
    return QGraphicsRectItem::itemChange(change, value);
}

void LayoutObjectItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(handle().contains(event->pos()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
    QGraphicsRectItem::hoverMoveEvent(event);
}

void LayoutObjectItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // A left press on the handle starts a resize. Only this item is selected, and the event is
    // accepted without going to the base class, so no move begins.
    m_resizing = event->button() == Qt::LeftButton && handle().contains(event->pos());
    if (m_resizing) {
        scene()->clearSelection();
        setSelected(true);
        event->accept();
        return;
    }
    QGraphicsRectItem::mousePressEvent(event);
}

void LayoutObjectItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_resizing) {
        const QPointF p = event->pos();
        // The far corner snaps in layout coordinates like the position does.
        const QPointF corner = pos() - m_origin + p;
        // Example: the item at layout x 20 and the pointer at local x 7.3 give a corner at 27.3,
        // snapped to 27.5, so the width is 7.5. Neither side goes below MinSide.
        const double w = qMax(MinSide, snap(corner.x()) - (pos().x() - m_origin.x()));
        const double h = qMax(MinSide, snap(corner.y()) - (pos().y() - m_origin.y()));
        prepareGeometryChange();
        setRect(QRectF(0, 0, w, h));
        return;
    }
    QGraphicsRectItem::mouseMoveEvent(event);
}

void LayoutObjectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The callback runs after every release, whether the item was moved, resized or just clicked.
    m_resizing = false;
    QGraphicsRectItem::mouseReleaseEvent(event);
    if (edited)
        edited();
}

void LayoutObjectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF r = rect();
    QPen frame(isSelected() ? QColor(0, 90, 200) : QColor(120, 160, 220));
    frame.setCosmetic(true);
    frame.setStyle(isSelected() ? Qt::SolidLine : Qt::DashLine);
    painter->setPen(frame);
    painter->setBrush(isSelected() ? QBrush(QColor(0, 90, 200, 25)) : QBrush(Qt::NoBrush));
    painter->drawRect(r);

    // Text is laid out in tenths of a millimetre: fonts take whole pixel sizes.
    const bool own = !m_object.text.isEmpty();
    painter->save();
    painter->scale(0.1, 0.1);
    QFont font(m_object.fontFamily);
    // Points are converted to tenths of a millimetre: 12 pt gives 12 * 25.4 / 72 = 4.23 mm, which
    // rounds to 42 tenths, with at least 1.
    font.setPixelSize(qMax(1, qRound(m_object.fontSize * 25.4 / 72 * 10)));
    font.setBold(m_object.bold);
    font.setItalic(m_object.italic);
    font.setUnderline(m_object.underline);
    painter->setFont(font);
    painter->setPen(own ? Qt::black : QColor(110, 110, 110));
    QTextOption option(m_object.alignment);
    option.setWrapMode(QTextOption::WordWrap);
    // The rect is scaled up tenfold to match the painter's 0.1 scale.
    const QRectF tenths(r.x() * 10, r.y() * 10, r.width() * 10, r.height() * 10);
    // An object with no text of its own shows its name in brackets, in grey.
    painter->drawText(tenths, own ? m_object.text : QStringLiteral("[%1]").arg(m_object.name), option);
    painter->restore();

    if (isSelected()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 90, 200));
        painter->drawRect(handle());
    }
}

RulerView::RulerView(QWidget *parent)
    : QGraphicsView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setRenderHint(QPainter::TextAntialiasing);
    setDragMode(QGraphicsView::RubberBandDrag);
    setBackgroundBrush(QColor(160, 160, 160));
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate); // the rulers move with the scroll
    setZoom(1);
}

void RulerView::setZoom(double zoom)
{
    m_zoom = zoom;
    // Real size: the screen's own dots per millimetre.
    setTransform(QTransform::fromScale(logicalDpiX() / 25.4 * zoom, logicalDpiY() / 25.4 * zoom));
    viewport()->update();
}

void RulerView::drawForeground(QPainter *painter, const QRectF &)
{
    // Drawn in the viewport's pixels, over the sheet's top and left edges.
    painter->save();
    // With the transform reset, drawing is in viewport pixels, and mapFromScene gives each
    // millimetre's pixel position under the current scroll and zoom.
    painter->resetTransform();
    const QRect area = viewport()->rect();
    const QColor back(245, 245, 240);
    painter->fillRect(QRect(0, 0, area.width(), RulerWidth - 4), back);
    painter->fillRect(QRect(0, 0, RulerWidth - 4, area.height()), back);
    QFont font = painter->font();
    font.setPixelSize(9);
    painter->setFont(font);
    painter->setPen(QColor(60, 60, 60));
    // With no scene the rect is empty, and each loop draws only the tick at 0.
    const QRectF page = scene() ? scene()->sceneRect() : QRectF();
    for (int mm = 0; mm <= int(page.width()); ++mm) {
        const int x = mapFromScene(QPointF(mm, 0)).x();
        // Ticks are 10 pixels long every centimetre, 6 every 5 mm and 3 otherwise. Labels are
        // drawn from 10 mm onward.
        const int len = mm % 10 == 0 ? 10 : mm % 5 == 0 ? 6 : 3;
        painter->drawLine(x, 0, x, len);
        if (mm % 10 == 0 && mm > 0)
            painter->drawText(QPoint(x + 2, 17), QString::number(mm));
    }
    for (int mm = 0; mm <= int(page.height()); ++mm) {
        const int y = mapFromScene(QPointF(0, mm)).y();
        const int len = mm % 10 == 0 ? 10 : mm % 5 == 0 ? 6 : 3;
        painter->drawLine(0, y, len, y);
        if (mm % 10 == 0 && mm > 0)
            painter->drawText(QPoint(1, y - 2), QString::number(mm));
    }
    painter->restore();
}
