/*
 * Checks the group order and trainee card documents against the demonstration school. Each shipped
 * template must hold exactly its expected markers, and filled documents must contain the expected
 * text with no marker left. Photographs, certificate numbers and commission members must be
 * rendered as required, and trainee lists must skip deleted trainees. Each document is built
 * through a Build function, written to RTF by save, then read back into plain text with one line
 * per paragraph or cell and searched for expected fragments. Most tests make their own
 * OrdersFixture, so database changes stay within one test.
 */
#include "OrdersFixture.h"

#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"
#include "group_documents/orders/GroupOrders.h"
#include "group_documents/orders/OrderGroup.h"
#include "group_documents/orders/TraineeCards.h"

#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

namespace {

using Build = std::function<std::optional<DocumentFill>(OrdersFixture &, QString *)>;
using Markers = QMap<QString, int>;

// A saved document both as raw RTF, used to look for pictures, and as text for matching content.
struct Output
{
    QByteArray rtf;
    QString text; // one line per paragraph and per cell
};

// Saves the document to path, optionally keeps a copy, then reads the file back. A failed save
// only gives a warning, so the caller sees empty output and fails its own check.
Output save(DocumentFill &doc, const QString &path)
{
    QString error;
    if (!doc.saveAs(path, &error))
        qWarning("%s", qPrintable(error));
    // Kept for a look in a word processor when TARVELIN_ORDERS_OUT names a folder.
    if (const QString keep = qEnvironmentVariable("TARVELIN_ORDERS_OUT"); !keep.isEmpty()) {
        QDir().mkpath(keep);
        // The copy is named after the test function and data tag, with spaces turned into
        // underscores and colons dropped. For example, function filledFromDemoSchool with tag
        // "calendar, category 1" gives filledFromDemoSchool-calendar,_category_1.rtf.
        const QString name = keep + QLatin1Char('/') + QString::fromUtf8(QTest::currentTestFunction()) + QLatin1Char('-')
            + QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(':'))
            + QStringLiteral(".rtf");
        // QFile::copy does not overwrite, so an earlier copy with the same name is removed first.
        QFile::remove(name);
        QFile::copy(path, name);
    }
    Output out;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        out.rtf = f.readAll();
    RtfDocument read;
    read.read(out.rtf);
    out.text = read.text();
    // Every break kind becomes a newline, so tests can match a cell or paragraph by surrounding it
    // with newlines.
    for (QChar &c : out.text)
        if (c == QChar(RtfDocument::ParagraphBreak) || c == QChar(RtfDocument::LineBreak)
            || c == QChar(RtfDocument::CellEnd) || c == QChar(RtfDocument::PageBreak))
            c = QLatin1Char('\n');
    return out;
}

// Reads marker counts straight from the source tree's template, not the data folder copy. On
// failure it warns and returns an empty map, which then fails the comparison.
Markers markersOf(const QString &relative)
{
    QList<TemplateMarkers::Count> list;
    QString error;
    if (!TemplateMarkers::listFile(QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + relative, &list, &error))
        qWarning("%s", qPrintable(error));
    Markers m;
    for (const auto &c : list)
        m.insert(c.marker, c.count);
    return m;
}

// Adds one to the count of each name on top of more, so a name given twice counts 2. For example,
// the two #cat# entries make #cat# map to 2.
Markers once(std::initializer_list<const char *> names, Markers more = {})
{
    for (const char *n : names)
        more.insert(QString::fromUtf8(n), more.value(QString::fromUtf8(n)) + 1);
    return more;
}

// The first column of every row.
QList<QVariant> column(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    // Binds are positional, in the order given.
    for (const QVariant &b : binds)
        q.addBindValue(b);
    QList<QVariant> out;
    // A failed query gives a warning and an empty list.
    if (!q.exec())
        qWarning("%s", qPrintable(q.lastError().text()));
    while (q.next())
        out << q.value(0);
    return out;
}

} // namespace

// Registration lets the data columns carry Build functions and marker maps.
Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(Markers)

