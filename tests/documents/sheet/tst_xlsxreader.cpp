/*
 * Checks how spreadsheet files become a SheetTable. The main path is readXlsxFile or readXlsxData,
 * which return a SheetRead holding ok, error and the table of display texts and typed values.
 * Other checks cover number formats, serial dates and number text through customNumberKind,
 * serialToDate and formatNumber, and readSheetFile choosing a reader by the file's content. Inputs
 * are fixtures found through kit::fixture, or small packages built by kit::workbookWith and
 * kit::workbookWithSheet. SheetReadLimits caps the size of an inflated part and the number of
 * cells, and some checks also time the refusal so that oversized input fails before it is fully
 * parsed.
 */
#include "SheetTestKit.h"

#include "documents/sheet/NumberFormat.h"
#include "documents/sheet/SheetFile.h"
#include "documents/sheet/XlsxReader.h"
#include "documents/sheet/ZipArchive.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The row of values.xlsx whose label in column A is label.
int rowOf(const SheetTable &table, const QString &label)
{
    // Scans every row and compares only column A. The first match wins, so a label must appear
    // once in values.xlsx.
    for (int r = 0; r < table.rowCount(); ++r) {
        if (table.text(r, 0) == label)
            return r;
    }
    // No row carries the label, and callers assert row >= 0 right after.
    return -1;
}

} // namespace

class TestXlsxReader : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs each _data slot first to build named rows, then calls the paired slot once per
    // row with QFETCH picking up that row's columns.
    void valuesOfEveryKind_data();
    void valuesOfEveryKind();
    void usedRangeStartsAtA1();
    void emptyAndNamedSheets();
    void dates1904();
    void workbookWrittenByLibreOffice();
    void refuses_data();
    void refuses();
    void cellGivenTwiceCountsOnce();
    void inflatedPartIsCapped();
    void hugeUsedRangeIsRefusedQuickly();
    void floodsOfMarkupRefusedQuickly_data();
    void floodsOfMarkupRefusedQuickly();
    void cellCapCountsEmptyCells();
    void formatKinds_data();
    void formatKinds();
    void serialDates_data();
    void serialDates();
    void numbersWithoutNeedlessDecimals_data();
    void numbersWithoutNeedlessDecimals();
    void fileKindFollowsContent_data();
    void fileKindFollowsContent();
};

// Each row names a label in column A of values.xlsx, the display text expected in column B and the
// QMetaType id of the stored value. Booleans read as Russian words, and an error value stays a
// string. A serial shown under a non-date format stays a number: 36892, which serialDates maps to
// 01.01.2001, is expected in both the two-decimals row and the quoted-d row.
void TestXlsxReader::valuesOfEveryKind_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");

    // The ids are kept as int because the column is int and they are compared with
    // QVariant::typeId().
    const int str = QMetaType::QString, num = QMetaType::Double, date = QMetaType::QDate;
    QTest::newRow("shared string") << "shared" << "общая строка" << str;
    QTest::newRow("rich text runs, no phonetics") << "rich" << "Жирный и обычный" << str;
    QTest::newRow("escaped line break") << "escaped" << "перевод\nстроки" << str;
    QTest::newRow("blanks kept") << "blanks" << "  с пробелами  " << str;
    QTest::newRow("inline string") << "inline" << "встроенная" << str;
    QTest::newRow("integer") << "integer" << "42" << num;
    QTest::newRow("fraction") << "fraction" << "3.5" << num;
    QTest::newRow("binary noise") << "noise" << "0.3" << num;
    QTest::newRow("exponent") << "exponent" << "0.001" << num;
    QTest::newRow("document number") << "document" << "4510123456" << num;
    QTest::newRow("negative") << "negative" << "-17.25" << num;
    QTest::newRow("true") << "true" << "ИСТИНА" << int(QMetaType::Bool);
    QTest::newRow("false") << "false" << "ЛОЖЬ" << int(QMetaType::Bool);
    QTest::newRow("error") << "error" << "#N/A" << str;
    QTest::newRow("formula result") << "formula" << "ab" << str;
    QTest::newRow("built-in date format") << "builtin date" << "01.01.2001" << date;
    QTest::newRow("custom dd.mm.yyyy") << "custom date" << "01.01.2024" << date;
    QTest::newRow("custom with month name and text") << "long date" << "01.06.2022" << date;
    QTest::newRow("two decimals is no date") << "two decimals" << "36892" << num;
    QTest::newRow("time") << "time" << "12:00" << int(QMetaType::QTime);
    QTest::newRow("date and time") << "date time" << "01.01.2001 18:00" << int(QMetaType::QDateTime);
    QTest::newRow("quoted d is no date") << "quoted days" << "36892" << num;
    QTest::newRow("percent") << "percent" << "0.25" << num;
    QTest::newRow("elapsed hours run past a day") << "elapsed" << "36:00" << num;
    QTest::newRow("month alone is a date") << "month only" << "01.01.2001" << date;
    QTest::newRow("first day") << "serial 1" << "01.01.1900" << date;
    QTest::newRow("day before the phantom") << "serial 59" << "28.02.1900" << date;
    // Serial 60 has no calendar day (serialDates expects none), so it is kept as a plain number
    // even under a date format.
    QTest::newRow("phantom 29 February 1900") << "serial 60" << "29.02.1900" << num;
    QTest::newRow("day after the phantom") << "serial 61" << "01.03.1900" << date;
    QTest::newRow("ISO date cell") << "iso date" << "05.01.2016" << date;
}

