#include "ActFixture.h"

#include "certificates_registry/CertificateDocuments.h"
#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "db/TraineeRecord.h"
#include "documents/TextForms.h"

#include <QRegularExpression>
#include <QtTest>

using namespace RegistryDocs;
using ServiceAct::Subject;
using ServiceAct::Transmission;

Q_DECLARE_METATYPE(QList<ServiceAct::Subject>)
Q_DECLARE_METATYPE(ServiceAct::Transmission)
Q_DECLARE_METATYPE(RegistryDocs::Markers)

namespace {

Subject subject(const char *name, int theory, int practice, int attestation = 0)
{
    return { QString::fromUtf8(name), theory, practice, attestation };
}

// What a reader would take for a typing fault in a filled document.
QStringList faults(const QString &text)
{
    static const QList<std::pair<QRegularExpression, QString>> rules = {
        { QRegularExpression(QStringLiteral("  ")), QStringLiteral("double blank") },
        { QRegularExpression(QStringLiteral(" [,.;:)»]")), QStringLiteral("blank before punctuation") },
        { QRegularExpression(QStringLiteral("[(«] ")), QStringLiteral("blank after an opening bracket") },
        { QRegularExpression(QStringLiteral("[\"“”„]")), QStringLiteral("quote other than «»") },
        { QRegularExpression(QStringLiteral("(^|\n)[^\n]{0,40}: ?\n")),
            QStringLiteral("label without value") },
    };
    QStringList out;
    for (const auto &[re, what] : rules)
        for (auto it = re.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out << what + QStringLiteral(": ")
                    + text.mid(qMax(0, int(m.capturedStart()) - 30), 60)
                          .replace(QLatin1Char('\n'), QLatin1Char('|'));
        }
    return out;
}

// The lines of the document, one per paragraph or cell.
QStringList linesOf(const QString &text)
{
    QStringList out;
    for (const QString &l : text.split(QLatin1Char('\n')))
        out << l.trimmed();
    return out;
}

} // namespace

class TestServiceAct : public QObject
{
    Q_OBJECT
private slots:
    void hoursOfThePlan_data();
    void hoursOfThePlan();
    void planReadInTableOrder();
    void traineesNotExpelledByFamily();
    void templateHoldsItsMarkers();
    void actPrintsTheTraineesHours_data();
    void actPrintsTheTraineesHours();
    void addressEndsWhereTheRecordDoes_data();
    void addressEndsWhereTheRecordDoes();
    void basisDocumentInTheGenitive_data();
    void basisDocumentInTheGenitive();
    void optionalLinesGoWhenEmpty_data();
    void optionalLinesGoWhenEmpty();
    void refusedWithoutPriceOrPlan_data();
    void refusedWithoutPriceOrPlan();
    void filledFromDemoSchool_data();
    void filledFromDemoSchool();
};

