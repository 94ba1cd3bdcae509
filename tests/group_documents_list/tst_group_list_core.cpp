/*
 * Tests the group document module against a fresh GroupListFixture database for each test. The
 * module consists of the list settings and their INI storage, date formats, per-field cell texts
 * and trainee order. It also covers building the group list, the enrolment order and the
 * instruction register from their templates, and printing them directly. Each builder returns an
 * optional DocumentFill, which the tests save as RTF and read back through GroupListFixture::read.
 * The checks cover the text, the absence of any leftover #marker#, and the table rows joined with
 * '|'. init must deliver all three templates before any build, because the builders and
 * DirectPrint look for them in the data folder.
 */
#include "GroupListFixture.h"

#include "common/DataFolder.h"
#include "demo/DemoGenerator.h"
#include "documents/DirectPrint.h"
#include "group_documents/list/EnrolmentOrder.h"
#include "group_documents/list/GroupListDocument.h"
#include "group_documents/list/GroupListSettings.h"
#include "group_documents/list/GroupListTrainees.h"
#include "group_documents/list/InstructionRegister.h"
#include "staff/Vehicle.h"
#include "training/GroupRegister.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <memory>

using namespace GroupList;

class TestGroupListCore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void settingsRoundTrip();
    void settingsMissingKeys_data();
    void settingsMissingKeys();
    void dateFormats_data();
    void dateFormats();
    void cellTexts_data();
    void cellTexts();
    void traineesInFullOrder();
    void templateMarkers_data();
    void templateMarkers();
    void listTableFollowsTicksTitlesAndOrder_data();
    void listTableFollowsTicksTitlesAndOrder();
    void listNeedsAField();
    void enrolmentOrderPairs_data();
    void enrolmentOrderPairs();
    void enrolmentOrderValues();
    void instructionRegister();
    void unknownGroupGivesNoDocument();
    void demoSchoolDocuments();
    void directPrint_data();
    void directPrint();

private:
    // Recreated by init and released by cleanup, so no test sees another's database rows or data
    // folder.
    std::unique_ptr<GroupListFixture> m_f;
};

void TestGroupListCore::init()
{
    m_f = std::make_unique<GroupListFixture>();
    QVERIFY(m_f->isValid());
    // The templates are copied into the data folder for every test, because directPrint deletes
    // one of them and demoSchoolDocuments releases the fixture.
    for (const QString &t : { GroupList::Template, EnrolmentOrder::Template, InstructionRegister::Template })
        QVERIFY(GroupListFixture::deliver(t));
}

void TestGroupListCore::cleanup()
{
    m_f.reset();
}

void TestGroupListCore::settingsRoundTrip()
{
    // The path lies inside the fixture's folder, so every run starts without a config file.
    const QString ini = m_f->folder.path(QStringLiteral("config.ini"));
    // Another screen's section in the same file is left alone.
    {
        QSettings other(ini, QSettings::IniFormat);
        other.setValue(QStringLiteral("fmOplata/color_del"), 3);
    }
    // A file that has only another screen's section must load exactly as the defaults.
    QCOMPARE(Settings::load(ini), Settings::defaults());
    Settings s = Settings::defaults();
    // Every kind of value is changed away from its default: ticks, a title, a width, the reversed
    // order, the print flag and all four texts. This way a key that is not saved or not loaded
    // makes the comparison fail.
    s.checked.fill(false);
    s.checked[Family] = s.checked[Transmission] = s.checked[Email] = true;
    // The title mixes guillemets with '=', ';' and '#', which are special in INI files, so the
    // round trip also checks their escaping.
    s.titles[Family] = QStringLiteral("ФИО «полностью», = ; #");
    s.widths[Email] = 333;
    std::reverse(s.order.begin(), s.order.end());
    s.printDirect = true;
    s.manual = QStringLiteral("МКПП");
    s.automatic = QStringLiteral("АКПП");
    s.citizenship = QStringLiteral("Республика Беларусь");
    s.birthdayFormat = QStringLiteral("dd mmmm yyyy, dddd");
    QString error;
    QVERIFY2(s.save(ini, &error), qPrintable(error));
    QCOMPARE(Settings::load(ini), s);
    // Saving must keep keys that the module does not own.
    QCOMPARE(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("fmOplata/color_del")).toInt(), 3);
    // Every key is written under the section's own names.
    QSettings written(ini, QSettings::IniFormat);
    written.beginGroup(QStringLiteral("fmGruppaPrint"));
    // The numbered keys run over all FieldCount fields, with the index as %1, for example Check_0,
    // GridWidth_0 and GridTitle_0.
    for (int i = 0; i < FieldCount; ++i)
        for (const char *k : { "Check_%1", "GridWidth_%1", "GridTitle_%1" })
            QVERIFY2(written.contains(QString::fromLatin1(k).arg(i)), k);
    for (const char *k : { "CheckBox1", "s_mt", "s_at", "s_grajdan", "s_date_birthday" })
        QVERIFY2(written.contains(QLatin1String(k)), k);
}

