/*
 * Checks the licence application helpers: address and document-list texts, loading a trainee by
 * key, the trainee list, the previous-licence text, template markers, filled RTF documents in A4
 * and A5, and the settings kept in an INI file. The pure text tests use sample(), an Applicant
 * built in memory. The rest insert rows through LicenceFixture, load() the trainee and pass it to
 * application() or examinationSheet(). fill() then writes the resulting DocumentFill to a file.
 * Filled output is checked for leftover markers, for the page size read back from the RTF header
 * and for expected phrases.
 */
#include "LicenceFixture.h"

#include "common/DataFolder.h"
#include "police/licence/LicenceApplication.h"
#include "police/licence/LicenceSettings.h"

#include <QtTest>

using namespace LicenceApplication;
using namespace RegistryDocs;
using Boxes = std::array<bool, 5>;

// Registered so these types can serve as columns in the data-driven tables.
Q_DECLARE_METATYPE(TextForms::Address)
Q_DECLARE_METATYPE(Boxes)
Q_DECLARE_METATYPE(RegistryDocs::Markers)
Q_DECLARE_METATYPE(LicenceSettings)

namespace {

// A trainee as the documents see it, without a database.
Applicant sample()
{
    // The certificate and medical fields match the phrases that documentLists_data expects, for
    // example АВ №1234 from 05.03.2026.
    Applicant a;
    a.id = 7;
    a.family = QStringLiteral("Кузнецова");
    a.name = QStringLiteral("Ольга");
    a.otchestvo = QStringLiteral("Сергеевна");
    a.medOrg = QStringLiteral("ГБУЗ ОКБ");
    a.medNumber = QStringLiteral("М-17");
    a.medDate = QDate(2026, 1, 15);
    a.diplomaId = 12;
    a.diplomaSeries = QStringLiteral("АВ");
    a.diplomaNumber = 1234;
    a.diplomaDate = QDate(2026, 3, 5);
    a.schoolShortName = QStringLiteral("АНО ДПО «Автошкола Старт»");
    return a;
}

// Returns the \paperw and \paperh values joined by 'x', for example "11906x16838". It reads only
// the first 4096 bytes. An unreadable file gives an empty string, and a keyword that is absent
// leaves its side empty.
QString paperOf(const QString &rtfPath)
{
    QFile f(rtfPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = f.read(4096);
    const QRegularExpression w(QStringLiteral("\\\\paperw(\\d+)")), h(QStringLiteral("\\\\paperh(\\d+)"));
    const auto mw = w.match(QString::fromLatin1(head)), mh = h.match(QString::fromLatin1(head));
    return mw.captured(1) + QLatin1Char('x') + mh.captured(1);
}

} // namespace

class TestPoliceLicence : public QObject
{
    Q_OBJECT
private slots:
    void addressSkipsEmptyParts_data();
    void addressSkipsEmptyParts();
    void documentLists_data();
    void documentLists();
    void previousLicenceByKey_data();
    void previousLicenceByKey();
    void traineesByKey();
    void namesakesLoadedByKey();
    void templatesHoldTheirMarkers_data();
    void templatesHoldTheirMarkers();
    void documentsFilled_data();
    void documentsFilled();
    void documentsFromDemoSchool_data();
    void documentsFromDemoSchool();
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void settingsFileFormat();
};

// The rows set the rules. Empty or blank parts are dropped together with their prefix. The
// prefixes ул., д., корп. and кв. are added only to parts that are present. Every part is trimmed.
void TestPoliceLicence::addressSkipsEmptyParts_data()
{
    QTest::addColumn<TextForms::Address>("address");
    QTest::addColumn<QString>("text");
    QTest::newRow("every part") << TextForms::Address {
        "Тверская обл.", "Калининский р-н", "д. Мермерины", "Лесная", "3", "1", "8"
    } << "Тверская обл., Калининский р-н, д. Мермерины, ул. Лесная, д. 3, корп. 1, кв. 8";
    QTest::newRow("city without district") << TextForms::Address { "Тверская обл.", "", "г. Тверь",
        "Советская", "12", "", "45" } << "Тверская обл., г. Тверь, ул. Советская, д. 12, кв. 45";
    QTest::newRow("street without house")
        << TextForms::Address { "", "", "г. Тверь", "Советская", "", "", "" } << "г. Тверь, ул. Советская";
    QTest::newRow("building without house") << TextForms::Address { "", "", "г. Тверь", "Советская", "", "2",
        "45" } << "г. Тверь, ул. Советская, корп. 2, кв. 45";
    QTest::newRow("region only") << TextForms::Address { "Тверская обл.", "", "", "", "", "", "" }
                                 << "Тверская обл.";
    // " 7 " trims to "7", and parts made only of spaces vanish.
    QTest::newRow("blanks are empty")
        << TextForms::Address { " ", " ", "с. Ивановка", " ", " 7 ", "", " " } << "с. Ивановка, д. 7";
    QTest::newRow("nothing") << TextForms::Address {} << "";
}

void TestPoliceLicence::addressSkipsEmptyParts()
{
    QFETCH(TextForms::Address, address);
    QFETCH(QString, text);
    const QString made = TextForms::addressLine(address);
    QCOMPARE(made, text);
    // General checks every row must pass, whatever its exact text: no stray separators and no
    // double spaces.
    QVERIFY(!made.startsWith(QStringLiteral(", ")) && !made.endsWith(QStringLiteral(", ")));
    QVERIFY(!made.contains(QStringLiteral(", ,")) && !made.contains(QStringLiteral("  ")));
}

void TestPoliceLicence::documentLists_data()
{
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("ownText");
    QTest::addColumn<bool>("withCertificate");
    QTest::addColumn<QString>("list");
    const QString certificate = QStringLiteral(
        "Свидетельство об окончании автошколы АВ №1234 от 05.03.2026, выдано АНО ДПО «Автошкола Старт»");
    const QString medical = QStringLiteral("Медицинская справка ГБУЗ ОКБ №М-17 от 15.01.2026");
    // Own text counts only when its box is ticked, so both rows give an empty list.
    QTest::newRow("nothing ticked") << Boxes {} << false << "Свой вариант" << true << "";
    QTest::newRow("own text without its box") << Boxes {} << false << "Копия паспорта" << true << "";
    QTest::newRow("receipt and own item")
        << Boxes { true, false, false, false, false } << true << "Копия паспорта" << true
        << "Квитанция об оплате, Копия паспорта";
    QTest::newRow("certificate") << Boxes { false, true, false, false, false } << false << "" << true
                                 << certificate;
    // Without a certificate the item falls back to its bare name, without series, number or date.
    QTest::newRow("no certificate yet") << Boxes { false, true, false, false, false } << false << "" << false
                                        << "Свидетельство об окончании автошколы";
    QTest::newRow("medical") << Boxes { false, false, true, false, false } << false << "" << true << medical;
    // Own text is trimmed and goes last, after the five boxes in box order.
    QTest::newRow("all five and own")
        << Boxes { true, true, true, true, true } << true << " Фото 3x4 " << true
        << "Квитанция об оплате, " + certificate + ", " + medical
            + ", Водительская карточка, Экзаменационный лист, Фото 3x4";
    // A ticked own box with blank text adds nothing to the list.
    QTest::newRow("own box with empty text")
        << Boxes { false, false, false, true, false } << true << "  " << true << "Водительская карточка";
}

void TestPoliceLicence::documentLists()
{
    QFETCH(Boxes, boxes);
    QFETCH(bool, own);
    QFETCH(QString, ownText);
    QFETCH(bool, withCertificate);
    QFETCH(QString, list);
    Applicant a = sample();
    // Key 1 with an empty series, a zero number and a null date stands for no certificate.
    if (!withCertificate) {
        a.diplomaId = 1;
        a.diplomaSeries.clear();
        a.diplomaNumber = 0;
        a.diplomaDate = QDate();
    }
    QCOMPARE(documentList(a, boxes, own, ownText), list);

    // The same boxes as attached (1 to 5, then 6) and as handed back (8 to 12, then 7).
    LicenceSettings s = LicenceSettings::defaults();
    s.attached = boxes;
    s.attachedOwn = own;
    s.attachedOwnText = ownText;
    QCOMPARE(attachedList(a, s), list);
    // Only the attached side is set, so the handed-back list must stay empty. Swapping every pair
    // below moves the same choices to the other side.
    QCOMPARE(handedBackList(a, s), QString());
    std::swap(s.attached, s.handedBack);
    std::swap(s.attachedOwn, s.handedBackOwn);
    std::swap(s.attachedOwnText, s.handedBackOwnText);
    QCOMPARE(handedBackList(a, s), list);
    QCOMPARE(attachedList(a, s), QString());
}

void TestPoliceLicence::previousLicenceByKey_data()
{
    QTest::addColumn<bool>("hasLicence");
    QTest::addColumn<QString>("categories");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("text");
    // Key 1 must print "-" whatever row 1 holds.
    QTest::newRow("none: row 1") << false << ""
                                 << ""
                                 << "-";
    // The stored "A; B; " loses its trailing separator and prints as "A; B".
    QTest::newRow("stored list") << true << "A; B; "
                                 << ""
                                 << "69 12 345678, A; B, выдано 03.07.2019 ГИБДД 6901";
    // Notes are appended after "особые отметки:" only when they are present.
    QTest::newRow("with notes") << true << "B"
                                << "очки"
                                << "69 12 345678, B, выдано 03.07.2019 ГИБДД 6901, особые отметки: очки";
    // Empty categories leave no empty comma-separated part.
    QTest::newRow("no categories") << true << ""
                                   << ""
                                   << "69 12 345678, выдано 03.07.2019 ГИБДД 6901";
}

void TestPoliceLicence::previousLicenceByKey()
{
    QFETCH(bool, hasLicence);
    QFETCH(QString, categories);
    QFETCH(QString, notes);
    QFETCH(QString, text);
    LicenceFixture f;
    QVERIFY(f.isValid());
    // Row 1 holds text on purpose: it must never be printed as a licence.
    QVERIFY(f.exec(QStringLiteral(
        "UPDATE prichina_zameny SET prichina_zameny_series = 'XX', prichina_zameny_number = '1'"
        " WHERE prichina_zameny_id = 1")));
    // Without a licence the trainee points at key 1, the row that was just altered.
    const qint64 licence = hasLicence ? f.addLicence(categories, notes) : 1;
    QVERIFY(licence >= 1);
    const qint64 id = f.addApplicant(
        f.addCategoryBGroup(QStringLiteral("7-В")), QStringLiteral("Кузнецова"), QDate(2001, 2, 3), licence);
    QString error;
    const auto a = load(f.db(), id, &error);
    QVERIFY2(a, qPrintable(error));
    QCOMPARE(previousLicence(*a), text);
}

void TestPoliceLicence::traineesByKey()
{
    LicenceFixture f;
    QVERIFY(f.isValid());
    const qint64 group = f.addCategoryBGroup(QStringLiteral("8-В"));
    const qint64 other = f.addCategoryBGroup(QStringLiteral("9-В"));
    const qint64 c = f.addApplicant(group, QStringLiteral("Широков"), QDate(2000, 1, 1));
    const qint64 a = f.addApplicant(group, QStringLiteral("Андреева"), QDate(2000, 1, 2));
    const qint64 expelled = f.addApplicant(group, QStringLiteral("Борисов"), QDate(2000, 1, 3));
    const qint64 graduated = f.addApplicant(group, QStringLiteral("Васильев"), QDate(2000, 1, 4));
    f.addApplicant(other, QStringLiteral("Аверин"), QDate(2000, 1, 5));
    // Борисов left by his own wish, and Васильев left on finishing his training. The expected list
    // keeps Васильев and drops Борисов, so the reason for deletion decides.
    QVERIFY(f.exec(
        QStringLiteral("UPDATE student SET student_deleted = 1, student_del_why = 'По собственному желанию'"
                       " WHERE student_id = ?"),
        { expelled }));
    QVERIFY(f.exec(
        QStringLiteral("UPDATE student SET student_deleted = 1, student_del_why = ? WHERE student_id = ?"),
        { QStringLiteral("В связи с окончанием обучения"), graduated }));
    const auto list = trainees(f.db(), group);
    QVERIFY(list);
    QList<qint64> ids;
    QStringList names;
    for (const Trainee &t : *list) {
        ids << t.id;
        names << t.name;
    }
    // Ordered by family name, not by insertion, and Аверин from the other group is absent.
    QCOMPARE(ids, (QList<qint64> { a, graduated, c }));
    // The name joins family, name and patronymic with single spaces.
    QCOMPARE(names,
        (QStringList { "Андреева Ольга Сергеевна", "Васильев Ольга Сергеевна", "Широков Ольга Сергеевна" }));
}

void TestPoliceLicence::namesakesLoadedByKey()
{
    LicenceFixture f;
    QVERIFY(f.isValid());
    const qint64 group = f.addCategoryBGroup(QStringLiteral("10-В"));
    // Both share the same full name, so a display name cannot tell them apart; load by key must
    // return each with its own birthday and automatic flag.
    const qint64 first = f.addApplicant(group, QStringLiteral("Иванова"), QDate(1999, 9, 9));
    const qint64 second = f.addApplicant(group, QStringLiteral("Иванова"), QDate(2004, 4, 4), 1, 1, true);
    const auto list = trainees(f.db(), group);
    QVERIFY(list);
    QCOMPARE(list->size(), 2);
    QCOMPARE(list->at(0).name, list->at(1).name);
    QString error;
    const auto a = load(f.db(), second, &error);
    QVERIFY2(a, qPrintable(error));
    QCOMPARE(a->id, second);
    QCOMPARE(a->birthday, QDate(2004, 4, 4));
    QVERIFY(a->automatic);
    const auto b = load(f.db(), first, &error);
    QVERIFY(b);
    QCOMPARE(b->birthday, QDate(1999, 9, 9));
    QVERIFY(!b->automatic);
    // An unknown key yields no applicant and must fill error.
    QVERIFY(!load(f.db(), second + 100, &error));
    QVERIFY(!error.isEmpty());
}

void TestPoliceLicence::templatesHoldTheirMarkers_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Markers>("expected");
    // The count of each marker expected in the template. Both paper sizes of a document must carry
    // the same set.
    const Markers application = markers({ { "#куда#", 1 }, { "#кого#", 1 }, { "#причина#", 1 },
        { "#прилагаю#", 1 }, { "#принято#", 1 }, { "#выдано#", 1 }, { "#заключение_лица#", 1 },
        { "#снилс#", 1 }, { "#e-mail#", 1 }, { "#моб_тел#", 1 }, { "#дата_рожд#", 1 }, { "#место_рожд#", 1 },
        { "#адрес_прожив#", 1 }, { "#серия#", 1 }, { "#номер#", 1 }, { "#выдан#", 1 },
        { "#вод_удостоверение#", 1 }, { "#категор#", 1 } });
    // The sheet repeats most markers 3 times and #катег# 4 times.
    const Markers sheet = markers({ { "#ФИО#", 3 }, { "#дата_рожд#", 3 }, { "#фамилия#", 3 }, { "#имя#", 3 },
        { "#отчество#", 3 }, { "#тип_тс#", 3 }, { "#катег#", 4 }, { "#категор#", 3 }, { "#категория#", 3 } });
    QTest::newRow("application A4") << applicationTemplate(Paper::A4) << application;
    QTest::newRow("application A5") << applicationTemplate(Paper::A5) << application;
    QTest::newRow("sheet A4") << sheetTemplate(Paper::A4) << sheet;
    QTest::newRow("sheet A5") << sheetTemplate(Paper::A5) << sheet;
}