// The whole workbook is read again for every row, and both the text and the variant type are
// checked. For dates the value must also equal the text parsed as dd.MM.yyyy, so the shown text
// and the stored date cannot disagree.
void TestXlsxReader::valuesOfEveryKind()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(int, type);

    const SheetRead read = readXlsxFile(kit::fixture(QStringLiteral("values.xlsx")));
    QVERIFY2(read.ok, qPrintable(read.error));
    const int row = rowOf(read.table, label);
    QVERIFY(row >= 0);
    QCOMPARE(read.table.text(row, 1), text);
    QCOMPARE(read.table.value(row, 1).typeId(), type);
    if (type == QMetaType::QDate)
        QCOMPARE(read.table.value(row, 1).toDate(), QDate::fromString(text, QStringLiteral("dd.MM.yyyy")));
}

// The table always begins at A1, even where the top-left cells are empty. Its size reaches the
// furthest used row and column.
void TestXlsxReader::usedRangeStartsAtA1()
{
    const SheetRead read = readXlsxFile(kit::fixture(QStringLiteral("values.xlsx")));
    QVERIFY2(read.ok, qPrintable(read.error));
    // 30 labelled rows, an empty one, then a value in D32.
    QCOMPARE(read.table.rowCount(), 32);
    // D32 is the widest cell, which gives 4 columns, and row 32 is the last row.
    QCOMPARE(read.table.columnCount(), 4);
    QCOMPARE(read.table.rowTexts(31), (QStringList { "", "", "", "угол" }));
    QCOMPARE(read.table.rowTexts(30), (QStringList { "", "", "", "" }));
    // A cell with nothing in it holds an invalid QVariant, not an empty string.
    QVERIFY(!read.table.value(30, 0).isValid());
    QCOMPARE(read.table.text(0, 2), QString());
    QCOMPARE(read.table.text(99, 99), QString()); // outside: empty, no crash
}

// A sheet chosen by name that exists but is empty reads as success with no rows and no columns. A
// name that is absent fails, and the message quotes the name.
void TestXlsxReader::emptyAndNamedSheets()
{
    const SheetRead empty
        = readXlsxFile(kit::fixture(QStringLiteral("values.xlsx")), QStringLiteral("Пусто"));
    QVERIFY2(empty.ok, qPrintable(empty.error));
    QVERIFY(empty.table.isEmpty());
    QCOMPARE(empty.table.columnCount(), 0);

    const SheetRead missing
        = readXlsxFile(kit::fixture(QStringLiteral("values.xlsx")), QStringLiteral("Лист5"));
    QVERIFY(!missing.ok);
    QCOMPARE(missing.error, QStringLiteral("В книге нет листа «Лист5»"));
}

// In the 1904 date system serial 0 is 01.01.1904, so the same serials give other dates than in the
// 1900 system.
void TestXlsxReader::dates1904()
{
    const SheetRead read = readXlsxFile(kit::fixture(QStringLiteral("date1904.xlsx")));
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.table.rowTexts(0), (QStringList { "01.01.1904", "01.01.1905", "07.07.2013" }));
}

