/*
 * Tests WordDocument's table editing: creating a table at a found marker, column widths derived
 * from the page, appending and filling rows, merging cells, cell fonts and the numbering of added
 * fonts. Each test loads RTF through loaded(), places the insertion point with findAndReplace,
 * edits, and checks the written RTF both as raw bytes and by re-reading it with reread().
 * WordDocument numbers tables, rows and columns from 1 in document order, while RtfDocument's
 * tables and the helpers rowTexts and rowBytes count from 0.
 */
#include "WordTestSupport.h"

#include "documents/word/WordDocument.h"

#include <QSet>
#include <QTest>

using namespace WordTest;

namespace {

// Loads RTF or stops the whole run with the loader's error, since every test needs a loaded
// document.
WordDocument loaded(const QByteArray &rtf)
{
    WordDocument doc;
    QString error;
    if (!doc.load(rtf, &error))
        qFatal("cannot load test document: %s", qPrintable(error));
    return doc;
}

// Text of each cell of one row; all indices are 0-based.
QStringList rowTexts(const RtfDocument &doc, int table, int row)
{
    QStringList out;
    const auto &cells = doc.tables().at(size_t(table)).rows.at(size_t(row)).cells;
    for (size_t c = 0; c < cells.size(); ++c)
        out << cellText(doc, table, row, int(c));
    return out;
}

// Source bytes of one row, from its begin offset to its end offset.
QByteArray rowBytes(const RtfDocument &doc, int table, int row)
{
    const RtfDocument::Row &r = doc.tables().at(size_t(table)).rows.at(size_t(row));
    return doc.source().mid(r.begin, r.end - r.begin);
}

// A page of 11906 twips with margins 1701 and 850 leaves 9355 for text.
const QByteArray kPage = "\\paperw11906\\margl1701\\margr850 ";

} // namespace

class TestWordTables : public QObject
{
    Q_OBJECT

private slots:
    void tableTakesTheMarkersParagraph();
    void tableSplitsAParagraphWithTextAround();
    void columnWidthsFollowThePage();
    void tablesAreNumberedInDocumentOrder();
    void appendedRowsCopyTheLastRow_data();
    void appendedRowsCopyTheLastRow();
    void appendingToACreatedTable();
    void writingTheTemplatesOwnCells();
    void mergedCells();
    void cellFonts();
    void addedFontTakesAFreeNumber_data();
    void addedFontTakesAFreeNumber();
    void badTableRequestsAreRefused();
};

void TestWordTables::tableTakesTheMarkersParagraph()
{
    // The marker sits in a paragraph of its own between Before and After.
    WordDocument doc = loaded("{\\rtf1" + kPage + "Before\\par #table#\\par After\\par}");
    QVERIFY(doc.findAndReplace(QStringLiteral("#table#"), QString()));
    // The table takes the place of the marker's paragraph and, being the only table, is number 1.
    const int t = doc.createTable(3, 2);
    QCOMPARE(t, 1);
    // Cells are filled as "r.c" with 1-based indices, so the read-back text shows row and column
    // order.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            QVERIFY(doc.setCellText(t, r, c, QStringLiteral("%1.%2").arg(r).arg(c)));
    const RtfDocument back = reread(doc.toRtf());
    // No empty paragraph is left in front of the table.
    QCOMPARE(shown(back.text()), QStringLiteral("Before¶1.1|1.2|2.1|2.2|3.1|3.2|¶After¶"));
    QCOMPARE(back.tables().size(), size_t(1));
    QCOMPARE(back.tables()[0].rows.size(), size_t(3));
    for (const RtfDocument::Row &row : back.tables()[0].rows)
        QCOMPARE(row.cellx, (std::vector<int> { 4677, 9354 }));
    QCOMPARE(rowTexts(back, 0, 2), (QStringList { "3.1", "3.2" }));
    // Every cell has its four borders.
    QCOMPARE(doc.toRtf().count("\\clbrdrt\\brdrs"), 6);
    QCOMPARE(doc.toRtf().count("\\clbrdrr\\brdrs"), 6);
}

