/*
 * Checks, without any database, the plain rules behind the staff and vehicle forms: which refusal
 * `validate` returns for a changed record, how the register shows the year driving experience
 * began, the wording of the delete question, and which further-training page is read from a config
 * file. Each data-driven test starts from a fully valid record and applies the one lambda from its
 * row. It then compares a single refusal string, where an empty string means the record is
 * accepted. Every date rule is judged against a fixed `Today` rather than the clock, so the rows
 * give the same result whatever day the suite runs.
 */
#include "staff/FurtherTraining.h"
#include "staff/StaffMember.h"
#include "staff/Vehicle.h"

#include "TestDataFolder.h"

#include <QtTest>

// The refusals of the staff and vehicle forms, the experience year of the
// register and the further-training address, without a database.
class TestStaffRules : public QObject
{
    Q_OBJECT
private slots:
    void staffRefusals_data();
    void staffRefusals();
    void vehicleRefusals_data();
    void vehicleRefusals();
    void experienceYear_data();
    void experienceYear();
    void deleteQuestionNamesTheUse();
    void trainingPage_data();
    void trainingPage();
};

namespace {

// Fixed reference day passed to each date rule, so boundary rows such as "17 years old" keep their
// meaning on any run.
const QDate Today(2025, 6, 15);

// Builds a member that passes `Staff::validate` against `Today`, as the "complete" row confirms.
// Every part of the full name is set, and the age lies between 18 and 100. The education, training
// and experience dates all fall after birth and before `Today`. Training and licence are switched
// on so that their dates are really checked, and the phone has all ten digits in the mask layout.
Staff::Member valid()
{
    Staff::Member m;
    m.family = QStringLiteral("Петров");
    m.name = QStringLiteral("Пётр");
    m.otchestvo = QStringLiteral("Петрович");
    m.birthDate = QDate(1980, 3, 4);
    m.eduDate = QDate(2002, 6, 30);
    m.training = true;
    m.trainDate = QDate(2020, 2, 1);
    m.hasLicence = true;
    m.tcDate = QDate(1999, 1, 1);
    m.mobile = QStringLiteral("(912) 345-67-89");
    return m;
}

} // namespace