void TestServiceAct::hoursOfThePlan_data()
{
    QTest::addColumn<QList<Subject>>("plan");
    QTest::addColumn<Transmission>("transmission");
    QTest::addColumn<int>("theory");
    QTest::addColumn<int>("practice");
    QTest::addColumn<int>("total");
    const auto M = Transmission::Manual;
    const auto A = Transmission::Automatic;
    const QList<Subject> example = ActFixture::examplePlan();
    QTest::newRow("example, manual") << example << M << 134 << 56 << 190;
    QTest::newRow("example, automatic") << example << A << 134 << 56 << 190;

    const QList<Subject> unequal = { subject("Основы управления транспортными средствами", 12, 1, 1),
        subject("Первая помощь при дорожно-транспортном происшествии", 8, 7, 1),
        subject("Вождение (механическая трансмиссия)", 0, 56),
        subject("Вождение (автоматическая трансмиссия)", 0, 54) };
    QTest::newRow("manual takes its own driving") << unequal << M << 30 << 56 << 86;
    QTest::newRow("automatic takes its own driving") << unequal << A << 30 << 54 << 84;

    // Driving split over several subjects per transmission: every one counts,
    // none of them lands in theory.
    const QList<Subject> several = { subject("Теоретические предметы", 120, 0),
        subject("Вождение на закрытой площадке (механическая трансмиссия)", 0, 16),
        subject("Вождение по учебным маршрутам (механическая трансмиссия)", 0, 38, 2),
        subject("Вождение на закрытой площадке (автоматическая трансмиссия)", 0, 14),
        subject("Вождение по учебным маршрутам (автоматическая трансмиссия)", 0, 36) };
    QTest::newRow("several manual subjects") << several << M << 120 << 56 << 176;
    QTest::newRow("several automatic subjects") << several << A << 120 << 50 << 170;

    // One subject for either transmission is counted once, for every trainee.
    const QList<Subject> both = { subject("Теоретические предметы", 134, 0),
        subject("Вождение (механическая или автоматическая трансмиссия)", 0, 56) };
    QTest::newRow("both words, manual") << both << M << 134 << 56 << 190;
    QTest::newRow("both words, automatic") << both << A << 134 << 56 << 190;

    const QList<Subject> mixed = { subject("Теоретические предметы", 100, 0),
        subject("Вождение: первоначальное обучение на механической и автоматической трансмиссии", 0, 10),
        subject("Вождение в городе (механическая трансмиссия)", 0, 50),
        subject("Вождение в городе (автоматическая трансмиссия)", 0, 48) };
    QTest::newRow("shared and own driving, manual") << mixed << M << 100 << 60 << 160;
    QTest::newRow("shared and own driving, automatic") << mixed << A << 100 << 58 << 158;

    const QList<Subject> simulator
        = { subject("Теоретические предметы", 100, 0), subject("Обучение вождению на тренажёре", 0, 4),
              subject("ВОЖДЕНИЕ С МЕХАНИЧЕСКОЙ ТРАНСМИССИЕЙ", 0, 52),
              subject("Вождение с автоматической трансмиссией", 0, 50) };
    QTest::newRow("driving without a transmission, capitals, manual") << simulator << M << 100 << 56 << 156;
    QTest::newRow("driving without a transmission, automatic") << simulator << A << 100 << 54 << 154;

    // Theory subjects may have practical classes: they stay theory.
    const QList<Subject> practicals
        = { subject("Первая помощь", 8, 7, 1), subject("Квалификационный экзамен", 2, 2) };
    QTest::newRow("no driving at all") << practicals << M << 20 << 0 << 20;
    QTest::newRow("empty plan") << QList<Subject>() << A << 0 << 0 << 0;
}

void TestServiceAct::hoursOfThePlan()
{
    QFETCH(QList<Subject>, plan);
    QFETCH(Transmission, transmission);
    QFETCH(int, theory);
    QFETCH(int, practice);
    QFETCH(int, total);
    const ServiceAct::Hours h = ServiceAct::hours(plan, transmission);
    QCOMPARE(h.theory, theory);
    QCOMPARE(h.practice, practice);
    QCOMPARE(h.total, total);
}

void TestServiceAct::planReadInTableOrder()
{
    ActFixture f;
    QVERIFY(f.isValid());
    const QList<Subject> example = ActFixture::examplePlan();
    const qint64 category = f.addCategory(QStringLiteral("Категория «B»"), example);
    f.addCategory(QStringLiteral("Категория «C»"), { subject("Чужой предмет", 5, 5) });
    QString error;
    const auto read = ServiceAct::plan(f.db(), int(category), &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->size(), example.size());
    for (int i = 0; i < example.size(); ++i) {
        QCOMPARE(read->at(i).name, example.at(i).name);
        QCOMPARE(read->at(i).hours(), example.at(i).hours());
    }
}

