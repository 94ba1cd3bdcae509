/*
 * Tests certificate filling. `CertificateFill::splitLine` breaks long lines. `preprint` turns a
 * `Data` record, `CertificateSettings` and a layout into a hash from object name to text.
 * `CertificateSettings` is read, clamped and written back through `AppSettings`.
 * `CertificateFill::load` and `CertificateStore` read and write trainees, blanks and protocols in
 * a main database built by `MainDbFixture`. `planB` and `fixture` build the input most `preprint`
 * tests start from, and those tests check the `Memo…` entries of the returned hash.
 */
#include "MainDbFixture.h"

#include "certificate/CertificateFill.h"
#include "certificate/CertificateSettings.h"
#include "certificate/CertificateStore.h"
#include "certificate/layout/CertificateLayout.h"
#include "common/AppSettings.h"
#include "common/DataFolder.h"

#include <QtTest>

using CertificateFill::Data;
using CertificateFill::Subject;

namespace {

// The subjects of the category «B» programme with their hours, as the plan holds them.
QList<Subject> planB()
{
    // Eleven subjects. Both driving rows are present, 56 hours manual and 54 hours automatic, and
    // `preprint` is expected to use only one of them, chosen by `Data::automatic`.
    return { { QStringLiteral("Основы законодательства в сфере дорожного движения"), 42 },
        { QStringLiteral("Психофизиологические основы деятельности водителя"), 12 },
        { QStringLiteral("Основы управления транспортными средствами"), 14 },
        { QStringLiteral("Первая помощь при дорожно-транспортном происшествии"), 16 },
        { QStringLiteral("Устройство и техническое обслуживание транспортных средств категории «B» как объектов "
                         "управления"),
            20 },
        { QStringLiteral("Основы управления транспортными средствами категории «B»"), 12 },
        { QStringLiteral("Вождение транспортных средств категории «B» (с механической трансмиссией)"), 56 },
        { QStringLiteral("Вождение транспортных средств категории «B» (с автоматической трансмиссией)"), 54 },
        { QStringLiteral("Организация и выполнение грузовых перевозок автомобильным транспортом"), 8 },
        { QStringLiteral("Организация и выполнение пассажирских перевозок автомобильным транспортом"), 6 },
        { QStringLiteral("Квалификационный экзамен"), 4 } };
}

// Every field is filled. The trainee's name is 42 characters long, with blanks at positions 20 and
// 30, which the name-splitting rows rely on.
Data fixture()
{
    Data d;
    d.schoolLegalForm = QStringLiteral("АНО ДПО");
    d.schoolName = QStringLiteral("Автошкола «Старт»");
    d.schoolShortName = QStringLiteral("Старт");
    d.settlement = QStringLiteral("г. Вологда");
    d.head = QStringLiteral("И.П. Смирнов");
    d.traineeName = QStringLiteral("Константинопольский Александр Вячеславович");
    d.groupNumber = QStringLiteral("12-Б");
    d.groupStart = QDate(2024, 2, 5);
    d.groupEnd = QDate(2024, 5, 30);
    d.categoryName = QStringLiteral("Категория «B»");
    d.subjects = planB();
    d.series = QStringLiteral("ВА24");
    d.number = 123;
    d.grade = QStringLiteral("Хорошо");
    d.issueDate = QDate(2024, 6, 7);
    d.protocolNumber = QStringLiteral("17/24");
    d.protocolDate = QDate(2024, 6, 3);
    return d;
}

// A text of n characters with blanks exactly at the given positions (from 1).
QString withBlanksAt(int n, const QList<int> &blanks)
{
    // Filling with a letter guarantees the only blanks are the given ones. Positions count from 1,
    // so position 5 writes `s[4]`.
    QString s(n, QChar(0x0430)); // Cyrillic а
    for (int p : blanks)
        s[p - 1] = QLatin1Char(' ');
    return s;
}

} // namespace

