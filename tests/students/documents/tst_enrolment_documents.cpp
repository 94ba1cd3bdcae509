/*
 * Tests that filling the enrolment paperwork templates puts the stored trainee and school data
 * where the template markers were, and that printing reports a missing template or a failed open.
 * The papers are the application, receipt, invoice and contract, each with an adult and a minor
 * variant. Each fill case builds an EnrolmentFixture database and loads an EnrolmentData for one
 * fixture trainee. It then fills a DocumentFill, saves it as RTF and reads the text back through
 * readBack, so checks can match values together with the breaks around them. Other cases count the
 * markers in the templates under the source tree, so a template and the fill cannot drift apart
 * unnoticed.
 */
#include "EnrolmentFixture.h"

#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"
#include "students/documents/EnrolmentDocuments.h"
#include "students/forms/TfmPriem.h"

#include <QPushButton>
#include <QtTest>

using Paper = EnrolmentDocuments::Paper;

namespace {

// Set as EnrolmentData::today in fillsDocument, so every date printed as today is this one; the
// expected strings spell it out as the twentieth of January 2025.
const QDate Today(2025, 1, 20);

// The visible text with every break (paragraph, line, cell, page) as '|',
// so that a check can name where a value stands.
QString readBack(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open ") + path;
        return {};
    }
    RtfDocument doc;
    // A read failure leaves its reason in *error and returns an empty string; callers treat empty
    // text as failure, so a document with no text at all would fail the same way.
    if (!doc.read(f.readAll(), error))
        return {};
    QString text = doc.text();
    // Replacing in place keeps the length, so positions match those of doc.text(). All four break
    // kinds collapse to one character, so an expected string need not know which break the
    // template used.
    for (QChar &c : text)
        if (c == QChar(RtfDocument::ParagraphBreak) || c == QChar(RtfDocument::LineBreak)
            || c == QChar(RtfDocument::CellEnd) || c == QChar(RtfDocument::PageBreak))
            c = QLatin1Char('|');
    return text;
}

// "text" must occur; "3:text" exactly three times.
void checkPresent(const QString &text, const QStringList &expected)
{
    for (const QString &e : expected) {
        int times = -1;
        QString needle = e;
        // Only a colon at the second character makes a count, so counts are single digits.
        // "4:Кому:|..." looks for "Кому:|..." exactly four times, while "|Программа обучения:
        // Категория «B».|" has its first colon further in and is matched as it stands.
        const int colon = e.indexOf(QLatin1Char(':'));
        if (colon > 0 && colon < 2) {
            times = e.left(colon).toInt();
            needle = e.mid(colon + 1);
        }
        const int n = int(text.count(needle));
        // Without a count any occurrence passes; the failure message prints the whole text so the
        // nearest match can be found by eye.
        if (times < 0)
            QVERIFY2(n > 0, qPrintable(QStringLiteral("missing: «%1»\n%2").arg(needle, text)));
        else
            QVERIFY2(n == times, qPrintable(QStringLiteral("«%1» %2 times, not %3").arg(needle).arg(n).arg(times)));
    }
}

} // namespace

// Each slot is a QtTest case, and each _data slot feeds its namesake one row at a time. Each case
// builds its own EnrolmentFixture, so no case sees another's database or files.
class TestEnrolmentDocuments : public QObject
{
    Q_OBJECT
private slots:
    void fillsDocument_data();
    void fillsDocument();
    void templateHoldsEachMarker_data();
    void templateHoldsEachMarker();
    void printsTheSavedTraineeByKey();
    void missingTemplateIsReported();
    void failedOpenIsReported();
    void formPrintsTheSavedTrainee();
};

