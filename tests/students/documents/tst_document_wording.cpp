/*
 * Fills every delivered template from a generated demonstration school and checks the resulting
 * RTF text for typing faults. DemoSchool copies three template trees into the data folder, opens a
 * main database copy and runs DemoGenerator with a fixed seed and date, so the same trainees exist
 * on every run. make chooses the builder for each Doc kind and writes RTF; readRtf, lines and
 * faults then turn the file into plain text and look for stray blanks, wrong quotes, leftover
 * markers and malformed phones. readsAsTyped picks a trainee by SQL, can alter the data first, and
 * checks both for faults and for required snippets. unusedInstalmentsLeaveNoTrace rewrites a plan
 * with one to four parts and checks clause 4.2 and the schedule table of the contract.
 */
#include "DbFixture.h"

#include "common/DataFolder.h"
#include "demo/DemoGenerator.h"
#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"
#include "payments/PaymentDocuments.h"
#include "students/documents/EnrolmentDocuments.h"
#include "students/lists/AdmissionOrder.h"

#include <QDirIterator>

#include <QRegularExpression>
#include <QtTest>
#include <numeric>

// Every template we deliver, filled from the demonstration school, reads as
// a typed document: the values carry blanks of their own, and the wording
// around them must not double them or put them before punctuation.
namespace {

// Fixed date passed both to the generator and to every document, so the dated snippets expected in
// the data rows stay the same on every run.
const QDate Today(2026, 3, 12);

// Each kind maps in make to the builder that produces it.
enum class Doc {
    Application,
    Receipt,
    Contract,
    Invoice,
    PaymentReceipt,
    PaymentOrder,
    CashOrder,
    AdmissionOrder,
};

class DemoSchool : public DbFixture
{
public:
    // Creates the data folder root before the template trees are copied into it. If the open
    // fails, generation is skipped; if generation fails, its error is printed and the fixture is
    // marked invalid.
    DemoSchool()
    {
        QDir().mkpath(DataFolder::root());
        for (const char *tree : { "Запись в автошколу", "oplata", "Вождение" })
            copyTree(QString::fromUtf8(tree));
        DemoGenerator::Options o;
        // A fixed seed together with Today makes the generated trainees repeatable, so the
        // conditions used in the tests find the same rows each time.
        o.seed = 5150;
        o.today = Today;
        m_ok = openCopy(Database::Kind::Main, folder.path(QStringLiteral("main.sqlite")));
        QString error;
        QSqlDatabase main = db();
        if (m_ok && !DemoGenerator::generate(main, o, &error)) {
            qWarning("%s", qPrintable(error));
            m_ok = false;
        }
    }

    // The first trainee the condition picks (a WHERE over student s and
    // oplata o), 0 when there is none.
    int trainee(const QString &where) const
    {
        // Picks the lowest non-deleted student_id that satisfies the condition; with no row the
        // value is invalid and toInt gives 0, which the tests reject.
        return value(
            QStringLiteral("SELECT s.student_id FROM student s JOIN oplata o ON o.oplata_id = s.oplata_id "
                           "WHERE s.student_deleted = 0 AND ")
            + where + QStringLiteral(" ORDER BY s.student_id"))
            .toInt();
    }

private:
    // Mirrors one template folder under the data folder with its relative paths; existing files
    // are not overwritten, and copy results are ignored.
    static void copyTree(const QString &name)
    {
        const QString from = QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + name;
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = DataFolder::path(name + QLatin1Char('/') + QDir(from).relativeFilePath(file));
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(file, to);
        }
    }
};

// The document for trainee (or the trainee's group), written to path.
bool make(Doc kind, const QSqlDatabase &db, int student, const QString &path, QString *error)
{
    // The admission order is built for a whole group, so the trainee's gruppa_id is looked up
    // first.
    if (kind == Doc::AdmissionOrder) {
        const int group = DbTestKit::value(
            db, QStringLiteral("SELECT gruppa_id FROM student WHERE student_id = ?"), { student })
                              .toInt();
        std::optional<DocumentFill> doc = AdmissionOrder::build(db, group, Today, error);
        return doc && doc->saveAs(path, error);
    }
    // The three payment kinds share a source lookup; the amount is fixed at 12500 to match the
    // amount wording expected in the data rows.
    if (kind == Doc::PaymentReceipt || kind == Doc::PaymentOrder || kind == Doc::CashOrder) {
        const PaymentDocuments::Kind k = kind == Doc::PaymentReceipt ? PaymentDocuments::Kind::Kvitancia
            : kind == Doc::PaymentOrder                              ? PaymentDocuments::Kind::Platejka
                                        : PaymentDocuments::Kind::PrihodnoKassoviy;
        const std::optional<PaymentDocuments::Sources> src = PaymentDocuments::sources(db, k, student, error);
        return src && PaymentDocuments::fill(k, *src, QStringLiteral("12500"), Today).saveAs(path, error);
    }
    // The remaining four kinds are enrolment papers built from the loaded trainee data, with the
    // date replaced by Today.
    EnrolmentData d;
    if (!d.load(db, student, error))
        return false;
    d.today = Today;
    using Paper = EnrolmentDocuments::Paper;
    const Paper paper = kind == Doc::Application ? Paper::Application
        : kind == Doc::Receipt                   ? Paper::Receipt
        : kind == Doc::Contract                  ? Paper::Contract
                                                 : Paper::Invoice;
    return EnrolmentDocuments::document(paper, d).saveAs(path, error);
}