class TestCertificateFill : public QObject
{
    Q_OBJECT
private slots:
    void splitLine_data();
    void splitLine();
    void schoolAndNameLines_data();
    void schoolAndNameLines();
    void subjectRows_data();
    void subjectRows();
    void numberPadding_data();
    void numberPadding();
    void categoryWording_data();
    void categoryWording();
    void everyNamedObjectOfTheDeliveredLayoutIsFilled();
    void settingsClampedAndKept_data();
    void settingsClampedAndKept();
    void loadsTheTraineeByKey();
    void protocolSavedBoundOnTheTraineesBlank();
};

void TestCertificateFill::splitLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    // Blanks at 5, 70 and 100 with limit 75 and start 10: the last blank in 10..75 is 70. The
    // first line is characters 1..69, the second starts at 71, and the blank itself is dropped.
    const QString long120 = withBlanksAt(120, { 5, 70, 100 });
    QTest::newRow("120 chars, last blank within 75 at 70") << long120 << 75 << 10 << long120.left(69) << long120.mid(70);
    // The blank at 5 lies before the start and the one at 90 beyond the limit, so nothing is
    // split.
    const QString noBlank = withBlanksAt(120, { 5, 90 });
    QTest::newRow("no blank in 10..75 stays whole") << noBlank << 75 << 10 << noBlank << QString();
    // The start position is inclusive: a blank at 9 is ignored while one at 10 is used.
    const QString atNine = withBlanksAt(80, { 9 });
    QTest::newRow("blank at 9 is before the search") << atNine << 75 << 10 << atNine << QString();
    const QString atTen = withBlanksAt(80, { 10 });
    QTest::newRow("blank at 10 is searched") << atTen << 75 << 10 << atTen.left(9) << atTen.mid(10);
    // The limit is inclusive, and the last blank in range wins, so 75 is taken over 40.
    const QString atLimit = withBlanksAt(80, { 40, 75 });
    QTest::newRow("blank at the limit itself") << atLimit << 75 << 10 << atLimit.left(74) << atLimit.mid(75);
    // A text no longer than the limit stays whole even though it contains a blank.
    const QString fits = withBlanksAt(75, { 30 });
    QTest::newRow("fits: second line empty") << fits << 75 << 10 << fits << QString();
    // Blanks at 4, 7 and 18 with limit 20 and start 5: the split comes at 18, giving a
    // 17-character first line.
    QTest::newRow("name split from 5") << QStringLiteral("Ким Ли Александра Вячеславовна") << 20 << 5
                                       << QStringLiteral("Ким Ли Александра") << QStringLiteral("Вячеславовна");
    // The only blank is at 4, before the start 5, so the whole name stays on the first line.
    QTest::newRow("short family name: blank at 4 not searched")
        << QStringLiteral("Ким Александрапетровна") << 20 << 5 << QStringLiteral("Ким Александрапетровна") << QString();
}

void TestCertificateFill::splitLine()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(int, from);
    // `splitLine` returns a pair: the first line and the remainder, which is empty when no split
    // happens.
    const auto [first, second] = CertificateFill::splitLine(text, limit, from);
    QTEST(first, "first");
    QTEST(second, "second");
}

void TestCertificateFill::schoolAndNameLines_data()
{
    QTest::addColumn<bool>("shortName");
    QTest::addColumn<int>("schoolLimit");
    QTest::addColumn<bool>("twoLines");
    QTest::addColumn<int>("nameLimit");
    QTest::addColumn<QStringList>("expected"); // Memo1, Memo2, Memo5, Memo43

    // Memo1 is the legal form, a blank, and the school name in straight double quotes. With
    // `shortName` the short name is used instead.
    QTest::newRow("full name, one line") << false << 75 << false << 75
                                         << QStringList { QStringLiteral("АНО ДПО \"Автошкола «Старт»\""), QString(),
                                                QStringLiteral("Константинопольский Александр Вячеславович"), QString() };
    QTest::newRow("short name") << true << 75 << false << 75
                                << QStringList { QStringLiteral("АНО ДПО \"Старт\""), QString(),
                                       QStringLiteral("Константинопольский Александр Вячеславович"), QString() };
    // The full school line has its last blank within 20 at position 19, giving an 18-character
    // first line. The name's blank at 30 is within 30, so its first line is the first 29
    // characters.
    QTest::newRow("school split at 20, name in two lines at 30")
        << false << 20 << true << 30
        << QStringList { QStringLiteral("АНО ДПО \"Автошкола"), QStringLiteral("«Старт»\""),
               QStringLiteral("Константинопольский Александр"), QStringLiteral("Вячеславович") };
    // Two lines allowed, but the 42-character name fits within 75, so Memo43 stays empty.
    QTest::newRow("two lines but the name fits") << false << 75 << true << 75
                                                 << QStringList { QStringLiteral("АНО ДПО \"Автошкола «Старт»\""),
                                                        QString(), QStringLiteral("Константинопольский Александр Вячеславович"),
                                                        QString() };
}

