#include "documents/word/RtfText.h"

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

namespace RtfText {

QByteArray escape(const QString &value, int uc)
{
    QByteArray out;
    out.reserve(value.size() + 8);
    const QByteArray fallback = uc > 0 ? QByteArray(uc, '?') : QByteArray(" ");
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t u = value.at(i).unicode();
        if (u == '\r' || u == '\n') {
            if (u == '\r' && i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u < 0x20 || u == 0x7F) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u";
            out += QByteArray::number(int(qint16(u)));
            out += fallback;
        }
    }
    return out;
}

bool endsWithBareControlWord(QByteArrayView rtf)
{
    qsizetype i = rtf.size();
    // A parameter has at most ten digits; a longer run is text, not a control word.
    while (i > 0 && isDigit(rtf[i - 1]) && rtf.size() - i < 12)
        --i;
    if (i > 0 && isDigit(rtf[i - 1]))
        return false;
    if (i > 0 && rtf[i - 1] == '-' && i < rtf.size())
        --i;
    const qsizetype lettersEnd = i;
    while (i > 0 && isLetter(rtf[i - 1]) && lettersEnd - i < 40)
        --i;
    if (i == lettersEnd || i == 0 || rtf[i - 1] != '\\')
        return false;
    // An odd run of backslashes: the last one starts the control word.
    qsizetype slashes = 0;
    while (i > 0 && rtf[i - 1] == '\\') {
        --i;
        ++slashes;
    }
    return slashes % 2 == 1;
}

void append(QByteArray &out, QByteArrayView chunk)
{
    if (chunk.isEmpty())
        return;
    const char c = chunk[0];
    if ((isLetter(c) || isDigit(c) || c == '-' || c == ' ') && endsWithBareControlWord(out))
        out += ' ';
    out += chunk;
}

} // namespace RtfText
