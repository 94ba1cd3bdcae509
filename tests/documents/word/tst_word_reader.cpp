/*
 * Checks the RTF reader and the unedited round trip through WordDocument. Data-driven rows feed
 * raw RTF bytes to RtfDocument::read and compare the visible text, the refusal reason, the byte
 * spans of characters, the detected tables, fonts and page geometry. WordDocument::load followed
 * by toRtf must give back the input byte for byte. Each test builds its own document, and a
 * refused read must leave it null with empty text. Expected texts go through shown(), whose output
 * writes a paragraph break as ¶.
 */
#include "WordTestSupport.h"

#include "documents/word/RtfDocument.h"
#include "documents/word/WordDocument.h"

#include <QTest>

using namespace WordTest;

class TestWordReader : public QObject
{
    Q_OBJECT

private slots:
    void untouchedDocumentWritesBackUnchanged_data();
    void untouchedDocumentWritesBackUnchanged();
    void visibleText_data();
    void visibleText();
    void refusesWhatIsNotSoundRtf_data();
    void refusesWhatIsNotSoundRtf();
    void everyTruncationIsRefused();
    void acceptsTrailingBlanksAfterTheDocument();
    void spansCoverExactlyTheCharactersBytes();
    void tablesOfSavedDocuments_data();
    void tablesOfSavedDocuments();
    void rowsAndTablesAreGroupedByParagraphs();
    void fontsAndPageGeometry();
};

void TestWordReader::untouchedDocumentWritesBackUnchanged_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("saved by LibreOffice") << fixture(QStringLiteral("lo_split_marker.rtf"));
    QTest::newRow("Word style, cp1251") << fixture(QStringLiteral("word_cp1251.rtf"));
    // \bin4 and its delimiting blank are followed by exactly four raw bytes, braces and a
    // backslash among them, which must be copied, not parsed; the doubled blank after \b is one
    // delimiter plus one text blank.
    QTest::newRow("binary data and odd spacing")
        << QByteArray("{\\rtf1\\ansi {\\*\\blob\\bin4 {}\\}}x\\par\r\n\\b  two  blanks\\'e9}\r\n");
}

void TestWordReader::untouchedDocumentWritesBackUnchanged()
{
    QFETCH(QByteArray, rtf);
    WordDocument doc;
    QString error;
    QVERIFY2(doc.load(rtf, &error), qPrintable(error));
    // Without edits toRtf must return exactly the loaded bytes, line ends and spacing included.
    QCOMPARE(doc.toRtf(), rtf);
    // A search that finds nothing changes nothing either.
    QVERIFY(!doc.findAndReplace(QStringLiteral("#нет_такого#"), QStringLiteral("x")));
    QCOMPARE(doc.toRtf(), rtf);
}

