/*
 * Checks the optional parts of a template: clearParagraph removes a paragraph whose only content
 * is a marker or search text, and deleteRow removes the table row that holds a marker. Test
 * documents are built from small bodies by rtf() and row(), loaded into WordDocument, changed,
 * written with toRtf and read back with reread(). shown() text and the cells() table layout are
 * then compared, and the written bytes are searched for leftover vertical merge marks.
 */
#include "WordTestSupport.h"

#include "documents/word/WordDocument.h"

#include <QTest>

using namespace WordTest;

// Optional parts of a template: a line or a table row that goes away when
// its value is not used, leaving no empty line or row behind.
namespace {

QByteArray rtf(const QByteArray &body)
{
    // Wraps the body in a header with a code page and a single font; the body ends just before the
    // closing brace.
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n" + body + "}";
}

// Rows of two cells; a cell given as "<first>" or "<under>" is the start or
// the continuation of a vertical merge, "<left>"/"<right>" a horizontal one.
QByteArray row(const QStringList &cells)
{
    // Each call builds one row: cell definitions collect in def and cell texts in body.
    QByteArray def = "\\trowd\\trgaph108";
    QByteArray body;
    int right = 0;
    for (QString c : cells) {
        if (c.startsWith(QLatin1String("<first>")))
            def += "\\clvmgf";
        else if (c.startsWith(QLatin1String("<under>")))
            def += "\\clvmrg";
        else if (c.startsWith(QLatin1String("<left>")))
            def += "\\clmgf";
        else if (c.startsWith(QLatin1String("<right>")))
            def += "\\clmrg";
        // Strips the tag, so "<left>#s2# wide" leaves "#s2# wide" and "<under>" an empty cell.
        c.remove(QRegularExpression(QStringLiteral("^<\\w+>")));
        // \cellx holds a cell's right edge, so two cells end at 2000 and 4000.
        right += 2000;
        def += "\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\cellx" + QByteArray::number(right);
        body += "\\pard\\intbl " + c.toLatin1() + "\\cell ";
    }
    // The row definition sits on its own line, which deleteRow() relies on when it scans lines
    // starting with \trowd.
    return def + "\n" + body + "\\row\n";
}

QString cells(const RtfDocument &doc)
{
    QStringList rows;
    for (const RtfDocument::Table &t : doc.tables())
        for (size_t r = 0; r < t.rows.size(); ++r) {
            QStringList texts;
            for (size_t c = 0; c < t.rows[r].cells.size(); ++c)
                texts << cellText(doc, 0, int(r), int(c));
            rows << texts.join(QLatin1Char('|'));
        }
    // Rows are joined by '/' and cells by '|', e.g. "Sum|Date/#s3#|#d3#".
    return rows.join(QLatin1Char('/'));
}

} // namespace

class TestWordOptional : public QObject
{
    Q_OBJECT
private slots:
    void clearParagraph_data();
    void clearParagraph();
    void clearedParagraphKeepsPicture();
    void deleteRow_data();
    void deleteRow();
    void deletedRowIsNotFilledLater();
    void deleteRowRefusesTextOutsideTables();
    void deleteRowKeepsRowsAppendedAfterIt();
};

