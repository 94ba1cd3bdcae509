// Reads arbitrary bytes as RTF. When they are accepted, the document is
// filled the way a document command would fill it and written out; what we
// write must read back, and an untouched document must write back unchanged.

#include "documents/word/TemplateMarkers.h"
#include "documents/word/WordDocument.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    WordDocument doc;
    if (!doc.load(input))
        return 0;
    if (doc.toRtf() != input)
        std::abort();

    const auto markers = TemplateMarkers::list(doc.original());
    for (const TemplateMarkers::Count &m : markers) {
        doc.moveToStart();
        doc.findAndReplace(m.marker, QStringLiteral("{\\}#x# Ю\n\U0001F600"));
    }
    doc.moveToStart();
    if (!markers.isEmpty())
        doc.findAndReplace(markers.first().marker, QString());
    const int made = doc.createTable(2, 3);
    if (made > 0) {
        doc.setCellText(made, 1, 1, QStringLiteral("№ {1}"));
        doc.mergeCells(made, 2, 1, 2, 2);
        doc.setCellFont(made, 1, 2, WordFont { QStringLiteral("Arial"), 9, true });
    }
    for (int t = 1; t <= doc.tableCount(); ++t) {
        if (t == made)
            continue;
        doc.appendRow(t);
        doc.setCellText(t, doc.rowCount(t), 1, QStringLiteral("строка"));
        doc.setCellText(t, 1, 1, QStringLiteral("шапка"));
        doc.setCellFont(t, 1, 1, WordFont { QString(), 8, false, true });
    }
    doc.insertGroup(QByteArrayLiteral("{\\pict\\pngblip\\picw1\\pich1 00}"));

    RtfDocument again;
    QString error;
    if (!again.read(doc.toRtf(), &error))
        std::abort();
    return 0;
}