void TestPoliceLicence::templatesHoldTheirMarkers()
{
    QFETCH(QString, file);
    QFETCH(Markers, expected);
    // The whole set is compared, so a marker that is missing, extra or repeated a different number
    // of times fails.
    QCOMPARE(markersOf(file), expected);
}

void TestPoliceLicence::documentsFilled_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("size");
    // Sizes are page width x height in twips. A4 is 11906x16838. A5 is 8391x11906, its height
    // being the A4 width.
    QTest::newRow("application A4") << false << int(Paper::A4) << "11906x16838";
    QTest::newRow("application A5") << false << int(Paper::A5) << "8391x11906";
    QTest::newRow("sheet A4") << true << int(Paper::A4) << "11906x16838";
    QTest::newRow("sheet A5") << true << int(Paper::A5) << "8391x11906";
}

void TestPoliceLicence::documentsFilled()
{
    QFETCH(bool, sheet);
    QFETCH(int, paper);
    QFETCH(QString, size);
    LicenceFixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.setSchoolName(QStringLiteral("АНО ДПО «Автошкола Старт»")));
    const qint64 id = f.addApplicant(f.addCategoryBGroup(QStringLiteral("11-В")), QStringLiteral("Кузнецова"),
        QDate(2001, 2, 3), f.addLicence(QStringLiteral("A; "), QString()), f.addCertificate(), true);
    QString error;
    const auto a = load(f.db(), id, &error);
    QVERIFY2(a, qPrintable(error));
    LicenceSettings s = LicenceSettings::defaults();
    // Both paper fields take the row's value. The sheet gets it passed directly, and the
    // application reads it from the settings.
    s.applicationPaper = s.sheetPaper = Paper(paper);
    s.unit = QStringLiteral("РЭО ГИБДД УМВД России по г. Твери");
    // Receipt, certificate and medical note are attached, and the certificate is handed back,
    // matching the expected "прилагаю" and "выдано" phrases.
    s.attached = { true, true, true, false, false };
    s.handedBack = { false, true, false, false, false };
    DocumentFill doc = sheet ? examinationSheet(*a, Paper(paper)) : application(*a, s);
    const QString path = f.folder.path(QStringLiteral("out.rtf"));
    const QString text = fill(doc, path, &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    // No marker may be left unreplaced.
    QCOMPARE(leftovers(text), QStringList());
    QCOMPARE(paperOf(path), size);
    // Dropping empty parts must leave no double spaces and no space before a comma or full stop.
    QVERIFY(!text.contains(QStringLiteral("  ")));
    QVERIFY(!text.contains(QStringLiteral(" ,")) && !text.contains(QStringLiteral(" .")));
    QStringList expected;
    if (sheet)
        expected = { "Кузнецова Ольга Сергеевна", "03.02.2001", "автоматическая",
            "категории (подкатегории) «B»", "категория «B»" };
    else
        expected = { "РЭО ГИБДД УМВД России по г. Твери", "Заявитель: Кузнецова Ольга Сергеевна",
            "категории «B» в связи с окончанием подготовки в автошколе.", "112-233-445 95",
            "olga@example.org",
            "Тверская обл., Калининский р-н, г. Тверь, ул. Советская, д. 12, корп. 2, кв. 45",
            "20.04.2016, УМВД России", "69 12 345678, A, выдано 03.07.2019 ГИБДД 6901",
            "К заявлению прилагаю: Квитанция об оплате, Свидетельство об окончании автошколы АВ №1234 от "
            "05.03.2026,"
            " выдано АНО ДПО «Автошкола Старт», Медицинская справка ГБУЗ ОКБ №М-17 от 15.01.2026",
            "Заявителю выдано: Свидетельство об окончании автошколы АВ №1234",
            "Заключение должностного лица: Допустить до экзамена по ПДД и вождению категории «В»" };
    for (const QString &e : expected)
        QVERIFY2(text.contains(e), qPrintable(e));
    if (sheet) {
        // Name, birthday and "автоматическая" each appear three times, one for each of the three
        // copies of their markers in the sheet template.
        QCOMPARE(text.count(QStringLiteral("Кузнецова Ольга Сергеевна")), 3);
        QCOMPARE(text.count(QStringLiteral("03.02.2001")), 3);
        QCOMPARE(text.count(QStringLiteral("автоматическая")), 3);
    }
}

