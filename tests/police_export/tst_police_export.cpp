/*
 * Tests PoliceExport's text rules for categories, certificate numbers, dates, region codes and
 * file names on QtTest data rows. It then runs PoliceExport::write against a fresh ExportFixture
 * for each row and reads the workbook back to check each cell, the order from row 4, the problem
 * lines, and that a refused export leaves the template unchanged and writes no target. The last
 * test converts the result with LibreOffice, when it is installed, to check that another
 * spreadsheet program opens it and reads the same texts.
 */
#include "ExportFixture.h"

#include "documents/DocumentFill.h"
#include "documents/sheet/CsvReader.h"
#include "documents/sheet/XlsxReader.h"
#include "police/export/PoliceExport.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Maps one letter to a zero-based index, A to 0 and Z to 25; only the first character counts, so
// it covers columns A to Z.
int columnIndex(const QString &letter)
{
    return letter.at(0).unicode() - 'A';
}

QByteArray digest(const QString &path)
{
    // Returns the SHA-256 of the whole file, or an empty array when it can't be opened; two
    // unreadable files therefore compare equal, which the missing-template refusal relies on.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A trainee in the classifier's known places with nothing to remark on.
PoliceExport::Trainee plainTrainee()
{
    // Every place is one the classifier knows and the certificate number is all digits, so build
    // reports nothing; problems changes one field at a time from this base.
    PoliceExport::Trainee t;
    t.family = QStringLiteral("Петров");
    t.name = QStringLiteral("Пётр");
    t.otchestvo = QStringLiteral("Сергеевич");
    t.birthday = QDate(1999, 9, 9);
    t.birthReg = QStringLiteral("г. Воронеж");
    t.birthPlace = QStringLiteral("г. Воронеж");
    t.liveRegion = QStringLiteral("г. Воронеж");
    t.medReg = QStringLiteral("Воронежская область");
    t.diplomaSeries = QStringLiteral("AB");
    t.diplomaNumber = QStringLiteral("77");
    return t;
}

} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows its namesake runs once
// each.
class TestPoliceExport : public QObject
{
    Q_OBJECT
private slots:
    void categoryList_data();
    void categoryList();
    void certificateText_data();
    void certificateText();
    void dates_data();
    void dates();
    void regions_data();
    void regions();
    void fileNames_data();
    void fileNames();

    // From here on, tests read the shipped template or a written workbook instead of calling
    // single functions.
    void templateHasHeadingRowsOnly();
    void columns_data();
    void columns();
    void onlyTheGroupFromRowFour();
    void traineeWithoutLicenceOrCertificateRowIsWritten_data();
    void traineeWithoutLicenceOrCertificateRowIsWritten();
    void problemsOfTheGroup();
    void problems_data();
    void problems();
    void refusalsLeaveNoFile_data();
    void refusalsLeaveNoFile();
    void calcReadsItWithoutRepair();
};

// Each ';' becomes ',' and every space is kept, except that a final "; " loses its semicolon: "A;
// B; " gives "A, B ", while "C;" has no trailing space and gives "C,".
void TestPoliceExport::categoryList_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::newRow("two, as stored") << "A; B; "
                                    << "A, B ";
    QTest::newRow("one, as stored") << "B; "
                                    << "B ";
    QTest::newRow("three") << "B; C; D; "
                           << "B, C, D ";
    QTest::newRow("no list end: nothing cut") << "B"
                                              << "B";
    QTest::newRow("no list end, two") << "A; B"
                                      << "A, B";
    QTest::newRow("ends in a semicolon only") << "C;"
                                              << "C,";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPoliceExport::categoryList()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    QCOMPARE(PoliceExport::categoryList(stored), written);
}

// A number of up to eight digits is padded with zeros to eight and put after the series and a
// space; "00012" gives "AB 00000012". A number with a non-digit or more than eight digits is
// written as stored. "0" or an empty number gives an empty cell even with a series, and a missing
// series leaves no leading space.
void TestPoliceExport::certificateText_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("written");
    QTest::newRow("padded to eight") << "AB"
                                     << "1234"
                                     << "AB 00001234";
    QTest::newRow("seven digits") << "AB"
                                  << "1234567"
                                  << "AB 01234567";
    QTest::newRow("eight digits stay") << "AB"
                                       << "12345678"
                                       << "AB 12345678";
    QTest::newRow("leading zeros kept") << "AB"
                                        << "00012"
                                        << "AB 00000012";
    QTest::newRow("number 0") << "AB"
                              << "0"
                              << "";
    QTest::newRow("no number") << "AB"
                               << ""
                               << "";
    QTest::newRow("no series") << ""
                               << "1234"
                               << "00001234";
    QTest::newRow("letters as stored") << "AB"
                                       << "12А4"
                                       << "AB 12А4";
    QTest::newRow("nine digits as stored") << "AB"
                                           << "123456789"
                                           << "AB 123456789";
}

