/*
 * Checks that WordDocument::findAndReplace fills template markers in RTF without disturbing the
 * formatting around them. Each test loads RTF through loaded(), calls findAndReplace one or more
 * times, writes the result with toRtf and reads it back with reread() to compare the visible text.
 * findAndReplace searches forward from a cursor that ends up right after the last pasted value, so
 * tests call moveToStart before searching the whole document again. skeleton() reduces RTF to its
 * groups and formatting control words, so comparing the skeletons of input and output shows that
 * only text changed, even when a marker was spread over several formatting runs.
 */
#include "WordTestSupport.h"

#include "documents/word/RtfTokenizer.h"
#include "documents/word/TemplateMarkers.h"
#include "documents/word/WordDocument.h"

#include <QTest>

using namespace WordTest;

namespace {

// The formatting skeleton of RTF: groups and control words, without text.
// Filling markers must leave it exactly as it was.
QStringList skeleton(const QByteArray &rtf)
{
    QStringList out;
    RtfTokenizer tokens(rtf);
    // Reads tokens until the tokenizer reports End; text tokens fall through to the default case
    // and are dropped.
    for (RtfToken t = tokens.next(); t.type != RtfToken::End; t = tokens.next()) {
        switch (t.type) {
        case RtfToken::GroupOpen:
            out << QStringLiteral("{");
            break;
        case RtfToken::GroupClose:
            out << QStringLiteral("}");
            break;
        case RtfToken::ControlWord:
            if (t.name != "u" && t.name != "line" && t.name != "tab")
                out << QString::fromLatin1(t.name) + (t.hasParam ? QString::number(t.param) : QString());
            break;
        case RtfToken::ControlSymbol:
            // Escaped braces and backslash are literal text, e.g. a value "{x}" is written as
            // \{x\}, so they must not look like structure.
            if (t.name != "{" && t.name != "}" && t.name != "\\")
                out << QString::fromLatin1(t.name);
            break;
        default:
            break;
        }
    }
    return out;
}

QString paragraph(const RtfDocument &doc, int i)
{
    // value(i) gives an empty string for a paragraph index past the end, so a wrong index shows up
    // as a failed comparison rather than a crash.
    return doc.text().split(QChar(RtfDocument::ParagraphBreak)).value(i);
}

WordDocument loaded(const QByteArray &rtf)
{
    WordDocument doc;
    QString error;
    // qFatal stops the whole test program; a template that cannot be loaded leaves nothing
    // meaningful to test.
    if (!doc.load(rtf, &error))
        qFatal("cannot load test document: %s", qPrintable(error));
    return doc;
}

} // namespace

class TestWordFill : public QObject
{
    Q_OBJECT

private slots:
    void splitMarkerIsReplacedAsOnePiece_data();
    void splitMarkerIsReplacedAsOnePiece();
    void valueTakesTheFirstCharactersPlace_data();
    void valueTakesTheFirstCharactersPlace();
    void valueIsEscaped();
    void pastedValuesAreNeverTakenForMarkers();
    void searchStartsAfterTheCursor();
    void eachCallFillsOneOccurrence();
    void hiddenTextIsNeverMatched();
    void compoundSearchTextsRemovePunctuation();
    void matchDoesNotRunAcrossAnEarlierReplacement();
    void insertionGoesRightAfterThePastedValue();
    void fillingEveryMarkerKeepsTheFormatting_data();
    void fillingEveryMarkerKeepsTheFormatting();
};

// The fixtures hold markers broken into several runs by bold, italic, revision and bookmark
// groups; each row fills one marker and names the paragraph that must read as expected afterwards.
void TestWordFill::splitMarkerIsReplacedAsOnePiece_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<QString>("expected");

    // Only the named marker is filled, so other markers such as #должность# still appear in the
    // expected paragraph.
    QTest::newRow("LibreOffice, bold letter, \\u text")
        << "lo_split_marker.rtf"
        << "#ФИО_рук#" << 0 << "Руководитель: Иванов П. С. , должность #должность#.";
    QTest::newRow("LibreOffice, italic part") << "lo_split_marker.rtf"
                                              << "#Gruppa_number#" << 1 << "Группа № Иванов П. С.";
    QTest::newRow("Word, revision group, cp1251")
        << "word_cp1251.rtf"
        << "#ФИО_рук#" << 0 << "Руководитель: Иванов П. С., должность #должность#";
    QTest::newRow("Word, bold letter, bookmark, hex '#'")
        << "word_cp1251.rtf"
        << "#Gruppa_number#" << 1 << "Группа № Иванов П. С. от «#date#» #month# #year# г.";
}

