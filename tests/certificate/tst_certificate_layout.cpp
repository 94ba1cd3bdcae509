/*
 * Tests how a certificate layout is saved, loaded, refused and rendered. One group of tests saves
 * a layout to JSON and loads it back, then checks that damaged or out-of-range files are refused
 * with a message that names the file and the reason, and that the layouts shipped in resources
 * load. The rendering tests write a PDF with LayoutRenderer and read each word's box back through
 * pdftotext. Each word must sit where LayoutRenderer::placeOnSheet says its object lies, within
 * half a millimetre.
 */
#include "TestDataFolder.h"

#include "certificate/layout/CertificateLayout.h"
#include "certificate/layout/LayoutRenderer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Builds a LayoutObject from the fields most tests vary. Font flags and family keep their
// defaults, and callers set them afterwards. An empty text leaves the object to the values the PDF
// tests pass to the renderer.
LayoutObject object(const QString &name, QRectF rect, Qt::Alignment align, double size = 10, const QString &text = {})
{
    LayoutObject o;
    o.name = name;
    o.rect = rect;
    o.alignment = align;
    o.fontSize = size;
    o.text = text;
    return o;
}

// Two objects with different alignments, with italic on one and bold, underline and a font family
// on the other, so the round trip covers each of these fields. refused_data edits this layout's
// JSON by literal substring, so it depends on these exact numbers, the name of the second object
// and its left alignment.
CertificateLayout sample()
{
    CertificateLayout l;
    l.objects << object("Memo1", QRectF(1, 8.7, 87, 4), Qt::AlignHCenter | Qt::AlignVCenter, 8, "x")
              << object("Шапка", QRectF(97, 16, 60, 6), Qt::AlignLeft | Qt::AlignVCenter, 8, "Учебные предметы");
    l.objects[0].italic = true;
    l.objects[1].bold = true;
    l.objects[1].underline = true;
    l.objects[1].fontFamily = QStringLiteral("DejaVu Sans");
    return l;
}

struct Word
{
    QString text;
    QRectF box; // mm
};

// Words of the first page with their boxes, read back with poppler's pdftotext.
QList<Word> wordsOf(const QString &pdf, QString *error)
{
    // pdftotext -bbox writes an XHTML page with one word element per word, and "-" sends it to
    // standard output instead of a file.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    // On a timeout or a nonzero exit, the function returns an empty list with pdftotext's stderr
    // in error, so callers see a wrong word count together with the reason.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        *error = QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    QList<Word> words;
    // pdftotext gives coordinates in PDF points (1/72 inch), and k turns them into millimetres: 72
    // pt * 25.4/72 = 25.4 mm.
    const double k = 25.4 / 72;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The pattern relies on pdftotext writing the attributes in the order xMin, yMin, xMax, yMax.
    // The word is taken exactly as it appears between the tags, with no entity decoding.
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // pdftotext measures y downwards from the top of the page, so these boxes can be compared
        // directly with the rectangles from placeOnSheet.
        const QRectF box(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
            QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k));
        words.append({ m.captured(5), box });
    }
    return words;
}

} // namespace

class TestCertificateLayout : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip();
    void refused_data();
    void refused();
    void deliveredLayoutsLoad_data();
    void deliveredLayoutsLoad();
    void pdfHoldsTextsAtTheirPlaces_data();
    void pdfHoldsTextsAtTheirPlaces();
    void longLineShrinksIntoItsPlace();
};

