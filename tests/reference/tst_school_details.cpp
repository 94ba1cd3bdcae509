#include "MainDbFixture.h"

#include "reference/LicenseDetails.h"
#include "reference/SchoolDetails.h"
#include "reference/SingleRow.h"

#include <QtTest>

// The rules of the school, bank and licence screens, driven without windows.
class TestSchoolDetails : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_db = std::make_unique<MainDbFixture>(); QVERIFY(m_db->isValid()); }
    void cleanup() { m_db.reset(); }

    void schoolRefusals_data();
    void schoolRefusals();
    void bankRefusals_data();
    void bankRefusals();
    void phoneStorage_data();
    void phoneStorage();
    void schoolSaveStoresEveryField();
    void emptiedFieldIsStoredEmpty();
    void saveDoesNotTouchOtherScreensColumns();
    void missingRowIsCreated_data();
    void missingRowIsCreated();
    void budgetTickDecidesKbk_data();
    void budgetTickDecidesKbk();
    void licenseLifeIsRead_data();
    void licenseLifeIsRead();
    void licenseSaveWritesEveryColumn();

private:
    QVariant school(const char *column) const
    {
        return m_db->value(QStringLiteral("SELECT %1 FROM SCHOOL WHERE school_id = 1")
                               .arg(QLatin1String(column)));
    }
    std::unique_ptr<MainDbFixture> m_db;
};

void TestSchoolDetails::schoolRefusals_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message"); // empty: accepted

    const QString inn = QStringLiteral("ИНН должен состоять из 10 цифр (12 цифр для индивидуального предпринимателя)!");
    const QString kpp = QStringLiteral("КПП должен состоять из 9 цифр!");
    const QString ogrn = QStringLiteral("ОГРН должен состоять из 13 цифр (15 цифр для индивидуального предпринимателя)!");
    const QString okpo = QStringLiteral("ОКПО должен состоять из 8 цифр (10 цифр для индивидуального предпринимателя)!");
    const QString oktmo = QStringLiteral("ОКТМО должен состоять из 8 или 11 цифр!");

    QTest::newRow("ИНН организации") << "school_inn" << "7203123456" << "";
    QTest::newRow("ИНН предпринимателя") << "school_inn" << "720312345678" << "";
    QTest::newRow("ИНН 11 цифр") << "school_inn" << "72031234567" << inn;
    QTest::newRow("ИНН с буквой") << "school_inn" << "72031234S6" << inn;
    QTest::newRow("ИНН пустой") << "school_inn" << "" << "";
    QTest::newRow("КПП 9") << "school_kpp" << "720301001" << "";
    QTest::newRow("КПП 10") << "school_kpp" << "7203010010" << kpp;
    QTest::newRow("ОГРН 13") << "school_ogrn" << "1027200123456" << "";
    QTest::newRow("ОГРНИП 15") << "school_ogrn" << "304720312345678" << "";
    QTest::newRow("ОГРН 14") << "school_ogrn" << "10272001234567" << ogrn;
    QTest::newRow("ОКПО 8") << "school_okpo" << "12345678" << "";
    QTest::newRow("ОКПО 10") << "school_okpo" << "0123456789" << "";
    QTest::newRow("ОКПО 9") << "school_okpo" << "123456789" << okpo;
    QTest::newRow("ОКТМО 8") << "school_ruk_oktmo" << "71701000" << "";
    QTest::newRow("ОКТМО 11") << "school_ruk_oktmo" << "71701000001" << "";
    QTest::newRow("ОКТМО 10") << "school_ruk_oktmo" << "7170100000" << oktmo;
    QTest::newRow("ОКВЭД free text") << "school_okved" << "85.42.1" << "";
    QTest::newRow("phone complete") << "school_phone_1" << "(345) 212-34-56" << "";
    QTest::newRow("phone untouched mask") << "school_phone_1" << "() --" << "";
    QTest::newRow("main phone partial") << "school_phone_1" << "(345) 21_-__-__"
                                        << "Основной телефон введен не полностью!";
    QTest::newRow("second phone partial") << "school_phone_2" << "(345) 2"
                                          << "Дополнительный телефон введен не полностью!";
    QTest::newRow("fax partial") << "school_fax" << "(3" << "Номер факса введен не полностью!";
}

