#include "app/AppStyle.h"

#include "ui/ScreenFit.h"

#include <QApplication>
#include <QStyleFactory>

namespace AppStyle {

void apply(QApplication &app)
{
    // Fusion looks the same on every desktop, so the screenshots in the guide match.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    const QString tips = QStringLiteral(
        "QToolTip { color: #1e2a36; background-color: #ffffff; border: 1px solid #a9b7c6; padding: 5px; }");
    if (!app.styleSheet().contains(QLatin1String("QToolTip")))
        app.setStyleSheet(app.styleSheet() + tips);
    ScreenFit::install();
}

} // namespace AppStyle
