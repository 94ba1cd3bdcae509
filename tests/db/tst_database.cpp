/*
 * Tests the Database and SqlDialect helpers. It checks the schema column lists for the main and
 * address kinds, that create refuses to overwrite an existing file, and that open refuses files
 * that are not a main database without touching them. It also checks that a failed open keeps the
 * previous connection, that a newer schema version is rejected, and that case-folding LIKE and
 * Russian ordering work. Finally it covers backups of an open database and the splitting done by
 * the script runner. Each test gets a fresh TestDataFolder in init(), and cleanup() closes
 * connection "t", which most tests open through Database::open. newMain() is how tests get a real
 * main database file.
 */
#include "TestDataFolder.h"

#include "db/Database.h"
#include "db/SqlDialect.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// SHA-256 of the whole file, taken before and after a refused open to show that not a byte
// changed.
QByteArray digest(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Splits on single spaces. Each adjacent literal below ends with a space, so the pieces join into
// one space-separated list with no empty entries.
QStringList cols(const char *list) { return QString::fromUtf8(list).split(QLatin1Char(' ')); }

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_folder = std::make_unique<TestDataFolder>(); }
    void cleanup()
    {
        // "t" is the name used by Database::open in these tests. It is closed before the folder
        // and its files are removed.
        Database::close(QStringLiteral("t"));
        m_folder.reset();
    }

    void mainSchemaHasEveryColumn_data();
    void mainSchemaHasEveryColumn();
    void addressSchemaHasEveryTable();
    void createRefusesExistingFile();
    void openRefusesForeignFiles_data();
    void openRefusesForeignFiles();
    void failedOpenKeepsCurrentConnection();
    void newerSchemaIsRefused();
    void likeFoldsCyrillic_data();
    void likeFoldsCyrillic();
    void russianOrdering();
    void backupCopiesOpenDatabase();
    void scriptRunnerKeepsSemicolonsInStrings();

private:
    // Creates main.sqlite only if it is absent, so calling this twice in one test returns the same
    // file. If create fails, the caller finds out when it opens the path.
    QString newMain()
    {
        const QString p = m_folder->path(QStringLiteral("main.sqlite"));
        QString err;
        if (!QFileInfo::exists(p))
            Database::create(p, Database::Kind::Main, &err);
        return p;
    }
    std::unique_ptr<TestDataFolder> m_folder;
};

