/*
 * Tests XlsxWorkbook, which opens a workbook package, writes text into cells by address and saves
 * the package again. Results are read back with readXlsxData and inspected through kit helpers.
 * Row order is checked by comparing kit::rowLayout of the saved sheet with kTemplateLayout edited
 * by withRows. The session functions keep one current workbook across calls, so the order of calls
 * matters: CreateExcel, then OpenWorkBook, then SelectSheet, SetRange and SaveWorkBookAs or
 * VisibleExcel, then FreeMem_E. FakePrompter records the paths that VisibleExcel asks to open.
 */
#include "FakePrompter.h"
#include "SheetTestKit.h"

#include "common/DataFolder.h"
#include "documents/sheet/CellAddress.h"
#include "documents/sheet/ExcelSession.h"
#include "documents/sheet/XlsxReader.h"
#include "documents/sheet/XlsxWorkbook.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Part name of the first sheet, the one filled() writes into by default.
const QString kSheet1 = QStringLiteral("xl/worksheets/sheet1.xml");

// The template's rows as they come.
const QStringList kTemplateLayout = {
    QStringLiteral("1: A1 H1"),
    QStringLiteral("2: A2 B2 C2 D2"),
    QStringLiteral("3: A3 B3 C3 D3"),
    QStringLiteral("5: B5 D5 E5 F5"),
    QStringLiteral("6: E6 F6"),
    QStringLiteral("7:"),
};

// Each replacement line "N: cells" overwrites the line for row N, or else goes in before the first
// line with a higher row, or else at the end. This relies on layout being sorted by row. For
// example, "4: B4" lands between "3:" and "5:", and "10: A10" is appended.
QStringList withRows(QStringList layout, const QStringList &replaced)
{
    for (const QString &line : replaced) {
        // The row number is the text before the colon. Comparisons use toInt, so "10" sorts after
        // "7" as a number, not as text.
        const QString key = line.section(u':', 0, 0);
        bool done = false;
        for (int i = 0; i < layout.size() && !done; ++i) {
            const int row = layout[i].section(u':', 0, 0).toInt();
            if (row == key.toInt()) {
                layout[i] = line;
                done = true;
            } else if (row > key.toInt()) {
                layout.insert(i, line);
                done = true;
            }
        }
        if (!done)
            layout.append(line);
    }
    return layout;
}

// Opens the template, applies the writes in order to one sheet and returns the saved bytes. Any
// failure returns an empty array, which is why callers check isEmpty first.
QByteArray filled(const QList<QPair<QString, QString>> &writes, int sheet = 0)
{
    XlsxWorkbook book;
    if (!book.open(kit::fixture(QStringLiteral("template.xlsx"))))
        return {};
    for (const auto &[address, text] : writes) {
        if (!book.setCellText(sheet, address, text))
            return {};
    }
    return book.toData();
}

} // namespace

class TestXlsxWorkbook : public QObject
{
    Q_OBJECT

private slots:
    void cellsGoIntoRowsInOrder_data();
    void cellsGoIntoRowsInOrder();
    void stylesAreKept_data();
    void stylesAreKept();
    void otherPartsStayUnchanged();
    void overwrittenFormulaDropsCalcChain();
    void textIsStoredSafely_data();
    void textIsStoredSafely();
    void emptyTextLeavesStyledEmptyCell();
    void badAddressIsRefused_data();
    void badAddressIsRefused();
    void openRefuses_data();
    void openRefuses();
    void damagedSheetRefusedOnWrite();
    void rowBeyondTheSheetRefusedOnWrite_data();
    void rowBeyondTheSheetRefusedOnWrite();
    void inflatedPartIsTooLargeNotDamaged();
    void floodedSheetRefusedBeforeParsing();
    void prefixedElementsAndUnnumberedRows();
    void sessionWritesSelectedSheets();
    void sessionRefusesWithoutWorkbook();
    void visibleExcelOpensACopyInTemp();
    void saveIntoMissingFolderFails();
};

