/*
 * Tests DocumentFill, which reads an RTF template from the data folder, replaces markers with
 * values, builds a table at a marker, and writes the result. The result goes either to a chosen
 * path through saveAs or into data/temp/ through show, which also opens it. Each test writes its
 * template with rtf(), drives DocumentFill through its chained fill and table calls, and reads the
 * output back with RtfDocument. It then checks the visible text, the table geometry and the raw
 * RTF words of single cells. Failures are expected to reach the user as FakePrompter messages,
 * with no file opened.
 */
#include "FakePrompter.h"
#include "TestDataFolder.h"

#include "documents/DocumentFill.h"
#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"

#include <QFile>
#include <QtTest>

namespace {

// Plain RTF with every non-ASCII character as \uN?.
QByteArray rtf(const QString &body)
{
    // A fixed header with one font, f0, at \fs24, which is 12 points because RTF font sizes count
    // half-points. Everything after it is the body.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    for (QChar c : body) {
        if (c == QLatin1Char('\n'))
            out += "\\par ";
        else if (c.unicode() < 128)
            out += char(c.unicode());
        else
            out += "\\u" + QByteArray::number(c.unicode() > 32767 ? int(c.unicode()) - 65536 : int(c.unicode())) + '?';
    }
    // The closing \par ends the last line as its own paragraph, and the brace closes the group
    // opened by \rtf1.
    return out + "\\par}";
}

// Slices the document's plain text by the cell's half-open range [textBegin, textEnd), so the
// result holds only what the reader saw in that cell.
QString cellText(const RtfDocument &doc, int table, int row, int column)
{
    const auto &cell = doc.tables().at(table).rows.at(row).cells.at(column);
    return doc.text().mid(cell.textBegin, cell.textEnd - cell.textBegin);
}

// The bytes written for one cell: its paragraph and run up to its \cell.
QByteArray cellSource(const RtfDocument &doc, int table, int row, int column)
{
    const auto &r = doc.tables().at(table).rows.at(row);
    // The first cell starts where the row's definitions end. A later cell starts 5 bytes after the
    // previous cell's \cell word, which is exactly the length of "\cell"; for example, a previous
    // \cell at offset 200 gives a start of 205.
    const quint32 from = column == 0 ? r.defEnd : r.cells.at(column - 1).cellWord + 5;
    return doc.source().mid(from, r.cells.at(column).cellWord - from);
}

// The \fN number the document gives a font name, -1 when it has none.
int fontNumber(const RtfDocument &doc, const QString &name)
{
    // A linear search over the font table, in which the first font with that name wins.
    for (const RtfDocument::Font &f : doc.fonts())
        if (f.name == name)
            return f.number;
    return -1;
}

// Unlike the QVERIFY checks, qFatal stops the whole test binary when the file cannot be opened or
// parsed.
RtfDocument readBack(const QString &path)
{
    QFile f(path);
    RtfDocument doc;
    if (!f.open(QIODevice::ReadOnly) || !doc.read(f.readAll()))
        qFatal("cannot read back %s", qPrintable(path));
    return doc;
}

// Three data columns and a fourth for the money, as a payment list has.
DocumentFill::Table moneyTable()
{
    // The money column holds 100 and 2500, which add up to the 2600 that the totals rows below
    // state.
    DocumentFill::Table t;
    t.header = {QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Группа"), QStringLiteral("Сумма")};
    t.rows = {{QStringLiteral("Абрамов"), QStringLiteral("Олег"), QStringLiteral("12-В"), QStringLiteral("100")},
              {QStringLiteral("Борисова"), QStringLiteral("Анна"), QStringLiteral("12-В"), QStringLiteral("2500")}};
    return t;
}

} // namespace

class TestDocumentFill : public QObject
{
    Q_OBJECT
private slots:
    // Each test gets a new data folder and a new prompter, so the boxes and opened files it checks
    // were recorded by that test alone.
    void init()
    {
        m_folder = std::make_unique<TestDataFolder>();
        m_prompter = std::make_unique<FakePrompter>();
    }
    // Destroys the two objects in the reverse order of their creation in init.
    void cleanup()
    {
        m_prompter.reset();
        m_folder.reset();
    }
    void fillsMarkersInOrderAndBuildsTable();
    void missingTemplateIsReported();
    void damagedTemplateIsReported();
    void showWritesIntoTempAndOpens();
    void totalsRowMergesAndSetsItsFont();
    void alignmentsApplyToDataAndTotalsOnly_data();
    void alignmentsApplyToDataAndTotalsOnly();
    void totalsWiderThanTheTableAreRefused();

private:
    // Writes below data/ and returns the full path. DocumentFill itself is given only the relative
    // part, so it finds templates under data/.
    QString put(const QString &relative, const QByteArray &bytes)
    {
        return m_folder->writeFile(QStringLiteral("data/") + relative, bytes);
    }
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FakePrompter> m_prompter;
};

