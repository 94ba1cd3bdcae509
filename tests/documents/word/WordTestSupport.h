#pragma once

#include "documents/word/RtfDocument.h"

#include <QFile>
#include <QString>
#include <QTest>

// Shared by the word-processor tests: fixtures and reading results back.
namespace WordTest {

inline QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(TARVELIN_FIXTURES "/rtf/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

inline QString fixturePath(const QString &name)
{
    return QStringLiteral(TARVELIN_FIXTURES "/rtf/") + name;
}

// What we wrote must read back; returns the document read.
inline RtfDocument reread(const QByteArray &rtf)
{
    RtfDocument doc;
    QString error;
    if (!doc.read(rtf, &error))
        qFatal("written RTF does not read back: %s\n%s", qPrintable(error), rtf.constData());
    return doc;
}

// Visible text with breaks as readable marks: ¶ paragraph, ¬ line, | cell.
inline QString shown(const QString &text)
{
    QString s = text;
    s.replace(QChar(RtfDocument::ParagraphBreak), QStringLiteral("¶"));
    s.replace(QChar(RtfDocument::LineBreak), QStringLiteral("¬"));
    s.replace(QChar(RtfDocument::CellEnd), QStringLiteral("|"));
    return s;
}

inline QString cellText(const RtfDocument &doc, int table, int row, int column)
{
    const RtfDocument::Cell &c = doc.tables().at(size_t(table)).rows.at(size_t(row)).cells.at(size_t(column));
    return doc.text().mid(c.textBegin, c.textEnd - c.textBegin);
}

} // namespace WordTest