// If the file cannot be opened, the default document is returned; callers detect this with isNull.
RtfDocument readRtf(const QString &path)
{
    RtfDocument doc;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        doc.read(f.readAll());
    return doc;
}

// The visible text, one line per paragraph, cell or line.
QString lines(const RtfDocument &doc)
{
    // Paragraph, line, cell and page breaks all become newlines, so patterns such as
    // "label\nvalue" match a label and a value in neighbouring cells or paragraphs.
    QString text = doc.text();
    for (QChar &c : text)
        if (c == QChar(RtfDocument::ParagraphBreak) || c == QChar(RtfDocument::LineBreak)
            || c == QChar(RtfDocument::CellEnd) || c == QChar(RtfDocument::PageBreak))
            c = QLatin1Char('\n');
    return text;
}

// What a reader would take for a typing fault, each with a little context.
QStringList faults(const QString &text)
{
    // Built once and matched globally, so every occurrence of every rule is reported. The phone
    // rule flags "(8152) 45" unless "+7 " comes just before it, and the next rule flags any "+7"
    // not followed by " (" and a digit.
    static const QList<std::pair<QRegularExpression, QString>> rules = {
        { QRegularExpression(QStringLiteral("  ")), QStringLiteral("double blank") },
        { QRegularExpression(QStringLiteral(" [,.;:)»]")), QStringLiteral("blank before punctuation") },
        { QRegularExpression(QStringLiteral("[(«] ")), QStringLiteral("blank after an opening bracket") },
        { QRegularExpression(QStringLiteral("[\"“”„']")), QStringLiteral("quote other than «»") },
        { QRegularExpression(QStringLiteral("#")), QStringLiteral("marker left") },
        // A requisite most schools lack goes with its label.
        { QRegularExpression(QStringLiteral("(^|\n)(КБК|л/с) ?\n")), QStringLiteral("label without value") },
        // A phone number is printed with its country code, and a code is
        // never printed without a number.
        { QRegularExpression(QStringLiteral("(?<!\\+7 )\\(\\d{3,5}\\) \\d")),
            QStringLiteral("phone without +7") },
        { QRegularExpression(QStringLiteral("\\+7(?! \\(\\d)")), QStringLiteral("+7 without a number") },
    };
    QStringList out;
    for (const auto &[re, what] : rules)
        for (auto it = re.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Context starts 30 characters before the match, clamped at 0 near the start of the
            // text, and spans up to 60 characters, with newlines shown as "|".
            out << what + QStringLiteral(": «")
                    + text.mid(qMax(0, int(m.capturedStart()) - 30), 60)
                          .replace(QLatin1Char('\n'), QLatin1Char('|'))
                    + QStringLiteral("»");
        }
    return out;
}

// Keeps the filled documents for a look in a word processor when
// TARVELIN_WORDING_OUT names a folder.
void keep(const QString &path, const QString &name)
{
    // Does nothing unless the variable is set; the old copy is removed first because QFile::copy
    // will not replace an existing file.
    const QString out = qEnvironmentVariable("TARVELIN_WORDING_OUT");
    if (out.isEmpty())
        return;
    QDir().mkpath(out);
    QFile::remove(out + QLatin1Char('/') + name + QStringLiteral(".rtf"));
    QFile::copy(path, out + QLatin1Char('/') + name + QStringLiteral(".rtf"));
}

} // namespace

// Registers Doc so it can be used as a QTest data column.
Q_DECLARE_METATYPE(Doc)

class TestDocumentWording : public QObject
{
    Q_OBJECT
private slots:
    void readsAsTyped_data();
    void readsAsTyped();
    void unusedInstalmentsLeaveNoTrace_data();
    void unusedInstalmentsLeaveNoTrace();
};