void TestWordTables::tableSplitsAParagraphWithTextAround()
{
    // The marker stands mid-paragraph, with text before and after it.
    WordDocument doc = loaded("{\\rtf1 List: #table# end\\par}");
    QVERIFY(doc.findAndReplace(QStringLiteral("#table#"), QString()));
    const int t = doc.createTable(1, 2);
    QVERIFY(doc.setCellText(t, 1, 1, QStringLiteral("x")));
    QVERIFY(doc.setCellText(t, 1, 2, QStringLiteral("y")));
    const RtfDocument back = reread(doc.toRtf());
    // The paragraph is split: "List: " ends a paragraph before the table and " end" follows after
    // it.
    QCOMPARE(shown(back.text()), QStringLiteral("List: ¶x|y| end¶"));
    QCOMPARE(back.tables().size(), size_t(1));
    QCOMPARE(back.tables()[0].rows.size(), size_t(1));
}

void TestWordTables::columnWidthsFollowThePage()
{
    WordDocument doc = loaded("{\\rtf1" + kPage + "#t#\\par}");
    QVERIFY(doc.findAndReplace(QStringLiteral("#t#"), QString()));
    const int t = doc.createTable(2, 4);
    // 9355 / 4 = 2338.75, truncated to 2338.
    QCOMPARE(doc.defaultColumnWidth(4), 2338.0);
    QCOMPARE(doc.columnWidth(t, 3), 2338.0);
    // 0.4 x 2338 = 935.2 gives 935, and 1.5 x 2338 = 3507 for the last column.
    QVERIFY(doc.setColumnWidth(t, 1, doc.defaultColumnWidth(4) * 0.4));
    QVERIFY(doc.setColumnWidth(t, 4, doc.defaultColumnWidth(4) * 1.5));
    QCOMPARE(doc.columnWidth(t, 1), 935.0);
    const RtfDocument back = reread(doc.toRtf());
    // Running sums 935, +2338, +2338, +3507 give 935, 3273, 5611, 9118; checking the second row
    // shows the widths apply to every row.
    QCOMPARE(back.tables()[0].rows[1].cellx, (std::vector<int> { 935, 3273, 5611, 9118 }));
}

void TestWordTables::tablesAreNumberedInDocumentOrder()
{
    // The fixture's own table stands after the #таблица# paragraph.
    WordDocument doc = loaded(fixture(QStringLiteral("word_cp1251.rtf")));
    // Before editing, the fixture has one table of one row.
    QCOMPARE(doc.tableCount(), 1);
    QCOMPARE(doc.rowCount(1), 1);
    QVERIFY(doc.findAndReplace(QStringLiteral("#таблица#"), QString()));
    // The new table stands before the template's, so it takes number 1 and the template's table,
    // with its three columns, becomes 2.
    QCOMPARE(doc.createTable(2, 2), 1);
    QCOMPARE(doc.tableCount(), 2);
    QCOMPARE(doc.columnCount(2), 3);
    // appendRow on table 2 adds its second row, which is then written at (2, 2, 2).
    QVERIFY(doc.appendRow(2));
    QVERIFY(doc.setCellText(2, 2, 2, QStringLiteral("Петров")));
    QVERIFY(doc.setCellText(1, 1, 1, QStringLiteral("new")));
    const RtfDocument back = reread(doc.toRtf());
    QCOMPARE(back.tables().size(), size_t(2));
    // 0-based: table 0 is the created 2 x 2 table, and row 1 of table 1 is the appended row.
    QCOMPARE(rowTexts(back, 0, 0), (QStringList { "new", "" }));
    QCOMPARE(rowTexts(back, 1, 1), (QStringList { "", "Петров", "" }));
}

void TestWordTables::appendedRowsCopyTheLastRow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("header");
    QTest::newRow("LibreOffice") << QStringLiteral("lo_split_marker.rtf")
                                 << QStringList { "№ п/п", "Фамилия", "Дата" };
    QTest::newRow("Word") << QStringLiteral("word_cp1251.rtf")
                          << QStringList { "№", "Фамилия, имя", "Адрес" };
}

