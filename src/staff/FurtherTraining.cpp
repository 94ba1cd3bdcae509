#include "staff/FurtherTraining.h"

#include <QSettings>

namespace FurtherTraining {

const QString NotConfiguredText
    = QStringLiteral("Адрес страницы о повышении квалификации не задан. Его указывают в файле config.ini, "
                     "раздел [fmWorkers], параметр TrainingPage.");

QUrl page(const QString &iniPath)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    const QUrl url(ini.value(QStringLiteral("%1/%2").arg(QLatin1String(Section), QLatin1String(Key)))
                       .toString()
                       .trimmed(),
        QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

} // namespace FurtherTraining