class TestGroupOrders : public QObject
{
    Q_OBJECT
private slots:
    void templatesHoldTheirMarkers_data();
    void templatesHoldTheirMarkers();
    void filledFromDemoSchool_data();
    void filledFromDemoSchool();
    void photographLandsInThePaper_data();
    void photographLandsInThePaper();
    void certificateNumberPadded_data();
    void certificateNumberPadded();
    void cardCertificateFields_data();
    void cardCertificateFields();
    void ordersListCurrentTraineesWithTheirOwnCertificates();
    void groupWithoutTraineesGivesHeaderOnly();
    void drivingBookByCategory_data();
    void drivingBookByCategory();
    void commissionMembers_data();
    void commissionMembers();
    void expulsionByKeys();
};

void TestGroupOrders::templatesHoldTheirMarkers_data()
{
    // Each row pairs a template path, relative to the templates folder, with the exact count of
    // each marker that template must hold.
    QTest::addColumn<QString>("file");
    QTest::addColumn<Markers>("expected");

    QTest::newRow("driver card") << TraineeCards::DriverCardTemplate
                                 << once({ "#фото#", "#Фамилия#", "#Имя#", "#Отчество#", "#Дата_рождения#",
                                        "#место_рождения#", "#adress#", "#пас_сер#", "#пас_ном#", "#пас_выдан#",
                                        "#med#", "#серия_свид#", "#номер_свид#", "#date#", "#month#", "#year#",
                                        "#номер_группы#", "#category#" });
    // All six driving-book templates share one marker set; their rows are named after each file's
    // base name.
    const Markers book = once({ "#фото#", "#ФИО_инструктора#", "#машина#", "#номер_ТС#", "#номер_группы#",
        "#дата_начало#", "#дата_конец#", "#ФИО_обучаемого#", "#телефон#", "#трансмиссия#", "#cat#", "#cat#",
        "#назв_организации#", "#должность#", "#ФИО_рук#", "#ФИО_рук#" });
    for (int category : { 1, 2, 3, 4, 5, 14 }) {
        const QString file = TraineeCards::drivingBookTemplate(category);
        QTest::newRow(qPrintable(QFileInfo(file).baseName())) << file << book;
    }
    QTest::newRow("exam admission")
        << GroupOrders::ExamAdmissionTemplate
        << once({ "#Gruppa_number#", "#таблица#", "#date#", "#month#", "#year#", "#year#", "#year#", "#year#",
               "#gruppa_vid#", "#date1#", "#month1#", "#year1#", "#date2#", "#month2#", "#year2#", "#дни#",
               "#time1#", "#time4#", "#должность#", "#nas_punkt#", "#назв_школы#", "#ФИО_рук#", "#category#" });
    QTest::newRow("graduation")
        << GroupOrders::GraduationTemplate
        << once({ "#Gruppa_number#", "#Gruppa_number#", "#таблица#", "#date#", "#month#", "#year#", "#year#",
               "#year#", "#группа_вид#", "#date1#", "#month1#", "#year1#", "#date2#", "#month2#", "#year2#",
               "#должность#", "#назв_школы#", "#ФИО_рук#", "#category#" });
    QTest::newRow("expulsion")
        << GroupOrders::ExpulsionTemplate
        << once({ "#Gruppa_number#", "#Gruppa_number#", "#причина#", "#student#", "#student#", "#date#", "#month#",
               "#year#", "#year#", "#year#", "#группа_вид#", "#должность#", "#назв_школы#", "#ФИО_рук#",
               "#category#" });
    QTest::newRow("write-off act") << GroupOrders::WriteOffTemplate
                                   << once({ "#должность#", "#назв_школы#", "#ФИО_рук#", "#date#", "#month#", "#year#" });
    QTest::newRow("attestation") << GroupOrders::AttestationTemplate
                                 << once({ "#сокр_наименование#", "#должность#", "#ФИО_рук#" });
    const Markers calendarNoCity = once({ "#gruppa#", "#date1#", "#month1#", "#year1#", "#date2#", "#month2#",
        "#year2#", "#дата_навык#", "#дата_квал_эк#", "#дата_1_этап#", "#председатель#", "#члены#", "#дни#",
        "#time1#", "#time2#", "#time3#", "#time4#", "#категория#", "#категория#", "#должность#", "#назв_школы#",
        "#ФИО_рук#" });
    // The city-driving calendar holds the no-city markers plus one each of #дата_город# and
    // #дата_2_этап#.
    QTest::newRow("calendar") << GroupOrders::CalendarTemplate
                              << once({ "#дата_город#", "#дата_2_этап#" }, calendarNoCity);
    QTest::newRow("calendar without city driving") << GroupOrders::CalendarTemplateNoCity << calendarNoCity;
}