void TestWordTables::appendedRowsCopyTheLastRow()
{
    QFETCH(QString, file);
    QFETCH(QStringList, header);
    WordDocument doc = loaded(fixture(file));
    // The braces in the first name must survive as text once written and re-read.
    const QStringList names { "Иванов {И.}", "Петров", "Сидоров" };
    for (int i = 0; i < names.size(); ++i) {
        // Each appended row becomes the last one, row 2 + i counted from 1.
        QVERIFY(doc.appendRow(1));
        QVERIFY(doc.setCellText(1, 2 + i, 1, QString::number(i + 1)));
        QVERIFY(doc.setCellText(1, 2 + i, 2, names[i]));
    }
    // The header plus three appended rows.
    QCOMPARE(doc.rowCount(1), 4);
    QCOMPARE(doc.cellText(1, 3, 2), QStringLiteral("Петров"));
    // Row 5 and column 4 lie past the table's four rows and three columns.
    QVERIFY(!doc.setCellText(1, 5, 1, QStringLiteral("no such row")));
    QVERIFY(!doc.setCellText(1, 2, 4, QStringLiteral("no such column")));

    const RtfDocument back = reread(doc.toRtf());
    QCOMPARE(back.tables().size(), size_t(1));
    const RtfDocument::Table &table = back.tables()[0];
    QCOMPARE(table.rows.size(), size_t(4));
    QCOMPARE(rowTexts(back, 0, 0), header);
    for (int i = 0; i < names.size(); ++i) {
        // The third column was never written, so it reads empty.
        QCOMPARE(rowTexts(back, 0, 1 + i), (QStringList { QString::number(i + 1), names[i], QString() }));
        // Same cell boundaries, same bold header formatting, but not a header row.
        QCOMPARE(table.rows[size_t(1 + i)].cellx, table.rows[0].cellx);
        const QByteArray bytes = rowBytes(back, 0, 1 + i);
        QVERIFY(bytes.contains("\\b"));
        QVERIFY(!bytes.contains("\\trhdr"));
    }
}

void TestWordTables::appendingToACreatedTable()
{
    WordDocument doc = loaded("{\\rtf1 #t#\\par}");
    QVERIFY(doc.findAndReplace(QStringLiteral("#t#"), QString()));
    const int t = doc.createTable(1, 2);
    WordFont bold;
    bold.bold = true;
    // Cell (1, 2) is made bold before the row is appended.
    QVERIFY(doc.setCellFont(t, 1, 2, bold));
    QVERIFY(doc.appendRow(t));
    QVERIFY(doc.setCellText(t, 2, 2, QStringLiteral("b")));
    const QByteArray out = doc.toRtf();
    QCOMPARE(reread(out).tables()[0].rows.size(), size_t(2));
    // The appended row copies that cell's font: bold, with italic and underline written explicitly
    // off.
    QVERIFY2(out.contains("{\\b\\i0\\ulnone b}"), out.constData());
}

void TestWordTables::writingTheTemplatesOwnCells()
{
    // A template row of three cells: the first holds bold and plain text, the second is empty, the
    // third holds a marker.
    WordDocument doc
        = loaded("{\\rtf1\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl {\\b Old} text\\cell "
                 "\\cell #x#\\cell\\row\\pard end\\par}");
    // A cell's text joins its bold group and the plain text after it.
    QCOMPARE(doc.cellText(1, 1, 1), QStringLiteral("Old text"));
    // A marker inside a cell is replaced in place, so the replacement becomes the cell's text.
    QVERIFY(doc.findAndReplace(QStringLiteral("#x#"), QStringLiteral("pasted")));
    QCOMPARE(doc.cellText(1, 1, 3), QStringLiteral("pasted"));
    // Writing replaces all old text of a cell, and writing a cell twice keeps only the last value.
    QVERIFY(doc.setCellText(1, 1, 1, QStringLiteral("New")));
    QVERIFY(doc.setCellText(1, 1, 2, QStringLiteral("Б")));
    QVERIFY(doc.setCellText(1, 1, 3, QStringLiteral("over")));
    QVERIFY(doc.setCellText(1, 1, 2, QStringLiteral("В")));
    const QByteArray out = doc.toRtf();
    const RtfDocument back = reread(out);
    QCOMPARE(rowTexts(back, 0, 0), (QStringList { "New", "В", "over" }));
    // The three cells' texts are followed by the paragraph after the row.
    QCOMPARE(shown(back.text()), QStringLiteral("New|В|over|end¶"));
    // The new text stands where the old text began, in its bold group.
    QVERIFY2(out.contains("{\\b New}"), out.constData());
}