void TestCertificateFill::schoolAndNameLines()
{
    QFETCH(bool, shortName);
    QFETCH(int, schoolLimit);
    QFETCH(bool, twoLines);
    QFETCH(int, nameLimit);
    QFETCH(QStringList, expected);
    CertificateSettings s;
    s.shortSchoolName = shortName;
    s.schoolLineMax = schoolLimit;
    s.nameTwoLines = twoLines;
    s.nameLineMax = nameLimit;
    const auto v = CertificateFill::preprint(fixture(), s, CertificateLayout());
    QCOMPARE(QStringList({ v.value("Memo1"), v.value("Memo2"), v.value("Memo5"), v.value("Memo43") }), expected);
    // Memo43 must be present as a key even when its text is empty.
    QVERIFY(v.contains("Memo43"));
    QCOMPARE(v.value("Memo3"), QStringLiteral("г. Вологда"));
    QCOMPARE(v.value("Memo4"), QStringLiteral("ВА24"));
}

void TestCertificateFill::subjectRows_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QList<Subject>>("subjects");
    // Ten hour slots and nine grade slots, where empty ones show "x". The hour list leaves out
    // whichever driving row does not apply.
    QTest::addColumn<QStringList>("hours"); // Memo13 … Memo22
    QTest::addColumn<QStringList>("grades"); // Memo28 … Memo36
    QTest::addColumn<QString>("total");

    const QString z = QStringLiteral("Зачет");
    const QString x = QStringLiteral("x");
    // Manual total: 42+12+14+16+20+12+56+8+6+4 = 190. The automatic row gives 188 because it uses
    // 54 instead of 56.
    QTest::newRow("manual transmission")
        << false << planB()
        << QStringList { "42", "12", "14", "16", "20", "12", "56", "8", "6", "4" }
        << QStringList { z, z, z, z, z, z, z, z, z } << QStringLiteral("190");
    QTest::newRow("automatic transmission takes the automatic driving row")
        << true << planB()
        << QStringList { "42", "12", "14", "16", "20", "12", "54", "8", "6", "4" }
        << QStringList { z, z, z, z, z, z, z, z, z } << QStringLiteral("188");

    // Only the first two subjects match rows, so the total is 42+12 = 54. An exam of 0 hours shows
    // "x" like an empty slot, and the elective's 10 hours match no row and are not counted.
    QList<Subject> zeroExam = planB().mid(0, 2);
    zeroExam << Subject { QStringLiteral("Квалификационный экзамен"), 0 }
             << Subject { QStringLiteral("Факультатив: экономичное вождение"), 10 };
    QTest::newRow("exam of 0 hours shows x, unmatched rows neither show nor count")
        << false << zeroExam << QStringList { "42", "12", x, x, x, x, x, x, x, x }
        << QStringList { z, z, x, x, x, x, x, x, x } << QStringLiteral("54");

    // A subject whose name fits two lines fills both but adds its hours once.
    const QList<Subject> both { { QStringLiteral("Основы законодательства и первая помощь"), 10 },
        { QStringLiteral("Вождение (с механической трансмиссией)"), 0 } };
    // The combined subject fills hour slots 1 and 4 with its 10 hours and both grade slots, yet
    // the total is 10. The driving subject has 0 hours and shows "x".
    QTest::newRow("one row matching two lines counts once")
        << false << both << QStringList { "10", x, x, "10", x, x, x, x, x, x }
        << QStringList { z, x, x, z, x, x, x, x, x } << QStringLiteral("10");
}

