#include "documents/sheet/XlsxStructure.h"

#include "documents/sheet/XmlUtil.h"

#include <QStringList>
#include <QUrl>

namespace {

struct Relationship
{
    QString id;
    QString type; // the last segment of the type URI: "worksheet", "styles" …
    QString target; // resolved part name
};

const QString kNotWorkbook = QStringLiteral("Файл не является книгой Excel (.xlsx)");

bool readRelationships(
    const PartSource &source, const QString &ofPart, QList<Relationship> *out, QString *error)
{
    const QString relsPart = relationshipsPartOf(ofPart);
    QByteArray data;
    QString readError;
    if (!source(relsPart, &data, &readError)) {
        *error = readError.isEmpty() ? kNotWorkbook : readError;
        return false;
    }
    pugi::xml_document doc;
    QString xmlError;
    if (!xmlutil::load(doc, data, &xmlError)) {
        *error = QStringLiteral("%1: %2").arg(relsPart, xmlError);
        return false;
    }
    const pugi::xml_node root = xmlutil::child(doc, "Relationships");
    for (pugi::xml_node r = root.first_child(); r; r = r.next_sibling()) {
        if (!xmlutil::isNamed(r, "Relationship"))
            continue;
        if (QByteArray(r.attribute("TargetMode").value()).compare("External", Qt::CaseInsensitive) == 0)
            continue;
        Relationship rel;
        rel.id = xmlutil::text(r.attribute("Id").value());
        const QString type = xmlutil::text(r.attribute("Type").value());
        rel.type = type.mid(type.lastIndexOf(u'/') + 1);
        rel.target = resolvePartTarget(ofPart, xmlutil::text(r.attribute("Target").value()));
        out->append(rel);
    }
    return true;
}

bool isTrue(const char *value)
{
    return QByteArray(value) == "1" || QByteArray(value).compare("true", Qt::CaseInsensitive) == 0;
}

} // namespace

int XlsxStructure::sheetIndex(const QString &name) const
{
    for (int i = 0; i < sheets.size(); ++i) {
        if (sheets[i].name == name)
            return i;
    }
    return -1;
}

int XlsxStructure::firstWorksheet() const
{
    for (int i = 0; i < sheets.size(); ++i) {
        if (sheets[i].isWorksheet)
            return i;
    }
    return -1;
}

QString relationshipsPartOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : part.left(slash + 1);
    return folder + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

QString resolvePartTarget(const QString &sourcePart, const QString &target)
{
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    QStringList segments;
    if (!decoded.startsWith(u'/')) {
        segments = sourcePart.split(u'/');
        segments.removeLast(); // the source part's own file name
    }
    for (const QString &segment : decoded.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (!segments.isEmpty())
                segments.removeLast();
            continue;
        }
        segments.append(segment);
    }
    return segments.join(u'/');
}

bool readXlsxStructure(const PartSource &source, XlsxStructure *out, QString *error)
{
    *out = XlsxStructure();
    QList<Relationship> packageRels;
    QString why;
    if (!readRelationships(source, QString(), &packageRels, &why)) {
        *error = why;
        return false;
    }
    for (const Relationship &rel : packageRels) {
        if (rel.type == QLatin1String("officeDocument")) {
            out->workbookPart = rel.target;
            break;
        }
    }
    QByteArray data;
    if (out->workbookPart.isEmpty() || !source(out->workbookPart, &data, &why)) {
        *error = why.isEmpty() ? kNotWorkbook : why;
        return false;
    }
    pugi::xml_document doc;
    if (!xmlutil::load(doc, data, &why)) {
        *error = QStringLiteral("%1: %2").arg(out->workbookPart, why);
        return false;
    }
    const pugi::xml_node workbook = xmlutil::child(doc, "workbook");
    if (!workbook) {
        *error = kNotWorkbook;
        return false;
    }
    out->date1904 = isTrue(xmlutil::child(workbook, "workbookPr").attribute("date1904").value());

    QList<Relationship> rels;
    if (!readRelationships(source, out->workbookPart, &rels, &why)) {
        *error = why;
        return false;
    }
    for (const Relationship &rel : rels) {
        if (rel.type == QLatin1String("sharedStrings"))
            out->sharedStringsPart = rel.target;
        else if (rel.type == QLatin1String("styles"))
            out->stylesPart = rel.target;
        else if (rel.type == QLatin1String("calcChain"))
            out->calcChainPart = rel.target;
    }
    const pugi::xml_node sheets = xmlutil::child(workbook, "sheets");
    for (pugi::xml_node s = sheets.first_child(); s; s = s.next_sibling()) {
        if (!xmlutil::isNamed(s, "sheet"))
            continue;
        const QString id = xmlutil::text(xmlutil::prefixedAttribute(s, "id").value());
        for (const Relationship &rel : rels) {
            if (rel.id == id) {
                out->sheets.append({ xmlutil::text(s.attribute("name").value()), rel.target,
                    rel.type == QLatin1String("worksheet") });
                break;
            }
        }
    }
    if (out->firstWorksheet() < 0) {
        *error = QStringLiteral("В книге нет ни одного листа");
        return false;
    }
    return true;
}
