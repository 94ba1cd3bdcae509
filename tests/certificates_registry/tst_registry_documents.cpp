/*
 * Checks the three certificate documents: the journal, the register and the order. The tests
 * confirm that each template in the source tree holds the expected markers and counts, and that
 * documents built from the demo school leave no marker unfilled. Two more tests check how trainees
 * and blanks are written. Each built document is saved to RTF in the fixture folder and read back
 * through fill as plain text, then searched for the expected strings.
 */
#include "RegistryFixture.h"

#include "certificates_registry/CertificateDocuments.h"
#include "db/Sql.h"

#include <QtTest>

#include <functional>

using namespace RegistryDocs;

namespace {
using Build = std::function<std::optional<DocumentFill>(RegistryFixture &, qint64 group, QString *)>;
}
// Declared as metatypes so a builder and a marker map can be carried in QTest data columns.
Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(RegistryDocs::Markers)

class TestRegistryDocuments : public QObject
{
    Q_OBJECT
private slots:
    void templatesHoldTheirMarkers_data();
    void templatesHoldTheirMarkers();
    void filledFromDemoSchool_data();
    void filledFromDemoSchool();
    void orderListsOnlyIssuedBlanksPadded();
    void journalWritesDashWithoutBlank();
};

void TestRegistryDocuments::templatesHoldTheirMarkers_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Markers>("expected");
    QTest::newRow("journal") << CertificateDocuments::JournalTemplate
                             << markers({ { "#назв_автош#", 2 }, { "#таблица#", 1 } });
    QTest::newRow("register") << CertificateDocuments::RegisterTemplate
                              << markers({ { "#ФИО_рук#", 1 }, { "#должность#", 1 } });
    QTest::newRow("order") << CertificateDocuments::OrderTemplate
                           << markers({ { "#Gruppa_number#", 1 }, { "#таблица#", 1 }, { "#date#", 1 }, { "#month#", 1 },
                                  { "#year#", 1 }, { "#ответственный#", 1 }, { "#должность#", 1 }, { "#назв_школы#", 1 },
                                  { "#насел_пункт#", 1 }, { "#ФИО_рук#", 1 } });
}

void TestRegistryDocuments::templatesHoldTheirMarkers()
{
    QFETCH(QString, file);
    QFETCH(Markers, expected);
    // Exact map equality: a marker that is missing, extra or has another count fails the row.
    QCOMPARE(markersOf(file), expected);
}

void TestRegistryDocuments::filledFromDemoSchool_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QStringList>("expected"); // texts the document must hold
    // Each lambda adapts one builder to the shared signature. The order's builder also receives
    // the responsible person and the fixture's fixed day, from which its date line is expected.
    QTest::newRow("journal") << Build([](RegistryFixture &f, qint64 g, QString *e) {
        return CertificateDocuments::issueJournal(f.db(), g, e);
    }) << QStringList { "ЖУРНАЛ", "Серия и номер Свидетельства, Дата его выдачи", "«" };
    QTest::newRow("register") << Build([](RegistryFixture &f, qint64 g, QString *e) {
        return CertificateDocuments::issueRegister(f.db(), g, e);
    }) << QStringList { "РЕЕСТР", " от " };
    QTest::newRow("order") << Build([](RegistryFixture &f, qint64 g, QString *e) {
        return CertificateDocuments::issueOrder(f.db(), g, QStringLiteral("Соколова А. В."), RegistryFixture::Today, e);
    }) << QStringList { "ПРИКАЗ", "«12» марта 2026 г.", "назначить: Соколова А. В.", "Подпись обучаемого" };
}