void TestCertificateFill::subjectRows()
{
    QFETCH(bool, automatic);
    QFETCH(QList<Subject>, subjects);
    Data d = fixture();
    d.automatic = automatic;
    d.subjects = subjects;
    const auto v = CertificateFill::preprint(d, CertificateSettings(), CertificateLayout());
    QStringList hours, grades;
    // Collects Memo13..Memo22 and Memo28..Memo36 in order, so each group compares as one list.
    for (int i = 13; i <= 22; ++i)
        hours << v.value(QStringLiteral("Memo%1").arg(i));
    for (int i = 28; i <= 36; ++i)
        grades << v.value(QStringLiteral("Memo%1").arg(i));
    QTEST(hours, "hours");
    QTEST(grades, "grades");
    QTEST(v.value("Memo23"), "total");
    // Memo38 is a capital X whatever the subjects. Memo37 is the grade. Memo42 is the transmission
    // word alone, and Memo42_full is the whole bracketed phrase.
    QCOMPARE(v.value("Memo38"), QStringLiteral("X"));
    QCOMPARE(v.value("Memo37"), QStringLiteral("Хорошо"));
    const QString gear = automatic ? QStringLiteral("автоматической") : QStringLiteral("механической");
    QCOMPARE(v.value("Memo42"), gear);
    QCOMPARE(v.value("Memo42_full"), QStringLiteral("(с %1 трансмиссией)").arg(gear));
}

void TestCertificateFill::numberPadding_data()
{
    QTest::addColumn<bool>("print");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("expected");
    // Numbers are zero-padded to eight digits; longer ones stay as they are. A switched-off
    // setting or a zero number gives empty text, but `nomer_svid` is always present.
    QTest::newRow("123 padded") << true << qint64(123) << QStringLiteral("00000123");
    QTest::newRow("eight digits unchanged") << true << qint64(12345678) << QStringLiteral("12345678");
    QTest::newRow("nine digits unchanged") << true << qint64(123456789) << QStringLiteral("123456789");
    QTest::newRow("setting off") << false << qint64(123) << QString();
    QTest::newRow("no number") << true << qint64(0) << QString();
}

void TestCertificateFill::numberPadding()
{
    QFETCH(bool, print);
    QFETCH(qint64, number);
    Data d = fixture();
    d.number = number;
    CertificateSettings s;
    s.printNumber = print;
    const auto v = CertificateFill::preprint(d, s, CertificateLayout());
    QVERIFY(v.contains("nomer_svid"));
    QTEST(v.value("nomer_svid"), "expected");
}

void TestCertificateFill::categoryWording_data()
{
    QTest::addColumn<QString>("layoutText");
    QTest::addColumn<QString>("expected");
    // When the first line of the layout's Memo12 text is the word for category, the lower-case
    // wording with the letter in guillemets is used. When the word appears only on the second
    // line, or the text is empty, the bare letter is used.
    QTest::newRow("layout says the category") << QStringLiteral("Категория\nвторая строка")
                                              << QStringLiteral("категория «B»");
    QTest::newRow("only on the second line") << QStringLiteral("—\nкатегории") << QStringLiteral("B");
    QTest::newRow("empty layout text") << QString() << QStringLiteral("B");
}

void TestCertificateFill::categoryWording()
{
    QFETCH(QString, layoutText);
    CertificateLayout front;
    LayoutObject o;
    o.name = QStringLiteral("Memo12");
    o.rect = QRectF(0, 0, 50, 4);
    o.text = layoutText;
    front.objects << o;
    const auto v = CertificateFill::preprint(fixture(), CertificateSettings(), front);
    QTEST(v.value("Memo12"), "expected");
    // These four objects always get the bare category letter, whatever Memo12's layout text says.
    for (const char *name : { "Memo39", "Memo40", "Memo41", "Memo_cat" })
        QCOMPARE(v.value(QLatin1String(name)), QStringLiteral("B"));
}

