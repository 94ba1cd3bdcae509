#include "app/ScreenTip.h"

QString screenTip(const QString &header, const QString &description)
{
    QString html = QStringLiteral("<p style=\"margin:0\"><b>%1</b></p>").arg(header.toHtmlEscaped());
    if (!description.isEmpty())
        // A fixed width keeps long descriptions in a compact block instead of one wide line.
        html += QStringLiteral("<table width=\"250\" style=\"margin-top:4px\"><tr><td>%1</td></tr></table>")
                    .arg(description.toHtmlEscaped());
    return html;
}
