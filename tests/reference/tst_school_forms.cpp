#include "GuiTestKit.h"
#include "MainDbFixture.h"

#include "db/Sql.h"
#include "reference/SchoolDetails.h"
#include "reference/forms/ReferenceScreens.h"
#include "reference/forms/TfmBank_details.h"
#include "reference/forms/TfmSchool.h"
#include "reference/forms/Tfmlicense.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace GuiTestKit;

// The three school screens are wired to their rules: what they show, what
// "Обновить" writes, and the captions that tell the mode.
class TestSchoolForms : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_db = std::make_unique<MainDbFixture>(); QVERIFY(m_db->isValid()); }
    void cleanup() { m_db.reset(); }

    void schoolShowsRowAndHints();
    void untouchedHintFieldKeepsItsValue_data();
    void untouchedHintFieldKeepsItsValue();
    void clearedPhoneStoresEmpty();
    void digitFieldsTakeOnlyDigits_data();
    void digitFieldsTakeOnlyDigits();
    void refusalWritesNothing();
    void untouchedUpdateKeepsEveryColumn();
    void eachFieldWritesOnlyItsColumn_data();
    void eachFieldWritesOnlyItsColumn();
    void schoolOpensLicenceScreen();
    void licenceUnlimitedAndDate();
    void bankBudgetFields();

private:
    QString school(const char *column) const
    {
        return m_db->value(QStringLiteral("SELECT %1 FROM SCHOOL WHERE school_id = 1").arg(QLatin1String(column)))
            .toString();
    }
    // The school row with every column holding its own value.
    void fillSchool() const;
    QVariantMap schoolRow() const;
    static void compareRows(const QVariantMap &actual, const QVariantMap &expected);
    std::unique_ptr<MainDbFixture> m_db;
};

void TestSchoolForms::fillSchool() const
{
    const QVariantMap values{{"school_name", "Название"},
                             {"school_legal_form", "Общество с ограниченной ответственностью"},
                             {"school_short_name", "Краткое"},
                             {"school_legal_address", "Юридический адрес"},
                             {"school_fact_adress", "Фактический адрес"},
                             {"school_nas_punkt", "Пункт"},
                             {"school_ruk_f", "Рукфамилия"},
                             {"school_ruk_n", "Рукимя"},
                             {"school_ruk_o", "Рукотчество"},
                             {"school_ruk_f_dat", "Рукродительный"},
                             {"school_ruk_sex", 0},
                             {"school_ruk_dolj", "Директор"},
                             {"school_ruk_doc", "Устав"},
                             {"school_ruk_oktmo", "71701000"},
                             {"school_inn", "7203123456"},
                             {"school_kpp", "720301001"},
                             {"school_ogrn", "1027200000001"},
                             {"school_okpo", "12345678"},
                             {"school_okved", "85.42.1"},
                             {"school_ras_schet", "40702810000000000001"},
                             {"school_bank_name", "Банк"},
                             {"school_bank_bik", "047102651"},
                             {"school_poluchatel", "Получатель"},
                             {"school_korr_schet", "30101810000000000651"},
                             {"school_kbk", "00000000000000000130"},
                             {"school_lic_schet", "20676Х12345"},
                             {"school_budget", 1},
                             {"school_phone_1", "(345) 212-34-56"},
                             {"school_phone_2", "(345) 212-34-57"},
                             {"school_fax", "(345) 212-34-58"},
                             {"school_www", "www.start.ru"},
                             {"school_email", "start@example.org"}};
    QStringList sets;
    for (const QString &column : values.keys())
        sets << column + QStringLiteral(" = ?");
    QVERIFY(m_db->exec(QStringLiteral("UPDATE SCHOOL SET %1 WHERE school_id = 1").arg(sets.join(QStringLiteral(", "))),
                       values.values()));
    const QVariantMap row = schoolRow();
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        QVERIFY2(!it.value().isNull(), qPrintable(it.key()));
}

QVariantMap TestSchoolForms::schoolRow() const
{
    const auto row = Sql::row(m_db->db(), QStringLiteral("SELECT * FROM SCHOOL WHERE school_id = 1"));
    return row ? *row : QVariantMap();
}

// Column by column, stored type included.
void TestSchoolForms::compareRows(const QVariantMap &actual, const QVariantMap &expected)
{
    QCOMPARE(actual.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant v = actual.value(it.key());
        QVERIFY2(v == it.value(), qPrintable(QStringLiteral("%1: %2 (%3) instead of %4 (%5)")
                                                 .arg(it.key(), v.toString(), QLatin1String(v.typeName()),
                                                      it.value().toString(), QLatin1String(it.value().typeName()))));
    }
}