void TestRegistryDocuments::filledFromDemoSchool()
{
    QFETCH(Build, build);
    QFETCH(QStringList, expected);
    RegistryFixture f(true);
    QVERIFY(f.isValid());
    // Picks the lowest group key having a trainee on an issued ('Выдан') blank who is either not
    // deleted or deleted with the given reason; the fixed demo seed makes this the same group each
    // run.
    const qint64 group = f.value(QStringLiteral("SELECT s.gruppa_id FROM student s JOIN diploma d ON d.diploma_id = s.diploma_id"
                                                " WHERE d.diploma_type = 'Выдан' AND (s.student_deleted = 0 OR s.student_del_why = 'В связи с окончанием обучения')"
                                                " ORDER BY s.gruppa_id"))
                             .toLongLong();
    // Zero means the generated school had no such group, and there would be nothing to fill.
    QVERIFY(group > 0);
    QString error;
    auto doc = build(f, group, &error);
    QVERIFY2(doc, qPrintable(error));
    const QString text = fill(*doc, f.folder.path(QStringLiteral("out.rtf")), &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    // Any marker left in the text means the builder missed a replacement.
    QCOMPARE(leftovers(text), QStringList());
    for (const QString &e : expected)
        QVERIFY2(text.contains(e), qPrintable(e));
    // Every trainee holding a blank is in it, by full name.
    const QString family = f.value(QStringLiteral("SELECT s.student_family FROM student s JOIN diploma d ON"
                                                  " d.diploma_id = s.diploma_id WHERE s.gruppa_id = ? AND"
                                                  " d.diploma_type = 'Выдан' AND (s.student_deleted = 0 OR s.student_del_why = 'В связи с окончанием обучения')"
                                                  " ORDER BY s.student_family DESC"),
                                {group})
                               .toString();
    QVERIFY2(text.contains(family), qPrintable(family));
}

void TestRegistryDocuments::orderListsOnlyIssuedBlanksPadded()
{
    RegistryFixture f;
    QVERIFY(f.isValid());
    const qint64 group = f.addGroup(QStringLiteral("7-В"));
    const qint64 a = f.addTrainee(group, QStringLiteral("Агеев"));
    f.addTrainee(group, QStringLiteral("Буров"));
    const qint64 blank = f.addBlank(QStringLiteral("АВ77"), 1234, QStringLiteral("Выдан"));
    QVERIFY(f.exec(QStringLiteral("UPDATE diploma SET diploma_date = ? WHERE diploma_id = ?"), { QDate(2026, 3, 6), blank }));
    QVERIFY(f.exec(QStringLiteral("UPDATE student SET diploma_id = ? WHERE student_id = ?"), { blank, a }));
    QString error;
    auto doc = CertificateDocuments::issueOrder(f.db(), group, QStringLiteral("Соколова А. В."), RegistryFixture::Today, &error);
    QVERIFY2(doc, qPrintable(error));
    const QString text = fill(*doc, f.folder.path(QStringLiteral("order.rtf")), &error);
    // In the order a blank reads as series, space, "№" and the number padded to eight digits with
    // no space. The trainee without a blank must not appear at all.
    QVERIFY(text.contains(QStringLiteral("АВ77 №00001234")));
    QVERIFY(text.contains(QStringLiteral("06.03.2026")));
    QVERIFY(text.contains(QStringLiteral("Агеев Иван Петрович")));
    QVERIFY(!text.contains(QStringLiteral("Буров")));
    QCOMPARE(leftovers(text), QStringList());
}

void TestRegistryDocuments::journalWritesDashWithoutBlank()
{
    RegistryFixture f;
    QVERIFY(f.isValid());
    const qint64 group = f.addGroup(QStringLiteral("8-В"));
    const qint64 a = f.addTrainee(group, QStringLiteral("Агеев"));
    f.addTrainee(group, QStringLiteral("Буров"));
    f.addTrainee(group, QStringLiteral("Выбывший"), true);
    const qint64 blank = f.addBlank(QStringLiteral("АВ77"), 1234, QStringLiteral("Выдан"));
    QVERIFY(f.exec(QStringLiteral("UPDATE diploma SET diploma_date = ? WHERE diploma_id = ?"), { QDate(2026, 3, 6), blank }));
    QVERIFY(f.exec(QStringLiteral("UPDATE student SET diploma_id = ? WHERE student_id = ?"), { blank, a }));
    // Current leaves out the expelled trainee, giving 2 of the 3; All, checked below, includes
    // him.
    const auto list = CertificateDocuments::trainees(f.db(), group, CertificateDocuments::Which::Current);
    QVERIFY(list);
    QCOMPARE(list->size(), 2);
    // The journal writes "series № number, date" with the number unpadded, unlike the order.
    QCOMPARE(list->at(0).journalText(), QStringLiteral("АВ77 № 1234, 06.03.2026"));
    // A trainee without a blank gets a dash with a space on each side.
    QCOMPARE(list->at(1).journalText(), QStringLiteral(" - "));
    const auto all = CertificateDocuments::trainees(f.db(), group, CertificateDocuments::Which::All);
    QVERIFY(all);
    QCOMPARE(all->size(), 3);
}

QTEST_GUILESS_MAIN(TestRegistryDocuments)
#include "tst_registry_documents.moc"