// addresses are written in the order listed, and changedRows lists only the layout lines expected
// to differ from kTemplateLayout.
void TestXlsxWorkbook::cellsGoIntoRowsInOrder_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QStringList>("changedRows");

    QTest::newRow("between two cells") << QStringList { "C5" } << QStringList { "5: B5 C5 D5 E5 F5" };
    QTest::newRow("before the first cell") << QStringList { "A5" } << QStringList { "5: A5 B5 D5 E5 F5" };
    QTest::newRow("after the last cell") << QStringList { "G5" } << QStringList { "5: B5 D5 E5 F5 G5" };
    QTest::newRow("existing cell") << QStringList { "D5" } << QStringList {};
    QTest::newRow("missing row between rows") << QStringList { "B4" } << QStringList { "4: B4" };
    QTest::newRow("row without cells") << QStringList { "C7" } << QStringList { "7: C7" };
    QTest::newRow("row after the last") << QStringList { "A10" } << QStringList { "10: A10" };
    // Cells are ordered by column number, so AA4 (column 27) comes after E4 (column 5) even though
    // it would sort first as text.
    QTest::newRow("written out of order")
        << QStringList { "E4", "A4", "C4", "AA4", "B4" } << QStringList { "4: A4 B4 C4 E4 AA4" };
    QTest::newRow("rows written upwards")
        << QStringList { "A12", "A9", "A11", "A8" } << QStringList { "8: A8", "9: A9", "11: A11", "12: A12" };
}

// Each cell gets "знач " plus its address. CellAddress is one-based while the table is zero-based,
// hence the -1 on both coordinates.
void TestXlsxWorkbook::cellsGoIntoRowsInOrder()
{
    QFETCH(QStringList, addresses);
    QFETCH(QStringList, changedRows);

    QList<QPair<QString, QString>> writes;
    for (const QString &address : addresses)
        writes.append({ address, QStringLiteral("знач ") + address });
    const QByteArray saved = filled(writes);
    QVERIFY(!saved.isEmpty());

    QCOMPARE(kit::rowLayout(kit::part(saved, kSheet1)), withRows(kTemplateLayout, changedRows));
    const SheetRead read = readXlsxData(saved);
    QVERIFY2(read.ok, qPrintable(read.error));
    for (const QString &address : addresses) {
        const CellAddress cell = CellAddress::parse(address);
        QCOMPARE(read.table.text(cell.row - 1, cell.column - 1), QStringLiteral("знач ") + address);
    }
    // The heading around the new cells is still there.
    QCOMPARE(read.table.text(0, 0), QStringLiteral("Сведения о кандидатах"));
    QCOMPARE(read.table.text(1, 2), QStringLiteral("Имя"));
}

// An existing cell keeps its own style index. A new cell takes its row's style, or else its
// column's style, and the row wins where both exist. The expected indices are those of
// template.xlsx.
void TestXlsxWorkbook::stylesAreKept_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("style");

    QTest::newRow("styled existing cell") << "B5" << "2";
    QTest::newRow("unstyled existing cell") << "D5" << "";
    QTest::newRow("new cell in a formatted column") << "C4" << "3";
    QTest::newRow("new cell in a formatted row") << "A6" << "4";
    QTest::newRow("formatted row wins over column") << "C6" << "4";
    QTest::newRow("new plain cell") << "B4" << "";
}

// Written text is always stored as an inline string with no <v> child, whatever style the cell
// gets.
void TestXlsxWorkbook::stylesAreKept()
{
    QFETCH(QString, address);
    QFETCH(QString, style);

    const QByteArray sheet = kit::part(filled({ { address, QStringLiteral("Иванов") } }), kSheet1);
    QCOMPARE(kit::cellAttribute(sheet, address, "s"), style);
    QCOMPARE(kit::cellAttribute(sheet, address, "t"), QStringLiteral("inlineStr"));
    QVERIFY(!kit::cellHasChild(sheet, address, "v"));
}