void TestPoliceLicence::documentsFromDemoSchool_data()
{
    // The demo school is checked against the same rows and page sizes.
    documentsFilled_data();
}

void TestPoliceLicence::documentsFromDemoSchool()
{
    QFETCH(bool, sheet);
    QFETCH(int, paper);
    QFETCH(QString, size);
    LicenceFixture f(true);
    QVERIFY(f.isValid());
    // A current trainee with a certificate, one with a previous licence when there is one.
    const qint64 id
        = f.value(
               QStringLiteral("SELECT s.student_id FROM student s JOIN gruppa g ON g.gruppa_id = s.gruppa_id"
                              " WHERE COALESCE(g.gruppa_arhive, 0) = 0 AND s.diploma_id > 1"
                              " ORDER BY CASE WHEN s.prichina_zameny_id > 1 THEN 0 ELSE 1 END, s.student_id"))
              .toLongLong();
    // The demo data must hold a current trainee with a certificate.
    QVERIFY(id > 0);
    QString error;
    const auto a = load(f.db(), id, &error);
    QVERIFY2(a, qPrintable(error));
    LicenceSettings s = LicenceSettings::defaults();
    s.applicationPaper = Paper(paper);
    s.attached = { true, true, true, true, true };
    s.handedBack = { false, true, true, false, false };
    DocumentFill doc = sheet ? examinationSheet(*a, Paper(paper)) : application(*a, s);
    const QString path = f.folder.path(QStringLiteral("demo.rtf"));
    const QString text = fill(doc, path, &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    QCOMPARE(leftovers(text), QStringList());
    QCOMPARE(paperOf(path), size);
    QVERIFY2(text.contains(a->fullName()), qPrintable(a->fullName()));
    QVERIFY(!a->category().isEmpty());
    if (!sheet) {
        QVERIFY(text.contains(previousLicence(*a)));
        QVERIFY(text.contains(attachedList(*a, s)));
        // A bare "-" after a colon is allowed only when the trainee has no previous licence, that
        // is licence key 1.
        QVERIFY(!text.contains(QStringLiteral(": -\n")) || a->licenceId == 1);
    }
    // Keep the filled demo documents for a look with an office program.
    if (qEnvironmentVariableIsSet("TARVELIN_KEEP_DOCUMENTS")) {
        // The name is the data tag with spaces replaced, so "application A4" becomes
        // application_A4.rtf.
        const QString keep = qEnvironmentVariable("TARVELIN_KEEP_DOCUMENTS") + QLatin1Char('/')
            + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))
            + QStringLiteral(".rtf");
        // Removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(keep);
        QVERIFY(QFile::copy(path, keep));
    }
}