// A cell missing in the middle of a row reads as an empty string, and the row keeps its width. The
// date column also carries a real QDate.
void TestXlsxReader::workbookWrittenByLibreOffice()
{
    const SheetRead read = readXlsxFile(kit::fixture(QStringLiteral("libreoffice.xlsx")));
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.table.texts(),
        (QList<QStringList> {
            { "Фамилия", "Имя", "Отчество", "Дата рожд.", "номер" },
            { "Иванов", "Пётр", "Сергеевич", "05.01.2001", "123456" },
            { "Сидорова", "Анна", "", "31.12.1999", "7.5" },
        }));
    QCOMPARE(read.table.value(1, 3).toDate(), QDate(2001, 1, 5));
}

// Each row pairs raw bytes with a substring the error must contain. Bytes that are not a workbook
// package give "не является книгой Excel", and a package with a bad checksum or broken XML gives
// "повреждена". An empty reason means the read must succeed with an empty table.
void TestXlsxReader::refuses_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("reason");

    QTest::newRow("empty") << QByteArray() << "не является книгой Excel";
    QTest::newRow("plain text") << kit::readFile(kit::fixture("not_a_workbook.xlsx")) << "не является книгой Excel";
    QTest::newRow("word document") << kit::readFile(kit::fixture("document.docx")) << "не является книгой Excel";
    QTest::newRow("cut off") << kit::readFile(kit::fixture("truncated.xlsx")) << "не является книгой Excel";
    QTest::newRow("checksum") << kit::readFile(kit::fixture("bad_crc.xlsx")) << "повреждена";
    QTest::newRow("malformed sheet XML") << kit::readFile(kit::fixture("bad_sheet_xml.xlsx")) << "повреждена";
    // The cell points at shared string 3, but the table holds only index 0, so the reference is
    // refused.
    QTest::newRow("missing shared string") << kit::workbookWith(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>", QString(),
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>x</t></si></sst>")
                                           << "несуществующую строку";
    // 1048577 is one past the last row, 1048576.
    QTest::newRow("row beyond the sheet")
        << kit::workbookWith("<row r=\"1048577\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>") << "за пределами";
    QTest::newRow("chart sheet reads as empty, not refused") << kit::workbookWithSheet(
        "<chartsheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>") << "";
}

// Whatever the reason, a refusal must also leave the table empty, never partly filled.
void TestXlsxReader::refuses()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, reason);

    const SheetRead read = readXlsxData(data);
    if (reason.isEmpty()) {
        // Nothing to read is an empty table, not a failure.
        QVERIFY2(read.ok, qPrintable(read.error));
        QVERIFY(read.table.isEmpty());
        return;
    }
    QVERIFY(!read.ok);
    QVERIFY2(read.error.contains(reason), qPrintable(read.error));
    QVERIFY(read.table.isEmpty());
}

// C2 appears three times across two row elements for row 2. Only the first value, 1, is kept,
// while D2 from the second row element is still read, so repeated row elements merge.
void TestXlsxReader::cellGivenTwiceCountsOnce()
{
    // The first occurrence is also the one a writer fills, so what was
    // written is what is read back.
    const SheetRead read = readXlsxData(kit::workbookWith(
        QStringLiteral("<row r=\"2\"><c r=\"C2\"><v>1</v></c><c r=\"C2\"><v>2</v></c></row>"
                       "<row r=\"2\"><c r=\"C2\"><v>3</v></c><c r=\"D2\"><v>4</v></c></row>")));
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.table.rowTexts(1), (QStringList { "", "", "1", "4" }));
}

// 65 MiB of spaces compresses to under 1 MiB, so only the inflated size can trip the default cap.
// The message must report "too large" and must not call the file damaged.
void TestXlsxReader::inflatedPartIsCapped()
{
    // A sheet that inflates well beyond the cap from a small archive.
    QByteArray sheet
        = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    sheet.append(QByteArray(65 * 1024 * 1024, ' '));
    sheet.append("</sheetData></worksheet>");
    const QByteArray bomb = kit::workbookWithSheet(QString::fromLatin1(sheet));
    QVERIFY(bomb.size() < 1024 * 1024);

    const SheetRead read = readXlsxData(bomb);
    QVERIFY(!read.ok);
    QVERIFY2(read.error.contains(QStringLiteral("больше 64 МБ")), qPrintable(read.error));
    // The package itself is sound: too large, not damaged.
    QVERIFY2(read.error.startsWith(QStringLiteral("Файл слишком велик: ")), qPrintable(read.error));
    QVERIFY2(!read.error.contains(QStringLiteral("поврежд")), qPrintable(read.error));

    // The cap is the caller's to choose.
    const QByteArray small = kit::workbookWith(
        QStringLiteral("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>") + QString(4096, u' '));
    SheetReadLimits limits;
    limits.maxPartBytes = 1024;
    QVERIFY(!readXlsxData(small, QString(), limits).ok);
    QVERIFY(readXlsxData(small).ok);
}

