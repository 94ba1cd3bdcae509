#include "MainDbFixture.h"

#include "common/DataFolder.h"
#include "documents/TemplateLibrary.h"
#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"
#include "training/plan/PlanDocument.h"
#include "training/plan/TrainingPlan.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

using TrainingPlan::Row;

namespace {

RtfDocument readRtf(const QString &path)
{
    QFile f(path);
    RtfDocument doc;
    if (f.open(QIODevice::ReadOnly))
        doc.read(f.readAll());
    return doc;
}

QString cellText(const RtfDocument &doc, const RtfDocument::Row &row, int column)
{
    const RtfDocument::Cell &cell = row.cells.at(size_t(column));
    return doc.text().mid(cell.textBegin, cell.textEnd - cell.textBegin).trimmed();
}

QStringList rowTexts(const RtfDocument &doc, const RtfDocument::Row &row)
{
    QStringList out;
    for (size_t c = 0; c < row.cells.size(); ++c)
        out.append(cellText(doc, row, int(c)));
    return out;
}

QByteArray rowSource(const RtfDocument &doc, const RtfDocument::Row &row)
{
    return doc.source().mid(row.begin, row.end - row.begin);
}

bool isBold(const RtfDocument &doc, const RtfDocument::Row &row)
{
    static const QRegularExpression bold(QStringLiteral("\\\\b(?![a-z0-9])"));
    return bold.match(QString::fromLatin1(rowSource(doc, row))).hasMatch();
}

// The control words of each cell of a row definition, up to its \\cellx.
QList<QByteArray> cellDefinitions(const QByteArray &def)
{
    QList<QByteArray> out;
    qsizetype from = 0;
    for (qsizetype at = def.indexOf("\\cellx"); at >= 0; at = def.indexOf("\\cellx", from)) {
        out.append(def.mid(from, at - from));
        from = at + 6;
    }
    return out;
}

// The delivered template tree, as a new data folder gets it.
void deliverTemplates()
{
    QVERIFY(DataFolder::copyDelivered(QStringLiteral(":/templates"), DataFolder::root()) > 0);
}

const QString Manual = QStringLiteral("Вождение категории «B» (с механической трансмиссией)");
const QString Automatic = QStringLiteral("Вождение категории «B» (с автоматической трансмиссией)");

} // namespace

using Rows = QList<QStringList>;
Q_DECLARE_METATYPE(TrainingPlan::Row)

// The printed plan: the table's rows, merges and bold rows, the template's
// markers, and the refusals.
class TestPlanDocument : public QObject
{
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void documentFromDatabase();
    void noCycleLeavesAnEmptyRow();
    void printRefuses_data();
    void printRefuses();
    void printShowsTheDocument();
    void templateHoldsItsMarkers();
    void libraryPlansAgreeWithTheDatabase_data();
    void libraryPlansAgreeWithTheDatabase();
};

