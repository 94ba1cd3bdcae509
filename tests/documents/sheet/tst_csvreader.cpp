/*
 * Qt Test cases for the CSV reader. They cover parsing raw bytes, files saved in UTF-8 and
 * Windows-1251, the cell-count cap, the error naming the line where an unclosed quote opened, and
 * a missing file. Each data-driven slot pairs a _data function that adds named rows with a body
 * that fetches those columns. Every result is checked through SheetRead's ok, error and table.
 */
#include "SheetTestKit.h"

#include "documents/sheet/CsvReader.h"

#include <QtTest>

using Rows = QList<QStringList>;

class TestCsvReader : public QObject
{
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void savedFilesInBothEncodings_data();
    void savedFilesInBothEncodings();
    void windows1251Letters();
    void tooManyCellsRefused();
    void unclosedQuoteRefused_data();
    void unclosedQuoteRefused();
    void missingFileRefused();
};

void TestCsvReader::parses_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Rows>("rows");

    // The separator is chosen from the data. With more semicolons than commas, the commas stay
    // inside values such as "1,5", and separators inside quotes are not counted.
    QTest::newRow("semicolons") << QByteArray("Иванов;Пётр\nСидоров;Иван\n")
                                << Rows { { "Иванов", "Пётр" }, { "Сидоров", "Иван" } };
    QTest::newRow("commas") << QByteArray("a,b,c\n1,2,3") << Rows { { "a", "b", "c" }, { "1", "2", "3" } };
    QTest::newRow("more semicolons than commas") << QByteArray("1,5;2,5;3\n") << Rows { { "1,5", "2,5", "3" } };
    QTest::newRow("separator inside quotes not counted")
        << QByteArray("\"a;b;c\",d,e\n") << Rows { { "a;b;c", "d", "e" } };
    QTest::newRow("quoted separator") << QByteArray("\"ОВД; г. Клин\";x") << Rows { { "ОВД; г. Клин", "x" } };
    QTest::newRow("doubled quotes") << QByteArray("\"ООО \"\"Ромашка\"\"\";1") << Rows { { "ООО \"Ромашка\"", "1" } };
    QTest::newRow("line break in quotes")
        << QByteArray("\"две\r\nстроки\";2\r\n3;4\r\n") << Rows { { "две\r\nстроки", "2" }, { "3", "4" } };
    QTest::newRow("old Mac line ends") << QByteArray("a;b\rc;d\r") << Rows { { "a", "b" }, { "c", "d" } };
    // Short rows are padded with empty strings to the widest row, three columns here.
    QTest::newRow("ragged rows padded")
        << QByteArray("a\nb;c;d\ne;f\n") << Rows { { "a", "", "" }, { "b", "c", "d" }, { "e", "f", "" } };
    // Trailing empty columns and rows are dropped, but a blank row between filled ones stays as a
    // single empty cell.
    QTest::newRow("empty trailing columns and rows dropped") << QByteArray("a;;\n;;\n\n") << Rows { { "a" } };
    QTest::newRow("blank row inside kept") << QByteArray("a\n\nb\n") << Rows { { "a" }, { "" }, { "b" } };
    QTest::newRow("quote inside a plain field is literal") << QByteArray("5\" диск;x") << Rows { { "5\" диск", "x" } };
    QTest::newRow("quotes across three lines")
        << QByteArray("\"a\nb\nc\";d\ne;f\n") << Rows { { "a\nb\nc", "d" }, { "e", "f" } };
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFФамилия;Имя") << Rows { { "Фамилия", "Имя" } };
    // The same expected text as the UTF-8 rows, so the encoding must be recognised from the bytes
    // alone.
    QTest::newRow("Windows-1251") << QByteArray("\xD4\xE0\xEC\xE8\xEB\xE8\xFF;\xC8\xEC\xFF")
                                  << Rows { { "Фамилия", "Имя" } };
    // Empty input still counts as a successful read, with no rows.
    QTest::newRow("empty") << QByteArray() << Rows {};
}

void TestCsvReader::parses()
{
    QFETCH(QByteArray, data);
    QFETCH(Rows, rows);

    const SheetRead read = readCsvData(data);
    // QVERIFY2 prints the reader's own error text when the read fails.
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.table.texts(), rows);
}

