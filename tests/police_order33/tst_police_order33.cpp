/*
 * Tests for the order 33 police papers. The text helpers are tested row by row: programme by
 * category key, exam kinds, previous categories, experience dates, request wording and refusal
 * messages. Settings are saved to and loaded from a temporary ini file in the screen's section.
 * The builders for the four documents run against Order33Fixture; their output goes through Filled
 * and is checked by visible text and by table cells. A Build column lets one data-driven test run
 * any builder with the same group and checks.
 */
#include "Order33Fixture.h"

#include "db/SchoolRecord.h"
#include "police/order33/Order33Settings.h"

#include <QSettings>
#include <QtTest>

#include <functional>

using namespace RegistryDocs;

namespace {
using Kinds = std::array<bool, 3>;
using Build = std::function<std::optional<DocumentFill>(Order33Fixture &, int group, QString *)>;
}
// Registering these types lets a std::array of ticks, a builder function and a marker map serve as
// QTest data columns.
Q_DECLARE_METATYPE(Kinds)
Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(RegistryDocs::Markers)

class TestPoliceOrder33 : public QObject
{
    Q_OBJECT
private slots:
    void programmeFollowsCategoryKey_data();
    void programmeFollowsCategoryKey();
    void examKindsJoined_data();
    void examKindsJoined();
    void previousCategories_data();
    void previousCategories();
    void experienceOnlyForRealDates_data();
    void experienceOnlyForRealDates();
    void requestsWorded_data();
    void requestsWorded();
    void refusals_data();
    void refusals();
    void hintIsNoValue_data();
    void hintIsNoValue();
    void settingsKeepOnlyTypedTexts();
    void settingsFileCreatedEmpty();
    void unwritableSettingsReported();
    void traineesByGroupKeyWithoutDroppingAny();
    void templatesHoldTheirMarkers_data();
    void templatesHoldTheirMarkers();
    void documentsFilled_data();
    void documentsFilled();
    void tablesGrowPerTrainee();
    void sexAsTheEnrolmentStoresIt_data();
    void sexAsTheEnrolmentStoresIt();
    void residenceTableRules_data();
    void residenceTableRules();
    void emptyGroupLeavesTemplateRows();
    void missingTemplateMakesNothing();
    void demoSchoolPrintsAll_data();
    void demoSchoolPrintsAll();
};

void TestPoliceOrder33::programmeFollowsCategoryKey_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("programme");
    // Keys up to 16 give the first-training programme and keys from 17 the retraining one; rows 16
    // and 17 pin that boundary.
    QTest::newRow("first category") << 1 << "подготовка";
    QTest::newRow("key 16, last first-training one") << 16 << "подготовка";
    QTest::newRow("key 17, first retraining one") << 17 << "переподготовка";
    QTest::newRow("key 23") << 23 << "переподготовка";
}

void TestPoliceOrder33::programmeFollowsCategoryKey()
{
    QFETCH(int, category);
    QFETCH(QString, programme);
    QCOMPARE(Order33::programmeFor(category), programme);
    QVERIFY(Order33::programmes().contains(programme));
}

void TestPoliceOrder33::examKindsJoined_data()
{
    QTest::addColumn<Kinds>("ticked");
    QTest::addColumn<QString>("text");
    // Ticked kinds are joined with ", " in fixed first-to-third order. None ticked gives an empty
    // text.
    QTest::newRow("none") << Kinds { false, false, false } << "";
    QTest::newRow("only the third") << Kinds { false, false, true }
                                    << "экзамен по управлению ТС в условиях дорожного движения";
    QTest::newRow("only the first") << Kinds { true, false, false } << "теоретический экзамен";
    QTest::newRow("first and third") << Kinds { true, false,
        true } << "теоретический экзамен, экзамен по управлению ТС в условиях дорожного движения";
    QTest::newRow("all") << Kinds { true, true, true }
                         << "теоретический экзамен, экзамен по первоначальным навыкам управления ТС, "
                            "экзамен по управлению ТС в условиях дорожного движения";
}

void TestPoliceOrder33::examKindsJoined()
{
    QFETCH(Kinds, ticked);
    QFETCH(QString, text);
    QCOMPARE(Order33::examKindText(ticked), text);
}