void TestPoliceExport::certificateText()
{
    QFETCH(QString, series);
    QFETCH(QString, number);
    QFETCH(QString, written);
    QCOMPARE(PoliceExport::certificateText(series, number), written);
}

// dateText writes dd.MM.yyyy and yearText the year. An invalid date, 1899-12-30 and 1910-01-01 all
// give empty text, while 1910-01-02 is written.
void TestPoliceExport::dates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("year");
    QTest::newRow("real") << QDate(2012, 4, 3) << "03.04.2012"
                          << "2012";
    QTest::newRow("no date") << QDate() << ""
                             << "";
    QTest::newRow("empty date of old files") << QDate(1899, 12, 30) << ""
                                             << "";
    QTest::newRow("1 January 1910") << QDate(1910, 1, 1) << ""
                                    << "";
    QTest::newRow("day after") << QDate(1910, 1, 2) << "02.01.1910"
                               << "1910";
}

void TestPoliceExport::dates()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QFETCH(QString, year);
    QCOMPARE(PoliceExport::dateText(date), text);
    QCOMPARE(PoliceExport::yearText(date), year);
}

void TestPoliceExport::regions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("column"); // F, N, Q, W
    QTest::addColumn<QString>("topLevel"); // M
    // Subjects 01–08 are stored with three digits; their cities must not
    // fall into 1000 and beyond.
    QTest::newRow("city of 01") << "г. Барнаул"
                                << "0101 г. Барнаул"
                                << "0100 Алтайский край";
    // The top-level code is the place's code with its last two digits zeroed, so 0101 and 0100
    // both give "0100 Алтайский край"; a subject is its own top level.
    QTest::newRow("subject 01 itself") << "Алтайский край"
                                       << "0100 Алтайский край"
                                       << "0100 Алтайский край";
    QTest::newRow("city of 03") << "г. Сочи"
                                << "0302 г. Сочи"
                                << "0300 Краснодарский край";
    QTest::newRow("city of 08") << "г. Хабаровск"
                                << "0801 г. Хабаровск"
                                << "0800 Хабаровский край";
    QTest::newRow("four digits") << "г. Воронеж"
                                 << "2001 г. Воронеж"
                                 << "2000 Воронежская область";
    // Blanks around the name are dropped both for the lookup and in the written text.
    QTest::newRow("blanks around") << "  г. Мурманск "
                                   << "4701 г. Мурманск"
                                   << "4700 Мурманская область";
    // An unknown name is written after code 0 and has no top level; an empty name gives empty text
    // in both columns.
    QTest::newRow("unknown: code 0") << "Атлантида"
                                     << "0 Атлантида"
                                     << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestPoliceExport::regions()
{
    QFETCH(QString, name);
    QFETCH(QString, column);
    QFETCH(QString, topLevel);
    ExportFixture f;
    QVERIFY(f.isValid());
    // Regions is built from f.address() and answers both the code lookup and the top-level lookup
    // that column M uses.
    PoliceExport::Regions regions(f.address());
    QCOMPARE(PoliceExport::regionText(regions.code(name), name), column);
    QCOMPARE(regions.topLevel(name), topLevel);
}