// One row per paper and variant. paper picks the template group, and minor picks the adult or the
// representative/three-party template. adultTrainee picks which fixture trainee is loaded, and a
// non-empty headInContracts is written into the school row before loading. present entries follow
// checkPresent's "n:" rule, and absent entries must not occur at all.
void TestEnrolmentDocuments::fillsDocument_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<bool>("adultTrainee");
    QTest::addColumn<QString>("headInContracts"); // school_ruk_f_dat
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // The two addresses differ only in the building part, so an absent ", корп." proves the adult
    // address was printed and not the minor's.
    const QString adultAddress = QStringLiteral("Мурманская обл., г. Мурманск, ул. Полярные Зори, д. 12, кв. 45");
    const QString minorAddress = QStringLiteral("Мурманская обл., г. Мурманск, ул. Полярные Зори, д. 12, корп. 2, кв. 45");

    // Counts follow the application template: the head's block repeats four times and the date
    // five times, matching #ФИО_рук#=4 and #date#=5 in templateHoldsEachMarker_data. The adult
    // trainee has no mobile phone stored, so its cell shows " - " and no "+7" appears anywhere. An
    // absent '#' shows no marker survived.
    QTest::newRow("application, adult") << int(Paper::Application) << false << true << QString()
        << QStringList{
               QStringLiteral("4:Кому:|Директору ООО «Автошкола «Магистраль»»|Соколов А. В.|"),
               QStringLiteral("4:Заявитель:|Иванова Мария Олеговна |"),
               QStringLiteral("в ООО «Автошкола «Магистраль»» по основной программе"),
               QStringLiteral("«Профессиональная подготовка водителей транспортных средств» в учебную группу № 12-B."),
               QStringLiteral("|Программа обучения| Категория «B»|"),
               QStringLiteral("|Программа обучения: Категория «B».|"),
               QStringLiteral("Я, Иванова Мария Олеговна (далее — субъект персональных данных), зарегистрированный(ая)"),
               QStringLiteral("| 07.11.1998|"),
               QStringLiteral("| Паспорт гражданина РФ, 47 10 № 123456, выдан ОУФМС России по Мурманской обл., 01.06.2020|"),
               QStringLiteral("|4701-222, выдана ГОБУЗ МОКБ, 20.08.2024|"),
               QStringLiteral("|Мобильный телефон| - |"),
               QStringLiteral("|Водительское удостоверение (при наличии)|НЕТ|"),
               QStringLiteral("3:") + adultAddress,
               QStringLiteral("5:«20» января 2025 г."),
           }
        << QStringList{QStringLiteral(", корп."), QStringLiteral("#"), QStringLiteral("+7"), QStringLiteral("\"")};

    // Loads the minor trainee. "14-B" must be absent because it is the group of the fixture's copy
    // of this trainee (see printsTheSavedTraineeByKey), so nothing of the copy may leak in. "НЕТ"
    // must be absent because this trainee's licence is printed with series, number, date and
    // issuer.
    QTest::newRow("application, legal representative") << int(Paper::Application) << true << false << QString()
        << QStringList{
               QStringLiteral("Я, Кузнецова Ольга Петровна (далее — законный представитель), прошу принять "
                              "несовершеннолетнего(юю) Кузнецов Артём Игоревич (далее — обучающийся) на обучение"),
               QStringLiteral("|Программа обучения| Категория «B» |"),
               QStringLiteral("в учебную группу № 12-B."),
               QStringLiteral("|серия 51 12 № 345678 от 03 апреля 2015, выдано ГИБДД 5101|"),
               QStringLiteral("|Адрес регистрации|") + minorAddress + QLatin1Char('|'),
               QStringLiteral("|Мобильный телефон|+7 (921) 111-22-33|"),
               QStringLiteral("|+7 (921) 555-12-34|"),
               QStringLiteral("|Домашний телефон| - |"),
               QStringLiteral("4:Кузнецова Ольга Петровна "),
               QStringLiteral("3:«20» января 2025 г."),
               QStringLiteral("|Соколов А. В.|"),
           }
        << QStringList{QStringLiteral("14-B"), QStringLiteral("НЕТ"), QStringLiteral("#")};

    // The receipt template holds each of its markers four times, so every filled line must occur
    // exactly four times; the two headings come from the template itself, twice each.
    QTest::newRow("receipt") << int(Paper::Receipt) << false << true << QString()
        << QStringList{
               QStringLiteral("4:Плательщик (Ф. И. О.): Иванова Мария Олеговна|"),
               QStringLiteral("4:Адрес плательщика: ") + adultAddress + QLatin1Char('|'),
               QStringLiteral("4:Сумма платежа: 35000 руб. 00 коп."),
               QStringLiteral("4:Назначение платежа: Оплата за обучение в автошколе|"),
               QStringLiteral("4:ИНН 5190123456, КПП 519001001, ОКТМО 47701000|"),
               QStringLiteral("4:Расчётный счёт № 40702810441000012345|"),
               QStringLiteral("4:БИК 044705615, корр. счёт № 30101810300000000615|"),
               QStringLiteral("4:КБК 00000000000000000130\t\tЛицевой счёт № 20496X12345|"),
               QStringLiteral("4:Дата: «20» января 2025 г."),
               QStringLiteral("2:ИЗВЕЩЕНИЕ"),
               QStringLiteral("2:КВИТАНЦИЯ"),
           }
        << QStringList{QStringLiteral("#")};

    // Invoice for the minor trainee: the sum appears eight times to match #сумма#=8, and its words
    // three times. "сорок одна" belongs to the copy's 41000 plan and must be absent.
    QTest::newRow("invoice") << int(Paper::Invoice) << true << false << QString()
        << QStringList{
               QStringLiteral("8:35000"),
               QStringLiteral("3:тридцать пять тысяч рублей 00 копеек"),
               QStringLiteral("3:Кузнецов Артём Игоревич, ") + minorAddress,
               QStringLiteral("СЧЁТ НА ОПЛАТУ № ______ от «20» января 2025 г."),
               QStringLiteral("4:«20» января 2025 г."),
               QStringLiteral("3:Директор _____________ Соколов А. В."),
               QStringLiteral("4:Соколов А. В."),
               QStringLiteral("ООО «Автошкола «Магистраль»», ИНН 5190123456, КПП 519001001, 183038, г. Мурманск, ул. Ленина, д. 5|"),
           }
        << QStringList{QStringLiteral("сорок одна"), QStringLiteral("#")};

    // Adult contract paid at once: the single plan line is followed straight by clause 4.3., so
    // unused instalment lines were removed. The absent "рублей ()" and "руб. ()" show that no sum
    // was printed with empty words.
    QTest::newRow("contract, adult, one payment") << int(Paper::Contract) << false << true << QString()
        << QStringList{
               // No genitive name typed: the full name, but never a blank before the comma.
               QStringLiteral("в лице Директора — Соколов Андрей Викторович, действующего на основании Устава "
                              "Исполнителя, с одной"),
               QStringLiteral("приказом Директора Исполнителя в качестве обучающегося"),
               QStringLiteral("оформляется приказом Директора Исполнителя. Обучающийся вправе"),
               QStringLiteral("2:в лице руководителя Соколов Андрей Викторович, действующего на основании Устава Исполнителя"),
               QStringLiteral("3:|Директор |"),
               QStringLiteral("3:/ Соколов А. В. /"),
               QStringLiteral("3:/ Иванова М. О. /"),
               QStringLiteral("|35000 руб. (тридцать пять тысяч рублей 00 копеек) — не позднее 15 марта 2025 г.|4.3."),
               QStringLiteral("|35000 |тридцать пять тысяч рублей 00 копеек|15 марта 2025 г.|Итого:"),
               QStringLiteral("3:35000 (тридцать пять тысяч рублей 00 копеек)"),
               QStringLiteral("с 03 февраля 2025 г. по 30 мая 2025 г."),
               QStringLiteral("но не позднее 30 мая 2025 г."),
               QStringLiteral("2:№ 51Л01 0000123 от 09 февраля 2016 г., выданной Министерством образования"),
               QStringLiteral("3:«20» января 2025 г."),
               QStringLiteral("3:Паспорт гражданина РФ серия 47 10 № 123456, выдан ОУФМС России по Мурманской обл. 01.06.2020"),
               QStringLiteral("режим занятий: Вечерняя."),
               QStringLiteral("Адрес: ") + adultAddress,
           }
        << QStringList{QStringLiteral("рублей ()"), QStringLiteral("руб. ()"), QStringLiteral("#")};

    // Adult template filled with the minor trainee: fillsDocument sets d.minor after load, so the
    // template follows minor while the three-instalment plan comes from the stored data. Only the
    // first and last instalments are checked, and the last is followed straight by 4.3.
    QTest::newRow("contract, adult form, three instalments") << int(Paper::Contract) << false << false << QString()
        << QStringList{
               QStringLiteral("|12000 руб. (двенадцать тысяч рублей 00 копеек) — не позднее 10 февраля 2025 г.|"),
               QStringLiteral("|11000 руб. (одиннадцать тысяч рублей 00 копеек) — не позднее 10 апреля 2025 г.|4.3."),
               QStringLiteral("|11000 |одиннадцать тысяч рублей 00 копеек|10 апреля 2025 г.|Итого:"),
           }
        << QStringList{QStringLiteral("руб. ()"), QStringLiteral("сорок одна"), QStringLiteral("#")};

    // Three-party contract: the genitive head name written into the school row replaces the plain
    // full name after "в лице Директора", while signatures keep the short form. All three
    // instalments print. "сентября" must be absent because the copy's plan starts in September.
    QTest::newRow("contract, three-party") << int(Paper::Contract) << true << false
        << QStringLiteral("Соколова Андрея Викторовича")
        << QStringList{
               QStringLiteral("в лице Директора — Соколова Андрея Викторовича, действующего на основании Устава "
                              "Исполнителя, с одной стороны, Кузнецова Ольга Петровна, именуемый(ая) в дальнейшем «Заказчик»"),
               QStringLiteral("и Кузнецов Артём Игоревич, именуемый(ая) в дальнейшем «Обучающийся», с другой стороны"),
               QStringLiteral("|12000 руб. (двенадцать тысяч рублей 00 копеек) — не позднее 10 февраля 2025 г.|"),
               QStringLiteral("|12000 руб. (двенадцать тысяч рублей 00 копеек) — не позднее 10 марта 2025 г.|"),
               QStringLiteral("|11000 руб. (одиннадцать тысяч рублей 00 копеек) — не позднее 10 апреля 2025 г.|4.3."),
               QStringLiteral("Тел.: +7 (921) 555-12-34|"),
               QStringLiteral("Тел.: +7 (921) 111-22-33|"),
               QStringLiteral("Тел.: +7 (8152) 45-67-89|"),
               QStringLiteral("составляет 35000 (тридцать пять тысяч рублей 00 копеек)."),
               QStringLiteral("/ Кузнецова О. П. /"),
               QStringLiteral("/ Кузнецов А. И. /"),
               QStringLiteral("/ Соколов А. В. /"),
               QStringLiteral("|Директор |"),
               QStringLiteral("с 03 февраля 2025 г. по 30 мая 2025 г."),
               QStringLiteral("Паспорт гражданина РФ 47 05 № 654321, выдан УВД г. Мурманска 17.03.2005"),
               QStringLiteral("Адрес: ") + minorAddress,
           }
        << QStringList{QStringLiteral("руб. ()"), QStringLiteral("сорок одна"), QStringLiteral("сентября"),
                       QStringLiteral("#")};
}