// Each row holds a lambda that spoils one field, plus the single message expected, with
// `QString()` meaning accepted. Most rules get a pair of rows on either side of their boundary, so
// an off-by-one in a comparison fails one of them.
void TestStaffRules::staffRefusals_data()
{
    using namespace Staff;
    namespace M = Staff::Messages;
    using Change = std::function<void(Member &)>;
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("complete") << Change([](Member &) {}) << QString();
    // Blanks count as missing, so the name parts are judged after trimming; a missing surname,
    // name or patronymic all give the same `NoName`.
    QTest::newRow("no surname") << Change([](Member &m) { m.family = QStringLiteral("  "); }) << M::NoName;
    QTest::newRow("no name") << Change([](Member &m) { m.name.clear(); }) << M::NoName;
    QTest::newRow("no patronymic") << Change([](Member &m) { m.otchestvo.clear(); }) << M::NoName;
    QTest::newRow("born tomorrow") << Change([](Member &m) { m.birthDate = Today.addDays(1); })
                                   << M::BirthInFuture;
    // A birth date equal to `Today` is refused as too young rather than as future, so the future
    // check is strictly after `Today`.
    QTest::newRow("born today (untouched picker)")
        << Change([](Member &m) { m.birthDate = Today; }) << M::TooYoung;
    // One day short of the 18th birthday is still too young.
    QTest::newRow("17 years old") << Change([](Member &m) { m.birthDate = Today.addYears(-18).addDays(1); })
                                  << M::TooYoung;
    // Exactly 18 on `Today` is accepted. The other three dates move to `Today` as well, because
    // the valid ones lie before this later birth and would be refused.
    QTest::newRow("18 today") << Change([](Member &m) {
        m.birthDate = Today.addYears(-18);
        m.eduDate = m.trainDate = m.tcDate = Today;
    }) << QString();
    // One day beyond 100 years is refused as too old.
    QTest::newRow("over 100 years") << Change([](Member &m) {
        m.birthDate = Today.addYears(-100).addDays(-1);
    }) << M::BirthTooOld;
    // Each dated field has two rows, one a day before birth and one a day after `Today`, and each
    // row has its own message.
    QTest::newRow("education before birth")
        << Change([](Member &m) { m.eduDate = m.birthDate.addDays(-1); }) << M::EduBeforeBirth;
    QTest::newRow("education tomorrow")
        << Change([](Member &m) { m.eduDate = Today.addDays(1); }) << M::EduInFuture;
    QTest::newRow("training before birth")
        << Change([](Member &m) { m.trainDate = m.birthDate.addDays(-1); }) << M::TrainBeforeBirth;
    QTest::newRow("training tomorrow")
        << Change([](Member &m) { m.trainDate = Today.addDays(1); }) << M::TrainInFuture;
    // A hidden field is not the user's input: its date is not checked.
    QTest::newRow("no training, odd hidden date") << Change([](Member &m) {
        m.training = false;
        m.trainDate = m.birthDate.addYears(-1);
    }) << QString();
    QTest::newRow("experience before birth")
        << Change([](Member &m) { m.tcDate = m.birthDate.addDays(-1); }) << M::TcBeforeBirth;
    QTest::newRow("experience tomorrow")
        << Change([](Member &m) { m.tcDate = Today.addDays(1); }) << M::TcInFuture;
    // The same rule holds for the licence: with `hasLicence` off, even an experience date a year
    // in the future passes.
    QTest::newRow("no licence, odd hidden date") << Change([](Member &m) {
        m.hasLicence = false;
        m.tcDate = Today.addYears(1);
    }) << QString();
    // A phone is optional. The bare mask of brackets, blanks and dashes is accepted, and so is an
    // empty string, but any typed digits must make a full number.
    QTest::newRow("untouched phone mask")
        << Change([](Member &m) { m.mobile = QStringLiteral("(   )    -  -  "); }) << QString();
    QTest::newRow("empty phone") << Change([](Member &m) { m.mobile.clear(); }) << QString();
    // Nine digits with the last position blank is incomplete, and so is the area code alone.
    QTest::newRow("nine digits") << Change([](Member &m) { m.mobile = QStringLiteral("(912) 345-67-8 "); })
                                 << M::PhoneIncomplete;
    QTest::newRow("area code only") << Change([](Member &m) { m.mobile = QStringLiteral("(912)    -  -  "); })
                                    << M::PhoneIncomplete;
    // The name comes first, as the form always asked for it first.
    QTest::newRow("no name and bad phone") << Change([](Member &m) {
        // With two faults present only one message comes back, so the order of the checks is part
        // of what `validate` promises.
        m.family.clear();
        m.mobile = QStringLiteral("(9  )    -  -  ");
    }) << M::NoName;
}

// Each row gets a fresh valid member, so its change is judged alone, and the one message
// `validate` gives for `Today` is compared.
void TestStaffRules::staffRefusals()
{
    QFETCH(std::function<void(Staff::Member &)>, change);
    QFETCH(QString, refusal);
    Staff::Member m = valid();
    change(m);
    QCOMPARE(Staff::validate(m, Today), refusal);
}

// Number, model, categories and transmission are all required and share the one `Incomplete`
// message. A number of only a blank counts as missing.
void TestStaffRules::vehicleRefusals_data()
{
    using Vehicles::Vehicle;
    using Change = std::function<void(Vehicle &)>;
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("complete") << Change([](Vehicle &) {}) << QString();
    QTest::newRow("no number") << Change([](Vehicle &v) { v.number = QStringLiteral(" "); })
                               << Vehicles::Incomplete;
    QTest::newRow("no model") << Change([](Vehicle &v) { v.model.clear(); }) << Vehicles::Incomplete;
    QTest::newRow("no category") << Change([](Vehicle &v) { v.categories.clear(); }) << Vehicles::Incomplete;
    QTest::newRow("no transmission") << Change([](Vehicle &v) { v.kpp.clear(); }) << Vehicles::Incomplete;
    // The insurance date may not fall before the manufacture year. The last day of the year before
    // is refused, the year's first day passes, and a missing insurance date passes too.
    QTest::newRow("insurance before the year of manufacture")
        << Change([](Vehicle &v) { v.osago = QDate(2017, 12, 31); }) << Vehicles::OsagoBeforeYear;
    QTest::newRow("insurance in the year of manufacture")
        << Change([](Vehicle &v) { v.osago = QDate(2018, 1, 1); }) << QString();
    QTest::newRow("no insurance date") << Change([](Vehicle &v) { v.osago = QDate(); }) << QString();
}