void TestDatabase::mainSchemaHasEveryColumn_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    // Each row lists columns that must be present. The test only checks containment, so extra
    // columns in the schema do not fail it.
    QTest::newRow("student") << "student" << cols(
        "student_id gruppa_id student_family student_name student_otchestvo student_birthday "
        "student_sex student_nationality student_birth_place student_birth_reg student_live_region "
        "student_live_raion student_live_punkt student_live_street student_live_dom student_live_korpus "
        "student_live_kvartira student_doc_type student_doc_series student_doc_number student_doc_org "
        "student_doc_date student_doc_kod student_med_org student_med_number student_med_date "
        "student_med_reg student_med_cat student_med_akpp prichina_zameny_id diploma_id oplata_id "
        "roditel_id gibdd_id student_sot_phone student_work_phone student_email student_education "
        "student_job student_snils student_photo student_about student_note student_trenager "
        "student_deleted student_del_why");
    QTest::newRow("gruppa") << "gruppa" << cols(
        "gruppa_id gruppa_number category_tc_id gruppa_start_date gruppa_end_date days_id hours_id "
        "gruppa_vid gruppa_type gruppa_max gruppa_arhive");
    QTest::newRow("days") << "days" << cols(
        "days_id days_pon days_vtor days_sreda days_chet days_fri days_subbota days_voskr");
    QTest::newRow("hours") << "hours" << cols(
        "hours_id hours_01_start hours_01_end hours_02_start hours_02_end");
    QTest::newRow("category_tc") << "category_tc" << cols("category_tc_id category_tc_name category_tc_description");
    QTest::newRow("teach_obj") << "teach_obj" << cols("teach_obj_id teach_obj_name teach_obj_sokr teach_obj_cycle");
    QTest::newRow("edu_plan") << "edu_plan" << cols(
        "edu_plan_id category_tc_id teach_obj_id edu_plan_theory edu_plan_practice edu_plan_prom_attest");
    QTest::newRow("raspisanie") << "raspisanie" << cols(
        "raspisanie_id gruppa_id raspisanie_date raspisanie_time raspisanie_predmet "
        "raspisanie_tema_type edu_plan_id prepod_fio raspisanie_hour");
    QTest::newRow("jornal") << "jornal" << cols(
        "jornal_id raspisanie_id student_id teach_obj_id student_family student_name student_otch j_01 j_13 j_25");
    QTest::newRow("otsutsvoval") << "otsutsvoval" << cols("otsutsvoval_id otsutsvoval_name otsutsvoval_short");
    QTest::newRow("grafik") << "grafik" << cols(
        "grafik_id instruktor_id car_id grafik_first_date grafik_time grafik_pon grafik_vto grafik_sre "
        "grafik_che grafik_fri grafik_sub grafik_vos grafik_hours_id grafik_arhive");
    QTest::newRow("grafik_hours") << "grafik_hours" << cols(
        "grafik_hours_id grafik_hours_01 grafik_hours_02 grafik_hours_03 grafik_hours_04 "
        "grafik_hours_05 grafik_hours_06 grafik_hours_07 grafik_hours_08");
    QTest::newRow("prepod") << "prepod" << cols(
        "prepod_id prepod_family prepod_name prepod_otchestvo prepod_birth_date prepod_sex "
        "prepod_education prepod_edu_org prepod_edu_qualif prepod_edu_date prepod_training "
        "prepod_train_org prepod_train_number prepod_train_date prepod_category_tc prepod_tc_date prepod_mobile");
    QTest::newRow("instruktor") << "instruktor" << cols(
        "instruktor_id instruktor_family instruktor_name instruktor_otchestvo instruktor_birth_date "
        "instruktor_sex instruktor_education instruktor_edu_org instruktor_edu_date instruktor_edu_qualif "
        "instruktor_training instruktor_train_org instruktor_train_date instruktor_train_number "
        "instruktor_category_tc instruktor_tc_date instruktor_mobile instruktor_vod_ud car_id");
    QTest::newRow("car") << "car" << cols("car_id car_number car_model car_kpp car_year category_tc car_osago");
    QTest::newRow("school") << "school" << cols(
        "school_id school_name school_legal_form school_short_name school_legal_address school_fact_adress "
        "school_nas_punkt school_ruk_f school_ruk_n school_ruk_o school_ruk_f_dat school_ruk_sex "
        "school_ruk_dolj school_ruk_doc school_ruk_oktmo school_inn school_kpp school_ogrn school_okpo "
        "school_okved school_ras_schet school_bank_name school_bank_bik school_poluchatel "
        "school_korr_schet school_kbk school_lic_schet school_budget school_phone_1 school_phone_2 "
        "school_fax school_www school_email license_id");
    QTest::newRow("license") << "license" << cols(
        "license_id license_reg_number license_series license_number license_date_giving license_life license_agency");
    QTest::newRow("oplata") << "oplata" << cols(
        "oplata_id oplata_money_total oplata_num oplata_1 oplata_2 oplata_3 oplata_4 oplata_1_sum "
        "oplata_2_sum oplata_3_sum oplata_4_sum oplata_end_date");
    QTest::newRow("oplata_fact") << "oplata_fact" << cols(
        "oplata_fact_id oplata_id oplata_fact_d oplata_fact_s oplata_fact_vd oplata_fact_nd oplata_check");
    QTest::newRow("spravka") << "spravka" << cols("spravka_type spravka_text");
    QTest::newRow("diploma") << "diploma" << cols(
        "diploma_id diploma_series diploma_number diploma_type diploma_date diploma_ocenka exam_theory "
        "exam_practice diploma_theory_num diploma_pract_num diploma_num_protokol diploma_date_protokol");
    QTest::newRow("gibdd") << "gibdd" << cols(
        "gibdd_id student_id prichina_zameny_id prepod_id instruktor_id theory_num square_num city_num");
    QTest::newRow("prichina_zameny") << "prichina_zameny" << cols(
        "prichina_zameny_id prichina_zameny_type prichina_zameny_series prichina_zameny_number "
        "prichina_zameny_kem prichina_zameny_date prichina_zameny_stag prichina_zameny_categ prichina_zameny_otmetki");
    QTest::newRow("roditel") << "roditel" << cols(
        "roditel_id roditel_family roditel_name roditel_otchestvo roditel_type_passport "
        "roditel_passport_series roditel_passport_number roditel_passport_kem roditel_passport_kogda "
        "roditel_adress roditel_tel_mob roditel_tel_rab roditel_email");
}

