#pragma once

#include "certificate/CertificateSettings.h"
#include "certificate/layout/LayoutRenderer.h"

class QWidget;

// The print preview of a filled layout, from which the user prints. The
// scan of the blank, when the settings name one, shows under the texts in
// the preview only: it never reaches the printer.
namespace CertificatePreview {

void show(QWidget *parent, const CertificateLayout &layout, const LayoutRenderer::Values &values,
    const CertificateSettings &settings, const QString &title);

} // namespace CertificatePreview
