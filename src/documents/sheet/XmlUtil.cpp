#include "documents/sheet/XmlUtil.h"

#include <cstring>
#include <sstream>

namespace xmlutil {

QByteArray localName(const char *qualified)
{
    const char *colon = std::strrchr(qualified, ':');
    return QByteArray(colon ? colon + 1 : qualified);
}

bool isNamed(const pugi::xml_node &node, const char *local)
{
    if (node.type() != pugi::node_element)
        return false;
    const char *name = node.name();
    const char *colon = std::strrchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

pugi::xml_node child(const pugi::xml_node &parent, const char *local)
{
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
        if (isNamed(node, local))
            return node;
    }
    return {};
}

pugi::xml_attribute prefixedAttribute(const pugi::xml_node &node, const char *local)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char *colon = std::strrchr(a.name(), ':');
        if (colon && std::strcmp(colon + 1, local) == 0)
            return a;
    }
    return {};
}

QByteArray prefixOf(const pugi::xml_node &node)
{
    const char *name = node.name();
    const char *colon = std::strrchr(name, ':');
    return colon ? QByteArray(name, qsizetype(colon - name + 1)) : QByteArray();
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

bool load(pugi::xml_document &doc, const QByteArray &data, QString *error)
{
    // Attribute whitespace is kept as written, lone blanks in <t> survive.
    const unsigned options = (pugi::parse_default & ~pugi::parse_wconv_attribute) | pugi::parse_declaration
        | pugi::parse_ws_pcdata_single | pugi::parse_comments | pugi::parse_pi;
    const pugi::xml_parse_result result = doc.load_buffer(data.constData(), size_t(data.size()), options);
    if (!result) {
        if (error)
            *error = QStringLiteral("%1 (байт %2)")
                         .arg(QString::fromUtf8(result.description()))
                         .arg(result.offset);
        return false;
    }
    // What is written back is UTF-8, whatever the original said.
    pugi::xml_node declaration = doc.first_child();
    if (declaration.type() == pugi::node_declaration && declaration.attribute("encoding"))
        declaration.attribute("encoding").set_value("UTF-8");
    return true;
}

namespace {
struct ByteWriter : pugi::xml_writer
{
    QByteArray out;
    void write(const void *data, size_t size) override
    {
        out.append(static_cast<const char *>(data), qsizetype(size));
    }
};
}

QByteArray save(const pugi::xml_document &doc)
{
    // The original declaration is a node of the tree and is written as one.
    ByteWriter writer;
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.out;
}

namespace {
int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}
}

QString decodeEscapes(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            uint code = 0;
            bool ok = true;
            for (qsizetype k = i + 2; k < i + 6 && ok; ++k) {
                const int digit = hexValue(text[k].unicode());
                ok = digit >= 0;
                code = code * 16 + uint(digit);
            }
            if (ok) {
                out.append(QChar(char16_t(code)));
                i += 6;
                continue;
            }
        }
        out.append(text[i]);
    }
    return out;
}

MarkupCounter::MarkupCounter(const char *counted)
    : m_countedName(counted)
{
}

void MarkupCounter::endOfName()
{
    ++m_elements;
    if (!m_countedName.isEmpty() && m_nameLength == m_countedName.size()
        && std::memcmp(m_name, m_countedName.constData(), size_t(m_nameLength)) == 0)
        ++m_counted;
}

void MarkupCounter::feed(const char *bytes, qsizetype size)
{
    const char *p = bytes;
    const char *const end = bytes + size;
    while (p < end) {
        const char c = *p;
        switch (m_state) {
        case State::Text: {
            const void *open = std::memchr(p, '<', size_t(end - p));
            if (!open)
                return;
            p = static_cast<const char *>(open);
            m_state = State::TagOpen;
            break;
        }
        case State::TagOpen:
            // End tags, comments, CDATA, declarations and processing
            // instructions are no elements.
            if (c == '/' || c == '!' || c == '?') {
                m_state = State::Skip;
            } else {
                m_nameLength = 0;
                m_state = State::TagName;
                continue; // the character is the name's first
            }
            break;
        case State::TagName:
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>') {
                endOfName();
                m_state = c == '>' ? State::Text : State::InTag;
            } else if (c == ':') {
                m_nameLength = 0; // a prefix: the local name follows
            } else if (m_nameLength < int(sizeof m_name)) {
                m_name[m_nameLength++] = c;
            } else {
                m_nameLength = int(sizeof m_name) + 1; // too long to be the counted one
            }
            break;
        case State::InTag:
            if (c == '"' || c == '\'') {
                m_quote = c;
                m_state = State::InQuote;
            } else if (c == '=') {
                ++m_attributes;
            } else if (c == '>') {
                m_state = State::Text;
            }
            break;
        case State::InQuote:
            if (c == m_quote)
                m_state = State::InTag;
            break;
        case State::Skip:
            if (c == '>')
                m_state = State::Text;
            break;
        }
        ++p;
    }
}

} // namespace xmlutil