// A single cell at XFD1048576 implies a 16384 × 1048576 range, because the table spans from A1. It
// must be refused from that size alone, within 2 s.
void TestXlsxReader::hugeUsedRangeIsRefusedQuickly()
{
    QElapsedTimer timer;
    timer.start();
    const SheetRead read = readXlsxData(
        kit::workbookWith(QStringLiteral("<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")));
    QVERIFY(!read.ok);
    QVERIFY2(read.error.contains(QStringLiteral("слишком велик")), qPrintable(read.error));
    QVERIFY(timer.elapsed() < 2000);

    SheetReadLimits limits;
    // C2 implies 2 rows × 3 columns = 6 cells. The cap counts this rectangle from A1, not the one
    // cell present, so 6 passes and 5 fails.
    limits.maxCells = 6;
    const QByteArray twoByThree
        = kit::workbookWith(QStringLiteral("<row r=\"2\"><c r=\"C2\"><v>1</v></c></row>"));
    QVERIFY(readXlsxData(twoByThree, QString(), limits).ok);
    limits.maxCells = 5;
    QVERIFY(!readXlsxData(twoByThree, QString(), limits).ok);
}

namespace {
const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
}

// Each row is a package under 512 KiB that inflates to millions of empty elements: cells, rows,
// merge ranges, shared strings or style records.
void TestXlsxReader::floodsOfMarkupRefusedQuickly_data()
{
    // Small archives that inflate to millions of elements which hold
    // nothing: each must be refused before it is parsed into a tree.
    QTest::addColumn<QByteArray>("package");

    const QString row = QStringLiteral("<row r=\"1\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>");
    QTest::newRow("empty cells in one row")
        << kit::workbookWith(QStringLiteral("<row r=\"1\" spans=\"1:16384\">")
               + QStringLiteral("<c/>").repeated(2000000) + QStringLiteral("</row>"));
    QTest::newRow("empty cells with addresses") << kit::workbookWith(QStringLiteral("<row r=\"1\">")
        + QStringLiteral("<c r=\"A1\"/>").repeated(1000000) + QStringLiteral("</row>"));
    QTest::newRow("empty rows") << kit::workbookWith(QStringLiteral("<row r=\"1\"/>").repeated(3000000));
    // The 4,500,000 mergeCell elements lie outside sheetData, yet they are still counted against
    // the same cap.
    QTest::newRow("elements outside the data") << kit::workbookWithSheet(
        QStringLiteral("<worksheet xmlns=\"%1\"><sheetData>%2</sheetData><mergeCells>").arg(kMainNs, row)
        + QStringLiteral("<mergeCell/>").repeated(4500000) + QStringLiteral("</mergeCells></worksheet>"));
    QTest::newRow("shared strings") << kit::workbookWith(row, QString(),
        QStringLiteral("<sst xmlns=\"%1\">").arg(kMainNs) + QStringLiteral("<si/>").repeated(3000000)
            + QStringLiteral("</sst>"));
    QTest::newRow("styles") << kit::workbookWith(row,
        QStringLiteral("<styleSheet xmlns=\"%1\"><cellXfs>").arg(kMainNs)
            + QStringLiteral("<xf/>").repeated(5000000) + QStringLiteral("</cellXfs></styleSheet>"));
}

// The refusal text is exact and is built from the default maxCells, so it is the cell cap that
// fires and not the part-size cap.
void TestXlsxReader::floodsOfMarkupRefusedQuickly()
{
    QFETCH(QByteArray, package);
    QVERIFY(package.size() < 512 * 1024);

    QElapsedTimer timer;
    timer.start();
    const SheetRead read = readXlsxData(package);
    const qint64 elapsed = timer.elapsed();
    QVERIFY(!read.ok);
    QCOMPARE(
        read.error, QStringLiteral("Файл слишком велик: больше %1 ячеек").arg(SheetReadLimits().maxCells));
    QVERIFY(read.table.isEmpty());
    // Unbounded, these took many seconds and gigabytes; the margin allows
    // for a loaded two-core build machine.
    QVERIFY2(elapsed < 4000, qPrintable(QString::number(elapsed)));
}

