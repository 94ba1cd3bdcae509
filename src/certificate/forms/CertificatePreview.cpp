#include "certificate/forms/CertificatePreview.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace CertificatePreview {

void show(QWidget *parent, const CertificateLayout &layout, const LayoutRenderer::Values &values,
    const CertificateSettings &settings, const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    // The layout's positions are from the sheet's corner: no printer margins on top.
    printer.setFullPage(true);
    printer.setPageLayout(LayoutRenderer::pageLayout(layout));
    printer.setDocName(title);
    const QImage scan = settings.background.isEmpty() ? QImage() : QImage(settings.background);
    const LayoutRenderer::Adjustment adjust { settings.offset, settings.scale };

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("certificatePreview"));
    dialog.setWindowTitle(title);
    dialog.resize(1100, 740);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *target) {
        QPainter painter(target);
        // The preview paints into a picture; a real printer or a PDF never gets the scan.
        const bool preview = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Picture;
        LayoutRenderer::paint(painter, layout, values, adjust, preview ? scan : QImage());
    });
    dialog.exec();
}

} // namespace CertificatePreview