void TestSchoolDetails::schoolRefusals()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QVERIFY(m_db->exec(QStringLiteral("UPDATE SCHOOL SET %1 = 'было', school_name = 'было'").arg(column)));

    QVariantMap values{{QStringLiteral("school_name"), QStringLiteral("Автошкола")}, {column, value}};
    QCOMPARE(SchoolDetails::validateSchool(values), message);
    QString why;
    QCOMPARE(SchoolDetails::saveSchool(m_db->db(), values, &why), message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(school("school_name").toString(), QStringLiteral("Автошкола"));
    } else {
        // A refusal writes nothing, not even the fields that were fine.
        QCOMPARE(why, message);
        QCOMPARE(school("school_name").toString(), QStringLiteral("было"));
        QCOMPARE(m_db->value(QStringLiteral("SELECT %1 FROM SCHOOL").arg(column)).toString(),
                 QStringLiteral("было"));
    }
}

void TestSchoolDetails::bankRefusals_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    const QString account = QStringLiteral("Расчетный счет должен состоять из 20 цифр!");
    const QString bik = QStringLiteral("БИК банка должен состоять из 9 цифр!");
    const QString korr = QStringLiteral("Корр. счет банка должен состоять из 20 цифр!");
    QTest::newRow("account 20") << "school_ras_schet" << "40703810567100001234" << "";
    QTest::newRow("account 19") << "school_ras_schet" << "4070381056710000123" << account;
    QTest::newRow("account with blanks") << "school_ras_schet" << "40703 810567100001234" << account;
    QTest::newRow("bik 9") << "school_bank_bik" << "047102651" << "";
    QTest::newRow("bik 8") << "school_bank_bik" << "04710265" << bik;
    QTest::newRow("bik letters") << "school_bank_bik" << "04710265O" << bik;
    QTest::newRow("korr 20") << "school_korr_schet" << "30101810800000000651" << "";
    QTest::newRow("korr 21") << "school_korr_schet" << "301018108000000006510" << korr;
    QTest::newRow("empty is allowed") << "school_korr_schet" << "" << "";
    QTest::newRow("kbk is free") << "school_kbk" << "00000000000000000130" << "";
}

void TestSchoolDetails::bankRefusals()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QVariantMap values{{column, value}, {QStringLiteral("school_budget"), true}};
    QCOMPARE(SchoolDetails::validateBank(values), message);
    QString why;
    QCOMPARE(SchoolDetails::saveBank(m_db->db(), values, &why), message.isEmpty());
    QCOMPARE(m_db->value(QStringLiteral("SELECT %1 FROM SCHOOL").arg(column)).toString(),
             message.isEmpty() ? value : QString());
}

void TestSchoolDetails::phoneStorage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("stored");
    QTest::newRow("mask as QLineEdit returns it") << "() --" << true << "";
    QTest::newRow("mask with blanks") << "(   )    -  -  " << true << "";
    QTest::newRow("nothing") << "" << true << "";
    QTest::newRow("full") << "(912) 345-67-89" << true << "(912) 345-67-89";
    QTest::newRow("digits from an old file") << "9123456789" << true << "(912) 345-67-89";
    QTest::newRow("partial") << "(912) 34 -  -  " << false << "";
    QTest::newRow("too many") << "89123456789" << false << "";
}

void TestSchoolDetails::phoneStorage()
{
    QFETCH(QString, typed);
    QFETCH(bool, complete);
    QFETCH(QString, stored);
    const std::optional<QString> got = SchoolDetails::phoneForStorage(typed);
    QCOMPARE(got.has_value(), complete);
    if (complete)
        QCOMPARE(*got, stored);
}

void TestSchoolDetails::schoolSaveStoresEveryField()
{
    QVariantMap values;
    for (const QString &c : SchoolDetails::schoolColumns())
        values.insert(c, QStringLiteral("  x ") + c + QStringLiteral(" "));
    const QMap<QString, QString> valid{
        {QStringLiteral("school_inn"), QStringLiteral("7203123456")},
        {QStringLiteral("school_kpp"), QStringLiteral("720301001")},
        {QStringLiteral("school_ogrn"), QStringLiteral("1027200123456")},
        {QStringLiteral("school_okpo"), QStringLiteral("12345678")},
        {QStringLiteral("school_ruk_oktmo"), QStringLiteral("71701000")},
        {QStringLiteral("school_phone_1"), QStringLiteral("(345) 212-34-56")},
        {QStringLiteral("school_phone_2"), QStringLiteral("() --")},
        {QStringLiteral("school_fax"), QStringLiteral("(345) 212-34-57")}};
    for (auto it = valid.begin(); it != valid.end(); ++it)
        values.insert(it.key(), it.value());
    values.insert(QStringLiteral("school_ruk_sex"), false);

    QString why;
    QVERIFY2(SchoolDetails::saveSchool(m_db->db(), values, &why), qPrintable(why));
    const QVariantMap row = SchoolDetails::load(m_db->db());
    for (const QString &c : SchoolDetails::schoolColumns()) {
        if (c == QLatin1String("school_ruk_sex"))
            QCOMPARE(row.value(c).toInt(), 0);
        else if (c == QLatin1String("school_phone_2"))
            QCOMPARE(row.value(c).toString(), QString());
        else if (valid.contains(c))
            QCOMPARE(row.value(c).toString(), valid.value(c));
        else
            QCOMPARE(row.value(c).toString(), QStringLiteral("x ") + c);
    }
}