void TestWordOptional::clearParagraph_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("text"); // shown(): ¶ paragraph, | cell

    // A paragraph holding only the marker disappears with its break, so A and B become neighbours.
    QTest::newRow("alone") << QByteArray("\\pard A\\par\\pard #m#\\par\\pard B\\par") << QStringLiteral("#m#")
                           << QStringLiteral("A¶B¶");
    // Blanks around the marker do not count as content.
    QTest::newRow("with blanks around") << QByteArray("\\pard A\\par\\pard   #m# \\par\\pard B\\par")
                                        << QStringLiteral("#m#") << QStringLiteral("A¶B¶");
    // Other text keeps the paragraph; only the marker is removed, leaving "x ".
    QTest::newRow("other text stays") << QByteArray("\\pard A\\par\\pard x #m#\\par\\pard B\\par")
                                      << QStringLiteral("#m#") << QStringLiteral("A¶x ¶B¶");
    QTest::newRow("text after stays")
        << QByteArray("\\pard #m#, y\\par\\pard B\\par") << QStringLiteral("#m#") << QStringLiteral(", y¶B¶");
    // The search text may be a whole phrase with several markers; the paragraph holding only that
    // phrase goes away.
    QTest::newRow("search text with its words")
        << QByteArray("\\pard A\\par\\pard #s3#r. (#w3#) to #d3# y.\\par\\pard B\\par")
        << QStringLiteral("#s3#r. (#w3#) to #d3# y.") << QStringLiteral("A¶B¶");
    // Runs that hold only blanks count as empty even in separate groups.
    QTest::newRow("formatted runs") << QByteArray("\\pard A\\par\\pard {\\b #m#}{\\i  }\\par\\pard B\\par")
                                    << QStringLiteral("#m#") << QStringLiteral("A¶B¶");
    // The last paragraph has no break of its own, so the break before it is removed and "A" ends
    // the text.
    QTest::newRow("last paragraph of the text")
        << QByteArray("\\pard A\\par\\pard #m#") << QStringLiteral("#m#") << QStringLiteral("A");
    // In a cell the preceding paragraph break is removed, so the cell ends with "one".
    QTest::newRow("last paragraph of a cell")
        << row({ QStringLiteral("one\\par #m#"), QStringLiteral("two") }) << QStringLiteral("#m#")
        << QStringLiteral("one|two|");
    // A cell cannot lose its only paragraph; its text empties and the cell end remains.
    QTest::newRow("only paragraph of a cell: the cell stays")
        << row({ QStringLiteral("#m#"), QStringLiteral("two") }) << QStringLiteral("#m#")
        << QStringLiteral("|two|");
    // The page break reads back as a form feed and stays between A and B.
    QTest::newRow("before a page break: the break stays")
        << QByteArray("\\pard A\\par\\pard #m#\\page\\pard B\\par") << QStringLiteral("#m#")
        << QStringLiteral("A\fB¶");
    // Only the first matching paragraph is cleared.
    QTest::newRow("first of two") << QByteArray("\\pard #m#\\par\\pard #m#\\par\\pard B\\par")
                                  << QStringLiteral("#m#") << QStringLiteral("#m#¶B¶");
}

void TestWordOptional::clearParagraph()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, what);
    WordDocument doc;
    QVERIFY(doc.load(rtf(body)));
    QVERIFY(doc.clearParagraph(what));
    const RtfDocument back = reread(doc.toRtf());
    QTEST(shown(back.text()), "text");
}

void TestWordOptional::clearedParagraphKeepsPicture()
{
    WordDocument doc;
    QVERIFY(
        doc.load(rtf("\\pard A\\par\\pard {\\pict\\pngblip\\picw1\\pich1 89504e47}#m#\\par\\pard B\\par")));
    QVERIFY(doc.clearParagraph(QStringLiteral("#m#")));
    const QByteArray out = doc.toRtf();
    // The picture is content, so the paragraph stays, now empty, giving two breaks in a row.
    QCOMPARE(shown(reread(out).text()), QStringLiteral("A¶¶B¶"));
    QVERIFY(out.contains("\\pict"));
    // The marker was consumed by the first call, so a second one finds nothing.
    QVERIFY(!doc.clearParagraph(QStringLiteral("#m#"))); // used up
}

void TestWordOptional::deleteRow_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("rows"); // rows by '/', cells by '|'
    QTest::addColumn<QString>("text");

    const QByteArray head = row({ QStringLiteral("Sum"), QStringLiteral("Date") });
    // The whole row holding #s2# goes; the text shows each cell end as '|'.
    QTest::newRow("middle row") << QByteArray("\\pard A\\par\n" + head
        + row({ QStringLiteral("#s2#"), QStringLiteral("#d2#") })
        + row({ QStringLiteral("#s3#"), QStringLiteral("#d3#") }) + "\\pard B\\par")
                                << QStringLiteral("#s2#") << QStringLiteral("Sum|Date/#s3#|#d3#")
                                << QStringLiteral("A¶Sum|Date|#s3#|#d3#|B¶");
    // A marker in any cell removes its row, here the last one.
    QTest::newRow("last row, marker in its second cell")
        << QByteArray(head + row({ QStringLiteral("x"), QStringLiteral("#d3#") }) + "\\pard B\\par")
        << QStringLiteral("#d3#") << QStringLiteral("Sum|Date") << QStringLiteral("Sum|Date|B¶");
    // Two horizontally merged cells are removed together with their row.
    QTest::newRow("cells merged across")
        << QByteArray(head + row({ QStringLiteral("<left>#s2# wide"), QStringLiteral("<right>") })
               + row({ QStringLiteral("end"), QStringLiteral("z") }))
        << QStringLiteral("#s2#") << QStringLiteral("Sum|Date/end|z") << QStringLiteral("Sum|Date|end|z|");
    // The deleted row started a vertical merge; the row below must no longer continue it, and its
    // first cell reads back empty.
    QTest::newRow("merge down from the row")
        << QByteArray(head + row({ QStringLiteral("<first>#s2#"), QStringLiteral("a") })
               + row({ QStringLiteral("<under>"), QStringLiteral("b") })
               + row({ QStringLiteral("c"), QStringLiteral("d") }))
        << QStringLiteral("#s2#") << QStringLiteral("Sum|Date/|b/c|d") << QStringLiteral("Sum|Date||b|c|d|");
    // Deleting the continuation row leaves the merge start with the text "k".
    QTest::newRow("continuation of a merge")
        << QByteArray(head + row({ QStringLiteral("<first>k"), QStringLiteral("a") })
               + row({ QStringLiteral("<under>"), QStringLiteral("#d2#") }))
        << QStringLiteral("#d2#") << QStringLiteral("Sum|Date/k|a") << QStringLiteral("Sum|Date|k|a|");
}