void TestGroupOrders::templatesHoldTheirMarkers()
{
    QFETCH(QString, file);
    QFETCH(Markers, expected);
    // An exact map comparison, so an extra, missing or differently repeated marker fails.
    QCOMPARE(markersOf(file), expected);
}

void TestGroupOrders::filledFromDemoSchool_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QStringList>("present"); // %1 group number, %2 school short name

    const QDate today = OrdersFixture::Today;
    // Each row's build picks its group or trainee inside the fresh fixture. The present list holds
    // text that must appear once %1 and %2 are substituted.
    QTest::newRow("driver card") << Build([](OrdersFixture &f, QString *e) {
        return TraineeCards::driverCard(f.db(), f.traineeOf(f.anyGroup()), e);
    }) << QStringList { QStringLiteral("ВОДИТЕЛЬСКАЯ КАРТОЧКА"), QStringLiteral("%1") };
    for (int category : { 1, 2, 3, 4, 5, 14 })
        QTest::newRow(qPrintable(QStringLiteral("driving book, category %1").arg(category)))
            << Build([category](OrdersFixture &f, QString *e) -> std::optional<DocumentFill> {
                   // The group's category is set before the trainee is taken, so the document uses
                   // that category's template.
                   const int g = f.groupOf(category);
                   return TraineeCards::drivingBook(
                       f.db(), f.traineeOf(g), { QStringLiteral("Петров Петр Петрович"), QStringLiteral("Лада Веста"),
                                                   QStringLiteral("А123ВС69") }, e);
               })
            << QStringList { QStringLiteral("%2"), QStringLiteral("Мастер производственного обучения вождению: Петров Петр Петрович"),
                   QStringLiteral("государственный регистрационный знак: А123ВС69") };
    QTest::newRow("exam admission") << Build([today](OrdersFixture &f, QString *e) {
        return GroupOrders::examAdmission(f.db(), f.anyGroup(), today, e);
    }) << QStringList { QStringLiteral("учебной группы № %1"), QStringLiteral("«12» марта 2026 г.") };
    QTest::newRow("graduation") << Build([today](OrdersFixture &f, QString *e) {
        return GroupOrders::graduation(f.db(), f.anyGroup(), today, e);
    }) << QStringList { QStringLiteral("О выпуске учебной группы № %1"), QStringLiteral("ПРИКАЗЫВАЮ:") };
    QTest::newRow("expulsion") << Build([today](OrdersFixture &f, QString *e) {
        return GroupOrders::expulsion(
            f.db(), QList<int> { f.traineeOf(f.anyGroup()) }, QStringLiteral("по собственному желанию"), today, e);
    }) << QStringList { QStringLiteral("причина отчисления): по собственному желанию"), QStringLiteral("%2") };
    QTest::newRow("write-off act") << Build([today](OrdersFixture &f, QString *e) {
        return GroupOrders::writeOffAct(f.db(), today, e);
    }) << QStringList { QStringLiteral("«12» марта 2026 г."), QStringLiteral("%2") };
    QTest::newRow("attestation") << Build([](OrdersFixture &f, QString *e) {
        return GroupOrders::attestationOrder(f.db(), e);
    }) << QStringList { QStringLiteral("%2"), QStringLiteral("ПОЛОЖЕНИЕ") };
    for (int category : { 1, 2 })
        QTest::newRow(qPrintable(QStringLiteral("calendar, category %1").arg(category)))
            << Build([category](OrdersFixture &f, QString *e) -> std::optional<DocumentFill> {
                   GroupOrders::CalendarChoice c;
                   // Five dates are given. The first, 1 April 2026, is expected as a cell or
                   // paragraph of its own.
                   c.dates = { QDate(2026, 4, 1), QDate(2026, 4, 20), QDate(2026, 5, 5), QDate(2026, 4, 15),
                       QDate(2026, 5, 1) };
                   c.chairman = QStringLiteral("Иванов Иван Иванович");
                   c.members = { QStringLiteral("Сидоров Сидор Сидорович") };
                   const int g = f.groupOf(category);
                   return GroupOrders::calendarSchedule(f.db(), g, c, e);
               })
            << QStringList { QStringLiteral("учебной группы № %1"), QStringLiteral("\n 01 апреля 2026 г.\n"),
                   QStringLiteral("Члены комиссии: Сидоров Сидор Сидорович.") };
}