void TestWordFill::splitMarkerIsReplacedAsOnePiece()
{
    QFETCH(QString, file);
    QFETCH(QString, marker);
    QFETCH(int, paragraph);
    QFETCH(QString, expected);

    const QByteArray original = fixture(file);
    WordDocument doc = loaded(original);
    // One call replaces the whole marker, however many groups it spans.
    QVERIFY(doc.findAndReplace(marker, QStringLiteral("Иванов П. С.")));
    const QByteArray out = doc.toRtf();
    const RtfDocument back = reread(out);
    QCOMPARE(::paragraph(back, paragraph), expected);
    // Equal skeletons mean every group and formatting word of the template survived; only the
    // marker's characters were removed.
    QCOMPARE(skeleton(out), skeleton(original));
    // Bookmarks and revision marks inside the marker stay where they were.
    if (original.contains("bkmkstart"))
        QVERIFY(out.contains("{\\*\\bkmkstart mark1}{\\*\\bkmkend mark1}"));
}

void TestWordFill::valueTakesTheFirstCharactersPlace_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("visible");

    // The value goes into the run that held the marker's first character; the later runs are
    // emptied but kept, so "{\i ar}" becomes "{\i }".
    QTest::newRow("value in the first group, the rest emptied")
        << QByteArray("{\\rtf1 a{\\b #m}{\\i ar}#z}") << "#mar#"
        << "X" << QByteArray("{\\rtf1 a{\\b X}{\\i }z}") << "aXz";
    // Cutting "#a" leaves \b directly before "rest"; a space is inserted as the delimiter so the
    // output does not read as a control word \brest.
    QTest::newRow("cut text must not glue a control word to the next")
        << QByteArray("{\\rtf1 #a\\b#rest}") << "#a#"
        << "" << QByteArray("{\\rtf1 \\b rest}") << "rest";
    // One space ends \b and the second is the visible blank that followed the marker, giving " x"
    // on screen.
    QTest::newRow("a blank after a cut keeps showing") << QByteArray("{\\rtf1 \\b#a# x}") << "#a#"
                                                       << "" << QByteArray("{\\rtf1 \\b  x}") << " x";
    QTest::newRow("value starting with a letter after a control word")
        << QByteArray("{\\rtf1\\b#a#}") << "#a#"
        << "Val" << QByteArray("{\\rtf1\\b Val}") << "Val";
    // Without the separating space, "12" after \fs24 would read as \fs2412.
    QTest::newRow("digits must not lengthen a parameter") << QByteArray("{\\rtf1\\fs24#a#}") << "#a#"
                                                          << "12" << QByteArray("{\\rtf1\\fs24 12}") << "12";
    QTest::newRow("value in \\uc2 context") << QByteArray("{\\rtf1\\uc2 #a#}") << "#a#"
                                            << "Ж" << QByteArray("{\\rtf1\\uc2 \\u1046??}") << "Ж";
    QTest::newRow("value in \\uc0 context") << QByteArray("{\\rtf1\\uc0 #a#}") << "#a#"
                                            << "Жx" << QByteArray("{\\rtf1\\uc0 \\u1046 x}") << "Жx";
    // Hex escapes are matched by the characters they decode to under the declared code page, and
    // the escapes are removed like plain text.
    QTest::newRow("hex-coded marker") << QByteArray("{\\rtf1\\ansicpg1251 \\'23\\'e0\\'23!}") << "#а#"
                                      << "b" << QByteArray("{\\rtf1\\ansicpg1251 b!}") << "b!";
    QTest::newRow("\\u-coded marker with fallback") << QByteArray("{\\rtf1 #\\u1092\\'3f#\\par}") << "#ф#"
                                                    << "" << QByteArray("{\\rtf1 \\par}") << "\u2029";
}

void TestWordFill::valueTakesTheFirstCharactersPlace()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, marker);
    QFETCH(QString, value);
    QFETCH(QByteArray, written);
    QFETCH(QString, visible);

    WordDocument doc = loaded(rtf);
    QVERIFY(doc.findAndReplace(marker, value));
    // The written bytes are compared exactly, including where delimiting spaces go.
    QCOMPARE(doc.toRtf(), written);
    QCOMPARE(shown(reread(written).text()), shown(visible));
}

