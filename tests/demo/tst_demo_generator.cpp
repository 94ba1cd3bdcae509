/*
 * Checks the demonstration school that DemoGenerator writes into a freshly created main database,
 * along with the DemoNames helpers it uses. initTestCase creates one main and one address database
 * and generates a school once with default options. Most slots then query that shared demo_test
 * connection for counts, formats, check digits and cross-references, and read demo_addr only to
 * confirm that values exist there. Slots that try other sizes, seeds, failures and refusals each
 * build their own database through freshDatabase, which numbers the files with m_files so no two
 * runs share a file. scalar turns one-value queries into numbers, and fingerprint hashes a
 * generated school so that two runs can be compared.
 */
#include "DbTestKit.h"
#include "TestDataFolder.h"

#include "db/Database.h"
#include "demo/DemoGenerator.h"
#include "demo/DemoNames.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// The demonstration school must look like a real register to every screen:
// references resolve, money adds up, people and documents are consistent.
class TestDemoGenerator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void defaultCounts_data();
    void defaultCounts();
    void nothingDangles_data();
    void nothingDangles();
    void minorsAndOnlyMinorsHaveRepresentative();
    void namesAgreeWithSex();
    void documentsAndPhonesAreWellFormed();
    void valuesExistInAddressBase_data();
    void valuesExistInAddressBase();
    void groupDatesFollowArchiveAndWeekdays();
    void classTimesAreTimesOfDay();
    void schoolCodesCarryValidCheckDigits();
    void vehiclesLookReal();
    void registerHasVariety();

    // From here on, each slot generates into its own freshly created database instead of the
    // shared demo_test one.
    void countsAndLimitsForOtherSizes_data();
    void countsAndLimitsForOtherSizes();
    void sameSeedSameSchool();
    void otherSeedOtherSchool();
    void failureLeavesNothing_data();
    void failureLeavesNothing();
    void refusesFilledDatabase();
    void refusesImpossibleOptions_data();
    void refusesImpossibleOptions();

    // These slots call DemoNames directly and need no database.
    void feminineSurnames_data();
    void feminineSurnames();
    void transliteration_data();
    void transliteration();

private:
    static qint64 scalar(const QString &sql, const QString &connection = QStringLiteral("demo_test"));
    bool freshDatabase(const QString &connection, QString *error);
    QByteArray fingerprint(const DemoGenerator::Options &options);

    // Owns the folder that holds every database file of the run; it is created in initTestCase
    // before any file is made.
    std::unique_ptr<TestDataFolder> m_folder;
    // Left default-constructed and never changed, so count checks against its fields match what
    // initTestCase generated; failure and refusal runs reuse it too.
    DemoGenerator::Options m_options;
    // Taken just before the shared school is generated; the past and future checks measure against
    // this day.
    QDate m_today;
    // Incremented for each fresh database, so every one gets its own numbered file.
    int m_files = 0;
};

// Reads the first value of the first row on the named connection through DbTestKit::value. An
// invalid value means the query failed or returned no row. It is mapped to -1, which is never a
// valid COUNT, so every comparison against an expected count then fails instead of passing as
// zero.
qint64 TestDemoGenerator::scalar(const QString &sql, const QString &connection)
{
    const QVariant v = DbTestKit::value(QSqlDatabase::database(connection), sql);
    return v.isValid() ? v.toLongLong() : -1;
}

// Creates a new main database file and opens it under the given connection name. Because of the
// &&, open is tried only when create succeeded, and the first failure leaves its message in error.
// For example, the call in initTestCase makes demo_1.sqlite and later calls make demo_2.sqlite,
// demo_3.sqlite and so on.
bool TestDemoGenerator::freshDatabase(const QString &connection, QString *error)
{
    const QString path = m_folder->path(QStringLiteral("demo_%1.sqlite").arg(++m_files));
    return Database::create(path, Database::Kind::Main, error)
        && Database::open(connection, path, Database::Kind::Main, error);
}

void TestDemoGenerator::initTestCase()
{
    // Must exist before freshDatabase asks it for a path.
    m_folder = std::make_unique<TestDataFolder>();
    QString err;
    QVERIFY2(freshDatabase(QStringLiteral("demo_test"), &err), qPrintable(err));
    // The address database is a separate file of Kind::Address. It is opened as demo_addr and only
    // read afterwards, by valuesExistInAddressBase.
    const QString addr = m_folder->path(QStringLiteral("adress.sqlite"));
    QVERIFY2(Database::create(addr, Database::Kind::Address, &err), qPrintable(err));
    QVERIFY2(
        Database::open(QStringLiteral("demo_addr"), addr, Database::Kind::Address, &err), qPrintable(err));

    m_today = QDate::currentDate();
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("demo_test"));
    // Generation runs once here. Every slot that reads demo_test sees this one school, and
    // refusesFilledDatabase relies on the database already being filled.
    QVERIFY2(DemoGenerator::generate(db, m_options, &err), qPrintable(err));
}

void TestDemoGenerator::cleanupTestCase()
{
    // Both connections opened in initTestCase are released after the last slot.
    Database::close(QStringLiteral("demo_test"));
    Database::close(QStringLiteral("demo_addr"));
}

void TestDemoGenerator::defaultCounts_data()
{
    // A fresh default Options holds the same counts as m_options, which was never changed before
    // generation.
    const DemoGenerator::Options o;
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("expected");
    QTest::newRow("groups") << "SELECT COUNT(*) FROM gruppa" << o.groups;
    // Each group gets its own days row and its own hours row, so both tables hold exactly one row
    // per group.
    QTest::newRow("weekday sets") << "SELECT COUNT(*) FROM days" << o.groups;
    QTest::newRow("class times") << "SELECT COUNT(*) FROM hours" << o.groups;
    QTest::newRow("trainees") << "SELECT COUNT(*) FROM student" << o.trainees;
    QTest::newRow("payment plans") << "SELECT COUNT(*) FROM oplata" << o.trainees;
    QTest::newRow("teachers") << "SELECT COUNT(*) FROM prepod" << o.teachers;
    QTest::newRow("instructors") << "SELECT COUNT(*) FROM Instruktor" << o.instructors;
    // One vehicle per instructor.
    QTest::newRow("vehicles") << "SELECT COUNT(*) FROM car" << o.instructors;
    // Counts distinct car ids that exist in car. The result reaches the instructor count only if
    // every instructor points at a different existing vehicle.
    QTest::newRow("instructors with a vehicle")
        << "SELECT COUNT(DISTINCT car_id) FROM Instruktor WHERE car_id IN (SELECT car_id FROM car)"
        << o.instructors;
    QTest::newRow("one school") << "SELECT COUNT(*) FROM SCHOOL" << 1;
    QTest::newRow("one licence") << "SELECT COUNT(*) FROM license" << 1;
}

void TestDemoGenerator::defaultCounts()
{
    QFETCH(QString, sql);
    QFETCH(int, expected);
    // scalar gives -1 on a failed query, so a broken SQL row fails here too.
    QCOMPARE(scalar(sql), qint64(expected));
}