void TestWordReader::visibleText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << QByteArray("{\\rtf1 Hello}") << QStringLiteral("Hello");
    // The first blank after \b0 ends the control word; only the second blank is text, giving "bold
    // x".
    QTest::newRow("delimiting blank is not text")
        << QByteArray("{\\rtf1\\b bold\\b0  x}") << QStringLiteral("bold x");
    QTest::newRow("line breaks in the file are not text")
        << QByteArray("{\\rtf1 a\r\nb\nc}") << QStringLiteral("abc");
    // With \ansicpg1251 each \'hh escape is decoded as a byte of that code page.
    QTest::newRow("cp1251 hex") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
                                << QStringLiteral("Привет");
    // Raw bytes above 0x7F are decoded through the same code page as hex escapes.
    QTest::newRow("cp1251 raw 8-bit bytes")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \xc4\xe0}") << QStringLiteral("Да");
    // Without \ansicpg the bytes are read as code page 1252.
    QTest::newRow("default is 1252") << QByteArray("{\\rtf1\\ansi \\'e9\\'80}") << QStringLiteral("é€");
    // The same \'e0 is read three times: under the default 1252, inside {\f1 ...} under
    // \fcharset204, and after that group closes under 1252 again, so a font's charset applies only
    // while the font is current.
    QTest::newRow("font charset wins over ansicpg") << QByteArray(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\'e0{\\f1 \\'e0}\\'e0}")
                                                    << QStringLiteral("àаà");
    // \fcharset0 does not override \ansicpg1251, so the byte is still read as 1251.
    QTest::newRow("charset 0 follows ansicpg")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Times;}}\\f0 \\'e0}")
        << QStringLiteral("а");
    QTest::newRow("other code pages through Qt's codecs") << QByteArray(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 Arial CE;}{\\f1\\fcharset161 Arial Greek;}}"
        "\\f0 \\'e8{\\f1 \\'e1}}") << QStringLiteral("čα");
    // An unknown \ansicpg value is not an error; decoding falls back to 1252.
    QTest::newRow("nonsense code page falls back to 1252")
        << QByteArray("{\\rtf1\\ansi\\ansicpg99999 \\'e9}") << QStringLiteral("é");
    QTest::newRow("u with one fallback") << QByteArray("{\\rtf1 \\u1060?x}") << QStringLiteral("Фx");
    QTest::newRow("uc2 skips two hex")
        << QByteArray("{\\rtf1\\uc2\\u1060\\'d4\\'d4x}") << QStringLiteral("Фx");
    QTest::newRow("uc0 skips nothing") << QByteArray("{\\rtf1\\uc0\\u1060 x}") << QStringLiteral("Фx");
    QTest::newRow("uc is scoped by groups")
        << QByteArray("{\\rtf1{\\uc0\\u1060}\\u1061?}") << QStringLiteral("ФХ");
    QTest::newRow("group end stops skipping")
        << QByteArray("{\\rtf1\\uc3{\\u1060?}x}") << QStringLiteral("Фx");
    // Negative values wrap as 16-bit: -3913 + 65536 = 61623 = 0xF0B7.
    QTest::newRow("negative u") << QByteArray("{\\rtf1\\u-3913?}") << QString(QChar(0xF0B7));
    // -10179 and -8704 wrap to 0xD83D and 0xDE00, a surrogate pair that must join into the single
    // character U+1F600.
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1\\u-10179?\\u-8704?}")
                                    << QString::fromUcs4(U"\U0001F600");
    // \~ is a no-break space, \_ the non-breaking hyphen U+2011 and \- an optional hyphen that
    // adds no text.
    QTest::newRow("escaped symbols") << QByteArray("{\\rtf1 \\{\\}\\\\\\~\\_\\-x}")
                                     << QStringLiteral("{}\\\u00A0\u2011x");
    QTest::newRow("typographic words")
        << QByteArray("{\\rtf1\\ldblquote x\\rdblquote\\emdash\\endash\\bullet}") << QStringLiteral("“x”—–•");
    // A hex-escaped '#' reads as a plain '#', so a marker text matches whichever way its '#' was
    // written.
    QTest::newRow("hex '#' is a '#'") << QByteArray("{\\rtf1 \\'23a\\'23}") << QStringLiteral("#a#");
    // \par and a backslash before a newline both give U+2029, \line U+2028, \tab a tab and \page a
    // form feed.
    QTest::newRow("breaks") << QByteArray("{\\rtf1 a\\par b\\line c\\tab d\\page e\\\nf}")
                            << QStringLiteral("a\u2029b\u2028c\td\u000Ce\u2029f");
    // Font, colour and style tables, info, starred and unknown destinations, pictures, headers,
    // footers, footnotes, bookmarks and list text add nothing; only A and B are text.
    QTest::newRow("hidden destinations") << QByteArray(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
        "{\\info{\\title T}{\\author U}}{\\*\\generator G;}{\\*\\unknown x}{\\pict 0a0b}"
        "{\\header H}{\\footerr F}{\\footnote N}{\\*\\bkmkstart b}A{\\listtext 1.}B}")
                                         << QStringLiteral("AB");
    // The field instruction is hidden whether or not it carries \*; only each field's result is
    // text.
    QTest::newRow("field result shows, instruction does not") << QByteArray(
        "{\\rtf1{\\field{\\*\\fldinst PAGE #x#}{\\fldrslt 7}}{\\field{\\fldinst DATE}{\\fldrslt 8}}}")
                                                              << QStringLiteral("78");
    // \v hides text until \v0, the end of its group or \plain.
    QTest::newRow("hidden text") << QByteArray("{\\rtf1 a{\\v b}c\\v d\\v0 e\\v f\\plain g}")
                                 << QStringLiteral("aceg");
    // After \bin3 and its blank, three raw bytes are skipped even though they are braces; \bin2
    // inside the starred group likewise skips two closing braces before the group's own one.
    QTest::newRow("binary data is skipped")
        << QByteArray("{\\rtf1 a\\bin3 {x}b{\\*\\o\\bin2 }}}c}") << QStringLiteral("abc");
    QTest::newRow("fallback may be a control word")
        << QByteArray("{\\rtf1\\u1060\\b x}") << QStringLiteral("Фx");
}

void TestWordReader::visibleText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    RtfDocument doc;
    QString error;
    QVERIFY2(doc.read(rtf, &error), qPrintable(error));
    QCOMPARE(shown(doc.text()), shown(text));
}

