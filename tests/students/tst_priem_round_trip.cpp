#include "GuiTestKit.h"
#include "StudentDbFixture.h"

#include "students/forms/TfmPriem.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace GuiTestKit;

// The enrolment form in correction mode against the stored rows: every
// column goes out to its field and comes back unchanged, and every field
// writes its own column and no other.
class TestPriemRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_db.reset(); }

    void untouchedUpdateKeepsEveryColumn();
    void eachFieldWritesOnlyItsColumn_data();
    void eachFieldWritesOnlyItsColumn();

private:
    using Rows = QMap<QString, QVariantMap>;
    int insert(const QString &table, const QVariantMap &row) const;
    Rows stored() const;
    // Opens the trainee in the form, lets change act, presses "Обновить".
    void update(const std::function<void(TfmPriem &)> &change);
    static void compareRows(const Rows &actual, const Rows &expected);
    // Every save moves the trainee's row version on by one (so another
    // workstation's older edit is refused); the plan, unchanged, keeps its
    // own. Checked here, then set back for the column-by-column comparison.
    static void expectVersionsMoved(Rows &after, const Rows &before);

    std::unique_ptr<StudentDbFixture> m_db;
    int m_student = 0;
    int m_licence = 0;
    int m_representative = 0;
    int m_plan = 0;
};

int TestPriemRoundTrip::insert(const QString &table, const QVariantMap &row) const
{
    QStringList marks;
    for (int i = 0; i < row.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, row.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return int(m_db->insert(sql, row.values()));
}

// A trainee with every column holding its own value, a representative and a
// previous licence of their own, and a plan.
void TestPriemRoundTrip::init()
{
    m_db = std::make_unique<StudentDbFixture>();
    QVERIFY(m_db->isValid());
    m_representative = insert(QStringLiteral("roditel"),
                              {{"roditel_family", "Родфамилия"},
                               {"roditel_name", "Родимя"},
                               {"roditel_otchestvo", "Родотчество"},
                               {"roditel_type_passport", "Роддокумент"},
                               {"roditel_passport_series", "4701"},
                               {"roditel_passport_number", "470102"},
                               {"roditel_passport_kem", "Родорган"},
                               {"roditel_passport_kogda", QDate(1999, 9, 9)},
                               {"roditel_adress", "Родадрес"},
                               {"roditel_tel_mob", "(921) 765-43-21"},
                               {"roditel_tel_rab", "(815) 765-43-22"},
                               {"roditel_email", "rod@example.org"}});
    m_licence = insert(QStringLiteral("prichina_zameny"),
                       {{"prichina_zameny_type", "Изменение категории"},
                        {"prichina_zameny_series", "51ЛЛ"},
                        {"prichina_zameny_number", "515151"},
                        {"prichina_zameny_kem", "ГИБДД 5102"},
                        {"prichina_zameny_date", QDate(2015, 5, 15)},
                        {"prichina_zameny_stag", QDate(2015, 5, 16)},
                        {"prichina_zameny_categ", "A; "},
                        {"prichina_zameny_otmetki", "Отметки"}});
    m_plan = insert(QStringLiteral("oplata"), {{"oplata_money_total", 41000},
                                               {"oplata_num", 1},
                                               {"oplata_end_date", QDateTime(QDate(2025, 6, 1), QTime(23, 2, 45))}});
    QVERIFY(m_representative > 0 && m_licence > 1 && m_plan > 0);
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO oplata_fact (oplata_id) VALUES (?)"), {m_plan}));
    m_student = insert(QStringLiteral("student"),
                       {{"gruppa_id", m_db->groupA},
                        {"student_family", "Фамилия"},
                        {"student_name", "Имя"},
                        {"student_otchestvo", "Отчество"},
                        {"student_birthday", QDate(1991, 2, 3)},
                        {"student_sex", 0},
                        {"student_nationality", "Гражданство"},
                        {"student_birth_place", "Местождения"},
                        {"student_birth_reg", "Тверская область"},
                        {"student_live_region", "Псковская область"},
                        {"student_live_raion", "Район"},
                        {"student_live_punkt", "г. Пункт"},
                        {"student_live_street", "Улица"},
                        {"student_live_dom", "10"},
                        {"student_live_korpus", "11"},
                        {"student_live_kvartira", "12"},
                        {"student_doc_type", "Документ"},
                        {"student_doc_series", "1414"},
                        {"student_doc_number", "151515"},
                        {"student_doc_org", "Орган"},
                        {"student_doc_date", QDate(2011, 7, 8)},
                        {"student_doc_kod", "170-017"},
                        {"student_med_org", "Медорган"},
                        {"student_med_number", "М-19"},
                        {"student_med_date", QDate(2024, 9, 10)},
                        {"student_med_reg", "Новгородская область"},
                        {"student_med_cat", "C; "},
                        {"student_med_akpp", 1},
                        {"prichina_zameny_id", m_licence},
                        {"diploma_id", 3},
                        {"oplata_id", m_plan},
                        {"roditel_id", m_representative},
                        {"gibdd_id", 5},
                        {"student_sot_phone", "(921) 111-22-33"},
                        {"student_work_phone", "(815) 244-55-66"},
                        {"student_email", "x@example.org"},
                        {"student_education", "Образование"},
                        {"student_job", "Работа"},
                        {"student_snils", "12345678901"},
                        {"student_photo", "Фото.png"},
                        {"student_about", "Заметка"},
                        {"student_note", "Примечание"},
                        {"student_trenager", 26},
                        {"student_deleted", 0},
                        {"student_del_why", "Причина"}});
    QVERIFY(m_student > 0);
    // Every column of the trainee holds a value, so a field that writes
    // another's column or none shows.
    const QVariantMap s = m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), m_student);
    for (auto it = s.cbegin(); it != s.cend(); ++it)
        QVERIFY2(!it.value().isNull(), qPrintable(it.key()));
}

