/*
 * Checks how the school summary is built and printed. SchoolSummary::replacements turns a school
 * row and a license row into an ordered list of marker and value pairs, licenseText builds the
 * licence line, and print fills the RTF template kept in the data folder and hands the result to
 * the prompter to open. The tests compare the marker order and the derived values, and match the
 * source template against that list and against the copy in resources. They then run print on a
 * fixture database seeded by fillSchool. Each test gets a fresh MainDbFixture from init, and
 * cleanup drops it.
 */
#include "MainDbFixture.h"

#include "common/DataFolder.h"
#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"
#include "reference/SchoolSummary.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The summary "Основные сведения об организации": values, the delivered
// template and the filled document.
class TestSchoolSummary : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_db = std::make_unique<MainDbFixture>(); QVERIFY(m_db->isValid()); }
    void cleanup() { m_db.reset(); }

    void replacementsInOrder();
    void recipientAddsAccountOnlyWhenThere_data();
    void recipientAddsAccountOnlyWhenThere();
    void licenseLine();
    void templateHoldsEveryMarkerAsOften();
    void templateIsDelivered();
    void printFillsEveryMarker();
    void printWithoutTemplateRefuses();

private:
    // Built from TARVELIN_SOURCE_DIR, so the template checks read the file kept beside the
    // sources. print reads its own copy under DataFolder, and the resources hold another.
    static QString sourceTemplate()
    {
        return QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + SchoolSummary::TemplatePath;
    }
    void fillSchool();
    std::unique_ptr<MainDbFixture> m_db;
};

namespace {

// Keys are column names of the SCHOOL table. replacements reads them as input and fillSchool
// writes them as columns, so the same map drives both the direct checks and the printed one.
QVariantMap sampleSchool()
{
    return {{QStringLiteral("school_legal_form"), QStringLiteral("Автономная некоммерческая организация")},
            {QStringLiteral("school_name"), QStringLiteral("Автошкола Старт")},
            {QStringLiteral("school_short_name"), QStringLiteral("АНО «Автошкола Старт»")},
            {QStringLiteral("school_ruk_dolj"), QStringLiteral("Директор")},
            {QStringLiteral("school_ruk_f"), QStringLiteral("Иванов")},
            {QStringLiteral("school_ruk_n"), QStringLiteral("Пётр")},
            {QStringLiteral("school_ruk_o"), QStringLiteral("Сергеевич")},
            {QStringLiteral("school_ruk_doc"), QStringLiteral("Устав")},
            {QStringLiteral("school_legal_address"), QStringLiteral("625000, г. Тюмень, ул. Республики, д. 1")},
            {QStringLiteral("school_fact_adress"), QStringLiteral("625000, г. Тюмень, ул. Мира, д. 2")},
            {QStringLiteral("school_inn"), QStringLiteral("7203123456")},
            {QStringLiteral("school_kpp"), QStringLiteral("720301001")},
            {QStringLiteral("school_ruk_oktmo"), QStringLiteral("71701000")},
            {QStringLiteral("school_okpo"), QStringLiteral("12345678")},
            {QStringLiteral("school_okved"), QStringLiteral("85.42.1")},
            {QStringLiteral("school_bank_name"), QStringLiteral("Западно-Сибирский банк ПАО Сбербанк")},
            {QStringLiteral("school_ras_schet"), QStringLiteral("40703810567100001234")},
            {QStringLiteral("school_bank_bik"), QStringLiteral("047102651")},
            {QStringLiteral("school_korr_schet"), QStringLiteral("30101810800000000651")},
            {QStringLiteral("school_ogrn"), QStringLiteral("1027200123456")},
            {QStringLiteral("school_poluchatel"), QStringLiteral("УФК по Тюменской области")},
            {QStringLiteral("school_lic_schet"), QStringLiteral("20676Х12345")},
            {QStringLiteral("school_kbk"), QStringLiteral("00000000000000000130")},
            {QStringLiteral("school_phone_1"), QStringLiteral("(345) 212-34-56")},
            {QStringLiteral("school_fax"), QStringLiteral("(345) 212-34-57")},
            {QStringLiteral("school_email"), QStringLiteral("start@example.ru")},
            {QStringLiteral("school_www"), QStringLiteral("www.start72.ru")}};
}

// license_date_giving is a QDate rather than text; licenseText is expected to render it as
// day.month.year.
QVariantMap sampleLicense()
{
    return {{QStringLiteral("license_series"), QStringLiteral("72Л01")},
            {QStringLiteral("license_number"), QStringLiteral("0001234")},
            {QStringLiteral("license_reg_number"), QStringLiteral("345")},
            {QStringLiteral("license_agency"), QStringLiteral("Департамент образования и науки Тюменской области")},
            {QStringLiteral("license_date_giving"), QDate(2016, 3, 14)},
            {QStringLiteral("license_life"), QStringLiteral("бессрочно")}};
}

// Returns the value of the marker's nth occurrence, counting from zero. Because && evaluates nth--
// only after a marker matches, only matching entries count down: with nth 1 the first match sees 1
// and moves on, and the second sees 0 and is returned. The placeholder text makes a missing marker
// fail the comparison visibly instead of matching an expected empty string.
QString replacedValue(const QList<SchoolSummary::Replacement> &list, const QString &marker, int nth = 0)
{
    for (const SchoolSummary::Replacement &r : list)
        if (r.marker == marker && nth-- == 0)
            return r.value;
    return QStringLiteral("<none>");
}

} // namespace