void TestWordFill::valueIsEscaped()
{
    WordDocument doc = loaded("{\\rtf1 #a#}");
    // Covers braces, backslash, a Cyrillic letter, CR LF, a character outside the BMP, a tab and a
    // control character.
    const QString value
        = QStringLiteral("{x}\\ Ж\r\n") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\tend\x01");
    QVERIFY(doc.findAndReplace(QStringLiteral("#a#"), value));
    const QByteArray out = doc.toRtf();
    QCOMPARE(out, QByteArray("{\\rtf1 \\{x\\}\\\\ \\u1046?\\line \\u-10179?\\u-8704?\\tab end}"));
    QCOMPARE(shown(reread(out).text()),
        shown(QStringLiteral("{x}\\ Ж\u2028") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\tend")));
}

void TestWordFill::pastedValuesAreNeverTakenForMarkers()
{
    WordDocument doc = loaded("{\\rtf1 #a# #b#\\par #b#}");
    // The pasted "#b#" looks like a marker but must never be matched by a later search.
    QVERIFY(doc.findAndReplace(QStringLiteral("#a#"), QStringLiteral("#b#")));
    doc.moveToStart();
    // Searching from the start skips the pasted "#b#" and fills the real one after the blank,
    // giving "#b# 1¶#b#".
    QVERIFY(doc.findAndReplace(QStringLiteral("#b#"), QStringLiteral("1")));
    QCOMPARE(shown(reread(doc.toRtf()).text()), QStringLiteral("#b# 1¶#b#"));
    doc.moveToStart();
    QVERIFY(doc.findAndReplace(QStringLiteral("#b#"), QStringLiteral("2")));
    doc.moveToStart();
    // Both real #b# markers are filled by now, so a third search finds nothing.
    QVERIFY(!doc.findAndReplace(QStringLiteral("#b#"), QStringLiteral("3")));
    QCOMPARE(shown(reread(doc.toRtf()).text()), QStringLiteral("#b# 1¶2"));

    // A value equal to its own marker is not found again either.
    WordDocument same = loaded("{\\rtf1 #a#}");
    // Replacing a marker with itself still counts as filled, so the second search fails and the
    // text stays "#a#".
    QVERIFY(same.findAndReplace(QStringLiteral("#a#"), QStringLiteral("#a#")));
    same.moveToStart();
    QVERIFY(!same.findAndReplace(QStringLiteral("#a#"), QStringLiteral("x")));
    QCOMPARE(reread(same.toRtf()).text(), QStringLiteral("#a#"));
}

void TestWordFill::searchStartsAfterTheCursor()
{
    WordDocument doc = loaded("{\\rtf1 #x# #y# #x#}");
    // The search starts at the cursor, which loading leaves at the document start, so #y# is found
    // even though #x# comes first.
    QVERIFY(doc.findAndReplace(QStringLiteral("#y#"), QStringLiteral("Y")));
    // The cursor now sits after "Y", so only the second #x# can be reached.
    QVERIFY(doc.findAndReplace(QStringLiteral("#x#"), QStringLiteral("X")));
    // The cursor is after the last #x#, and the first one is behind it.
    QVERIFY(!doc.findAndReplace(QStringLiteral("#x#"), QStringLiteral("Z")));
    QCOMPARE(reread(doc.toRtf()).text(), QStringLiteral("#x# Y X"));
    doc.moveToStart();
    // After rewinding, the first #x# is found as well.
    QVERIFY(doc.findAndReplace(QStringLiteral("#x#"), QStringLiteral("Z")));
    QCOMPARE(reread(doc.toRtf()).text(), QStringLiteral("Z Y X"));
}

void TestWordFill::eachCallFillsOneOccurrence()
{
    // Each call replaces only the first occurrence after the cursor, so two markers need two
    // calls.
    WordDocument doc = loaded("{\\rtf1 #d#, #d#}");
    doc.moveToStart();
    QVERIFY(doc.findAndReplace(QStringLiteral("#d#"), QStringLiteral("1")));
    doc.moveToStart();
    QVERIFY(doc.findAndReplace(QStringLiteral("#d#"), QStringLiteral("2")));
    doc.moveToStart();
    QVERIFY(!doc.findAndReplace(QStringLiteral("#d#"), QStringLiteral("3")));
    // An empty search text matches nothing and returns false.
    QVERIFY(!doc.findAndReplace(QString(), QStringLiteral("3")));
    QCOMPARE(reread(doc.toRtf()).text(), QStringLiteral("1, 2"));
}

void TestWordFill::hiddenTextIsNeverMatched()
{
    // The fixture has #date# also in the document title and the page header,
    // #month# in a field instruction and #year# as hidden text.
    const QByteArray original = fixture(QStringLiteral("word_cp1251.rtf"));
    WordDocument doc = loaded(original);
    for (const QString &marker :
        { QStringLiteral("#date#"), QStringLiteral("#month#"), QStringLiteral("#year#") }) {
        doc.moveToStart();
        // Each marker is found exactly once in the visible body text.
        QVERIFY2(doc.findAndReplace(marker, QStringLiteral("V")), qPrintable(marker));
        doc.moveToStart();
        // No second match exists because the other copies sit in the title, header, field
        // instruction or hidden text.
        QVERIFY2(!doc.findAndReplace(marker, QStringLiteral("W")), qPrintable(marker));
    }
    const QByteArray out = doc.toRtf();
    QCOMPARE(paragraph(reread(out), 1), QStringLiteral("Группа № #Gruppa_number# от «V» V V г."));
    // Only the body copy of #date# is gone from the bytes; the title and header copies remain.
    QCOMPARE(out.count("#date#"), original.count("#date#") - 1);
    QVERIFY(out.contains("HYPERLINK \"http://x/#month#\""));
    QVERIFY(out.contains("{\\v #year#}"));
}

void TestWordFill::compoundSearchTextsRemovePunctuation()
{
    WordDocument doc
        = loaded("{\\rtf1\\ansicpg1251 \\'ce\\'e1\\'f3\\'f7\\'e5\\'ed: #\\'e4#, {\\b #\\'ee#} (#\\'ea#).}");
    // "#д#" is replaced with "-", while the comma after it stays in place.
    QVERIFY(doc.findAndReplace(QStringLiteral("#д#"), QStringLiteral("-")));
    doc.moveToStart();
    // The search text may include surrounding punctuation: ", #о#" spans a plain run and a bold
    // group, and replacing it with nothing also removes the comma and blank.
    QVERIFY(doc.findAndReplace(QStringLiteral(", #о#"), QString()));
    doc.moveToStart();
    // After "(#к#)" is removed the text is "Обучен: - .", which is the first replacement followed
    // by the blank and the full stop.
    QVERIFY(doc.findAndReplace(QStringLiteral("(#к#)"), QString()));
    QCOMPARE(reread(doc.toRtf()).text(), QStringLiteral("Обучен: - ."));
}

// A replaced place, even an emptied one, is a boundary: text that only
// meets across it is not a match.
void TestWordFill::matchDoesNotRunAcrossAnEarlierReplacement()
{
    WordDocument doc = loaded("{\\rtf1 x#a#y}");
    QVERIFY(doc.findAndReplace(QStringLiteral("#a#"), QString()));
    doc.moveToStart();
    // "x" and "y" touch only across the emptied place, so the search fails and the text keeps
    // reading "xy".
    QVERIFY(!doc.findAndReplace(QStringLiteral("xy"), QStringLiteral("z")));
    QCOMPARE(reread(doc.toRtf()).text(), QStringLiteral("xy"));
}

void TestWordFill::insertionGoesRightAfterThePastedValue()
{
    WordDocument doc = loaded("{\\rtf1 A#p#B#q#C}");
    // After the replacement the cursor sits right after the pasted "1".
    QVERIFY(doc.findAndReplace(QStringLiteral("#p#"), QStringLiteral("1")));
    // insertGroup writes at the cursor and moves the cursor past what it inserted, so the second
    // group follows the first.
    QVERIFY(doc.insertGroup("{\\*\\one}"));
    QVERIFY(doc.insertGroup("{\\*\\two}"));
    doc.moveToStart();
    // After rewinding, the group goes before "A", at the very start of the body.
    QVERIFY(doc.insertGroup("{\\*\\first}"));
    QCOMPARE(doc.toRtf(), QByteArray("{\\rtf1 {\\*\\first}A1{\\*\\one}{\\*\\two}B#q#C}"));
}

void TestWordFill::fillingEveryMarkerKeepsTheFormatting_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("LibreOffice") << QStringLiteral("lo_split_marker.rtf");
    QTest::newRow("Word") << QStringLiteral("word_cp1251.rtf");
}

void TestWordFill::fillingEveryMarkerKeepsTheFormatting()
{
    QFETCH(QString, file);
    const QByteArray original = fixture(file);
    WordDocument doc = loaded(original);
    // Markers are counted in the template text as loaded; the count per marker gives the number of
    // calls needed below.
    const QList<TemplateMarkers::Count> markers = TemplateMarkers::list(doc.original());
    // Both fixtures contain at least six distinct markers, so the loop below exercises several
    // split shapes.
    QVERIFY(markers.size() >= 6);
    for (const TemplateMarkers::Count &m : markers)
        for (int i = 0; i < m.count; ++i) {
            // Rewinding before each call lets the search find the next unfilled occurrence
            // wherever it sits, because filled ones are not matched again.
            doc.moveToStart();
            // The value has braces and non-ASCII characters, so the escaping also has to keep the
            // skeleton unchanged.
            QVERIFY(doc.findAndReplace(m.marker, QStringLiteral("«{значение}»")));
        }
    const QByteArray out = doc.toRtf();
    const RtfDocument back = reread(out);
    // No marker is left in the visible text once every occurrence has been filled.
    QVERIFY(TemplateMarkers::list(back).isEmpty());
    int total = 0;
    for (const TemplateMarkers::Count &m : markers)
        total += m.count;
    // One pasted value for each occurrence that was counted.
    QCOMPARE(back.text().count(QStringLiteral("«{значение}»")), total);
    QCOMPARE(skeleton(out), skeleton(original));
}

QTEST_GUILESS_MAIN(TestWordFill)
#include "tst_word_fill.moc"
