#include "documents/sheet/CsvReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// clang-format off
const char16_t kWindows1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};
// clang-format on

QString decode(const QByteArray &data)
{
    QByteArray bytes = data;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return fromWindows1251(bytes);
}

QChar detectSeparator(const QString &text)
{
    int semicolons = 0, commas = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u',')
            ++commas;
    }
    return commas > semicolons ? QChar(u',') : QChar(u';');
}

SheetRead unclosedQuote(qsizetype line)
{
    return SheetRead::failure(
        QStringLiteral("Файл CSV повреждён: кавычка, открытая в строке %1, не закрыта").arg(line));
}

} // namespace

QString fromWindows1251(const QByteArray &bytes)
{
    QString text;
    text.resize(bytes.size());
    QChar *out = text.data();
    for (const char b : bytes) {
        const uchar u = uchar(b);
        *out++ = u < 0x80 ? QChar(char16_t(u)) : QChar(kWindows1251High[u - 0x80]);
    }
    return text;
}

SheetRead readCsvData(const QByteArray &data, qint64 maxCells)
{
    const QString text = decode(data);
    const QChar separator = detectSeparator(text);

    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false; // inside a quoted field
    bool fieldStart = true; // nothing of the current field read yet
    int lastRow = 0, lastColumn = 0;
    qint64 fields = 0; // empty ones too: they cost memory as well
    qsizetype line = 1; // of the file, counting breaks inside quoted fields too
    qsizetype quoteLine = 0; // where the open quoted field began

    auto endField = [&]() {
        if (!field.isEmpty()) {
            lastRow = int(rows.size()) + 1;
            lastColumn = qMax(lastColumn, int(row.size()) + 1);
        }
        ++fields;
        row.append(field);
        field.clear();
        fieldStart = true;
    };
    auto endRow = [&]() {
        endField();
        rows.append(row);
        row.clear();
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\r' || (c == u'\n' && (i == 0 || text[i - 1] != u'\r')))
                    ++line;
                field.append(c);
            }
            continue;
        }
        if (c == u'"' && fieldStart) {
            quoted = true;
            quoteLine = line;
            fieldStart = false;
            // No quote anywhere after this one: refuse before copying the
            // rest of the file into the field. The search ends at the next
            // quote, so the text is still looked at about once.
            if (text.indexOf(u'"', i + 1) < 0)
                return unclosedQuote(quoteLine);
        } else if (c == separator) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            endRow();
            ++line;
        } else {
            field.append(c);
            fieldStart = false;
        }
        if (fields > maxCells)
            return SheetRead::failure(QStringLiteral("Файл слишком велик: больше %1 ячеек").arg(maxCells));
    }
    // An unclosed quote would take the rest of the file for one cell.
    if (quoted)
        return unclosedQuote(quoteLine);
    if (!field.isEmpty() || !row.isEmpty())
        endRow();

    if (qint64(lastRow) * qint64(lastColumn) > maxCells)
        return SheetRead::failure(QStringLiteral("Файл слишком велик: больше %1 ячеек").arg(maxCells));
    SheetRead result;
    result.ok = true;
    result.table = SheetTable(lastRow, lastColumn);
    for (int r = 0; r < lastRow; ++r) {
        const QStringList &cells = rows[r];
        for (int c = 0; c < qMin<int>(lastColumn, int(cells.size())); ++c) {
            if (!cells[c].isEmpty())
                result.table.setCell(r, c, { cells[c], cells[c] });
        }
    }
    return result;
}

SheetRead readCsvFile(const QString &path, qint64 maxFileBytes)
{
    QFile file(path);
    if (!file.exists())
        return SheetRead::failure(QStringLiteral("Файл не найден: %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return SheetRead::failure(
            QStringLiteral("Не удалось открыть файл %1: %2").arg(path, file.errorString()));
    if (file.size() > maxFileBytes)
        return SheetRead::failure(QStringLiteral("Файл %1 слишком велик").arg(QFileInfo(path).fileName()));
    return readCsvData(file.readAll());
}