void TestSchoolForms::schoolShowsRowAndHints()
{
    QVERIFY(m_db->exec(QStringLiteral("UPDATE SCHOOL SET school_name = 'Старт', school_ruk_sex = 0,"
                                      " school_phone_1 = '(345) 212-34-56'")));
    TfmSchool form;
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Реквизиты автошколы"));
    QCOMPARE(child<QLineEdit>(&form, "edName")->text(), QStringLiteral("Старт"));
    QCOMPARE(child<QComboBox>(&form, "cbSex")->currentText(), QStringLiteral("Жен."));
    QCOMPARE(child<QLineEdit>(&form, "edPhone1")->text(), QStringLiteral("(345) 212-34-56"));

    const struct { const char *name; QString hint; } hints[] = {
        {"edName", QStringLiteral("По уставу")},
        {"edLegalForm", QStringLiteral("Полностью")},
        {"edRukFDat", QStringLiteral("Например, Иванова Ивана Ивановича")},
        {"edRukDoc", QStringLiteral("Устав, или приказ (с номером приказа и датой), другие распорядительные документы")},
        {"edLegalAddress", SchoolDetails::HintAddress},
        {"edFactAddress", SchoolDetails::HintAddress},
        {"edEmail", SchoolDetails::HintEmail},
        {"edWww", SchoolDetails::HintSite},
    };
    for (const auto &h : hints)
        QCOMPARE(child<QLineEdit>(&form, h.name)->placeholderText(), h.hint);
    QVERIFY(SchoolDetails::HintAddress.startsWith(QStringLiteral("Например, Россия,")));

    auto *update = child<QPushButton>(&form, "btUpdate");
    auto *close = child<QPushButton>(&form, "btClose");
    QVERIFY(!update->isEnabled());
    QCOMPARE(close->text(), QStringLiteral("Отмена"));
    typeText(child<QLineEdit>(&form, "edShortName"), QStringLiteral("АНО"));
    QVERIFY(update->isEnabled());
    QTest::mouseClick(update, Qt::LeftButton);
    QCOMPARE(school("school_short_name"), QStringLiteral("АНО"));
    QCOMPARE(close->text(), QStringLiteral("Закрыть"));
    QVERIFY(m_db->prompter.boxes.isEmpty());
}

void TestSchoolForms::untouchedHintFieldKeepsItsValue_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("nothing stored") << "";
    QTest::newRow("a document stored") << "Устав";
}

void TestSchoolForms::untouchedHintFieldKeepsItsValue()
{
    QFETCH(QString, stored);
    QVERIFY(m_db->exec(QStringLiteral("UPDATE SCHOOL SET school_ruk_doc = ?"), {stored}));
    TfmSchool form;
    form.show();
    typeText(child<QLineEdit>(&form, "edRukF"), QStringLiteral("Иванов"));
    QVERIFY(form.updateDetails());
    QCOMPARE(school("school_ruk_doc"), stored);
    QCOMPARE(school("school_ruk_f"), QStringLiteral("Иванов"));
}

void TestSchoolForms::clearedPhoneStoresEmpty()
{
    QVERIFY(m_db->exec(QStringLiteral("UPDATE SCHOOL SET school_phone_1 = '(345) 212-34-56', school_fax = '(345) 212-34-57'")));
    TfmSchool form;
    form.show();
    auto *phone = child<QLineEdit>(&form, "edPhone1");
    phone->selectAll();
    QTest::keyClick(phone, Qt::Key_Delete);
    QVERIFY(form.updateDetails());
    QCOMPARE(school("school_phone_1"), QString());
    QCOMPARE(school("school_fax"), QStringLiteral("(345) 212-34-57"));

    auto *second = child<QLineEdit>(&form, "edPhone2");
    second->setFocus();
    second->home(false);
    typeText(second, QStringLiteral("3452998877"));
    QVERIFY(form.updateDetails());
    QCOMPARE(school("school_phone_2"), QStringLiteral("(345) 299-88-77"));
}

void TestSchoolForms::digitFieldsTakeOnlyDigits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ИНН") << "edInn" << "72o03-1234567890" << "720312345678";
    QTest::newRow("КПП") << "edKpp" << "7203 010019" << "720301001";
    QTest::newRow("ОГРН") << "edOgrn" << "3047203123456789" << "304720312345678";
    QTest::newRow("ОКПО") << "edOkpo" << "12345678901" << "1234567890";
    QTest::newRow("ОКТМО") << "edOktmo" << "717010000012" << "71701000001";
}

void TestSchoolForms::digitFieldsTakeOnlyDigits()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TfmSchool form;
    form.show();
    auto *edit = form.findChild<QLineEdit *>(field);
    QVERIFY(edit);
    typeText(edit, typed);
    QCOMPARE(edit->text(), shown);
}