// Each row writes one INI text and names one loaded value to inspect. Keys that are missing or
// unusable must fall back to the built-in value, and neighbouring keys must not disturb it.
void TestGroupListCore::settingsMissingKeys_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no section") << QString() << "s_mt"
                                << "мех.";
    // With only Check_7 present, tick 7 comes from the file. Tick 6 keeps its default of off and
    // tick 5 its default of on, so the missing keys are filled one by one and not reset as a
    // whole.
    QTest::newRow("only a tick") << "[fmGruppaPrint]\nCheck_7=true\n"
                                 << "check7"
                                 << "true";
    QTest::newRow("tick 6 off by default") << "[fmGruppaPrint]\nCheck_7=true\n"
                                           << "check6"
                                           << "false";
    QTest::newRow("tick 5 on by default") << "[fmGruppaPrint]\nCheck_7=true\n"
                                          << "check5"
                                          << "true";
    QTest::newRow("empty title keeps built-in") << "[fmGruppaPrint]\nGridTitle_2=\n"
                                                << "title2"
                                                << "Имя";
    // A width that is not a number falls back to 100, while a width of 0 comes back as 20.
    QTest::newRow("width not a number") << "[fmGruppaPrint]\nGridWidth_3=abc\n"
                                        << "width3"
                                        << "100";
    QTest::newRow("width absurd") << "[fmGruppaPrint]\nGridWidth_3=0\n"
                                  << "width3"
                                  << "20";
    // The order is ignored as a whole when an index repeats or falls outside the field range, so
    // position 0 keeps field 0.
    QTest::newRow("order with a repeat ignored") << "[fmGruppaPrint]\nGridOrder_0=1\nGridOrder_1=1\n"
                                                 << "order0"
                                                 << "0";
    QTest::newRow("order outside ignored") << "[fmGruppaPrint]\nGridOrder_0=40\n"
                                           << "order0"
                                           << "0";
    QTest::newRow("citizenship") << "[fmGruppaPrint]\ns_grajdan=Казахстан\n"
                                 << "s_grajdan"
                                 << "Казахстан";
}

void TestGroupListCore::settingsMissingKeys()
{
    QFETCH(QString, content);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    const QString ini = m_f->folder.writeFile(QStringLiteral("c.ini"), content.toUtf8());
    const Settings s = Settings::load(ini);
    QString got;
    // what names the value: the text keys directly, or a prefix followed by the field index. For
    // example "width3" reads s.widths[3], and mid(5) cuts off the five-letter prefix.
    if (what == u"s_mt")
        got = s.manual;
    else if (what == u"s_grajdan")
        got = s.citizenship;
    else if (what.startsWith(u"check"))
        got = s.checked[what.mid(5).toInt()] ? QStringLiteral("true") : QStringLiteral("false");
    else if (what.startsWith(u"title"))
        got = s.titles[what.mid(5).toInt()];
    else if (what.startsWith(u"width"))
        got = QString::number(s.widths[what.mid(5).toInt()]);
    else if (what.startsWith(u"order"))
        got = QString::number(s.order[what.mid(5).toInt()]);
    QCOMPARE(got, expected);
}