void TestPlanDocument::table_data()
{
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<Rows>("expected");
    QTest::addColumn<QStringList>("totals");

    const QList<Row> mixed = {
        { 1, QStringLiteral("Устройство"), QStringLiteral("специальный"), { 18, 0, 2 } },
        { 2, QStringLiteral("Экзамен"), QStringLiteral("Квалификационный экзамен"), { 2, 2, 0 } },
        { 3, Automatic, QStringLiteral("специальный"), { 0, 54, 0 } },
        { 4, QStringLiteral("Законодательство"), QStringLiteral("базовый"), { 30, 10, 2 } },
        { 5, QStringLiteral("Факультатив"), QStringLiteral("нет"), { 5, 5, 5 } },
        { 6, Manual, QStringLiteral("специальный"), { 0, 56, 0 } },
        { 7, QStringLiteral("Грузовые перевозки"), QStringLiteral("профессиональный"), { 8, 0, 0 } },
    };
    QTest::newRow("cycles in print order, gearbox pair in one row, other cycle left out")
        << mixed
        << Rows { { QStringLiteral("Учебные предметы базового цикла") },
               { QStringLiteral("Законодательство"), "42", "30", "12", QStringLiteral("Зачет") },
               { QStringLiteral("Учебные предметы специального цикла") },
               { QStringLiteral("Устройство"), "20", "18", "2", QStringLiteral("Зачет") },
               { QStringLiteral(
                     "Вождение категории «B» (с механической трансмиссией/с автоматической трансмиссией)"),
                   "56/54", "0", "56/54", QStringLiteral("Зачет") },
               { QStringLiteral("Учебные предметы профессионального цикла") },
               { QStringLiteral("Грузовые перевозки"), "8", "8", "0", QStringLiteral("Зачет") },
               { QStringLiteral("Квалификационный экзамен") },
               { QStringLiteral("Экзамен"), "4", "2", "2", QStringLiteral("Экзамен") } }
        << QStringList { QStringLiteral("ИТОГО:"), "130/128", "58", "72/70", "-" };

    QTest::newRow("no base cycle: the first heading is the special one")
        << QList<Row> { { 1, QStringLiteral("Устройство"), QStringLiteral("специальный"), { 6, 1, 1 } },
               { 2, QStringLiteral("Экзамен"), QStringLiteral("Квалификационный экзамен"), { 2, 2, 0 } } }
        << Rows { { QStringLiteral("Учебные предметы специального цикла") },
               { QStringLiteral("Устройство"), "8", "6", "2", QStringLiteral("Зачет") },
               { QStringLiteral("Квалификационный экзамен") },
               { QStringLiteral("Экзамен"), "4", "2", "2", QStringLiteral("Экзамен") } }
        << QStringList { QStringLiteral("ИТОГО:"), "12", "8", "4", "-" };

    QTest::newRow("a gearbox row without its pair stays as it is")
        << QList<Row> { { 1, Manual, QStringLiteral("специальный"), { 0, 20, 0 } } }
        << Rows { { QStringLiteral("Учебные предметы специального цикла") },
               { Manual, "20", "0", "20", QStringLiteral("Зачет") } }
        << QStringList { QStringLiteral("ИТОГО:"), "20", "0", "20", "-" };

    QTest::newRow("pairs only within a cycle")
        << QList<Row> { { 1, Manual, QStringLiteral("специальный"), { 0, 20, 0 } },
               { 2, Automatic, QStringLiteral("профессиональный"), { 0, 18, 0 } } }
        << Rows { { QStringLiteral("Учебные предметы специального цикла") },
               { Manual, "20", "0", "20", QStringLiteral("Зачет") },
               { QStringLiteral("Учебные предметы профессионального цикла") },
               { Automatic, "18", "0", "18", QStringLiteral("Зачет") } }
        << QStringList { QStringLiteral("ИТОГО:"), "38", "0", "38", "-" };

    QTest::newRow("cycle text compared whole")
        << QList<Row> { { 1, QStringLiteral("Первая помощь"), QStringLiteral("Базовый"), { 8, 7, 1 } } }
        << Rows {} << QStringList { QStringLiteral("ИТОГО:"), "0", "0", "0", "-" };

    QTest::newRow("empty plan") << QList<Row> {} << Rows {}
                                << QStringList { QStringLiteral("ИТОГО:"), "0", "0", "0", "-" };
}

void TestPlanDocument::table()
{
    QFETCH(QList<Row>, rows);
    QFETCH(Rows, expected);
    QFETCH(QStringList, totals);
    const PlanDocument::Table t = PlanDocument::table(rows);
    QCOMPARE(t.rows, expected);
    QCOMPARE(t.totals, totals);
    int headings = 0;
    for (int i = 0; i < expected.size(); ++i)
        if (expected.at(i).size() == 1) {
            QVERIFY(headings < t.headingRows.size());
            QCOMPARE(t.headingRows.at(headings++), i);
        }
    QCOMPARE(t.headingRows.size(), headings);
    QCOMPARE(t.subjects, int(expected.size()) - headings);
}