void TestEnrolmentDocuments::fillsDocument()
{
    QFETCH(int, paper);
    QFETCH(bool, minor);
    QFETCH(bool, adultTrainee);
    QFETCH(QString, headInContracts);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    EnrolmentFixture f;
    QVERIFY(f.isValid());
    // Written before load, which reads the school row along with the trainee.
    if (!headInContracts.isEmpty())
        QVERIFY(f.exec(QStringLiteral("UPDATE SCHOOL SET school_ruk_f_dat = ? WHERE school_id = 1"), {headInContracts}));
    EnrolmentData d;
    QString err;
    // minor and today are set after load, so a row can pair a trainee with the other template and
    // the printed dates stay fixed.
    QVERIFY2(d.load(f.db(), adultTrainee ? f.adult : f.minor, &err), qPrintable(err));
    d.minor = minor;
    d.today = Today;
    DocumentFill doc = EnrolmentDocuments::document(Paper(paper), d);
    // The fill must name the data-folder template chosen for this paper and minor flag.
    QCOMPARE(doc.templatePath(), DataFolder::path(EnrolmentDocuments::templateFor(Paper(paper), minor)));
    const QString out = f.folder.path(QStringLiteral("out.rtf"));
    QVERIFY2(doc.saveAs(out, &err), qPrintable(err));
    const QString text = readBack(out, &err);
    QVERIFY2(!text.isEmpty(), qPrintable(err));

    // Any marker still in the saved text fails, and the message names the first one left.
    QVERIFY2(TemplateMarkers::list(text).isEmpty(),
             qPrintable(QStringLiteral("marker left: ") + TemplateMarkers::list(text).value(0).marker));
    checkPresent(text, present);
    for (const QString &a : absent)
        QVERIFY2(!text.contains(a), qPrintable(QStringLiteral("unexpected «%1»").arg(a)));
}