// Each row compares a stored format with its Qt form and with the text it gives for one fixed
// date. The ten built-in rows are taken from GroupList::dateFormats in order, so the qt and text
// lists must stay in that same order.
void TestGroupListCore::dateFormats_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("text");
    // 3 January 2016 was a Sunday.
    const QStringList qt = { "dd.MM.yy", "dd.MM.yyyy", "d.MM.yyyy", "dd.M.yyyy", "d.M.yyyy", "yyyy",
        "dd MMM. yyyy", "dd MMMM yyyy", "dd MMMM yyyy, ddd", "dd MMMM yyyy, dddd" };
    const QStringList text = { "03.01.16", "03.01.2016", "3.01.2016", "03.1.2016", "3.1.2016", "2016",
        "03 янв. 2016", "03 января 2016", "03 января 2016, вс", "03 января 2016, воскресенье" };
    QCOMPARE(GroupList::dateFormats().size(), 10);
    for (int i = 0; i < GroupList::dateFormats().size(); ++i)
        QTest::newRow(qPrintable(GroupList::dateFormats().at(i).shown))
            << GroupList::dateFormats().at(i).stored << qt.at(i) << text.at(i);
    // With no stored format, the date comes out in the "dd.MM.yyyy" style.
    QTest::newRow("none") << QString() << QString() << "03.01.2016";
    // The stored formats write the month as lower-case m, which becomes Qt's MM. Quoted text stays
    // as written, so "dd 'mm' mm" becomes "dd 'mm' MM" and prints "03 mm 01".
    QTest::newRow("quoted m kept") << "dd 'mm' mm"
                                   << "dd 'mm' MM"
                                   << "03 mm 01";
}

void TestGroupListCore::dateFormats()
{
    QFETCH(QString, stored);
    QFETCH(QString, qt);
    QFETCH(QString, text);
    if (!stored.isEmpty())
        QCOMPARE(qtDateFormat(stored), qt);
    QCOMPARE(formatDate(QDate(2016, 1, 3), stored), text);
    // An invalid date gives an empty string whatever the format.
    QCOMPARE(formatDate(QDate(), stored), QString());
}

// Each row takes the last trainee, changes it or the settings as named by change, and checks one
// field's cell text.
void TestGroupListCore::cellTexts_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("expected");
    // The Num cell is built from the index that is passed in plus one: index 4 gives "5".
    QTest::newRow("number") << int(Num) << QString() << "5";
    QTest::newRow("birthday default") << int(Birthday) << QString() << "17.05.1990";
    QTest::newRow("birthday two digits") << int(Birthday) << "format"
                                         << "17.05.90";
    QTest::newRow("citizenship from settings") << int(Citizenship) << QString() << "РОССИЙСКАЯ ФЕДЕРАЦИЯ";
    QTest::newRow("address") << int(Address) << QString()
                             << "Мурманская область, г. Мурманск, ул. Ленина, д. 12, кв. 7";
    QTest::newRow("document") << int(DocDetails) << QString()
                              << "4710 123456, выдан УМВД России по Мурманской области 01.06.2010";
    // The document text drops the issuer and its separator when the issuer is empty. With no
    // series, number, issuer or date the cell is empty, not a stray "выдан".
    QTest::newRow("document without org") << int(DocDetails) << "no org"
                                          << "4710 123456, выдан 01.06.2010";
    QTest::newRow("document without anything") << int(DocDetails) << "no doc"
                                               << "";
    QTest::newRow("medical") << int(MedCertificate) << QString() << "№ А-778 от 20.01.2025, ГОБУЗ МГП №1";
    // With no date or issuer, only "№ " and the number remain.
    QTest::newRow("medical number only") << int(MedCertificate) << "med number only"
                                         << "№ А-778";
    QTest::newRow("manual") << int(Transmission) << QString() << "мех.";
    QTest::newRow("automatic") << int(Transmission) << "akpp"
                               << "авт.";
    // The automatic transmission cell uses the settings' text when one is set, and "авт."
    // otherwise.
    QTest::newRow("automatic own text") << int(Transmission) << "akpp own"
                                        << "АКПП";
}

