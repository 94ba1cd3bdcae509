#include "documents/sheet/XlsxWorkbook.h"

#include "documents/sheet/CellAddress.h"
#include "documents/sheet/WorksheetEditor.h"
#include "documents/sheet/XlsxReader.h"
#include "documents/sheet/XmlUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;
constexpr qint64 kMaxPackageBytes = 256 * 1024 * 1024; // all parts, uncompressed
// A template is filled, not read, but its sheet is parsed whole all the same.
constexpr qint64 kMaxSheetCells = SheetReadLimits().maxCells;
}

XlsxWorkbook::XlsxWorkbook() = default;
XlsxWorkbook::~XlsxWorkbook() = default;

void XlsxWorkbook::clear()
{
    m_entries.clear();
    m_structure = XlsxStructure();
    m_sheets.clear();
    m_formulaRemoved = false;
    m_modified = false;
}

bool XlsxWorkbook::fail(const QString &why)
{
    m_error = why;
    return false;
}

bool XlsxWorkbook::open(const QString &path)
{
    clear();
    QFile file(path);
    if (!file.exists())
        return fail(QStringLiteral("Файл не найден: %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Не удалось открыть файл %1: %2").arg(path, file.errorString()));
    if (file.size() > kMaxFileBytes)
        return fail(QStringLiteral("Файл %1 слишком велик").arg(QFileInfo(path).fileName()));
    return openData(file.readAll());
}

bool XlsxWorkbook::openData(const QByteArray &data)
{
    clear();
    m_error.clear();
    ZipReader zip;
    if (!zip.open(data))
        return fail(QStringLiteral("Файл не является книгой Excel (.xlsx)"));
    qint64 total = 0;
    for (const QString &name : zip.names()) {
        if (name.endsWith(u'/'))
            continue; // folders come back by themselves from the file names
        ZipEntry entry { name, {} };
        if (!zip.read(name, &entry.data)) {
            const QString why = zip.errorString();
            const bool tooLarge = zip.failure() == ZipReader::Failure::TooLarge;
            clear();
            // A sound package over the cap is not to be called damaged.
            return fail(tooLarge ? QStringLiteral("Книга Excel слишком велика: %1").arg(why)
                                 : QStringLiteral("Книга Excel повреждена: %1").arg(why));
        }
        total += entry.data.size();
        if (total > kMaxPackageBytes) {
            clear();
            return fail(QStringLiteral("Книга Excel слишком велика"));
        }
        m_entries.append(entry);
    }
    const PartSource source = [this](const QString &part, QByteArray *bytes, QString *) {
        const int index = entryIndex(part);
        if (index < 0)
            return false;
        *bytes = m_entries[index].data;
        return true;
    };
    QString why;
    if (!readXlsxStructure(source, &m_structure, &why)) {
        clear();
        return fail(why);
    }
    return true;
}