void TestPoliceLicence::settingsRoundTrip_data()
{
    QTest::addColumn<LicenceSettings>("written");
    QTest::addColumn<LicenceSettings>("read");
    const LicenceSettings d = LicenceSettings::defaults();
    QTest::newRow("defaults") << d << d;
    LicenceSettings all = d;
    all.attached = { true, false, true, false, true };
    all.handedBack = { false, true, false, true, false };
    all.attachedOwn = true;
    all.handedBackOwn = true;
    all.printDirect = true;
    all.applicationPaper = LicenceSettings::Paper::A5;
    all.sheetPaper = LicenceSettings::Paper::A5;
    all.attachedOwnText = QStringLiteral("Копия паспорта");
    all.handedBackOwnText = QStringLiteral("Расписка");
    // Commas, "=", ";" and quotes must survive the INI quoting unchanged.
    all.reason = QStringLiteral("с заменой, = ; и \"кавычками\"");
    all.unit = QStringLiteral("РЭО ГИБДД УМВД России по г. Твери");
    // An empty conclusion must read back as empty, not as the default.
    all.conclusion = QString();
    QTest::newRow("everything changed") << all << all;
    // A document not printed has no format chosen; ticked again it starts at A4.
    LicenceSettings off = all;
    off.printApplication = false;
    off.printSheet = false;
    LicenceSettings offRead = off;
    // Papers of unprinted documents read back as A4 even though A5 was written.
    offRead.applicationPaper = offRead.sheetPaper = LicenceSettings::Paper::A4;
    QTest::newRow("nothing printed") << off << offRead;
}