void TestGroupOrders::filledFromDemoSchool()
{
    QFETCH(Build, build);
    QFETCH(QStringList, present);
    // A fresh fixture per row keeps one row's category changes out of the next.
    OrdersFixture f;
    QVERIFY(f.isValid());
    QString error;
    std::optional<DocumentFill> doc = build(f, &error);
    QVERIFY2(doc, qPrintable(error));
    const Output out = save(*doc, f.folder.path(QStringLiteral("out.rtf")));
    QVERIFY2(!out.text.isEmpty(), "no document written");
    // A leftover # means a marker was not replaced; the failure shows the 80 characters around it.
    QVERIFY2(!out.text.contains(QLatin1Char('#')), qPrintable(out.text.mid(out.text.indexOf(QLatin1Char('#')) - 40, 80)));
    // The group the document is about: the first recorded in the document's own group fields.
    const QString school = f.value(QStringLiteral("SELECT school_short_name FROM SCHOOL WHERE school_id = 1")).toString();
    QVERIFY(!school.isEmpty());
    // Every group number is collected, since a %1 fragment passes if it matches any of them. The
    // test need not know which group the builder chose.
    const QStringList numbers = [&] {
        QStringList n;
        for (const QVariant &v : column(f.db(), QStringLiteral("SELECT gruppa_number FROM gruppa")))
            n << v.toString();
        return n;
    }();
    for (const QString &p : present) {
        if (p.contains(QStringLiteral("%1"))) {
            bool found = false;
            for (const QString &n : numbers)
                found = found || out.text.contains(QString(p).replace(QStringLiteral("%1"), n));
            QVERIFY2(found, qPrintable(p));
        } else {
            // Fragments without %1 must appear verbatim after the school's short name replaces %2.
            QVERIFY2(out.text.contains(QString(p).replace(QStringLiteral("%2"), school)), qPrintable(p));
        }
    }
    // Doubled spaces, a space before a comma or full stop, a space after an opening bracket and
    // straight double quotes each fail the row. The message shows the text around the first such
    // match, with the start clamped at 0.
    for (const char *fault : { "  ", " ,", " .", "( ", "\"" })
        QVERIFY2(!out.text.contains(QString::fromUtf8(fault)),
            qPrintable(QStringLiteral("«%1» near: %2")
                    .arg(QString::fromUtf8(fault),
                        out.text.mid(qMax(0, int(out.text.indexOf(QString::fromUtf8(fault))) - 40), 80))));
}

void TestGroupOrders::photographLandsInThePaper_data()
{
    // book picks the driving book over the driver card; ownPhoto decides whether the file named on
    // the trainee exists.
    QTest::addColumn<bool>("book");
    QTest::addColumn<bool>("ownPhoto");
    QTest::newRow("card, own photograph") << false << true;
    QTest::newRow("card, no photograph: the blank picture") << false << false;
    QTest::newRow("driving book, own photograph") << true << true;
}

