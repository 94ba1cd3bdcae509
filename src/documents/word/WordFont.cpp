#include "documents/word/WordFont.h"

#include "documents/word/RtfText.h"

#include <cmath>

QByteArray WordFont::controlWords() const
{
    QByteArray out;
    if (fontNumber >= 0)
        out += "\\f" + QByteArray::number(fontNumber);
    if (size > 0)
        out += "\\fs" + QByteArray::number(std::clamp(int(std::lround(size * 2)), 2, 3276));
    out += bold ? "\\b" : "\\b0";
    out += italic ? "\\i" : "\\i0";
    out += underline ? "\\ul" : "\\ulnone";
    out += ' ';
    return out;
}

QByteArray WordRun::toRtf() const
{
    const QByteArray escaped = RtfText::escape(text, uc);
    if (!hasFont)
        return escaped;
    QByteArray out = "{" + font.controlWords();
    out += escaped;
    out += '}';
    return out;
}