void TestServiceAct::traineesNotExpelledByFamily()
{
    ActFixture f;
    QVERIFY(f.isValid());
    const qint64 category = f.addCategory(QStringLiteral("Категория «B»"), ActFixture::examplePlan());
    const qint64 group = f.addGroupOf(QStringLiteral("7-Б"), category);
    const qint64 other = f.addGroupOf(QStringLiteral("8-Б"), category);
    const qint64 yakovleva = f.addPerson(group, { QStringLiteral("Яковлева") });
    ActFixture::Person expelled(QStringLiteral("Борисова"));
    expelled.expelled = true;
    f.addPerson(group, expelled);
    ActFixture::Person noPatronymic(QStringLiteral("Абрамова"));
    noPatronymic.name = QStringLiteral("Дарья");
    noPatronymic.otchestvo.clear();
    const qint64 abramova = f.addPerson(group, noPatronymic);
    f.addPerson(other, { QStringLiteral("Андреева") });
    QString error;
    const auto list = ServiceAct::trainees(f.db(), group, &error);
    QVERIFY2(list, qPrintable(error));
    QCOMPARE(list->size(), 2);
    QCOMPARE(list->at(0).id, abramova);
    QCOMPARE(list->at(0).name, QStringLiteral("Абрамова Дарья")); // no blank for the missing patronymic
    QCOMPARE(list->at(1).id, yakovleva);
    QCOMPARE(list->at(1).name, QStringLiteral("Яковлева Ольга Игоревна"));
}

void TestServiceAct::templateHoldsItsMarkers()
{
    const Markers expected = markers({ { "#место#", 1 }, { "#наименование_орг#", 1 }, { "#должность#", 2 },
        { "#ФИО_рук#", 1 }, { "#ФИО_обуч#", 2 }, { "#category#", 3 }, { "#adress_школа#", 1 },
        { "#doc_ruk#", 1 }, { "#кратко#", 1 }, { "#inn#", 1 }, { "#kpp#", 1 }, { "#bank#", 1 },
        { "#r_s#", 1 }, { "#bik#", 1 }, { "#k_s#", 1 }, { "#ogrn#", 1 }, { "#l_c#", 1 }, { "#oktmo#", 1 },
        { "#tel_1#", 1 }, { "#школа_email#", 1 }, { "#ФИ.О._ruk#", 1 }, { "#lic_number#", 1 },
        { "#date_lic#", 1 }, { "#month_lic#", 1 }, { "#year_lic#", 1 }, { "#кем_лицензия#", 1 },
        { "#срок_лицензии#", 1 }, { "#часов_теории#", 1 }, { "#часов#", 1 }, { "#часов_практики#", 1 },
        { "#date#", 1 }, { "#month#", 1 }, { "#year#", 4 }, { "#тел#", 1 }, { "#обуч_email#", 1 },
        { "#Ф_И_О_обуч#", 1 }, { "#адрес_обуч#", 1 }, { "#тип_документа#", 1 }, { "#серия#", 1 },
        { "#номер#", 1 }, { "#кем_выдан#", 1 }, { "#дата_выд#", 1 }, { "#дата_рож#", 1 }, { "#сумма#", 1 },
        { "#сумма_прописью#", 1 } });
    QCOMPARE(markersOf(ServiceAct::Template), expected);
}

// The hours land in their rows of the services table: theory, practice, total.
void TestServiceAct::actPrintsTheTraineesHours_data()
{
    QTest::addColumn<QList<Subject>>("plan");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QStringList>("rows"); // theory, practice, total
    QTest::newRow("example, manual") << ActFixture::examplePlan() << false
                                     << QStringList { "134", "56", "190" };
    QTest::newRow("example, automatic")
        << ActFixture::examplePlan() << true << QStringList { "134", "56", "190" };
    const QList<Subject> unequal = { subject("Теоретические предметы", 120, 10, 4),
        subject("Вождение (механическая трансмиссия)", 0, 58),
        subject("Вождение (автоматическая трансмиссия)", 0, 50) };
    QTest::newRow("unequal, manual") << unequal << false << QStringList { "134", "58", "192" };
    QTest::newRow("unequal, automatic") << unequal << true << QStringList { "134", "50", "184" };
}

