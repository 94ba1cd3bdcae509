#include "documents/sheet/WorksheetEditor.h"

#include "documents/sheet/XmlUtil.h"

#include <QByteArray>
#include <QStringList>

namespace worksheet {
namespace {

constexpr int kMaxCellText = 32767;

// Elements that the schema puts before <sheetData>.
const char *const kBeforeSheetData[] = { "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols" };

QByteArray qualified(const pugi::xml_node &like, const char *local)
{
    return xmlutil::prefixOf(like) + local;
}

pugi::xml_node sheetDataOf(pugi::xml_node worksheet)
{
    pugi::xml_node data = xmlutil::child(worksheet, "sheetData");
    if (data)
        return data;
    pugi::xml_node after;
    for (pugi::xml_node n = worksheet.first_child(); n; n = n.next_sibling()) {
        for (const char *name : kBeforeSheetData) {
            if (xmlutil::isNamed(n, name))
                after = n;
        }
    }
    const QByteArray name = qualified(worksheet, "sheetData");
    return after ? worksheet.insert_child_after(name.constData(), after)
                 : worksheet.prepend_child(name.constData());
}

// Whether every row, numbered or counted on its place, lies on the sheet;
// the reader refuses a sheet where one does not, and so does the writer.
bool rowsWithinSheet(const pugi::xml_node &sheetData)
{
    int row = 0;
    for (pugi::xml_node r = sheetData.first_child(); r; r = r.next_sibling()) {
        if (!xmlutil::isNamed(r, "row"))
            continue;
        const long long given = r.attribute("r").as_llong(0);
        if (given > CellAddress::MaxRow || (given <= 0 && row == CellAddress::MaxRow))
            return false;
        row = given > 0 ? int(given) : row + 1;
    }
    return true;
}

// Rows and cells may leave out their numbers and count on their place;
// before anything is inserted every one is numbered, so that no later
// element changes its meaning. The rows must lie on the sheet.
void numberRowsAndCells(pugi::xml_node sheetData)
{
    int row = 0;
    for (pugi::xml_node r = sheetData.first_child(); r; r = r.next_sibling()) {
        if (!xmlutil::isNamed(r, "row"))
            continue;
        const long long given = r.attribute("r").as_llong(0);
        row = given > 0 ? int(given) : row + 1;
        if (given <= 0)
            (r.attribute("r") ? r.attribute("r") : r.append_attribute("r")).set_value(row);
        int column = 0;
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            if (!xmlutil::isNamed(c, "c"))
                continue;
            const int named = CellAddress::columnOf(xmlutil::text(c.attribute("r").value()));
            column = named > 0 ? named : column + 1;
            if (named <= 0 && column <= CellAddress::MaxColumn) {
                const QByteArray ref = CellAddress { row, column }.toString().toUtf8();
                (c.attribute("r") ? c.attribute("r") : c.append_attribute("r")).set_value(ref.constData());
            }
        }
    }
}

pugi::xml_node findOrInsertRow(pugi::xml_node sheetData, int row)
{
    for (pugi::xml_node r = sheetData.first_child(); r; r = r.next_sibling()) {
        if (!xmlutil::isNamed(r, "row"))
            continue;
        const long long number = r.attribute("r").as_llong(0);
        if (number == row)
            return r;
        if (number > row) {
            pugi::xml_node added = sheetData.insert_child_before(qualified(sheetData, "row").constData(), r);
            added.append_attribute("r").set_value(row);
            return added;
        }
    }
    pugi::xml_node added = sheetData.append_child(qualified(sheetData, "row").constData());
    added.append_attribute("r").set_value(row);
    return added;
}

// The style a new cell gets: its row's when the row is formatted, else its
// column's.
const char *inheritedStyle(const pugi::xml_node &worksheet, const pugi::xml_node &row, int column)
{
    const QByteArray custom(row.attribute("customFormat").value());
    if ((custom == "1" || custom == "true") && row.attribute("s"))
        return row.attribute("s").value();
    const pugi::xml_node cols = xmlutil::child(worksheet, "cols");
    for (pugi::xml_node col = cols.first_child(); col; col = col.next_sibling()) {
        if (xmlutil::isNamed(col, "col") && col.attribute("min").as_int(0) <= column
            && column <= col.attribute("max").as_int(0) && col.attribute("style"))
            return col.attribute("style").value();
    }
    return nullptr;
}

pugi::xml_node findOrInsertCell(
    const pugi::xml_node &worksheet, pugi::xml_node row, const CellAddress &address)
{
    const QByteArray ref = address.toString().toUtf8();
    const QByteArray name = qualified(row, "c");
    pugi::xml_node added;
    for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
        if (!xmlutil::isNamed(c, "c"))
            continue;
        const int column = CellAddress::columnOf(xmlutil::text(c.attribute("r").value()));
        if (column == address.column)
            return c;
        if (column > address.column) {
            added = row.insert_child_before(name.constData(), c);
            break;
        }
    }
    if (!added) {
        // Cells go before a row's extension list, if it has one.
        pugi::xml_node ext = xmlutil::child(row, "extLst");
        added = ext ? row.insert_child_before(name.constData(), ext) : row.append_child(name.constData());
    }
    added.append_attribute("r").set_value(ref.constData());
    if (const char *style = inheritedStyle(worksheet, row, address.column))
        added.append_attribute("s").set_value(style);
    return added;
}