void TestPoliceOrder33::previousCategories_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("printed");
    // Stored lists print with commas. For example, "A; B; " gives "A, B ": the inner "; " becomes
    // ", " and the closing "; " leaves only its blank, while a bare closing ";" becomes ",".
    QTest::newRow("usual list") << "A; B; "
                                << "A, B ";
    QTest::newRow("one category") << "B; "
                                  << "B ";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("without closing blank") << "A; B"
                                           << "A, B";
    QTest::newRow("single without separator") << "B"
                                              << "B";
    QTest::newRow("closing semicolon only") << "A; C;"
                                            << "A, C,";
}

void TestPoliceOrder33::previousCategories()
{
    QFETCH(QString, stored);
    QFETCH(QString, printed);
    QCOMPARE(Order33::categoriesText(stored), printed);
}

void TestPoliceOrder33::experienceOnlyForRealDates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QDate() << "";
    // Up to and including 01.01.1910, a date prints as empty, which covers the old base's empty
    // date 30.12.1899. From the next day on, a date prints as dd.MM.yyyy.
    QTest::newRow("empty date of the old base") << QDate(1899, 12, 30) << "";
    QTest::newRow("1 January 1910") << QDate(1910, 1, 1) << "";
    QTest::newRow("the day after") << QDate(1910, 1, 2) << "02.01.1910";
    QTest::newRow("real") << QDate(2015, 6, 9) << "09.06.2015";
}

void TestPoliceOrder33::experienceOnlyForRealDates()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(Order33::experienceText(date), text);
}

void TestPoliceOrder33::requestsWorded_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("text");
    // The padded group number " 7-В " appears trimmed, as "№7-В". Item 1 does not use the group,
    // and -1 gives empty text.
    QTest::newRow("schedule") << 0 << " 7-В "
                              << "включить организованную группу №7-В в график проведения экзаменов";
    QTest::newRow("examiner")
        << 1 << "7-В"
        << "направить экзаменатора для присутствия при проведении квалификационных экзаменов";
    QTest::newRow("none") << -1 << "7-В"
                          << "";
}

void TestPoliceOrder33::requestsWorded()
{
    QFETCH(int, item);
    QFETCH(QString, group);
    QFETCH(QString, text);
    QCOMPARE(Order33::requestText(item, group), text);
}

void TestPoliceOrder33::refusals_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("transmission");
    QTest::addColumn<QString>("exams");
    QTest::addColumn<QString>("candidates");
    // The exams refusal names the missing request first, then the missing transmission. The
    // candidates refusal depends only on the transmission. Request 2 and transmission 6 count as
    // not chosen, while request 0 and transmission 5 are accepted.
    QTest::newRow("nothing chosen") << -1 << -1 << Order33::NoRequestText << Order33::NoTransmissionText;
    QTest::newRow("no request") << -1 << 2 << Order33::NoRequestText << "";
    QTest::newRow("no transmission") << 1 << -1 << Order33::NoTransmissionText << Order33::NoTransmissionText;
    QTest::newRow("both chosen") << 0 << 5 << ""
                                 << "";
    QTest::newRow("out of range") << 2 << 6 << Order33::NoRequestText << Order33::NoTransmissionText;
}

void TestPoliceOrder33::refusals()
{
    QFETCH(int, request);
    QFETCH(int, transmission);
    QFETCH(QString, exams);
    QFETCH(QString, candidates);
    QCOMPARE(Order33::examsRefusal(request, transmission), exams);
    QCOMPARE(Order33::candidatesRefusal(transmission), candidates);
}

void TestPoliceOrder33::hintIsNoValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    // The grey hint of Edit7. valueOf treats it, after trimming, as no value.
    const QString hint = Order33Settings::hintOf(QStringLiteral("Edit7"));
    QTest::newRow("the hint") << hint << "";
    QTest::newRow("the hint with blanks") << "  " + hint + " "
                                          << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("typed") << " РЭО ГИБДД УМВД России по г. Барнаулу "
                           << "РЭО ГИБДД УМВД России по г. Барнаулу";
    // Text that only begins with the hint is a real value and is kept whole.
    QTest::newRow("hint with more") << hint + " №2" << hint + " №2";
}

void TestPoliceOrder33::hintIsNoValue()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QCOMPARE(Order33Settings::valueOf(text, Order33Settings::hintOf(QStringLiteral("Edit7"))), value);
}

