/*
 * Tests the trainee search in SearchResultModel. The search matches names from their start only,
 * ignores letter case for Cyrillic, keeps ё apart from е, treats a typed % as an ordinary
 * character, and can be limited to one group. Separately, firstRowStartingWith finds a row within
 * a full list. init() seeds six trainees: five in groupA with different spellings and cases, and
 * one in groupB. Each test row then compares the family names the model returns.
 */
#include "StudentDbFixture.h"

#include "students/lists/SearchResultModel.h"
#include "students/lists/TraineeSearch.h"

#include <QtTest>

#include <memory>

using Field = TraineeSearch::Field;
Q_DECLARE_METATYPE(TraineeSearch::Field)

// Searching trainees by the start of a name ignores letter case in Russian
// on either engine: a file, or the server when the run puts it there.
class TestNameSearch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_db.reset(); }

    void search_data();
    void search();
    void moveToFirstMatch_data();
    void moveToFirstMatch();

private:
    void addTrainee(int group, const QString &family, const QString &name, const QString &otchestvo);

    std::unique_ptr<StudentDbFixture> m_db;
};

// Inserts a trainee that is not deleted, with a fixed birthday. A failed insert marks the test
// failed from inside this helper.
void TestNameSearch::addTrainee(int group, const QString &family, const QString &name, const QString &otchestvo)
{
    QVERIFY(m_db->insert(QStringLiteral("INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo,"
                                        " student_birthday, student_deleted) VALUES (?, ?, ?, ?, ?, 0)"),
                {group, family, name, otchestvo, QDate(2001, 4, 9)}) > 0);
}

void TestNameSearch::init()
{
    m_db = std::make_unique<StudentDbFixture>();
    QVERIFY(m_db->isValid());
    const int a = m_db->groupA;
    addTrainee(a, QStringLiteral("Иванов"), QStringLiteral("Иван"), QStringLiteral("Иванович"));
    addTrainee(a, QStringLiteral("иванова"), QStringLiteral("Анна"), QStringLiteral("Сергеевна"));
    addTrainee(a, QStringLiteral("Ёлкин"), QStringLiteral("Пётр"), QStringLiteral("Ильич"));
    addTrainee(a, QStringLiteral("Елисеев"), QStringLiteral("Олег"), QStringLiteral("Юрьевич"));
    // A family name with a literal percent sign, so a typed % can be told apart from a wildcard.
    addTrainee(a, QStringLiteral("Ив%нов"), QStringLiteral("Игорь"), QStringLiteral("Олегович"));
    // The only trainee in groupB, used to check that the group filter excludes everyone else.
    addTrainee(m_db->groupB, QStringLiteral("ИВАНЕНКО"), QStringLiteral("Тарас"), QStringLiteral("Богданович"));
}

void TestNameSearch::search_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("inGroupB");
    QTest::addColumn<QStringList>("found");
    // The expected lists are compared in order, so they also fix the order in which the model
    // returns rows.
    QTest::newRow("lower case finds a capital") << Field::Family << QStringLiteral("иван") << false
                                               << QStringList{QStringLiteral("Иванов"), QStringLiteral("иванова"),
                                                              QStringLiteral("ИВАНЕНКО")};
    QTest::newRow("capitals find lower case") << Field::Family << QStringLiteral("ИВАНОВА") << false
                                              << QStringList{QStringLiteral("иванова")};
    QTest::newRow("mixed case") << Field::Family << QStringLiteral("иВаНоВ") << false
                                << QStringList{QStringLiteral("Иванов"), QStringLiteral("иванова")};
    QTest::newRow("ё in lower case") << Field::Family << QStringLiteral("ёл") << false
                                     << QStringList{QStringLiteral("Ёлкин")};
    QTest::newRow("е is not ё") << Field::Family << QStringLiteral("ел") << false << QStringList{QStringLiteral("Елисеев")};
    QTest::newRow("by name") << Field::Name << QStringLiteral("пЁт") << false << QStringList{QStringLiteral("Ёлкин")};
    QTest::newRow("by patronymic") << Field::Otchestvo << QStringLiteral("ОЛЕГ") << false
                                   << QStringList{QStringLiteral("Ив%нов")};
    // Only Ив%нов may match: if % worked as a wildcard, Иванов and иванова would match as well.
    QTest::newRow("typed percent is a letter") << Field::Family << QStringLiteral("ив%") << false
                                               << QStringList{QStringLiteral("Ив%нов")};
    // "ванов" occurs inside Иванов but not at its start, so nothing is found.
    QTest::newRow("start only") << Field::Family << QStringLiteral("ванов") << false << QStringList{};
    QTest::newRow("within a group") << Field::Family << QStringLiteral("иван") << true
                                    << QStringList{QStringLiteral("ИВАНЕНКО")};
}

void TestNameSearch::search()
{
    QFETCH(Field, field);
    QFETCH(QString, typed);
    QFETCH(bool, inGroupB);
    QFETCH(QStringList, found);
    SearchResultModel model;
    // A group id of 0 searches every group; otherwise only groupB is searched.
    QVERIFY(model.search(m_db->db(), field, typed, inGroupB ? m_db->groupB : 0));
    QStringList got;
    for (int r = 0; r < model.rowCount(); ++r)
        got << model.data(model.index(r, SearchResultModel::Family)).toString();
    QCOMPARE(got, found);
}

void TestNameSearch::moveToFirstMatch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("family"); // empty: no row
    QTest::newRow("lower case") << QStringLiteral("ел") << QStringLiteral("Елисеев");
    QTest::newRow("capitals") << QStringLiteral("ИВАНОВА") << QStringLiteral("иванова");
    QTest::newRow("ё") << QStringLiteral("ёлк") << QStringLiteral("Ёлкин");
    QTest::newRow("none") << QStringLiteral("щ") << QString();
}

void TestNameSearch::moveToFirstMatch()
{
    QFETCH(QString, typed);
    QFETCH(QString, family);
    SearchResultModel model;
    QVERIFY(model.listAll(m_db->db()));
    // All six seeded trainees from both groups are listed before searching within the list.
    QCOMPARE(model.rowCount(), 6);
    // Returns -1 when no row's family name starts with the typed text, as the "none" row checks.
    const int row = model.firstRowStartingWith(Field::Family, typed);
    if (family.isEmpty()) {
        QCOMPARE(row, -1);
        return;
    }
    QVERIFY(row >= 0);
    QCOMPARE(model.data(model.index(row, SearchResultModel::Family)).toString(), family);
}

QTEST_GUILESS_MAIN(TestNameSearch)
#include "tst_name_search.moc"