void TestGroupListCore::cellTexts()
{
    QFETCH(int, field);
    QFETCH(QString, change);
    QFETCH(QString, expected);
    const auto trainees = Trainee::ofGroup(m_f->db(), m_f->group);
    QVERIFY(trainees && !trainees->isEmpty());
    Trainee t = trainees->last(); // Яковлев, manual
    Settings s = Settings::defaults();
    if (change == u"format")
        s.birthdayFormat = QStringLiteral("dd.mm.yy");
    if (change == u"no org")
        t.docOrg.clear();
    if (change == u"no doc")
        t.docSeries.clear(), t.docNumber.clear(), t.docOrg.clear(), t.docDate = QDate();
    if (change == u"med number only")
        t.medDate = QDate(), t.medOrg.clear();
    if (change.startsWith(u"akpp"))
        t.akpp = true;
    if (change == u"akpp own")
        s.automatic = QStringLiteral("АКПП");
    QCOMPARE(cellText(field, t, 4, s), expected);
}

void TestGroupListCore::traineesInFullOrder()
{
    // Same surname: the name and then the key decide, so two runs never differ.
    m_f->addTrainee(m_f->group, QStringLiteral("Антонова"), QStringLiteral("Алла"), QStringLiteral("Юрьевна"),
        false, false);
    const auto trainees = Trainee::ofGroup(m_f->db(), m_f->group);
    QVERIFY(trainees);
    QStringList names;
    for (const Trainee &t : *trainees)
        names << t.family + u' ' + t.name;
    // 8-В's trainee is absent and the expelled Зайцев stays in. The lower-case "ёлкин" comes right
    // after the А surnames.
    QCOMPARE(names,
        (QStringList { "Антонова Алла", "Антонова Мария", "ёлкин Пётр", "Зайцев Илья", "Яковлев Олег" }));
    // After the added trainee shifts the list, index 1 is Антонова Мария (automatic) and index 3
    // is Зайцев (expelled).
    QVERIFY((*trainees)[1].akpp);
    QVERIFY((*trainees)[3].deleted);
}

void TestGroupListCore::templateMarkers_data()
{
    QTest::addColumn<QString>("relative");
    // Each entry is a marker and how often it appears. For example "#master#×10" means ten
    // placeholders in the enrolment order template.
    QTest::addColumn<QStringList>("markers"); // "marker×n"
    QTest::newRow("list") << GroupList::Template
                          << QStringList { "#Gruppa_number#×1", "#таблица#×1", "#ФИО_рук#×1", "#должность#×1",
                                 "#date#×1", "#month#×1", "#year#×1" };
    QTest::newRow("enrolment order") << EnrolmentOrder::Template
                                     << QStringList { "#Gruppa_number#×1", "#таблица#×1", "#date#×2",
                                            "#month#×2", "#year#×2", "#преподаватель#×1", "#master#×10",
                                            "#машина#×10", "#трансмиссия#×10", "#вид#×1", "#группа_тип#×1",
                                            "#date1#×1", "#month1#×1", "#year1#×1", "#date2#×1", "#month2#×1",
                                            "#year2#×1", "#дни#×1", "#time1#×1", "#time4#×1", "#должность#×1",
                                            "#назв_школы#×1", "#насел_пункт#×1", "#ФИО_рук#×1",
                                            "#category#×1" };
    QTest::newRow("instruction register")
        << InstructionRegister::Template
        << QStringList { "#Gruppa_number#×1", "#таблица#×1", "#date#×1", "#month#×1", "#year#×1",
               "#day_01#×1", "#month_01#×1", "#year_01#×1", "#day_02#×1", "#month_02#×1", "#year_02#×1" };
}

void TestGroupListCore::templateMarkers()
{
    QFETCH(QString, relative);
    QFETCH(QStringList, markers);
    QString text;
    // The template is read straight from the source tree, not from the data folder copy that init
    // made.
    QVERIFY(GroupListFixture::read(QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + relative, &text));
    QStringList expected, found;
    for (const QString &m : markers)
        expected << m;
    // A marker is '#', then one or more characters that are neither '#' nor whitespace, then '#'.
    // Each distinct marker is counted.
    static const QRegularExpression marker(QStringLiteral("#[^#\\s]+#"));
    QMap<QString, int> counts;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        ++counts[it.next().captured()];
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        found << QStringLiteral("%1×%2").arg(it.key()).arg(it.value());
    // Both lists are sorted before comparing. The check therefore ignores order but fails on an
    // extra marker, a missing one or a changed count.
    expected.sort();
    found.sort();
    QCOMPARE(found, expected);
}