// Saving writes the trimmed typed texts to section gibdd_33_z1. Keys holding the hint or nothing
// are removed, including an older stored value, and other sections are left as they were.
void TestPoliceOrder33::settingsKeepOnlyTypedTexts()
{
    TestDataFolder folder;
    const QString ini = folder.path(QStringLiteral("config.ini"));
    // Another screen's section stays as it is.
    {
        QSettings other(ini, QSettings::IniFormat);
        other.setValue(QStringLiteral("fmOplata/Edit1"), QStringLiteral("чужое"));
        other.setValue(QStringLiteral("gibdd_33_z1/Edit3"), QStringLiteral("старое"));
    }
    QMap<QString, QString> texts;
    texts.insert(QStringLiteral("Edit7"), QStringLiteral("  МРЭО ГИБДД № 1 "));
    texts.insert(QStringLiteral("Edit1"), Order33Settings::hintOf(QStringLiteral("Edit1")));
    texts.insert(QStringLiteral("Edit3"), QString()); // emptied by the user
    texts.insert(QStringLiteral("Edit11"), QStringLiteral("ОГИБДД МО МВД России «Бийский»"));
    QString error;
    QVERIFY2(Order33Settings::save(ini, texts, &error), qPrintable(error));

    QSettings read(ini, QSettings::IniFormat);
    QCOMPARE(read.value(QStringLiteral("gibdd_33_z1/Edit7")).toString(), QStringLiteral("МРЭО ГИБДД № 1"));
    QVERIFY(!read.contains(QStringLiteral("gibdd_33_z1/Edit1")));
    QVERIFY(!read.contains(QStringLiteral("gibdd_33_z1/Edit3")));
    QCOMPARE(read.value(QStringLiteral("fmOplata/Edit1")).toString(), QStringLiteral("чужое"));

    const QMap<QString, QString> loaded = Order33Settings::load(ini);
    // Loaded keys come back in QMap order, so "Edit11" sorts before "Edit7".
    QCOMPARE(loaded.keys(), QStringList({ QStringLiteral("Edit11"), QStringLiteral("Edit7") }));
    QCOMPARE(loaded.value(QStringLiteral("Edit11")), QStringLiteral("ОГИБДД МО МВД России «Бийский»"));

    // A key holding the hint, written by hand, reads as nothing.
    {
        QSettings edit(ini, QSettings::IniFormat);
        edit.setValue(QStringLiteral("gibdd_33_z1/Edit5"), Order33Settings::hintOf(QStringLiteral("Edit5")));
    }
    // Loading also drops any value equal to that key's hint.
    QVERIFY(!Order33Settings::load(ini).contains(QStringLiteral("Edit5")));
}

void TestPoliceOrder33::settingsFileCreatedEmpty()
{
    TestDataFolder folder;
    const QString ini = folder.path(QStringLiteral("config.ini"));
    // A missing file loads as an empty map.
    QVERIFY(Order33Settings::load(ini).isEmpty());
    QVERIFY(Order33Settings::ensureFile(ini));
    // ensureFile creates the missing file with zero bytes.
    QCOMPARE(QFileInfo(ini).size(), 0);
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[gibdd_33_z1]\nEdit9=автодром\nEdit4=г. Барнаул, ул. Малахова, д. 3\n");
    f.close();
    QVERIFY(Order33Settings::ensureFile(ini)); // an existing file is kept
    const QMap<QString, QString> loaded = Order33Settings::load(ini);
    QCOMPARE(loaded.value(QStringLiteral("Edit9")), QStringLiteral("автодром"));
    QCOMPARE(loaded.value(QStringLiteral("Edit4")), QStringLiteral("г. Барнаул, ул. Малахова, д. 3"));
    // Written by the program, the commas come back as they were typed.
    QMap<QString, QString> texts = loaded;
    // A value containing a comma must survive the round trip through save and load unchanged.
    texts.insert(QStringLiteral("Edit3"), QStringLiteral("0112 445566,выдан 12.05.2012"));
    QVERIFY(Order33Settings::save(ini, texts));
    QCOMPARE(Order33Settings::load(ini).value(QStringLiteral("Edit3")),
        QStringLiteral("0112 445566,выдан 12.05.2012"));
}

void TestPoliceOrder33::unwritableSettingsReported()
{
    TestDataFolder folder;
    // A folder where the file should be: no user can write it, root included.
    const QString ini = folder.path(QStringLiteral("config.ini"));
    // The settings path is made a folder, so saving must fail and fill the error text.
    QVERIFY(QDir().mkpath(ini));
    QMap<QString, QString> texts;
    texts.insert(QStringLiteral("Edit7"), QStringLiteral("МРЭО"));
    QString error;
    QVERIFY(!Order33Settings::save(ini, texts, &error));
    QVERIFY(!error.isEmpty());
}