void TestServiceAct::actPrintsTheTraineesHours()
{
    QFETCH(QList<Subject>, plan);
    QFETCH(bool, automatic);
    QFETCH(QStringList, rows);
    ActFixture f;
    QVERIFY(f.isValid());
    const qint64 group
        = f.addGroupOf(QStringLiteral("3-Б"), f.addCategory(QStringLiteral("Категория «B»"), plan));
    ActFixture::Person p { QStringLiteral("Орлова") };
    p.automatic = automatic;
    const qint64 student = f.addPerson(group, p);
    ServiceAct::Result r = ServiceAct::make(f.db(), student, QDate(2026, 3, 12));
    QVERIFY2(r.document, qPrintable(r.error + r.refusal));
    QString error;
    const QStringList lines = linesOf(fill(*r.document, f.folder.path(QStringLiteral("act.rtf")), &error));
    QVERIFY2(!lines.isEmpty(), qPrintable(error));
    const auto after = [&](const QString &label) {
        const int i = int(
            lines.indexOf(QRegularExpression(QRegularExpression::escape(label) + QStringLiteral(".*"))));
        return i >= 0 && i + 1 < lines.size() ? lines.at(i + 1) : QString();
    };
    QCOMPARE(after(QStringLiteral("Теоретическое обучение")), rows.at(0));
    QCOMPARE(after(QStringLiteral("Практическое обучение вождению")), rows.at(1));
    QCOMPARE(after(QStringLiteral("Всего по программе")), rows.at(2));
    QCOMPARE(leftovers(lines.join(QLatin1Char('\n'))), QStringList());
}

void TestServiceAct::addressEndsWhereTheRecordDoes_data()
{
    QTest::addColumn<QString>("korpus");
    QTest::addColumn<QString>("kvartira");
    QTest::addColumn<QString>("line");
    const QString street
        = QStringLiteral("Адрес места жительства: Тверская область, г. Тверь, ул. Советская, д. 21");
    QTest::newRow("house and flat") << ""
                                    << "14" << street + QStringLiteral(", кв. 14");
    QTest::newRow("no flat") << ""
                             << "" << street;
    QTest::newRow("building, no flat") << "2"
                                       << "" << street + QStringLiteral(", корп. 2");
    QTest::newRow("building and flat") << "2"
                                       << "5" << street + QStringLiteral(", корп. 2, кв. 5");
}

void TestServiceAct::addressEndsWhereTheRecordDoes()
{
    QFETCH(QString, korpus);
    QFETCH(QString, kvartira);
    QFETCH(QString, line);
    ActFixture f;
    QVERIFY(f.isValid());
    const qint64 group = f.addGroupOf(
        QStringLiteral("3-Б"), f.addCategory(QStringLiteral("Категория «B»"), ActFixture::examplePlan()));
    ActFixture::Person p { QStringLiteral("Орлова") };
    p.korpus = korpus;
    p.kvartira = kvartira;
    ServiceAct::Result r = ServiceAct::make(f.db(), f.addPerson(group, p), QDate(2026, 3, 12));
    QVERIFY2(r.document, qPrintable(r.error + r.refusal));
    QString error;
    const QStringList lines = linesOf(fill(*r.document, f.folder.path(QStringLiteral("act.rtf")), &error));
    QVERIFY2(
        lines.contains(line), qPrintable(lines.filter(QStringLiteral("Адрес места")).join(QLatin1Char('|'))));
}

void TestServiceAct::basisDocumentInTheGenitive_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("printed");
    QTest::newRow("charter") << "Устав"
                             << "на основании Устава и лицензии";
    QTest::newRow("lower case") << "устав"
                                << "на основании устава и лицензии";
    QTest::newRow("blanks around") << "  Устав "
                                   << "на основании Устава и лицензии";
}