void TestSchoolForms::refusalWritesNothing()
{
    QVERIFY(m_db->exec(QStringLiteral("UPDATE SCHOOL SET school_inn = '7203123456', school_name = 'Старт'")));
    TfmSchool form;
    form.show();
    auto *inn = child<QLineEdit>(&form, "edInn");
    inn->clear();
    typeText(inn, QStringLiteral("72031234567"));
    child<QLineEdit>(&form, "edName")->setText(QStringLiteral("Финиш"));
    QTest::mouseClick(child<QPushButton>(&form, "btUpdate"), Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(),
             QStringList{QStringLiteral("ИНН должен состоять из 10 цифр (12 цифр для индивидуального предпринимателя)!")});
    QCOMPARE(m_db->prompter.boxes[0].caption, QStringLiteral("Внимание!"));
    QCOMPARE(school("school_inn"), QStringLiteral("7203123456"));
    QCOMPARE(school("school_name"), QStringLiteral("Старт"));
    QCOMPARE(child<QPushButton>(&form, "btClose")->text(), QStringLiteral("Отмена"));
}

void TestSchoolForms::untouchedUpdateKeepsEveryColumn()
{
    fillSchool();
    const QVariantMap before = schoolRow();
    TfmSchool form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!child<QPushButton>(&form, "btUpdate")->isEnabled()); // nothing edited yet
    QVERIFY(form.updateDetails());
    QVERIFY(m_db->prompter.boxes.isEmpty());
    compareRows(schoolRow(), before);
}

void TestSchoolForms::eachFieldWritesOnlyItsColumn_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("typed"); // for the sex list: the entry to choose
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *widget, const QString &typed, const char *column, const QString &expected) {
        QTest::addRow("%s", widget) << QString::fromLatin1(widget) << typed << QString::fromLatin1(column)
                                    << expected;
    };
    const auto same = [&row](const char *widget, const QString &typed, const char *column) {
        row(widget, typed, column, typed);
    };
    same("edName", QStringLiteral("Новое название"), "school_name");
    same("edLegalForm", QStringLiteral("Автономная некоммерческая организация"), "school_legal_form");
    same("edShortName", QStringLiteral("АНО"), "school_short_name");
    same("edNasPunkt", QStringLiteral("г. Тюмень"), "school_nas_punkt");
    same("edLegalAddress", QStringLiteral("ул. Ленина, 1"), "school_legal_address");
    same("edFactAddress", QStringLiteral("ул. Мира, 2"), "school_fact_adress");
    same("edRukF", QStringLiteral("Иванов"), "school_ruk_f");
    same("edRukN", QStringLiteral("Иван"), "school_ruk_n");
    same("edRukO", QStringLiteral("Иванович"), "school_ruk_o");
    same("edRukFDat", QStringLiteral("Иванова Ивана Ивановича"), "school_ruk_f_dat");
    same("edRukDolj", QStringLiteral("Генеральный директор"), "school_ruk_dolj");
    same("edRukDoc", QStringLiteral("Приказ № 1"), "school_ruk_doc");
    same("edInn", QStringLiteral("7203987654"), "school_inn");
    same("edKpp", QStringLiteral("720302002"), "school_kpp");
    same("edOgrn", QStringLiteral("1027200000002"), "school_ogrn");
    same("edOkpo", QStringLiteral("87654321"), "school_okpo");
    same("edOkved", QStringLiteral("85.41"), "school_okved");
    same("edOktmo", QStringLiteral("71702000"), "school_ruk_oktmo");
    row("edPhone1", QStringLiteral("3452000001"), "school_phone_1", QStringLiteral("(345) 200-00-01"));
    row("edPhone2", QStringLiteral("3452000002"), "school_phone_2", QStringLiteral("(345) 200-00-02"));
    row("edFax", QStringLiteral("3452000003"), "school_fax", QStringLiteral("(345) 200-00-03"));
    same("edEmail", QStringLiteral("new@example.org"), "school_email");
    same("edWww", QStringLiteral("www.finish.ru"), "school_www");
    row("cbSex", QStringLiteral("Муж."), "school_ruk_sex", QStringLiteral("1"));
}

void TestSchoolForms::eachFieldWritesOnlyItsColumn()
{
    QFETCH(QString, widget);
    QFETCH(QString, typed);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    fillSchool();
    const QVariantMap before = schoolRow();
    QVERIFY(before.value(column).toString() != expected);

    TfmSchool form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (auto *box = form.findChild<QComboBox *>(widget)) {
        choose(box, typed);
    } else {
        auto *edit = child<QLineEdit>(&form, widget);
        QVERIFY2(edit, qPrintable(widget));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->home(false);
        typeText(edit, typed);
    }
    auto *update = child<QPushButton>(&form, "btUpdate");
    QVERIFY(update->isEnabled());
    QTest::mouseClick(update, Qt::LeftButton);
    QVERIFY2(m_db->prompter.boxes.isEmpty(), qPrintable(m_db->prompter.messages().join(QLatin1Char('|'))));

    QVariantMap after = schoolRow();
    QCOMPARE(after.value(column).toString(), expected);
    after[column] = before.value(column); // everything else as it was
    compareRows(after, before);
}