// The rows expect every trainee of 7-В, including the expelled Зайцев, under a header row of field
// titles. In the last row, Антонова is "авт." and the other trainees are "мех.".
void TestGroupListCore::listTableFollowsTicksTitlesAndOrder_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QList<int>>("order"); // fields moved to the front, in this order
    QTest::addColumn<QString>("rename"); // new title of the first printed field
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("surname and name only")
        << QList<int> { Family, Name } << QList<int> {} << QString()
        << QStringList { "Фамилия|Имя", "Антонова|Мария", "ёлкин|Пётр", "Зайцев|Илья", "Яковлев|Олег" };
    QTest::newRow("name moved first")
        << QList<int> { Family, Name } << QList<int> { Name } << QString()
        << QStringList { "Имя|Фамилия", "Мария|Антонова", "Пётр|ёлкин", "Илья|Зайцев", "Олег|Яковлев" };
    QTest::newRow("renamed number, transmission")
        << QList<int> { Num, Transmission } << QList<int> {} << QStringLiteral("№")
        << QStringList { "№|Тип трансмиссии", "1|авт.", "2|мех.", "3|мех.", "4|мех." };
}

void TestGroupListCore::listTableFollowsTicksTitlesAndOrder()
{
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, order);
    QFETCH(QString, rename);
    QFETCH(QStringList, rows);
    Settings s = Settings::defaults();
    s.checked.fill(false);
    for (int f : ticked)
        s.checked[f] = true;
    // The full order is the listed fields first and then every other field in ascending order. For
    // example order {Name} puts Name at position 0 and Family behind it, which is why
    // "Имя|Фамилия" is expected.
    QList<int> rest;
    for (int f = 0; f < FieldCount; ++f)
        if (!order.contains(f))
            rest << f;
    const QList<int> all = order + rest;
    std::copy(all.begin(), all.end(), s.order.begin());
    const QList<int> fields = printedFields(s);
    // The rename happens after printedFields, so it changes only the title of whichever field
    // comes first in the printed order.
    if (!rename.isEmpty())
        s.titles[fields.first()] = rename;
    QString error;
    std::optional<DocumentFill> doc = build(m_f->db(), m_f->group, fields, s, QDate(2025, 5, 7), &error);
    QVERIFY2(doc, qPrintable(error));
    const QString out = m_f->folder.path(QStringLiteral("list.rtf"));
    QVERIFY2(doc->saveAs(out, &error), qPrintable(error));
    QString text;
    QList<QStringList> tables;
    QVERIFY(GroupListFixture::read(out, &text, &tables));
    // No '#' may remain anywhere, so every marker of the template must have been filled.
    QVERIFY2(!text.contains(u'#'), qPrintable(text));
    QCOMPARE(tables.size(), 1);
    QCOMPARE(tables.first(), rows);
    QVERIFY(text.contains(QStringLiteral("группы № 7-В")));
    // The build date 2025-05-07 is printed as «07» мая 2025 г.
    QVERIFY(text.contains(QStringLiteral("«07» мая 2025 г.")));
    QVERIFY(text.contains(QStringLiteral("Директор \t")) || text.contains(QStringLiteral("Директор ")));
    // The head's patronymic and name are taken from the school row the fixture updated and
    // shortened to initials after the surname.
    QVERIFY(text.contains(QStringLiteral("Петров С. И.")));
}

void TestGroupListCore::listNeedsAField()
{
    QString error;
    // An empty field list must make build fail with a message rather than produce a document with
    // no columns.
    QVERIFY(!build(m_f->db(), m_f->group, {}, Settings::defaults(), QDate(2025, 5, 7), &error));
    QVERIFY(!error.isEmpty());
}

// Covers no pairs, a few, exactly ten, and more than ten.
void TestGroupListCore::enrolmentOrderPairs_data()
{
    QTest::addColumn<int>("pairs");
    QTest::newRow("none") << 0;
    QTest::newRow("three") << 3;
    QTest::newRow("ten") << 10;
    QTest::newRow("more than ten") << 12;
}