void TestServiceAct::basisDocumentInTheGenitive()
{
    QFETCH(QString, stored);
    QFETCH(QString, printed);
    ActFixture f;
    QVERIFY(f.isValid());
    QVERIFY(
        f.exec(QStringLiteral("UPDATE SCHOOL SET school_ruk_doc = ?, school_ruk_dolj = ?, school_ruk_f = ?,"
                              " school_ruk_n = ?, school_ruk_o = ? WHERE school_id = 1"),
            { stored, QStringLiteral("Директор"), QStringLiteral("Лебедева"), QStringLiteral("Марина"),
                QStringLiteral("Сергеевна") }));
    const qint64 group = f.addGroupOf(
        QStringLiteral("3-Б"), f.addCategory(QStringLiteral("Категория «B»"), ActFixture::examplePlan()));
    ServiceAct::Result r
        = ServiceAct::make(f.db(), f.addPerson(group, { QStringLiteral("Орлова") }), QDate(2026, 3, 12));
    QVERIFY2(r.document, qPrintable(r.error + r.refusal));
    QString error;
    const QString text = fill(*r.document, f.folder.path(QStringLiteral("act.rtf")), &error);
    QVERIFY2(text.contains(QStringLiteral("действует Директор Лебедева Марина Сергеевна ") + printed),
        qPrintable(text.left(1200)));
    QVERIFY(text.contains(QStringLiteral("Директор _______________ Лебедева М. С.")));
}

// A requisite the school or the trainee lacks goes with its label; one that
// is there keeps its line.
void TestServiceAct::optionalLinesGoWhenEmpty_data()
{
    QTest::addColumn<QString>("statement"); // run before the act is made; "?" is the trainee
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("found"); // every line that starts with the label, in order
    const QString schoolMail = QStringLiteral("Эл. почта: info@school.example");
    const QString traineeMail = QStringLiteral("Эл. почта: olga@example.org");
    QTest::newRow("trainee without phone") << "UPDATE student SET student_sot_phone = '' WHERE student_id = ?"
                                           << "Телефон:" << QStringList();
    QTest::newRow("trainee with phone")
        << "UPDATE student SET student_sot_phone = '(915) 200-30-40' WHERE student_id = ?"
        << "Телефон:" << QStringList { "Телефон: +7 (915) 200-30-40" };
    QTest::newRow("trainee without e-mail") << "UPDATE student SET student_email = NULL WHERE student_id = ?"
                                            << "Эл. почта:" << QStringList { schoolMail };
    QTest::newRow("school without e-mail")
        << "UPDATE SCHOOL SET school_email = '' WHERE school_id = 1 OR ? = 0"
        << "Эл. почта:" << QStringList { traineeMail };
    QTest::newRow("both e-mails") << "UPDATE SCHOOL SET school_email = 'info@school.example' WHERE ? > 0"
                                  << "Эл. почта:" << QStringList { schoolMail, traineeMail };
    QTest::newRow("school without personal account") << "UPDATE SCHOOL SET school_lic_schet = '' WHERE ? > 0"
                                                     << "л/с" << QStringList();
    QTest::newRow("school with personal account")
        << "UPDATE SCHOOL SET school_lic_schet = '20456Ф71230' WHERE ? > 0"
        << "л/с" << QStringList { "л/с 20456Ф71230" };
    QTest::newRow("school without phone") << "UPDATE SCHOOL SET school_phone_1 = NULL WHERE ? > 0"
                                          << "Тел.:" << QStringList();
    QTest::newRow("school with phone") << "UPDATE SCHOOL SET school_phone_1 = '(4822) 33-44-55' WHERE ? > 0"
                                       << "Тел.:" << QStringList { "Тел.: +7 (4822) 33-44-55" };
}