void TestPlanDocument::documentFromDatabase()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    deliverTemplates();
    const auto rows = TrainingPlan::load(f.db(), 2);
    QVERIFY(rows);
    const QString out = f.folder.path(QStringLiteral("plan.rtf"));
    QString error;
    QVERIFY2(
        PlanDocument::make(QStringLiteral("Категория «B»"), *rows).saveAs(out, &error), qPrintable(error));
    QFile::copy(out, QStringLiteral("/tmp/plan_B.rtf"));

    const RtfDocument doc = readRtf(out);
    QVERIFY(!doc.isNull());
    QCOMPARE(TemplateMarkers::list(doc), QList<TemplateMarkers::Count>());
    QVERIFY(doc.text().contains(QStringLiteral("Категория «B»")));
    QCOMPARE(doc.tables().size(), size_t(1));
    const std::vector<RtfDocument::Row> &table = doc.tables().front().rows;
    // Two header rows, four cycle headings, ten subjects (the two driving
    // rows make one) and the totals.
    QCOMPARE(table.size(), size_t(17));

    // Header: subject and attestation columns run down two rows, the hours
    // heading spans three columns.
    QCOMPARE(rowTexts(doc, table[0]),
        (QStringList { QStringLiteral("Учебные предметы"), QStringLiteral("Количество часов"),
            QStringLiteral("Промежуточная аттестация") }));
    QCOMPARE(rowTexts(doc, table[1]),
        (QStringList { QString(), QStringLiteral("Всего"), QStringLiteral("Теоретические занятия"),
            QStringLiteral("Практические занятия"), QString() }));
    const QByteArray def0 = rowSource(doc, table[0]);
    const QByteArray def1 = rowSource(doc, table[1]);
    // Cell definitions end at \\cellx: the first and the last cell of each
    // header row carry the vertical merge.
    const QList<QByteArray> cells0 = cellDefinitions(def0);
    const QList<QByteArray> cells1 = cellDefinitions(def1);
    QCOMPARE(cells0.size(), 3);
    QCOMPARE(cells1.size(), 5);
    QCOMPARE(def0.count("\\clvmgf"), 2);
    QCOMPARE(def1.count("\\clvmrg"), 2);
    QVERIFY(cells0.at(0).contains("\\clvmgf") && cells0.at(2).contains("\\clvmgf"));
    QVERIFY(cells1.at(0).contains("\\clvmrg") && cells1.at(4).contains("\\clvmrg"));
    // The merged hours heading ends where the third hours column ends.
    QCOMPARE(table[0].cellx.at(1), table[1].cellx.at(3));

    const QStringList headings = { QStringLiteral("Учебные предметы базового цикла"),
        QStringLiteral("Учебные предметы специального цикла"),
        QStringLiteral("Учебные предметы профессионального цикла"),
        QStringLiteral("Квалификационный экзамен") };
    QStringList seen;
    for (size_t r = 2; r + 1 < table.size(); ++r)
        if (table[r].cells.size() == 1)
            seen.append(cellText(doc, table[r], 0));
        else
            QCOMPARE(table[r].cells.size(), size_t(5));
    QCOMPARE(seen, headings);
    QCOMPARE(rowTexts(doc, table[2]).first(), headings.first());
    QCOMPARE(rowTexts(doc, table[3]),
        (QStringList { QStringLiteral("Основы законодательства в сфере дорожного движения"), "42", "30", "12",
            QStringLiteral("Зачет") }));
    bool driving = false;
    for (const RtfDocument::Row &row : table)
        if (cellText(doc, row, 0).startsWith(QStringLiteral("Вождение"))) {
            QCOMPARE(rowTexts(doc, row),
                (QStringList { QStringLiteral("Вождение транспортных средств категории «B» (с механической "
                                              "трансмиссией/с автоматической трансмиссией)"),
                    "56/54", "0", "56/54", QStringLiteral("Зачет") }));
            driving = true;
        }
    QVERIFY(driving);
    QCOMPARE(rowTexts(doc, table[15]),
        (QStringList {
            QStringLiteral("Квалификационный экзамен"), "4", "2", "2", QStringLiteral("Экзамен") }));
    // The standard programme of category B: 190 hours, 188 on an automatic.
    QCOMPARE(
        rowTexts(doc, table[16]), (QStringList { QStringLiteral("ИТОГО:"), "190/188", "100", "90/88", "-" }));

    // Bold: the two header rows and the totals, nothing else.
    for (size_t r = 0; r < table.size(); ++r)
        QVERIFY2(isBold(doc, table[r]) == (r <= 1 || r == table.size() - 1), qPrintable(QString::number(r)));
}