void TestSchoolForms::schoolOpensLicenceScreen()
{
    TfmSchool *form = fmSchool();
    QString seen;
    QTimer::singleShot(0, this, [&seen] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal) {
            seen = modal->windowTitle();
            static_cast<QDialog *>(modal)->reject();
        }
    });
    QTest::mouseClick(child<QPushButton>(form, "btLicense"), Qt::LeftButton);
    QCOMPARE(seen, QStringLiteral("Лицензия"));
    QCOMPARE(fmlicense(), fmlicense()); // one instance

    QTimer::singleShot(0, this, [&seen] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal) {
            seen = modal->windowTitle();
            static_cast<QDialog *>(modal)->reject();
        }
    });
    QTest::mouseClick(child<QPushButton>(form, "btBank"), Qt::LeftButton);
    QCOMPARE(seen, QStringLiteral("Платежные и банковские реквизиты"));
    delete form;
}

void TestSchoolForms::licenceUnlimitedAndDate()
{
    QVERIFY(m_db->exec(QStringLiteral("UPDATE license SET license_life = 'бессрочно', license_number = '0001234'")));
    Tfmlicense form;
    form.show();
    auto *unlimited = child<QCheckBox>(&form, "chkUnlimited");
    auto *life = child<QDateEdit>(&form, "deLife");
    QVERIFY(unlimited->isChecked());
    QVERIFY(!life->isVisible());
    QCOMPARE(child<QLineEdit>(&form, "edNumber")->text(), QStringLiteral("0001234"));

    QTest::mouseClick(unlimited, Qt::LeftButton, {}, QPoint(5, unlimited->height() / 2));
    QVERIFY(!unlimited->isChecked());
    QVERIFY(life->isVisible());
    life->setDate(QDate(2031, 1, 5));
    child<QDateEdit>(&form, "deDateGiving")->setDate(QDate(2016, 3, 14));
    QTest::mouseClick(child<QPushButton>(&form, "btUpdate"), Qt::LeftButton);
    QCOMPARE(m_db->value(QStringLiteral("SELECT license_life FROM license")).toString(), QStringLiteral("05.01.2031"));
    QCOMPARE(m_db->value(QStringLiteral("SELECT license_date_giving FROM license")).toDate(), QDate(2016, 3, 14));
    QCOMPARE(child<QPushButton>(&form, "btClose")->text(), QStringLiteral("Закрыть"));

    // Shown again: the stored date comes back, unticked.
    form.hide();
    form.show();
    QVERIFY(!unlimited->isChecked());
    QCOMPARE(life->date(), QDate(2031, 1, 5));
    QCOMPARE(child<QPushButton>(&form, "btClose")->text(), QStringLiteral("Отмена"));
}

void TestSchoolForms::bankBudgetFields()
{
    QVERIFY(m_db->exec(QStringLiteral("UPDATE SCHOOL SET school_budget = 1, school_kbk = '00000000000000000130',"
                                      " school_lic_schet = '20676Х12345'")));
    TfmBank_details form;
    form.show();
    auto *budget = child<QCheckBox>(&form, "chkBudget");
    auto *kbk = child<QLineEdit>(&form, "edKbk");
    QVERIFY(budget->isChecked());
    QVERIFY(kbk->isVisible());
    QCOMPARE(kbk->text(), QStringLiteral("00000000000000000130"));

    QTest::mouseClick(child<QToolButton>(&form, "btHelp"), Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(),
             QStringList{QStringLiteral("Указываются полные реквизиты для перечисления денежных средств, например, УФК ")});

    budget->setChecked(false);
    QVERIFY(!kbk->isVisible());
    QVERIFY(!child<QLineEdit>(&form, "edLicSchet")->isVisible());
    typeText(child<QLineEdit>(&form, "edBik"), QStringLiteral("04710265x1"));
    QCOMPARE(child<QLineEdit>(&form, "edBik")->text(), QStringLiteral("047102651"));
    QTest::mouseClick(child<QPushButton>(&form, "btUpdate"), Qt::LeftButton);
    QCOMPARE(school("school_budget"), QStringLiteral("0"));
    QCOMPARE(school("school_kbk"), QString());
    QCOMPARE(school("school_lic_schet"), QString());
    QCOMPARE(school("school_bank_bik"), QStringLiteral("047102651"));
    QCOMPARE(child<QPushButton>(&form, "btClose")->text(), QStringLiteral("Закрыть"));
}

QTEST_MAIN(TestSchoolForms)
#include "tst_school_forms.moc"