// Apart from sheet1, every part must keep both its name and its bytes. Inside the sheet, merges,
// page setup and row attributes survive, and the dimension grows to A1:Z30 because Z30 was
// written.
void TestXlsxWorkbook::otherPartsStayUnchanged()
{
    const QByteArray original = kit::readFile(kit::fixture(QStringLiteral("template.xlsx")));
    const QByteArray saved = filled({ { "B4", "x" }, { "C5", "y" }, { "Z30", "z" } });
    QVERIFY(!saved.isEmpty());

    QCOMPARE(kit::partNames(saved), kit::partNames(original));
    for (const QString &name : kit::partNames(original)) {
        if (name != kSheet1)
            QVERIFY2(kit::part(saved, name) == kit::part(original, name), qPrintable(name));
    }
    // What the sheet had besides its cells is still in it.
    const QByteArray sheet = kit::part(saved, kSheet1);
    QVERIFY(sheet.contains("<mergeCell ref=\"A1:D1\"/>"));
    QVERIFY(sheet.contains("orientation=\"landscape\""));
    QVERIFY(sheet.contains("<dimension ref=\"A1:Z30\"/>"));
    QVERIFY(sheet.contains("<row r=\"5\" spans=\"2:6\">"));
    QVERIFY(sheet.contains("<row r=\"7\" ht=\"30\" customHeight=\"1\""));
}

// F5 held a formula. Replacing it with text removes xl/calcChain.xml together with its entries in
// the content types and workbook relations, while the other relations stay. H1's own formula is
// kept.
void TestXlsxWorkbook::overwrittenFormulaDropsCalcChain()
{
    const QByteArray saved = filled({ { "F5", "вместо формулы" } });
    QVERIFY(!saved.isEmpty());

    QVERIFY(!kit::partNames(saved).contains(QStringLiteral("xl/calcChain.xml")));
    QVERIFY(!kit::part(saved, "[Content_Types].xml").contains("calcChain"));
    QVERIFY(!kit::part(saved, "xl/_rels/workbook.xml.rels").contains("calcChain"));
    QVERIFY(kit::part(saved, "xl/_rels/workbook.xml.rels").contains("sharedStrings.xml"));
    // F6 shared F5's formula; it keeps its last value as a constant.
    const QByteArray sheet = kit::part(saved, kSheet1);
    QVERIFY(!kit::cellHasChild(sheet, "F6", "f"));
    QVERIFY(kit::cellHasChild(sheet, "H1", "f"));
    const SheetRead read = readXlsxData(saved);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.table.text(4, 5), QStringLiteral("вместо формулы"));
    QCOMPARE(read.table.text(5, 5), QStringLiteral("10"));
}

// Markup characters and outer blanks come back unchanged, and a line break is kept. Control
// characters U+0001 and U+001F and a lone surrogate are dropped, and text longer than 32767
// characters is cut to that length.
void TestXlsxWorkbook::textIsStoredSafely_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("markup characters") << "<b>&amp; \"ООО\" 'Ромашка'" << "<b>&amp; \"ООО\" 'Ромашка'";
    QTest::newRow("outer blanks") << "  Иванов  " << "  Иванов  ";
    QTest::newRow("line break") << "первая\nвторая" << "первая\nвторая";
    // The literal is split because a hex escape would otherwise take in the following b or c as
    // more hex digits.
    QTest::newRow("control characters dropped") << QString("a\x01"
                                                           "b\x1F"
                                                           "c") << "abc";
    QTest::newRow("surrogate pair kept") << QString::fromUtf8("знак 🚗") << QString::fromUtf8("знак 🚗");
    QTest::newRow("lone surrogate dropped") << (QString(u'a') + QChar(0xD800) + u'b') << "ab";
    QTest::newRow("cut to a cell's length") << QString(40000, u'я') << QString(32767, u'я');
}

