/*
 * Tests the PaymentDocuments functions that turn a trainee's data into filled RTF documents:
 * receipts, payment orders and cash receipt orders, plus group and debtor lists. The tests copy
 * the templates from the source tree into the fixture's data folder and read the markers each
 * template holds. They compare these with the fills the code produces, then save the result and
 * parse it back with RtfDocument to check its text and table cells. Amount checks, refusals, and
 * the messages for a missing template or an unreadable trainee are checked through the fixture's
 * prompter.
 */
#include "PaymentFixture.h"

#include "common/DataFolder.h"
#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"
#include "payments/PaymentDocuments.h"

#include <QDir>
#include <QtTest>

using namespace PaymentDocuments;

namespace {

// Puts the delivered payment templates into the fixture's data folder.
void deliverTemplates()
{
    // The target subfolder must exist before anything is copied into it.
    QDir().mkpath(DataFolder::path(QStringLiteral("oplata")));
    const QDir src(QStringLiteral(TARVELIN_SOURCE_DIR "/templates/oplata"));
    // QFile::copy does not overwrite an existing file, so a copy already in the folder is kept.
    for (const QString &name : src.entryList(QDir::Files))
        QFile::copy(src.filePath(name), DataFolder::path(QStringLiteral("oplata/") + name));
}

RtfDocument readRtf(const QString &path)
{
    QFile f(path);
    RtfDocument doc;
    // A file that cannot be opened leaves doc as constructed, which the tests catch with isNull.
    if (f.open(QIODevice::ReadOnly))
        doc.read(f.readAll());
    return doc;
}

// Maps each marker to its count so that lists compare regardless of order; a repeated marker keeps
// its last count.
QMap<QString, int> counts(const QList<TemplateMarkers::Count> &list)
{
    QMap<QString, int> m;
    for (const TemplateMarkers::Count &c : list)
        m.insert(c.marker, c.count);
    return m;
}

QString cellText(const RtfDocument &doc, int table, int row, int column)
{
    const auto &cell = doc.tables().at(size_t(table)).rows.at(size_t(row)).cells.at(size_t(column));
    // The cell's bounds are offsets into the whole document text; the slice between them is
    // trimmed.
    return doc.text().mid(int(cell.textBegin), int(cell.textEnd - cell.textBegin)).trimmed();
}

} // namespace

// Registers the enums so that they can serve as QTest data columns.
Q_DECLARE_METATYPE(PaymentDocuments::Kind)
Q_DECLARE_METATYPE(PaymentDocuments::ListKind)

class TestPaymentDocuments : public QObject
{
    Q_OBJECT
private slots:
    void documentIsFilledEverywhere_data();
    void documentIsFilledEverywhere();
    void amountCheck_data();
    void amountCheck();
    void ordersRefuseAnEmptyAmount_data();
    void ordersRefuseAnEmptyAmount();
    void missingTemplateIsReported();
    void printsTheStoredPurposeNotTheBox();
    void unreadableTraineeIsReportedNotPrintedBlank();
    void lists_data();
    void lists();
};

void TestPaymentDocuments::documentIsFilledEverywhere_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("expected");
    // Values every kind must show: the name, the address joined from the fixture's parts, the
    // amount, the school account and the date with the month in words.
    const QStringList common = {QStringLiteral("Абрамов Олег Игоревич"),
                                QStringLiteral("Московская обл., г. Химки, ул. Мира, д. 5, корп. 2, кв. 7"),
                                QStringLiteral("12300"), QStringLiteral("40702810900000012345"),
                                QStringLiteral("«05» марта 2025 г.")};
    QTest::newRow("receipt") << Kind::Kvitancia << common;
    QTest::newRow("payment order") << Kind::Platejka
                                   << common + QStringList{QStringLiteral("двенадцать тысяч триста рублей 00 копеек"),
                                                           QStringLiteral("Директор"), QStringLiteral("Иванов П. С.")};
    QTest::newRow("cash receipt order")
        << Kind::PrihodnoKassoviy
        << common + QStringList{QStringLiteral("05.03.2025"), QStringLiteral("12345678"),
                                QStringLiteral("Внес ______________ Абрамов Олег Игоревич")};
}