// Each query counts rows that break a rule; every count must be 0.
void TestDemoGenerator::nothingDangles_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("trainee without group") << "SELECT COUNT(*) FROM student s WHERE NOT EXISTS (SELECT 1 "
                                              "FROM gruppa g WHERE g.gruppa_id = s.gruppa_id)";
    QTest::newRow("trainee without plan") << "SELECT COUNT(*) FROM student s WHERE NOT EXISTS (SELECT 1 FROM "
                                             "oplata o WHERE o.oplata_id = s.oplata_id)";
    // Groups the trainees by plan and counts the plans held by more than one, so each trainee must
    // own a separate plan.
    QTest::newRow("plan shared by trainees")
        << "SELECT COUNT(*) FROM (SELECT oplata_id FROM student GROUP BY oplata_id HAVING COUNT(*) > 1)";
    // Every plan needs at least one payment row whose four fields are all NULL and whose check
    // flag is 0, that is a blank row.
    QTest::newRow("plan without blank payment row")
        << "SELECT COUNT(*) FROM oplata o WHERE NOT EXISTS (SELECT 1 FROM oplata_fact f WHERE f.oplata_id = "
           "o.oplata_id AND f.oplata_fact_D IS NULL AND f.oplata_fact_S IS NULL AND f.oplata_fact_VD IS NULL "
           "AND f.oplata_fact_ND IS NULL AND f.oplata_check = 0)";
    // Only plans with more than one instalment are summed; COALESCE turns absent sums into 0. For
    // example, num 2 with sums 20000 and 15000 must have a total of 35000.
    QTest::newRow("instalments not adding up")
        << "SELECT COUNT(*) FROM oplata WHERE oplata_num > 1 AND COALESCE(oplata_1_sum, 0) + "
           "COALESCE(oplata_2_sum, 0) "
           "+ COALESCE(oplata_3_sum, 0) + COALESCE(oplata_4_sum, 0) <> oplata_money_total";
    QTest::newRow("instalment count out of range")
        << "SELECT COUNT(*) FROM oplata WHERE oplata_num NOT BETWEEN 1 AND 4";
    // A single payment (num 1) must leave the instalment date and sum columns it checks empty.
    QTest::newRow("single payment with instalment columns")
        << "SELECT COUNT(*) FROM oplata WHERE oplata_num = 1 AND (oplata_1 IS NOT NULL OR oplata_1_sum IS "
           "NOT NULL "
           "OR oplata_2 IS NOT NULL OR oplata_4_sum IS NOT NULL)";
    // In SQLite a comparison gives 0 or 1, so (oplata_num >= 3) <> (oplata_3 IS NOT NULL) flags
    // any mismatch. For example, num 3 with oplata_3 NULL gives 1 <> 0 and is counted, and so is
    // num 2 with oplata_3 set. The first two instalments must exist with positive sums.
    QTest::newRow("instalment missing or beyond count")
        << "SELECT COUNT(*) FROM oplata WHERE oplata_num > 1 AND ((oplata_1 IS NULL OR oplata_2 IS NULL) "
           "OR (oplata_num >= 3) <> (oplata_3 IS NOT NULL) OR (oplata_num = 4) <> (oplata_4_sum IS NOT NULL) "
           "OR oplata_1_sum <= 0 OR oplata_2_sum <= 0)";
    // Every plan needs an end date. For several instalments it must equal the date of the last
    // one: oplata_2, oplata_3 or oplata_4 for num 2, 3 or 4.
    QTest::newRow("end date not the last instalment")
        << "SELECT COUNT(*) FROM oplata WHERE oplata_end_date IS NULL OR (oplata_num > 1 AND oplata_end_date "
           "<> "
           "CASE oplata_num WHEN 2 THEN oplata_2 WHEN 3 THEN oplata_3 ELSE oplata_4 END)";
    // A comparison with NULL is NULL and never true, so unused later instalments are never
    // reported as out of order.
    QTest::newRow("instalments out of order") << "SELECT COUNT(*) FROM oplata WHERE oplata_2 < oplata_1 OR "
                                                 "oplata_3 < oplata_2 OR oplata_4 < oplata_3";
    // Only confirmed payments (check 1) are summed, and a plan with none sums to 0 through
    // COALESCE.
    QTest::newRow("confirmed payments above price")
        << "SELECT COUNT(*) FROM oplata o WHERE (SELECT COALESCE(SUM(f.oplata_fact_S), 0) FROM oplata_fact f "
           "WHERE f.oplata_id = o.oplata_id AND f.oplata_check = 1) > o.oplata_money_total";
    // Applies only to rows with a document kind, which leaves the blank rows out. typeof demands
    // an integer storage class, so amounts stored as reals fail even when they are whole.
    QTest::newRow("payment not in whole positive roubles or of unknown kind")
        << "SELECT COUNT(*) FROM oplata_fact WHERE oplata_fact_VD IS NOT NULL AND (oplata_fact_S <= 0 "
           "OR typeof(oplata_fact_S) <> 'integer' OR oplata_fact_ND = '' OR oplata_fact_VD NOT IN "
           "('Квитанция', 'Платежное поручение', 'Приходно-кассовый ордер'))";
    QTest::newRow("payment without plan") << "SELECT COUNT(*) FROM oplata_fact f WHERE NOT EXISTS (SELECT 1 "
                                             "FROM oplata o WHERE o.oplata_id = f.oplata_id)";
    // The reference may never be NULL. Value 1 is accepted without a matching row; any other value
    // must exist in prichina_zameny.
    QTest::newRow("previous licence missing")
        << "SELECT COUNT(*) FROM student s WHERE s.prichina_zameny_id IS NULL OR (s.prichina_zameny_id <> 1 "
           "AND NOT "
           "EXISTS (SELECT 1 FROM prichina_zameny p WHERE p.prichina_zameny_id = s.prichina_zameny_id))";
    // Applies to every row above id 1. The category text must end in "; ", the same list form used
    // by student_med_cat and car categories.
    QTest::newRow("previous licence incomplete")
        << "SELECT COUNT(*) FROM prichina_zameny WHERE prichina_zameny_id > 1 AND (prichina_zameny_type <> "
           "'Изменение категории' OR prichina_zameny_series IS NULL OR prichina_zameny_number IS NULL OR "
           "prichina_zameny_date < prichina_zameny_stag OR prichina_zameny_categ NOT LIKE '%; ')";
    // Each row above id 1 belongs to exactly one trainee: none is left unused and none is shared.
    QTest::newRow("previous licence not used exactly once")
        << "SELECT COUNT(*) FROM prichina_zameny p WHERE p.prichina_zameny_id > 1 AND (SELECT COUNT(*) FROM "
           "student "
           "s WHERE s.prichina_zameny_id = p.prichina_zameny_id) <> 1";
    QTest::newRow("representative missing") << "SELECT COUNT(*) FROM student s WHERE s.roditel_id IS NOT "
                                               "NULL AND NOT EXISTS (SELECT 1 FROM roditel r "
                                               "WHERE r.roditel_id = s.roditel_id)";
    QTest::newRow("certificate missing")
        << "SELECT COUNT(*) FROM student s WHERE s.diploma_id IS NULL OR NOT EXISTS (SELECT 1 FROM diploma d "
           "WHERE d.diploma_id = s.diploma_id)";
    // An issued blank (diploma_type 'Выдан') must be held by exactly one trainee.
    QTest::newRow("issued blank shared or unheld")
        << "SELECT COUNT(*) FROM diploma d WHERE d.diploma_type = 'Выдан' AND (SELECT COUNT(*) FROM student s "
           "WHERE s.diploma_id = d.diploma_id) <> 1";
    QTest::newRow("police record set")
        << "SELECT COUNT(*) FROM student WHERE gibdd_id IS NOT NULL AND gibdd_id <> 0";
    // The two sides are 0/1 truth values, so deleted and a non-empty reason must go together. A
    // trainee with deleted 0 but a reason gives 0 <> 1 and is counted.
    QTest::newRow("expelled without reason or reason without expulsion")
        << "SELECT COUNT(*) FROM student WHERE (student_deleted = 1) <> (COALESCE(student_del_why, '') <> "
           "'')";
    // Everyone in an archived group must be deleted, with one of the two listed reasons.
    QTest::newRow("graduate of archived group still on the register")
        << "SELECT COUNT(*) FROM student s JOIN gruppa g ON g.gruppa_id = s.gruppa_id WHERE g.gruppa_arhive "
           "= 1 "
           "AND (s.student_deleted <> 1 OR s.student_del_why NOT IN ('В связи с окончанием обучения', "
           "'По собственному желанию'))";
    QTest::newRow("graduation reason in a running group")
        << "SELECT COUNT(*) FROM student s JOIN gruppa g ON g.gruppa_id = s.gruppa_id WHERE g.gruppa_arhive "
           "= 0 "
           "AND s.student_del_why = 'В связи с окончанием обучения'";
    QTest::newRow("group without weekdays or class times")
        << "SELECT COUNT(*) FROM gruppa g WHERE NOT EXISTS (SELECT 1 FROM days d WHERE d.days_id = "
           "g.days_id) "
           "OR NOT EXISTS (SELECT 1 FROM hours h WHERE h.hours_id = g.hours_id)";
    QTest::newRow("group of a category without curriculum")
        << "SELECT COUNT(*) FROM gruppa g WHERE NOT EXISTS (SELECT 1 FROM edu_plan p WHERE p.category_tc_id "
           "= "
           "g.category_tc_id)";
    QTest::newRow("duplicate group number") << "SELECT COUNT(*) FROM (SELECT gruppa_number FROM gruppa GROUP "
                                               "BY gruppa_number HAVING COUNT(*) > 1)";
    // A gruppa_max of 0 or less is treated as no limit and skipped.
    QTest::newRow("group over its limit")
        << "SELECT COUNT(*) FROM gruppa g WHERE g.gruppa_max > 0 AND (SELECT COUNT(*) FROM student s "
           "WHERE s.gruppa_id = g.gruppa_id) > g.gruppa_max";
    QTest::newRow("group kind or type not offered by the group screen")
        << "SELECT COUNT(*) FROM gruppa WHERE gruppa_vid NOT IN ('подготовка', 'переподготовка', "
           "'повышение квалификации') OR gruppa_type NOT IN ('Дневная', 'Вечерняя', 'Группа выходного дня')";
    // The seven day flags are added, so a sum of 0 means no class day at all.
    QTest::newRow("weekday set without a day") << "SELECT COUNT(*) FROM days WHERE days_pon + days_vtor + "
                                                  "days_sreda + days_chet + days_fri + days_subbota "
                                                  "+ days_voskr = 0";
    QTest::newRow("instructor without vehicle")
        << "SELECT COUNT(*) FROM Instruktor i WHERE i.car_id IS NULL OR NOT EXISTS (SELECT 1 FROM car c "
           "WHERE c.car_id = i.car_id)";
    QTest::newRow("vehicle shared by instructors")
        << "SELECT COUNT(*) FROM (SELECT car_id FROM Instruktor GROUP BY car_id HAVING COUNT(*) > 1)";
    // Personal fields are required to be non-empty; COALESCE makes NULL and '' fail alike.
    QTest::newRow("trainee with a gap in the personal data")
        << "SELECT COUNT(*) FROM student WHERE COALESCE(student_family, '') = '' OR COALESCE(student_name, "
           "'') = '' "
           "OR COALESCE(student_otchestvo, '') = '' OR student_birthday IS NULL OR student_doc_date IS NULL "
           "OR student_med_date IS NULL OR COALESCE(student_live_street, '') = '' OR "
           "COALESCE(student_live_dom, '') = '' "
           "OR student_nationality <> 'Российская Федерация' OR student_med_cat NOT LIKE '%; '";
    // TODAY stands for the day the school was generated on
    QTest::newRow("paper dated in the future")
        << "SELECT (SELECT COUNT(*) FROM oplata_fact WHERE oplata_fact_D > 'TODAY') + (SELECT COUNT(*) FROM "
           "student "
           "WHERE student_doc_date > 'TODAY' OR student_med_date > 'TODAY' OR student_birthday > 'TODAY') + "
           "(SELECT COUNT(*) FROM prichina_zameny WHERE prichina_zameny_date > 'TODAY') + (SELECT COUNT(*) "
           "FROM "
           "roditel WHERE roditel_passport_kogda > 'TODAY') + (SELECT COUNT(*) FROM prepod WHERE "
           "prepod_train_date > "
           "'TODAY' OR prepod_edu_date > 'TODAY')";
    // A trainee's document must be dated after birth and strictly before the group starts, and the
    // medical certificate likewise before the start.
    QTest::newRow("document issued before birth or after enrolment")
        << "SELECT COUNT(*) FROM student s JOIN gruppa g ON g.gruppa_id = s.gruppa_id WHERE "
           "s.student_doc_date <= "
           "s.student_birthday OR s.student_doc_date >= g.gruppa_start_date OR s.student_med_date >= "
           "g.gruppa_start_date";
}