void TestCertificateFill::everyNamedObjectOfTheDeliveredLayoutIsFilled()
{
    // Loads the standard front layout from the resources.
    const auto front = CertificateLayout::load(QStringLiteral(":/templates/Свидетельство/Стандартный.json"));
    QVERIFY(front);
    CertificateSettings s;
    s.printNumber = true;
    s.qualification = QStringLiteral("водитель автомобиля");
    const auto v = CertificateFill::preprint(fixture(), s, *front);
    // The program's objects all get a text; the fixed ones keep the layout's.
    int named = 0;
    for (const LayoutObject &o : front->objects) {
        // `ours` marks the program's objects: names starting with "Memo" and `nomer_svid`. They
        // must be in the hash, and every other object must be absent from it.
        const bool ours = o.name.startsWith(QLatin1String("Memo")) || o.name == QLatin1String("nomer_svid");
        QCOMPARE(v.contains(o.name), ours);
        if (ours) {
            ++named;
            // Every program object needs text except the second-line objects Memo2 and Memo43,
            // which stay empty for the fixture under these settings. Fixed objects instead must
            // keep non-empty layout text.
            QVERIFY2(!v.value(o.name).isEmpty() || o.name == QLatin1String("Memo2") || o.name == QLatin1String("Memo43"),
                qPrintable(o.name));
        } else {
            QVERIFY2(!o.text.isEmpty(), qPrintable(o.name));
        }
    }
    QCOMPARE(named, 42);
    // Days and years are written with two digits, and months as words in the genitive.
    QCOMPARE(v.value("Memo6"), QStringLiteral("05"));
    QCOMPARE(v.value("Memo7"), QStringLiteral("февраля"));
    QCOMPARE(v.value("Memo8"), QStringLiteral("24"));
    QCOMPARE(v.value("Memo9"), QStringLiteral("30"));
    QCOMPARE(v.value("Memo10"), QStringLiteral("мая"));
    QCOMPARE(v.value("Memo24"), QStringLiteral("07"));
    QCOMPARE(v.value("Memo25"), QStringLiteral("июня"));
    QCOMPARE(v.value("Memo27"), QStringLiteral("И.П. Смирнов"));
    QCOMPARE(v.value("Memo_kval"), QStringLiteral("водитель автомобиля"));
    QCOMPARE(v.value("Memo_prot"), QStringLiteral("17/24"));
    QCOMPARE(v.value("Memo_day"), QStringLiteral("03"));
    QCOMPARE(v.value("Memo_month"), QStringLiteral("июня"));
    QCOMPARE(v.value("memo_gruppa"), QStringLiteral("12-Б"));
    QCOMPARE(v.value("nomer_svid"), QStringLiteral("00000123"));
}

void TestCertificateFill::settingsClampedAndKept_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // Out-of-range school limits are clamped to 10..250, and non-numeric text falls back to 75.
    // The name limit's floor is 5. The X offset is clamped to -20, and scale to 0.8 at the low
    // end. An infinite scale falls back to 1. A stored 2 turns on two-line names and the landscape
    // back.
    QTest::newRow("school limit below the search start") << "MaxString_OU_Shablon" << "3" << "school" << "10";
    QTest::newRow("school limit huge") << "MaxString_OU_Shablon" << "100000" << "school" << "250";
    QTest::newRow("school limit not a number") << "MaxString_OU_Shablon" << "abc" << "school" << "75";
    QTest::newRow("name limit zero") << "MaxStringFIO_Shablon" << "0" << "name" << "5";
    QTest::newRow("name limit kept") << "MaxStringFIO_Shablon" << "40" << "name" << "40";
    QTest::newRow("offset beyond the sheet") << "Svidet_Offset_X" << "-500" << "offsetX" << "-20";
    QTest::newRow("scale too small") << "Svidet_Scale" << "0.1" << "scale" << "0.8";
    QTest::newRow("scale inf") << "Svidet_Scale" << "inf" << "scale" << "1";
    QTest::newRow("two-line name format") << "FIO_strok_Shablon" << "2" << "twoLines" << "1";
    QTest::newRow("landscape back") << "Paper_Orientation_Shablon" << "2" << "landscape" << "1";
}