// One row per document and case, each with a trainee condition, optional SQL to run first, and
// snippets the text must contain.
void TestDocumentWording::readsAsTyped_data()
{
    QTest::addColumn<Doc>("kind");
    QTest::addColumn<QString>("who"); // condition on student s and oplata o
    QTest::addColumn<QString>("change"); // run on the demo school first; %1 is the trainee
    QTest::addColumn<QStringList>("present");

    // Requiring a mobile phone and a job picks an adult whose phone lines are filled in.
    const QString adult
        = QStringLiteral("s.roditel_id IS NULL AND s.student_sot_phone <> '' AND s.student_job <> ''");
    const QString minor = QStringLiteral("s.roditel_id IS NOT NULL");

    QTest::newRow("application, adult")
        << Doc::Application << adult << QString()
        << QStringList { QStringLiteral("Кому:\nДиректору "), QStringLiteral("Заявитель:\n"),
               QStringLiteral("Мобильный телефон\n+7 (") };
    // With both phones emptied, each phone line must show " - " in place of a number.
    QTest::newRow("application, adult without phones")
        << Doc::Application << adult
        << QStringLiteral(
               "UPDATE student SET student_sot_phone = '', student_work_phone = '' WHERE student_id = %1")
        << QStringList { QStringLiteral("Мобильный телефон\n - \n"),
               QStringLiteral("Рабочий (домашний) телефон\n - \n") };
    QTest::newRow("application, legal representative")
        << Doc::Application << minor << QString()
        << QStringList { QStringLiteral(
                             "(далее — законный представитель), прошу принять несовершеннолетнего(юю) "),
               QStringLiteral("Мобильный телефон\n+7 (") };
    QTest::newRow("receipt") << Doc::Receipt << adult << QString()
                             << QStringList { QStringLiteral("Дата: «12» марта 2026 г.") };
    QTest::newRow("invoice") << Doc::Invoice << minor << QString()
                             << QStringList { QStringLiteral(
                                    "СЧЁТ НА ОПЛАТУ № ______ от «12» марта 2026 г.") };
    QTest::newRow("contract, adult") << Doc::Contract << adult << QString()
                                     << QStringList { QStringLiteral("«Исполнитель», в лице Директора — "),
                                            QStringLiteral("Тел.: +7 (") };
    // Two statements separated by "; ", which readsAsTyped splits and runs one at a time.
    QTest::newRow("contract, adult, head's name not declined, no phones")
        << Doc::Contract << adult
        << QStringLiteral("UPDATE SCHOOL SET school_ruk_f_dat = '', school_phone_1 = ''; "
                          "UPDATE student SET student_sot_phone = '' WHERE student_id = %1")
        << QStringList { QStringLiteral("Тел.: \n") };
    QTest::newRow("contract, three parties")
        << Doc::Contract << minor << QString()
        << QStringList { QStringLiteral("именуемый(ая) в дальнейшем «Заказчик»") };
    QTest::newRow("payment receipt") << Doc::PaymentReceipt << adult << QString()
                                     << QStringList { QStringLiteral("«12» марта 2026 г.") };
    QTest::newRow("payment order") << Doc::PaymentOrder << adult << QString()
                                   << QStringList { QStringLiteral(
                                          "двенадцать тысяч пятьсот рублей 00 копеек") };
    QTest::newRow("cash receipt order")
        << Doc::CashOrder << adult << QString()
        << QStringList { QStringLiteral("Итого принято: 12500 руб. 00 коп.") };
    QTest::newRow("admission order") << Doc::AdmissionOrder << adult << QString()
                                     << QStringList { QStringLiteral("12 марта 2026 г.\t") };
}

void TestDocumentWording::readsAsTyped()
{
    QFETCH(Doc, kind);
    QFETCH(QString, who);
    QFETCH(QString, change);
    QFETCH(QStringList, present);

    // A fresh demo school per row, so the change SQL of one row cannot affect another.
    DemoSchool f;
    QVERIFY(f.isValid());
    const int student = f.trainee(who);
    QVERIFY2(student > 0, qPrintable(who));
    // %1 is replaced by the trainee id before splitting, so each statement already targets that
    // student.
    if (!change.isEmpty())
        for (const QString &sql : change.arg(student).split(QStringLiteral("; ")))
            QVERIFY2(f.exec(sql), qPrintable(sql));

    const QString path = f.folder.path(QStringLiteral("out.rtf"));
    QString error;
    QVERIFY2(make(kind, f.db(), student, path, &error), qPrintable(error));
    keep(path, QString::fromUtf8(QTest::currentDataTag()));
    const RtfDocument doc = readRtf(path);
    QVERIFY(!doc.isNull());
    // No template markers may remain after filling.
    QCOMPARE(TemplateMarkers::list(doc), QList<TemplateMarkers::Count>());
    const QString text = lines(doc);
    const QStringList found = faults(text);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    // Snippets are checked after the fault scan, and each missing one is named in the failure
    // message.
    for (const QString &p : present)
        QVERIFY2(text.contains(p), qPrintable(QStringLiteral("missing «%1»").arg(p)));
}