void TestWordTables::mergedCells()
{
    WordDocument doc = loaded("{\\rtf1" + kPage + "#t#\\par}");
    QVERIFY(doc.findAndReplace(QStringLiteral("#t#"), QString()));
    const int t = doc.createTable(3, 3);
    QVERIFY(doc.setCellText(t, 1, 3, QStringLiteral("c")));
    // Merges row 1 across all three columns.
    QVERIFY(doc.mergeCells(t, 1, 1, 1, 3));
    // The merged cell is still addressed by an original column, 2 here, and the earlier "c" does
    // not survive in it.
    QVERIFY(doc.setCellText(t, 1, 2, QStringLiteral("Title")));
    // A vertical merge of column 1 over rows 2 and 3: \clvmgf marks the first cell and \clvmrg the
    // one merged into it.
    QVERIFY(doc.mergeCells(t, 2, 1, 3, 1));
    // Text written to row 3 of the vertical merge reads back from row 2's first cell.
    QVERIFY(doc.setCellText(t, 3, 1, QStringLiteral("side")));
    QVERIFY(!doc.mergeCells(t, 1, 2, 2, 2)); // would cut through the first merge
    // Row 4 is past the table's three rows.
    QVERIFY(!doc.mergeCells(t, 1, 1, 4, 1));

    const QByteArray out = doc.toRtf();
    const RtfDocument back = reread(out);
    const RtfDocument::Table &table = back.tables()[0];
    // The horizontally merged row keeps only the last boundary, 9354.
    QCOMPARE(table.rows[0].cellx, (std::vector<int> { 9354 }));
    QCOMPARE(rowTexts(back, 0, 0), (QStringList { "Title" }));
    // 9355 / 3 = 3118.33, truncated to 3118, gives 3118, 6236 and 9354.
    QCOMPARE(table.rows[1].cellx, (std::vector<int> { 3118, 6236, 9354 }));
    QCOMPARE(rowTexts(back, 0, 1), (QStringList { "side", "", "" }));
    // The vertically merged cell shows no text in row 3.
    QCOMPARE(rowTexts(back, 0, 2), (QStringList { "", "", "" }));
    QCOMPARE(out.count("\\clvmgf"), 1);
    QCOMPARE(out.count("\\clvmrg"), 1);
}

void TestWordTables::cellFonts()
{
    WordDocument doc = loaded(fixture(QStringLiteral("word_cp1251.rtf")));
    QVERIFY(doc.findAndReplace(QStringLiteral("#таблица#"), QString()));
    const int t = doc.createTable(1, 3);
    QVERIFY(doc.setCellText(t, 1, 1, QStringLiteral("a")));
    QVERIFY(doc.setCellText(t, 1, 2, QStringLiteral("b")));
    // WordFont is filled as name, size in points, bold, italic; an empty name writes no \f, so the
    // current font stays.
    QVERIFY(doc.setCellFont(t, 1, 1, WordFont { QString(), 14, true }));
    // Arial is already font 1 in the fixture, so it is written as \f1.
    QVERIFY(doc.setCellFont(t, 1, 2, WordFont { QStringLiteral("Arial"), 9, false, true }));
    // Courier New is not in the font table and is added as font 38, one above the fixture's
    // highest, 37.
    QVERIFY(doc.setCellFont(t, 1, 3, WordFont { QStringLiteral("Courier New"), 10 }));
    // A cell of the template's own table keeps its text under the new font.
    QVERIFY(doc.setCellFont(2, 1, 2, WordFont { QString(), 0, false, true }));

    const QByteArray out = doc.toRtf();
    // Sizes are written in half points: 14 pt as \fs28, 9 as \fs18, 10 as \fs20; size 0 writes no
    // \fs.
    QVERIFY(out.contains("{\\fs28\\b\\i0\\ulnone a}"));
    QVERIFY(out.contains("{\\f1\\fs18\\b0\\i\\ulnone b}"));
    // The added font is written into the font table with charset 204.
    QVERIFY(out.contains("{\\f38\\fnil\\fcharset204 Courier New;}"));
    QVERIFY(out.contains("{\\f38\\fs20\\b0\\i0\\ulnone }"));
    QVERIFY(out.contains("{\\b0\\i\\ulnone \\u1060?"));
    const RtfDocument back = reread(out);
    QCOMPARE(back.fonts().back().name, QStringLiteral("Courier New"));
    QCOMPARE(back.fonts().back().number, 38);
    // That cell's text is unchanged by the font change.
    QCOMPARE(cellText(back, 1, 0, 1), QStringLiteral("Фамилия, имя"));
}