// defaultFileName trims the group number and turns '/', ':', '*' and '?' into '-', so " 7:A*? "
// gives "7-A--". withWorkbookSuffix ignores case when it checks the ending, turns ".xls" into
// ".xlsx", adds ".xlsx" to a missing or other ending, and leaves ".XLSX" as it is.
void TestPoliceExport::fileNames_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("target");
    QTest::newRow("plain") << "12-B"
                           << "/tmp/a.xlsx"
                           << "ГИБДД группа 12-B от 13.12.2026.xlsx"
                           << "/tmp/a.xlsx";
    QTest::newRow("slash in number") << "13/В"
                                     << "/tmp/a.xls"
                                     << "ГИБДД группа 13-В от 13.12.2026.xlsx"
                                     << "/tmp/a.xlsx";
    QTest::newRow("characters files cannot hold") << " 7:A*? "
                                                  << "/tmp/a"
                                                  << "ГИБДД группа 7-A-- от 13.12.2026.xlsx"
                                                  << "/tmp/a.xlsx";
    QTest::newRow("other ending") << "1"
                                  << "/tmp/a.csv"
                                  << "ГИБДД группа 1 от 13.12.2026.xlsx"
                                  << "/tmp/a.csv.xlsx";
    QTest::newRow("upper case") << "1"
                                << "/tmp/A.XLSX"
                                << "ГИБДД группа 1 от 13.12.2026.xlsx"
                                << "/tmp/A.XLSX";
}

void TestPoliceExport::fileNames()
{
    QFETCH(QString, group);
    QFETCH(QString, chosen);
    QFETCH(QString, proposed);
    QFETCH(QString, target);
    // The date is fixed so the proposed names stay the same on every run; it is written as
    // dd.MM.yyyy.
    QCOMPARE(PoliceExport::defaultFileName(group, QDate(2026, 12, 13)), proposed);
    QCOMPARE(PoliceExport::withWorkbookSuffix(chosen), target);
}

// Reads the shipped template rather than the fixture's copy. The template must hold exactly
// FirstRow - 1 rows, with a title in A1, a heading in every column of row 2 and the numbers 1 to
// ColumnCount in row 3, so the trainees start right below the numbering.
void TestPoliceExport::templateHasHeadingRowsOnly()
{
    const SheetRead read = readXlsxFile(
        QStringLiteral(TARVELIN_SOURCE_DIR "/templates/ГИБДД/шаблон_выгрузки.xlsx"), PoliceExport::SheetName);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.table.rowCount(), PoliceExport::FirstRow - 1);
    QCOMPARE(read.table.columnCount(), PoliceExport::ColumnCount);
    QVERIFY(!read.table.text(0, 0).isEmpty());
    for (int column = 0; column < PoliceExport::ColumnCount; ++column) {
        QVERIFY2(!read.table.text(1, column).isEmpty(), qPrintable(QString::number(column)));
        QCOMPARE(read.table.text(2, column), QString::number(column + 1));
    }
}

// Each column's rule on the three trainees: rows by family name from 4.
void TestPoliceExport::columns_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    // Each entry gives one column's expected text for sheet rows 4, 5 and 6. Empty strings mark
    // cells that must stay blank, such as Васильев's 1899-12-30 birthday in E and his unknown
    // residence in M.
    const struct
    {
        const char *column;
        const char *rule;
        const char *row4; // Алексеев: first licence, certificate AB 1234
        const char *row5; // Борисова: previous licence, no certificate
        const char *row6; // Васильев: unknown places, licence row missing
    } cases[] = {
        { "A", "kind of issue", "Первичная выдача", "Открытие новой категории", "Открытие новой категории" },
        { "B", "family", "Алексеев", "Борисова", "Васильев" },
        { "C", "name", "Борис", "Вера", "Глеб" },
        { "D", "patronymic", "Петрович", "Ивановна", "Олегович" },
        { "E", "birthday", "03.02.2000", "30.11.1985", "" },
        { "F", "birth region", "0101 г. Барнаул", "0800 Хабаровский край", "0 Атлантида" },
        { "G", "birth place", "г. Барнаул", "г. Комсомольск-на-Амуре", "" },
        { "H", "citizenship", "Российская Федерация", "Российская Федерация", "Российская Федерация" },
        { "I", "document", "Паспорт гражданина Российской Федерации",
            "Паспорт гражданина Российской Федерации", "Паспорт иностранного гражданина" },
        { "J", "series and number", "0101 123456", "0802 654321", "AA123" },
        { "K", "issued by", "ГУ МВД России по Алтайскому краю", "УМВД России по Хабаровскому краю", "МИД" },
        { "L", "issue date", "20.02.2020", "14.12.2005", "01.07.2019" },
        { "M", "federal subject of residence", "0100 Алтайский край", "0800 Хабаровский край", "" },
        { "N", "region of residence", "0101 г. Барнаул", "0801 г. Хабаровск", "0 Атлантида" },
        { "O", "medical number", "123", "0045", "77" },
        { "P", "medical date", "15.01.2025", "01.02.2025", "03.03.2025" },
        { "Q", "medical region", "0100 Алтайский край", "0801 г. Хабаровск", "2001 г. Воронеж" },
        { "R", "medical organisation", "КГБУЗ «Городская поликлиника № 1»", "КГБУЗ «Поликлиника № 3»",
            "БУЗ ВО «Поликлиника № 4»" },
        { "S", "medical categories", "A, B ", "B, C, D ", "B" },
        { "T", "experience year", "", "2012", "" },
        { "U", "certificate", "AB 00001234", "", "AB 12А4" },
        { "V", "certificate date", "10.06.2025", "", "" },
        { "W", "school region", "0801 г. Хабаровск", "0801 г. Хабаровск", "0801 г. Хабаровск" },
        { "X", "school", "АНО ДПО «Автошкола Старт»", "АНО ДПО «Автошкола Старт»",
            "АНО ДПО «Автошкола Старт»" },
        { "Y", "group category", "B", "B", "B" },
        { "Z", "previous categories", "", "B, C ", "" },
    };
    // Each case becomes three data rows named like "F 5 birth region", 78 rows for the 26 columns
    // A to Z.
    for (const auto &c : cases) {
        const char *texts[] = { c.row4, c.row5, c.row6 };
        for (int k = 0; k < 3; ++k)
            QTest::addRow("%s %d %s", c.column, 4 + k, c.rule)
                << 4 + k << QString::fromLatin1(c.column) << QString::fromUtf8(texts[k]);
    }
}