// Trainees are looked up by the group key, so a twin group with the same number adds nobody. The
// list is ordered by surname and keeps the expelled trainee and the one whose licence row does not
// exist; those have empty licence fields.
void TestPoliceOrder33::traineesByGroupKeyWithoutDroppingAny()
{
    Order33Fixture f;
    QVERIFY(f.isValid());
    // Two groups share a number: only the key tells them apart.
    const int group = f.addGroup(QStringLiteral("5-В"));
    const int twin = f.addGroup(QStringLiteral("5-В"));
    const int licence = f.addLicence(QStringLiteral("B; "), QDate(2012, 4, 3));
    f.addTrainee(group, QStringLiteral("Юдина"));
    f.addTrainee(group, QStringLiteral("Авдеева"), licence);
    f.addTrainee(group, QStringLiteral("Мохова"), 1, true); // expelled
    f.addTrainee(group, QStringLiteral("Белова"), 999); // its licence row is gone
    f.addTrainee(twin, QStringLiteral("Воронова"));
    QString error;
    const auto list = Order33::trainees(f.db(), group, &error);
    QVERIFY2(list, qPrintable(error));
    QStringList families;
    for (const Order33::Trainee &t : *list)
        families << t.family;
    QCOMPARE(families, QStringList({ "Авдеева", "Белова", "Мохова", "Юдина" }));
    QCOMPARE(list->at(0).licCategories, QStringLiteral("B; "));
    QCOMPARE(list->at(0).licExperience, QDate(2012, 4, 3));
    // Белова, whose licence key 999 has no row, comes second with empty series and an invalid
    // experience date.
    QVERIFY(list->at(1).licSeries.isEmpty() && !list->at(1).licExperience.isValid());
    // Юдина, with licence key 1, has an empty licence number.
    QVERIFY(list->at(3).licNumber.isEmpty());

    // Counted before and after an archived group is added; the count must not change.
    const auto groups = Order33::currentGroups(f.db(), &error);
    QVERIFY(groups);
    f.addGroup(QStringLiteral("архивная"), 2, true);
    const auto after = Order33::currentGroups(f.db(), &error);
    QVERIFY(after);
    QCOMPARE(after->size(), groups->size()); // archived groups are not offered
}

void TestPoliceOrder33::templatesHoldTheirMarkers_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Markers>("expected");
    // Marker counts shared by all four templates. The `with` lambda copies them and inserts each
    // document's own markers with their counts.
    const Markers school = markers({ { "#сокр_назв_автошколы#", 5 }, { "#должность#", 3 },
        { "#фио_директора#", 5 }, { "#полное_назв_автошколы#", 3 }, { "#адрес_автошколы#", 3 },
        { "#серия_номер_лицензии#", 2 }, { "#дата#", 3 } });
    auto with = [&school](std::initializer_list<std::pair<const char *, int>> own) {
        Markers m = school;
        for (const auto &[k, v] : own)
            m.insert(QString::fromUtf8(k), v);
        return m;
    };
    QTest::newRow("evaluation") << Order33::EvaluationTemplate
                                << with({ { "#наименование_госавтоинспекции#", 2 },
                                       { "#фио_представителя#", 2 }, { "#документ#", 2 },
                                       { "#серия_номер#", 2 }, { "#адрес_жительства#", 2 },
                                       { "#телефон#", 2 }, { "#эл_почта#", 2 } });
    QTest::newRow("exams") << Order33::ExamsTemplate
                           << with({ { "#наименование_госавтоинспекции#", 2 }, { "#текст_заявления#", 2 },
                                  { "#трансмиссия#", 2 }, { "#программа_подготовки#", 2 },
                                  { "#категория#", 2 }, { "#кол_экзаменуемых#", 2 },
                                  { "#дата_проведения#", 2 }, { "#место_проведения#", 2 },
                                  { "#эл_почта#", 2 } });
    QTest::newRow("trainees") << Order33::TraineesTemplate
                              << with({ { "#наименование_госавтоинспекции#", 2 },
                                     { "#программа_подготовки#", 2 }, { "#категория#", 2 },
                                     { "#номер_группы#", 3 }, { "#дата_начала#", 2 },
                                     { "#дата_окончания#", 2 } });
    QTest::newRow("candidates") << Order33::CandidatesTemplate
                                << with({ { "#наименование_госавтоинспекции#", 2 }, { "#трансмиссия#", 2 },
                                       { "#программа_подготовки#", 2 }, { "#категория#", 2 },
                                       { "#дата_проведения#", 2 }, { "#вид_экзамена#", 2 } });
}

