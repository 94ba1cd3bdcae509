#pragma once

#include <QByteArray>
#include <QString>

// Font applied to a selected cell: name, size in points, style.
struct WordFont
{
    QString name; // empty: keep the surrounding font
    double size = 0; // points; 0 keeps the surrounding size
    bool bold = false;
    bool italic = false;
    bool underline = false;

    int fontNumber = -1; // \f number once the document has resolved the name

    // Character formatting words, ending with a blank: "\b\i0\ulnone\fs24 ".
    QByteArray controlWords() const;
};

// Text with the font that applies to it, written as one run.
struct WordRun
{
    QString text;
    bool hasFont = false;
    WordFont font;
    quint8 uc = 1; // \uc in effect where the run is written

    // The escaped text, in a group of its own when it carries a font.
    QByteArray toRtf() const;
};
