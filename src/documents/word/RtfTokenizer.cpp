#include "documents/word/RtfTokenizer.h"

#include <limits>

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfTokenizer::RtfTokenizer(QByteArrayView data, qsizetype from, qsizetype to)
    : m_data(data)
    , m_pos(from)
    , m_end(to < 0 || to > data.size() ? data.size() : to)
{
    if (m_pos < 0)
        m_pos = 0;
    if (m_pos > m_end)
        m_pos = m_end;
}

RtfToken RtfTokenizer::fail(qsizetype at, const QString &reason)
{
    m_error = QStringLiteral("%1 (байт %2)").arg(reason).arg(at);
    m_pos = m_end;
    RtfToken t;
    t.type = RtfToken::Error;
    t.begin = t.end = at;
    return t;
}

RtfToken RtfTokenizer::next()
{
    RtfToken t;
    t.begin = m_pos;
    if (m_pos >= m_end) {
        t.type = RtfToken::End;
        t.end = m_pos;
        return t;
    }
    const char c = m_data[m_pos];
    switch (c) {
    case '{':
        t.type = RtfToken::GroupOpen;
        t.end = ++m_pos;
        return t;
    case '}':
        t.type = RtfToken::GroupClose;
        t.end = ++m_pos;
        return t;
    case '\r':
    case '\n':
        t.type = RtfToken::LineBreak;
        t.end = ++m_pos;
        return t;
    case '\\':
        return readControl(m_pos);
    default:
        break;
    }
    qsizetype p = m_pos + 1;
    while (p < m_end) {
        const char d = m_data[p];
        if (d == '\\' || d == '{' || d == '}' || d == '\r' || d == '\n')
            break;
        ++p;
    }
    t.type = RtfToken::Text;
    t.end = m_pos = p;
    return t;
}

RtfToken RtfTokenizer::readControl(qsizetype start)
{
    qsizetype p = start + 1;
    if (p >= m_end)
        return fail(start, QStringLiteral("обрыв после обратной косой черты"));
    RtfToken t;
    t.begin = start;
    const char c = m_data[p];
    if (!isLetter(c)) {
        if (c == '\'') {
            if (p + 2 >= m_end)
                return fail(start, QStringLiteral("обрыв в коде символа \\'"));
            const int hi = hexValue(m_data[p + 1]);
            const int lo = hexValue(m_data[p + 2]);
            if (hi < 0 || lo < 0)
                return fail(start, QStringLiteral("неверный код символа \\'"));
            t.type = RtfToken::HexChar;
            t.hex = hi * 16 + lo;
            t.name = m_data.sliced(p, 1);
            t.end = m_pos = p + 3;
            return t;
        }
        t.type = RtfToken::ControlSymbol;
        t.name = m_data.sliced(p, 1);
        t.end = m_pos = p + 1;
        return t;
    }

    const qsizetype nameStart = p;
    while (p < m_end && isLetter(m_data[p]))
        ++p;
    t.type = RtfToken::ControlWord;
    t.name = m_data.sliced(nameStart, p - nameStart);

    bool negative = false;
    if (p + 1 < m_end && m_data[p] == '-' && isDigit(m_data[p + 1])) {
        negative = true;
        ++p;
    }
    if (p < m_end && isDigit(m_data[p])) {
        qint64 value = 0;
        while (p < m_end && isDigit(m_data[p])) {
            if (value < std::numeric_limits<int>::max())
                value = value * 10 + (m_data[p] - '0');
            ++p;
        }
        if (negative)
            value = -value;
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max();
        if (value < std::numeric_limits<int>::min())
            value = std::numeric_limits<int>::min();
        t.hasParam = true;
        t.param = int(value);
    }
    if (p < m_end && m_data[p] == ' ')
        ++p; // the delimiting blank belongs to the control word

    if (t.name == "bin") {
        const qint64 count = t.hasParam && t.param > 0 ? t.param : 0;
        if (count > m_end - p)
            return fail(start, QStringLiteral("обрыв двоичных данных \\bin"));
        p += count;
        t.type = RtfToken::Binary;
    }
    t.end = m_pos = p;
    return t;
}