void TestWordReader::refusesWhatIsNotSoundRtf_data()
{
    // Each row must be refused with an error containing the given phrase; the first four share the
    // reason that the input is not an RTF document at all, the rest are damaged RTF.
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("reason");

    QTest::newRow("empty") << QByteArray() << QStringLiteral("не является документом RTF");
    QTest::newRow("plain text") << QByteArray("Приказ #date#")
                                << QStringLiteral("не является документом RTF");
    QTest::newRow("zip (docx)") << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8)
                                << QStringLiteral("не является документом RTF");
    QTest::newRow("leading garbage") << QByteArray("x{\\rtf1 a}")
                                     << QStringLiteral("не является документом RTF");
    // An unclosed group, at the root or inside it, is reported as a cut-off file.
    QTest::newRow("unclosed root") << QByteArray("{\\rtf1 abc") << QStringLiteral("оборван");
    QTest::newRow("unclosed inner") << QByteArray("{\\rtf1 {\\b abc}{\\i x}") << QStringLiteral("оборван");
    QTest::newRow("backslash at end") << QByteArray("{\\rtf1 abc\\") << QStringLiteral("обрыв после");
    QTest::newRow("cut hex") << QByteArray("{\\rtf1 \\'4") << QStringLiteral("обрыв в коде");
    QTest::newRow("bad hex") << QByteArray("{\\rtf1 \\'zz}") << QStringLiteral("неверный код");
    // \bin100 promises more bytes than remain in the input.
    QTest::newRow("bin longer than file") << QByteArray("{\\rtf1 \\bin100 abc}") << QStringLiteral("\\bin");
    // Text after the root group has closed is refused.
    QTest::newRow("extra closing brace") << QByteArray("{\\rtf1 a}b}") << QStringLiteral("после конца");
    // 5000 nested groups exceed the nesting depth the reader accepts, even though the braces
    // balance.
    QTest::newRow("runaway nesting") << QByteArray("{\\rtf1 ") + QByteArray(5000, '{') + QByteArray(5000, '}')
            + "}" << QStringLiteral("вложенность");
}

void TestWordReader::refusesWhatIsNotSoundRtf()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, reason);
    RtfDocument doc;
    QString error;
    // A refused read must leave the document null with empty text, not half-filled.
    QVERIFY(!doc.read(rtf, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(doc.isNull());
    QVERIFY(doc.text().isEmpty());

    // WordDocument::load refuses the same input, and every later edit on the unloaded document
    // fails: no replacement is made and createTable returns 0.
    WordDocument word;
    QVERIFY(!word.load(rtf));
    QVERIFY(word.isNull());
    QVERIFY(!word.findAndReplace(QStringLiteral("a"), QStringLiteral("b")));
    QCOMPARE(word.createTable(2, 2), 0);
}

void TestWordReader::everyTruncationIsRefused()
{
    const QByteArray rtf = fixture(QStringLiteral("word_cp1251.rtf"));
    // The fixture ends with its root's closing brace, so every strictly shorter prefix is an
    // unfinished document.
    QVERIFY(rtf.endsWith('}'));
    // Lengths 0 to size - 1 cover every cut point, including empty input.
    for (qsizetype length = 0; length < rtf.size(); ++length) {
        RtfDocument doc;
        if (doc.read(rtf.left(length)))
            QFAIL(qPrintable(QStringLiteral("a file cut after %1 bytes was accepted").arg(length)));
    }
}

void TestWordReader::acceptsTrailingBlanksAfterTheDocument()
{
    RtfDocument doc;
    // The explicit length 14 keeps the two NUL bytes: 9 bytes of document, CR LF, two NULs and one
    // blank, all allowed after the root group.
    QVERIFY(doc.read(QByteArray("{\\rtf1 a}\r\n\0\0 ", 14)));
    QCOMPARE(doc.text(), QStringLiteral("a"));
}

// Cutting a character's span out of the file must remove that character
// and nothing else.
void TestWordReader::spansCoverExactlyTheCharactersBytes()
{
    const QByteArray rtf("{\\rtf1\\ansicpg1251 a\\'e0{\\b\\u1060\\'d4}\\uc2\\u1061??b\\~c\\par d}");
    RtfDocument doc;
    QVERIFY(doc.read(rtf));
    QCOMPARE(shown(doc.text()), QStringLiteral("aаФХb\u00A0c¶d"));
    const QStringList expected
        = { "a", "\\'e0", "\\u1060\\'d4", "\\u1061??", "b", "\\~", "c", "\\par ", "d" };
    // Nine characters give nine spans, compared in order against the expected byte slices.
    QCOMPARE(doc.spans().size(), size_t(expected.size()));
    for (int i = 0; i < expected.size(); ++i) {
        const RtfDocument::Span s = doc.spans()[size_t(i)];
        QCOMPARE(QString::fromLatin1(rtf.mid(s.begin, s.end - s.begin)), expected[i]);
    }
    QCOMPARE(doc.ucAt(2), quint8(1));
    QCOMPARE(doc.ucAt(3), quint8(2));
}

void TestWordReader::tablesOfSavedDocuments_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("header");
    QTest::newRow("LibreOffice") << QStringLiteral("lo_split_marker.rtf")
                                 << QStringList { "№ п/п", "Фамилия", "Дата" };
    QTest::newRow("Word") << QStringLiteral("word_cp1251.rtf")
                          << QStringList { "№", "Фамилия, имя", "Адрес" };
}