// markers lists every marker a template may hold with its exact count, as "marker=count" joined by
// '|'. A count of 0 means the marker must not occur at all, as with #Название_автошколы# in both
// applications.
void TestEnrolmentDocuments::templateHoldsEachMarker_data()
{
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QString>("markers"); // "marker=n" separated by '|'

    QTest::newRow("application") << EnrolmentDocuments::ApplicationTemplate
        << QStringLiteral("#Gruppa_number#=1|#ФИО#=5|#дата рождения#=1|#dom_adress#=3|#tel_sot#=1|#tel_rab#=1|"
                          "#mail#=1|#passport#=1|#med#=1|#education#=1|#job#=1|#date#=5|#month#=5|#year#=5|"
                          "#водит_удост#=1|#должность#=4|#Название_автошколы#=0|#сокр_название#=7|#ФИО_рук#=4|"
                          "#категория#=2");
    QTest::newRow("representative application") << EnrolmentDocuments::RepresentativeApplicationTemplate
        << QStringLiteral("#Gruppa_number#=1|#ФИО#=1|#ФИО_родителя#=4|#адрес_родителя#=1|#тел_родителя#=1|"
                          "#е-мейл_родителя#=1|#дата рождения#=1|#dom_adress#=1|#tel_sot#=1|#tel_rab#=1|#mail#=1|"
                          "#passport#=1|#med#=1|#education#=1|#job#=1|#date#=3|#month#=3|#year#=3|#водит_удост#=1|"
                          "#должность#=1|#Название_автошколы#=0|#сокр_название#=2|#ФИО_рук#=1|#категория#=1");
    QTest::newRow("receipt") << EnrolmentDocuments::ReceiptTemplate
        << QStringLiteral("#FIO_STUDENT#=4|#ADRESS_STUDENT#=4|#SUMMA#=4|#назначение_платежа#=4|#получатель#=4|"
                          "#kbk#=4|#oktmo#=4|#k_s#=4|#l_s#=4|#kpp#=4|#INN#=4|#SCHET#=4|#BANK#=4|#BIK#=4|#date#=4|"
                          "#month#=4|#year#=4");
    QTest::newRow("invoice") << EnrolmentDocuments::InvoiceTemplate
        << QStringLiteral("#FIO_STUDENT#=3|#ADRESS_STUDENT#=3|#сумма#=8|#сумма_прописью#=3|#назначение_платежа#=3|"
                          "#получатель#=2|#корр_счет#=2|#kpp#=3|#inn#=3|#рас_счет#=3|#bank#=3|#bik#=3|#date#=4|"
                          "#month#=4|#year#=4|#должность#=3|#сокр_орг#=3|#Ф_И_О#=4|#адрес#=3");

    // The contracts share most of their table; n is the adult count, the
    // three-party contract holds one of each unless listed.
    const QStringList shared = {
        QStringLiteral("#ФИ.О._st#=3"), QStringLiteral("#общая_сумма#=4"), QStringLiteral("#общая_сумма_прописью#=4"),
        QStringLiteral("#dom_adress#=1"), QStringLiteral("#документ#=3"), QStringLiteral("#серия#=3"),
        QStringLiteral("#номер#=3"), QStringLiteral("#выдан#=3"), QStringLiteral("#дата_выд#=3"),
        QStringLiteral("#tel_sot#=1"), QStringLiteral("#mail#=1"), QStringLiteral("#дата_рождения#=1"),
        QStringLiteral("#date#=3"), QStringLiteral("#month#=3"), QStringLiteral("#year#=3"),
        QStringLiteral("#группа_вид#=1"), QStringLiteral("#date1#=2"), QStringLiteral("#month1#=2"),
        QStringLiteral("#year1#=2"), QStringLiteral("#date2#=2"), QStringLiteral("#month2#=2"),
        QStringLiteral("#year2#=2"), QStringLiteral("#nas_punkt#=3"), QStringLiteral("#должность#=6"),
        QStringLiteral("#doc_ruk#=3"), QStringLiteral("#организация#=3"), QStringLiteral("#ОПФ#=3"),
        QStringLiteral("#ФИО_рук#=3"), QStringLiteral("#кратко#=2"), QStringLiteral("#юр_адрес#=3"),
        QStringLiteral("#inn#=2"), QStringLiteral("#kpp#=2"), QStringLiteral("#kbk#=2"), QStringLiteral("#bank#=2"),
        QStringLiteral("#r_s#=2"), QStringLiteral("#bik#=2"), QStringLiteral("#k_s#=2"), QStringLiteral("#ogrn#=1"),
        QStringLiteral("#l_c#=2"), QStringLiteral("#oktmo#=2"), QStringLiteral("#tel_1#=3"),
        QStringLiteral("#email#=3"), QStringLiteral("#site#=3"), QStringLiteral("#ФИ.О._ruk#=3"),
        QStringLiteral("#lic_number#=2"), QStringLiteral("#date_lic#=2"), QStringLiteral("#month_lic#=2"),
        QStringLiteral("#year_lic#=2"), QStringLiteral("#кем_лицензия#=2"), QStringLiteral("#срок_лицензии#=2"),
        QStringLiteral("#часов#=3"), QStringLiteral("#часов_теории#=3"), QStringLiteral("#часов_практики#=3")};
    // The adult contract holds the shared markers as listed, plus the trainee's name and category
    // four times each.
    QStringList adult = shared;
    adult << QStringLiteral("#ФИО#=4") << QStringLiteral("#категория#=4");
    // The three-party list reuses the shared markers with every count set to 1, except #должность#
    // at 2, so "#ФИ.О._st#=3" becomes "#ФИ.О._st#=1"; the representative's own markers follow.
    QStringList threeParty;
    for (const QString &m : shared)
        threeParty << m.section(QLatin1Char('='), 0, 0)
                          + (m.startsWith(QStringLiteral("#должность#")) ? QStringLiteral("=2") : QStringLiteral("=1"));
    threeParty << QStringLiteral("#ФИО#=2") << QStringLiteral("#категория#=2") << QStringLiteral("#ФИО_родителя#=2")
               << QStringLiteral("#ФИ.О._род#=1") << QStringLiteral("#адрес_родителя#=1")
               << QStringLiteral("#док_родителя#=1") << QStringLiteral("#сер_род#=1") << QStringLiteral("#ном_род#=1")
               << QStringLiteral("#выд_род#=1") << QStringLiteral("#дата_род#=1") << QStringLiteral("#тел_род#=1")
               << QStringLiteral("#майл_род#=1");
    // Instalment markers for k = 1 to 4, such as #сумма3# and #date_s3#: twice each in the adult
    // contract, once in the three-party one.
    for (int k = 1; k <= 4; ++k)
        for (const char *m : {"#сумма%1#", "#сумма_прописью%1#", "#date_s%1#", "#month_s%1#", "#year_s%1#"}) {
            adult << QString::fromUtf8(m).arg(k) + QStringLiteral("=2");
            threeParty << QString::fromUtf8(m).arg(k) + QStringLiteral("=1");
        }
    QTest::newRow("contract") << EnrolmentDocuments::ContractTemplate << adult.join(QLatin1Char('|'));
    QTest::newRow("three-party contract") << EnrolmentDocuments::ThreePartyContractTemplate
                                          << threeParty.join(QLatin1Char('|'));
}