void TestPlanDocument::noCycleLeavesAnEmptyRow()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    deliverTemplates();
    // BE has no base and no professional cycle.
    const auto rows = TrainingPlan::load(f.db(), 5);
    QVERIFY(rows);
    const QString out = f.folder.path(QStringLiteral("plan_be.rtf"));
    QVERIFY(PlanDocument::make(QStringLiteral("Категория «BE»"), *rows).saveAs(out));
    const RtfDocument doc = readRtf(out);
    const std::vector<RtfDocument::Row> &table = doc.tables().front().rows;
    // Header, two cycle headings, three special subjects (driving in one row), the examination, totals.
    QCOMPARE(table.size(), size_t(2 + 2 + 3 + 1 + 1));
    QCOMPARE(rowTexts(doc, table[2]), QStringList { QStringLiteral("Учебные предметы специального цикла") });
    for (const RtfDocument::Row &row : table)
        QVERIFY(!rowTexts(doc, row).join(QString()).isEmpty());
}

void TestPlanDocument::printRefuses_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<QString>("message");
    QTest::newRow("no plan rows") << 8 << true
                                  << PlanDocument::emptyPlanText(QStringLiteral("Категория «Tm»"));
    QTest::newRow("only rows of no printed cycle")
        << -1 << true << PlanDocument::emptyPlanText(QStringLiteral("Категория «Tm»"));
    QTest::newRow("template missing") << 2 << false << QStringLiteral("Файл шаблона не найден!");
}

void TestPlanDocument::printRefuses()
{
    QFETCH(int, category);
    QFETCH(bool, withTemplate);
    QFETCH(QString, message);
    MainDbFixture f;
    QVERIFY(f.isValid());
    if (withTemplate)
        deliverTemplates();
    if (category == -1) {
        QVERIFY(
            f.exec("INSERT INTO edu_plan (category_tc_id, teach_obj_id, edu_plan_theory) VALUES (8, 1, 4)"));
        QVERIFY(f.exec("UPDATE teach_obj SET teach_obj_cycle = 'нет' WHERE teach_obj_id = 1"));
        category = 8;
    }
    const auto rows = TrainingPlan::load(f.db(), category);
    QVERIFY(rows);
    QVERIFY(PlanDocument::print(QStringLiteral("Категория «Tm»"), *rows).isEmpty());
    QCOMPARE(f.prompter.messages(), QStringList { message });
    QCOMPARE(f.prompter.boxes.first().caption, QStringLiteral("Внимание!"));
    QVERIFY(f.prompter.opened.isEmpty());
    QVERIFY(QDir(DataFolder::path(QStringLiteral("temp"))).entryList(QDir::Files).isEmpty());
}