void TestDatabase::mainSchemaHasEveryColumn()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    // expectedColumns maps a table name to its column list. Both the table and each listed column
    // must appear in it.
    const auto expected = Database::expectedColumns(Database::Kind::Main);
    QVERIFY2(expected.contains(table), qPrintable(table));
    for (const QString &c : columns)
        QVERIFY2(expected.value(table).contains(c), qPrintable(table + QLatin1Char('.') + c));
}

void TestDatabase::addressSchemaHasEveryTable()
{
    const auto expected = Database::expectedColumns(Database::Kind::Address);
    const QStringList tables = cols("doc_type organ_passport grajdanstvo medicine region raion "
                                    "nasel_punkt nas_punkt_nazv street soato_adress");
    for (const QString &t : tables)
        QVERIFY2(expected.contains(t), qPrintable(t));
    QVERIFY(expected.value(QStringLiteral("nasel_punkt")).contains(QStringLiteral("nasel_punkt_sokr")));
    // Unlike the containment checks above, this is an exact comparison, so soato_adress must have
    // exactly these two columns in this order.
    QCOMPARE(expected.value(QStringLiteral("soato_adress")), cols("soato_id soato_name"));
}

void TestDatabase::createRefusesExistingFile()
{
    // A file with unrelated bytes stands in the way. After the refusal its content must be
    // unchanged.
    const QString p = m_folder->writeFile(QStringLiteral("taken.sqlite"), "user data");
    QString err;
    QVERIFY(!Database::create(p, Database::Kind::Main, &err));
    QVERIFY(err.contains(QStringLiteral("уже существует")));
    QFile f(p);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("user data"));
    // and no leftovers of an attempt
    QCOMPARE(QDir(m_folder->path()).entryList(QStringList() << QStringLiteral("*.part-*")).size(), 0);
}

void TestDatabase::openRefusesForeignFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expectedText");
    // An empty expectedText, as for the truncated file, only requires that the refusal carries
    // some non-empty reason.
    QTest::newRow("text file") << "text" << "not a database";
    QTest::newRow("empty file") << "empty" << "не является базой данных автошколы";
    QTest::newRow("foreign sqlite") << "foreign" << "не является базой данных автошколы";
    QTest::newRow("truncated") << "truncated" << "";
    QTest::newRow("address base as main") << "address" << "не является базой данных автошколы";
}