void TestServiceAct::optionalLinesGoWhenEmpty()
{
    QFETCH(QString, statement);
    QFETCH(QString, label);
    QFETCH(QStringList, found);
    ActFixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.exec(QStringLiteral(
        "UPDATE SCHOOL SET school_email = 'info@school.example', school_phone_1 = '(4822) 33-44-55'"
        " WHERE school_id = 1")));
    const qint64 group = f.addGroupOf(
        QStringLiteral("3-Б"), f.addCategory(QStringLiteral("Категория «B»"), ActFixture::examplePlan()));
    const qint64 student = f.addPerson(group, { QStringLiteral("Орлова") });
    QVERIFY(f.exec(statement, { student }));
    ServiceAct::Result r = ServiceAct::make(f.db(), student, QDate(2026, 3, 12));
    QVERIFY2(r.document, qPrintable(r.error + r.refusal));
    QString error;
    const QStringList lines = linesOf(fill(*r.document, f.folder.path(QStringLiteral("act.rtf")), &error));
    QVERIFY2(!lines.isEmpty(), qPrintable(error));
    QCOMPARE(
        lines.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(label))), found);
    QVERIFY(!lines.contains(QStringLiteral("+7")));
    QCOMPARE(leftovers(lines.join(QLatin1Char('\n'))), QStringList());
}

void TestServiceAct::refusedWithoutPriceOrPlan_data()
{
    QTest::addColumn<int>("price");
    QTest::addColumn<bool>("plan");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("price zero") << 0 << true << ServiceAct::NoPriceText;
    QTest::newRow("no payment plan at all") << -1 << true << ServiceAct::NoPriceText;
    QTest::newRow("category without plan") << 42000 << false << ServiceAct::NoPlanText;
    QTest::newRow("price beyond words")
        << 2000000000 << true
        << "Стоимость обучения 2000000000 руб. не записывается прописью: акт не сформирован.";
}

void TestServiceAct::refusedWithoutPriceOrPlan()
{
    QFETCH(int, price);
    QFETCH(bool, plan);
    QFETCH(QString, refusal);
    ActFixture f;
    QVERIFY(f.isValid());
    const qint64 category
        = f.addCategory(QStringLiteral("Категория «B»"), plan ? ActFixture::examplePlan() : QList<Subject>());
    ActFixture::Person p { QStringLiteral("Орлова") };
    p.price = price;
    const ServiceAct::Result r = ServiceAct::make(
        f.db(), f.addPerson(f.addGroupOf(QStringLiteral("3-Б"), category), p), QDate(2026, 3, 12));
    QVERIFY(!r.document);
    QCOMPARE(r.refusal, refusal);
    QVERIFY(r.error.isEmpty());

    // A trainee who is gone is a failed read, not a refusal.
    const ServiceAct::Result gone = ServiceAct::make(f.db(), 987654, QDate(2026, 3, 12));
    QVERIFY(!gone.document);
    QVERIFY(gone.refusal.isEmpty());
    QVERIFY(!gone.error.isEmpty());
}

void TestServiceAct::filledFromDemoSchool_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::newRow("manual transmission") << false;
    QTest::newRow("automatic transmission") << true;
}