void TestXlsxWorkbook::textIsStoredSafely()
{
    QFETCH(QString, text);
    QFETCH(QString, readBack);

    const QByteArray saved = filled({ { "B4", text } });
    QVERIFY(!saved.isEmpty());
    const SheetRead read = readXlsxData(saved);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.table.text(3, 1), readBack);
}

// Writing empty text to B5 after other text keeps its style 2 but removes both the t attribute and
// the inline string. D5 stays without a value.
void TestXlsxWorkbook::emptyTextLeavesStyledEmptyCell()
{
    const QByteArray sheet = kit::part(filled({ { "B5", "временно" }, { "B5", "" }, { "D5", "" } }), kSheet1);
    QCOMPARE(kit::cellAttribute(sheet, "B5", "s"), QStringLiteral("2"));
    QCOMPARE(kit::cellAttribute(sheet, "B5", "t"), QString());
    QCOMPARE(kit::cellAttribute(sheet, "D5", "t"), QString());
    QVERIFY(!kit::cellHasChild(sheet, "B5", "is"));
    QVERIFY(!kit::cellHasChild(sheet, "D5", "v"));
}

// Rejected inputs are addresses with no column, no row or a row of 0, a column past XFD, a row
// past 1048576, ranges, blanks, Cyrillic letters and doubled $. The empty string gets the row name
// "empty".
void TestXlsxWorkbook::badAddressIsRefused_data()
{
    QTest::addColumn<QString>("address");
    for (const char *address : { "", "5", "B", "1B", "B0", "XFE1", "A1048577", "A1:B2", "B 5", "Б5", "$$B5" })
        QTest::newRow(address[0] ? address : "empty") << QString::fromUtf8(address);
}

// A refused address must leave the workbook unmodified and put "адрес" into the error.
void TestXlsxWorkbook::badAddressIsRefused()
{
    QFETCH(QString, address);
    XlsxWorkbook book;
    QVERIFY(book.open(kit::fixture(QStringLiteral("template.xlsx"))));
    QVERIFY(!book.setCellText(0, address, QStringLiteral("x")));
    QVERIFY(book.errorString().contains(QStringLiteral("адрес")));
    QVERIFY(!book.isModified());
}

void TestXlsxWorkbook::openRefuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << "no_such_file.xlsx" << "не найден";
    QTest::newRow("plain text") << "not_a_workbook.xlsx" << "не является книгой Excel";
    QTest::newRow("word document") << "document.docx" << "не является книгой Excel";
    QTest::newRow("cut off") << "truncated.xlsx" << "не является книгой Excel";
    QTest::newRow("checksum") << "bad_crc.xlsx" << "повреждена";
}

// After a failed open the book is not open, and any write is refused.
void TestXlsxWorkbook::openRefuses()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);

    XlsxWorkbook book;
    QVERIFY(!book.open(kit::fixture(file)));
    QVERIFY2(book.errorString().contains(reason), qPrintable(book.errorString()));
    QVERIFY(!book.isOpen());
    QVERIFY(!book.setCellText(0, QStringLiteral("A1"), QStringLiteral("x")));
}

// open succeeds on a sheet with broken XML, and the damage only surfaces when the first write
// needs that sheet.
void TestXlsxWorkbook::damagedSheetRefusedOnWrite()
{
    XlsxWorkbook book;
    QVERIFY(book.open(kit::fixture(QStringLiteral("bad_sheet_xml.xlsx"))));
    QVERIFY(!book.setCellText(0, QStringLiteral("A1"), QStringLiteral("x")));
    QVERIFY2(book.errorString().contains(QStringLiteral("повреждена")), qPrintable(book.errorString()));
}