// fourCells holds A1, two empty <c/> elements and one <c/> in an unnumbered row, four in all, so
// cap 4 passes. One more empty cell makes five and fails, because elements that hold nothing still
// count.
void TestXlsxReader::cellCapCountsEmptyCells()
{
    SheetReadLimits limits;
    limits.maxCells = 4;
    const QString fourCells
        = QStringLiteral("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c/><c/></row><row><c/></row>");
    QVERIFY(readXlsxData(kit::workbookWith(fourCells), QString(), limits).ok);
    const SheetRead read
        = readXlsxData(kit::workbookWith(fourCells + QStringLiteral("<row><c/></row>")), QString(), limits);
    QVERIFY(!read.ok);
    QCOMPARE(read.error, QStringLiteral("Файл слишком велик: больше 4 ячеек"));

    // Texts of the shared strings part are held to the same cap.
    const QString sst = QStringLiteral("<sst xmlns=\"%1\">").arg(kMainNs);
    // A1 uses shared string 3, which is the fourth <si>. Four items fit cap 4 and A1 reads "d",
    // while five empty items are refused even though A1 could not use the fifth.
    const QString a1 = QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>");
    const SheetRead four
        = readXlsxData(kit::workbookWith(a1, QString(),
                           sst + QStringLiteral("<si><t>a</t></si><si/><si/><si><t>d</t></si></sst>")),
            QString(), limits);
    QVERIFY2(four.ok, qPrintable(four.error));
    QCOMPARE(four.table.text(0, 0), QStringLiteral("d"));
    QVERIFY(!readXlsxData(kit::workbookWith(a1, QString(),
                              sst + QStringLiteral("<si/>").repeated(5) + QStringLiteral("</sst>")),
        QString(), limits)
                 .ok);
}

// Here m counts as months unless it stands next to h or s. Brackets mark elapsed time (Duration),
// and quoted or backslash-escaped letters are ignored. A [$-419] locale prefix still allows a
// date, a colour or currency section does not make one, only the first section before ; is judged,
// and "@" counts as Number.
void TestXlsxReader::formatKinds_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");

    const int number = int(NumberKind::Number), date = int(NumberKind::Date), time = int(NumberKind::Time),
              both = int(NumberKind::DateTime);
    QTest::newRow("General") << "General" << number;
    QTest::newRow("dd.mm.yyyy") << "dd.mm.yyyy" << date;
    QTest::newRow("upper case") << "DD.MM.YYYY" << date;
    QTest::newRow("escaped dots") << "dd\\.mm\\.yyyy" << date;
    QTest::newRow("locale prefix") << "[$-419]d mmmm yyyy" << date;
    QTest::newRow("month and year") << "mmm yy" << date;
    QTest::newRow("minutes are not months") << "h:mm" << time;
    QTest::newRow("minutes and seconds") << "mm:ss" << time;
    QTest::newRow("elapsed hours") << "[h]:mm" << int(NumberKind::Duration);
    QTest::newRow("elapsed minutes") << "[mm]:ss" << int(NumberKind::Duration);
    QTest::newRow("date and time") << "dd.mm.yyyy hh:mm" << both;
    QTest::newRow("quoted letters") << "0\" days\"" << number;
    QTest::newRow("escaped letter") << "0\\d" << number;
    QTest::newRow("colour section") << "[Red]0.00" << number;
    QTest::newRow("currency") << "#,##0.00\\ [$₽-419]" << number;
    QTest::newRow("only the first section") << "0;\"dd\"d" << number;
    QTest::newRow("text") << "@" << number;
}

void TestXlsxReader::formatKinds()
{
    QFETCH(QString, code);
    QFETCH(int, kind);
    QCOMPARE(int(customNumberKind(code)), kind);
}