TestPriemRoundTrip::Rows TestPriemRoundTrip::stored() const
{
    return {{QStringLiteral("student"), m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), m_student)},
            {QStringLiteral("roditel"), m_db->row(QStringLiteral("roditel"), QStringLiteral("roditel_id"), m_representative)},
            {QStringLiteral("prichina_zameny"),
             m_db->row(QStringLiteral("prichina_zameny"), QStringLiteral("prichina_zameny_id"), m_licence)},
            {QStringLiteral("oplata"), m_db->row(QStringLiteral("oplata"), QStringLiteral("oplata_id"), m_plan)}};
}

void TestPriemRoundTrip::update(const std::function<void(TfmPriem &)> &change)
{
    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.loadStudent(m_student));
    change(form);
    auto *save = child<QPushButton>(&form, "Button3");
    QCOMPARE(save->text(), QStringLiteral("Обновить"));
    QVERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY2(m_db->prompter.boxes.isEmpty(), qPrintable(m_db->prompter.messages().join(QLatin1Char('|'))));
    QVERIFY(!save->isEnabled()); // saved and frozen
}

// Column by column, stored type included: a date written back as text of
// another form, or a number as text, differs too.
void TestPriemRoundTrip::compareRows(const Rows &actual, const Rows &expected)
{
    for (auto table = expected.cbegin(); table != expected.cend(); ++table) {
        const QVariantMap &want = table.value();
        const QVariantMap got = actual.value(table.key());
        QCOMPARE(got.keys(), want.keys());
        for (auto it = want.cbegin(); it != want.cend(); ++it) {
            const QVariant v = got.value(it.key());
            QVERIFY2(v == it.value(), qPrintable(QStringLiteral("%1.%2: %3 (%4) instead of %5 (%6)")
                                                     .arg(table.key(), it.key(), v.toString(), QLatin1String(v.typeName()),
                                                          it.value().toString(), QLatin1String(it.value().typeName()))));
        }
    }
}