void TestSchoolSummary::replacementsInOrder()
{
    const QList<SchoolSummary::Replacement> list = SchoolSummary::replacements({sampleSchool(), sampleLicense()});
    QStringList markers;
    for (const SchoolSummary::Replacement &r : list)
        markers << r.marker;
    // The whole sequence is compared, repeats included. #должность# appears three times and
    // #октмо# twice because each entry fills one occurrence in the template, so order among
    // repeats matters.
    const QStringList expected = QStringLiteral(
        "#название_организации# #полное_наименование# #сокр_наименование# #должность# #должность# "
        "#должность# #ФИО# #Ф_И_О# #документ_рук# #юр_адрес# #факт_адрес# #инн# #кпп# #октмо# #окпо# "
        "#оквэд# #банк# #р_с# #бик# #к_с# #огрн# #октмо# #получатель_платежа# #кбк# #тел# #факс# "
        "#e-mail# #www# #лицензия#").split(QLatin1Char(' '));
    QCOMPARE(markers, expected);

    // The full name joins the legal form and the name in guillemets, and both of the first two
    // markers take this same text.
    const QString full = QStringLiteral("Автономная некоммерческая организация «Автошкола Старт»");
    QCOMPARE(replacedValue(list, QStringLiteral("#название_организации#")), full);
    QCOMPARE(replacedValue(list, QStringLiteral("#полное_наименование#")), full);
    QCOMPARE(replacedValue(list, QStringLiteral("#должность#"), 0), QStringLiteral("Директор"));
    // The second occurrence takes a different word form than the first and third, which is why the
    // occurrence index is checked.
    QCOMPARE(replacedValue(list, QStringLiteral("#должность#"), 1), QStringLiteral("Директора"));
    QCOMPARE(replacedValue(list, QStringLiteral("#должность#"), 2), QStringLiteral("Директор"));
    // Both name forms start with a space, and the short one reduces the first name and patronymic
    // to initials.
    QCOMPARE(replacedValue(list, QStringLiteral("#ФИО#")), QStringLiteral(" Иванов Пётр Сергеевич"));
    QCOMPARE(replacedValue(list, QStringLiteral("#Ф_И_О#")), QStringLiteral(" Иванов П. С."));
    // The second #октмо# repeats the same school_ruk_oktmo value as the first.
    QCOMPARE(replacedValue(list, QStringLiteral("#октмо#"), 1), QStringLiteral("71701000"));
    QCOMPARE(replacedValue(list, QStringLiteral("#огрн#")), QStringLiteral("1027200123456"));
    QCOMPARE(replacedValue(list, QStringLiteral("#тел#")), QStringLiteral("(345) 212-34-56"));
    QCOMPARE(replacedValue(list, QStringLiteral("#e-mail#")), QStringLiteral("start@example.ru"));
}

// An empty account must leave the recipient without the account suffix, comma included.
void TestSchoolSummary::recipientAddsAccountOnlyWhenThere_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("expected");
    QTest::newRow("with account") << "20676Х12345" << "УФК по Тюменской области, лицевой счет: 20676Х12345";
    QTest::newRow("without account") << "" << "УФК по Тюменской области";
}

void TestSchoolSummary::recipientAddsAccountOnlyWhenThere()
{
    QFETCH(QString, account);
    QFETCH(QString, expected);
    QVariantMap school = sampleSchool();
    // insert replaces the account already in the sample, so each data row changes just that key.
    school.insert(QStringLiteral("school_lic_schet"), account);
    QCOMPARE(replacedValue(SchoolSummary::replacements({school, sampleLicense()}),
                           QStringLiteral("#получатель_платежа#")),
             expected);
}

void TestSchoolSummary::licenseLine()
{
    // The expected line keeps two spaces between the agency and the issue date, exactly as
    // licenseText joins them.
    QCOMPARE(SchoolSummary::licenseText(sampleLicense()),
             QStringLiteral("Серия 72Л01 № 0001234, рег. номер 345, выдана: Департамент образования и "
                            "науки Тюменской области  14.03.2016, срок действия - бессрочно"));
}

void TestSchoolSummary::templateHoldsEveryMarkerAsOften()
{
    QFile f(sourceTemplate());
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    RtfDocument doc;
    QString why;
    // why receives the parser's reason when the file cannot be read as RTF.
    QVERIFY2(doc.read(f.readAll(), &why), qPrintable(why));

    QMap<QString, int> wanted;
    // replacements is called with empty maps because the list of markers does not depend on the
    // data; each marker is counted once per entry.
    for (const SchoolSummary::Replacement &r : SchoolSummary::replacements({}))
        ++wanted[r.marker];
    // Counted on the visible text: every marker stands whole in one run,
    // and as often as it is filled.
    for (auto it = wanted.begin(); it != wanted.end(); ++it)
        QCOMPARE(int(doc.text().count(it.key())), it.value());
    // Nothing else in the template looks like a marker.
    for (const TemplateMarkers::Count &c : TemplateMarkers::list(doc))
        QVERIFY2(wanted.contains(c.marker), qPrintable(c.marker));
    // The heading shows that the right template was read, not just one that happens to hold the
    // markers.
    QVERIFY(doc.text().contains(QStringLiteral("ОСНОВНЫЕ СВЕДЕНИЯ ОБ ОРГАНИЗАЦИИ")));
}