void TestGroupOrders::photographLandsInThePaper()
{
    QFETCH(bool, book);
    QFETCH(bool, ownPhoto);
    OrdersFixture f;
    QVERIFY(f.isValid());
    const int group = f.groupOf(2);
    const int student = f.traineeOf(group);
    QVERIFY(student);
    const QString number = f.value(QStringLiteral("SELECT gruppa_number FROM gruppa WHERE gruppa_id = ?"), { group }).toString();
    // The photograph has distinctive dimensions so they can be recognised in the RTF picture
    // header.
    QImage photo(301, 397, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    // The file goes under photo/<group number>; the test expects the document to find it there by
    // the name stored on the trainee.
    const QString folder = DataFolder::path(QStringLiteral("photo/") + number);
    QDir().mkpath(folder);
    QVERIFY(photo.save(folder + QStringLiteral("/own.png")));
    // gone.png names a file that does not exist, so the blank no_photo.png from the copied photo
    // tree must appear instead.
    QVERIFY(f.exec(QStringLiteral("UPDATE student SET student_photo = ? WHERE student_id = ?"),
        { ownPhoto ? QStringLiteral("own.png") : QStringLiteral("gone.png"), student }));
    const QImage blank(DataFolder::path(QStringLiteral("photo/no_photo.png")));
    QVERIFY(!blank.isNull());

    QString error;
    // The driving book gets empty instructor details here because only the picture is checked.
    std::optional<DocumentFill> doc = book ? TraineeCards::drivingBook(f.db(), student, {}, &error)
                                           : TraineeCards::driverCard(f.db(), student, &error);
    QVERIFY2(doc, qPrintable(error));
    const Output out = save(*doc, f.folder.path(QStringLiteral("paper.rtf")));
    // Exactly one picture, whose width and height must match either the own photograph or the
    // blank.
    QCOMPARE(out.rtf.count("{\\pict"), 1);
    const QByteArray size = ownPhoto ? QByteArray("\\picw301\\pich397")
                                     : "\\picw" + QByteArray::number(blank.width()) + "\\pich"
            + QByteArray::number(blank.height());
    QVERIFY2(out.rtf.contains(size), size.constData());
    QVERIFY(!out.text.contains(QStringLiteral("#фото#")));
}

void TestGroupOrders::certificateNumberPadded_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("printed");
    // Numbers shorter than eight digits are left-padded with zeros, so 123 becomes 00000123. Eight
    // or more digits stay unchanged, and an empty number stays empty.
    QTest::newRow("short") << "123" << "00000123";
    QTest::newRow("eight") << "12345678" << "12345678";
    QTest::newRow("longer") << "123456789" << "123456789";
    QTest::newRow("none") << "" << "";
}

void TestGroupOrders::certificateNumberPadded()
{
    QFETCH(QString, number);
    QFETCH(QString, printed);
    QCOMPARE(TraineeCards::certificateNumber(number), printed);
}

void TestGroupOrders::cardCertificateFields_data()
{
    QTest::addColumn<bool>("issued");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // With a certificate, the series, padded number and date follow one another as separate cells.
    // Without one, the cells after the issue-date label are blank and neither a zero number nor
    // the series is printed.
    QTest::newRow("with certificate") << true
                                      << QStringList { QStringLiteral("\nАБ\n00000123\n10 февраля 2026\n") }
                                      << QStringList {};
    QTest::newRow("without certificate: blank fields")
        << false << QStringList { QStringLiteral("Дата выдачи\n\n\n \n") }
        << QStringList { QStringLiteral("00000000"), QStringLiteral("АБ\n") };
}

void TestGroupOrders::cardCertificateFields()
{
    QFETCH(bool, issued);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    OrdersFixture f;
    QVERIFY(f.isValid());
    const int student = f.traineeOf(f.anyGroup());
    if (issued)
        f.giveCertificate(student, QStringLiteral("АБ"), 123, QDate(2026, 2, 10));
    QString error;
    std::optional<DocumentFill> doc = TraineeCards::driverCard(f.db(), student, &error);
    QVERIFY2(doc, qPrintable(error));
    const Output out = save(*doc, f.folder.path(QStringLiteral("card.rtf")));
    for (const QString &p : present)
        QVERIFY2(out.text.contains(p), qPrintable(p));
    for (const QString &a : absent)
        QVERIFY2(!out.text.contains(a), qPrintable(a));
}