void TestDemoGenerator::nothingDangles()
{
    QFETCH(QString, sql);
    // replace edits the fetched copy, so each TODAY becomes a quoted ISO date such as
    // '2026-03-16'. The comparisons are then between texts, and text order matches date order only
    // for values in the same yyyy-MM-dd form.
    QCOMPARE(scalar(sql.replace(QStringLiteral("TODAY"), m_today.toString(Qt::ISODate))), 0);
}

void TestDemoGenerator::minorsAndOnlyMinorsHaveRepresentative()
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("demo_test")));
    // The LEFT JOIN keeps trainees without a representative; for them the roditel columns come
    // back NULL.
    QVERIFY(q.exec(QStringLiteral(
        "SELECT s.student_birthday, g.gruppa_start_date, s.roditel_id, r.roditel_family, s.student_family, "
        "s.student_sex, r.roditel_adress, s.student_live_street, c.category_tc_name, g.gruppa_vid "
        "FROM student s JOIN gruppa g ON g.gruppa_id = s.gruppa_id JOIN category_tc c ON c.category_tc_id = "
        "g.category_tc_id LEFT JOIN roditel r ON r.roditel_id = s.roditel_id")));
    // only these are trained from sixteen
    const QStringList youth = { QStringLiteral("«A»"), QStringLiteral("«B»"), QStringLiteral("«M»"),
        QStringLiteral("«A1»"), QStringLiteral("«B1»") };
    // Counted so the share of minors can be checked after the loop.
    int minors = 0;
    int total = 0;
    while (q.next()) {
        ++total;
        const QDate birth = q.value(0).toDate();
        const QDate start = q.value(1).toDate();
        // Example: born 2008-05-01, start 2025-09-01. addYears(16) gives 2024-05-01, which is not
        // after the start, so this passes.
        QVERIFY2(birth.addYears(16) <= start, "nobody starts before 16");
        // With the same dates, addYears(18) gives 2026-05-01, which is after the start, so the
        // trainee counts as a minor.
        const bool minor = birth.addYears(18) > start;
        // Having a representative must match being a minor exactly: minors have one and adults
        // don't.
        QCOMPARE(!q.value(2).isNull(), minor);
        if (!minor)
            continue;
        ++minors;
        const QString category = q.value(8).toString();
        // Minors may only be in 'подготовка' groups whose category name ends with one of the youth
        // labels, for example «B».
        QVERIFY2(q.value(9).toString() == QStringLiteral("подготовка")
                && std::any_of(
                    youth.cbegin(), youth.cend(), [&](const QString &c) { return category.endsWith(c); }),
            qPrintable(category));
        // the representative is a parent: same surname in either form, same home
        const QString family = q.value(4).toString();
        const QString parent = q.value(3).toString();
        // Comparing the feminine forms of both surnames lets Иванов match Иванова in either
        // direction.
        QVERIFY2(DemoNames::feminineSurname(parent) == DemoNames::feminineSurname(family),
            qPrintable(parent + QLatin1Char('/') + family));
        // The representative's address must contain the trainee's street.
        QVERIFY(q.value(6).toString().contains(q.value(7).toString()));
    }
    QVERIFY2(minors > 0, "some trainees are 16 or 17");
    // Integer form of "under 12 percent". With 300 trainees this allows at most 35 minors, since
    // 35 * 100 < 3600.
    QVERIFY2(minors * 100 < total * 12, "minors are a small share");
    // One representative row per minor: none is left over and none is shared.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM roditel")), qint64(minors));
}