// Each case leads to a row number past 1048576. An unnumbered row takes the number after the
// previous row, so after 1048576 or after 9223372036854775807, the largest 64-bit value, the next
// number is out of range.
void TestXlsxWorkbook::rowBeyondTheSheetRefusedOnWrite_data()
{
    QTest::addColumn<QString>("rows");

    const QString cell = QStringLiteral("<c t=\"inlineStr\"><is><t>y</t></is></c>");
    QTest::newRow("largest 64-bit number, then an unnumbered row")
        << QStringLiteral("<row r=\"9223372036854775807\"/><row>%1</row>").arg(cell);
    QTest::newRow("number past 64 bits, then an unnumbered row")
        << QStringLiteral("<row r=\"99999999999999999999\"/><row>%1</row>").arg(cell);
    QTest::newRow("unnumbered row after the last one")
        << QStringLiteral("<row r=\"1048576\"/><row>%1</row>").arg(cell);
    QTest::newRow("numbered past the last") << QStringLiteral("<row r=\"1048577\">%1</row>").arg(cell);
}

// openData accepts the package, but the write is refused with an exact message and the book stays
// unmodified, matching the reader's refusal.
void TestXlsxWorkbook::rowBeyondTheSheetRefusedOnWrite()
{
    QFETCH(QString, rows);

    // The reader refuses such a sheet as damaged; the writer must agree
    // rather than number rows past the end.
    const QByteArray source = kit::workbookWith(rows);
    QVERIFY(!readXlsxData(source).ok);
    XlsxWorkbook book;
    QVERIFY2(book.openData(source), qPrintable(book.errorString()));
    QVERIFY(!book.setCellText(0, QStringLiteral("B2"), QStringLiteral("x")));
    QCOMPARE(book.errorString(), QStringLiteral("Книга Excel повреждена: строка за пределами листа"));
    QVERIFY(!book.isModified());
}

// The same 65 MiB inflated part fails already at openData as too large, not as damaged, and leaves
// no book open.
void TestXlsxWorkbook::inflatedPartIsTooLargeNotDamaged()
{
    QByteArray sheet
        = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    sheet.append(QByteArray(65 * 1024 * 1024, ' '));
    sheet.append("</sheetData></worksheet>");
    XlsxWorkbook book;
    QVERIFY(!book.openData(kit::workbookWithSheet(QString::fromLatin1(sheet))));
    QVERIFY2(book.errorString().startsWith(QStringLiteral("Книга Excel слишком велика")),
        qPrintable(book.errorString()));
    QVERIFY(!book.isOpen());
}

// Two million empty cells inflate from a small package. openData accepts the package, but the
// first write must refuse it within 1 s, before the sheet is parsed.
void TestXlsxWorkbook::floodedSheetRefusedBeforeParsing()
{
    const QByteArray flood = kit::workbookWith(
        QStringLiteral("<row r=\"1\">") + QStringLiteral("<c/>").repeated(2000000) + QStringLiteral("</row>"));
    XlsxWorkbook book;
    QVERIFY2(book.openData(flood), qPrintable(book.errorString()));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!book.setCellText(0, QStringLiteral("A1"), QStringLiteral("x")));
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY2(book.errorString().startsWith(QStringLiteral("Книга Excel слишком велика")),
        qPrintable(book.errorString()));
    QVERIFY(!book.isModified());
}