// Saving and loading must give a layout equal to the sample. The combined alignment flags and the
// default landscape sheet are checked as well, since both must survive the JSON form.
void TestCertificateLayout::roundTrip()
{
    TestDataFolder folder;
    const CertificateLayout l = sample();
    const QString path = folder.path("a.json");
    QString error;
    QVERIFY2(l.save(path, &error), qPrintable(error));
    const auto back = CertificateLayout::load(path, &error);
    QVERIFY2(back, qPrintable(error));
    QVERIFY(*back == l);
    QCOMPARE(back->objects.at(1).alignment, Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(back->landscape());
}

// Each row takes the sample's JSON and changes one literal substring. If toJson's spacing changed
// so that a pattern no longer matched, replace would leave the bytes as they were, and that row
// would load and fail.
void TestCertificateLayout::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray good = sample().toJson();
    auto replaced = [&](const char *from, const char *to) { return QByteArray(good).replace(from, to); };
    // Truncated JSON, which is a parse error.
    QTest::newRow("not JSON") << QByteArray("{\"format\": \"tarvelin-cert") << "повреждён";
    QTest::newRow("foreign JSON") << QByteArray(R"({"name": "report", "pages": []})") << "не шаблон свидетельства";
    // XML is refused the same way as text that is not JSON.
    QTest::newRow("a report of another program") << QByteArray("<?xml version=\"1.0\"?><Report/>") << "повреждён";
    QTest::newRow("newer version") << replaced("\"version\": 1", "\"version\": 7") << "более новой версией";
    QTest::newRow("negative width") << replaced("\"width\": 87", "\"width\": -87") << "выходит за пределы листа";
    QTest::newRow("off the sheet") << replaced("\"x\": 97", "\"x\": 250") << "выходит за пределы листа";
    // Renaming the second object to the first one's name produces a duplicate.
    QTest::newRow("same name twice") << replaced("\"Шапка\"", "\"Memo1\"") << "встречается дважды";
    QTest::newRow("unknown alignment") << replaced("\"align\": \"left\"", "\"align\": \"diagonal\"") << "выравнивание";
    QTest::newRow("absurd font") << replaced("\"size\": 8", "\"size\": 800") << "размер шрифта";
    // The 210 here is the sample sheet's width.
    QTest::newRow("sheet too big") << replaced("\"width\": 210", "\"width\": 2100") << "размер листа";
    // A number given as a string must be reported with the key it belongs to.
    QTest::newRow("text in place of a number") << replaced("\"y\": 16", "\"y\": \"16\"") << "нет числа «y»";
}

// The file sits in a subfolder, and its name contains a space. The message must quote only the
// base name in guillemets and also contain the row's reason fragment.
void TestCertificateLayout::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TestDataFolder folder;
    const QString path = folder.writeFile(QStringLiteral("Свидетельство/Школа 2.json"), bytes);
    QString error;
    QVERIFY(!CertificateLayout::load(path, &error));
    // The message names the file, so the user knows which one to mend.
    QVERIFY2(error.contains(QStringLiteral("«Школа 2.json»")), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// The layouts shipped in Qt resources, with lower bounds on their object counts, so adding objects
// to them does not break the test.
void TestCertificateLayout::deliveredLayoutsLoad_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("minObjects");
    QTest::newRow("front") << ":/templates/Свидетельство/Стандартный.json" << true << 55;
    QTest::newRow("back portrait") << ":/templates/Свидетельство/оборот/оборот_книжная.json" << false << 20;
    QTest::newRow("back landscape") << ":/templates/Свидетельство/оборот/оборот_альбомная.json" << true << 20;
}

void TestCertificateLayout::deliveredLayoutsLoad()
{
    QFETCH(QString, path);
    QString error;
    const auto l = CertificateLayout::load(path, &error);
    QVERIFY2(l, qPrintable(error));
    QTEST(l->landscape(), "landscape");
    QFETCH(int, minObjects);
    QVERIFY(l->objects.size() >= minObjects);
    // Sheets are A5 in millimetres, and a portrait sheet swaps the two sides.
    QCOMPARE(l->pageSize, l->landscape() ? QSizeF(210, 148) : QSizeF(148, 210));
}

// One row places text as drawn. The other row shifts the whole sheet by (-3.5, 2) mm and scales it
// by 0.95, as a printer correction would.
void TestCertificateLayout::pdfHoldsTextsAtTheirPlaces_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("scale");
    QTest::newRow("as drawn") << QPointF(0, 0) << 1.0;
    QTest::newRow("shifted and scaled for a printer") << QPointF(-3.5, 2) << 0.95;
}

