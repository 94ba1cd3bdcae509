#pragma once

#include "certificate/layout/CertificateLayout.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>

#include <functional>

// A text object on the designer's sheet. The scene's unit is the
// millimetre and its origin the sheet's corner; the item sits at the
// object's place on the sheet (margins included).
class LayoutObjectItem : public QGraphicsRectItem
{
public:
    LayoutObjectItem(const LayoutObject &object, const QPointF &origin);

    void show(const LayoutObject &object);
    // The object's rectangle as the item now has it, relative to origin.
    QRectF objectRect() const;

    static double snapStep; // mm; 0 when snapping is off
    // Called when the user let go of a move or a resize.
    static std::function<void()> edited;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF handle() const;
    LayoutObject m_object;
    QPointF m_origin;
    bool m_resizing = false;
};

// The sheet at real size with millimetre rulers along the top and the left.
class RulerView : public QGraphicsView
{
public:
    explicit RulerView(QWidget *parent = nullptr);
    void setZoom(double zoom); // 1: real size on the screen
    double zoom() const { return m_zoom; }

    static constexpr int RulerWidth = 22; // px

protected:
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    double m_zoom = 1;
};