void TestPoliceOrder33::templatesHoldTheirMarkers()
{
    QFETCH(QString, file);
    QFETCH(Markers, expected);
    // Exact equality: a marker that is missing, extra or counted differently fails the row.
    QCOMPARE(markersOf(file), expected);
}

void TestPoliceOrder33::documentsFilled_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QStringList>("expected");
    // Expected school texts, built from the fixture's school and licence rows. For example, the
    // director "Карпова Елена Сергеевна" prints as "Карпова Е. С.", and Today prints as "05 марта
    // 2026 г.".
    const QStringList school = {
        "Автономная некоммерческая организация «Автошкола Вираж» (АНО «Автошкола Вираж»)",
        "Директор АНО «Автошкола Вираж»", "Карпова Е. С.", "656038, г. Барнаул, ул. Ползунова, д. 5",
        "лицензия 22Л01 №0001234 от 10.02.2016, выданной Министерство образования и науки Алтайского края",
        "05 марта 2026 г."
    };
    QTest::newRow("evaluation") << Build([](Order33Fixture &f, int, QString *e) {
        const Order33::Evaluation in { QStringLiteral("РЭО ГИБДД УМВД России по г. Барнаулу"),
            QStringLiteral("Лаптев Роман Юрьевич"), QStringLiteral("паспорт гражданина Российской Федерации"),
            QStringLiteral("0112 445566, выдан 12.05.2012"),
            QStringLiteral("г. Барнаул, ул. Малахова, д. 3, кв. 8"), QStringLiteral("+7 913 555-10-20"),
            QStringLiteral("vyrazh@example.org") };
        return Order33::evaluation(f.db(), in, Order33Fixture::Today, e);
    })
                                << school
            + QStringList { "РЭО ГИБДД УМВД России по г. Барнаулу", "Лаптев Роман Юрьевич",
                  "0112 445566, выдан 12.05.2012", "+7 913 555-10-20", "vyrazh@example.org" };
    QTest::newRow("exams") << Build([](Order33Fixture &f, int g, QString *e) {
        Order33::ExamsApplication in;
        in.policeUnit = QStringLiteral("РЭО ГИБДД УМВД России по г. Барнаулу");
        in.request = 0;
        in.transmission = QStringLiteral("МКПП/АКПП");
        in.programme = QStringLiteral("подготовка");
        in.examinees = QStringLiteral("3");
        in.date = QDate(2026, 4, 2);
        in.place = QStringLiteral("автодром АНО «Автошкола Вираж»");
        in.email = QStringLiteral("vyrazh@example.org");
        return Order33::examsApplication(f.db(), g, in, Order33Fixture::Today, e);
    })
                           << school
            + QStringList { "включить организованную группу №9-В в график проведения экзаменов", "МКПП/АКПП",
                  "02 апреля 2026 г.", "автодром АНО «Автошкола Вираж»", "vyrazh@example.org" };
    QTest::newRow("trainees") << Build([](Order33Fixture &f, int g, QString *e) {
        return Order33::traineesParticulars(f.db(), f.address(), g,
            { QStringLiteral("РЭО ГИБДД УМВД России по г. Барнаулу"), QStringLiteral("подготовка") },
            Order33Fixture::Today, e);
    })
                              << school
            + QStringList { "учебная группа № 9-В", "12.01.2026", "30.04.2026", "Авдеева", "Алтайский край",
                  "220-001" };
    QTest::newRow("candidates") << Build([](Order33Fixture &f, int g, QString *e) {
        Order33::CandidatesParticulars in;
        in.policeUnit = QStringLiteral("РЭО ГИБДД УМВД России по г. Барнаулу");
        in.transmission = QStringLiteral("механическая");
        in.programme = QStringLiteral("подготовка");
        in.date = QDate(2026, 4, 9);
        in.kinds = { true, false, true };
        return Order33::candidatesParticulars(f.db(), g, in, Order33Fixture::Today, e);
    })
                                << school
            + QStringList { "теоретический экзамен, экзамен по управлению ТС в условиях дорожного движения",
                  "09 апреля 2026 г.", "механическая", "14.07.2001" };
}