void TestCertificateFill::settingsClampedAndKept()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, field);
    // A folder local to each row. The class has no `init`, so this keeps one row's stored values
    // from reaching the next.
    TestDataFolder folder;
    {
        AppSettings s;
        s.setValue(key, stored);
        // `sync` writes the value out before `CertificateSettings::read` looks at it.
        s.sync();
    }
    const CertificateSettings c = CertificateSettings::read();
    // Every field is turned into text so a single column can compare them. Booleans become "1" or
    // "0".
    const QHash<QString, QString> got { { "school", QString::number(c.schoolLineMax) },
        { "name", QString::number(c.nameLineMax) }, { "offsetX", QString::number(c.offset.x()) },
        { "scale", QString::number(c.scale) }, { "twoLines", QString::number(c.nameTwoLines) },
        { "landscape", QString::number(c.backLandscape) } };
    QTEST(got.value(field), "expected");

    // What is written reads back the same.
    CertificateSettings changed = c;
    changed.qualification = QStringLiteral("водитель погрузчика");
    changed.printNumber = !c.printNumber;
    changed.shortSchoolName = true;
    changed.write();
    const CertificateSettings back = CertificateSettings::read();
    QCOMPARE(back.qualification, changed.qualification);
    QCOMPARE(back.printNumber, changed.printNumber);
    QCOMPARE(back.shortSchoolName, true);
    QCOMPARE(back.schoolLineMax, c.schoolLineMax);
    QCOMPARE(AppSettings().value("Svidet_Name_OU"), QStringLiteral("1"));
}

void TestCertificateFill::loadsTheTraineeByKey()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.exec("UPDATE school SET school_legal_form = ?, school_name = ?, school_short_name = ?, "
                   "school_nas_punkt = ? WHERE school_id = 1",
        { "ООО", "Автошкола «Магистраль»", "Магистраль", "г. Тверь" }));
    // The group uses category 2, whose plan is expected to supply 11 subjects.
    const qint64 group = f.insert("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_start_date, "
                                  "gruppa_end_date) VALUES (?, 2, ?, ?)",
        { "7-B", QDate(2024, 1, 15), QDate(2024, 4, 20) });
    const qint64 blank = f.insert("INSERT INTO diploma (diploma_series, diploma_number, diploma_type, diploma_date, "
                                  "diploma_ocenka, diploma_num_protokol, diploma_date_protokol) VALUES (?, ?, ?, ?, ?, ?, ?)",
        { "МА24", 1042, "Выдан", QDate(2024, 4, 25), "Отлично", "5'А", QDate(2024, 4, 22) });
    // Two trainees of the same name in the group: only the key tells them apart.
    const qint64 manual = f.insert("INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo, "
                                   "student_med_akpp, diploma_id) VALUES (?, ?, ?, ?, 0, 1)",
        { group, "Орлов", "Иван", "Петрович" });
    const qint64 automatic = f.insert("INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo, "
                                      "student_med_akpp, diploma_id) VALUES (?, ?, ?, ?, 1, ?)",
        { group, "Орлов", "Иван", "Петрович", blank });
    QVERIFY(manual > 0 && automatic > 0);

    Data d;
    QString error;
    // Loading by the automatic trainee's key must return that trainee's school, group, blank and
    // protocol fields.
    QVERIFY2(CertificateFill::load(f.db(), int(automatic), &d, &error), qPrintable(error));
    QCOMPARE(d.schoolName, QStringLiteral("Автошкола «Магистраль»"));
    QCOMPARE(d.settlement, QStringLiteral("г. Тверь"));
    QCOMPARE(d.traineeName, QStringLiteral("Орлов Иван Петрович"));
    QVERIFY(d.automatic);
    QCOMPARE(d.groupNumber, QStringLiteral("7-B"));
    QCOMPARE(d.groupEnd, QDate(2024, 4, 20));
    QCOMPARE(d.series, QStringLiteral("МА24"));
    QCOMPARE(d.number, qint64(1042));
    QCOMPARE(d.protocolNumber, QStringLiteral("5'А"));
    QCOMPARE(d.protocolDate, QDate(2024, 4, 22));
    QCOMPARE(d.subjects.size(), 11);
    const auto v = CertificateFill::preprint(d, CertificateSettings(), CertificateLayout());
    // Memo19, the seventh hour slot, is the driving row and shows the automatic 54 hours. The
    // total is therefore 188.
    QCOMPARE(v.value("Memo19"), QStringLiteral("54"));
    QCOMPARE(v.value("Memo23"), QStringLiteral("188"));
    QCOMPARE(v.value("Memo1"), QStringLiteral("ООО \"Автошкола «Магистраль»\""));

    Data other;
    // The trainee tied to row 1 loads with an empty series and number 0.
    QVERIFY(CertificateFill::load(f.db(), int(manual), &other, &error));
    QVERIFY(!other.automatic);
    QVERIFY(other.series.isEmpty());
    QCOMPARE(other.number, qint64(0));

    // A key that matches no trainee fails, and the error says the trainee was not found.
    QVERIFY(!CertificateFill::load(f.db(), 999999, &other, &error));
    QVERIFY(error.contains(QStringLiteral("не найден")));
}