void TestCsvReader::savedFilesInBothEncodings_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("UTF-8") << "trainees_utf8.csv";
    QTest::newRow("Windows-1251") << "trainees_cp1251.csv";
}

void TestCsvReader::savedFilesInBothEncodings()
{
    QFETCH(QString, file);
    const SheetRead read = readCsvFile(kit::fixture(file));
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.table.texts(),
        (Rows { { "Фамилия", "Имя", "Отчество", "Дата рожд.", "Выдавший орган" },
            { "Иванов", "Пётр", "Сергеевич", "05.01.2001", "ОВД \"Центральный\"; г. Москва" },
            { "Сидорова", "Анна", "", "31.12.1999", "многострочный\r\nтекст" } }));
    // Row index 1 is the first data row, because the header line is row 0 of the table.
    QCOMPARE(read.table.value(1, 0).toString(), QStringLiteral("Иванов"));
}

void TestCsvReader::windows1251Letters()
{
    // Ё, ё, №, the guillemets and the letters at both ends of the alphabet.
    QCOMPARE(
        fromWindows1251(QByteArray("\xA8\xB8\xB9\xAB\xBB\xC0\xDF\xE0\xFF", 9)), QStringLiteral("Ёё№«»АЯая"));
    // Plain ASCII passes through unchanged.
    QCOMPARE(fromWindows1251(QByteArray("Abc-1")), QStringLiteral("Abc-1"));
    // This byte is expected to decode to the replacement character U+FFFD.
    QCOMPARE(fromWindows1251(QByteArray("\x98", 1)), QString(QChar(0xFFFD)));
}

void TestCsvReader::tooManyCellsRefused()
{
    // Two rows of two make four cells, which fits a cap of four. A third field in the second row
    // pushes the count past it.
    QVERIFY(readCsvData(QByteArray("a;b\nc;d\n"), 4).ok);
    const SheetRead read = readCsvData(QByteArray("a;b\nc;d;e\n"), 4);
    QVERIFY(!read.ok);
    QVERIFY(read.error.contains(QStringLiteral("слишком велик")));
    // Empty fields count too: a line of separators is no way around the cap.
    QVERIFY(!readCsvData(QByteArray(100, ';'), 50).ok);
}

void TestCsvReader::unclosedQuoteRefused_data()
{
    QTest::addColumn<QByteArray>("data");
    // line is the 1-based line of the file where the quote that never closes was opened.
    QTest::addColumn<int>("line");

    QTest::newRow("last field of the file") << QByteArray("a;\"b\nc") << 1;
    QTest::newRow("opened on a later line") << QByteArray("a;b\nc;\"d\ne;f\ng;h\n") << 2;
    // Lines inside a closed quoted field count as lines of the file.
    QTest::newRow("after a closed multi-line field")
        << QByteArray("x\r\n\"ok\r\nmulti\";y\r\nz;\"open\r\nrest\r\n") << 4;
    QTest::newRow("old Mac line ends") << QByteArray("a\r\"b\rc\r") << 2;
    // The doubled quote is an escaped quote inside the field, so the field never ends.
    QTest::newRow("doubled quote is no close") << QByteArray("\"a\"\";b\n") << 1;
    QTest::newRow("doubled quote, then a line break") << QByteArray("a\n\"b\"\"\nc\n") << 2;
}

void TestCsvReader::unclosedQuoteRefused()
{
    QFETCH(QByteArray, data);
    QFETCH(int, line);

    const SheetRead read = readCsvData(data);
    QVERIFY(!read.ok);
    // The whole message is compared, so the wording and the line number must match exactly.
    QCOMPARE(read.error,
        QStringLiteral("Файл CSV повреждён: кавычка, открытая в строке %1, не закрыта").arg(line));
    // A failed read leaves the table empty, with no partial rows kept.
    QVERIFY(read.table.isEmpty());
}

void TestCsvReader::missingFileRefused()
{
    const SheetRead read = readCsvFile(kit::fixture(QStringLiteral("nothing.csv")));
    QVERIFY(!read.ok);
    // Only the start of the message is checked, so text after that prefix may vary.
    QVERIFY(read.error.startsWith(QStringLiteral("Файл не найден")));
}

QTEST_GUILESS_MAIN(TestCsvReader)
#include "tst_csvreader.moc"