void TestPoliceOrder33::documentsFilled()
{
    QFETCH(Build, build);
    QFETCH(QStringList, expected);
    Order33Fixture f;
    QVERIFY(f.isValid());
    const int group = f.addGroup(QStringLiteral("9-В"));
    // Two trainees: Авдеева with a previous licence, and Белова with the default licence key 1.
    f.addTrainee(group, QStringLiteral("Авдеева"), f.addLicence(QStringLiteral("A; B; "), QDate(2014, 3, 1)));
    f.addTrainee(group, QStringLiteral("Белова"));
    QString error;
    auto doc = build(f, group, &error);
    QVERIFY2(doc, qPrintable(error));
    Filled out(*doc, f.folder.path(QStringLiteral("out.rtf")), &error);
    QVERIFY2(out.ok, qPrintable(error));
    QCOMPARE(leftovers(out.text), QStringList());
    for (const QString &e : expected)
        QVERIFY2(out.text.contains(e), qPrintable(e));
    // No doubled blanks and no blank before punctuation from an empty or padded value.
    QVERIFY(!out.text.contains(QStringLiteral("  «")));
    QVERIFY(!out.text.contains(QStringLiteral(" ,")));
    QVERIFY(!out.text.contains(QStringLiteral(" .")));
    QVERIFY(!out.text.contains(QStringLiteral("г..")));
}

// Four trainees, one of them expelled. All four get a row; the rows are numbered 1 to n and
// ordered by surname. In the particulars document, tables 2 and 4 keep two heading rows, and the
// candidates table keeps one.
void TestPoliceOrder33::tablesGrowPerTrainee()
{
    Order33Fixture f;
    QVERIFY(f.isValid());
    const int group = f.addGroup(QStringLiteral("11-В"));
    const QStringList families = { "Ершова", "Белова", "Жукова", "Абрамова" };
    for (const QString &family : families)
        f.addTrainee(group, family, 1, family == QLatin1String("Жукова"));
    QString error;
    auto trainees = Order33::traineesParticulars(f.db(), f.address(), group,
        { QString(), QStringLiteral("подготовка") }, Order33Fixture::Today, &error);
    QVERIFY2(trainees, qPrintable(error));
    Filled t(*trainees, f.folder.path(QStringLiteral("trainees.rtf")), &error);
    QVERIFY2(t.ok, qPrintable(error));
    QCOMPARE(t.doc.tableCount(), 4);
    QStringList sorted = families;
    sorted.sort();
    for (int table : { 2, 4 }) {
        // Cells are addressed from 1. With two heading rows, the first trainee is on row 3.
        QCOMPARE(t.doc.rowCount(table), 2 + families.size());
        for (int k = 0; k < families.size(); ++k)
            QCOMPARE(t.doc.cellText(table, 3 + k, 1), QString::number(k + 1));
    }
    QCOMPARE(t.doc.columnCount(2), 13);
    QCOMPARE(t.doc.columnCount(4), 15);
    for (int k = 0; k < sorted.size(); ++k)
        QCOMPARE(t.doc.cellText(2, 3 + k, 2), sorted.at(k));
    // Row 3 belongs to Абрамова. Sex 0 prints "жен.", the passport series and number are joined
    // with a blank, and column 13 holds the passport's issue date.
    QCOMPARE(t.doc.cellText(2, 3, 5), QStringLiteral("жен."));
    QCOMPARE(t.doc.cellText(2, 3, 10), QStringLiteral("0115 778899"));
    QCOMPARE(t.doc.cellText(2, 3, 13), QStringLiteral("03.08.2021"));
    // The heading rows are the template's.
    QCOMPARE(t.doc.cellText(2, 1, 1), QStringLiteral("№ п/п"));

    Order33::CandidatesParticulars in;
    in.transmission = QStringLiteral("АКПП");
    auto candidates = Order33::candidatesParticulars(f.db(), group, in, Order33Fixture::Today, &error);
    QVERIFY2(candidates, qPrintable(error));
    Filled c(*candidates, f.folder.path(QStringLiteral("candidates.rtf")), &error);
    QVERIFY2(c.ok, qPrintable(error));
    // The candidates table has one heading row, so trainee k is on row 2 + k. Column 5 holds the
    // birthday.
    QCOMPARE(c.doc.rowCount(1), 1 + families.size());
    for (int k = 0; k < sorted.size(); ++k) {
        QCOMPARE(c.doc.cellText(1, 2 + k, 1), QString::number(k + 1));
        QCOMPARE(c.doc.cellText(1, 2 + k, 2), sorted.at(k));
        QCOMPARE(c.doc.cellText(1, 2 + k, 5), QStringLiteral("14.07.2001"));
    }
}

void TestPoliceOrder33::sexAsTheEnrolmentStoresIt_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("printed");
    // Stored sex values 1 and -1 both print "муж.", and 0 prints "жен.".
    QTest::newRow("man, true") << QVariant(1) << "муж.";
    QTest::newRow("woman, false") << QVariant(0) << "жен.";
    QTest::newRow("old base true") << QVariant(-1) << "муж.";
}