void TestCertificateLayout::pdfHoldsTextsAtTheirPlaces()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QFETCH(QPointF, offset);
    QFETCH(double, scale);
    TestDataFolder folder;

    // One word per object, each alignment and both orientations of text box.
    CertificateLayout l;
    // The first four objects get their words from values. "Итого" carries its own text and has no
    // value.
    l.objects << object("Memo1", QRectF(1, 8.7, 87, 4), Qt::AlignHCenter | Qt::AlignVCenter, 8)
              << object("Memo4", QRectF(12, 53, 13, 4), Qt::AlignLeft | Qt::AlignVCenter, 10)
              << object("Memo23", QRectF(159, 106, 10, 4), Qt::AlignRight | Qt::AlignVCenter, 8)
              << object("Memo37", QRectF(170.5, 100.7, 18, 4), Qt::AlignHCenter | Qt::AlignVCenter, 8)
              << object("Итого", QRectF(97, 106, 40, 4), Qt::AlignLeft | Qt::AlignVCenter, 7, "Итого");
    l.objects[0].italic = true;
    l.objects[1].bold = true;
    const LayoutRenderer::Values values { { "Memo1", "Автошкола" }, { "Memo4", "ВА24" }, { "Memo23", "188" },
        { "Memo37", "Хорошо" } };
    const LayoutRenderer::Adjustment adjust { offset, scale };
    const QString pdf = folder.path("c.pdf");
    QString error;
    QVERIFY2(LayoutRenderer::writePdf(pdf, l, values, adjust, &error), qPrintable(error));
    const QList<Word> words = wordsOf(pdf, &error);
    // Each text is one word, so exactly five words are expected, and the message appends the count
    // to any pdftotext error.
    QVERIFY2(words.size() == 5, qPrintable(error + QString::number(words.size())));

    for (const LayoutObject &o : l.objects) {
        const QString text = LayoutRenderer::textOf(o, values);
        // Words are matched by their text, which is unique among the five.
        auto found = std::find_if(words.begin(), words.end(), [&](const Word &w) { return w.text == text; });
        QVERIFY2(found != words.end(), qPrintable(text));
        // placeOnSheet gets the same adjustment as writePdf, so the check is that the rendering
        // and the computed placement agree under any offset and scale.
        const QRectF place = LayoutRenderer::placeOnSheet(l, o, adjust);
        const QRectF box = found->box;
        double dx = 0;
        // The horizontal reference follows the alignment: the left edges for AlignLeft, the right
        // edges for AlignRight, and the centres otherwise. For example, Memo23 is right-aligned,
        // so its word's right edge is compared with place.right().
        if (o.alignment & Qt::AlignLeft)
            dx = box.left() - place.left();
        else if (o.alignment & Qt::AlignRight)
            dx = box.right() - place.right();
        else
            dx = box.center().x() - place.center().x();
        // Every object here is AlignVCenter, so the vertical check always compares the centres.
        const double dy = box.center().y() - place.center().y();
        QVERIFY2(qAbs(dx) <= 0.5 && qAbs(dy) <= 0.5,
            qPrintable(QStringLiteral("%1: off by %2, %3 mm").arg(o.name).arg(dx).arg(dy)));
    }
}

// An 8 pt name of about seventy characters in a 70 mm box. All five words must end up on one line,
// centred vertically within 0.5 mm and inside the object's width.
void TestCertificateLayout::longLineShrinksIntoItsPlace()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TestDataFolder folder;
    CertificateLayout l;
    const QRectF rect(1, 8.7, 70, 4);
    l.objects << object("Memo1", rect, Qt::AlignHCenter | Qt::AlignVCenter, 8);
    const QString name = QStringLiteral("Автономная некоммерческая организация профессионального образования");
    const QString pdf = folder.path("long.pdf");
    QString error;
    // A default-constructed Adjustment is used both here and for placeOnSheet below.
    QVERIFY2(LayoutRenderer::writePdf(pdf, l, { { "Memo1", name } }, {}, &error), qPrintable(error));
    const QList<Word> words = wordsOf(pdf, &error);
    QCOMPARE(words.size(), 5);
    const QRectF place = LayoutRenderer::placeOnSheet(l, l.objects.first(), {});
    for (const Word &w : words) {
        // One line, inside the object's width, within its height.
        QVERIFY2(qAbs(w.box.center().y() - place.center().y()) <= 0.5, qPrintable(w.text));
        QVERIFY2(w.box.left() >= place.left() - 0.5 && w.box.right() <= place.right() + 0.5, qPrintable(w.text));
    }
}

QTEST_MAIN(TestCertificateLayout)
#include "tst_certificate_layout.moc"