void TestPoliceLicence::settingsRoundTrip()
{
    QFETCH(LicenceSettings, written);
    QFETCH(LicenceSettings, read);
    TestDataFolder folder;
    const QString ini = folder.path(QStringLiteral("config.ini"));
    // Another section of the file is kept.
    {
        // The scope ends before save, so this QSettings writes its key to disk when it is
        // destroyed.
        QSettings other(ini, QSettings::IniFormat);
        other.setValue(QStringLiteral("fmOplata/CheckBox1"), 1);
    }
    QString error;
    QVERIFY2(written.save(ini, &error), qPrintable(error));
    QCOMPARE(LicenceSettings::load(ini), read);
    QSettings check(ini, QSettings::IniFormat);
    QCOMPARE(check.value(QStringLiteral("fmOplata/CheckBox1")).toInt(), 1);
    // Saved once more, the file reads the same.
    QVERIFY(LicenceSettings::load(ini).save(ini));
    QCOMPARE(LicenceSettings::load(ini), read);
}

void TestPoliceLicence::settingsFileFormat()
{
    TestDataFolder folder;
    const QString ini = folder.path(QStringLiteral("config.ini"));
    // With no file yet, every field takes its default.
    QCOMPARE(LicenceSettings::load(ini), LicenceSettings::defaults()); // no file yet
    LicenceSettings s = LicenceSettings::defaults();
    s.attached[0] = true;
    s.applicationPaper = LicenceSettings::Paper::A5;
    QVERIFY(s.save(ini));
    QFile f(ini);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Booleans are written as 1 and 0 under [fm_poluchenie_vu]. The A5 application paper shows as
    // RadioButton1=0 and RadioButton2=1.
    for (const char *line :
        { "[fm_poluchenie_vu]", "CheckBox1=1", "CheckBox2=0", "CheckBox13=1", "CheckBox14=0", "CheckBox15=1",
            "RadioButton1=0", "RadioButton2=1", "RadioButton3=1", "RadioButton4=0" })
        QVERIFY2(text.contains(QString::fromUtf8(line)), line);
    // A file written by hand with words for booleans reads as well.
    folder.writeFile(QStringLiteral("hand.ini"),
        QByteArrayLiteral(
            "[fm_poluchenie_vu]\nCheckBox5=true\nCheckBox13=false\nRadioButton4=1\nRadioButton3=0\n"));
    // Words "true" and "false" are read as booleans. RadioButton4=1 gives an A5 sheet, and
    // CheckBox13=false turns off the sheet.
    const LicenceSettings hand = LicenceSettings::load(folder.path(QStringLiteral("hand.ini")));
    // CheckBox5 is the fifth attached box, index 4.
    QVERIFY(hand.attached[4]);
    QVERIFY(!hand.printSheet);
    QCOMPARE(hand.sheetPaper, LicenceSettings::Paper::A5);
    QCOMPARE(hand.unit, LicenceSettings::defaults().unit); // missing keys keep their defaults
}

QTEST_GUILESS_MAIN(TestPoliceLicence)
#include "tst_police_licence.moc"
