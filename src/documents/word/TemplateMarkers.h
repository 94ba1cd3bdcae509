#pragma once

#include <QList>
#include <QString>

class RtfDocument;

// The markers a template holds: "#word#" on its visible text, where the word
// is Latin or Cyrillic letters, digits, '_' and '.', without blanks.
class TemplateMarkers
{
public:
    struct Count
    {
        QString marker; // with its two '#'
        int count = 0;
        bool operator==(const Count &o) const { return marker == o.marker && count == o.count; }
    };

    // In order of first appearance.
    static QList<Count> list(const QString &visibleText);
    static QList<Count> list(const RtfDocument &doc);
    // Reads an RTF file; false with a reason when it cannot be read.
    static bool listFile(const QString &path, QList<Count> *markers, QString *error = nullptr);

    static bool isMarkerChar(QChar c);
};