void TestPaymentDocuments::documentIsFilledEverywhere()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, expected);
    PaymentFixture f;
    QVERIFY(f.isValid());
    deliverTemplates();

    // Each marker must occur in the template as often as markerPlaces says, and fill() must
    // produce that many fills for it.
    const QMap<QString, int> places = markerPlaces(kind);
    QList<TemplateMarkers::Count> inTemplate;
    QString error;
    QVERIFY2(TemplateMarkers::listFile(DataFolder::path(templatePath(kind)), &inTemplate, &error), qPrintable(error));
    QCOMPARE(counts(inTemplate), places);

    const std::optional<Sources> src = sources(f.db(), kind, f.students.at(0), &error);
    QVERIFY2(src, qPrintable(error));
    DocumentFill doc = fill(kind, *src, QStringLiteral("12300"), QDate(2025, 3, 5));
    QMap<QString, int> filled;
    for (const DocumentFill::Fill &x : doc.fills())
        ++filled[x.marker];
    QCOMPARE(filled, places);

    const QString out = f.folder.path(QStringLiteral("out.rtf"));
    QVERIFY2(doc.saveAs(out, &error), qPrintable(error));
    const RtfDocument result = readRtf(out);
    QVERIFY(!result.isNull());
    // After saving, no marker may remain in the document.
    QCOMPARE(TemplateMarkers::list(result), QList<TemplateMarkers::Count>());
    const QString text = result.text();
    for (const QString &e : expected)
        QVERIFY2(text.contains(e), qPrintable(e));
    // No empty address part may be left between commas.
    QVERIFY(!text.contains(QStringLiteral(", , ")));
    QFile::copy(out, QStringLiteral("/tmp/payments_%1.rtf").arg(int(kind)));
}

void TestPaymentDocuments::amountCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1: refused
    QTest::addColumn<QString>("message");
    const QString invalid = AmountInvalidText;
    // Empty or blank text counts as missing; anything other than plain digits from 0 to 99999999
    // counts as invalid.
    QTest::newRow("empty") << QString() << -1 << AmountMissingText;
    QTest::newRow("blanks") << QStringLiteral("   ") << -1 << AmountMissingText;
    QTest::newRow("zero") << QStringLiteral("0") << 0 << QString();
    // Surrounding blanks are trimmed before the check.
    QTest::newRow("whole") << QStringLiteral(" 35500 ") << 35500 << QString();
    QTest::newRow("eight digits") << QStringLiteral("99999999") << 99999999 << QString();
    QTest::newRow("nine digits") << QStringLiteral("123456789") << -1 << invalid;
    QTest::newRow("negative") << QStringLiteral("-100") << -1 << invalid;
    QTest::newRow("kopecks") << QStringLiteral("100,50") << -1 << invalid;
    QTest::newRow("decimal point") << QStringLiteral("100.5") << -1 << invalid;
    QTest::newRow("letters") << QStringLiteral("сто") << -1 << invalid;
    QTest::newRow("inner blank") << QStringLiteral("35 500") << -1 << invalid;
}

void TestPaymentDocuments::amountCheck()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const AmountCheck c = checkAmount(text);
    QCOMPARE(c.value.value_or(-1), value);
    QTEST(c.message, "message");
}

void TestPaymentDocuments::ordersRefuseAnEmptyAmount_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("made");
    // Only the receipt may be printed without an amount, though letters are refused for it too;
    // the other two kinds refuse an empty amount.
    QTest::newRow("receipt, empty") << Kind::Kvitancia << QString() << true;
    QTest::newRow("receipt, letters") << Kind::Kvitancia << QStringLiteral("abc") << false;
    QTest::newRow("payment order, empty") << Kind::Platejka << QString() << false;
    QTest::newRow("cash order, empty") << Kind::PrihodnoKassoviy << QString() << false;
    QTest::newRow("cash order, 100") << Kind::PrihodnoKassoviy << QStringLiteral("100") << true;
}

void TestPaymentDocuments::ordersRefuseAnEmptyAmount()
{
    QFETCH(Kind, kind);
    QFETCH(QString, amount);
    QFETCH(bool, made);
    PaymentFixture f;
    deliverTemplates();
    const QString out = print(f.db(), kind, f.students.at(0), amount, QDate(2025, 3, 5));
    // A made document is opened once; a refused one shows one box carrying checkAmount's message
    // for the same text.
    QCOMPARE(!out.isEmpty(), made);
    QCOMPARE(f.prompter.opened.size(), made ? 1 : 0);
    if (!made) {
        QCOMPARE(f.prompter.boxes.size(), 1);
        QCOMPARE(f.prompter.boxes.at(0).text, checkAmount(amount).message);
        QCOMPARE(f.prompter.boxes.at(0).caption, QStringLiteral("Внимание!"));
    }
}

void TestPaymentDocuments::missingTemplateIsReported()
{
    PaymentFixture f;
    // Templates are not delivered in this test, so both the payment order and the list report the
    // missing template and produce nothing.
    QCOMPARE(PrintPlatejka(f.db(), f.students.at(0), QStringLiteral("100"), QDate(2025, 3, 5)), QString());
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("Файл шаблона не найден!")});
    QCOMPARE(f.prompter.boxes.at(0).caption, QStringLiteral("Внимание!"));
    f.prompter.clear();
    QVERIFY(makeList(ListKind::Debtors, {}).show().isEmpty());
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("Файл шаблона не найден!")});
}