void TestPoliceOrder33::sexAsTheEnrolmentStoresIt()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, printed);
    Order33Fixture f;
    QVERIFY(f.isValid());
    const int group = f.addGroup(QStringLiteral("6-В"));
    const int student = f.addTrainee(group, QStringLiteral("Зайцев"));
    QVERIFY(f.exec(
        QStringLiteral("UPDATE student SET student_sex = ? WHERE student_id = ?"), { stored, student }));
    QString error;
    const auto list = Order33::trainees(f.db(), group, &error);
    QVERIFY2(list && list->size() == 1, qPrintable(error));
    // Cell 4 of the person row is the fifth table column, the sex column checked in
    // tablesGrowPerTrainee.
    QCOMPARE(Order33::personRow(1, list->first()).at(4), printed);
}

void TestPoliceOrder33::residenceTableRules_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("categories"); // empty: no previous licence
    QTest::addColumn<QDate>("experience");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("licence");
    QTest::addColumn<QString>("printedCategories");
    QTest::addColumn<QString>("printedExperience");
    // A region missing from the address classifier gives an empty federal subject. Licence key 1
    // gives empty licence columns. An experience date before 1910 prints as empty, even when a
    // licence is printed.
    QTest::newRow("no previous licence") << "г. Барнаул"
                                         << "" << QDate() << "Алтайский край"
                                         << ""
                                         << ""
                                         << "";
    QTest::newRow("with licence") << "г. Барнаул"
                                  << "A; B; " << QDate(2014, 3, 1) << "Алтайский край"
                                  << "22 17 654321"
                                  << "A, B "
                                  << "01.03.2014";
    QTest::newRow("experience before 1910") << "Мурманская область"
                                            << "B" << QDate(1899, 12, 30) << "Мурманская область"
                                            << "22 17 654321"
                                            << "B"
                                            << "";
    QTest::newRow("region not in classifier") << "Нигдея"
                                              << "C; " << QDate(2020, 1, 1) << ""
                                              << "22 17 654321"
                                              << "C "
                                              << "01.01.2020";
}

void TestPoliceOrder33::residenceTableRules()
{
    QFETCH(QString, region);
    QFETCH(QString, categories);
    QFETCH(QDate, experience);
    QFETCH(QString, subject);
    QFETCH(QString, licence);
    QFETCH(QString, printedCategories);
    QFETCH(QString, printedExperience);
    Order33Fixture f;
    QVERIFY(f.isValid());
    const int group = f.addGroup(QStringLiteral("3-В"));
    // With no categories, the trainee keeps key 1, whose licence fields are empty, as
    // traineesByGroupKeyWithoutDroppingAny shows.
    const int key = categories.isEmpty() ? 1 : f.addLicence(categories, experience);
    f.addTrainee(group, QStringLiteral("Сидорова"), key, false, region);
    QString error;
    auto doc = Order33::traineesParticulars(f.db(), f.address(), group, {}, Order33Fixture::Today, &error);
    QVERIFY2(doc, qPrintable(error));
    Filled t(*doc, f.folder.path(QStringLiteral("t.rtf")), &error);
    QVERIFY2(t.ok, qPrintable(error));
    // The fifteen cells of the first trainee row in table 4, left to right.
    const QStringList expected = { "1", subject, region, "г. Барнаул", "Ленина", "10", "2", "15", "М-4411",
        "20.11.2025", "Алтайский край", "КГБУЗ «Городская поликлиника № 1»", licence, printedCategories,
        printedExperience };
    for (int c = 0; c < expected.size(); ++c)
        QCOMPARE(t.doc.cellText(4, 3, c + 1), expected.at(c));
}

// With no trainees, table 2 keeps the template's two heading rows and its one data row, with an
// empty first cell and no markers left.
void TestPoliceOrder33::emptyGroupLeavesTemplateRows()
{
    Order33Fixture f;
    QVERIFY(f.isValid());
    const int group = f.addGroup(QStringLiteral("пустая"));
    QString error;
    auto doc = Order33::traineesParticulars(f.db(), f.address(), group, {}, Order33Fixture::Today, &error);
    QVERIFY2(doc, qPrintable(error));
    Filled t(*doc, f.folder.path(QStringLiteral("t.rtf")), &error);
    QVERIFY2(t.ok, qPrintable(error));
    QCOMPARE(t.doc.rowCount(2), 3);
    QCOMPARE(t.doc.cellText(2, 3, 1), QString());
    QCOMPARE(leftovers(t.text), QStringList());
}