void TestDatabase::openRefusesForeignFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, expectedText);
    QString path;
    if (kind == QLatin1String("text")) {
        path = m_folder->writeFile(QStringLiteral("notes.sqlite"), QByteArray("Hello, this is not SQLite at all.\n").repeated(200));
    } else if (kind == QLatin1String("empty")) {
        path = m_folder->writeFile(QStringLiteral("empty.sqlite"), QByteArray());
    } else if (kind == QLatin1String("foreign")) {
        path = m_folder->path(QStringLiteral("foreign.sqlite"));
        {
            // A real SQLite file with a table named student but nothing else of the schema. The
            // inner scope ends the handle before removeDatabase, which Qt requires for a
            // connection that is no longer in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE student (x INTEGER)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    } else if (kind == QLatin1String("truncated")) {
        QFile full(newMain());
        QVERIFY(full.open(QIODevice::ReadOnly));
        // Keeps the first third of a real main database. For example, a 90 KiB file leaves 30 KiB,
        // a valid header followed by missing pages.
        path = m_folder->writeFile(QStringLiteral("cut.sqlite"), full.read(full.size() / 3));
    } else {
        path = m_folder->path(QStringLiteral("adress.sqlite"));
        // An address database is a valid file of the wrong kind, and it must be refused when
        // opened as Main.
        QVERIFY(Database::create(path, Database::Kind::Address));
    }
    const QByteArray before = digest(path);
    // The file's content and modification time are recorded before the open, and no "-journal"
    // file may appear afterwards. Together these show the refused open wrote nothing next to or
    // into the file.
    const QDateTime modified = QFileInfo(path).lastModified();
    QString err;
    QVERIFY(!Database::open(QStringLiteral("t"), path, Database::Kind::Main, &err));
    QVERIFY2(!err.isEmpty(), "the refusal must carry a reason");
    if (!expectedText.isEmpty())
        QVERIFY2(err.contains(expectedText), qPrintable(err));
    QCOMPARE(digest(path), before);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
}

void TestDatabase::failedOpenKeepsCurrentConnection()
{
    QString err;
    // Opening a second file under the same name "t" must fail and leave this first connection open
    // and still able to query its tables.
    QVERIFY2(Database::open(QStringLiteral("t"), newMain(), Database::Kind::Main, &err), qPrintable(err));
    const QString bad = m_folder->writeFile(QStringLiteral("bad.sqlite"), "garbage");
    QVERIFY(!Database::open(QStringLiteral("t"), bad, Database::Kind::Main, &err));
    // Passing false looks up the connection without opening it, so isOpen() reports the state
    // Database::open left behind.
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("t"), false);
    QVERIFY(db.isOpen());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM category_tc")));
}

void TestDatabase::newerSchemaIsRefused()
{
    const QString p = newMain();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bump"));
        db.setDatabaseName(p);
        QVERIFY(db.open());
        // Writes a user_version one above the schema version this code knows. Database::open must
        // then refuse the file with the newer-version message.
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = %1").arg(Database::SchemaVersion + 1)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bump"));
    QString err;
    QVERIFY(!Database::open(QStringLiteral("t"), p, Database::Kind::Main, &err));
    QVERIFY(err.contains(QStringLiteral("более новой версией")));
}

void TestDatabase::likeFoldsCyrillic_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("match");
    // Letter case folds for Cyrillic, including ё and Ё. However, ё and е are different letters, _
    // needs exactly one character, and % also matches the empty string.
    QTest::newRow("lower finds capital") << "иванов%" << "Иванов" << true;
    QTest::newRow("upper pattern") << "ИВАН%" << "иванова" << true;
    QTest::newRow("middle") << "%Т_ОВ_" << "Петрова" << true;
    QTest::newRow("yo differs from ye") << "ёлкин" << "Елкин" << false;
    QTest::newRow("yo folds") << "ЁЛКИН" << "ёлкин" << true;
    QTest::newRow("no match") << "сидор%" << "Иванов" << false;
    QTest::newRow("latin") << "abc%" << "ABCD" << true;
    QTest::newRow("underscore needs a char") << "ив_" << "ив" << false;
    QTest::newRow("percent only") << "%" << "" << true;
}