void TestDemoGenerator::namesAgreeWithSex()
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("demo_test")));
    QVERIFY(q.exec(QStringLiteral(
        "SELECT student_family, student_name, student_otchestvo, student_sex FROM student "
        "UNION ALL SELECT prepod_family, prepod_name, prepod_otchestvo, prepod_sex FROM prepod "
        "UNION ALL SELECT Instruktor_family, Instruktor_name, Instruktor_otchestvo, "
        "Instruktor_sex FROM Instruktor")));
    // Held by reference; the check below only tests names for membership.
    const QStringList &women = DemoNames::femaleNames();
    int men = 0;
    int female = 0;
    while (q.next()) {
        const QString family = q.value(0).toString();
        const QString name = q.value(1).toString();
        const QString patronymic = q.value(2).toString();
        const QString who = family + QLatin1Char(' ') + name + QLatin1Char(' ') + patronymic;
        // Rows with a true sex flag are counted and checked as men, all others as women.
        if (q.value(3).toBool()) {
            ++men;
            QVERIFY2(patronymic.endsWith(QStringLiteral("ич")), qPrintable(who));
            QVERIFY2(!women.contains(name), qPrintable(who));
            // A man's surname must not carry the feminine endings -ова or -ская; the women's
            // branch below rejects the masculine -ов and -ский.
            QVERIFY2(!family.endsWith(QStringLiteral("ова")) && !family.endsWith(QStringLiteral("ская")),
                qPrintable(who));
        } else {
            ++female;
            QVERIFY2(patronymic.endsWith(QStringLiteral("на")), qPrintable(who));
            QVERIFY2(women.contains(name), qPrintable(who));
            QVERIFY2(!family.endsWith(QStringLiteral("ов")) && !family.endsWith(QStringLiteral("ский")),
                qPrintable(who));
        }
    }
    QVERIFY(men > 0);
    QVERIFY(female > 0);
}

void TestDemoGenerator::documentsAndPhonesAreWellFormed()
{
    // The phone form is (ddd) ddd-dd-dd; series, number and code are whole-string digit patterns.
    const QRegularExpression phone(QStringLiteral("^\\(\\d{3}\\) \\d{3}-\\d{2}-\\d{2}$"));
    const QRegularExpression series(QStringLiteral("^\\d{4}$"));
    const QRegularExpression number(QStringLiteral("^\\d{6}$"));
    const QRegularExpression code(QStringLiteral("^\\d{3}-\\d{3}$"));
    // Lowercase only, so mixed-case addresses are rejected.
    const QRegularExpression mail(QStringLiteral("^[a-z0-9._-]+@[a-z0-9.-]+\\.[a-z]+$"));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("demo_test")));
    QVERIFY(q.exec(
        QStringLiteral("SELECT student_doc_series, student_doc_number, student_doc_kod, student_sot_phone, "
                       "student_work_phone, student_email, student_snils, student_doc_type FROM student")));
    int rows = 0;
    while (q.next()) {
        ++rows;
        QVERIFY2(series.match(q.value(0).toString()).hasMatch(), qPrintable(q.value(0).toString()));
        QVERIFY2(number.match(q.value(1).toString()).hasMatch(), qPrintable(q.value(1).toString()));
        QVERIFY2(code.match(q.value(2).toString()).hasMatch(), qPrintable(q.value(2).toString()));
        QVERIFY2(phone.match(q.value(3).toString()).hasMatch(), qPrintable(q.value(3).toString()));
        // The work phone and e-mail are optional: they are checked only when not NULL.
        if (!q.value(4).isNull())
            QVERIFY2(phone.match(q.value(4).toString()).hasMatch(), qPrintable(q.value(4).toString()));
        if (!q.value(5).isNull())
            QVERIFY2(mail.match(q.value(5).toString()).hasMatch(), qPrintable(q.value(5).toString()));
        // СНИЛС is kept as its eleven digits; the last two check the first nine
        const QString snils = q.value(6).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{11}$")).match(snils).hasMatch(), qPrintable(snils));
        int sum = 0;
        for (int i = 0; i < 9; ++i)
            sum += snils.at(i).digitValue() * (9 - i);
        // The first nine digits are weighted 9 down to 1. A sum under 100 is the check itself;
        // otherwise it is taken mod 101, and a remainder of 100 becomes 0. For example, 150 gives
        // 49, while 100 and 101 both give 0.
        const int check = sum < 100 ? sum : (sum % 101 == 100 ? 0 : sum % 101);
        // The last two characters are read as a number, so a check of 7 must appear as "07".
        QCOMPARE(snils.right(2).toInt(), check);
        QCOMPARE(q.value(7).toString(), QStringLiteral("Паспорт гражданина Российской Федерации"));
    }
    // Exactly one row per configured trainee was checked.
    QCOMPARE(rows, m_options.trainees);
    // Staff and representative mobiles must also follow the phone form; the UNION ALL keeps
    // duplicates so each one is checked.
    QVERIFY(q.exec(
        QStringLiteral("SELECT prepod_mobile FROM prepod UNION ALL SELECT Instruktor_mobile FROM Instruktor "
                       "UNION ALL SELECT roditel_tel_mob FROM roditel")));
    while (q.next())
        QVERIFY2(phone.match(q.value(0).toString()).hasMatch(), qPrintable(q.value(0).toString()));
}

void TestDemoGenerator::valuesExistInAddressBase_data()
{
    QTest::addColumn<QString>("mainSql");
    QTest::addColumn<QString>("addressSql");
    // Every region column is checked against the same lookup, bound with one positional value.
    const QString region = QStringLiteral("SELECT COUNT(*) FROM soato_adress WHERE soato_name = ?");
    QTest::newRow("region of residence") << "SELECT DISTINCT student_live_region FROM student" << region;
    QTest::newRow("region of birth") << "SELECT DISTINCT student_birth_reg FROM student" << region;
    QTest::newRow("region of medical certificate")
        << "SELECT DISTINCT student_med_reg FROM student" << region;
    // Takes the text before the first space, for example "г." from "г. Name", and looks it up as
    // an abbreviation.
    QTest::newRow("settlement kind")
        << "SELECT DISTINCT substr(student_live_punkt, 1, instr(student_live_punkt, ' ') - 1) FROM student"
        << "SELECT COUNT(*) FROM nasel_punkt WHERE nasel_punkt_sokr = ?";
    // UNION removes duplicates across trainee and representative document types.
    QTest::newRow("identity document")
        << "SELECT DISTINCT student_doc_type FROM student UNION SELECT roditel_type_passport FROM roditel"
        << "SELECT COUNT(*) FROM doc_type WHERE doc_type_name = ?";
    QTest::newRow("citizenship") << "SELECT DISTINCT student_nationality FROM student"
                                 << "SELECT COUNT(*) FROM grajdanstvo WHERE grajdanstvo_name = ?";
}