int XlsxWorkbook::entryIndex(const QString &part) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].name == part)
            return i;
    }
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].name.compare(part, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList XlsxWorkbook::sheetNames() const
{
    QStringList names;
    for (const XlsxSheetInfo &sheet : m_structure.sheets)
        names.append(sheet.name);
    return names;
}

bool XlsxWorkbook::isWorksheet(int sheet) const
{
    return sheet >= 0 && sheet < m_structure.sheets.size() && m_structure.sheets[sheet].isWorksheet;
}

pugi::xml_document *XlsxWorkbook::sheetDocument(int sheet)
{
    auto found = m_sheets.find(sheet);
    if (found != m_sheets.end())
        return found->second.get();
    const QString part = m_structure.sheets[sheet].part;
    const int index = entryIndex(part);
    if (index < 0) {
        fail(QStringLiteral("Книга Excel повреждена: нет части %1").arg(part));
        return nullptr;
    }
    // The parsed tree grows with the markup; refuse a flood before parsing it.
    const QByteArray &data = m_entries[index].data;
    xmlutil::MarkupCounter counter("c");
    counter.feed(data.constData(), data.size());
    if (counter.counted() > kMaxSheetCells
        || counter.elements() + counter.attributes() > kMaxSheetCells * SheetReadLimits::kMarkupPerCell) {
        fail(QStringLiteral("Книга Excel слишком велика: больше %1 ячеек на листе").arg(kMaxSheetCells));
        return nullptr;
    }
    auto doc = std::make_unique<pugi::xml_document>();
    QString why;
    if (!xmlutil::load(*doc, data, &why)) {
        fail(QStringLiteral("Книга Excel повреждена: %1: %2").arg(part, why));
        return nullptr;
    }
    return m_sheets.emplace(sheet, std::move(doc)).first->second.get();
}

bool XlsxWorkbook::setCellText(int sheet, const QString &address, const QString &text)
{
    m_error.clear();
    if (!isOpen())
        return fail(QStringLiteral("Книга не открыта"));
    if (!isWorksheet(sheet))
        return fail(QStringLiteral("В книге нет такого листа"));
    const CellAddress cell = CellAddress::parse(address.trimmed());
    if (!cell.isValid())
        return fail(QStringLiteral("Неверный адрес ячейки: «%1»").arg(address));
    pugi::xml_document *doc = sheetDocument(sheet);
    if (!doc)
        return false;
    switch (worksheet::writeText(*doc, cell, text, &m_formulaRemoved)) {
    case worksheet::WriteResult::Written:
        break;
    case worksheet::WriteResult::NotAWorksheet:
        return fail(QStringLiteral("Книга Excel повреждена: лист «%1» не содержит ячеек")
                        .arg(m_structure.sheets[sheet].name));
    case worksheet::WriteResult::RowBeyondSheet:
        return fail(QStringLiteral("Книга Excel повреждена: строка за пределами листа"));
    }
    m_modified = true;
    return true;
}

bool XlsxWorkbook::rewritePart(
    const QString &part, const std::function<void(pugi::xml_document &)> &edit, QByteArray *data)
{
    pugi::xml_document doc;
    QString why;
    if (!xmlutil::load(doc, *data, &why))
        return fail(QStringLiteral("Книга Excel повреждена: %1: %2").arg(part, why));
    edit(doc);
    *data = xmlutil::save(doc);
    return true;
}

QByteArray XlsxWorkbook::toData()
{
    m_error.clear();
    if (!isOpen()) {
        fail(QStringLiteral("Книга не открыта"));
        return {};
    }
    // A formula that gave way leaves the calculation chain pointing at a
    // plain value, which Excel reports as damage; it rebuilds a missing chain.
    const QString calcChain = m_formulaRemoved ? m_structure.calcChainPart : QString();
    QList<ZipEntry> entries;
    for (const ZipEntry &entry : m_entries) {
        ZipEntry out = entry;
        bool written = false;
        for (const auto &[sheet, doc] : m_sheets) {
            if (m_structure.sheets[sheet].part.compare(entry.name, Qt::CaseInsensitive) == 0) {
                out.data = xmlutil::save(*doc);
                written = true;
            }
        }
        if (!calcChain.isEmpty() && !written) {
            if (entry.name.compare(calcChain, Qt::CaseInsensitive) == 0)
                continue;
            if (entry.name == QLatin1String("[Content_Types].xml")) {
                const QString partName = u'/' + calcChain;
                const bool ok = rewritePart(
                    entry.name,
                    [&partName](pugi::xml_document &doc) {
                        pugi::xml_node types = xmlutil::child(doc, "Types");
                        for (pugi::xml_node n = types.first_child(); n;) {
                            pugi::xml_node next = n.next_sibling();
                            if (xmlutil::isNamed(n, "Override")
                                && xmlutil::text(n.attribute("PartName").value())
                                        .compare(partName, Qt::CaseInsensitive)
                                    == 0)
                                types.remove_child(n);
                            n = next;
                        }
                    },
                    &out.data);
                if (!ok)
                    return {};
            } else if (entry.name.compare(relationshipsPartOf(m_structure.workbookPart), Qt::CaseInsensitive)
                == 0) {
                const bool ok = rewritePart(
                    entry.name,
                    [](pugi::xml_document &doc) {
                        pugi::xml_node rels = xmlutil::child(doc, "Relationships");
                        for (pugi::xml_node n = rels.first_child(); n;) {
                            pugi::xml_node next = n.next_sibling();
                            if (QByteArray(n.attribute("Type").value()).endsWith("/calcChain"))
                                rels.remove_child(n);
                            n = next;
                        }
                    },
                    &out.data);
                if (!ok)
                    return {};
            }
        }
        entries.append(out);
    }
    QString why;
    const QByteArray data = zipWrite(entries, &why);
    if (data.isEmpty())
        fail(QStringLiteral("Не удалось собрать книгу: %1").arg(why));
    return data;
}

bool XlsxWorkbook::saveAs(const QString &path)
{
    const QByteArray data = toData();
    if (data.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return fail(QStringLiteral("Не удалось сохранить книгу %1: %2").arg(path, file.errorString()));
    m_modified = false;
    return true;
}
