#include "documents/word/TemplateMarkers.h"

#include "documents/word/RtfDocument.h"

#include <QFile>
#include <QHash>

bool TemplateMarkers::isMarkerChar(QChar c)
{
    // Hyphens occur in a few real markers ("#e-mail#").
    if (c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('-')
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
        return true;
    if (!c.isLetter())
        return false;
    const QChar::Script script = c.script();
    return script == QChar::Script_Latin || script == QChar::Script_Cyrillic;
}

QList<TemplateMarkers::Count> TemplateMarkers::list(const QString &text)
{
    QList<Count> out;
    QHash<QString, qsizetype> where;
    const qsizetype n = text.size();
    qsizetype i = text.indexOf(QLatin1Char('#'));
    while (i >= 0 && i < n) {
        qsizetype j = i + 1;
        while (j < n && isMarkerChar(text.at(j)))
            ++j;
        if (j < n && text.at(j) == QLatin1Char('#') && j > i + 1) {
            const QString marker = text.mid(i, j - i + 1);
            const auto it = where.constFind(marker);
            if (it == where.constEnd()) {
                where.insert(marker, out.size());
                out.append({ marker, 1 });
            } else {
                ++out[it.value()].count;
            }
            i = text.indexOf(QLatin1Char('#'), j + 1);
        } else {
            // The '#' that stopped us may open the next marker.
            i = j < n && text.at(j) == QLatin1Char('#') ? j : text.indexOf(QLatin1Char('#'), j);
        }
    }
    return out;
}

QList<TemplateMarkers::Count> TemplateMarkers::list(const RtfDocument &doc)
{
    return list(doc.text());
}

bool TemplateMarkers::listFile(const QString &path, QList<Count> *markers, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Файл не найден: %1").arg(path);
        return false;
    }
    RtfDocument doc;
    if (!doc.read(file.readAll(), error))
        return false;
    if (markers)
        *markers = list(doc);
    return true;
}