void TestDemoGenerator::valuesExistInAddressBase()
{
    QFETCH(QString, mainSql);
    QFETCH(QString, addressSql);
    QSqlQuery values(QSqlDatabase::database(QStringLiteral("demo_test")));
    QVERIFY(values.exec(mainSql));
    QSqlQuery lookup(QSqlDatabase::database(QStringLiteral("demo_addr")));
    // Prepared once on the address connection; only the bound value changes per row.
    QVERIFY(lookup.prepare(addressSql));
    int checked = 0;
    while (values.next()) {
        const QString value = values.value(0).toString();
        lookup.bindValue(0, value);
        // A COUNT query always yields one row, so a missing row means exec failed.
        QVERIFY(lookup.exec() && lookup.next());
        QVERIFY2(lookup.value(0).toInt() >= 1, qPrintable(value));
        ++checked;
    }
    // Without this check an empty value list would pass without checking anything.
    QVERIFY(checked > 0);
}

void TestDemoGenerator::groupDatesFollowArchiveAndWeekdays()
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("demo_test")));
    QVERIFY(q.exec(QStringLiteral("SELECT g.gruppa_number, g.gruppa_start_date, g.gruppa_end_date, "
                                  "g.gruppa_arhive, d.days_pon, d.days_vtor, "
                                  "d.days_sreda, d.days_chet, d.days_fri, d.days_subbota, d.days_voskr, "
                                  "c.category_tc_name, g.category_tc_id "
                                  "FROM gruppa g JOIN days d ON d.days_id = g.days_id JOIN category_tc c ON "
                                  "c.category_tc_id = g.category_tc_id")));
    // For example, "12-B-2025" captures "B" as the category label and "2025" as the year.
    const QRegularExpression numberForm(QStringLiteral("^\\d+-([A-Z0-9]+)-(\\d{4})$"));
    while (q.next()) {
        const QString number = q.value(0).toString();
        const QDate start = q.value(1).toDate();
        const QDate end = q.value(2).toDate();
        QVERIFY2(start.isValid() && end.isValid() && start < end, qPrintable(number));
        // Archived groups must have ended before today, and running ones must end today or later.
        if (q.value(3).toBool())
            QVERIFY2(end < m_today, qPrintable(number));
        else
            QVERIFY2(end >= m_today, qPrintable(number));
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so 3 + dayOfWeek lands on the seven
        // weekday columns 4 to 10, in the order selected.
        QVERIFY2(q.value(3 + start.dayOfWeek()).toBool(), "starts on a class day");
        QVERIFY2(q.value(3 + end.dayOfWeek()).toBool(), "ends on a class day");
        // the number names the category and the year the group starts in
        const auto m = numberForm.match(number);
        QVERIFY2(m.hasMatch(), qPrintable(number));
        QVERIFY2(q.value(11).toString().endsWith(QStringLiteral("«") + m.captured(1) + QStringLiteral("»")),
            qPrintable(number));
        // The year in the number is the start year, not the end year.
        QCOMPARE(m.captured(2).toInt(), start.year());
        // Example: a start of 2025-09-01 and an end of 2025-12-10 are 100 days apart, inside the
        // 60 to 160 day window.
        if (q.value(12).toInt() == 2) // a B course takes about three months
            QVERIFY2(start.daysTo(end) >= 60 && start.daysTo(end) <= 160, qPrintable(number));
    }
}

void TestDemoGenerator::classTimesAreTimesOfDay()
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("demo_test")));
    QVERIFY(q.exec(
        QStringLiteral("SELECT hours_01_start, hours_01_end, hours_02_start, hours_02_end FROM hours")));
    int rows = 0;
    while (q.next()) {
        ++rows;
        // Starts at midnight, so the first time must be after 00:00 and each of the four after the
        // one before.
        QTime previous(0, 0);
        for (int i = 0; i < 4; ++i) {
            const QDateTime t = q.value(i).toDateTime();
            // Only the time of day carries meaning; the date part is fixed at 1899-12-30 in every
            // value.
            QCOMPARE(t.date(), QDate(1899, 12, 30));
            QVERIFY(t.time() > previous);
            previous = t.time();
        }
        const QTime s1 = q.value(0).toDateTime().time();
        // The first lesson lasts exactly 90 minutes.
        QCOMPARE(s1.secsTo(q.value(1).toDateTime().time()), 90 * 60);
    }
    // One hours row per group of the shared school.
    QCOMPARE(rows, m_options.groups);
}

void TestDemoGenerator::schoolCodesCarryValidCheckDigits()
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("demo_test")));
    QVERIFY(q.exec(QStringLiteral("SELECT school_inn, school_kpp, school_ogrn, school_okpo, school_bank_bik, "
                                  "school_ras_schet, school_korr_schet, school_name, school_short_name, "
                                  "school_ruk_f_dat, school_ruk_dolj, school_ruk_doc, school_nas_punkt, "
                                  "school_legal_form, school_okved, school_ruk_oktmo, school_email "
                                  "FROM SCHOOL WHERE school_id = 1")));
    QVERIFY(q.next());
    // True only when the whole string is exactly n digits.
    auto digits = [](const QString &s, int n) {
        return QRegularExpression(QStringLiteral("^\\d{%1}$").arg(n)).match(s).hasMatch();
    };
    auto d = [](const QString &s, int i) { return s.at(i).digitValue(); };
    const QString inn = q.value(0).toString();
    QVERIFY2(digits(inn, 10), qPrintable(inn));
    // The first nine INN digits are multiplied by these weights. For example, a weighted sum of
    // 123 gives 123 % 11 = 2, then 2 % 10 = 2, which must be the tenth digit.
    const int w[] = { 2, 4, 10, 3, 5, 9, 4, 6, 8 };
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += d(inn, i) * w[i];
    QCOMPARE(d(inn, 9), sum % 11 % 10);
    QVERIFY(digits(q.value(1).toString(), 9));
    // The KPP must start with the same four digits as the INN.
    QCOMPARE(q.value(1).toString().left(4), inn.left(4));
    const QString ogrn = q.value(2).toString();
    QVERIFY2(digits(ogrn, 13), qPrintable(ogrn));
    // The first twelve digits are read as one number; its value mod 11, then mod 10, must equal
    // the thirteenth digit.
    QCOMPARE(d(ogrn, 12), int(ogrn.left(12).toLongLong() % 11 % 10));
    QVERIFY(digits(q.value(3).toString(), 8));
    const QString bik = q.value(4).toString();
    // The BIK must be nine digits starting with "04".
    QVERIFY2(digits(bik, 9) && bik.startsWith(QStringLiteral("04")), qPrintable(bik));
    // account keys as banks check them: weights 7, 1, 3 over BIK part and account
    auto keyOk = [&d](const QString &prefixed) {
        const int weights[] = { 7, 1, 3 };
        int s = 0;
        for (int i = 0; i < prefixed.size(); ++i)
            s += d(prefixed, i) * weights[i % 3] % 10;
        return s % 10 == 0;
    };
    const QString account = q.value(5).toString();
    const QString korr = q.value(6).toString();
    // The account key is checked over 23 digits: the last three BIK digits followed by the
    // 20-digit account.
    QVERIFY2(digits(account, 20) && keyOk(bik.right(3) + account), qPrintable(account));
    // The correspondent account must start with "30101" and end with the last three BIK digits.
    // Its key is checked over "0", the fifth and sixth BIK digits, and then the account.
    QVERIFY2(digits(korr, 20) && korr.startsWith(QStringLiteral("30101")) && korr.endsWith(bik.right(3))
            && keyOk(QStringLiteral("0") + bik.mid(4, 2) + korr),
        qPrintable(korr));
    // The short name must end with the full school name.
    QVERIFY(q.value(8).toString().endsWith(q.value(7).toString()));
    QVERIFY(!q.value(9).toString().isEmpty());
    QCOMPARE(q.value(10).toString(), QStringLiteral("Директор"));
    QCOMPARE(q.value(11).toString(), QStringLiteral("Устав"));
    QVERIFY(q.value(12).toString().startsWith(QStringLiteral("г. ")));
    QVERIFY(!q.value(13).toString().isEmpty());
    QCOMPARE(q.value(14).toString(), QStringLiteral("85.42.1"));
    QVERIFY(digits(q.value(15).toString(), 8));
    QVERIFY(q.value(16).toString().contains(QLatin1Char('@')));

    QVERIFY(q.exec(
        QStringLiteral("SELECT license_reg_number, license_series, license_number, license_date_giving, "
                       "license_life, license_agency FROM license WHERE license_id = 1")));
    QVERIFY(q.next());
    // Columns 0, 1, 2 and 5 must be non-empty; the date and term are checked separately below.
    for (int i : { 0, 1, 2, 5 })
        QVERIFY(!q.value(i).toString().isEmpty());
    // The licence must already have been issued before the generation day.
    QVERIFY(q.value(3).toDate() < m_today);
    QCOMPARE(q.value(4).toString(), QStringLiteral("бессрочно"));
}

