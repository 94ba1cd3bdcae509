/*
 * Tests ContractTermination, which fills an RTF template for one trainee from the database and a
 * given date. init copies the template from the source tree into the data-folder path the builder
 * reads. One test checks that the template holds each expected marker exactly once. Others check
 * the addressee phrase, or build, save and re-read a filled document, then search its plain text
 * for whole expected lines, leftover markers, stray blanks and another trainee's surname.
 */
#include "ExpulsionFixture.h"

#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"
#include "students/expulsion/ContractTermination.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

// The document's visible text, one line per paragraph and per cell.
QString textOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    RtfDocument doc;
    doc.read(f.readAll());
    QString text = doc.text();
    // Paragraph, line, cell and page breaks all become newlines, so the caller can split the text
    // into whole lines.
    for (QChar &c : text)
        if (c == QChar(RtfDocument::ParagraphBreak) || c == QChar(RtfDocument::LineBreak)
            || c == QChar(RtfDocument::CellEnd) || c == QChar(RtfDocument::PageBreak))
            c = QLatin1Char('\n');
    return text;
}

} // namespace

class TestContractTermination : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_db = std::make_unique<ExpulsionFixture>();
        QVERIFY(m_db->isValid());
        // The builder reads the template from the data folder; QFile::copy refuses to overwrite,
        // so a leftover file there would fail this check.
        const QString to = DataFolder::path(ContractTermination::Template);
        QDir().mkpath(QFileInfo(to).absolutePath());
        QVERIFY(QFile::copy(
            QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + ContractTermination::Template, to));
    }
    void cleanup() { m_db.reset(); }

    void templateHoldsEachMarkerOnce();
    void addressee_data();
    void addressee();
    void filledApplication_data();
    void filledApplication();
    void missingTraineeMakesNoDocument();

private:
    std::unique_ptr<ExpulsionFixture> m_db;
};

void TestContractTermination::templateHoldsEachMarkerOnce()
{
    QList<TemplateMarkers::Count> found;
    QString error;
    QVERIFY2(TemplateMarkers::listFile(
                 QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + ContractTermination::Template, &found,
                 &error),
        qPrintable(error));
    // Building a map and comparing it whole also fails on an unexpected extra marker, not only on
    // a missing or repeated one.
    QMap<QString, int> counts;
    for (const TemplateMarkers::Count &c : found)
        counts.insert(c.marker, c.count);
    QMap<QString, int> expected;
    // Nine markers, each expected exactly once.
    for (const char *m : { "#Ф_И_О#", "#ФИО_обуч#", "#Gruppa_number#", "#должность#", "#сокр_название#",
             "#ФИО_рук#", "#date#", "#month#", "#year#" })
        expected.insert(QString::fromUtf8(m), 1);
    QCOMPARE(counts, expected);
}

void TestContractTermination::addressee_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("expected");
    // The position comes back inflected with one trailing blank, ready to precede the school name.
    // Surrounding blanks are trimmed, and an empty or blank-only position gives an empty string.
    QTest::newRow("director") << QStringLiteral("Директор") << QStringLiteral("Директору ");
    QTest::newRow("blanks around") << QStringLiteral(" Директор ") << QStringLiteral("Директору ");
    QTest::newRow("none") << QString() << QString();
    QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
}

void TestContractTermination::addressee()
{
    QFETCH(QString, position);
    QFETCH(QString, expected);
    QCOMPARE(ContractTermination::addressee(position), expected);
}

void TestContractTermination::filledApplication_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("otchestvo");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("lines"); // each a whole line of the document

    // Each expected string must equal a whole line of the re-read text, including the tab before
    // the signature.
    QTest::newRow("full name")
        << QStringLiteral("Воронцова") << QStringLiteral("Елена") << QStringLiteral("Игоревна")
        << QStringLiteral("Директор") << QDate(2026, 3, 5)
        << QStringList { QStringLiteral("Кому: Директору АНО ДПО «Автошкола Север»"),
               QStringLiteral("Петров С. Н."),
               QStringLiteral("Заявитель: Воронцова Елена Игоревна (обучающийся учебной группы № 12-B)"),
               QStringLiteral("«05» марта 2026 г.\t_______________ / Воронцова Е. И.") };
    // Without a patronymic the full name and the initials omit it, and without a position the
    // addressee line starts straight with the school name.
    QTest::newRow("no patronymic, no position")
        << QStringLiteral("Ли") << QStringLiteral("Виктор") << QString() << QString() << QDate(2026, 12, 31)
        << QStringList { QStringLiteral("Кому: АНО ДПО «Автошкола Север»"), QStringLiteral("Петров С. Н."),
               QStringLiteral("Заявитель: Ли Виктор (обучающийся учебной группы № 12-B)"),
               QStringLiteral("«31» декабря 2026 г.\t_______________ / Ли В.") };
}

void TestContractTermination::filledApplication()
{
    QFETCH(QString, family);
    QFETCH(QString, name);
    QFETCH(QString, otchestvo);
    QFETCH(QString, position);
    QFETCH(QDate, today);
    QFETCH(QStringList, lines);

    // Sets the school's short name, its head's full name and the position; the head is printed as
    // surname plus initials.
    QVERIFY(m_db->exec(
        QStringLiteral("UPDATE school SET school_short_name = ?, school_ruk_f = ?, school_ruk_n = ?,"
                       " school_ruk_o = ?, school_ruk_dolj = ? WHERE school_id = 1"),
        { QStringLiteral("АНО ДПО «Автошкола Север»"), QStringLiteral("Петров"), QStringLiteral("Сергей"),
            QStringLiteral("Николаевич"), position }));
    ExpulsionFixture::Trainee t;
    t.family = family;
    t.name = name;
    t.otchestvo = otchestvo;
    // Inserted first, so the builder has to find the row by key rather than take the first one.
    m_db->addTrainee(m_db->groupB, ExpulsionFixture::named(QStringLiteral("Ершов"))); // never printed
    const int id = m_db->addTrainee(m_db->groupA, t);

    QString error;
    // On failure build returns nothing and fills error.
    std::optional<DocumentFill> doc = ContractTermination::build(m_db->db(), id, today, &error);
    QVERIFY2(doc, qPrintable(error));
    const QString out = m_db->folder.path(QStringLiteral("application.rtf"));
    QVERIFY2(doc->saveAs(out, &error), qPrintable(error));
    const QString text = textOf(out);

    const QStringList shown = text.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        QVERIFY2(shown.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
    // Any "#word#" left over would be an unreplaced marker.
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("#[^#\\s]+#"))), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Ершов")), qPrintable(text));
    // Values sit in the sentences without stray blanks.
    QVERIFY2(!text.contains(QStringLiteral("  ")), qPrintable(text));
    // No blank before closing punctuation or a closing guillemet.
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral(" [,.;:)»]"))), qPrintable(text));
    // And none after an opening bracket or guillemet.
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[«(] "))), qPrintable(text));
}

void TestContractTermination::missingTraineeMakesNoDocument()
{
    const int id = m_db->addTrainee(m_db->groupA);
    // The key existed once but its row is gone, so build must return nothing with a non-empty
    // error.
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM student WHERE student_id = ?"), { id }));
    QString error;
    QVERIFY(!ContractTermination::build(m_db->db(), id, QDate(2026, 3, 5), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestContractTermination)
#include "tst_contract_termination.moc"
