#pragma once

#include "certificate/layout/CertificateLayout.h"

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QString>

class QPainter;
class QPageLayout;

// Puts a layout with its texts onto a page. The painter's device is the
// whole sheet (no printer margins of its own): a printer or QPdfWriter set
// up with pageLayout().
namespace LayoutRenderer {

// How a printer's feed differs from the blank: a shift of everything on the
// sheet and a scale around its top-left corner.
struct Adjustment
{
    QPointF offset; // mm
    double scale = 1.0;
};

// Each object's text: values by object name; an object not named there
// prints its own text from the layout.
using Values = QHash<QString, QString>;

QPageLayout pageLayout(const CertificateLayout &layout);

// Where an object lands on the sheet, in mm from its top-left corner.
QRectF placeOnSheet(const CertificateLayout &layout, const LayoutObject &object, const Adjustment &adjust);

// The text an object prints.
QString textOf(const LayoutObject &object, const Values &values);

// Paints the texts; background (a scan of the blank) goes under them,
// faintly, when it is not null: for the preview only. In an object one
// line high, a line too wide is set up to 30 % smaller before it wraps.
void paint(QPainter &painter, const CertificateLayout &layout, const Values &values, const Adjustment &adjust,
    const QImage &background = QImage());

// Writes a one-page PDF; false with the reason.
bool writePdf(const QString &path, const CertificateLayout &layout, const Values &values, const Adjustment &adjust,
    QString *error = nullptr);

} // namespace LayoutRenderer