void TestEnrolmentDocuments::templateHoldsEachMarker()
{
    QFETCH(QString, templ);
    QFETCH(QString, markers);
    // Reads the template from the source tree's templates folder, not from DataFolder, so the test
    // counts markers in the repository copy.
    const QString path = QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + templ;

    QList<TemplateMarkers::Count> found;
    QString err;
    // found holds the markers TemplateMarkers recognises. text is the same file's plain text, used
    // to count by hand.
    QVERIFY2(TemplateMarkers::listFile(path, &found, &err), qPrintable(err));
    QString text = readBack(path, &err);
    QVERIFY2(!text.isEmpty(), qPrintable(err));

    QMap<QString, int> expected;
    for (const QString &pair : markers.split(QLatin1Char('|'))) {
        const QString marker = pair.section(QLatin1Char('='), 0, 0);
        // Each expected marker is counted on the text, so a count of 0 fails if the marker occurs
        // even once.
        expected.insert(marker, pair.section(QLatin1Char('='), 1).toInt());
        // Counted on the text as well: the checker does not take markers
        // with a blank ("#дата рождения#").
        QVERIFY2(text.count(marker) == expected.value(marker),
                 qPrintable(QStringLiteral("%1: %2 in the template, %3 expected")
                                .arg(marker).arg(text.count(marker)).arg(expected.value(marker))));
    }
    // Nothing the document does not fill.
    for (const TemplateMarkers::Count &c : found)
        QVERIFY2(expected.contains(c.marker), qPrintable(QStringLiteral("unknown marker ") + c.marker));
    // The line of an unused instalment must be findable in the contracts as
    // the program deletes it: alone in its paragraph.
    if (markers.contains(QLatin1String("#сумма4#")))
        for (int k = 1; k <= 4; ++k) {
            // InstalmentLine for k, bounded by breaks on both sides, must occur exactly once: for
            // k = 2 the whole paragraph is that line and nothing else. Only the contracts hold
            // #сумма4#, so the applications, receipt and invoice skip this check.
            const QString line = QLatin1Char('|') + EnrolmentDocuments::InstalmentLine.arg(k) + QLatin1Char('|');
            QVERIFY2(text.count(line) == 1, qPrintable(line));
        }
}

