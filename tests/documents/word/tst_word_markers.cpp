/*
 * Checks how TemplateMarkers finds the markers of a template. list() takes text or a read document
 * and returns each marker once, with its count, in order of first appearance; a marker is #, then
 * letters (Latin or Cyrillic), digits, dots, underscores or hyphens, then #. listFile() reads an
 * RTF file, counts only visible body text, and on a missing or cut-short file returns false with a
 * message while leaving the caller's list as it was.
 */
#include "WordTestSupport.h"

#include "documents/word/TemplateMarkers.h"

#include <QTemporaryDir>
#include <QTest>

using namespace WordTest;
using Counts = QList<TemplateMarkers::Count>;
// Lets Counts be used as a QTest data column.
Q_DECLARE_METATYPE(TemplateMarkers::Count)

class TestWordMarkers : public QObject
{
    Q_OBJECT

private slots:
    void markersInText_data();
    void markersInText();
    void markersOfSavedTemplates_data();
    void markersOfSavedTemplates();
    void unreadableFilesAreReported();
};

void TestWordMarkers::markersInText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Counts>("expected");

    // #b# is listed first because it appears first, with 3 uses against 1 for #a#.
    QTest::newRow("counted, in order of first use")
        << "#b# #a# #b# #b#" << Counts { { "#b#", 3 }, { "#a#", 1 } };
    QTest::newRow("Cyrillic, digits, dots, underscores")
        << "#ФИ.О._st#, #Дата1#, #ФИО_рук#"
        << Counts { { "#ФИ.О._st#", 1 }, { "#Дата1#", 1 }, { "#ФИО_рук#", 1 } };
    QTest::newRow("markers side by side") << "#a##b#" << Counts { { "#a#", 1 }, { "#b#", 1 } };
    // The "#" after 5 starts no marker because a blank follows before the next "#", and that next
    // "#" still opens #date#.
    QTest::newRow("a stray # before a marker") << "№ 5# от #date#" << Counts { { "#date#", 1 } };
    // "##" has nothing between its signs; the second "#" then opens #a#.
    QTest::newRow("doubled # is not a marker") << "##a#" << Counts { { "#a#", 1 } };
    QTest::newRow("no blanks inside") << "#a b# #ok#" << Counts { { "#ok#", 1 } };
    QTest::newRow("no other punctuation") << "#a,b# #a/b# #a:b#" << Counts {};
    QTest::newRow("hyphen inside") << "#e-mail#, #е-мейл_родителя#"
                                   << Counts { { "#e-mail#", 1 }, { "#е-мейл_родителя#", 1 } };
    // Greek and CJK letters disqualify a marker; Ё counts as Cyrillic.
    QTest::newRow("Latin and Cyrillic only") << "#αβ# #名前# #Ёж#" << Counts { { "#Ёж#", 1 } };
    // A paragraph separator ends the candidate, so no marker spans two paragraphs.
    QTest::newRow("not across a paragraph") << "#a\u2029b#" << Counts {};
    QTest::newRow("empty") << "" << Counts {};
    QTest::newRow("unclosed") << "#abc" << Counts {};
}

void TestWordMarkers::markersInText()
{
    QFETCH(QString, text);
    QFETCH(Counts, expected);
    QCOMPARE(TemplateMarkers::list(text), expected);
}

void TestWordMarkers::markersOfSavedTemplates_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Counts>("expected");
    QTest::newRow("LibreOffice, split by formatting")
        << "lo_split_marker.rtf"
        << Counts { { "#ФИО_рук#", 1 }, { "#должность#", 1 }, { "#Gruppa_number#", 1 }, { "#таблица#", 1 },
               { "#date#", 1 }, { "#month#", 1 }, { "#year#", 1 } };
    // #date# also stands in the title and the page header, #month# in a field
    // instruction and #year# in hidden text: none of these count.
    QTest::newRow("Word, cp1251") << "word_cp1251.rtf"
                                  << Counts { { "#ФИО_рук#", 2 }, { "#должность#", 1 },
                                         { "#Gruppa_number#", 1 }, { "#date#", 1 }, { "#month#", 1 },
                                         { "#year#", 1 }, { "#таблица#", 1 } };
}

void TestWordMarkers::markersOfSavedTemplates()
{
    QFETCH(QString, file);
    QFETCH(Counts, expected);
    Counts found;
    QString error;
    // The error text is printed if a fixture fails to read.
    QVERIFY2(TemplateMarkers::listFile(fixturePath(file), &found, &error), qPrintable(error));
    QCOMPARE(found, expected);
}

void TestWordMarkers::unreadableFilesAreReported()
{
    QTemporaryDir dir;
    // The list is filled in advance to show that failed calls leave it alone.
    Counts found { { "#stale#", 1 } };
    QString error;
    // The reported error names the file as not found.
    QVERIFY(!TemplateMarkers::listFile(dir.filePath(QStringLiteral("missing.rtf")), &found, &error));
    QVERIFY(error.contains(QStringLiteral("не найден")));

    const QString cut = dir.filePath(QStringLiteral("cut.rtf"));
    QFile f(cut);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // chopped(1) drops the last byte, so the file ends before the RTF is complete.
    f.write(fixture(QStringLiteral("lo_split_marker.rtf")).chopped(1));
    f.close();
    QVERIFY(!TemplateMarkers::listFile(cut, &found, &error));
    QVERIFY(error.contains(QStringLiteral("оборван")));
    // The stale entry is still there: a failed call does not clear or partly fill the list.
    QCOMPARE(found, (Counts { { "#stale#", 1 } }));
}

QTEST_GUILESS_MAIN(TestWordMarkers)
#include "tst_word_markers.moc"
