#include "documents/sheet/CellAddress.h"

namespace {
// Letters at the start of text as a column number; len gets how many were read.
int leadingColumn(QStringView text, qsizetype *len)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int digit = 0;
        if (c >= u'A' && c <= u'Z')
            digit = c - u'A' + 1;
        else if (c >= u'a' && c <= u'z')
            digit = c - u'a' + 1;
        else
            break;
        column = column * 26 + digit;
        if (column > CellAddress::MaxColumn)
            return 0;
    }
    *len = i;
    return column;
}
}

CellAddress CellAddress::parse(QStringView text)
{
    CellAddress result;
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'$')
        ++i;
    qsizetype letters = 0;
    const int column = leadingColumn(text.mid(i), &letters);
    if (column == 0 || letters == 0)
        return {};
    i += letters;
    if (i < text.size() && text[i] == u'$')
        ++i;
    if (i >= text.size())
        return {};
    int row = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return {};
        row = row * 10 + (c - u'0');
        if (row > MaxRow)
            return {};
    }
    result.row = row;
    result.column = column;
    return result.isValid() ? result : CellAddress {};
}

int CellAddress::columnOf(QStringView reference)
{
    if (!reference.isEmpty() && reference[0] == u'$')
        reference = reference.mid(1);
    qsizetype letters = 0;
    const int column = leadingColumn(reference, &letters);
    return letters > 0 ? column : 0;
}

QString CellAddress::columnName(int column)
{
    QString name;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        name.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return name;
}

QString CellAddress::toString() const
{
    return isValid() ? columnName(column) + QString::number(row) : QString();
}