void TestEnrolmentDocuments::printsTheSavedTraineeByKey()
{
    EnrolmentFixture f;
    QVERIFY(f.isValid());
    // Two trainees with the same names and document: each key prints its own
    // group and its own plan.
    const QString own = EnrolmentDocuments::print(Paper::Contract, f.db(), f.minor, QString(), true);
    const QString copy = EnrolmentDocuments::print(Paper::Contract, f.db(), f.minorCopy, QString(), true);
    // Both saved files were handed to the prompter to open, in the order printed.
    QCOMPARE(f.prompter.opened, QStringList({own, copy}));
    QString err;
    const QString ownText = readBack(own, &err);
    const QString copyText = readBack(copy, &err);
    // The original keeps its 12000 first instalment and nothing of the copy's plan. The copy
    // prints its own 41000 instalment and its own September start.
    QVERIFY(ownText.contains(QStringLiteral("12000 руб. (")));
    QVERIFY(!ownText.contains(QStringLiteral("сорок одна")));
    QVERIFY(copyText.contains(
        QStringLiteral("41000 руб. (сорок одна тысяча рублей 00 копеек) — не позднее 01 октября 2025 г.")));
    QVERIFY(copyText.contains(QStringLiteral("с 01 сентября 2025 г.")));

    // Printed by the copy's key, the application also shows the copy's group.
    const QString application = EnrolmentDocuments::print(Paper::Application, f.db(), f.minorCopy,
                                                          QString(), true);
    QVERIFY(readBack(application, &err).contains(QStringLiteral("в учебную группу № 14-B.")));
    // None of the three prints showed a message.
    QVERIFY(f.prompter.messages().isEmpty());
}