void TestDocumentFill::fillsMarkersInOrderAndBuildsTable()
{
    // The template holds one marker per case: two plain values, a table, a name used twice, and a
    // marker whose value is empty.
    const QByteArray original = rtf(QStringLiteral("Приказ № #номер# от #date#\n#таблица#\n#ФИО_рук# и #ФИО_рук#\n#нет_значения#"));
    const QString tpl = put(QStringLiteral("t/шаблон/Приказ.rtf"), original);
    DocumentFill doc(QStringLiteral("t/шаблон/Приказ.rtf"));
    // The value "12-{к}" contains RTF group braces, so it has to be escaped for the read-back text
    // to match. The repeated name is filled with a count of 2, and both places are checked. The
    // empty value must still remove its marker.
    doc.fill(QStringLiteral("#номер#"), QStringLiteral("12-{к}"))
        .fill(QStringLiteral("#date#"), QStringLiteral("05 марта 2026"))
        .fill(QStringLiteral("#ФИО_рук#"), QStringLiteral("Иванов П. С."), 2)
        .fill(QStringLiteral("#нет_значения#"), QString())
        .table({QStringLiteral("#таблица#"),
                {QStringLiteral("№ п/п"), QStringLiteral("Фамилия, имя, отчество")},
                {{QStringLiteral("1"), QStringLiteral("Петров Пётр Петрович")},
                 {QStringLiteral("2"), QStringLiteral("Сидорова Анна #date#")}},
                {0.3, 2.0}});
    const QString out = m_folder->path(QStringLiteral("out.rtf"));
    QString err;
    QVERIFY2(doc.saveAs(out, &err), qPrintable(err));

    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    RtfDocument read;
    QVERIFY2(read.read(f.readAll(), &err), qPrintable(err));
    const QString text = read.text();
    QVERIFY2(text.contains(QStringLiteral("Приказ № 12-{к} от 05 марта 2026")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Иванов П. С. и Иванов П. С.")));
    // no marker of the template is left; the value that looks like a marker stays as typed
    const auto left = TemplateMarkers::list(text);
    // Exactly one marker-shaped string is left, and it is the one typed inside the table cell.
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().marker, QStringLiteral("#date#"));
    QCOMPARE(int(read.tables().size()), 1);
    // One header row plus the two data rows.
    QCOMPARE(int(read.tables().at(0).rows.size()), 3);
    QCOMPARE(cellText(read, 0, 0, 1), QStringLiteral("Фамилия, имя, отчество"));
    QCOMPARE(cellText(read, 0, 2, 1), QStringLiteral("Сидорова Анна #date#"));
    // the template itself is untouched
    QFile t(tpl);
    QVERIFY(t.open(QIODevice::ReadOnly));
    // Saving writes only to the output path and leaves the template's bytes as they were.
    QCOMPARE(t.readAll(), original);
}

void TestDocumentFill::missingTemplateIsReported()
{
    // No file was put, so the template path does not exist under data/.
    DocumentFill doc(QStringLiteral("нет/шаблона.rtf"));
    // show returns an empty path on failure. It shows exactly one warning box with that text and
    // caption, and opens nothing.
    QVERIFY(doc.show().isEmpty());
    QCOMPARE(m_prompter->boxes.size(), 1);
    QCOMPARE(m_prompter->boxes.first().text, QStringLiteral("Файл шаблона не найден!"));
    QCOMPARE(m_prompter->boxes.first().caption, QStringLiteral("Внимание!"));
    QVERIFY(m_prompter->opened.isEmpty());
}

void TestDocumentFill::damagedTemplateIsReported()
{
    // An RTF group that is never closed, which RtfDocument is expected to refuse.
    put(QStringLiteral("broken.rtf"), "{\\rtf1\\ansi {unclosed");
    DocumentFill doc(QStringLiteral("broken.rtf"));
    // Filling is still accepted on a template that cannot be read; the problem surfaces only when
    // show tries to produce the document.
    doc.fill(QStringLiteral("#a#"), QStringLiteral("b"));
    QVERIFY(doc.show().isEmpty());
    QCOMPARE(m_prompter->messages().size(), 1);
    QVERIFY(!m_prompter->messages().first().isEmpty());
    QVERIFY(m_prompter->opened.isEmpty());
}

void TestDocumentFill::showWritesIntoTempAndOpens()
{
    put(QStringLiteral("Справка.rtf"), rtf(QStringLiteral("Выдана #кому#")));
    DocumentFill doc(QStringLiteral("Справка.rtf"));
    doc.fill(QStringLiteral("#кому#"), QStringLiteral("Петрову"));
    const QString out = doc.show();
    QVERIFY(!out.isEmpty());
    // show writes into data/temp/ and opens the very path it returns, without any message.
    QVERIFY(out.startsWith(m_folder->path(QStringLiteral("data/temp/"))));
    QCOMPARE(m_prompter->opened, QStringList{out});
    QVERIFY(m_prompter->messages().isEmpty());
}

void TestDocumentFill::totalsRowMergesAndSetsItsFont()
{
    put(QStringLiteral("Список.rtf"), rtf(QStringLiteral("Список\n#таблица#\nконец")));
    DocumentFill::Table t = moneyTable();
    // Each totals cell gives its text, how many table columns it spans, and whether it is bold.
    // The spans 3 + 1 cover the four columns, and the row also gets its own font name and point
    // size.
    t.totals = DocumentFill::Totals{{{QStringLiteral("Итого:"), 3, true}, {QStringLiteral("2600"), 1, false}},
                                    QStringLiteral("Tahoma"),
                                    8};
    DocumentFill doc(QStringLiteral("Список.rtf"));
    doc.table(t);
    const QString out = m_folder->path(QStringLiteral("list.rtf"));
    QString err;
    QVERIFY2(doc.saveAs(out, &err), qPrintable(err));

    const RtfDocument back = readBack(out);
    QCOMPARE(int(back.tables().size()), 1);
    const auto &rows = back.tables().at(0).rows;
    // header, two rows, totals
    QCOMPARE(int(rows.size()), 4); // header, two rows, totals
    QCOMPARE(cellText(back, 0, 2, 0), QStringLiteral("Борисова"));
    // The first three columns make one cell that ends where the third did.
    QCOMPARE(int(rows.at(3).cells.size()), 2);
    // A merged cell's right edge is the cellx of the last column it spans: the label covers
    // columns 0 to 2 and ends at the data row's third boundary, and the sum ends at the fourth.
    QCOMPARE(rows.at(3).cellx, (std::vector<int>{rows.at(2).cellx.at(2), rows.at(2).cellx.at(3)}));
    QCOMPARE(cellText(back, 0, 3, 0), QStringLiteral("Итого:"));
    QCOMPARE(cellText(back, 0, 3, 1), QStringLiteral("2600"));

    // Bold where asked, the row's font and size on both cells, data untouched.
    const int tahoma = fontNumber(back, QStringLiteral("Tahoma"));
    QVERIFY(tahoma >= 0);
    // A size of 8 points is written as \fs16 because RTF counts half-points. The font number comes
    // from the output's own font table, since the writer adds Tahoma there.
    const QByteArray font = "\\f" + QByteArray::number(tahoma) + "\\fs16";
    const QByteArray label = cellSource(back, 0, 3, 0);
    const QByteArray sum = cellSource(back, 0, 3, 1);
    QVERIFY2(label.contains(font + "\\b\\i0"), label.constData());
    // Both totals cells carry the row's font and size; only the label turns bold, while the sum
    // states \b0 explicitly.
    QVERIFY2(sum.contains(font + "\\b0\\i0"), sum.constData());
    QVERIFY2(cellSource(back, 0, 0, 3).contains("\\b\\i0"), "the header stays bold");
    // contains("\\b") would also match \b0, so a data cell must have no bold word of any kind, and
    // no font word either.
    QVERIFY(!cellSource(back, 0, 2, 3).contains("\\b"));
    QVERIFY(!cellSource(back, 0, 2, 3).contains("\\f"));
}

void TestDocumentFill::alignmentsApplyToDataAndTotalsOnly_data()
{
    QTest::addColumn<QList<Qt::Alignment>>("alignments");
    // paragraph alignment per column, "" for the left default
    QTest::addColumn<QByteArrayList>("words"); // paragraph alignment per column, "" for the left default
    using A = QList<Qt::Alignment>;
    // With no alignments given, no cell gets an alignment word.
    QTest::newRow("none given") << A{} << QByteArrayList{"", "", "", ""};
    // Only the horizontal part maps to a paragraph word: AlignRight | AlignVCenter gives \qr, and
    // AlignLeft writes nothing.
    QTest::newRow("money right")
        << A{Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight | Qt::AlignVCenter}
        << QByteArrayList{"", "", "", "\\qr"};
    // Columns beyond the list keep the default and get no word.
    QTest::newRow("fewer than columns") << A{Qt::AlignHCenter, Qt::AlignJustify} << QByteArrayList{"\\qc", "\\qj", "", ""};
}

void TestDocumentFill::alignmentsApplyToDataAndTotalsOnly()
{
    QFETCH(QList<Qt::Alignment>, alignments);
    QFETCH(QByteArrayList, words);
    put(QStringLiteral("Список.rtf"), rtf(QStringLiteral("#таблица#")));
    DocumentFill::Table t = moneyTable();
    t.alignments = alignments;
    // An empty font name and size 0 mean the totals row sets neither font nor size.
    t.totals = DocumentFill::Totals{{{QStringLiteral("Итого:"), 3, true}, {QStringLiteral("2600"), 1, true}}, {}, 0};
    DocumentFill doc(QStringLiteral("Список.rtf"));
    doc.table(t);
    const QString out = m_folder->path(QStringLiteral("aligned.rtf"));
    QString err;
    QVERIFY2(doc.saveAs(out, &err), qPrintable(err));
    const RtfDocument back = readBack(out);

    // Returns the first of \qr, \qc, \qj and \ql found in the cell's source, or an empty array
    // when the cell has none.
    auto alignment = [&](int row, int column) -> QByteArray {
        const QByteArray src = cellSource(back, 0, row, column);
        for (const char *w : {"\\qr", "\\qc", "\\qj", "\\ql"})
            if (src.contains(w))
                return w;
        return {};
    };
    for (int c = 0; c < 4; ++c) {
        // the header keeps the template's
        QCOMPARE(alignment(0, c), QByteArray()); // the header keeps the template's
        // Both data rows must follow the per-column words.
        QCOMPARE(alignment(1, c), words.at(c));
        QCOMPARE(alignment(2, c), words.at(c));
    }
    // A merged totals cell takes its first column's alignment.
    QCOMPARE(alignment(3, 0), words.at(0));
    // The sum cell spans only the fourth column, so it takes column 3's word.
    QCOMPARE(alignment(3, 1), words.at(3));
    // Bold without a font of its own keeps the template's font and size.
    QVERIFY(!cellSource(back, 0, 3, 0).contains("\\fs"));
    // With no font given, a bold cell is written as one bare group that sets bold, clears italic
    // and underline, and holds the text.
    QVERIFY(cellSource(back, 0, 3, 1).contains("{\\b\\i0\\ulnone 2600}"));
}

void TestDocumentFill::totalsWiderThanTheTableAreRefused()
{
    put(QStringLiteral("Список.rtf"), rtf(QStringLiteral("#таблица#")));
    DocumentFill::Table t = moneyTable();
    // The spans 4 + 1 come to five columns, but the table has four.
    t.totals = DocumentFill::Totals{{{QStringLiteral("Итого:"), 4, true}, {QStringLiteral("2600"), 1, true}}, {}, 0};
    DocumentFill doc(QStringLiteral("Список.rtf"));
    doc.table(t);
    const QString out = m_folder->path(QStringLiteral("wide.rtf"));
    QString err;
    // The refusal happens before anything is written: saveAs returns false with an error naming
    // the width, and no output file exists afterwards.
    QVERIFY(!doc.saveAs(out, &err));
    QVERIFY2(err.contains(QStringLiteral("шире таблицы")), qPrintable(err));
    QVERIFY(!QFile::exists(out));
    QVERIFY(doc.show().isEmpty());
    // show reports the same error text as saveAs, in one message after a fixed sentence saying the
    // template was left unchanged, and opens nothing.
    QCOMPARE(m_prompter->messages(), QStringList{QStringLiteral("Документ не сформирован. Файл шаблона не изменён.\n") + err});
    QVERIFY(m_prompter->opened.isEmpty());
}

// Runs with a core application only; nothing in these tests needs widgets.
QTEST_GUILESS_MAIN(TestDocumentFill)
#include "tst_document_fill.moc"