// Turns the cells that share a removed master formula into plain values,
// since their formula text lived in the master.
void detachSharedFormula(pugi::xml_node sheetData, const QByteArray &index)
{
    for (pugi::xml_node r = sheetData.first_child(); r; r = r.next_sibling()) {
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            pugi::xml_node f = xmlutil::child(c, "f");
            if (f && QByteArray(f.attribute("t").value()) == "shared"
                && QByteArray(f.attribute("si").value()) == index)
                c.remove_child(f);
        }
    }
}

// The range recorded in <dimension> grows to take in the new cell.
void widenDimension(pugi::xml_node worksheet, const CellAddress &address)
{
    pugi::xml_attribute ref = xmlutil::child(worksheet, "dimension").attribute("ref");
    if (!ref)
        return;
    const QString text = xmlutil::text(ref.value());
    const QStringList corners = text.split(u':');
    CellAddress first = CellAddress::parse(corners.value(0));
    CellAddress last = CellAddress::parse(corners.value(corners.size() > 1 ? 1 : 0));
    if (!first.isValid() || !last.isValid())
        return;
    first = { qMin(first.row, address.row), qMin(first.column, address.column) };
    last = { qMax(last.row, address.row), qMax(last.column, address.column) };
    const QString widened = first == last ? first.toString() : first.toString() + u':' + last.toString();
    ref.set_value(widened.toUtf8().constData());
}

// A row's "spans" is only a hint for readers; widen it or drop it.
void fitSpans(pugi::xml_node row, int column)
{
    pugi::xml_attribute spans = row.attribute("spans");
    if (!spans)
        return;
    const QStringList parts = xmlutil::text(spans.value()).split(u':');
    bool okFirst = false, okLast = false;
    const int first = parts.value(0).toInt(&okFirst);
    const int last = parts.value(1).toInt(&okLast);
    if (parts.size() != 2 || !okFirst || !okLast) {
        row.remove_attribute(spans);
        return;
    }
    const QString fitted = QStringLiteral("%1:%2").arg(qMin(first, column)).arg(qMax(last, column));
    spans.set_value(fitted.toUtf8().constData());
}

} // namespace

QString cellSafeText(const QString &text)
{
    QString safe;
    safe.reserve(qMin<qsizetype>(text.size(), kMaxCellText));
    for (qsizetype i = 0; i < text.size() && safe.size() < kMaxCellText; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            continue;
        if (c == 0xFFFE || c == 0xFFFF)
            continue;
        if (QChar::isHighSurrogate(c)) {
            // A pair stays whole or goes whole.
            if (i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
                if (safe.size() + 2 > kMaxCellText)
                    break;
                safe.append(text[i]);
                safe.append(text[++i]);
            }
            continue;
        }
        if (QChar::isLowSurrogate(c))
            continue;
        safe.append(QChar(c));
    }
    return safe;
}

WriteResult writeText(
    pugi::xml_document &sheet, const CellAddress &address, const QString &text, bool *formulaRemoved)
{
    pugi::xml_node worksheet = xmlutil::child(sheet, "worksheet");
    if (!worksheet || !address.isValid())
        return WriteResult::NotAWorksheet;
    if (!rowsWithinSheet(xmlutil::child(worksheet, "sheetData")))
        return WriteResult::RowBeyondSheet;
    pugi::xml_node sheetData = sheetDataOf(worksheet);
    numberRowsAndCells(sheetData);
    pugi::xml_node row = findOrInsertRow(sheetData, address.row);
    fitSpans(row, address.column);
    pugi::xml_node cell = findOrInsertCell(worksheet, row, address);
    widenDimension(worksheet, address);

    for (pugi::xml_node n = cell.first_child(); n;) {
        pugi::xml_node next = n.next_sibling();
        if (xmlutil::isNamed(n, "f")) {
            *formulaRemoved = true;
            const bool master = QByteArray(n.attribute("t").value()) == "shared" && n.attribute("ref");
            const QByteArray sharedIndex(n.attribute("si").value());
            cell.remove_child(n);
            if (master)
                detachSharedFormula(sheetData, sharedIndex);
        } else if (!xmlutil::isNamed(n, "extLst")) {
            cell.remove_child(n);
        }
        n = next;
    }
    // Value and rich-value metadata belonged to the old content.
    cell.remove_attribute("t");
    cell.remove_attribute("cm");
    cell.remove_attribute("vm");

    const QString safe = cellSafeText(text);
    if (safe.isEmpty())
        return WriteResult::Written;
    cell.append_attribute("t").set_value("inlineStr");
    const QByteArray isName = qualified(cell, "is");
    const QByteArray tName = qualified(cell, "t");
    pugi::xml_node is = cell.first_child() ? cell.insert_child_before(isName.constData(), cell.first_child())
                                           : cell.append_child(isName.constData());
    pugi::xml_node t = is.append_child(tName.constData());
    if (safe.front().isSpace() || safe.back().isSpace() || safe.contains(u'\n'))
        t.append_attribute("xml:space").set_value("preserve");
    t.text().set(safe.toUtf8().constData());
    return WriteResult::Written;
}

} // namespace worksheet