void TestPriemRoundTrip::expectVersionsMoved(Rows &after, const Rows &before)
{
    const QString table = QStringLiteral("student");
    const QString column = QStringLiteral("row_version");
    QCOMPARE(after[table].value(column).toInt(), before[table].value(column).toInt() + 1);
    after[table][column] = before[table].value(column);
}

void TestPriemRoundTrip::untouchedUpdateKeepsEveryColumn()
{
    const Rows before = stored();
    update([](TfmPriem &) {});
    if (QTest::currentTestFailed())
        return;
    Rows after = stored();
    expectVersionsMoved(after, before);
    if (QTest::currentTestFailed())
        return;
    compareRows(after, before);
    QCOMPARE(m_db->count(QStringLiteral("student")), 1);
    QCOMPARE(m_db->count(QStringLiteral("roditel")), 1);
    QCOMPARE(m_db->count(QStringLiteral("oplata")), 1);
    QCOMPARE(m_db->count(QStringLiteral("oplata_fact")), 1);
}

void TestPriemRoundTrip::eachFieldWritesOnlyItsColumn_data()
{
    // how: "type" replaces the text key by key, "choose" picks a list entry,
    // "date" sets the date (ISO), "categories" ticks codes in the picker.
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char *widget, const char *how, const QString &input, const char *column,
                        const QString &expected) {
        QTest::addRow("%s", widget) << QString::fromLatin1(widget) << QString::fromLatin1(how) << input
                                    << QString::fromLatin1(column) << expected;
    };
    const auto same = [&row](const char *widget, const char *how, const QString &value, const char *column) {
        row(widget, how, value, column, value);
    };
    same("edFamily", "type", QStringLiteral("Петрова"), "student_family");
    same("edName", "type", QStringLiteral("Анна"), "student_name");
    same("edOtchestvo", "type", QStringLiteral("Сергеевна"), "student_otchestvo");
    row("cbSex", "choose", QStringLiteral("Мужской"), "student_sex", QStringLiteral("1"));
    same("deBirthday", "date", QStringLiteral("1992-03-04"), "student_birthday");
    same("edBirthReg", "type", QStringLiteral("Мурманская область"), "student_birth_reg");
    same("edBirthPlace", "type", QStringLiteral("г. Апатиты"), "student_birth_place");
    same("cbNationality", "choose", QStringLiteral("Российская Федерация"), "student_nationality");
    same("cbDocType", "choose", QStringLiteral("Паспорт гражданина Российской Федерации"), "student_doc_type");
    same("edDocSeries", "type", QStringLiteral("4711"), "student_doc_series");
    same("edDocNumber", "type", QStringLiteral("654321"), "student_doc_number");
    same("cbDocOrg", "type", QStringLiteral("ОВД Кольского района"), "student_doc_org");
    same("edDocKod", "type", QStringLiteral("510-002"), "student_doc_kod");
    same("deDocDate", "date", QStringLiteral("2012-08-09"), "student_doc_date");
    same("edLiveRegion", "type", QStringLiteral("Мурманская область"), "student_live_region");
    row("cbNaselPunkt", "choose", QStringLiteral("посёлок городского типа"), "student_live_punkt",
        QStringLiteral("пгт Пункт"));
    row("cbPunktName", "type", QStringLiteral("Кола"), "student_live_punkt", QStringLiteral("г. Кола"));
    same("cbRaion", "type", QStringLiteral("Кольский район"), "student_live_raion");
    same("cbStreet", "type", QStringLiteral("Мира"), "student_live_street");
    same("edDom", "type", QStringLiteral("3"), "student_live_dom");
    same("edKorpus", "type", QStringLiteral("4"), "student_live_korpus");
    same("edKvartira", "type", QStringLiteral("5"), "student_live_kvartira");
    same("cbMedOrg", "type", QStringLiteral("ГОБУЗ МОКБ"), "student_med_org");
    same("edMedNumber", "type", QStringLiteral("М-77"), "student_med_number");
    same("edMedReg", "type", QStringLiteral("Мурманская область"), "student_med_reg");
    same("deMedDate", "date", QStringLiteral("2025-01-15"), "student_med_date");
    row("btMedCat", "categories", QStringLiteral("D"), "student_med_cat", QStringLiteral("D; "));
    // "Первично": the trainee no longer points at the previous licence.
    row("cbPoluchenie", "choose", QStringLiteral("Первично"), "prichina_zameny_id", QStringLiteral("1"));
    row("cbTransmission", "choose", QStringLiteral("механическая "), "student_med_akpp", QStringLiteral("0"));
    same("edTrenager", "type", QStringLiteral("9"), "student_trenager");
    row("edSotPhone", "type", QStringLiteral("9001234567"), "student_sot_phone", QStringLiteral("(900) 123-45-67"));
    row("edWorkPhone", "type", QStringLiteral("8152000000"), "student_work_phone", QStringLiteral("(815) 200-00-00"));
    same("edEmail", "type", QStringLiteral("new@example.org"), "student_email");
    same("edSnils", "type", QStringLiteral("98765432109"), "student_snils");
    same("cbEducation", "choose", QStringLiteral("Высшее"), "student_education");
    same("edJob", "type", QStringLiteral("ООО Полярный"), "student_job");
    same("edAbout", "type", QStringLiteral("утро"), "student_about");
    row("cbGruppa", "choose", QStringLiteral("13/В"), "gruppa_id", QString()); // group B's key
}

