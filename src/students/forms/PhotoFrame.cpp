#include "students/forms/PhotoFrame.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

PhotoFrame::PhotoFrame(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

bool PhotoFrame::setPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        clearPicture();
        return false;
    }
    m_picture = QPixmap::fromImage(image);
    update();
    return true;
}

void PhotoFrame::clearPicture()
{
    m_picture = QPixmap();
    update();
}

void PhotoFrame::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = contentsRect().adjusted(2, 2, -2, -2);
    if (!m_picture.isNull()) {
        // Fill the frame, cutting off what does not fit a 3 × 4 picture.
        const QPixmap scaled = m_picture.scaled(area.size(), Qt::KeepAspectRatioByExpanding,
                                                Qt::SmoothTransformation);
        const QRect source((scaled.width() - area.width()) / 2, (scaled.height() - area.height()) / 2,
                           area.width(), area.height());
        p.drawPixmap(area, scaled, source);
        return;
    }
    p.fillRect(area, QColor(0xee, 0xf2, 0xf6));
    // A head-and-shoulders outline.
    const QColor shape(0xc3, 0xcd, 0xd8);
    p.setPen(Qt::NoPen);
    p.setBrush(shape);
    const int cx = area.center().x();
    const int headR = area.width() / 6;
    const int headY = area.top() + area.height() * 30 / 100;
    p.drawEllipse(QPoint(cx, headY), headR, headR + headR / 6);
    QPainterPath body;
    const int top = headY + headR + headR / 3;
    const int w = area.width() * 62 / 100;
    body.moveTo(cx - w / 2, area.top() + area.height() * 74 / 100);
    body.quadTo(cx - w / 2, top, cx, top);
    body.quadTo(cx + w / 2, top, cx + w / 2, area.top() + area.height() * 74 / 100);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(QColor(0x6b, 0x7a, 0x8c));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    p.setFont(f);
    p.drawText(QRect(area.left(), area.top() + area.height() * 76 / 100, area.width(), area.height() * 24 / 100),
               Qt::AlignCenter | Qt::TextWordWrap, tr("Фото 3×4"));
}

void PhotoFrame::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}