void TestStaffRules::vehicleRefusals()
{
    QFETCH(std::function<void(Vehicles::Vehicle &)>, change);
    QFETCH(QString, refusal);
    // A vehicle that validates, with the manufacture year held as a `QDate` on its first day; the
    // insurance rows compare against that date.
    Vehicles::Vehicle v;
    v.number = QStringLiteral("А123ВС53");
    v.model = QStringLiteral("Лада Гранта");
    v.categories = QStringLiteral("B; ");
    v.kpp = QStringLiteral("механическая");
    v.year = QDate(2018, 1, 1);
    v.osago = QDate(2025, 9, 1);
    change(v);
    QCOMPARE(Vehicles::validate(v), refusal);
}

// Only the year of the date is shown. The result is blank for no date, or for a date 100 years or
// more before `Today`. So a day under 100 years still gives its year, while exactly 100 years
// gives nothing, and the old "day zero" row lies beyond the limit.
void TestStaffRules::experienceYear_data()
{
    QTest::addColumn<QDate>("since");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no date") << QDate() << QString();
    QTest::newRow("recent") << QDate(1999, 5, 6) << QStringLiteral("1999");
    QTest::newRow("this year") << QDate(2025, 1, 1) << QStringLiteral("2025");
    QTest::newRow("99 years back") << Today.addYears(-100).addDays(1) << QStringLiteral("1925");
    QTest::newRow("100 years back") << Today.addYears(-100) << QString();
    QTest::newRow("day zero of old files") << QDate(1899, 12, 30) << QString();
}

// The 100-year cut-off is measured from the fixed `Today`, not the clock.
void TestStaffRules::experienceYear()
{
    QFETCH(QDate, since);
    QFETCH(QString, shown);
    QCOMPARE(Staff::experienceYear(since, Today), shown);
}

// With no uses the question is just the full name. With uses, each one goes on its own dash line
// under a heading, followed by a note that those records stay. The caption changes with `Kind`.
void TestStaffRules::deleteQuestionNamesTheUse()
{
    QCOMPARE(Staff::deleteQuestion(QStringLiteral("Петров Пётр Петрович"), {}),
        QStringLiteral("Петров Пётр Петрович"));
    const QString q = Staff::deleteQuestion(QStringLiteral("Петров Пётр Петрович"),
        { QStringLiteral("недели графика учебного вождения: 3"), QStringLiteral("сведения для ГИБДД: 1") });
    QCOMPARE(q,
        QStringLiteral("Петров Пётр Петрович\n\nЭти данные ещё используются:\n"
                       "— недели графика учебного вождения: 3\n— сведения для ГИБДД: 1\n\n"
                       "Эти записи останутся на месте."));
    QCOMPARE(Staff::deleteCaption(Staff::Kind::Teacher), QStringLiteral("Удалить данные о преподавателе?"));
    QCOMPARE(Staff::deleteCaption(Staff::Kind::Instructor), QStringLiteral("Удалить данные об инструкторе?"));
}

// The page is read only from `TrainingPage` in the `fmWorkers` section, with blanks trimmed. Only
// http or https addresses with a host are kept. A missing entry, a file-scheme address, an empty
// host or another section all give an empty result.
void TestStaffRules::trainingPage_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("page");
    QTest::newRow("no file entry") << QByteArray() << QString();
    QTest::newRow("https") << QByteArray("[fmWorkers]\nTrainingPage=https://example.org/kursy\n")
                           << QStringLiteral("https://example.org/kursy");
    QTest::newRow("http with blanks") << QByteArray("[fmWorkers]\nTrainingPage=  http://example.org/  \n")
                                      << QStringLiteral("http://example.org/");
    QTest::newRow("a file is not a page")
        << QByteArray("[fmWorkers]\nTrainingPage=file:///etc/passwd\n") << QString();
    QTest::newRow("no host") << QByteArray("[fmWorkers]\nTrainingPage=https://\n") << QString();
    QTest::newRow("other section") << QByteArray("[Program]\nTrainingPage=https://example.org/\n")
                                   << QString();
}

void TestStaffRules::trainingPage()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, page);
    // A new `TestDataFolder` per row holds that row's `config.ini`. The result is compared as a
    // string, so a refused page must come back as an empty address.
    TestDataFolder folder;
    const QString path = folder.writeFile(QStringLiteral("config.ini"), ini);
    QCOMPARE(FurtherTraining::page(path).toString(), page);
}

// GUI-less main, as these rules touch no widgets.
QTEST_GUILESS_MAIN(TestStaffRules)
#include "tst_staff_rules.moc"