void TestPoliceExport::columns()
{
    QFETCH(int, row);
    QFETCH(QString, column);
    QFETCH(QString, text);
    // Each data row builds its own database and workbook, so write runs once per checked cell.
    ExportFixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.addThree());
    const QString target = f.folder.path(QStringLiteral("out.xlsx"));
    const PoliceExport::Outcome o = PoliceExport::write(
        f.db(), f.address(), f.groupA, ExportFixture::SchoolRegion, f.templatePath, target);
    QVERIFY2(o.ok, qPrintable(o.error));
    const SheetRead read = readXlsxFile(target, PoliceExport::SheetName);
    QVERIFY2(read.ok, qPrintable(read.error));
    // row is the 1-based sheet row, so row - 1 is the table index.
    QCOMPARE(read.table.text(row - 1, columnIndex(column)), text);
    // Every value is a string, as the police system reads it.
    if (!text.isEmpty())
        QCOMPARE(read.table.value(row - 1, columnIndex(column)).typeId(), QMetaType::QString);
}

void TestPoliceExport::onlyTheGroupFromRowFour()
{
    ExportFixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.addThree());
    // An unchanged digest after write shows the template file itself was not modified.
    const QByteArray before = digest(f.templatePath);
    const QString target = f.folder.path(QStringLiteral("out.xlsx"));
    const PoliceExport::Outcome o = PoliceExport::write(
        f.db(), f.address(), f.groupA, ExportFixture::SchoolRegion, f.templatePath, target);
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(o.written, 3);
    QCOMPARE(digest(f.templatePath), before);

    const SheetRead written = readXlsxFile(target, PoliceExport::SheetName);
    const SheetRead heading = readXlsxFile(f.templatePath, PoliceExport::SheetName);
    QVERIFY(written.ok && heading.ok);
    // Three heading rows and three trainees; a leaked group B row would make seven.
    QCOMPARE(written.table.rowCount(), 6);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(written.table.rowTexts(row), heading.table.rowTexts(row));
    QStringList families;
    // Index 1 is column B, the family name; the expected order differs from the insertion order
    // Васильев, Алексеев, Борисова.
    for (int row = 3; row < written.table.rowCount(); ++row)
        families << written.table.text(row, 1);
    QCOMPARE(families, (QStringList { "Алексеев", "Борисова", "Васильев" }));
}