void TestEnrolmentDocuments::missingTemplateIsReported()
{
    EnrolmentFixture f;
    QVERIFY(f.isValid());
    // Only the invoice template is removed from the data folder, so this print alone lacks its
    // template.
    QVERIFY(QFile::remove(DataFolder::path(EnrolmentDocuments::InvoiceTemplate)));
    // An empty returned path means no document was produced.
    QVERIFY(EnrolmentDocuments::print(Paper::Invoice, f.db(), f.adult, QString(), false).isEmpty());
    QCOMPARE(f.prompter.boxes.size(), 1);
    QCOMPARE(f.prompter.boxes.at(0).text, QStringLiteral("Файл шаблона не найден!"));
    QCOMPARE(f.prompter.boxes.at(0).caption, QStringLiteral("Внимание!"));
    QVERIFY(f.prompter.opened.isEmpty());
    // The temp folder is either never made or left empty, so a failed print leaves no file behind.
    QVERIFY(!QDir(DataFolder::tempDir()).exists() || QDir(DataFolder::tempDir()).isEmpty());
}

void TestEnrolmentDocuments::failedOpenIsReported()
{
    EnrolmentFixture f;
    QVERIFY(f.isValid());
    // The fake prompter reports the open as failed, and exactly one message must say so.
    f.prompter.openSucceeds = false;
    EnrolmentDocuments::print(Paper::Receipt, f.db(), f.adult, QStringLiteral("Оплата обучения"), false);
    QCOMPARE(f.prompter.messages().size(), 1);
    QVERIFY(f.prompter.messages().at(0).contains(QStringLiteral("открыть его не удалось")));
}