void TestSchoolDetails::emptiedFieldIsStoredEmpty()
{
    QString why;
    QVERIFY(SchoolDetails::saveSchool(m_db->db(), {{QStringLiteral("school_ruk_o"), QStringLiteral("Петрович")},
                                                   {QStringLiteral("school_inn"), QStringLiteral("7203123456")}}, &why));
    QCOMPARE(school("school_ruk_o").toString(), QStringLiteral("Петрович"));
    QVERIFY(SchoolDetails::saveSchool(m_db->db(), {{QStringLiteral("school_ruk_o"), QString()},
                                                   {QStringLiteral("school_inn"), QStringLiteral("   ")}}, &why));
    QCOMPARE(school("school_ruk_o").toString(), QString());
    QCOMPARE(school("school_inn").toString(), QString());

    QVERIFY(SchoolDetails::saveBank(m_db->db(), {{QStringLiteral("school_bank_name"), QStringLiteral("Банк")}}, &why));
    QVERIFY(SchoolDetails::saveBank(m_db->db(), {{QStringLiteral("school_bank_name"), QString()}}, &why));
    QCOMPARE(school("school_bank_name").toString(), QString());
}

void TestSchoolDetails::saveDoesNotTouchOtherScreensColumns()
{
    QVERIFY(m_db->exec(QStringLiteral("UPDATE SCHOOL SET school_bank_name = 'Банк', school_name = 'Школа'")));
    QVariantMap school;
    for (const QString &c : SchoolDetails::schoolColumns())
        school.insert(c, QString());
    QVERIFY(SchoolDetails::saveSchool(m_db->db(), school));
    QCOMPARE(this->school("school_bank_name").toString(), QStringLiteral("Банк"));

    QVariantMap bank;
    for (const QString &c : SchoolDetails::bankColumns())
        bank.insert(c, QString());
    QVERIFY(m_db->exec(QStringLiteral("UPDATE SCHOOL SET school_name = 'Школа'")));
    QVERIFY(SchoolDetails::saveBank(m_db->db(), bank));
    QCOMPARE(this->school("school_name").toString(), QStringLiteral("Школа"));
}

void TestSchoolDetails::missingRowIsCreated_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("SCHOOL") << "SCHOOL";
    QTest::newRow("license") << "license";
}

void TestSchoolDetails::missingRowIsCreated()
{
    QFETCH(QString, table);
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM ") + table));
    QCOMPARE(m_db->count(table), 0);

    QString why;
    if (table == QLatin1String("SCHOOL")) {
        QVERIFY(SchoolDetails::load(m_db->db()).isEmpty());
        QVERIFY2(SchoolDetails::saveSchool(m_db->db(), {{QStringLiteral("school_name"), QStringLiteral("Старт")}}, &why),
                 qPrintable(why));
        QVERIFY2(SchoolDetails::saveBank(m_db->db(), {{QStringLiteral("school_bank_name"), QStringLiteral("Банк")}}, &why),
                 qPrintable(why));
        QCOMPARE(m_db->value(QStringLiteral("SELECT school_name FROM SCHOOL WHERE school_id = 1")).toString(),
                 QStringLiteral("Старт"));
        QCOMPARE(m_db->value(QStringLiteral("SELECT school_bank_name FROM SCHOOL WHERE school_id = 1")).toString(),
                 QStringLiteral("Банк"));
    } else {
        LicenseDetails l;
        l.number = QStringLiteral("0001234");
        QVERIFY2(l.save(m_db->db(), &why), qPrintable(why));
        QCOMPARE(m_db->value(QStringLiteral("SELECT license_number FROM license WHERE license_id = 1")).toString(),
                 QStringLiteral("0001234"));
    }
    QCOMPARE(m_db->count(table), 1);
}

