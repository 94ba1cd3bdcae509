#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One lexical element of RTF text. Offsets are byte positions in the source,
// so that every element can be copied or cut out of the original unchanged.
struct RtfToken
{
    enum Type {
        End, // no more input
        GroupOpen, // {
        GroupClose, // }
        ControlWord, // \name or \nameN, the delimiting blank included in the range
        ControlSymbol, // \x for a non-letter x (also \<CR>/\<LF>)
        HexChar, // \'hh
        Text, // a run of plain bytes (never contains \ { } CR LF)
        Binary, // \binN with its N data bytes
        LineBreak, // CR or LF in the source: not part of the text
        Error
    };

    Type type = End;
    qsizetype begin = 0;
    qsizetype end = 0;
    QByteArrayView name; // control word letters, or the symbol character
    bool hasParam = false;
    int param = 0; // clamped to the int range
    int hex = 0; // value of \'hh
};

// Splits RTF into tokens without interpreting them. Never reads past the
// buffer; a malformed element yields an Error token with a reason.
class RtfTokenizer
{
public:
    explicit RtfTokenizer(QByteArrayView data, qsizetype from = 0, qsizetype to = -1);

    RtfToken next();
    qsizetype position() const { return m_pos; }
    // Set after an Error token.
    QString error() const { return m_error; }

private:
    RtfToken fail(qsizetype at, const QString &reason);
    RtfToken readControl(qsizetype start);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    QString m_error;
};