void TestWordTables::badTableRequestsAreRefused()
{
    // A marker paragraph, then a one-cell template table holding a second marker, then a plain
    // paragraph.
    WordDocument doc
        = loaded("{\\rtf1 #t#\\par\\trowd\\cellx2000\\pard\\intbl #in#\\cell\\row\\pard x\\par}");
    QVERIFY(doc.findAndReplace(QStringLiteral("#t#"), QString()));
    // Zero rows, zero columns and 64 columns are each refused with 0 and an error.
    QCOMPARE(doc.createTable(0, 3), 0);
    QCOMPARE(doc.createTable(2, 0), 0);
    QCOMPARE(doc.createTable(2, 64), 0);
    QVERIFY(!doc.error().isEmpty());
    // Setting a column width on the template's own table is refused.
    QVERIFY(!doc.setColumnWidth(1, 1, 500)); // the template's own table
    // Merging a single cell with itself is refused.
    QVERIFY(!doc.mergeCells(1, 1, 1, 1, 1));
    QVERIFY(!doc.setCellText(5, 1, 1, QStringLiteral("no such table")));
    // Tables are numbered from 1, so 0 names none.
    QVERIFY(!doc.appendRow(0));

    // Not inside a cell of another table.
    doc.moveToStart();
    // After moveToStart the search begins again at the document's start.
    QVERIFY(doc.findAndReplace(QStringLiteral("#in#"), QString()));
    // The insertion point lies inside a cell, so no table is created and the count stays 1.
    QCOMPARE(doc.createTable(2, 2), 0);
    QVERIFY(doc.error().contains(QStringLiteral("ячейку")));
    QCOMPARE(doc.tableCount(), 1);
    // The first paragraph is left empty, the cell is emptied by the replacement, and x follows.
    QCOMPARE(shown(reread(doc.toRtf()).text()), QStringLiteral("¶|x¶"));
}

void TestWordTables::addedFontTakesAFreeNumber_data()
{
    QTest::addColumn<QByteArray>("fontTable");
    QTest::addColumn<int>("number"); // of the first added font; the next one follows

    // The highest number is 7, so the added fonts take 8 and 9.
    QTest::newRow("after the highest") << QByteArray("{\\f0 Times New Roman;}{\\f7 Arial;}") << 8;
    // 2147483647 + 1 would overflow int, so the lowest free number, 1, is taken instead.
    QTest::newRow("highest is the largest int")
        << QByteArray("{\\f0 Times New Roman;}{\\f2147483647 Arial;}") << 1;
    // The highest number does not fit an int, so numbering starts at the lowest free number, 2,
    // after 0 and 1.
    QTest::newRow("highest beyond the int range")
        << QByteArray("{\\f0 Times New Roman;}{\\f1 Arial;}{\\f99999999999 Symbol;}") << 2;
    // 32767 also leaves no next number, so the lowest free one, 1, is used.
    QTest::newRow("highest is the last number allowed")
        << QByteArray("{\\f0 Times New Roman;}{\\f32767 Arial;}") << 1;
}

void TestWordTables::addedFontTakesAFreeNumber()
{
    QFETCH(QByteArray, fontTable);
    QFETCH(int, number);

    WordDocument doc
        = loaded("{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl" + fontTable + "}\\pard #t#\\par}");
    QVERIFY(doc.findAndReplace(QStringLiteral("#t#"), QString()));
    const int t = doc.createTable(1, 2);
    QVERIFY(doc.setCellFont(t, 1, 1, WordFont { QStringLiteral("Courier New"), 10 }));
    QVERIFY(doc.setCellFont(t, 1, 2, WordFont { QStringLiteral("Tahoma"), 10 }));

    const QByteArray out = doc.toRtf();
    QVERIFY2(out.contains("{\\f" + QByteArray::number(number) + "\\fnil\\fcharset204 Courier New;}"),
        out.constData());
    // The second added font takes the number right after the first.
    QVERIFY2(out.contains("{\\f" + QByteArray::number(number + 1) + "\\fnil\\fcharset204 Tahoma;}"),
        out.constData());
    const RtfDocument back = reread(out);
    QSet<int> numbers;
    for (const RtfDocument::Font &f : back.fonts())
        numbers.insert(f.number);
    // Every font number in the re-read table must be distinct.
    QCOMPARE(qsizetype(numbers.size()), qsizetype(back.fonts().size()));
}

QTEST_GUILESS_MAIN(TestWordTables)
#include "tst_word_tables.moc"