void TestWordOptional::deleteRow()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, what);
    WordDocument doc;
    QVERIFY(doc.load(rtf(body)));
    // The document's error text is printed if the deletion is refused.
    QVERIFY2(doc.deleteRow(what), qPrintable(doc.error()));
    const QByteArray out = doc.toRtf();
    const RtfDocument back = reread(out);
    QTEST(cells(back), "rows");
    QTEST(shown(back.text()), "text");
    // No merge is left hanging from a row that is gone.
    for (const QByteArray &line : out.split('\n'))
        if (line.startsWith("\\trowd") && line.contains("\\clvmrg"))
            QVERIFY2(out.left(out.indexOf(line)).contains("\\clvmgf"), line.constData());
    if (QTest::currentDataTag() == QLatin1String("merge down from the row")) {
        // After the deletion no continuation is left and exactly one merge start remains.
        QVERIFY(!out.contains("\\clvmrg"));
        QCOMPARE(out.count("\\clvmgf"), 1);
    }
}

void TestWordOptional::deletedRowIsNotFilledLater()
{
    WordDocument doc;
    QVERIFY(
        doc.load(rtf(row({ QStringLiteral("#s3#"), QStringLiteral("#d3#") }) + "\\pard #d3# after\\par")));
    // Text is set through setCellText before the deletion; the end of the test checks that it left
    // with the row.
    QVERIFY(doc.setCellText(1, 1, 2, QStringLiteral("written")));
    QVERIFY(doc.deleteRow(QStringLiteral("#s3#")));
    doc.moveToStart();
    // The marker of the deleted row is gone; the one outside the table is next.
    QVERIFY(doc.findAndReplace(QStringLiteral("#d3#"), QStringLiteral("3")));
    // Only one #d3# was left, so a second search fails.
    QVERIFY(!doc.findAndReplace(QStringLiteral("#d3#"), QStringLiteral("3")));
    const QByteArray out = doc.toRtf();
    QCOMPARE(shown(reread(out).text()), QStringLiteral("3 after¶"));
    QVERIFY(!out.contains("written"));
}

void TestWordOptional::deleteRowRefusesTextOutsideTables()
{
    WordDocument doc;
    const QByteArray src = rtf("\\pard #s3# text\\par" + row({ QStringLiteral("a"), QStringLiteral("b") }));
    QVERIFY(doc.load(src));
    // A marker found outside any table is refused with an error that says so.
    QVERIFY(!doc.deleteRow(QStringLiteral("#s3#")));
    QVERIFY(doc.error().contains(QStringLiteral("не в таблице")));
    // A marker that does not occur fails as well.
    QVERIFY(!doc.deleteRow(QStringLiteral("#none#")));
    // Neither refused call changed the document.
    QCOMPARE(doc.toRtf(), src);
}

void TestWordOptional::deleteRowKeepsRowsAppendedAfterIt()
{
    WordDocument doc;
    QVERIFY(doc.load(rtf(row({ QStringLiteral("Sum"), QStringLiteral("Date") })
        + row({ QStringLiteral("#s2#"), QStringLiteral("#d2#") }))));
    // A row is appended after the existing ones and given text before the deletion.
    QVERIFY(doc.appendRow(1));
    QVERIFY(doc.setCellText(1, 3, 1, QStringLiteral("added")));
    QVERIFY(doc.deleteRow(QStringLiteral("#s2#")));
    // Only the marker row is gone; the header and the appended row remain, with the appended row's
    // second cell empty.
    QCOMPARE(cells(reread(doc.toRtf())), QStringLiteral("Sum|Date/added|"));
}

QTEST_GUILESS_MAIN(TestWordOptional)
#include "tst_word_optional.moc"