void TestGroupOrders::ordersListCurrentTraineesWithTheirOwnCertificates()
{
    OrdersFixture f;
    QVERIFY(f.isValid());
    const int group = f.anyGroup();
    const QList<QVariant> ids = column(f.db(),
        QStringLiteral("SELECT student_id FROM student WHERE gruppa_id = ? AND student_deleted = 0 ORDER BY student_id"),
        { group });
    QVERIFY(ids.size() >= 3);
    // The certificate goes to the trainee entered last, so a list matched by
    // position against the certificates would give it to someone else.
    const int holder = ids.last().toInt();
    // The first-entered trainee is marked deleted, so every list must leave them out.
    const int expelled = ids.first().toInt();
    f.giveCertificate(holder, QStringLiteral("ВГ"), 555, QDate(2026, 3, 1));
    QVERIFY(f.exec(QStringLiteral("UPDATE student SET student_deleted = 1 WHERE student_id = ?"), { expelled }));

    QString error;
    const auto trainees = ListedTrainee::currentOfGroup(f.db(), group, &error);
    QVERIFY2(trainees, qPrintable(error));
    // Only the deleted trainee drops out of the current list.
    QCOMPARE(trainees->size(), ids.size() - 1);
    for (const ListedTrainee &t : *trainees) {
        QVERIFY(t.id != expelled);
        // The holder's certificate reads series, number and date; every other trainee gets the
        // dash placeholder.
        QCOMPARE(t.certificate(), t.id == holder ? QStringLiteral("ВГ № 555, 01.03.2026") : QStringLiteral(" - "));
    }
    std::optional<DocumentFill> doc = GroupOrders::examAdmission(f.db(), group, OrdersFixture::Today, &error);
    QVERIFY2(doc, qPrintable(error));
    const Output out = save(*doc, f.folder.path(QStringLiteral("exam.rtf")));
    const QString expelledName = f.value(QStringLiteral("SELECT student_family || ' ' || student_name FROM student WHERE student_id = ?"), { expelled }).toString();
    // Surname and name followed by a space would mean the deleted trainee still has a table row.
    QVERIFY(!out.text.contains(expelledName + QLatin1Char(' ')));
    int n = 0;
    for (const ListedTrainee &t : *trainees) {
        // Each table row starts with its running number, full name and birth date as separate
        // cells, in the list's order.
        const QString row = QStringLiteral("\n%1\n%2\n%3\n").arg(++n).arg(t.fullName, t.birthday.toString(QStringLiteral("dd.MM.yyyy")));
        const int at = int(out.text.indexOf(row));
        QVERIFY2(at >= 0, qPrintable(row));
        // The cell after the birth date is skipped, and the next one must hold this trainee's own
        // certificate, so a positional mix-up fails here.
        const QString certificateCell = out.text.mid(at + row.size()).section(QLatin1Char('\n'), 1, 1);
        QCOMPARE(certificateCell, t.certificate());
    }
}

void TestGroupOrders::groupWithoutTraineesGivesHeaderOnly()
{
    OrdersFixture f;
    QVERIFY(f.isValid());
    // A copy of an existing group's settings under the number ПУСТАЯ, with no trainees attached.
    const qint64 empty = f.insert(QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_start_date,"
                                                 " gruppa_end_date, days_id, hours_id, gruppa_vid, gruppa_type)"
                                                 " SELECT 'ПУСТАЯ', category_tc_id, gruppa_start_date, gruppa_end_date,"
                                                 " days_id, hours_id, gruppa_vid, gruppa_type FROM gruppa WHERE gruppa_id = ?"),
        { f.anyGroup() });
    QVERIFY(empty > 0);
    QString error;
    std::optional<DocumentFill> doc = GroupOrders::graduation(f.db(), int(empty), OrdersFixture::Today, &error);
    QVERIFY2(doc, qPrintable(error));
    const Output out = save(*doc, f.folder.path(QStringLiteral("grad.rtf")));
    // The text between the table's last header cell and the following numbered item must be empty,
    // meaning a header row with no trainee rows.
    const QString between = out.text.section(QStringLiteral("Место жительства (регистрации), телефон"), 1)
                                .section(QStringLiteral("2. Выдать"), 0, 0);
    QCOMPARE(between.trimmed(), QString());
    QVERIFY(out.text.contains(QStringLiteral("О выпуске учебной группы № ПУСТАЯ")));
}