void TestDemoGenerator::vehiclesLookReal()
{
    const QString letters = QStringLiteral("[АВЕКМНОРСТУХ]");
    // Car plates are a letter, three digits, two letters and a 2 or 3 digit region, all letters
    // from the listed set.
    const QRegularExpression car(QStringLiteral("^%1\\d{3}%1{2}\\d{2,3}$").arg(letters));
    // The second form starts with four digits followed by two letters and the region.
    const QRegularExpression bike(QStringLiteral("^\\d{4}%1{2}\\d{2,3}$").arg(letters));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("demo_test")));
    QVERIFY(q.exec(QStringLiteral("SELECT c.car_number, c.car_model, c.car_kpp, c.car_year, c.category_tc, "
                                  "c.car_osago, i.Instruktor_category_tc FROM car c JOIN Instruktor i "
                                  "ON i.car_id = c.car_id")));
    QSet<QString> plates;
    int rows = 0;
    while (q.next()) {
        ++rows;
        const QString plate = q.value(0).toString();
        QVERIFY2(car.match(plate).hasMatch() || bike.match(plate).hasMatch(), qPrintable(plate));
        // The set collects plates as they are read, so any repeat is caught.
        QVERIFY2(!plates.contains(plate), qPrintable(plate));
        plates.insert(plate);
        QVERIFY(!q.value(1).toString().isEmpty());
        QVERIFY(q.value(2).toString() == QStringLiteral("механическая")
            || q.value(2).toString() == QStringLiteral("автоматическая"));
        const QDate year = q.value(3).toDate();
        // The year is stored as a date on 1 January of a year before the current one.
        QVERIFY(year.isValid() && year.month() == 1 && year.day() == 1 && year.year() < m_today.year());
        const QString category = q.value(4).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z0-9]+; $")).match(category).hasMatch(),
            qPrintable(category));
        // OSAGO must run past today.
        QVERIFY(q.value(5).toDate() > m_today);
        // the instructor may drive the vehicle he teaches on
        QVERIFY2(q.value(6).toString().split(QStringLiteral("; ")).contains(category.chopped(2)),
            qPrintable(q.value(6).toString() + QLatin1Char('/') + category));
    }
    QCOMPARE(rows, m_options.instructors);
}

void TestDemoGenerator::registerHasVariety()
{
    const qint64 trainees = scalar(QStringLiteral("SELECT COUNT(*) FROM student"));
    // At least two categories, archived and running groups, a group starting after SQLite's
    // current date, two group types and three instalment counts must appear.
    QVERIFY(scalar(QStringLiteral("SELECT COUNT(DISTINCT category_tc_id) FROM gruppa")) >= 2);
    QVERIFY(scalar(QStringLiteral("SELECT COUNT(*) FROM gruppa WHERE gruppa_arhive = 1")) >= 1);
    QVERIFY(scalar(QStringLiteral("SELECT COUNT(*) FROM gruppa WHERE gruppa_arhive = 0")) >= 1);
    QVERIFY(scalar(QStringLiteral("SELECT COUNT(*) FROM gruppa WHERE gruppa_start_date > DATE('now')")) >= 1);
    QVERIFY(scalar(QStringLiteral("SELECT COUNT(DISTINCT gruppa_type) FROM gruppa")) >= 2);
    QVERIFY(scalar(QStringLiteral("SELECT COUNT(DISTINCT oplata_num) FROM oplata")) >= 3);
    // previous licences and voluntary leavers are a small share, not none and not all
    const qint64 licences
        = scalar(QStringLiteral("SELECT COUNT(*) FROM student WHERE prichina_zameny_id <> 1"));
    // Integer form of "more than none and under 20 percent". With 300 trainees, 1 to 59 are
    // allowed.
    QVERIFY2(licences > 0 && licences * 100 < trainees * 20, qPrintable(QString::number(licences)));
    const qint64 left = scalar(
        QStringLiteral("SELECT COUNT(*) FROM student WHERE student_del_why = 'По собственному желанию'"));
    // Voluntary leavers must stay under 8 percent; zero is accepted here.
    QVERIFY2(left * 100 < trainees * 8, qPrintable(QString::number(left)));
    // some pay in full, some owe, some have not paid at all yet
    const QString paid
        = QStringLiteral("(SELECT COALESCE(SUM(f.oplata_fact_S), 0) FROM oplata_fact f WHERE f.oplata_id = "
                         "o.oplata_id AND f.oplata_check = 1)");
    // The paid subquery sums confirmed payments per plan. This and the next two checks require
    // plans paid in full, plans part-paid by 1 to total - 1, and plans with nothing paid.
    QVERIFY(scalar(QStringLiteral("SELECT COUNT(*) FROM oplata o WHERE %1 = o.oplata_money_total").arg(paid))
        > 0);
    QVERIFY(
        scalar(QStringLiteral("SELECT COUNT(*) FROM oplata o WHERE %1 BETWEEN 1 AND o.oplata_money_total - 1")
                   .arg(paid))
        > 0);
    QVERIFY(scalar(QStringLiteral("SELECT COUNT(*) FROM oplata o WHERE %1 = 0").arg(paid)) > 0);
    // All three document kinds allowed in nothingDangles must occur among confirmed payments.
    QVERIFY(scalar(QStringLiteral(
                "SELECT COUNT(DISTINCT oplata_fact_VD) FROM oplata_fact WHERE oplata_check = 1"))
        == 3);
    // most graduates paid in full
    const qint64 graduates
        = scalar(QStringLiteral("SELECT COUNT(*) FROM student s JOIN gruppa g ON g.gruppa_id = "
                                "s.gruppa_id WHERE g.gruppa_arhive = 1"));
    const qint64 graduatesPaid
        = scalar(QStringLiteral("SELECT COUNT(*) FROM student s JOIN gruppa g ON g.gruppa_id = s.gruppa_id "
                                "JOIN oplata o ON o.oplata_id = "
                                "s.oplata_id WHERE g.gruppa_arhive = 1 AND %1 = o.oplata_money_total")
                     .arg(paid));
    // Integer form of "at least 85 percent". For example, 40 graduates need at least 34 paid in
    // full.
    QVERIFY2(graduatesPaid * 100 >= graduates * 85,
        qPrintable(QStringLiteral("%1/%2").arg(graduatesPaid).arg(graduates)));
}