// Rows without r are numbered one after another, and cells without r by their position, so the
// empty <x:c/> sits at A2. Cells that are written keep the x: prefix and get an explicit r.
void TestXlsxWorkbook::prefixedElementsAndUnnumberedRows()
{
    // Some generators prefix every element and leave out row and cell numbers.
    const QByteArray source = kit::workbookWithSheet(QStringLiteral(
        "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
        "<x:row><x:c t=\"inlineStr\"><x:is><x:t>A1</x:t></x:is></x:c></x:row>"
        "<x:row><x:c/><x:c t=\"inlineStr\"><x:is><x:t>B2</x:t></x:is></x:c></x:row>"
        "<x:row r=\"5\"><x:c r=\"C5\" t=\"inlineStr\"><x:is><x:t>C5</x:t></x:is></x:c></x:row>"
        "</x:sheetData></x:worksheet>"));
    XlsxWorkbook book;
    QVERIFY2(book.openData(source), qPrintable(book.errorString()));
    QVERIFY(book.setCellText(0, QStringLiteral("C2"), QStringLiteral("новая")));
    QVERIFY(book.setCellText(0, QStringLiteral("A3"), QStringLiteral("ещё")));
    const QByteArray saved = book.toData();

    const QByteArray sheet = kit::part(saved, kSheet1);
    QCOMPARE(kit::rowLayout(sheet), (QStringList { "1: A1", "2: A2 B2 C2", "3: A3", "5: C5" }));
    QVERIFY(sheet.contains("<x:c r=\"C2\" t=\"inlineStr\"><x:is><x:t>новая</x:t></x:is></x:c>"));
    const SheetRead read = readXlsxData(saved);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.table.rowTexts(1), (QStringList { "", "B2", "новая" }));
    QCOMPARE(read.table.text(2, 0), QStringLiteral("ещё"));
    QCOMPARE(read.table.text(4, 2), QStringLiteral("C5"));
}

// SetRange with one address writes to the selected sheet, which is the first sheet until another
// is selected. Sheets can be selected by name or by a number counted from 1, and 0 and 3 are
// refused for this template. The three-argument SetRange names the sheet itself.
void TestXlsxWorkbook::sessionWritesSelectedSheets()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("выгрузка.xlsx"));
    QVERIFY(CreateExcel());
    QVERIFY2(OpenWorkBook(kit::fixture(QStringLiteral("template.xlsx"))), qPrintable(ExcelErrorString()));
    QVERIFY(SetRange(QStringLiteral("B4"), QStringLiteral("первый лист по умолчанию")));
    QVERIFY(SelectSheet(QStringLiteral("Справка")));
    QVERIFY(SetRange(QStringLiteral("B2"), QStringLiteral("на справке")));
    QVERIFY(SelectSheet(1));
    QVERIFY(SetRange(QStringLiteral("C4"), QStringLiteral("снова первый")));
    QVERIFY(SetRange(QStringLiteral("Справка"), QStringLiteral("A2"), QStringLiteral("по имени")));
    QVERIFY(!SelectSheet(QStringLiteral("Лист9")));
    QVERIFY(ExcelErrorString().contains(QStringLiteral("Лист9")));
    QVERIFY(!SelectSheet(3));
    QVERIFY(!SelectSheet(0));
    QVERIFY2(SaveWorkBookAs(target), qPrintable(ExcelErrorString()));
    // The session is released only after saving, and the checks then read the file from disk.
    FreeMem_E();

    const SheetRead first = readXlsxFile(target);
    QVERIFY2(first.ok, qPrintable(first.error));
    QCOMPARE(first.table.text(3, 1), QStringLiteral("первый лист по умолчанию"));
    QCOMPARE(first.table.text(3, 2), QStringLiteral("снова первый"));
    const SheetRead second = readXlsxFile(target, QStringLiteral("Справка"));
    QVERIFY2(second.ok, qPrintable(second.error));
    QCOMPARE(second.table.text(1, 1), QStringLiteral("на справке"));
    QCOMPARE(second.table.text(1, 0), QStringLiteral("по имени"));
    QCOMPARE(second.table.text(0, 0), QStringLiteral("Справочный лист"));
}