// A demo trainee of a category «B» group: the act reads as typed, with the
// trainee's own hours, the price in words and both parties' details.
void TestServiceAct::filledFromDemoSchool()
{
    QFETCH(bool, automatic);
    ActFixture f(true);
    QVERIFY(f.isValid());
    QString error;
    const auto row = Sql::row(f.db(),
        QStringLiteral(
            "SELECT s.student_id, o.oplata_money_total, g.category_tc_id FROM student s"
            " JOIN gruppa g ON g.gruppa_id = s.gruppa_id JOIN oplata o ON o.oplata_id = s.oplata_id"
            " JOIN category_tc c ON c.category_tc_id = g.category_tc_id"
            " WHERE c.category_tc_name = :cat AND s.student_med_akpp = :a AND s.student_deleted = 0"
            " AND g.gruppa_arhive = 0 ORDER BY s.student_id"),
        { { QStringLiteral("cat"), QStringLiteral("Категория «B»") },
            { QStringLiteral("a"), automatic ? 1 : 0 } },
        &error);
    QVERIFY2(row && !row->isEmpty(), qPrintable(error));
    const qint64 student = row->value(QStringLiteral("student_id")).toLongLong();
    const int price = row->value(QStringLiteral("oplata_money_total")).toInt();
    QVERIFY(price > 0);
    const auto plan = ServiceAct::plan(f.db(), row->value(QStringLiteral("category_tc_id")).toInt());
    QVERIFY(plan);
    const ServiceAct::Hours h
        = ServiceAct::hours(*plan, automatic ? Transmission::Automatic : Transmission::Manual);
    QVERIFY(h.practice > 0 && h.theory > h.practice);

    TraineeRecord t;
    QVERIFY(t.load(f.db(), int(student)));
    SchoolRecord school;
    QVERIFY(school.load(f.db()));

    ServiceAct::Result r = ServiceAct::make(f.db(), student, RegistryFixture::Today);
    QVERIFY2(r.document, qPrintable(r.error + r.refusal));
    const QString text = fill(*r.document, f.folder.path(QStringLiteral("act.rtf")), &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    if (const QString out = qEnvironmentVariable("TARVELIN_ACT_OUT"); !out.isEmpty())
        QFile::copy(f.folder.path(QStringLiteral("act.rtf")),
            out + (automatic ? "/act_auto.rtf" : "/act_manual.rtf"));
    QCOMPARE(leftovers(text), QStringList());
    QCOMPARE(faults(text), QStringList());
    const QStringList lines = linesOf(text);
    const QStringList expected = {
        QStringLiteral("«12» марта 2026 г."),
        QStringLiteral("Заказчик (Обучающийся): ") + t.fullName() + QLatin1Char('.'),
        QStringLiteral("_______________ ") + t.shortName(),
        QStringLiteral("Исполнитель: ") + CertificateDocuments::schoolTitle(school)
            + QStringLiteral(". От имени"),
        QStringLiteral("(Категория «B»)"),
        QString::number(price) + QStringLiteral(" руб. (") + *SumNumToFull(Kopecks { qint64(price) * 100 })
            + QStringLiteral(")."),
        QStringLiteral("Адрес места жительства: ") + t.address(),
        QStringLiteral("Паспорт серия ") + t.docSeries + QStringLiteral(" № ") + t.docNumber,
        QStringLiteral("Дата рождения: ") + TextForms::shortDate(t.birthday),
        QStringLiteral("ИНН ") + school.text("school_inn") + QStringLiteral(", КПП ")
            + school.text("school_kpp"),
        school.text("school_ruk_dolj") + QStringLiteral(" _______________ ") + school.headShortName(),
        QStringLiteral("срок действия лицензии: ") + school.text("license_life"),
    };
    for (const QString &e : expected)
        QVERIFY2(text.contains(e), qPrintable(e));
    QCOMPARE(text.count(QStringLiteral("«____» ________________ 2026 г.")), 3);
    const auto after = [&](const QString &label) {
        const int i = int(
            lines.indexOf(QRegularExpression(QRegularExpression::escape(label) + QStringLiteral(".*"))));
        return i >= 0 && i + 1 < lines.size() ? lines.at(i + 1) : QString();
    };
    QCOMPARE(after(QStringLiteral("Теоретическое обучение")), QString::number(h.theory));
    QCOMPARE(after(QStringLiteral("Практическое обучение вождению")), QString::number(h.practice));
    QCOMPARE(after(QStringLiteral("Всего по программе")), QString::number(h.total));
}

QTEST_MAIN(TestServiceAct)
#include "tst_service_act.moc"