void TestCertificateFill::protocolSavedBoundOnTheTraineesBlank()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    // Only `holder` is linked to a blank; `without` has none.
    const qint64 group = f.insert("INSERT INTO gruppa (gruppa_number, category_tc_id) VALUES ('1', 2)");
    const qint64 blank = f.insert("INSERT INTO diploma (diploma_series, diploma_number, diploma_type) "
                                  "VALUES ('МА24', 7, 'Выдан')");
    const qint64 holder = f.insert("INSERT INTO student (gruppa_id, student_family, diploma_id) VALUES (?, 'А', ?)",
        { group, blank });
    const qint64 without = f.insert("INSERT INTO student (gruppa_id, student_family) VALUES (?, 'Б')", { group });

    QString error;
    // Quotes and SQL in the number are stored as typed.
    const QString number = QStringLiteral("3'); DELETE FROM diploma; --");
    // The number contains a quote and SQL text. Reading back exactly the same string shows it is
    // stored as a value, and the other diploma rows survive.
    QVERIFY2(CertificateStore::saveProtocol(f.db(), int(holder), number, QDate(2024, 3, 1), &error), qPrintable(error));
    QCOMPARE(f.value("SELECT diploma_num_protokol FROM diploma WHERE diploma_id = ?", { blank }).toString(), number);
    QCOMPARE(CertificateStore::protocolDate(f.db(), number).value(), QDate(2024, 3, 1));
    QCOMPARE(CertificateStore::protocolNumbers(f.db(), int(group)).value(), QStringList { number });
    // An unknown protocol number gives an invalid `QDate` inside the result.
    QVERIFY(!CertificateStore::protocolDate(f.db(), QStringLiteral("нет такого")).value().isValid());

    // A trainee without an issued blank is refused with an error, and nothing is written.
    QVERIFY(!CertificateStore::saveProtocol(f.db(), int(without), QStringLiteral("9"), QDate(2024, 3, 1), &error));
    QVERIFY(error.contains(QStringLiteral("нет выданного")));
    // The reserved row never receives a protocol.
    QVERIFY(f.value("SELECT diploma_num_protokol FROM diploma WHERE diploma_id = 1").toString().isEmpty());

    // `blankOf` finds the holder's blank, which must report `holds()` and number 7.
    const auto b = CertificateStore::blankOf(f.db(), int(holder));
    QVERIFY(b && b->holds());
    QCOMPARE(b->number, qint64(7));
    // Both trainees of the group are listed, and the holder, inserted first, comes first.
    const auto list = CertificateStore::trainees(f.db(), int(group)).value();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.first().id, int(holder));
}

QTEST_GUILESS_MAIN(TestCertificateFill)
#include "tst_certificate_fill.moc"