// Before any workbook is open, writing, saving and showing all fail. A failed second open drops
// the first workbook rather than keeping it current.
void TestXlsxWorkbook::sessionRefusesWithoutWorkbook()
{
    QVERIFY(CreateExcel());
    QVERIFY(!SetRange(QStringLiteral("A1"), QStringLiteral("x")));
    QVERIFY(!SaveWorkBookAs(QStringLiteral("/tmp/never.xlsx")));
    QVERIFY(!VisibleExcel(1));
    // A failed open leaves nothing to write into, not the previous workbook.
    QVERIFY(OpenWorkBook(kit::fixture(QStringLiteral("template.xlsx"))));
    QVERIFY(!OpenWorkBook(kit::fixture(QStringLiteral("not_a_workbook.xlsx"))));
    QVERIFY(ExcelErrorString().contains(QStringLiteral("не является книгой Excel")));
    QVERIFY(!SetRange(QStringLiteral("A1"), QStringLiteral("x")));
    FreeMem_E();
}

// Each VisibleExcel(1) writes the current state to a new file in DataFolder::tempDir(), named
// after the template followed by a blank, and hands it to the prompter. The first copy therefore
// lacks Петров. Once the workbook is saved and unchanged, the saved file itself is opened.
// VisibleExcel(0) opens nothing, and the template's hash proves it was never written.
void TestXlsxWorkbook::visibleExcelOpensACopyInTemp()
{
    QTemporaryDir home;
    // Pointing the data root at the temporary directory keeps tempDir() and the copies inside it.
    DataFolder::setRoot(home.path());
    FakePrompter prompter;
    const QString templatePath = home.filePath(QStringLiteral("шаблон_выгрузки.xlsx"));
    QVERIFY(QFile::copy(kit::fixture(QStringLiteral("template.xlsx")), templatePath));
    const QByteArray templateHash
        = QCryptographicHash::hash(kit::readFile(templatePath), QCryptographicHash::Sha256);

    QVERIFY(CreateExcel());
    QVERIFY(OpenWorkBook(templatePath));
    QVERIFY(SetRange(QStringLiteral("B4"), QStringLiteral("Иванов")));
    QVERIFY2(VisibleExcel(1), qPrintable(ExcelErrorString()));
    QVERIFY(SetRange(QStringLiteral("B5"), QStringLiteral("Петров")));
    QVERIFY(VisibleExcel(1));
    QCOMPARE(prompter.opened.size(), 2);
    QVERIFY(prompter.opened[0] != prompter.opened[1]);
    for (const QString &path : prompter.opened) {
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(DataFolder::tempDir()).absolutePath());
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("шаблон_выгрузки ")));
    }
    QCOMPARE(readXlsxFile(prompter.opened[0]).table.text(4, 1), QString());
    QCOMPARE(readXlsxFile(prompter.opened[1]).table.text(4, 1), QStringLiteral("Петров"));

    // Saved and unchanged since: the saved file itself is shown.
    const QString saved = home.filePath(QStringLiteral("готово.xlsx"));
    QVERIFY(SaveWorkBookAs(saved));
    QVERIFY(VisibleExcel(1));
    QCOMPARE(prompter.opened.last(), saved);
    QVERIFY(VisibleExcel(0));
    QCOMPARE(prompter.opened.size(), 3);
    FreeMem_E();

    QCOMPARE(QCryptographicHash::hash(kit::readFile(templatePath), QCryptographicHash::Sha256), templateHash);
}

// A save into a missing folder fails with "Не удалось сохранить", and the book stays marked
// modified, so the changes are not lost.
void TestXlsxWorkbook::saveIntoMissingFolderFails()
{
    XlsxWorkbook book;
    QVERIFY(book.open(kit::fixture(QStringLiteral("template.xlsx"))));
    QVERIFY(book.setCellText(0, QStringLiteral("A4"), QStringLiteral("x")));
    QVERIFY(!book.saveAs(QStringLiteral("/nonexistent-folder/out.xlsx")));
    QVERIFY(book.errorString().contains(QStringLiteral("Не удалось сохранить")));
    QVERIFY(book.isModified());
}

QTEST_GUILESS_MAIN(TestXlsxWorkbook)
#include "tst_xlsxworkbook.moc"