// Without its template the builder still returns a fill. saveAs then fails with
// MissingTemplateText and writes no output file.
void TestPoliceOrder33::missingTemplateMakesNothing()
{
    Order33Fixture f;
    QVERIFY(f.isValid());
    QVERIFY(QFile::remove(DataFolder::path(Order33::EvaluationTemplate)));
    QString error;
    auto doc = Order33::evaluation(f.db(), {}, Order33Fixture::Today, &error);
    QVERIFY(doc);
    const QString out = f.folder.path(QStringLiteral("none.rtf"));
    QVERIFY(!doc->saveAs(out, &error));
    QCOMPARE(error, DocumentFill::MissingTemplateText);
    QVERIFY(!QFileInfo::exists(out));
}

void TestPoliceOrder33::demoSchoolPrintsAll_data()
{
    QTest::addColumn<Build>("build");
    QTest::newRow("evaluation") << Build([](Order33Fixture &f, int, QString *e) {
        return Order33::evaluation(f.db(), {}, Order33Fixture::Today, e);
    });
    QTest::newRow("exams") << Build([](Order33Fixture &f, int g, QString *e) {
        Order33::ExamsApplication in;
        in.request = 1;
        in.transmission = QStringLiteral("МКПП");
        in.date = Order33Fixture::Today;
        return Order33::examsApplication(f.db(), g, in, Order33Fixture::Today, e);
    });
    QTest::newRow("trainees") << Build([](Order33Fixture &f, int g, QString *e) {
        return Order33::traineesParticulars(f.db(), f.address(), g, {}, Order33Fixture::Today, e);
    });
    QTest::newRow("candidates") << Build([](Order33Fixture &f, int g, QString *e) {
        Order33::CandidatesParticulars in;
        in.transmission = QStringLiteral("МКПП");
        in.kinds = { false, false, true };
        return Order33::candidatesParticulars(f.db(), g, in, Order33Fixture::Today, e);
    });
}

// The demonstration school gives every paper its values: the school, its
// licence, and in the residence table the federal subject of every trainee.
void TestPoliceOrder33::demoSchoolPrintsAll()
{
    QFETCH(Build, build);
    Order33Fixture f;
    QVERIFY(f.isValid());
    // A fixed seed and a fixed today, so the generated school, groups and trainees are the same on
    // every run.
    DemoGenerator::Options o;
    o.seed = 5150;
    o.today = Order33Fixture::Today;
    o.trainees = 160;
    QSqlDatabase main = f.db();
    QString error;
    QVERIFY2(DemoGenerator::generate(main, o, &error), qPrintable(error));
    const auto groups = Order33::currentGroups(f.db(), &error);
    QVERIFY2(groups && !groups->isEmpty(), qPrintable(error));
    // The first current group of the generated data is used for every document.
    const int group = groups->first().id;
    auto doc = build(f, group, &error);
    QVERIFY2(doc, qPrintable(error));
    Filled out(*doc, f.folder.path(QStringLiteral("demo.rtf")), &error);
    QVERIFY2(out.ok, qPrintable(error));
    QCOMPARE(leftovers(out.text), QStringList());
    SchoolRecord school;
    QVERIFY(school.load(f.db()));
    // Each of these school values must be non-empty in the database and appear in the printed
    // text.
    for (const char *column : { "school_short_name", "school_legal_address", "license_number" }) {
        QVERIFY2(!school.text(column).isEmpty(), column);
        QVERIFY2(out.text.contains(school.text(column)), column);
    }
    const auto people = Order33::trainees(f.db(), group, &error);
    QVERIFY(people && !people->isEmpty());
    // Extra checks for two rows. The trainees table must hold a non-empty federal subject for
    // every trainee; a failure prints that trainee's region. The candidates table must have one
    // row per trainee after its heading row.
    if (QLatin1String(QTest::currentDataTag()) == QLatin1String("trainees")) {
        QCOMPARE(out.doc.rowCount(4), 2 + people->size());
        for (int k = 0; k < people->size(); ++k)
            QVERIFY2(!out.doc.cellText(4, 3 + k, 2).isEmpty(), qPrintable(people->at(k).liveRegion));
    } else if (QLatin1String(QTest::currentDataTag()) == QLatin1String("candidates")) {
        QCOMPARE(out.doc.rowCount(1), 1 + people->size());
    }
}

QTEST_GUILESS_MAIN(TestPoliceOrder33)
#include "tst_police_order33.moc"