void TestSchoolSummary::templateIsDelivered()
{
    // The resource copy under :/templates/ must equal the source file byte for byte.
    QFile delivered(QStringLiteral(":/templates/") + SchoolSummary::TemplatePath);
    QVERIFY(delivered.open(QIODevice::ReadOnly));
    QFile source(sourceTemplate());
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(delivered.readAll(), source.readAll());
}

// Writes every sample key as a column of the school row with id 1 and the license row with id 1,
// one UPDATE per column. The fixture must already hold those rows, since an UPDATE that matches no
// row changes nothing. Key names go into the SQL as text, so they have to be real column names.
void TestSchoolSummary::fillSchool()
{
    const QVariantMap s = sampleSchool();
    for (auto it = s.begin(); it != s.end(); ++it)
        QVERIFY(m_db->exec(QStringLiteral("UPDATE SCHOOL SET %1 = ? WHERE school_id = 1").arg(it.key()), {it.value()}));
    const QVariantMap l = sampleLicense();
    for (auto it = l.begin(); it != l.end(); ++it)
        QVERIFY(m_db->exec(QStringLiteral("UPDATE license SET %1 = ? WHERE license_id = 1").arg(it.key()), {it.value()}));
}

void TestSchoolSummary::printFillsEveryMarker()
{
    fillSchool();
    // print reads the template from the data folder, so the test copies it there first.
    // QFile::copy does not overwrite, so a file already at the target makes this check fail.
    const QString target = DataFolder::path(SchoolSummary::TemplatePath);
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    QVERIFY(QFile::copy(sourceTemplate(), target));
    // The template's bytes are kept so the end of the test can show that print wrote elsewhere.
    const QByteArray before = [&] { QFile f(target); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    // print returns the path of the filled file, or an empty string when it refuses.
    const QString made = SchoolSummary::print(m_db->db());
    QVERIFY(!made.isEmpty());
    // Exactly one file is opened, the one returned, and no message is shown.
    QCOMPARE(m_db->prompter.opened, QStringList{made});
    QVERIFY(m_db->prompter.messages().isEmpty());
    // The filled file lands in the temporary directory, not next to the template.
    QVERIFY(QFileInfo(made).absolutePath() == QFileInfo(DataFolder::tempDir()).absoluteFilePath());

    QFile out(made);
    QVERIFY(out.open(QIODevice::ReadOnly));
    RtfDocument doc;
    QString why;
    QVERIFY2(doc.read(out.readAll(), &why), qPrintable(why));
    // No '#' is left anywhere, so every marker was replaced.
    QVERIFY2(!doc.text().contains(QLatin1Char('#')), qPrintable(doc.text()));
    QVERIFY(TemplateMarkers::list(doc).isEmpty());
    const QString text = doc.text();
    for (const QString &value : {QStringLiteral("Автономная некоммерческая организация «Автошкола Старт»"),
                                 QStringLiteral("Фамилия, имя, отчество Директора"),
                                 QStringLiteral(" Иванов Пётр Сергеевич"), QStringLiteral(" Иванов П. С."),
                                 QStringLiteral("УФК по Тюменской области, лицевой счет: 20676Х12345"),
                                 QStringLiteral("start@example.ru"), QStringLiteral("www.start72.ru"),
                                 SchoolSummary::licenseText(sampleLicense())})
        QVERIFY2(text.contains(value), qPrintable(value));
    // The OKTMO code is printed once for each of its two markers.
    QCOMPARE(int(text.count(QStringLiteral("71701000"))), 2);

    // The template itself is never changed.
    QFile again(target);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), before);
}

void TestSchoolSummary::printWithoutTemplateRefuses()
{
    fillSchool();
    // This test copies no template into the data folder, so print must refuse and return an empty
    // path.
    QVERIFY(SchoolSummary::print(m_db->db()).isEmpty());
    QCOMPARE(m_db->prompter.boxes.size(), 1);
    QCOMPARE(m_db->prompter.boxes[0].text, QStringLiteral("Файл шаблона не найден!"));
    QCOMPARE(m_db->prompter.boxes[0].caption, QStringLiteral("Внимание!"));
    QVERIFY(m_db->prompter.opened.isEmpty());
    // On refusal nothing is written: the temporary directory either does not exist or is empty.
    QVERIFY(!QDir(DataFolder::tempDir()).exists() || QDir(DataFolder::tempDir()).isEmpty());
}

QTEST_GUILESS_MAIN(TestSchoolSummary)
#include "tst_school_summary.moc"