void TestGroupListCore::enrolmentOrderPairs()
{
    QFETCH(int, pairs);
    const auto cars = Vehicles::all(m_f->db());
    QVERIFY(cars && cars->size() == 3);
    QList<EnrolmentOrder::Pair> chosen;
    QStringList expected {
        "№ п/п|Мастер производственного обучения вождению|Учебное транспортное средство|Коробка передач"
    };
    // Even-numbered pairs get vehicle k % 3 and odd ones none, so rows with empty vehicle and
    // transmission cells are covered too. For pairs = 12 the last two pairs are chosen but not
    // expected in the table, because k reaches EnrolmentOrder::MaxPairs.
    for (int k = 0; k < pairs; ++k) {
        EnrolmentOrder::Pair p { QStringLiteral("Мастер %1").arg(k + 1), std::nullopt };
        if (k % 2 == 0)
            p.vehicle = cars->at(k % 3);
        chosen << p;
        if (k < EnrolmentOrder::MaxPairs)
            expected << QStringLiteral("%1|%2|%3|%4")
                            .arg(k + 1)
                            .arg(p.instructor, p.vehicle ? p.vehicle->displayText() : QString(),
                                p.vehicle ? p.vehicle->kpp : QString());
    }
    // An empty instructor between them is skipped, not printed as an empty row.
    if (pairs == 3)
        chosen.insert(1, EnrolmentOrder::Pair {});
    QString error;
    std::optional<DocumentFill> doc = EnrolmentOrder::build(m_f->db(), m_f->group,
        QStringLiteral("Кузнецова Анна Викторовна"), chosen, QDate(2025, 2, 1), &error);
    QVERIFY2(doc, qPrintable(error));
    const QString out = m_f->folder.path(QStringLiteral("order.rtf"));
    QVERIFY2(doc->saveAs(out, &error), qPrintable(error));
    QString text;
    QList<QStringList> tables;
    QVERIFY(GroupListFixture::read(out, &text, &tables));
    QVERIFY2(!text.contains(u'#'), qPrintable(text));
    // The first table holds the instructor pairs and the second the trainee list. With zero pairs,
    // the first table must consist of only the header row.
    QCOMPARE(tables.size(), 2);
    QCOMPARE(tables.at(0), expected);
}

void TestGroupListCore::enrolmentOrderValues()
{
    QString error;
    std::optional<DocumentFill> doc = EnrolmentOrder::build(
        m_f->db(), m_f->group, QStringLiteral("Кузнецова Анна Викторовна"), {}, QDate(2025, 2, 1), &error);
    QVERIFY2(doc, qPrintable(error));
    const QString out = m_f->folder.path(QStringLiteral("order.rtf"));
    QVERIFY2(doc->saveAs(out, &error), qPrintable(error));
    QString text;
    QList<QStringList> tables;
    QVERIFY(GroupListFixture::read(out, &text, &tables));
    // The order date 2025-02-01 must appear both as the date line and in the enrolment sentence.
    // Group period, weekdays, times, teacher and school data come from the fixture.
    for (const char *part : { "АНО ДПО «Автошкола Север»", "«01» февраля 2025 г.",
             "Зачислить с «01» февраля 2025 г.", "г. Мурманск", "группу № 7-В",
             "программа обучения — Категория «B»", "вид обучения — подготовка", "форма группы — Вечерняя",
             "с «03» февраля 2025 г. по «30» мая 2025 г.", "понедельник, среда, пятница", "с 18:00 до 21:10",
             "преподавателем группы: Кузнецова Анна Викторовна.", "Директор ", "Петров С. И." })
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    // Every trainee of the group, the expelled one too, by surname.
    QCOMPARE(tables.size(), 2);
    const QStringList list = tables.at(1);
    // A header row plus the four trainees of 7-В.
    QCOMPARE(list.size(), 5);
    QCOMPARE(list.at(0),
        QStringLiteral("№ п/п|Фамилия, имя и отчество обучающихся|Число, месяц и год рождения|"
                       "Место жительства (регистрации), телефон"));
    QCOMPARE(list.at(1),
        QStringLiteral("1|Антонова Мария Сергеевна|17.05.1990|Мурманская область, г. Мурманск, "
                       "ул. Ленина, д. 12, кв. 7, тел. +7 (921) 555-11-22"));
    // Row 3 is the expelled Зайцев, which shows that the order lists trainees by surname
    // regardless of the expelled flag.
    QVERIFY(list.at(3).startsWith(QStringLiteral("3|Зайцев Илья Олегович|")));
}