void TestDatabase::likeFoldsCyrillic()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, match);
    // The same rows are run twice: once through the C++ matcher and once through SQL LIKE on an
    // open main database, so both must agree.
    QCOMPARE(SqlDialect::likeMatch(pattern, text), match);

    // and the same through SQL, with bound values
    QString err;
    QVERIFY2(Database::open(QStringLiteral("t"), newMain(), Database::Kind::Main, &err), qPrintable(err));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("t")));
    // In "? LIKE ?" the text is bound first and the pattern second, matching the order of the LIKE
    // operator.
    QVERIFY(q.prepare(QStringLiteral("SELECT ? LIKE ?")));
    q.addBindValue(text);
    q.addBindValue(pattern);
    QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
    QCOMPARE(q.value(0).toInt() == 1, match);
}

void TestDatabase::russianOrdering()
{
    QString err;
    QVERIFY2(Database::open(QStringLiteral("t"), newMain(), Database::Kind::Main, &err), qPrintable(err));
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("t"));
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("CREATE TEMP TABLE n (s TEXT)")));
    for (const char *s : {"жуков", "Ёлкин", "Елисеев", "абрамов", "Яковлев", "Борисов", "ерёмин"}) {
        q.prepare(QStringLiteral("INSERT INTO n VALUES (?)"));
        q.addBindValue(QString::fromUtf8(s));
        QVERIFY(q.exec());
    }
    // russianOrder(db) is appended after ORDER BY s. The expected list ignores case and places ё
    // after е: Елисеев and ерёмин come before Ёлкин, and all of them come before жуков.
    QVERIFY(q.exec(QStringLiteral("SELECT s FROM n ORDER BY s") + SqlDialect::russianOrder(db)));
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    QCOMPARE(got, QString::fromUtf8("абрамов Борисов Елисеев ерёмин Ёлкин жуков Яковлев").split(' '));
    // The SQL lower() and upper() functions on this connection must also convert Cyrillic letters.
    QVERIFY(q.exec(QStringLiteral("SELECT lower('ИВАНОВ'), upper('ёж')")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("иванов"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("ЁЖ"));
}

void TestDatabase::backupCopiesOpenDatabase()
{
    QString err;
    QVERIFY2(Database::open(QStringLiteral("t"), newMain(), Database::Kind::Main, &err), qPrintable(err));
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("t"));
    // A row inserted just before the backup, so the copy is checked for data and not just schema.
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("INSERT INTO gruppa (gruppa_number) VALUES ('7-Б')")));
    const QString copy = m_folder->path(QStringLiteral("copy.sqlite"));
    // The copy is made while "t" is still open, and "t" must stay open. The copy must then pass
    // the same Main verification and open under its own connection name.
    QVERIFY2(SqlDialect::backupTo(db, copy, &err), qPrintable(err));
    QVERIFY(db.isOpen());
    QVERIFY2(Database::verify(copy, Database::Kind::Main, &err), qPrintable(err));
    QVERIFY(Database::open(QStringLiteral("copy"), copy, Database::Kind::Main, &err));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("copy")));
    QVERIFY(q.exec(QStringLiteral("SELECT gruppa_number FROM gruppa")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("7-Б"));
    // Finishing the query first means no active statement remains on "copy" when it is closed.
    q.finish();
    Database::close(QStringLiteral("copy"));
}

void TestDatabase::scriptRunnerKeepsSemicolonsInStrings()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mem"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    QString err;
    // The script has a comment line and a quoted value containing semicolons and a newline. The
    // runner must split only at semicolons outside quotes, giving three statements, with the first
    // row kept as 'x;\ny;'.
    const QString script = QStringLiteral("-- note\nCREATE TABLE a (s TEXT);\nINSERT INTO a VALUES ('x;\n"
                                          "y;');\nINSERT INTO a VALUES ('z');\n");
    QVERIFY2(Database::runScript(db, script, &err), qPrintable(err));
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("SELECT s FROM a ORDER BY rowid")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("x;\ny;"));
    // An unterminated quote must make the run fail rather than execute a partial statement.
    QVERIFY(!Database::runScript(db, QStringLiteral("INSERT INTO a VALUES ('open"), &err));
    q.finish();
    db.close();
    // The handle is dropped before removeDatabase, so no live handle still refers to "mem".
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("mem"));
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