void TestPlanDocument::printShowsTheDocument()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    deliverTemplates();
    const auto rows = TrainingPlan::load(f.db(), 3);
    QVERIFY(rows);
    const QString file = PlanDocument::print(QStringLiteral("Категория «C»"), *rows);
    QVERIFY(!file.isEmpty());
    QCOMPARE(f.prompter.opened, QStringList { file });
    QVERIFY(f.prompter.messages().isEmpty());
    const RtfDocument doc = readRtf(file);
    QCOMPARE(TemplateMarkers::list(doc), QList<TemplateMarkers::Count>());
    QCOMPARE(rowTexts(doc, doc.tables().front().rows.back()).first(), QStringLiteral("ИТОГО:"));
    // The template itself is never written to.
    QList<TemplateMarkers::Count> left;
    QVERIFY(TemplateMarkers::listFile(DataFolder::path(PlanDocument::TemplatePath), &left));
    QCOMPARE(left.size(), 2);
}

void TestPlanDocument::templateHoldsItsMarkers()
{
    TestDataFolder folder;
    deliverTemplates();
    QList<TemplateMarkers::Count> markers;
    QString error;
    QVERIFY2(TemplateMarkers::listFile(DataFolder::path(PlanDocument::TemplatePath), &markers, &error),
        qPrintable(error));
    QCOMPARE(markers,
        (QList<TemplateMarkers::Count> {
            { QStringLiteral("#категория#"), 1 }, { QStringLiteral("#таблица#"), 1 } }));
    // The numbered template of the navigator's button is the same file.
    QCOMPARE(TemplateLibrary::numberedTemplate(56), PlanDocument::TemplatePath);
}

void TestPlanDocument::libraryPlansAgreeWithTheDatabase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("categories");
    QMap<QString, QList<int>> keys;
    for (const TemplateLibrary::Section &s : TemplateLibrary::templateSections())
        if (s.title == QStringLiteral("Теоретические занятия"))
            for (const TemplateLibrary::Entry &e : s.entries)
                if (e.name.contains(QStringLiteral("план")))
                    keys.insert(e.name, {});
    QCOMPARE(keys.size(), 3);
    // The codes after the name say which programmes the file holds.
    const QMap<QString, QList<int>> byCode = { { QStringLiteral("В_В1"), { 2, 12 } },
        { QStringLiteral("С_С1"), { 3, 13 } }, { QStringLiteral("D_D1"), { 4, 14 } } };
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        const QString code = it.key().section(QLatin1Char('_'), 1);
        QVERIFY2(byCode.contains(code), qPrintable(it.key()));
        QTest::newRow(qPrintable(code)) << it.key() << byCode.value(code);
    }
}

void TestPlanDocument::libraryPlansAgreeWithTheDatabase()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, categories);
    MainDbFixture f;
    QVERIFY(f.isValid());
    deliverTemplates();
    const QString path
        = DataFolder::path(QStringLiteral("Теоретические занятия/шаблон/") + name + QStringLiteral(".rtf"));
    const RtfDocument doc = readRtf(path);
    QVERIFY2(!doc.isNull(), qPrintable(path));
    // A finished plan: nothing for the program to fill.
    QCOMPARE(TemplateMarkers::list(doc), QList<TemplateMarkers::Count>());
    QCOMPARE(doc.tables().size(), size_t(categories.size()));
    for (int i = 0; i < categories.size(); ++i) {
        const auto rows = TrainingPlan::load(f.db(), categories.at(i));
        QVERIFY(rows);
        const PlanDocument::Table expected = PlanDocument::table(*rows);
        const std::vector<RtfDocument::Row> &table = doc.tables().at(size_t(i)).rows;
        QCOMPARE(table.size(), size_t(2 + expected.rows.size() + 1));
        for (int r = 0; r < expected.rows.size(); ++r)
            QCOMPARE(rowTexts(doc, table[size_t(r + 2)]), expected.rows.at(r));
        QCOMPARE(rowTexts(doc, table.back()), expected.totals);
        const QString category = f.value("SELECT category_tc_name FROM category_tc WHERE category_tc_id = ?",
                                      { categories.at(i) })
                                     .toString();
        QVERIFY2(doc.text().contains(category), qPrintable(category));
    }
}

QTEST_GUILESS_MAIN(TestPlanDocument)
#include "tst_plan_document.moc"