void TestDocumentWording::unusedInstalmentsLeaveNoTrace_data()
{
    QTest::addColumn<bool>("minor");
    QTest::addColumn<int>("parts");
    // Eight rows: one to four parts, each for a trainee without and with a roditel.
    for (int parts = 1; parts <= 4; ++parts) {
        QTest::addRow("two parties, %d", parts) << false << parts;
        QTest::addRow("three parties, %d", parts) << true << parts;
    }
}

void TestDocumentWording::unusedInstalmentsLeaveNoTrace()
{
    QFETCH(bool, minor);
    QFETCH(int, parts);
    DemoSchool f;
    QVERIFY(f.isValid());
    const int student
        = f.trainee(QStringLiteral("s.roditel_id IS %1 NULL").arg(minor ? QStringLiteral("NOT") : QString()));
    QVERIFY(student > 0);
    // The plan as the schedule dialog writes it: part k of 5000 + 1000 k, due
    // a month apart; a single payment lives in the total and end date alone.
    QList<int> sums;
    QVariantList plan { 0, parts };
    for (int k = 1; k <= 4; ++k) {
        // Instalment columns are filled only for a plan of two or more parts. With three parts the
        // sums are 6000, 7000 and 8000, the total is 21000 and the end date is Today plus three
        // months. With one part all four pairs stay NULL, and the total alone (6000) carries the
        // payment.
        const bool used = k <= parts && parts > 1;
        plan << (used ? QVariant(QDateTime(Today.addMonths(k), QTime(18, 0))) : QVariant())
             << (used ? QVariant(5000 + 1000 * k) : QVariant());
        if (k <= parts)
            sums << 5000 + 1000 * k;
    }
    plan[0] = std::accumulate(sums.begin(), sums.end(), 0);
    // A single payment is expected as one clause line showing the whole total.
    if (parts == 1)
        sums = { plan[0].toInt() };
    // The end date, then the student id for the subquery, complete the binds in placeholder order.
    plan << QDateTime(Today.addMonths(parts), QTime(18, 0)) << student;
    QVERIFY(f.exec(
        QStringLiteral("UPDATE oplata SET oplata_money_total = ?, oplata_num = ?, oplata_1 = ?, "
                       "oplata_1_sum = ?, oplata_2 = ?, oplata_2_sum = ?, oplata_3 = ?, oplata_3_sum = ?, "
                       "oplata_4 = ?, oplata_4_sum = ?, oplata_end_date = ? WHERE oplata_id = "
                       "(SELECT oplata_id FROM student WHERE student_id = ?)"),
        plan));
    const QString path = f.folder.path(QStringLiteral("contract.rtf"));
    QString error;
    QVERIFY2(make(Doc::Contract, f.db(), student, path, &error), qPrintable(error));
    keep(path, QStringLiteral("contract, %1, %2").arg(minor ? 3 : 2).arg(parts));
    const RtfDocument doc = readRtf(path);
    const QString text = lines(doc);

    // Clause 4.2: one line per instalment, then 4.3 at once.
    const qsizetype from = text.indexOf(QStringLiteral("в следующем порядке:\n"));
    const qsizetype to = text.indexOf(QStringLiteral("\n4.3. "));
    QVERIFY(from > 0 && to > from);
    const QStringList clause = text.mid(from, to - from).split(QLatin1Char('\n')).mid(1);
    QCOMPARE(clause.size(), parts);
    // Each line holds the amount in digits, the amount in words ending in "00 копеек", a dash and
    // a deadline; the captured digits must equal the planned sum for that position.
    static const QRegularExpression line(QStringLiteral(
        "^(\\d+) руб\\. \\([а-я ]+ рубл[а-я]+ 00 копеек\\) — не позднее \\d\\d [а-я]+ 20\\d\\d г\\.$"));
    for (int k = 0; k < clause.size(); ++k) {
        const QRegularExpressionMatch m = line.match(clause.at(k));
        QVERIFY2(m.hasMatch(), qPrintable(clause.at(k)));
        QCOMPARE(m.captured(1).toInt(), sums.at(k));
    }

    // The schedule of the two-party contract: its header and one row a part.
    int rows = -1;
    // The schedule is the table whose first cell reads "Сумма, руб."; it needs a header row plus
    // one row a part. The three-party contract has no such table, so rows stays -1.
    for (const RtfDocument::Table &t : doc.tables()) {
        const RtfDocument::Cell &first = t.rows.front().cells.front();
        if (doc.text().mid(first.textBegin, first.textEnd - first.textBegin) == QStringLiteral("Сумма, руб."))
            rows = int(t.rows.size());
    }
    QCOMPARE(rows, minor ? -1 : parts + 1);
    // Three newlines in a row would mean two empty paragraphs left behind by unused instalments.
    QVERIFY(!text.contains(QStringLiteral("\n\n\n")));
    QVERIFY(faults(text).isEmpty());
}

QTEST_GUILESS_MAIN(TestDocumentWording)
#include "tst_document_wording.moc"