void TestPoliceExport::traineeWithoutLicenceOrCertificateRowIsWritten_data()
{
    QTest::addColumn<QVariant>("licenceId");
    QTest::addColumn<QVariant>("diplomaId");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("noted"); // a previous licence without its row
    // A licence id with no row still gives the new-category kind and the note, while a missing
    // certificate row or null keys give first issue and no note.
    QTest::newRow("licence row missing")
        << QVariant(4242) << QVariant(1) << PoliceExport::NewCategory << true;
    QTest::newRow("certificate row missing")
        << QVariant(1) << QVariant(4343) << PoliceExport::FirstIssue << false;
    QTest::newRow("both keys empty") << QVariant() << QVariant() << PoliceExport::FirstIssue << false;
}

void TestPoliceExport::traineeWithoutLicenceOrCertificateRowIsWritten()
{
    QFETCH(QVariant, licenceId);
    QFETCH(QVariant, diplomaId);
    QFETCH(QString, kind);
    QFETCH(bool, noted);
    ExportFixture f;
    QVERIFY(f.isValid());
    f.addTrainee(f.groupA,
        { { "student_family", "Дмитриев" }, { "student_birthday", QDate(2001, 1, 1) },
            { "student_birth_place", "г. Сочи" }, { "student_birth_reg", "г. Сочи" },
            { "student_live_region", "г. Сочи" }, { "student_med_reg", "г. Сочи" },
            { "prichina_zameny_id", licenceId }, { "diploma_id", diplomaId } });
    // Егоров comes after Дмитриев, so two written rows show that gaps in the first trainee don't
    // stop later rows.
    f.addTrainee(
        f.groupA, { { "student_family", "Егоров" }, { "prichina_zameny_id", 1 }, { "diploma_id", 1 } });
    const QString target = f.folder.path(QStringLiteral("out.xlsx"));
    const PoliceExport::Outcome o = PoliceExport::write(
        f.db(), f.address(), f.groupA, ExportFixture::SchoolRegion, f.templatePath, target);
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(o.written, 2);
    const SheetRead read = readXlsxFile(target, PoliceExport::SheetName);
    QVERIFY(read.ok);
    QCOMPARE(read.table.text(3, 1), QStringLiteral("Дмитриев"));
    QCOMPARE(read.table.text(4, 1), QStringLiteral("Егоров"));
    QCOMPARE(read.table.text(3, 0), kind);
    // Whatever the kind, the licence year, certificate, certificate date and previous categories
    // of row 4 stay empty.
    for (const char *empty : { "T", "U", "V", "Z" })
        QCOMPARE(read.table.text(3, columnIndex(QLatin1String(empty))), QString());
    // Дмитриев has no name or patronymic, so the note carries no initials, unlike "Васильев Г.
    // О.".
    const QString note
        = QStringLiteral("строка 4: Дмитриев — нет сведений о ранее выданном водительском удостоверении");
    QCOMPARE(PoliceExport::problemLines(o.problems).contains(note), noted);
}

void TestPoliceExport::problemsOfTheGroup()
{
    ExportFixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.addThree());
    const PoliceExport::Outcome o = PoliceExport::write(f.db(), f.address(), f.groupA,
        ExportFixture::SchoolRegion, f.templatePath, f.folder.path(QStringLiteral("out.xlsx")));
    QVERIFY2(o.ok, qPrintable(o.error));
    // The prefix gives the sheet row, the family and the initials; only Васильев is remarked on,
    // because his medical region г. Воронеж is known.
    const QString who = QStringLiteral("строка 6: Васильев Г. О. — ");
    // The lines come in a fixed order: birth region, residence region, birth date, birth place,
    // certificate number, missing licence.
    QCOMPARE(PoliceExport::problemLines(o.problems),
        (QStringList {
            who + "регион рождения «Атлантида» не найден в классификаторе, записан код 0",
            who + "регион места жительства «Атлантида» не найден в классификаторе, записан код 0",
            who + "не указана дата рождения",
            who + "не указано место рождения",
            who + "номер свидетельства «12А4» должен состоять из цифр, не более восьми",
            who + "нет сведений о ранее выданном водительском удостоверении",
        }));
}