void TestGroupOrders::drivingBookByCategory_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("suffix");
    // Category keys mapped to template name suffixes. Keys with an empty suffix, 0 included, have
    // no driving book.
    const QList<std::pair<QList<int>, const char *>> table = {
        { { 1, 10, 11, 12 }, "А_А1_М_В1" }, { { 2 }, "B" }, { { 3, 13 }, "С_С1" }, { { 4, 7 }, "D_DE" },
        { { 5, 6, 15 }, "ВЕ_СЕ_С1Е" }, { { 14, 16 }, "D1_D1E" }, { { 8, 9, 17, 0 }, "" },
    };
    for (const auto &[ids, suffix] : table)
        for (int id : ids)
            QTest::newRow(qPrintable(QString::number(id))) << id << QString::fromUtf8(suffix);
}

void TestGroupOrders::drivingBookByCategory()
{
    QFETCH(int, category);
    QFETCH(QString, suffix);
    const QString file = TraineeCards::drivingBookTemplate(category);
    // A category without a template gives an empty path rather than an error.
    if (suffix.isEmpty()) {
        QVERIFY(file.isEmpty());
        return;
    }
    // The path is relative to the templates folder and must name a file that exists in the source
    // tree.
    QCOMPARE(file, QStringLiteral("Вождение/шаблон/Индивидуальная книжка учета вождения_") + suffix + QStringLiteral(".rtf"));
    QVERIFY2(QFileInfo::exists(QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + file), qPrintable(file));
}

void TestGroupOrders::commissionMembers_data()
{
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QString>("text");
    // Names are joined with a comma and space and closed with a full stop. Blank entries are
    // dropped, an empty list gives empty text, and a name already ending in a full stop still gets
    // another one.
    QTest::newRow("none") << QStringList {} << QString();
    QTest::newRow("one") << QStringList { "Иванов И. И." } << "Иванов И. И..";
    QTest::newRow("three") << QStringList { "А", "Б", "В" } << "А, Б, В.";
    QTest::newRow("gap skipped") << QStringList { "А", " ", "В" } << "А, В.";
}

void TestGroupOrders::commissionMembers()
{
    QFETCH(QStringList, members);
    QFETCH(QString, text);
    QCOMPARE(GroupOrders::membersText(members), text);
}

void TestGroupOrders::expulsionByKeys()
{
    OrdersFixture f;
    QVERIFY(f.isValid());
    const int group = f.anyGroup();
    // Surnames in descending order, so ids[0] has the later surname and the document must list it
    // second.
    const QList<QVariant> ids = column(f.db(),
        QStringLiteral("SELECT student_id FROM student WHERE gruppa_id = ? ORDER BY student_family DESC, student_id"),
        { group });
    QVERIFY(ids.size() >= 2);
    const auto name = [&](const QVariant &id) {
        return f.value(QStringLiteral("SELECT student_family || ' ' || student_name || ' ' || student_otchestvo"
                                      " FROM student WHERE student_id = ?"), { id }).toString();
    };
    QString error;
    std::optional<DocumentFill> doc = GroupOrders::expulsion(
        f.db(), QList<int> { ids.at(0).toInt(), ids.at(1).toInt() }, QStringLiteral("неуспеваемость"),
        OrdersFixture::Today, &error);
    QVERIFY2(doc, qPrintable(error));
    const Output out = save(*doc, f.folder.path(QStringLiteral("exp.rtf")));
    // By surname, whatever order the caller gives.
    QCOMPARE(out.text.count(name(ids.at(1)) + QStringLiteral(", ") + name(ids.at(0)) + QLatin1Char('.')), 2);

    // Any trainee from another group. Mixing groups must refuse the order with the given message
    // and return no document.
    const int other = f.value(QStringLiteral("SELECT student_id FROM student WHERE gruppa_id <> ?"), { group }).toInt();
    QVERIFY(other);
    error.clear();
    QVERIFY(!GroupOrders::expulsion(f.db(), QList<int> { ids.at(0).toInt(), other }, QString(), OrdersFixture::Today, &error));
    QCOMPARE(error, QStringLiteral("Обучающиеся из разных групп: приказ составляется на одну группу."));
}

QTEST_GUILESS_MAIN(TestGroupOrders)
#include "tst_group_orders.moc"