void TestSchoolDetails::budgetTickDecidesKbk_data()
{
    QTest::addColumn<bool>("budget");
    QTest::addColumn<QString>("kbk");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("storedKbk");
    QTest::addColumn<QString>("storedAccount");
    QTest::newRow("ticked keeps both") << true << "00000000000000000130" << "20676Х12345"
                                       << "00000000000000000130" << "20676Х12345";
    QTest::newRow("ticked stores empty fields") << true << "" << "" << "" << "";
    QTest::newRow("unticked empties both") << false << "00000000000000000130" << "20676Х12345" << "" << "";
}

void TestSchoolDetails::budgetTickDecidesKbk()
{
    QFETCH(bool, budget);
    QFETCH(QString, kbk);
    QFETCH(QString, account);
    QFETCH(QString, storedKbk);
    QFETCH(QString, storedAccount);
    QVERIFY(m_db->exec(QStringLiteral("UPDATE SCHOOL SET school_budget = 1, school_kbk = 'старый', school_lic_schet = 'старый'")));
    QVERIFY(SchoolDetails::saveBank(m_db->db(), {{QStringLiteral("school_budget"), budget},
                                                 {QStringLiteral("school_kbk"), kbk},
                                                 {QStringLiteral("school_lic_schet"), account}}));
    QCOMPARE(school("school_budget").toInt(), budget ? 1 : 0);
    QCOMPARE(school("school_kbk").toString(), storedKbk);
    QCOMPARE(school("school_lic_schet").toString(), storedAccount);
}

void TestSchoolDetails::licenseLifeIsRead_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("unlimited");
    QTest::addColumn<QDate>("date");
    QTest::newRow("word") << "бессрочно" << true << QDate();
    QTest::newRow("capitalised word") << "Бессрочно" << true << QDate();
    QTest::newRow("empty") << "" << true << QDate();
    QTest::newRow("date") << "31.12.2030" << false << QDate(2030, 12, 31);
    QTest::newRow("unreadable") << "до отзыва" << false << QDate();
}

void TestSchoolDetails::licenseLifeIsRead()
{
    QFETCH(QString, stored);
    QFETCH(bool, unlimited);
    QFETCH(QDate, date);
    QVERIFY(m_db->exec(QStringLiteral("UPDATE license SET license_life = ? WHERE license_id = 1"), {stored}));
    const LicenseDetails l = LicenseDetails::load(m_db->db());
    QCOMPARE(l.unlimited, unlimited);
    QCOMPARE(l.validUntil, date);
}

void TestSchoolDetails::licenseSaveWritesEveryColumn()
{
    LicenseDetails l;
    l.regNumber = QStringLiteral(" 1234 ");
    l.series = QStringLiteral("72Л01");
    l.number = QStringLiteral("0001234");
    l.dateGiving = QDate(2016, 3, 14);
    l.unlimited = false;
    l.validUntil = QDate(2031, 1, 5);
    l.agency = QStringLiteral("Департамент образования и науки Тюменской области");
    QString why;
    QVERIFY2(l.save(m_db->db(), &why), qPrintable(why));

    LicenseDetails back = LicenseDetails::load(m_db->db());
    QCOMPARE(back.regNumber, QStringLiteral("1234"));
    QCOMPARE(back.series, l.series);
    QCOMPARE(back.number, l.number);
    QCOMPARE(back.dateGiving, l.dateGiving);
    QCOMPARE(m_db->value(QStringLiteral("SELECT license_life FROM license")).toString(), QStringLiteral("05.01.2031"));
    QCOMPARE(back.agency, l.agency);

    // Ticking "Бессрочно" stores the word; emptied fields are stored empty.
    back.unlimited = true;
    back.regNumber.clear();
    back.agency.clear();
    QVERIFY(back.save(m_db->db(), &why));
    QCOMPARE(m_db->value(QStringLiteral("SELECT license_life FROM license")).toString(), QStringLiteral("бессрочно"));
    QCOMPARE(m_db->value(QStringLiteral("SELECT license_reg_number FROM license")).toString(), QString());
    QCOMPARE(m_db->value(QStringLiteral("SELECT license_agency FROM license")).toString(), QString());
}

QTEST_GUILESS_MAIN(TestSchoolDetails)
#include "tst_school_details.moc"