void TestGroupListCore::instructionRegister()
{
    QString error;
    std::optional<DocumentFill> doc
        = InstructionRegister::build(m_f->db(), m_f->group, QDate(2025, 3, 4), &error);
    QVERIFY2(doc, qPrintable(error));
    const QString out = m_f->folder.path(QStringLiteral("sheet.rtf"));
    QVERIFY2(doc->saveAs(out, &error), qPrintable(error));
    QString text;
    QList<QStringList> tables;
    QVERIFY(GroupListFixture::read(out, &text, &tables));
    QVERIFY2(!text.contains(u'#'), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Учебная группа № 7-В")));
    QVERIFY(text.contains(QStringLiteral("с «03» февраля 2025 г. по «30» мая 2025 г.")));
    QVERIFY(text.contains(QStringLiteral("«04» марта 2025 г.")));
    QCOMPARE(tables.size(), 1);
    // The signature column stays empty, so each row ends with '|'.
    QCOMPARE(tables.first(),
        (QStringList { "№ п/п|Фамилия, имя и отчество обучающихся|Подпись инструктируемого",
            "1|Антонова Мария Сергеевна|", "2|ёлкин Пётр Петрович|", "3|Зайцев Илья Олегович|",
            "4|Яковлев Олег Ильич|" }));
}

void TestGroupListCore::unknownGroupGivesNoDocument()
{
    QString error;
    // An id that no group in the fixture has must make each of the three builders fail with the
    // same message.
    QVERIFY(!build(m_f->db(), 98765, { Family }, Settings::defaults(), QDate(2025, 1, 1), &error));
    QCOMPARE(error, QStringLiteral("Группа не найдена."));
    error.clear();
    QVERIFY(!EnrolmentOrder::build(m_f->db(), 98765, QString(), {}, QDate(2025, 1, 1), &error));
    QCOMPARE(error, QStringLiteral("Группа не найдена."));
    error.clear();
    QVERIFY(!InstructionRegister::build(m_f->db(), 98765, QDate(2025, 1, 1), &error));
    QCOMPARE(error, QStringLiteral("Группа не найдена."));
}

void TestGroupListCore::demoSchoolDocuments()
{
    // The group fixture is released first, so the demo database is the only fixture in use. The
    // later cleanup only resets an empty pointer.
    m_f.reset();
    MainDbFixture demo;
    QVERIFY(demo.isValid());
    // The templates are delivered again for this fixture before any build.
    for (const QString &t : { GroupList::Template, EnrolmentOrder::Template, InstructionRegister::Template })
        QVERIFY(GroupListFixture::deliver(t));
    DemoGenerator::Options o;
    o.groups = 4;
    o.trainees = 80;
    QSqlDatabase db = demo.db();
    QString error;
    QVERIFY2(DemoGenerator::generate(db, o, &error), qPrintable(error));
    const auto cars = Vehicles::all(db);
    QVERIFY(cars && !cars->isEmpty());
    Settings all = Settings::defaults();
    all.checked.fill(true);
    int printed = 0;
    // Archived groups are skipped. Each remaining group must produce all three documents, with
    // every field ticked and one instructor/vehicle pair.
    for (const GroupRegister::Group &g : GroupRegister::all(db)) {
        if (g.archived)
            continue;
        QList<std::optional<DocumentFill>> docs {
            build(db, g.id, printedFields(all), all, QDate::currentDate(), &error),
            EnrolmentOrder::build(db, g.id, QStringLiteral("Преподаватель"),
                { { QStringLiteral("Мастер"), cars->first() } }, QDate::currentDate(), &error),
            InstructionRegister::build(db, g.id, QDate::currentDate(), &error),
        };
        // All three builders write to the same error string, so a failure message shows what the
        // last failing build reported.
        for (int i = 0; i < docs.size(); ++i) {
            QVERIFY2(docs[i], qPrintable(error));
            const QString out = demo.folder.path(QStringLiteral("demo_%1_%2.rtf").arg(g.id).arg(i));
            QVERIFY2(docs[i]->saveAs(out, &error), qPrintable(error));
            QString text;
            QVERIFY(GroupListFixture::read(out, &text));
            QVERIFY2(!text.contains(u'#'), qPrintable(g.number));
            QVERIFY(text.contains(g.number));
            // Left for a look at the pages.
            const QString keep = QDir::tempPath() + QStringLiteral("/tarvelin_group_doc_%1.rtf").arg(i);
            QFile::remove(keep);
            QFile::copy(out, keep);
            ++printed;
        }
    }
    // At least one non-archived group must have produced its three documents.
    QVERIFY(printed >= 3);
}

void TestGroupListCore::directPrint_data()
{
    QTest::addColumn<bool>("printer");
    QTest::addColumn<bool>("office");
    QTest::addColumn<bool>("templateThere");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("told");
    QTest::newRow("printed") << true << true << true << int(DirectPrint::Result::Printed) << QString();
    QTest::newRow("no printer") << false << true << true << int(DirectPrint::Result::Opened)
                                << DirectPrint::NoPrinterText;
    QTest::newRow("no office") << true << false << true << int(DirectPrint::Result::Opened)
                               << DirectPrint::NoOfficeText;
    // Without the template the document is still built, and only printing reports "Файл шаблона не
    // найден!" and makes nothing.
    QTest::newRow("no template") << true << true << false << int(DirectPrint::Result::NotMade)
                                 << QStringLiteral("Файл шаблона не найден!");
}

void TestGroupListCore::directPrint()
{
    QFETCH(bool, printer);
    QFETCH(bool, office);
    QFETCH(bool, templateThere);
    QFETCH(int, result);
    QFETCH(QString, told);
    // A stand-in office program that records what it was asked to print.
    const QString bin = m_f->folder.path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString log = m_f->folder.path(QStringLiteral("printed.txt"));
    if (office) {
        // The script appends its arguments as one line to the log, so each print call adds one
        // line.
        const QString script = bin + QStringLiteral("/libreoffice");
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(log).toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // PATH is reduced to this folder alone, so the only office program found is the script, or
    // none when office is false. The old value is restored at the end.
    qputenv("PATH", bin.toUtf8());
    if (!templateThere)
        QFile::remove(DataFolder::path(GroupList::Template));
    QString error;
    std::optional<DocumentFill> doc
        = build(m_f->db(), m_f->group, { Family }, Settings::defaults(), QDate(2025, 5, 7), &error);
    QVERIFY2(doc, qPrintable(error));
    // An empty printer list leads to the "no printer" outcome, in which the document is opened
    // instead.
    const QStringList printers = printer ? QStringList { QStringLiteral("Office") } : QStringList();
    const auto first = DirectPrint::print(*doc, printers);
    QCOMPARE(int(first), result);
    if (result == int(DirectPrint::Result::Printed)) {
        // Printing twice checks that the second job gets its own file.
        QCOMPARE(DirectPrint::print(*doc, printers), DirectPrint::Result::Printed);
        auto printedLines = [&] {
            QFile f(log);
            return f.open(QIODevice::ReadOnly)
                ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
                : QStringList();
        };
        // QTRY_COMPARE polls until the log holds two lines, because the log may fill only after
        // print has returned.
        QTRY_COMPARE(printedLines().size(), 2);
        const QStringList lines = printedLines();
        QVERIFY(lines[0].startsWith(QStringLiteral("--headless -p ")));
        QCOMPARE(lines.size(), 2);
        // Two prints never share a file, and each holds the filled list.
        const QString a = lines[0].section(u' ', 2), b = lines[1].section(u' ', 2);
        QVERIFY(a != b);
        QVERIFY(a.startsWith(DataFolder::tempDir()));
        QString text;
        // The printed file must still be readable when checked, and must contain the filled list.
        QVERIFY(GroupListFixture::read(a, &text));
        QVERIFY(text.contains(QStringLiteral("Антонова")));
        QVERIFY(m_f->prompter.boxes.isEmpty());
    } else {
        QCOMPARE(m_f->prompter.messages(), QStringList { told });
        // The file is opened once only when print falls back to Opened. When no document is made,
        // nothing is opened and the log file is never created.
        QCOMPARE(m_f->prompter.opened.size(), result == int(DirectPrint::Result::Opened) ? 1 : 0);
        QVERIFY(!QFile::exists(log));
    }
    qputenv("PATH", path);
}

QTEST_GUILESS_MAIN(TestGroupListCore)
#include "tst_group_list_core.moc"
