#include "documents/sheet/XlsxReader.h"

#include "documents/sheet/CellAddress.h"
#include "documents/sheet/NumberFormat.h"
#include "documents/sheet/XlsxStructure.h"
#include "documents/sheet/XmlUtil.h"
#include "documents/sheet/ZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <vector>

namespace {

QString damaged(const QString &why)
{
    return QStringLiteral("Книга Excel повреждена: %1").arg(why);
}

// Text of a string item: plain <t>, or the runs of rich text; phonetic
// hints are not part of the value.
QString stringItemText(const pugi::xml_node &item)
{
    QString text;
    for (pugi::xml_node n = item.first_child(); n; n = n.next_sibling()) {
        if (xmlutil::isNamed(n, "t"))
            text += xmlutil::text(n.text().get());
        else if (xmlutil::isNamed(n, "r"))
            text += xmlutil::text(xmlutil::child(n, "t").text().get());
    }
    return xmlutil::decodeEscapes(text);
}

struct WorkbookData
{
    XlsxStructure structure;
    std::vector<QString> sharedStrings;
    std::vector<NumberKind> styleKinds; // by cell style index
};

QString tooLarge(const SheetReadLimits &limits)
{
    return QStringLiteral("Файл слишком велик: больше %1 ячеек").arg(limits.maxCells);
}

// Reads a part whole, stopping as soon as its markup shows more than the
// limits allow (elements named counted are held to maxCells), so that a
// flood is refused after inflating only its first megabytes. False with an
// empty error when the part is missing.
bool readPart(ZipReader &zip, const QString &part, const SheetReadLimits &limits, const char *counted,
    QByteArray *data, QString *error)
{
    xmlutil::MarkupCounter counter(counted);
    const qint64 maxMarkup = SheetReadLimits::kMarkupPerCell * limits.maxCells;
    const auto withinLimits = [&](const char *bytes, qsizetype size) {
        counter.feed(bytes, size);
        return counter.counted() <= limits.maxCells && counter.elements() + counter.attributes() <= maxMarkup;
    };
    if (zip.read(part, data, withinLimits))
        return true;
    switch (zip.failure()) {
    case ZipReader::Failure::Missing:
        error->clear();
        break;
    case ZipReader::Failure::Stopped:
        *error = tooLarge(limits);
        break;
    case ZipReader::Failure::TooLarge:
        *error = QStringLiteral("Файл слишком велик: %1").arg(zip.errorString());
        break;
    default:
        *error = damaged(zip.errorString());
    }
    return false;
}

bool loadPart(ZipReader &zip, const QString &part, const SheetReadLimits &limits, const char *counted,
    pugi::xml_document &doc, QString *error)
{
    QByteArray data;
    if (!readPart(zip, part, limits, counted, &data, error)) {
        if (error->isEmpty())
            *error = damaged(QStringLiteral("нет части %1").arg(part));
        return false;
    }
    QString why;
    if (!xmlutil::load(doc, data, &why)) {
        *error = damaged(QStringLiteral("%1: %2").arg(part, why));
        return false;
    }
    return true;
}

bool loadSharedStrings(ZipReader &zip, WorkbookData *book, const SheetReadLimits &limits, QString *error)
{
    if (book->structure.sharedStringsPart.isEmpty())
        return true;
    pugi::xml_document doc;
    if (!loadPart(zip, book->structure.sharedStringsPart, limits, "si", doc, error))
        return false;
    const pugi::xml_node sst = xmlutil::child(doc, "sst");
    for (pugi::xml_node si = sst.first_child(); si; si = si.next_sibling()) {
        if (xmlutil::isNamed(si, "si"))
            book->sharedStrings.push_back(stringItemText(si));
    }
    return true;
}

bool loadStyles(ZipReader &zip, WorkbookData *book, const SheetReadLimits &limits, QString *error)
{
    if (book->structure.stylesPart.isEmpty())
        return true;
    pugi::xml_document doc;
    if (!loadPart(zip, book->structure.stylesPart, limits, nullptr, doc, error))
        return false;
    const pugi::xml_node styleSheet = xmlutil::child(doc, "styleSheet");
    QHash<int, NumberKind> custom;
    const pugi::xml_node numFmts = xmlutil::child(styleSheet, "numFmts");
    for (pugi::xml_node f = numFmts.first_child(); f; f = f.next_sibling()) {
        if (xmlutil::isNamed(f, "numFmt"))
            custom.insert(f.attribute("numFmtId").as_int(-1),
                customNumberKind(xmlutil::text(f.attribute("formatCode").value())));
    }
    const pugi::xml_node cellXfs = xmlutil::child(styleSheet, "cellXfs");
    for (pugi::xml_node xf = cellXfs.first_child(); xf; xf = xf.next_sibling()) {
        if (!xmlutil::isNamed(xf, "xf"))
            continue;
        const int id = xf.attribute("numFmtId").as_int(0);
        book->styleKinds.push_back(custom.contains(id) ? custom.value(id) : builtinNumberKind(id));
    }
    return true;
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString timeText(const QTime &time)
{
    return time.toString(time.second() ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
}

SheetCell numberCell(double number, NumberKind kind, bool date1904)
{
    if (kind == NumberKind::Number)
        return { formatNumber(number), number };
    if (kind == NumberKind::Time)
        return { timeText(serialToTime(number)), serialToTime(number) };
    if (kind == NumberKind::Duration)
        return { durationText(number), number };
    const std::optional<QDate> date = serialToDate(number, date1904);
    if (!date) {
        // Day 60 is the 29th of February 1900 the spreadsheet believes in.
        if (!date1904 && number >= 60 && number < 61)
            return { QStringLiteral("29.02.1900"), number };
        return { formatNumber(number), number };
    }
    if (kind == NumberKind::Date)
        return { dateText(*date), *date };
    const QDateTime moment(*date, serialToTime(number));
    return { dateText(*date) + u' ' + timeText(moment.time()), moment };
}

// A cell's value; false when it points at a shared string that is not there.
bool cellValue(const pugi::xml_node &c, const WorkbookData &book, SheetCell *out)
{
    const QByteArray type(c.attribute("t").value());
    const QString v = xmlutil::text(xmlutil::child(c, "v").text().get());
    if (type == "s") {
        bool ok = false;
        const qulonglong index = v.trimmed().toULongLong(&ok);
        if (!ok || index >= book.sharedStrings.size())
            return false;
        const QString &text = book.sharedStrings[size_t(index)];
        *out = { text, text };
    } else if (type == "inlineStr") {
        const QString text = stringItemText(xmlutil::child(c, "is"));
        *out = { text, text };
    } else if (type == "str" || type == "e") {
        const QString text = xmlutil::decodeEscapes(v);
        *out = { text, text };
    } else if (type == "b") {
        const bool value = v.trimmed() == QLatin1String("1") || v.trimmed() == QLatin1String("true");
        *out = { value ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ"), value };
    } else if (type == "d") {
        const QDateTime moment = QDateTime::fromString(v.trimmed(), Qt::ISODate);
        if (!moment.isValid())
            *out = { v, v };
        else if (moment.time() == QTime(0, 0))
            *out = { dateText(moment.date()), moment.date() };
        else
            *out = { dateText(moment.date()) + u' ' + timeText(moment.time()), moment };
    } else if (!v.isEmpty()) {
        bool ok = false;
        const double number = v.trimmed().toDouble(&ok);
        if (!ok) {
            *out = { v, v };
            return true;
        }
        const qsizetype style = c.attribute("s").as_llong(0);
        const NumberKind kind = style >= 0 && size_t(style) < book.styleKinds.size()
            ? book.styleKinds[size_t(style)]
            : NumberKind::Number;
        *out = numberCell(number, kind, book.structure.date1904);
    }
    return true;
}

struct PlacedCell
{
    int row;
    int column;
    SheetCell cell;
};

SheetRead readSheetData(
    ZipReader &zip, const WorkbookData &book, const QString &part, const SheetReadLimits &limits)
{
    pugi::xml_document doc;
    QString error;
    if (!loadPart(zip, part, limits, "c", doc, &error))
        return SheetRead::failure(error);
    const pugi::xml_node sheetData = xmlutil::child(xmlutil::child(doc, "worksheet"), "sheetData");

    std::vector<PlacedCell> cells;
    int lastRow = 0, lastColumn = 0; // of cells holding a value
    int row = 0;
    for (pugi::xml_node r = sheetData.first_child(); r; r = r.next_sibling()) {
        if (!xmlutil::isNamed(r, "row"))
            continue;
        // Rows and cells without a number follow the previous one.
        const long long rowNumber = r.attribute("r").as_llong(0);
        row = rowNumber > 0 ? int(qMin<long long>(rowNumber, CellAddress::MaxRow + 1LL)) : row + 1;
        if (row > CellAddress::MaxRow)
            return SheetRead::failure(damaged(QStringLiteral("строка за пределами листа")));
        int column = 0;
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            if (!xmlutil::isNamed(c, "c"))
                continue;
            const int named = CellAddress::columnOf(xmlutil::text(c.attribute("r").value()));
            column = named > 0 ? named : column + 1;
            if (column > CellAddress::MaxColumn)
                return SheetRead::failure(damaged(QStringLiteral("столбец за пределами листа")));
            SheetCell value;
            if (!cellValue(c, book, &value))
                return SheetRead::failure(damaged(QStringLiteral("ссылка на несуществующую строку текста")));
            if (value.text.isEmpty())
                continue;
            lastRow = qMax(lastRow, row);
            lastColumn = qMax(lastColumn, column);
            cells.push_back({ row, column, std::move(value) });
        }
    }
    if (qint64(lastRow) * qint64(lastColumn) > limits.maxCells)
        return SheetRead::failure(tooLarge(limits));
    SheetRead result;
    result.ok = true;
    result.table = SheetTable(lastRow, lastColumn);
    // A cell given twice counts as its first occurrence, the one a writer
    // finds first as well; so the later ones go in first and are overwritten.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        result.table.setCell(it->row - 1, it->column - 1, std::move(it->cell));
    return result;
}

} // namespace

SheetRead readXlsxData(const QByteArray &data, const QString &sheetName, const SheetReadLimits &limits)
{
    ZipReader zip;
    if (!zip.open(data))
        return SheetRead::failure(QStringLiteral("Файл не является книгой Excel (.xlsx)"));
    zip.setMaxEntryBytes(limits.maxPartBytes);

    WorkbookData book;
    QString error;
    const PartSource source = [&zip, &limits](const QString &part, QByteArray *bytes, QString *why) {
        return readPart(zip, part, limits, nullptr, bytes, why);
    };
    if (!readXlsxStructure(source, &book.structure, &error))
        return SheetRead::failure(error);

    const int index
        = sheetName.isEmpty() ? book.structure.firstWorksheet() : book.structure.sheetIndex(sheetName);
    if (index < 0)
        return SheetRead::failure(QStringLiteral("В книге нет листа «%1»").arg(sheetName));
    if (!book.structure.sheets[index].isWorksheet)
        return SheetRead::failure(QStringLiteral("Лист «%1» не содержит ячеек").arg(sheetName));

    if (!loadSharedStrings(zip, &book, limits, &error) || !loadStyles(zip, &book, limits, &error))
        return SheetRead::failure(error);
    return readSheetData(zip, book, book.structure.sheets[index].part, limits);
}

SheetRead readXlsxFile(const QString &path, const QString &sheetName, const SheetReadLimits &limits)
{
    QFile file(path);
    if (!file.exists())
        return SheetRead::failure(QStringLiteral("Файл не найден: %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return SheetRead::failure(
            QStringLiteral("Не удалось открыть файл %1: %2").arg(path, file.errorString()));
    if (file.size() > limits.maxFileBytes)
        return SheetRead::failure(QStringLiteral("Файл %1 слишком велик").arg(QFileInfo(path).fileName()));
    return readXlsxData(file.readAll(), sheetName, limits);
}