void TestDemoGenerator::countsAndLimitsForOtherSizes_data()
{
    QTest::addColumn<int>("teachers");
    QTest::addColumn<int>("instructors");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("trainees");
    // Groups and trainees may both be zero while staff are still made.
    QTest::newRow("staff only") << 2 << 1 << 0 << 0;
    // A trainee is generated even with no teachers or instructors.
    QTest::newRow("one trainee") << 0 << 0 << 1 << 1;
    QTest::newRow("two groups, no trainees") << 1 << 2 << 2 << 0;
    // 170 trainees in 3 groups must still respect each group's gruppa_max.
    QTest::newRow("crowded groups") << 1 << 3 << 3 << 170;
    QTest::newRow("many small groups") << 3 << 9 << 40 << 500;
}

void TestDemoGenerator::countsAndLimitsForOtherSizes()
{
    QFETCH(int, teachers);
    QFETCH(int, instructors);
    QFETCH(int, groups);
    QFETCH(int, trainees);
    const QString c = QStringLiteral("demo_sizes");
    QString err;
    QVERIFY2(freshDatabase(c, &err), qPrintable(err));
    DemoGenerator::Options o;
    o.teachers = teachers;
    o.instructors = instructors;
    o.groups = groups;
    o.trainees = trainees;
    {
        // Scoped so this handle is gone before the connection is closed below.
        QSqlDatabase db = QSqlDatabase::database(c);
        QVERIFY2(DemoGenerator::generate(db, o, &err), qPrintable(err));
    }
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM prepod"), c), qint64(teachers));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Instruktor"), c), qint64(instructors));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM car"), c), qint64(instructors));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM gruppa"), c), qint64(groups));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM student"), c), qint64(trainees));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM oplata"), c), qint64(trainees));
    // The limit and group-reference rules from nothingDangles are rechecked at this size.
    QCOMPARE(scalar(QStringLiteral(
                        "SELECT COUNT(*) FROM gruppa g WHERE g.gruppa_max > 0 AND (SELECT COUNT(*) FROM "
                        "student s WHERE s.gruppa_id = g.gruppa_id) > g.gruppa_max"),
                 c),
        0);
    QCOMPARE(
        scalar(QStringLiteral("SELECT COUNT(*) FROM student s WHERE NOT EXISTS (SELECT 1 FROM gruppa g WHERE "
                              "g.gruppa_id = s.gruppa_id)"),
            c),
        0);
    // Closing frees the demo_sizes name for the next data row, which gets a new file.
    Database::close(c);
}

QByteArray TestDemoGenerator::fingerprint(const DemoGenerator::Options &options)
{
    const QString c = QStringLiteral("demo_print");
    QString err;
    // An empty result signals failure, and both callers check for it.
    if (!freshDatabase(c, &err)) {
        qWarning() << err;
        return {};
    }
    // Only the listed columns feed the hash, so two schools compare equal when these values match.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    {
        QSqlDatabase db = QSqlDatabase::database(c);
        if (!DemoGenerator::generate(db, options, &err)) {
            qWarning() << err;
            return {};
        }
        // everything a reader would notice, in key order
        const char *const queries[] = {
            "SELECT school_name, school_inn, school_ruk_f FROM SCHOOL",
            "SELECT prepod_family, prepod_name, prepod_birth_date FROM prepod ORDER BY prepod_id",
            "SELECT car_number, car_model FROM car ORDER BY car_id",
            "SELECT gruppa_number, gruppa_start_date, gruppa_end_date, gruppa_max FROM gruppa ORDER BY "
            "gruppa_id",
            "SELECT student_family, student_name, student_otchestvo, student_birthday, student_doc_number, "
            "student_live_street FROM student ORDER BY student_id",
            "SELECT oplata_money_total, oplata_num, oplata_end_date FROM oplata ORDER BY oplata_id",
            "SELECT oplata_id, oplata_fact_D, oplata_fact_S, oplata_fact_VD FROM oplata_fact ORDER BY "
            "oplata_fact_id",
        };
        // A failed query is only warned about; next() then yields no rows, so that query adds
        // nothing to the hash.
        QSqlQuery q(db);
        for (const char *sql : queries) {
            if (!q.exec(QString::fromUtf8(sql)))
                qWarning() << q.lastError().text();
            // Each value is followed by a 0x1f byte, so "ab","c" and "a","bc" hash differently.
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    hash.addData(q.value(i).toString().toUtf8() + '\x1f');
        }
    }
    // Closed so that the next call can reuse the demo_print name with a new file.
    Database::close(c);
    return hash.result();
}

void TestDemoGenerator::sameSeedSameSchool()
{
    DemoGenerator::Options o;
    o.trainees = 60;
    o.groups = 4;
    // A fixed today keeps generated dates from depending on the day the test runs, so only the
    // options decide the result.
    o.today = QDate(2026, 3, 16);
    const QByteArray first = fingerprint(o);
    QVERIFY(!first.isEmpty());
    // The second call writes a new file with identical options and must produce the same hash.
    QCOMPARE(fingerprint(o), first);
}

void TestDemoGenerator::otherSeedOtherSchool()
{
    DemoGenerator::Options o;
    o.trainees = 60;
    o.groups = 4;
    o.today = QDate(2026, 3, 16);
    const QByteArray first = fingerprint(o);
    // Only the seed changes, and the hash must change with it.
    o.seed += 1;
    const QByteArray second = fingerprint(o);
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    QVERIFY(first != second);

    // and the first trainees themselves differ, not just some detail
    auto firstNames = [this](quint32 seed) {
        const QString c = QStringLiteral("demo_names");
        QString err;
        QStringList names;
        if (!freshDatabase(c, &err))
            return names;
        {
            QSqlDatabase db = QSqlDatabase::database(c);
            DemoGenerator::Options small;
            small.trainees = 10;
            small.groups = 1;
            small.seed = seed;
            if (DemoGenerator::generate(db, small, &err)) {
                QSqlQuery q(db);
                q.exec(QStringLiteral(
                    "SELECT student_family || ' ' || student_name FROM student ORDER BY student_id"));
                while (q.next())
                    names << q.value(0).toString();
            }
        }
        Database::close(c);
        return names;
    };
    const QStringList a = firstNames(7);
    // Also confirms that the small generation worked at all.
    QCOMPARE(a.size(), 10);
    QCOMPARE(firstNames(7), a);
    // Seed 8 must give a different list, not only different hidden details.
    QVERIFY(firstNames(8) != a);
}

