#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

// Small helpers for the package's XML: generators differ in namespace
// prefixes ("x:c" instead of "c"), so elements are matched by local name.
namespace xmlutil {

QByteArray localName(const char *qualified);
bool isNamed(const pugi::xml_node &node, const char *local);
pugi::xml_node child(const pugi::xml_node &parent, const char *local);
// The attribute with this local name, whatever its prefix ("r:id").
pugi::xml_attribute prefixedAttribute(const pugi::xml_node &node, const char *local);
// "x:" for an element named "x:sheetData"; used to name new siblings alike.
QByteArray prefixOf(const pugi::xml_node &node);

QString text(const char *utf8);
// Loads data keeping what a rewrite must give back unchanged; false with a
// reason on malformed XML.
bool load(pugi::xml_document &doc, const QByteArray &data, QString *error);
QByteArray save(const pugi::xml_document &doc);

// Decodes the _xHHHH_ escapes spreadsheet files use for control characters.
QString decodeEscapes(const QString &text);

// Counts the elements and attributes of XML as it streams past, without
// parsing it: a parsed tree grows with these counts, not with the bytes, so
// a part can be refused before it is parsed. Markup inside comments and
// CDATA may be counted too; the count errs on the high side only.
class MarkupCounter
{
public:
    // Elements of this local name (whatever their prefix) are also counted
    // on their own; none when null.
    explicit MarkupCounter(const char *counted = nullptr);

    void feed(const char *bytes, qsizetype size);

    qint64 elements() const { return m_elements; }
    qint64 attributes() const { return m_attributes; }
    qint64 counted() const { return m_counted; }

private:
    enum class State { Text, TagOpen, TagName, InTag, InQuote, Skip };
    void endOfName();

    QByteArray m_countedName;
    State m_state = State::Text;
    char m_quote = 0;
    char m_name[16] = {}; // local name so far; longer ones never match
    int m_nameLength = 0;
    qint64 m_elements = 0;
    qint64 m_attributes = 0;
    qint64 m_counted = 0;
};

} // namespace xmlutil