void TestPriemRoundTrip::eachFieldWritesOnlyItsColumn()
{
    QFETCH(QString, widget);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    if (column == QLatin1String("gruppa_id"))
        expected = QString::number(m_db->groupB);

    const Rows before = stored();
    QVERIFY2(before[QStringLiteral("student")].value(column).toString() != expected, "the change must change");
    update([&](TfmPriem &form) {
        if (how == QLatin1String("type")) {
            QWidget *w = form.findChild<QWidget *>(widget);
            QVERIFY2(w, qPrintable(widget));
            auto *box = qobject_cast<QComboBox *>(w);
            QLineEdit *edit = box ? box->lineEdit() : qobject_cast<QLineEdit *>(w);
            QVERIFY2(edit, qPrintable(widget));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClick(edit, Qt::Key_Home);
            keys(edit, input);
        } else if (how == QLatin1String("choose")) {
            choose(child<QComboBox>(&form, widget), input);
        } else if (how == QLatin1String("date")) {
            child<QDateEdit>(&form, widget)->setDate(QDate::fromString(input, Qt::ISODate));
        } else if (how == QLatin1String("categories")) {
            // The picker opens with the stored categories ticked; the user
            // leaves only the new one.
            const QString stored = before[QStringLiteral("student")].value(column).toString();
            whenModal([input, stored](QWidget *picker) {
                auto *list = picker->findChild<QListWidget *>(QStringLiteral("lwCategories"));
                QString ticked;
                for (int i = 0; i < list->count(); ++i) {
                    QListWidgetItem *item = list->item(i);
                    if (item->checkState() == Qt::Checked)
                        ticked += item->text().section(QStringLiteral("«"), 1).section(QStringLiteral("»"), 0, 0)
                            + QStringLiteral("; ");
                    item->setCheckState(item->text().contains(QStringLiteral("«%1»").arg(input)) ? Qt::Checked
                                                                                               : Qt::Unchecked);
                }
                QCOMPARE(ticked, stored);
                QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
            });
            QTest::mouseClick(child<QPushButton>(&form, widget), Qt::LeftButton);
        }
    });
    if (QTest::currentTestFailed())
        return;

    Rows after = stored();
    QCOMPARE(after[QStringLiteral("student")].value(column).toString(), expected);
    // Everything else as it was.
    after[QStringLiteral("student")][column] = before[QStringLiteral("student")].value(column);
    expectVersionsMoved(after, before);
    if (QTest::currentTestFailed())
        return;
    compareRows(after, before);
}

QTEST_MAIN(TestPriemRoundTrip)
#include "tst_priem_round_trip.moc"