void TestEnrolmentDocuments::formPrintsTheSavedTrainee()
{
    EnrolmentFixture f;
    QVERIFY(f.isValid());
    TfmPriem form;
    // Buttons are found by object name; a missing one gives a null pointer, which the check below
    // fails on rather than crashing.
    const QList<QPushButton *> buttons = {form.findChild<QPushButton *>(QStringLiteral("btPrintZayav")),
                                          form.findChild<QPushButton *>(QStringLiteral("btPrintKvit")),
                                          form.findChild<QPushButton *>(QStringLiteral("btPrintDogovor")),
                                          form.findChild<QPushButton *>(QStringLiteral("btPrintSchet"))};
    for (QPushButton *b : buttons) {
        QVERIFY(b);
        QVERIFY(!b->isEnabled()); // nothing saved yet
    }
    // What a save leaves in the draft: the key of the trainee written.
    form.draft().saved_student_id = f.minor;
    // minor set to true makes the contract print as the three-party one, which the check for
    // "«Заказчик»" below confirms.
    form.draft().fields.minor = true;
    form.draft().fields.paymentPurpose = QStringLiteral("Обучение по программе категории B");
    // printPaper returns the saved file's path. The receipt's payment purpose is the one set in
    // the draft's fields.
    const QString receipt = form.printPaper(Paper::Receipt);
    QString err;
    const QString text = readBack(receipt, &err);
    QVERIFY2(text.contains(QStringLiteral("Назначение платежа: Обучение по программе категории B|")), qPrintable(err));
    QVERIFY(text.contains(QStringLiteral("Кузнецов Артём Игоревич")));
    const QString contract = form.printPaper(Paper::Contract);
    QVERIFY(readBack(contract, &err).contains(QStringLiteral("«Заказчик»")));
    // Each paper printed from the form is opened, in order.
    QCOMPARE(f.prompter.opened, QStringList({receipt, contract}));
}

QTEST_MAIN(TestEnrolmentDocuments)
#include "tst_enrolment_documents.moc"