// One change to a trainee with nothing to remark on, and what it brings.
void TestPoliceExport::problems_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("schoolRegion");
    QTest::addColumn<QStringList>("lines");
    const QString who = QStringLiteral("строка 4: Петров П. С. — ");
    QTest::newRow("nothing to remark") << ""
                                       << ""
                                       << "г. Воронеж" << QStringList();
    // An unknown school region isn't tied to a row, so its line has no row prefix; "Воронеж" lacks
    // the "г. " of the known name.
    QTest::newRow("unknown school region")
        << ""
        << ""
        << "Воронеж"
        << QStringList { "Регион автошколы «Воронеж» не найден в классификаторе, "
                         "записан код 0" };
    QTest::newRow("empty birth place") << "birthPlace"
                                       << ""
                                       << "г. Воронеж" << QStringList { who + "не указано место рождения" };
    // A blank region counts as missing, not as an unknown name, so no code 0 remark appears.
    QTest::newRow("blank birth region") << "birthReg"
                                        << " "
                                        << "г. Воронеж" << QStringList { who + "не указан регион рождения" };
    QTest::newRow("unknown medical region") << "medReg"
                                            << "Марс"
                                            << "г. Воронеж"
                                            << QStringList { who
                                                   + "регион медицинского заключения «Марс» не найден "
                                                     "в классификаторе, записан код 0" };
    QTest::newRow("certificate of nine digits") << "diplomaNumber"
                                                << "123456789"
                                                << "г. Воронеж"
                                                << QStringList { who
                                                       + "номер свидетельства «123456789» должен "
                                                         "состоять из цифр, не более восьми" };
    // The second character is the letter O, which fails the digits rule.
    QTest::newRow("certificate with a letter") << "diplomaNumber"
                                               << "1O23"
                                               << "г. Воронеж"
                                               << QStringList { who
                                                      + "номер свидетельства «1O23» должен "
                                                        "состоять из цифр, не более восьми" };
    // An empty number just leaves the certificate out, unlike a malformed one.
    QTest::newRow("no certificate is no fault") << "diplomaNumber"
                                                << ""
                                                << "г. Воронеж" << QStringList();
    QTest::newRow("unknown residence") << "liveRegion"
                                       << "Луна"
                                       << "г. Воронеж"
                                       << QStringList { who
                                              + "регион места жительства «Луна» не найден "
                                                "в классификаторе, записан код 0" };
}

void TestPoliceExport::problems()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, schoolRegion);
    QFETCH(QStringList, lines);
    ExportFixture f;
    QVERIFY(f.isValid());
    PoliceExport::Trainee t = plainTrainee();
    // Maps each field name to the Trainee member it changes, so one data row edits exactly one
    // field.
    const QHash<QString, QString *> fields { { "birthPlace", &t.birthPlace }, { "birthReg", &t.birthReg },
        { "medReg", &t.medReg }, { "liveRegion", &t.liveRegion }, { "diplomaNumber", &t.diplomaNumber } };
    // field must be empty or one of the five keys above.
    if (!field.isEmpty())
        *fields.value(field) = value;
    PoliceExport::Regions regions(f.address());
    // Calls build directly with the school region, ExportFixture::School and a category text,
    // without writing to the database. The sheet still has one full row of ColumnCount cells when
    // problems are reported.
    const PoliceExport::Sheet sheet = PoliceExport::build(
        { t }, { schoolRegion, ExportFixture::School, QStringLiteral("Категория «B»") }, regions);
    QCOMPARE(sheet.rows.size(), 1);
    QCOMPARE(sheet.rows.first().size(), PoliceExport::ColumnCount);
    QCOMPARE(PoliceExport::problemLines(sheet.problems), lines);
}

void TestPoliceExport::refusalsLeaveNoFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("error");
    QTest::newRow("template missing") << "template" << DocumentFill::MissingTemplateText;
    QTest::newRow("target is the template") << "onTemplate"
                                            << "Выгрузку нельзя сохранить поверх шаблона";
    QTest::newRow("no sheet Лист1") << "sheet"
                                    << "В шаблоне нет листа «Лист1»";
    // An empty expected error accepts any non-empty message; only the three refusals above are
    // checked word for word.
    QTest::newRow("damaged template") << "damaged"
                                      << "";
    QTest::newRow("group gone") << "group"
                                << "";
}

