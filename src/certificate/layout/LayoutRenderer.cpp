/*
 * Draws a certificate layout onto any QPainter device and writes it as a PDF. Positions stay in
 * millimetres until painting: placeOnSheet adds the layout's margins and applies the adjustment's
 * scale and offset. paint then converts to device units by the device's DPI and draws each
 * object's text, either the value given for its name or its own text. writePdf sets up the page
 * from pageLayout with zero margins, because the margins are already part of every position.
 */
#include "certificate/layout/LayoutRenderer.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPaintDevice>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextOption>

namespace LayoutRenderer {

namespace {
constexpr double MinShrink = 0.7;
}

QPageLayout pageLayout(const CertificateLayout &layout)
{
    // The page is given as it lies, so a landscape A5 is 210 × 148 in portrait
    // terms turned: keep QPageSize portrait and say the orientation.
    const QSizeF s = layout.pageSize;
    // For example a 210 × 148 landscape sheet becomes a 148 × 210 page size with landscape
    // orientation.
    const QSizeF portrait(qMin(s.width(), s.height()), qMax(s.width(), s.height()));
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
        layout.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
        QPageLayout::Millimeter);
}

// The scale applies to the margin and the position together, while the offset is added unscaled;
// with margin 10, x 5, scale 1.02 and offset 1 the left edge is at 1 + 15 × 1.02 = 16.3 mm.
QRectF placeOnSheet(const CertificateLayout &layout, const LayoutObject &object, const Adjustment &adjust)
{
    const double k = adjust.scale;
    const QRectF r = object.rect;
    return QRectF(adjust.offset.x() + (layout.margins.left() + r.x()) * k,
        adjust.offset.y() + (layout.margins.top() + r.y()) * k, r.width() * k, r.height() * k);
}

QString textOf(const LayoutObject &object, const Values &values)
{
    const auto it = values.constFind(object.name);
    // A value present for the name replaces the object's text even when it is empty, and the
    // object is then skipped when painting.
    return it == values.constEnd() ? object.text : it.value();
}

void paint(QPainter &painter, const CertificateLayout &layout, const Values &values, const Adjustment &adjust,
    const QImage &background)
{
    QPaintDevice *device = painter.device();
    // A millimetre is DPI/25.4 units; at the PDF's 1200 dpi that is about 47.24.
    const double perMmX = device->logicalDpiX() / 25.4;
    const double perMmY = device->logicalDpiY() / 25.4;
    auto toDevice = [&](const QRectF &mmRect) {
        return QRectF(mmRect.x() * perMmX, mmRect.y() * perMmY, mmRect.width() * perMmX, mmRect.height() * perMmY);
    };

    // save and restore leave the caller's pen, font and opacity as they were.
    painter.save();
    if (!background.isNull()) {
        // The scan covers the whole sheet; faint, so the texts stand out on it.
        painter.setOpacity(0.3);
        painter.drawImage(toDevice(QRectF(QPointF(0, 0), layout.pageSize)), background);
        painter.setOpacity(1.0);
    }
    painter.setPen(Qt::black);
    for (const LayoutObject &o : layout.objects) {
        const QString text = textOf(o, values);
        if (text.isEmpty())
            continue;
        QFont font(o.fontFamily);
        font.setPointSizeF(o.fontSize * adjust.scale);
        font.setBold(o.bold);
        font.setItalic(o.italic);
        font.setUnderline(o.underline);
        const QRectF place = toDevice(placeOnSheet(layout, o, adjust));
        // In an object one line high, a line a little too long is set smaller
        // rather than wrapped below the object, onto the next line of the blank.
        const QFontMetricsF metrics(font, device);
        // Objects lower than 1.8 lines count as one line.
        const bool oneLine = place.height() < 1.8 * metrics.lineSpacing();
        if (oneLine && !text.contains(QLatin1Char('\n'))) {
            const double wide = metrics.horizontalAdvance(text);
            // The shrink factor is the fit ratio with 2% to spare, but never below 0.7. For
            // example a 100 mm place and a 120 mm text give 0.817, so an 8 pt font becomes 6.53
            // pt; a 200 mm text is held at 0.7 and wraps.
            if (wide > place.width() && place.width() > 0)
                font.setPointSizeF(o.fontSize * adjust.scale * qMax(MinShrink, place.width() / wide * 0.98));
        }
        painter.setFont(font);
        QTextOption option(o.alignment);
        option.setWrapMode(QTextOption::WordWrap);
        painter.drawText(place, text, option);
    }
    painter.restore();
}

bool writePdf(const QString &path, const CertificateLayout &layout, const Values &values, const Adjustment &adjust,
    QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(1200);
        pdf.setCreator(QStringLiteral("Tarvelin"));
        pdf.setTitle(QFileInfo(path).completeBaseName());
        pdf.setPageLayout(pageLayout(layout));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            if (error)
                *error = QStringLiteral("PDF не создаётся");
            // Cancelling leaves any existing file at the path as it was.
            file.cancelWriting();
            return false;
        }
        paint(painter, layout, values, adjust);
        painter.end();
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace LayoutRenderer