void TestWordReader::tablesOfSavedDocuments()
{
    QFETCH(QString, file);
    QFETCH(QStringList, header);
    // Each fixture holds exactly one table whose first row must read as the given header.
    const QByteArray rtf = fixture(file);
    RtfDocument doc;
    QVERIFY(doc.read(rtf));
    QCOMPARE(doc.tables().size(), size_t(1));
    // tables() and their rows are indexed from 0.
    const RtfDocument::Row &row = doc.tables()[0].rows.at(0);
    QCOMPARE(row.cells.size(), size_t(header.size()));
    for (int c = 0; c < header.size(); ++c)
        QCOMPARE(cellText(doc, 0, 0, c), header[c]);
    // The header row must be reported balanced and have one \cellx boundary per cell.
    QVERIFY(row.balanced);
    QCOMPARE(row.cellx.size(), size_t(header.size()));
    // The row's bytes run from its definition to the end of \row and the
    // groups closed with it.
    const QByteArray bytes = rtf.mid(row.begin, row.end - row.begin);
    QVERIFY2(bytes.startsWith("\\trowd"), bytes.left(40).constData());
    QVERIFY(bytes.trimmed().endsWith("\\row") || bytes.trimmed().endsWith("\\row }"));
    // cellWord is the source offset of the cell's \cell control word.
    QVERIFY(rtf.mid(row.cells.back().cellWord, 5) == "\\cell");
}

void TestWordReader::rowsAndTablesAreGroupedByParagraphs()
{
    // One complete two-cell row; consecutive copies of it belong to one table.
    const QByteArray row = "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row ";
    RtfDocument doc;
    // The first two rows form one table; the ordinary paragraph after them ends it, so the third
    // row starts a second table.
    QVERIFY(doc.read("{\\rtf1 " + row + row + "\\pard between\\par " + row + "\\pard end\\par}"));
    QCOMPARE(doc.tables().size(), size_t(2));
    QCOMPARE(doc.tables()[0].rows.size(), size_t(2));
    QCOMPARE(doc.tables()[1].rows.size(), size_t(1));
    QCOMPARE(cellText(doc, 1, 0, 1), QStringLiteral("b"));
    QCOMPARE(doc.tables()[0].rows[1].cellx, (std::vector<int> { 1000, 2000 }));
    // A table in a header is not the body's.
    QVERIFY(doc.read("{\\rtf1{\\header " + row + "}x}"));
    // Reading again replaces the earlier result, so no table from the first read remains.
    QVERIFY(doc.tables().empty());
}

void TestWordReader::fontsAndPageGeometry()
{
    RtfDocument doc;
    QVERIFY(doc.read(fixture(QStringLiteral("word_cp1251.rtf"))));
    // Twips come from \paperw, \margl and \margr, and textWidth is the paper width minus both
    // margins, 11906 - 1701 - 850 = 9355.
    QCOMPARE(doc.paperWidth(), 11906);
    QCOMPARE(doc.marginLeft(), 1701);
    QCOMPARE(doc.marginRight(), 850);
    QCOMPARE(doc.textWidth(), 11906 - 1701 - 850);
    QCOMPARE(doc.codePage(), 1251);
    // Fonts are listed in font-table order, with number holding the \f value.
    QCOMPARE(doc.fonts().size(), size_t(3));
    QCOMPARE(doc.fonts()[0].name, QStringLiteral("Times New Roman"));
    QCOMPARE(doc.fonts()[0].codePage, 1251);
    QCOMPARE(doc.fonts()[2].number, 37);
    QVERIFY(doc.fontTableEnd() > 0);
    // fontTableEnd is the source offset of the font table's closing brace.
    QCOMPARE(doc.source().at(doc.fontTableEnd()), '}');

    // Without page words the RTF defaults apply: letter paper, 1.25" margins.
    QVERIFY(doc.read("{\\rtf1 x}"));
    // 12240 twips of paper minus two 1800-twip margins leaves 8640.
    QCOMPARE(doc.textWidth(), 12240 - 3600);
}

QTEST_GUILESS_MAIN(TestWordReader)
#include "tst_word_reader.moc"