void TestPoliceExport::refusalsLeaveNoFile()
{
    QFETCH(QString, fault);
    QFETCH(QString, error);
    ExportFixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.addThree());
    QString templatePath = f.templatePath;
    QString target = f.folder.path(QStringLiteral("out.xlsx"));
    int group = f.groupA;
    // Each fault changes one input: a template path that doesn't exist, a target equal to the
    // template, a workbook without the sheet, a file that is not a valid workbook, or a group id
    // the fixture doesn't create.
    if (fault == QLatin1String("template"))
        templatePath = f.folder.path(QStringLiteral("нет.xlsx"));
    else if (fault == QLatin1String("onTemplate"))
        target = templatePath;
    else if (fault == QLatin1String("sheet"))
        templatePath = QStringLiteral(TARVELIN_SOURCE_DIR "/templates/doc/шаблон импорта.xlsx");
    else if (fault == QLatin1String("damaged"))
        templatePath = f.folder.writeFile(QStringLiteral("broken.xlsx"), "PK\x03\x04 not a workbook");
    else if (fault == QLatin1String("group"))
        group = 9999;
    // For the missing template this is an empty array both times, so the comparison still holds.
    const QByteArray before = digest(templatePath);
    const PoliceExport::Outcome o
        = PoliceExport::write(f.db(), f.address(), group, ExportFixture::SchoolRegion, templatePath, target);
    QVERIFY(!o.ok);
    QVERIFY(!o.error.isEmpty());
    if (!error.isEmpty())
        QCOMPARE(o.error, error);
    // A refusal reports zero rows written.
    QCOMPARE(o.written, 0);
    QCOMPARE(digest(templatePath), before);
    // When the target is the template it exists anyway, so only its unchanged digest is checked.
    if (fault != QLatin1String("onTemplate"))
        QVERIFY(!QFileInfo::exists(target));
}

// The spreadsheet program opens the workbook as it is (a damaged one would
// need repairing and not convert) and reads the texts as written.
void TestPoliceExport::calcReadsItWithoutRepair()
{
    // Looks for libreoffice, then soffice, on the search path and skips the test if neither is
    // found.
    QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        QSKIP("LibreOffice is not installed");
    ExportFixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.addThree());
    const QString target = f.folder.path(QStringLiteral("выгрузка.xlsx"));
    const PoliceExport::Outcome o = PoliceExport::write(
        f.db(), f.address(), f.groupA, ExportFixture::SchoolRegion, f.templatePath, target);
    QVERIFY2(o.ok, qPrintable(o.error));

    // A fresh temporary profile passed as -env:UserInstallation keeps the conversion off the
    // user's own LibreOffice profile.
    QTemporaryDir profile;
    QProcess calc;
    calc.setProcessChannelMode(QProcess::MergedChannels);
    // The CSV keeps the workbook's base name and goes to a csv subfolder, so выгрузка.xlsx becomes
    // csv/выгрузка.csv.
    calc.start(office,
        { QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
            QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76"), QStringLiteral("--outdir"),
            f.folder.path(QStringLiteral("csv")), target });
    QVERIFY(calc.waitForStarted());
    // Waits up to 180000 ms, three minutes; on failure the merged console output is shown.
    QVERIFY2(calc.waitForFinished(180000), calc.readAll().constData());
    const QString csv = f.folder.path(QStringLiteral("csv/выгрузка.csv"));
    QVERIFY2(QFileInfo::exists(csv), calc.readAll().constData());
    const SheetRead read = readCsvFile(csv);
    QVERIFY2(read.ok, qPrintable(read.error));
    // Three heading rows and three trainees, as in the workbook itself.
    QCOMPARE(read.table.rowCount(), 6);
    // These cells hold leading zeros, trailing spaces or digits-only text, which must come back
    // exactly as written rather than as numbers.
    const struct
    {
        int row;
        const char *column;
        const char *text;
    } cells[] = {
        { 4, "B", "Алексеев" },
        { 4, "J", "0101 123456" },
        { 4, "U", "AB 00001234" },
        { 4, "F", "0101 г. Барнаул" },
        { 5, "O", "0045" },
        { 5, "T", "2012" },
        { 5, "Z", "B, C " },
        { 6, "N", "0 Атлантида" },
        { 6, "X", "АНО ДПО «Автошкола Старт»" },
    };
    for (const auto &c : cells)
        QCOMPARE(read.table.text(c.row - 1, columnIndex(QLatin1String(c.column))), QString::fromUtf8(c.text));
}

// Runs the tests without a GUI application; the moc include supplies the meta-object code for the
// Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(TestPoliceExport)
#include "tst_police_export.moc"
