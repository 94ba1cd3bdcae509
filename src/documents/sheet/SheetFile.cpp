#include "documents/sheet/SheetFile.h"

#include "documents/sheet/CsvReader.h"
#include "documents/sheet/XlsReader.h"
#include "documents/sheet/XlsxReader.h"

#include <QFile>
#include <QFileInfo>

SheetRead readSheetFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return SheetRead::failure(QStringLiteral("Файл не найден: %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return SheetRead::failure(
            QStringLiteral("Не удалось открыть файл %1: %2").arg(path, file.errorString()));
    const QByteArray head = file.peek(8);
    file.close();

    if (head.startsWith("PK\x03\x04"))
        return readXlsxFile(path);
    // The compound-document signature of Excel 97-2003 workbooks.
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return readXlsFile(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return readCsvFile(path);
    return SheetRead::failure(QStringLiteral("Файл не является книгой Excel (.xlsx) или файлом CSV"));
}