void TestDemoGenerator::failureLeavesNothing_data()
{
    QTest::addColumn<QString>("sabotage");
    QTest::addColumn<QString>("expectedError");
    // An empty sabotage string selects the in-memory case: a database with no schema at all.
    QTest::newRow("database without tables") << QString() << QString();
    // fails deep into the trainees, after staff, groups and plans were written
    QTest::newRow("failure half way")
        << "CREATE TRIGGER demo_stop BEFORE INSERT ON student WHEN (SELECT COUNT(*) FROM student) >= 40 "
           "BEGIN SELECT RAISE(ABORT, 'demo stop'); END"
        << "demo stop";
    // The abort fires once 299 trainees exist, on the last insert the comment names.
    QTest::newRow("failure in the very last row")
        << "CREATE TRIGGER demo_stop BEFORE INSERT ON student WHEN (SELECT COUNT(*) FROM student) >= 299 "
           "BEGIN SELECT RAISE(ABORT, 'late stop'); END"
        << "late stop";
}

void TestDemoGenerator::failureLeavesNothing()
{
    QFETCH(QString, sabotage);
    QFETCH(QString, expectedError);
    const QString c = QStringLiteral("demo_fail");
    QString err;
    // The in-memory connection is added and removed here directly; the handle is scoped so it is
    // released before removeDatabase.
    if (sabotage.isEmpty()) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c);
            db.setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(db.open());
            QVERIFY(!DemoGenerator::generate(db, m_options, &err));
            QVERIFY(!err.isEmpty());
            // The failed run must not have created any tables.
            QVERIFY(db.tables().isEmpty());
            db.close();
        }
        QSqlDatabase::removeDatabase(c);
        return;
    }
    QVERIFY2(freshDatabase(c, &err), qPrintable(err));
    {
        QSqlDatabase db = QSqlDatabase::database(c);
        QSqlQuery q(db);
        // Installs the trigger that makes trainee inserts abort.
        QVERIFY2(q.exec(sabotage), qPrintable(q.lastError().text()));
        QVERIFY(!DemoGenerator::generate(db, m_options, &err));
        QVERIFY2(err.contains(expectedError), qPrintable(err));
        QVERIFY(!db.isOpenError());
    }
    // Every generated table is back to empty, even those written before the aborted insert.
    for (const char *table : { "prepod", "Instruktor", "car", "gruppa", "days", "hours", "student", "oplata",
             "oplata_fact", "roditel" })
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)), c), 0);
    // prichina_zameny keeps its single row, and SCHOOL and license remain blank, so nothing the
    // generator touched stays.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM prichina_zameny"), c), 1);
    QCOMPARE(
        scalar(QStringLiteral("SELECT COUNT(*) FROM SCHOOL WHERE school_name = '' AND school_inn = ''"), c),
        1);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM license WHERE license_agency = ''"), c), 1);
    // and the connection is usable afterwards: no transaction left open
    {
        QSqlDatabase db = QSqlDatabase::database(c);
        // SQLite refuses to begin a transaction inside another one, so this succeeds only if the
        // generator left none open.
        QVERIFY(db.transaction());
        QVERIFY(db.rollback());
    }
    Database::close(c);
}

void TestDemoGenerator::refusesFilledDatabase()
{
    // a second run would enrol everybody twice and overwrite the school
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("demo_test"));
    const qint64 before = scalar(QStringLiteral("SELECT COUNT(*) FROM student"));
    const qint64 teachers = scalar(QStringLiteral("SELECT COUNT(*) FROM prepod"));
    QString err;
    // The shared school is already generated, so this second run must fail, and the counts below
    // must stay as they were.
    QVERIFY(!DemoGenerator::generate(db, m_options, &err));
    QVERIFY(!err.isEmpty());
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM student")), before);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM prepod")), teachers);
}

void TestDemoGenerator::refusesImpossibleOptions_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("trainees");
    QTest::addColumn<int>("teachers");
    // Trainees need at least one group; negative counts are refused too.
    QTest::newRow("trainees without groups") << 0 << 5 << 1;
    QTest::newRow("negative trainees") << 2 << -1 << 1;
    QTest::newRow("negative teachers") << 2 << 5 << -3;
}

void TestDemoGenerator::refusesImpossibleOptions()
{
    QFETCH(int, groups);
    QFETCH(int, trainees);
    QFETCH(int, teachers);
    const QString c = QStringLiteral("demo_options");
    QString err;
    QVERIFY2(freshDatabase(c, &err), qPrintable(err));
    DemoGenerator::Options o;
    o.groups = groups;
    o.trainees = trainees;
    o.teachers = teachers;
    {
        QSqlDatabase db = QSqlDatabase::database(c);
        // Refusal must happen before any writing.
        QVERIFY(!DemoGenerator::generate(db, o, &err));
    }
    QVERIFY(!err.isEmpty());
    // No teachers were written and the school row is still blank.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM prepod"), c), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM SCHOOL WHERE school_name = ''"), c), 1);
    Database::close(c);
}

void TestDemoGenerator::feminineSurnames_data()
{
    QTest::addColumn<QString>("male");
    QTest::addColumn<QString>("female");
    QTest::newRow("-ов") << "Иванов"
                         << "Иванова";
    QTest::newRow("-ёв") << "Королёв"
                         << "Королёва";
    QTest::newRow("-ев") << "Васильев"
                         << "Васильева";
    QTest::newRow("-ин") << "Ильин"
                         << "Ильина";
    QTest::newRow("-ын") << "Синицын"
                         << "Синицына";
    QTest::newRow("-ский") << "Островский"
                           << "Островская";
    QTest::newRow("-цкий") << "Высоцкий"
                           << "Высоцкая";
    QTest::newRow("-ой") << "Толстой"
                         << "Толстая";
    // Endings such as -ко, -ых and -ук stay the same in the feminine form.
    QTest::newRow("-ко") << "Шевченко"
                         << "Шевченко";
    QTest::newRow("-ых") << "Черных"
                         << "Черных";
    QTest::newRow("-ук") << "Ковальчук"
                         << "Ковальчук";
}

void TestDemoGenerator::feminineSurnames()
{
    QFETCH(QString, male);
    QFETCH(QString, female);
    QCOMPARE(DemoNames::feminineSurname(male), female);
}

void TestDemoGenerator::transliteration_data()
{
    QTest::addColumn<QString>("cyrillic");
    QTest::addColumn<QString>("latin");
    // Output is lowercase with words joined by hyphens; ё becomes e and the soft sign is dropped.
    QTest::newRow("щ and ё") << "Щербаков Соловьёв"
                             << "shcherbakov-solovev";
    QTest::newRow("ю я й") << "Юлия Майя"
                           << "yuliya-mayya";
    QTest::newRow("ж х ц ч ш") << "Жихарев Цыганов Чашин"
                               << "zhikharev-tsyganov-chashin";
    // Hard signs and guillemets are dropped, and digits are kept.
    QTest::newRow("signs and punctuation") << "Подъячев «Старт» 2"
                                           << "podyachev-start-2";
}

void TestDemoGenerator::transliteration()
{
    QFETCH(QString, cyrillic);
    QFETCH(QString, latin);
    QCOMPARE(DemoNames::latin(cyrillic), latin);
}

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestDemoGenerator)
#include "tst_demo_generator.moc"