void TestPaymentDocuments::printsTheStoredPurposeNotTheBox()
{
    PaymentFixture f;
    QVERIFY(PaymentBook::SaveNasnacheniePlateja(f.db(), QStringLiteral("kvitancia"), QStringLiteral("Курс вождения")));
    // Fill for Борисова; the purpose marker takes the value saved above.
    const DocumentFill doc = fill(Kind::Kvitancia, sources(f.db(), Kind::Kvitancia, f.students.at(1)).value(),
                                  QStringLiteral("1"), QDate(2025, 3, 5));
    int n = 0;
    for (const DocumentFill::Fill &x : doc.fills())
        if (x.marker == QStringLiteral("#назначение_платежа#")) {
            QCOMPARE(x.value, QStringLiteral("Курс вождения"));
            ++n;
        }
    // The receipt template holds the purpose marker twice.
    QCOMPARE(n, 2);
}

void TestPaymentDocuments::unreadableTraineeIsReportedNotPrintedBlank()
{
    PaymentFixture f;
    deliverTemplates();
    QString error;
    // 987654 names no student in the fixture, so sources fails and reports why.
    QVERIFY(!sources(f.db(), Kind::Kvitancia, 987654, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(print(f.db(), Kind::Kvitancia, 987654, QStringLiteral("100"), QDate(2025, 3, 5)), QString());
    // print prefixes a fixed lead-in to that same error and opens nothing.
    QCOMPARE(f.prompter.messages(),
             QStringList{QStringLiteral("Документ не сформирован: не удалось прочитать данные для документа.\n") + error});
    QVERIFY(f.prompter.opened.isEmpty());
}

void TestPaymentDocuments::lists_data()
{
    QTest::addColumn<ListKind>("kind");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("total");
    // Волков has overpaid: on the group list with -4500, never among debtors.
    QTest::newRow("group") << ListKind::Group
                           << QStringList{QStringLiteral("Абрамов"), QStringLiteral("Борисова"), QStringLiteral("Волков")}
                           << QStringLiteral("51500");
    // Totals add up the remaining column: 20500 + 35500 - 4500 = 51500 for the group, and 20500 +
    // 35500 = 56000 for the debtors.
    QTest::newRow("debtors") << ListKind::Debtors
                             << QStringList{QStringLiteral("Абрамов"), QStringLiteral("Борисова")}
                             << QStringLiteral("56000");
}

void TestPaymentDocuments::lists()
{
    QFETCH(ListKind, kind);
    QFETCH(QStringList, families);
    PaymentFixture f;
    deliverTemplates();
    ListData data;
    data.groupNumber = QStringLiteral("12-В");
    // The rows include the expelled Волков; both lists get the same rows, so makeList itself picks
    // the debtors.
    data.rows = PaymentBook::trainees(f.db(), f.groupId, true);
    QVERIFY(data.school.load(f.db()));
    data.today = QDate(2025, 3, 5);

    QList<TemplateMarkers::Count> inTemplate;
    QVERIFY(TemplateMarkers::listFile(DataFolder::path(listTemplate(kind)), &inTemplate));
    // Each of the eight list markers occurs exactly once.
    for (const TemplateMarkers::Count &c : inTemplate)
        QCOMPARE(c.count, 1);
    QCOMPARE(inTemplate.size(), 8);

    const QString out = f.folder.path(QStringLiteral("list.rtf"));
    QString error;
    QVERIFY2(makeList(kind, data).saveAs(out, &error), qPrintable(error));
    const RtfDocument doc = readRtf(out);
    QCOMPARE(TemplateMarkers::list(doc), QList<TemplateMarkers::Count>());
    QVERIFY(doc.text().contains(QStringLiteral("12-В")));
    QVERIFY(doc.text().contains(QStringLiteral("«05» марта 2025 г.")));
    QVERIFY(doc.text().contains(QStringLiteral("Директор ")));
    QVERIFY(doc.text().contains(QStringLiteral("Иванов П. С.")));
    QCOMPARE(int(doc.tables().size()), 1);
    const auto &rows = doc.tables().at(0).rows;
    // One header row, one row per trainee and one total row.
    QCOMPARE(int(rows.size()), int(families.size()) + 2);
    QCOMPARE(cellText(doc, 0, 0, 0), QStringLiteral("Фамилия"));
    QCOMPARE(cellText(doc, 0, 0, 6), QStringLiteral("Осталось"));
    for (int i = 0; i < families.size(); ++i)
        QCOMPARE(cellText(doc, 0, i + 1, 0), families.at(i));
    // Column 4 holds the plan's end date as dd.MM.yyyy.
    QCOMPARE(cellText(doc, 0, 1, 4), data.rows.at(0).endDate.toString(QStringLiteral("dd.MM.yyyy")));
    const int last = int(rows.size()) - 1;
    QCOMPARE(int(rows.at(size_t(last)).cells.size()), 2); // columns 1 to 6 merged
    QCOMPARE(cellText(doc, 0, last, 0), QStringLiteral("Итого:"));
    QTEST(cellText(doc, 0, last, 1), "total");
    QFile::copy(out, QStringLiteral("/tmp/payments_list_%1.rtf").arg(int(kind)));
}

QTEST_GUILESS_MAIN(TestPaymentDocuments)
#include "tst_payment_documents.moc"