// In the 1900 system serial 1 is 1900-01-01 and 61 is 1900-03-01. Serial 60, for the nonexistent
// 29 February 1900, gives no date, and neither do 0, negatives, NaN or anything past 2958465
// (9999-12-31). The fraction is dropped. In the 1904 system 0 is 1904-01-01, and 1462 =
// 366+365+365+365+1 lands on 1908-01-02.
void TestXlsxReader::serialDates_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<bool>("date1904");
    QTest::addColumn<QDate>("date");

    QTest::newRow("0 is no day") << 0.0 << false << QDate();
    QTest::newRow("1") << 1.0 << false << QDate(1900, 1, 1);
    QTest::newRow("59") << 59.0 << false << QDate(1900, 2, 28);
    QTest::newRow("60 does not exist") << 60.0 << false << QDate();
    QTest::newRow("61") << 61.0 << false << QDate(1900, 3, 1);
    QTest::newRow("time of day ignored") << 36892.99 << false << QDate(2001, 1, 1);
    QTest::newRow("last day") << 2958465.0 << false << QDate(9999, 12, 31);
    QTest::newRow("beyond the last") << 2958466.0 << false << QDate();
    QTest::newRow("negative") << -1.0 << false << QDate();
    QTest::newRow("not a number") << std::nan("") << false << QDate();
    QTest::newRow("1904: day 0") << 0.0 << true << QDate(1904, 1, 1);
    QTest::newRow("1904: day 1462") << 1462.0 << true << QDate(1908, 1, 2);
}

void TestXlsxReader::serialDates()
{
    QFETCH(double, serial);
    QFETCH(bool, date1904);
    QFETCH(QDate, date);
    const std::optional<QDate> result = serialToDate(serial, date1904);
    // value_or(QDate()) turns "no date" into a null QDate, which is what the rows that expect no
    // day hold.
    QCOMPARE(result.value_or(QDate()), date);
}

// Whole values print without a decimal point, and -0 prints as 0. 0.1+0.2 prints as 0.3 rather
// than its binary noise. 1e20 switches to exponent form, while 123456789012 does not.
void TestXlsxReader::numbersWithoutNeedlessDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 42.0 << "42";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("fraction") << 3.5 << "3.5";
    QTest::newRow("binary noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("large whole") << 123456789012.0 << "123456789012";
    QTest::newRow("small") << 0.000125 << "0.000125";
    QTest::newRow("huge") << 1e20 << "1e+20";
}

void TestXlsxReader::numbersWithoutNeedlessDecimals()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatNumber(value), text);
}

// source is the fixture to copy; an empty source writes a 512-byte stub instead, and "-" creates
// no file. savedAs gives the file name, whose extension often disagrees with the content. An empty
// firstCell means a refusal whose error contains reason.
void TestXlsxReader::fileKindFollowsContent_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("savedAs");
    QTest::addColumn<QString>("firstCell"); // empty: refused
    QTest::addColumn<QString>("reason");

    QTest::newRow("xlsx") << "values.xlsx" << "a.xlsx" << "shared" << "";
    QTest::newRow("xlsx named .xls") << "values.xlsx" << "b.xls" << "shared" << "";
    QTest::newRow("csv") << "trainees_cp1251.csv" << "c.csv" << "Фамилия" << "";
    QTest::newRow("csv as txt") << "trainees_utf8.csv" << "d.txt" << "Фамилия" << "";
    QTest::newRow("legacy xls") << "" << "e.xls" << "" << "Excel 97-2003";
    QTest::newRow("unknown kind") << "not_a_workbook.xlsx" << "f.doc" << "" << "не является";
    QTest::newRow("missing") << "-" << "g.xlsx" << "" << "не найден";
}

void TestXlsxReader::fileKindFollowsContent()
{
    QFETCH(QString, source);
    QFETCH(QString, savedAs);
    QFETCH(QString, firstCell);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath(savedAs);
    if (source.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An 8-byte header plus 504 zero bytes makes 512 bytes, which the reader must refuse and
        // name Excel 97-2003.
        file.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    } else if (source != QLatin1String("-")) {
        QVERIFY(QFile::copy(kit::fixture(source), path));
    }
    // The reader is chosen by content: b.xls holding an xlsx package reads as xlsx, and a CSV
    // named .txt reads as CSV.
    const SheetRead read = readSheetFile(path);
    if (firstCell.isEmpty()) {
        QVERIFY(!read.ok);
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
    } else {
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.table.text(0, 0), firstCell);
    }
}

QTEST_GUILESS_MAIN(TestXlsxReader)
#include "tst_xlsxreader.moc"
