/*
 * Drives the enrolment and correction rules through StudentDraft, TraineeAge and StudentStore,
 * with a new StudentDbFixture for every test. Rule tests fill a draft, often from possibleDraft,
 * and compare validate or the refusal helpers against a fixed date. Store tests start from the
 * fixture's adultDraft, write it with save or submit, and read the student, oplata, oplata_fact,
 * roditel and prichina_zameny rows back through the fixture. Corrections load a stored trainee
 * into a fresh draft with the settlement abbreviations, change it and submit again. refuse makes
 * the next write to one table fail, and the rollback tests then check the recorded prompter boxes
 * and that no row stays written.
 */
#include "StudentDbFixture.h"

#include "payments/PaymentSchedule.h"
#include "students/ReferenceLists.h"
#include "students/StudentDraft.h"
#include "students/StudentStore.h"
#include "students/TraineeAge.h"

#include <QtTest>

#include <memory>

using M = StudentDraft::Messages;

// The rules of enrolment and correction, driven through the trainee draft
// without any window.
class TestStudentDraft : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Each test gets its own database, so exact counts such as a single student row hold.
        m_db = std::make_unique<StudentDbFixture>();
        QVERIFY(m_db->isValid());
    }
    // Deleting the fixture after every test keeps one test's rows out of the next.
    void cleanup() { m_db.reset(); }

    void validate_data();
    void validate();
    void impossibleDates_data();
    void impossibleDates();
    void halfTypedPhones_data();
    void halfTypedPhones();
    void representativeRefusal_data();
    void representativeRefusal();
    void licenceRefusal_data();
    void licenceRefusal();
    void disclosure_data();
    void disclosure();
    void age_data();
    void age();
    void resetAndBirthday();
    void clearKeepsTheOtherFields();
    void clearForNextForgetsThePreviousTrainee();
    void scheduleRetypedPriceAsksForDates();
    void splitChangeAsksForDates();

    void addWritesExactlyTheEnrolmentColumns();
    void addMinorWithLicenceAndThreeParts();
    void apostrophesAreData();
    void submitShowsEveryRefusalAndWritesNothing();
    void impossibleDateWritesNothing();
    void rollback_data();
    void rollback();
    void editRollbackLeavesRowAsItWas();

    void loadRoundTrip();
    void editWritesTheCorrection();
    void editMinorWithoutRepresentativeGetsOne();
    void editRewritesPlanWithoutOldInstalments();
    void editUpdatesExistingLicenceAndKeepsItWhenPrimary();

private:
    // Collects and sorts the names of the columns holding a value, so a written row can be
    // compared against a fixed alphabetical list of what the save filled in.
    QStringList nonNullColumns(const QVariantMap &row) const
    {
        QStringList out;
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            if (!it.value().isNull())
                out << it.key();
        out.sort();
        return out;
    }
    // Abbreviations of the settlement kinds in the address base, which load receives.
    // loadRoundTrip shows a stored "г. Мурманск" coming back as kind "г." and name "Мурманск".
    QStringList abbreviations() const
    {
        QStringList out;
        for (const auto &k : ReferenceLists::settlementKinds(m_db->address()))
            out << k.abbreviation;
        return out;
    }
    // The next write of this kind on the table fails inside the save, as a
    // full disk or a locked row would.
    bool refuse(const QString &table, const QString &write = QStringLiteral("INSERT")) const
    {
        // The rule is named "refuse_" plus the table, which DbTestKit::allow needs in order to
        // lift it. Its message, "сбой записи " plus the table, is what the rollback tests look for
        // in the reported error.
        return DbTestKit::refuse(m_db->db(), QStringLiteral("refuse_") + table, table, write,
                                 QStringLiteral("сбой записи ") + table);
    }
    // Saves through StudentStore and returns the id written back into the draft. A failed save
    // only logs a warning, so callers check the id or the rows themselves.
    int addAdult(StudentDraft &d)
    {
        QString error;
        if (!StudentStore(m_db->db()).save(d, &error))
            qWarning("save failed: %s", qPrintable(error));
        return d.saved_student_id;
    }
    std::unique_ptr<StudentDbFixture> m_db;
};

// Columns: the three names, how many days before the fixed date the document was issued, edit
// mode, payment dates chosen, price retyped, minor, representative present, and the expected
// messages in order.
void TestStudentDraft::validate_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("otchestvo");
    QTest::addColumn<int>("issuedDaysAgo");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("datesChosen");
    QTest::addColumn<bool>("priceRetyped");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<bool>("representative");
    QTest::addColumn<QStringList>("messages");

    const QString f = QStringLiteral("Смирнов"), n = QStringLiteral("Павел"), o = QStringLiteral("Андреевич");
    // A complete add needs the three names, a document issued at least one day before, chosen
    // payment dates and, for a minor, a representative.
    QTest::newRow("complete") << f << n << o << 1 << false << true << false << false << false << QStringList();
    QTest::newRow("no surname") << QString() << n << o << 1 << false << true << false << false << false
                                << QStringList{M::NoFamily};
    // A surname of blanks only counts as missing.
    QTest::newRow("blank surname") << QStringLiteral("   ") << n << o << 1 << false << true << false << false
                                   << false << QStringList{M::NoFamily};
    QTest::newRow("no name, no patronymic")
        << f << QString() << QString() << 1 << false << true << false << false << false
        << QStringList{M::NoName, M::NoOtchestvo};
    QTest::newRow("issued today") << f << n << o << 0 << false << true << false << false << false
                                  << QStringList{M::IssuedToday};
    QTest::newRow("issued yesterday") << f << n << o << 1 << false << true << false << false << false
                                      << QStringList();
    QTest::newRow("add without dates") << f << n << o << 1 << false << false << false << false << false
                                       << QStringList{M::NoPaymentDate};
    // In edit mode the stored plan stands without new dates until the price is retyped, as the
    // next two rows show.
    QTest::newRow("edit keeps stored plan") << f << n << o << 1 << true << false << false << false << false
                                            << QStringList();
    QTest::newRow("add, price retyped") << f << n << o << 1 << false << true << true << false << false
                                        << QStringList{M::NoPaymentDate};
    QTest::newRow("edit, price retyped") << f << n << o << 1 << true << false << true << false << false
                                         << QStringList{M::NoPaymentDate};
    QTest::newRow("minor without representative") << f << n << o << 1 << false << true << false << true << false
                                                  << QStringList{M::NoRepresentative};
    QTest::newRow("minor with representative") << f << n << o << 1 << false << true << false << true << true
                                               << QStringList();
    // With every rule broken, all messages come back in a fixed order: surname, name, patronymic,
    // issue date, payment date, representative.
    QTest::newRow("everything wrong, in order")
        << QString() << QString() << QString() << 0 << false << false << false << true << false
        << QStringList{M::NoFamily, M::NoName, M::NoOtchestvo, M::IssuedToday, M::NoPaymentDate,
                       M::NoRepresentative};
}

void TestStudentDraft::validate()
{
    QFETCH(QString, family);
    QFETCH(QString, name);
    QFETCH(QString, otchestvo);
    QFETCH(int, issuedDaysAgo);
    QFETCH(bool, edit);
    QFETCH(bool, datesChosen);
    QFETCH(bool, priceRetyped);
    QFETCH(bool, minor);
    QFETCH(bool, representative);
    QFETCH(QStringList, messages);

    // A fixed date keeps issuedDaysAgo and the results independent of the clock. reset sets the
    // defaults first, so only the fields below differ between rows.
    const QDate today(2025, 3, 10);
    StudentDraft d;
    d.reset(today);
    d.fields.family = family;
    d.fields.name = name;
    d.fields.otchestvo = otchestvo;
    d.fields.docDate = today.addDays(-issuedDaysAgo);
    // A nonzero search id puts the draft in edit mode, as editMode and saveCaption show elsewhere.
    d.search_student_id = edit ? 5 : 0;
    d.Oplata_Bool = datesChosen;
    d.Oplata_Bool_obnova = priceRetyped;
    d.fields.minor = minor;
    d.Roditel_Bool = representative;
    QCOMPARE(d.validate(today), messages);
}

namespace {

// The date that the validate calls in the tests below receive; Birthday anchors the before-birth
// rows.
const QDate Today(2025, 3, 10);
const QDate Birthday(1990, 5, 17);

// A draft whose every date can be: a minor's representative and a licence held before.
StudentDraft possibleDraft()
{
    // Starts from the reset defaults for Today and then puts each date between Birthday and Today,
    // so validate returns no message until a row moves one.
    StudentDraft d;
    d.reset(Today);
    d.fields.family = QStringLiteral("Смирнов");
    d.fields.name = QStringLiteral("Павел");
    d.fields.otchestvo = QStringLiteral("Андреевич");
    d.fields.birthday = Birthday;
    d.fields.docDate = QDate(2010, 6, 1);
    d.fields.medDate = QDate(2025, 2, 20);
    // With a category change, validate judges the previous licence dates too. Only the
    // representative's passport date is set, yet validate raises nothing for the empty
    // representative texts; representativeRefusal below checks the full record.
    d.fields.changeCategory = true;
    d.oldLicence.date = QDate(2015, 1, 1);
    d.oldLicence.stag = QDate(2015, 1, 1);
    d.fields.minor = true;
    d.Roditel_Bool = true;
    d.roditel.kogda = QDate(2000, 1, 1);
    d.Oplata_Bool = true;
    return d;
}

// Fills every field that representativeRefusal demands; the patronymic and work phone stay empty.
Representative completeRepresentative()
{
    Representative r;
    r.family = QStringLiteral("Смирнова");
    r.name = QStringLiteral("Ольга");
    r.adress = QStringLiteral("г. Мурманск, ул. Ленина, д. 12");
    r.telMob = QStringLiteral("(921) 765-43-21");
    r.docType = QStringLiteral("Паспорт гражданина Российской Федерации");
    r.series = QStringLiteral("4705");
    r.number = QStringLiteral("654321");
    r.kem = QStringLiteral("ОВД Октябрьского округа");
    r.kogda = QDate(2000, 1, 1);
    return r;
}

// Fills the four required fields and the driving-since date; categories and marks stay empty,
// being optional.
PreviousLicence completeLicence()
{
    PreviousLicence l;
    l.series = QStringLiteral("51АА");
    l.number = QStringLiteral("112233");
    l.date = QDate(2015, 1, 1);
    l.kem = QStringLiteral("ГИБДД 5101");
    l.stag = QDate(2015, 1, 1);
    return l;
}

} // namespace

// Each row replaces one date of possibleDraft, none for the first row, and lists the messages
// validate must return.
void TestStudentDraft::impossibleDates_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QDate>("value");
    QTest::addColumn<bool>("changeCategory");
    QTest::addColumn<QStringList>("messages");

    const QDate beforeBirth = Birthday.addDays(-1), tomorrow = Today.addDays(1);
    QTest::newRow("all possible") << QString() << QDate() << true << QStringList();
    // Born tomorrow puts every other trainee date before birth, so each adds its own message after
    // the future birthday. The representative's passport date is not judged against the trainee's
    // birth.
    QTest::newRow("born tomorrow")
        << "birthday" << tomorrow << true
        << QStringList{M::BirthdayInFuture, M::DocDateBeforeBirth, M::MedDateBeforeBirth, M::LicenceDateBeforeBirth,
                       M::StagBeforeBirth};
    // Exactly 100 years before Today is still accepted, and one day earlier is refused.
    QTest::newRow("born 100 years ago") << "birthday" << QDate(1925, 3, 10) << true << QStringList();
    QTest::newRow("born 100 years and a day ago")
        << "birthday" << QDate(1925, 3, 9) << true << QStringList{M::BirthdayTooOld};
    QTest::newRow("passport before birth") << "docDate" << beforeBirth << true
                                           << QStringList{M::DocDateBeforeBirth};
    // A passport issued on the birthday and a certificate dated Today are accepted, so only dates
    // strictly before birth or after Today are refused.
    QTest::newRow("passport on the birthday") << "docDate" << Birthday << true << QStringList();
    QTest::newRow("passport tomorrow") << "docDate" << tomorrow << true << QStringList{M::DocDateInFuture};
    QTest::newRow("certificate before birth") << "medDate" << beforeBirth << true
                                              << QStringList{M::MedDateBeforeBirth};
    QTest::newRow("certificate today") << "medDate" << Today << true << QStringList();
    QTest::newRow("certificate tomorrow") << "medDate" << tomorrow << true << QStringList{M::MedDateInFuture};
    QTest::newRow("licence before birth") << "licenceDate" << beforeBirth << true
                                          << QStringList{M::LicenceDateBeforeBirth};
    QTest::newRow("licence tomorrow") << "licenceDate" << tomorrow << true << QStringList{M::LicenceDateInFuture};
    // Without a category change the licence dates are not checked at all.
    QTest::newRow("licence of a first-time trainee is not asked")
        << "licenceDate" << tomorrow << false << QStringList();
    QTest::newRow("driving before birth") << "stag" << beforeBirth << true << QStringList{M::StagBeforeBirth};
    QTest::newRow("driving from tomorrow") << "stag" << tomorrow << true << QStringList{M::StagInFuture};
    QTest::newRow("representative's passport tomorrow")
        << "kogda" << tomorrow << true << QStringList{M::RepresentativeKogdaInFuture};
    // A representative's passport issued before the trainee was born is accepted.
    QTest::newRow("representative's passport long ago") << "kogda" << QDate(1950, 1, 1) << true << QStringList();
}

void TestStudentDraft::impossibleDates()
{
    QFETCH(QString, date);
    QFETCH(QDate, value);
    QFETCH(bool, changeCategory);
    QFETCH(QStringList, messages);

    StudentDraft d = possibleDraft();
    d.fields.changeCategory = changeCategory;
    // Maps each row's name to the draft field it changes, so one test body covers every date.
    const QMap<QString, QDate *> dates{{QStringLiteral("birthday"), &d.fields.birthday},
                                       {QStringLiteral("docDate"), &d.fields.docDate},
                                       {QStringLiteral("medDate"), &d.fields.medDate},
                                       {QStringLiteral("licenceDate"), &d.oldLicence.date},
                                       {QStringLiteral("stag"), &d.oldLicence.stag},
                                       {QStringLiteral("kogda"), &d.roditel.kogda}};
    // The first row names no field and leaves the draft as built.
    if (!date.isEmpty())
        *dates.value(date) = value;
    QCOMPARE(d.validate(Today), messages);
}

void TestStudentDraft::halfTypedPhones_data()
{
    // The phone field to fill, the text as the masked input shows it, and the expected messages.
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");

    const QString half = QStringLiteral("(815) ___-__-__");
    // A mask with some digits but not all is refused with that phone's own message, while an
    // untouched mask or an empty field passes.
    QTest::newRow("mobile, half") << "sot" << half << QStringList{M::SotPhoneIncomplete};
    QTest::newRow("work, half") << "work" << half << QStringList{M::WorkPhoneIncomplete};
    QTest::newRow("representative's mobile, half")
        << "telMob" << half << QStringList{M::RepresentativeTelMobIncomplete};
    QTest::newRow("representative's work, half")
        << "telRab" << QStringLiteral("(815) 200-00-0_") << QStringList{M::RepresentativeTelRabIncomplete};
    QTest::newRow("mobile, complete") << "sot" << QStringLiteral("(921) 123-45-67") << QStringList();
    QTest::newRow("mobile, untouched") << "sot" << QStringLiteral("(___) ___-__-__") << QStringList();
    QTest::newRow("work, empty") << "work" << QString() << QStringList();
}

void TestStudentDraft::halfTypedPhones()
{
    QFETCH(QString, phone);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);

    StudentDraft d = possibleDraft();
    const QMap<QString, QString *> phones{{QStringLiteral("sot"), &d.fields.sotPhone},
                                          {QStringLiteral("work"), &d.fields.workPhone},
                                          {QStringLiteral("telMob"), &d.roditel.telMob},
                                          {QStringLiteral("telRab"), &d.roditel.telRab}};
    // What the form hands over: the pattern's text, empty without a digit.
    *phones.value(phone) = StudentDraft::storedPhone(shown);
    // The other phones raise nothing for possibleDraft, so only the field this row set can add a
    // message.
    QCOMPARE(d.validate(Today), messages);
    // Pins the exact wording shown for a half-typed mobile phone.
    QCOMPARE(M::SotPhoneIncomplete, QStringLiteral("Мобильный телефон введен не полностью!"));
}

void TestStudentDraft::representativeRefusal_data()
{
    // Which representative field a row blanks ("*" for all) and the single message
    // representativeRefusal must return, empty when it accepts.
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QString>("message");

    QTest::newRow("complete") << QString() << QString();
    QTest::newRow("surname") << "family" << M::NoRepresentativeFamily;
    QTest::newRow("name") << "name" << M::NoRepresentativeName;
    // Patronymic and mobile phone may be left blank.
    QTest::newRow("patronymic is optional") << "otchestvo" << QString();
    QTest::newRow("address") << "adress" << M::NoRepresentativeAdress;
    QTest::newRow("phone is optional") << "telMob" << QString();
    QTest::newRow("document type") << "docType" << M::NoRepresentativeDocType;
    QTest::newRow("series") << "series" << M::NoRepresentativeSeries;
    QTest::newRow("number") << "number" << M::NoRepresentativeNumber;
    QTest::newRow("issuer") << "kem" << M::NoRepresentativeKem;
    // With every field blank only the surname message comes back, so representativeRefusal reports
    // the first refusal alone.
    QTest::newRow("everything: the first field") << "*" << M::NoRepresentativeFamily;
}

void TestStudentDraft::representativeRefusal()
{
    QFETCH(QString, emptied);
    QFETCH(QString, message);

    Representative r = completeRepresentative();
    // Given a value so the patronymic row has something to blank.
    r.otchestvo = QStringLiteral("Петровна");
    const QMap<QString, QString *> texts{
        {QStringLiteral("family"), &r.family}, {QStringLiteral("name"), &r.name},
        {QStringLiteral("otchestvo"), &r.otchestvo}, {QStringLiteral("adress"), &r.adress},
        {QStringLiteral("telMob"), &r.telMob}, {QStringLiteral("docType"), &r.docType},
        {QStringLiteral("series"), &r.series}, {QStringLiteral("number"), &r.number},
        {QStringLiteral("kem"), &r.kem}};
    // Two blanks in a field count as empty.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        if (emptied == QLatin1String("*") || it.key() == emptied)
            *it.value() = QStringLiteral("  ");
    // The all-blank row also drops the passport date, and the surname message still comes first.
    if (emptied == QLatin1String("*"))
        r.kogda = QDate();
    QCOMPARE(StudentDraft::representativeRefusal(r, Today), message);
    r = completeRepresentative();
    // A record otherwise complete but without a passport date is refused, and one dated after
    // Today gets the future-date message.
    r.kogda = QDate();
    QCOMPARE(StudentDraft::representativeRefusal(r, Today), M::NoRepresentativeKogda);
    r.kogda = Today.addDays(1);
    QCOMPARE(StudentDraft::representativeRefusal(r, Today), M::RepresentativeKogdaInFuture);
}

void TestStudentDraft::licenceRefusal_data()
{
    // Which licence field a row empties ("*" for all) and the single message licenceRefusal must
    // return.
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QString>("message");

    QTest::newRow("complete") << QString() << QString();
    QTest::newRow("series") << "series" << M::NoLicenceSeries;
    QTest::newRow("number") << "number" << M::NoLicenceNumber;
    QTest::newRow("issue date") << "date" << M::NoLicenceDate;
    QTest::newRow("issuer") << "kem" << M::NoLicenceKem;
    // Categories and marks may both be empty.
    QTest::newRow("categories and marks are optional") << "categ" << QString();
    QTest::newRow("everything: the first field") << "*" << M::NoLicenceSeries;
}

void TestStudentDraft::licenceRefusal()
{
    QFETCH(QString, emptied);
    QFETCH(QString, message);

    PreviousLicence l = completeLicence();
    l.categ = QStringLiteral("B; ");
    l.otmetki = QStringLiteral("очки");
    const bool all = emptied == QLatin1String("*");
    // The series is cleared outright and the number becomes one blank, so an empty field and a
    // blank one both count as missing.
    if (all || emptied == QLatin1String("series"))
        l.series.clear();
    if (all || emptied == QLatin1String("number"))
        l.number = QStringLiteral(" ");
    if (all || emptied == QLatin1String("date"))
        l.date = QDate();
    if (all || emptied == QLatin1String("kem"))
        l.kem.clear();
    if (all || emptied == QLatin1String("categ")) {
        l.categ.clear();
        l.otmetki.clear();
    }
    QCOMPARE(StudentDraft::licenceRefusal(l, Birthday, Today), message);
    // Complete, the dates are judged against the trainee's birth.
    l = completeLicence();
    // A complete licence issued the day before birth is refused. With no birthday known (a null
    // QDate), the before-birth check is not made.
    l.date = Birthday.addDays(-1);
    QCOMPARE(StudentDraft::licenceRefusal(l, Birthday, Today), M::LicenceDateBeforeBirth);
    QCOMPARE(StudentDraft::licenceRefusal(l, QDate(), Today), QString());
}

void TestStudentDraft::disclosure_data()
{
    // Whether a group is chosen, the name, document and address texts, and which of the four
    // panels must be open.
    QTest::addColumn<bool>("group");
    QTest::addColumn<QStringList>("names");   // surname, name, patronymic
    QTest::addColumn<QStringList>("document"); // series, number, issued by
    QTest::addColumn<QStringList>("address");  // kind of settlement, street, house
    QTest::addColumn<QList<bool>>("open");     // group panel, document, address, last panels

    const QStringList names{QStringLiteral("Смирнов"), QStringLiteral("Павел"), QStringLiteral("Андреевич")};
    const QStringList doc{QStringLiteral("4710"), QStringLiteral("123456"), QStringLiteral("УМВД")};
    const QStringList addr{QStringLiteral("г."), QStringLiteral("Ленина"), QStringLiteral("12")};
    const QStringList none{QString(), QString(), QString()};
    // Panels open in a chain. A group opens its panel, all three names open the document panel,
    // series, number and issuer open the address panel, and kind of settlement, street and house
    // open the last panels.
    QTest::newRow("fresh") << false << none << none << none << QList<bool>{false, false, false, false};
    QTest::newRow("group only") << true << none << none << none << QList<bool>{true, false, false, false};
    // A gap earlier in the chain keeps every later panel closed, even when their own fields are
    // full.
    QTest::newRow("no patronymic") << true << QStringList{names[0], names[1], QString()} << doc << addr
                                   << QList<bool>{true, false, false, false};
    QTest::newRow("names") << true << names << none << none << QList<bool>{true, true, false, false};
    QTest::newRow("no issuing body") << true << names << QStringList{doc[0], doc[1], QString()} << addr
                                     << QList<bool>{true, true, false, false};
    QTest::newRow("document") << true << names << doc << none << QList<bool>{true, true, true, false};
    // A house given as one blank counts as missing.
    QTest::newRow("no house") << true << names << doc << QStringList{addr[0], addr[1], QStringLiteral(" ")}
                              << QList<bool>{true, true, true, false};
    QTest::newRow("no kind of settlement") << true << names << doc << QStringList{QString(), addr[1], addr[2]}
                                           << QList<bool>{true, true, true, false};
    QTest::newRow("all") << true << names << doc << addr << QList<bool>{true, true, true, true};
    // Without a group nothing opens, however much is filled.
    QTest::newRow("all but group") << false << names << doc << addr << QList<bool>{false, false, false, false};
}

void TestStudentDraft::disclosure()
{
    QFETCH(bool, group);
    QFETCH(QStringList, names);
    QFETCH(QStringList, document);
    QFETCH(QStringList, address);
    QFETCH(QList<bool>, open);
    StudentDraft d;
    // Zero means no group is chosen.
    d.gruppa_id_number = group ? m_db->groupA : 0;
    d.fields.family = names[0];
    d.fields.name = names[1];
    d.fields.otchestvo = names[2];
    d.fields.docSeries = document[0];
    d.fields.docNumber = document[1];
    d.fields.docOrg = document[2];
    d.fields.ss_nasel_punkt = address[0];
    d.fields.street = address[1];
    d.fields.dom = address[2];
    const StudentDraft::Disclosure s = d.disclosure();
    QCOMPARE((QList<bool>{s.groupPanel, s.documentPanel, s.addressPanel, s.lastPanels}), open);
}

void TestStudentDraft::age_data()
{
    // The date field keeps the time of day it was filled at, so the birth
    // moment carries one as well.
    QTest::addColumn<QDateTime>("birth");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("years");

    const QDateTime noon(QDate(2025, 3, 10), QTime(12, 0));
    // With 365.25-day years, the 18th year completes after 18 × 365.25 = 6574.5 days. This row
    // spans 6574 days, so it gives 17.
    QTest::newRow("17 years 364 days") << noon.addYears(-18).addDays(1) << noon << 17;
    QTest::newRow("18 years 2 days") << noon.addYears(-18).addDays(-2) << noon << 18;
    // 2004-03-10 to 2022-03-10 holds only four leap days: 6574 days, half a
    // day short of 18 average years.
    QTest::newRow("18th birthday, four leap days")
        << QDateTime(QDate(2004, 3, 10), QTime(12, 0)) << QDateTime(QDate(2022, 3, 10), QTime(12, 0)) << 17;
    // From 2007-03-10 to 2025-03-10 there are five leap days, so 6575 days, past 6574.5, which
    // gives 18.
    QTest::newRow("18th birthday, five leap days") << noon.addYears(-18) << noon << 18;
    // 6574 days and 18 hours pass 6574.5 days, so the time of day makes this birthday count as 18,
    // unlike the noon-to-noon row.
    QTest::newRow("born at midnight, evening") << QDateTime(QDate(2004, 3, 10), QTime(0, 0))
                                               << QDateTime(QDate(2022, 3, 10), QTime(18, 0)) << 18;
    // The birthday in May has not yet come in March 2025, so the age is 34, not 35.
    QTest::newRow("adult") << QDateTime(QDate(1990, 5, 17), QTime(9, 0)) << noon << 34;
}

void TestStudentDraft::age()
{
    QFETCH(QDateTime, birth);
    QFETCH(QDateTime, now);
    QFETCH(int, years);
    // isMinor must agree with an age below 18 in every row.
    QCOMPARE(TraineeAge::years(birth, now), years);
    QCOMPARE(TraineeAge::isMinor(birth, now), years < 18);
    // questionCaption must put the given age into the confirmation wording.
    QCOMPARE(TraineeAge::questionCaption(17), QStringLiteral("Возраст обучающегося - 17 лет"));
}

void TestStudentDraft::resetAndBirthday()
{
    StudentDraft d;
    // Sets every flag and id that reset must clear.
    d.Oplata_Bool = d.Oplata_Bool_obnova = d.Roditel_Bool = true;
    d.roditel_id = 9;
    d.search_student_id = 4;
    d.saved_student_id = 8;
    d.reset(QDate(2025, 3, 10));
    QCOMPARE(d.saved_student_id, 0); // a blank form prints nobody's papers
    // reset puts the birthday 18 years before the given date and the document date 14 years after
    // that birthday: 2007-03-10 and 2021-03-10.
    QCOMPARE(d.fields.birthday, QDate(2007, 3, 10));
    QCOMPARE(d.fields.docDate, QDate(2021, 3, 10));
    QVERIFY(!d.Oplata_Bool && !d.Oplata_Bool_obnova && !d.Roditel_Bool);
    QCOMPARE(d.roditel_id, 0);
    // The add caption shows that reset also leaves edit mode, although search_student_id was 4.
    QCOMPARE(d.saveCaption(), QStringLiteral("Добавить обучающегося"));
    QCOMPARE(d.photo_name, QStringLiteral("clear.png"));

    // In add mode a new birthday moves the document date to 14 years after it: 2000-01-31 gives
    // 2014-01-31.
    d.birthdayChanged(QDate(2000, 1, 31));
    QCOMPARE(d.fields.docDate, QDate(2014, 1, 31));
    d.search_student_id = 3; // edit mode: a stored document date stays
    d.birthdayChanged(QDate(2001, 2, 1));
    // The document date stays at 2014-01-31 despite the new birthday.
    QCOMPARE(d.fields.docDate, QDate(2014, 1, 31));
    QCOMPARE(d.saveCaption(), QStringLiteral("Обновить"));
}

void TestStudentDraft::clearKeepsTheOtherFields()
{
    // Starts from the fixture's adult draft, then sets the fields below so that both the cleared
    // set and the kept set are visible.
    StudentDraft d = m_db->adultDraft();
    d.fields.korpus = QStringLiteral("2");
    d.fields.raion = QStringLiteral("Кольский");
    d.fields.job = QStringLiteral("ООО Север");
    d.fields.about = QStringLiteral("вечер");
    d.fields.trenager = QStringLiteral("4");
    d.fields.education = QStringLiteral("Высшее");
    d.fields.changeCategory = true;
    d.fields.automatic = true;
    d.fields.male = false;
    // Gives the photo a name other than the default, so clearing can be seen to restore clear.png.
    d.setNewPhoto(QStringLiteral("/tmp/x.png"), false);
    const StudentFields before = d.fields;
    // clearFields empties the trainee's own texts, turns off the category change, resets education
    // and trenager to their defaults and restores the default photo.
    d.clearFields();
    const StudentFields &f = d.fields;
    // Every personal text, including korpus, raion and job set above, must end up empty.
    for (const QString &s : {f.family, f.name, f.otchestvo, f.price, f.email, f.docSeries, f.docNumber, f.docOrg,
                             f.liveRegion, f.medNumber, f.medOrg, f.ss_nasel_punkt, f.street, f.dom, f.raion,
                             f.korpus, f.kvartira, f.birthPlace, f.job, f.snils, f.sotPhone, f.workPhone})
        QVERIFY2(s.isEmpty(), qPrintable(s));
    QVERIFY(!f.changeCategory);
    QCOMPARE(f.education, QStringLiteral("Среднее общее"));
    QCOMPARE(f.trenager, QStringLiteral("0"));
    QCOMPARE(d.photo_name, QStringLiteral("clear.png"));
    // Kept for the next trainee of the same kind.
    QCOMPARE(f.birthReg, before.birthReg);
    QCOMPARE(f.medReg, before.medReg);
    QCOMPARE(f.medCat, before.medCat);
    QCOMPARE(f.about, before.about);
    QCOMPARE(f.docKod, before.docKod);
    QCOMPARE(f.naselPunktName, before.naselPunktName);
    QCOMPARE(f.nationality, before.nationality);
    QCOMPARE(f.docType, before.docType);
    QCOMPARE(f.male, before.male);
    QCOMPARE(f.automatic, before.automatic);
    // The birthday and document date survive clearFields, whereas reset sets both anew.
    QCOMPARE(f.birthday, before.birthday);
    QCOMPARE(f.docDate, before.docDate);
    QCOMPARE(f.paymentPurpose, before.paymentPurpose);
}

void TestStudentDraft::clearForNextForgetsThePreviousTrainee()
{
    StudentDraft d = m_db->adultDraft();
    d.fields.minor = true;
    d.Roditel_Bool = true;
    d.roditel.family = QStringLiteral("Смирнова");
    d.oplata_id_number = 12;
    d.search_student_id = 7;
    d.saved_student_id = 7;
    d.prichina_zameny_new = false;
    // clearForNext drops everything tied to the previous trainee: minor state, representative,
    // chosen dates, plan id, edit mode and saved id. It marks the licence record as new again and
    // keeps the chosen group.
    d.clearForNext();
    QCOMPARE(d.saved_student_id, 0);
    QVERIFY(!d.fields.minor);
    QVERIFY(!d.Roditel_Bool);
    QVERIFY(d.roditel.family.isEmpty());
    QVERIFY(!d.Oplata_Bool);
    QCOMPARE(d.oplata_id_number, 0);
    QVERIFY(!d.editMode());
    QVERIFY(d.prichina_zameny_new);
    QCOMPARE(d.gruppa_id_number, m_db->groupA); // the group stays chosen
}

void TestStudentDraft::scheduleRetypedPriceAsksForDates()
{
    StudentDraft d = m_db->adultDraft();
    // The adult draft already has accepted dates. The first due date carries the time 23:02:45,
    // and the button shows only the date.
    QCOMPARE(d.dueDateButtonCaption(), QStringLiteral("01.04.2025"));
    QCOMPARE(d.Date_range[0], QDateTime(QDate(2025, 4, 1), QTime(23, 2, 45)));
    QVERIFY(d.validate(QDate(2025, 3, 10)).isEmpty());
    // Changing a schedule input drops the accepted dates, so validate asks for payment dates again
    // and the button falls back to its plain caption.
    d.scheduleInputChanged();
    QCOMPARE(d.validate(QDate(2025, 3, 10)), QStringList{M::NoPaymentDate});
    QCOMPARE(d.dueDateButtonCaption(), QStringLiteral("Срок оплаты"));
    // Accepting one date with its sum makes the draft valid again.
    d.acceptSchedule({QDate(2025, 4, 2)}, {36000});
    QVERIFY(d.validate(QDate(2025, 3, 10)).isEmpty());
}

void TestStudentDraft::splitChangeAsksForDates()
{
    StudentDraft d = m_db->adultDraft();
    // With splitting on, parts() reads the parts text; once splitting is off it gives 1, although
    // the text still says 3.
    d.fields.split = true;
    d.fields.parts = QStringLiteral("3");
    // The draft's accepted dates count as determined until a schedule input changes.
    QCOMPARE(d.splitButtonCaption(), QStringLiteral("Даты определены"));
    d.scheduleInputChanged();
    QCOMPARE(d.splitButtonCaption(), QStringLiteral("Даты платежей не определены!!!"));
    QCOMPARE(d.parts(), 3);
    d.fields.split = false;
    QCOMPARE(d.parts(), 1);
}

void TestStudentDraft::addWritesExactlyTheEnrolmentColumns()
{
    StudentDraft d = m_db->adultDraft();
    // The unchanged adult draft is saved as an adult paying in one part.
    const int id = addAdult(d);
    QVERIFY(id > 0);
    // The fixture starts with no trainee, so this save makes the only row.
    QCOMPARE(m_db->count(QStringLiteral("student")), 1);
    const QVariantMap s = m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), id);
    // Only what the form filled in, plus the columns with defaults.
    QCOMPARE(nonNullColumns(s),
             (QStringList{"diploma_id", "gruppa_id", "oplata_id", "prichina_zameny_id", "row_version", "student_birth_place",
                          "student_birth_reg", "student_birthday", "student_deleted", "student_doc_date",
                          "student_doc_kod", "student_doc_number", "student_doc_org", "student_doc_series",
                          "student_doc_type", "student_education", "student_email", "student_family",
                          "student_id", "student_live_dom", "student_live_kvartira", "student_live_punkt",
                          "student_live_region", "student_live_street", "student_med_akpp", "student_med_cat",
                          "student_med_date", "student_med_number", "student_med_org", "student_name",
                          "student_nationality", "student_otchestvo", "student_sex", "student_snils",
                          "student_sot_phone", "student_trenager"}));
    QCOMPARE(s[QStringLiteral("gruppa_id")].toInt(), m_db->groupA);
    QCOMPARE(s[QStringLiteral("student_family")].toString(), QStringLiteral("Смирнов"));
    QCOMPARE(s[QStringLiteral("student_birthday")].toDate(), QDate(1990, 5, 17));
    // Male is stored as 1; editWritesTheCorrection shows female stored as 0.
    QCOMPARE(s[QStringLiteral("student_sex")].toInt(), 1);
    // The settlement is stored as its kind and name joined by a blank.
    QCOMPARE(s[QStringLiteral("student_live_punkt")].toString(), QStringLiteral("г. Мурманск"));
    QCOMPARE(s[QStringLiteral("student_doc_date")].toDate(), QDate(2010, 6, 1));
    QCOMPARE(s[QStringLiteral("student_med_date")].toDate(), QDate(2025, 2, 20));
    QCOMPARE(s[QStringLiteral("student_med_akpp")].toInt(), 0);
    QCOMPARE(s[QStringLiteral("student_sot_phone")].toString(), QStringLiteral("(921) 123-45-67"));
    QCOMPARE(s[QStringLiteral("student_snils")].toString(), QStringLiteral("11223344595"));
    QCOMPARE(s[QStringLiteral("student_education")].toString(), QStringLiteral("Среднее общее"));
    QCOMPARE(s[QStringLiteral("student_trenager")].toInt(), 0);
    // Both links point at row 1 when nothing was given. After an adult enrolment the reserved
    // licence row is the only prichina_zameny row.
    QCOMPARE(s[QStringLiteral("diploma_id")].toInt(), 1);
    QCOMPARE(s[QStringLiteral("prichina_zameny_id")].toInt(), 1);
    QCOMPARE(m_db->count(QStringLiteral("prichina_zameny")), 1); // only the reserved row
    // An adult gets no representative row.
    QCOMPARE(m_db->count(QStringLiteral("roditel")), 0);

    // The plan id in the trainee row is the one the save wrote back into the draft.
    const int plan = s[QStringLiteral("oplata_id")].toInt();
    QCOMPARE(plan, d.oplata_id_number);
    const QVariantMap p = m_db->row(QStringLiteral("oplata"), QStringLiteral("oplata_id"), plan);
    // A one-part plan fills only the end date, the total and the count, leaving every instalment
    // column null.
    QCOMPARE(nonNullColumns(p),
             (QStringList{"oplata_end_date", "oplata_id", "oplata_money_total", "oplata_num", "row_version"}));
    // 35500 is the adult draft's price, and 2025-04-01 23:02:45 is its accepted due date.
    QCOMPARE(p[QStringLiteral("oplata_money_total")].toInt(), 35500);
    QCOMPARE(p[QStringLiteral("oplata_num")].toInt(), 1);
    QCOMPARE(p[QStringLiteral("oplata_end_date")].toDateTime(), QDateTime(QDate(2025, 4, 1), QTime(23, 2, 45)));

    // One payment-fact row is created and linked to the plan, with its dates and sums null and its
    // check flag 0.
    QCOMPARE(m_db->count(QStringLiteral("oplata_fact")), 1);
    const int fact = m_db->value(QStringLiteral("SELECT oplata_fact_id FROM oplata_fact")).toInt();
    const QVariantMap pf = m_db->row(QStringLiteral("oplata_fact"), QStringLiteral("oplata_fact_id"), fact);
    QCOMPARE(pf[QStringLiteral("oplata_id")].toInt(), plan);
    for (const char *c : {"oplata_fact_D", "oplata_fact_S", "oplata_fact_VD", "oplata_fact_ND"})
        QVERIFY2(pf[QLatin1String(c)].isNull(), c);
    QCOMPARE(pf[QStringLiteral("oplata_check")].toInt(), 0);
}

void TestStudentDraft::addMinorWithLicenceAndThreeParts()
{
    StudentDraft d = m_db->adultDraft();
    // A 2008 birthday, marked minor with a representative attached, so the save also writes a
    // roditel row and links it.
    d.fields.birthday = QDate(2008, 1, 5);
    d.fields.minor = true;
    d.Roditel_Bool = true;
    // The representative's texts reach roditel as given; the work phone is left empty.
    d.roditel = {QStringLiteral("Смирнова"), QStringLiteral("Ольга"), QStringLiteral("Петровна"),
                 QStringLiteral("г. Мурманск, ул. Ленина, д. 12, кв. 7"), QStringLiteral("(921) 765-43-21"),
                 QString(), QStringLiteral("olga@example.org"), QStringLiteral("Паспорт гражданина Российской Федерации"),
                 QStringLiteral("4705"), QStringLiteral("654321"), QStringLiteral("ОВД Октябрьского округа"),
                 QDate(2005, 9, 1)};
    d.fields.changeCategory = true;
    // A licence held since 2024 with categories A and M and one mark, saved as a category-change
    // record.
    d.oldLicence = {QStringLiteral("51АА"), QStringLiteral("112233"), QDate(2024, 6, 1), QStringLiteral("ГИБДД 5101"),
                    QDate(2024, 6, 1), QStringLiteral("A; M; "), QStringLiteral("очки")};
    d.fields.split = true;
    d.fields.parts = QStringLiteral("3");
    // Three dates with sums 11833 + 11833 + 11834 = 35500, the full price, with the extra unit in
    // the last part.
    d.acceptSchedule({QDate(2025, 3, 11), QDate(2025, 3, 12), QDate(2025, 3, 13)}, {11833, 11833, 11834});
    const int id = addAdult(d);
    QVERIFY(id > 0);
    const QVariantMap s = m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), id);

    const int rod = s[QStringLiteral("roditel_id")].toInt();
    QVERIFY(rod > 0);
    QCOMPARE(d.roditel_id, 0); // cleared once the trainee row is posted
    const QVariantMap r = m_db->row(QStringLiteral("roditel"), QStringLiteral("roditel_id"), rod);
    QCOMPARE(r[QStringLiteral("roditel_family")].toString(), QStringLiteral("Смирнова"));
    QCOMPARE(r[QStringLiteral("roditel_passport_kem")].toString(), QStringLiteral("ОВД Октябрьского округа"));
    QCOMPARE(r[QStringLiteral("roditel_passport_kogda")].toDate(), QDate(2005, 9, 1));
    QCOMPARE(r[QStringLiteral("roditel_tel_mob")].toString(), QStringLiteral("(921) 765-43-21"));

    const int lic = s[QStringLiteral("prichina_zameny_id")].toInt();
    // The licence gets a row after the reserved one, and the draft keeps its id in old_vod_id.
    QVERIFY(lic > 1);
    QCOMPARE(d.old_vod_id, lic);
    const QVariantMap l = m_db->row(QStringLiteral("prichina_zameny"), QStringLiteral("prichina_zameny_id"), lic);
    // A category change is stored with this fixed type text.
    QCOMPARE(l[QStringLiteral("prichina_zameny_type")].toString(), QStringLiteral("Изменение категории"));
    QCOMPARE(l[QStringLiteral("prichina_zameny_series")].toString(), QStringLiteral("51АА"));
    QCOMPARE(l[QStringLiteral("prichina_zameny_stag")].toDate(), QDate(2024, 6, 1));
    QCOMPARE(l[QStringLiteral("prichina_zameny_categ")].toString(), QStringLiteral("A; M; "));
    QCOMPARE(l[QStringLiteral("prichina_zameny_otmetki")].toString(), QStringLiteral("очки"));

    const QVariantMap p = m_db->row(QStringLiteral("oplata"), QStringLiteral("oplata_id"), s[QStringLiteral("oplata_id")].toInt());
    QCOMPARE(p[QStringLiteral("oplata_num")].toInt(), 3);
    const int sums[] = {11833, 11833, 11834};
    for (int i = 1; i <= 3; ++i) {
        // Instalment column i holds the i-th accepted date at 23:02:45 and its sum. The fourth
        // pair stays null, and the end date is the last instalment.
        QCOMPARE(p[QStringLiteral("oplata_%1").arg(i)].toDateTime(), QDateTime(QDate(2025, 3, 10 + i), QTime(23, 2, 45)));
        QCOMPARE(p[QStringLiteral("oplata_%1_sum").arg(i)].toInt(), sums[i - 1]);
    }
    QVERIFY(p[QStringLiteral("oplata_4")].isNull());
    QVERIFY(p[QStringLiteral("oplata_4_sum")].isNull());
    QCOMPARE(p[QStringLiteral("oplata_end_date")].toDateTime(), QDateTime(QDate(2025, 3, 13), QTime(23, 2, 45)));
}

void TestStudentDraft::apostrophesAreData()
{
    StudentDraft d = m_db->adultDraft();
    d.fields.family = QStringLiteral("О'Коннор");
    // Quotes and statement text must be stored verbatim, both on add and on the later edit.
    d.fields.about = QStringLiteral("'); DROP TABLE student; --");
    const int id = addAdult(d);
    QVERIFY(id > 0);
    QCOMPARE(m_db->value(QStringLiteral("SELECT student_family FROM student WHERE student_id = ?"), {id}).toString(),
             QStringLiteral("О'Коннор"));

    StudentDraft e;
    // Loading and saving again goes through the edit path and updates the same row. The count
    // stays at one, and the untouched surname keeps its apostrophe.
    QVERIFY(StudentStore(m_db->db()).load(e, id, abbreviations()));
    e.fields.name = QStringLiteral("Д'Арси");
    QString error;
    QVERIFY2(StudentStore(m_db->db()).save(e, &error), qPrintable(error));
    const QVariantMap s = m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), id);
    QCOMPARE(s[QStringLiteral("student_family")].toString(), QStringLiteral("О'Коннор"));
    QCOMPARE(s[QStringLiteral("student_name")].toString(), QStringLiteral("Д'Арси"));
    QCOMPARE(s[QStringLiteral("student_about")].toString(), QStringLiteral("'); DROP TABLE student; --"));
    QCOMPARE(m_db->count(QStringLiteral("student")), 1);
}

void TestStudentDraft::submitShowsEveryRefusalAndWritesNothing()
{
    StudentDraft d = m_db->adultDraft();
    d.fields.family.clear();
    // submit judges against the real current date, so a document issued today is refused here.
    d.fields.docDate = QDate::currentDate();
    QVERIFY(!StudentStore(m_db->db()).submit(d));
    // All refusals appear together in one "Внимание!" box in validate's order, and neither a
    // trainee nor a plan row is written.
    QCOMPARE(m_db->prompter.messages(), (QStringList{M::NoFamily, M::IssuedToday}));
    QCOMPARE(m_db->prompter.boxes.first().caption, QStringLiteral("Внимание!"));
    QCOMPARE(m_db->count(QStringLiteral("student")), 0);
    QCOMPARE(m_db->count(QStringLiteral("oplata")), 0);
}

void TestStudentDraft::impossibleDateWritesNothing()
{
    StudentDraft d = m_db->adultDraft();
    // A certificate dated the day before birth is the only fault in this draft.
    d.fields.medDate = d.fields.birthday.addDays(-1);
    QVERIFY(!StudentStore(m_db->db()).submit(d));
    // The date refusal is shown with its full text.
    QCOMPARE(m_db->prompter.messages(),
             QStringList{QStringLiteral("Дата выдачи медицинской справки не может быть раньше даты рождения!")});
    QCOMPARE(m_db->count(QStringLiteral("student")), 0);
    QCOMPARE(m_db->count(QStringLiteral("oplata")), 0);
}

void TestStudentDraft::rollback_data()
{
    // One row per table that a full submit writes: representative, licence, plan, payment fact and
    // trainee.
    QTest::addColumn<QString>("step");
    for (const char *step : {"roditel", "prichina_zameny", "oplata", "oplata_fact", "student"})
        QTest::newRow(step) << QString::fromLatin1(step);
}

void TestStudentDraft::rollback()
{
    QFETCH(QString, step);
    const QStringList tables{QStringLiteral("student"), QStringLiteral("oplata"), QStringLiteral("oplata_fact"),
                             QStringLiteral("roditel"), QStringLiteral("prichina_zameny")};
    QList<int> before;
    // Counts taken before the attempt and compared after it.
    for (const QString &t : tables)
        before << m_db->count(t);

    StudentDraft d = m_db->adultDraft();
    // A minor with a representative and a category change with a licence, so the submit writes all
    // five tables and reaches each row's refusal.
    d.fields.minor = true;
    d.Roditel_Bool = true;
    d.roditel.family = QStringLiteral("Смирнова");
    d.fields.changeCategory = true;
    d.oldLicence.series = QStringLiteral("51АА");
    // Ids set before the attempt must come back unchanged, so a failed save leaves the draft as it
    // was and it can be submitted again.
    d.oplata_id_number = 77;
    d.old_vod_id = 66;
    // Makes the next INSERT into this row's table fail inside the save.
    QVERIFY(refuse(step));
    QVERIFY(!StudentStore(m_db->db()).submit(d));
    // A failed write gives one "Ошибка!" box whose text starts with the not-saved notice and
    // carries the database message.
    QCOMPARE(m_db->prompter.boxes.size(), 1);
    QCOMPARE(m_db->prompter.boxes.first().caption, QStringLiteral("Ошибка!"));
    QVERIFY(m_db->prompter.boxes.first().text.startsWith(QStringLiteral("Обучающийся не сохранен")));
    QVERIFY(m_db->prompter.boxes.first().text.contains(QStringLiteral("сбой записи ") + step));
    // Every table keeps its earlier count, so writes made before the failing one are undone as
    // well.
    for (int i = 0; i < tables.size(); ++i)
        QCOMPARE(m_db->count(tables[i]), before[i]);
    QCOMPARE(d.oplata_id_number, 77);
    QCOMPARE(d.old_vod_id, 66);
    QCOMPARE(d.saved_student_id, 0);

    // The same draft saves once the fault is gone.
    QVERIFY(DbTestKit::allow(m_db->db(), QStringLiteral("refuse_") + step, step));
    // The same draft now saves and adds exactly one trainee.
    QVERIFY(StudentStore(m_db->db()).submit(d));
    QCOMPARE(m_db->count(QStringLiteral("student")), before[0] + 1);
}

void TestStudentDraft::editRollbackLeavesRowAsItWas()
{
    StudentDraft a = m_db->adultDraft();
    const int id = addAdult(a);
    const QVariantMap before = m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), id);
    const int licences = m_db->count(QStringLiteral("prichina_zameny"));

    StudentDraft e;
    QVERIFY(StudentStore(m_db->db()).load(e, id, abbreviations()));
    e.fields.family = QStringLiteral("Другой");
    e.fields.changeCategory = true;
    e.acceptSchedule({QDate(2025, 5, 1)}, {1000});
    e.fields.price = QStringLiteral("1000");
    // The refusal hits the UPDATE of the trainee row, in an edit that also adds a licence and sets
    // a new plan.
    QVERIFY(refuse(QStringLiteral("student"), QStringLiteral("UPDATE")));
    QString error;
    QVERIFY(!StudentStore(m_db->db()).save(e, &error));
    QVERIFY2(error.contains(QStringLiteral("сбой записи student")), qPrintable(error));
    // The trainee row matches its earlier state column by column, no licence row was added, and
    // the plan total is still 35500, not the new 1000.
    QCOMPARE(m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), id), before);
    QCOMPARE(m_db->count(QStringLiteral("prichina_zameny")), licences);
    QCOMPARE(m_db->value(QStringLiteral("SELECT oplata_money_total FROM oplata")).toInt(), 35500);
}

void TestStudentDraft::loadRoundTrip()
{
    StudentDraft a = m_db->adultDraft();
    a.fields.raion = QStringLiteral("Кольский район");
    a.fields.korpus = QStringLiteral("2");
    a.fields.automatic = true;
    a.fields.male = false;
    a.fields.split = true;
    a.fields.parts = QStringLiteral("2");
    a.acceptSchedule({QDate(2025, 4, 1), QDate(2025, 5, 1)}, {17750, 17750});
    // 17750 twice makes the 35500 price.
    const int id = addAdult(a);

    StudentDraft e;
    // load puts the draft in edit mode and fills the group and form fields from the stored rows.
    QVERIFY(StudentStore(m_db->db()).load(e, id, abbreviations()));
    QVERIFY(e.editMode());
    QCOMPARE(e.search_student_id, id);
    QCOMPARE(e.gruppa_id_number, m_db->groupA);
    QCOMPARE(e.gruppaNumber, QStringLiteral("12-B"));
    const StudentFields &f = e.fields;
    const StudentFields &g = a.fields;
    QCOMPARE(f.family, g.family);
    QCOMPARE(f.birthday, g.birthday);
    // The stored "г. Мурманск" is split into its kind and its name.
    QCOMPARE(f.ss_nasel_punkt, QStringLiteral("г."));
    QCOMPARE(f.naselPunktName, QStringLiteral("Мурманск"));
    QCOMPARE(f.raion, g.raion);
    QCOMPARE(f.korpus, g.korpus);
    QCOMPARE(f.docOrg, g.docOrg);
    QCOMPARE(f.docDate, g.docDate);
    QCOMPARE(f.medCat, g.medCat);
    QCOMPARE(f.sotPhone, g.sotPhone);
    QCOMPARE(f.snils, g.snils);
    QCOMPARE(f.automatic, true);
    QCOMPARE(f.male, false);
    // The price comes back as the plan total in text, and split and parts come from a plan of two
    // instalments.
    QCOMPARE(f.price, QStringLiteral("35500"));
    QVERIFY(f.split);
    QCOMPARE(f.parts, QStringLiteral("2"));
    // Minor and category change come back off, since no representative or licence is linked.
    QVERIFY(!f.minor);
    QVERIFY(!f.changeCategory);
    // Oplata_Bool stays off, yet validate passes because the edit keeps the stored plan.
    QVERIFY(!e.Oplata_Bool);
    QVERIFY(e.validate(QDate(2025, 3, 10)).isEmpty()); // the stored plan stands
    QCOMPARE(e.splitButtonCaption(), QStringLiteral("Даты определены"));
    e.fields.parts = QStringLiteral("3");
    e.scheduleInputChanged(); // another number of parts needs new dates
    QCOMPARE(e.splitButtonCaption(), QStringLiteral("Даты платежей не определены!!!"));
}

void TestStudentDraft::editWritesTheCorrection()
{
    StudentDraft a = m_db->adultDraft();
    a.fields.korpus = QStringLiteral("2");
    a.fields.job = QStringLiteral("ООО Север");
    const int id = addAdult(a);
    // Counted so the test can show that the correction adds no payment fact.
    const int facts = m_db->count(QStringLiteral("oplata_fact"));

    StudentDraft e;
    QVERIFY(StudentStore(m_db->db()).load(e, id, abbreviations()));
    e.fields.family = QStringLiteral("Смирнова");
    e.fields.male = false;
    // Moving the trainee to the other group must be written to gruppa_id.
    e.gruppa_id_number = m_db->groupB;
    e.gruppaNumber = QStringLiteral("13/В");
    e.fields.korpus.clear();
    e.fields.job.clear();
    e.fields.sotPhone.clear();
    e.fields.trenager = QStringLiteral("6");
    // On write, kind and name are joined as "пгт Мурмаши".
    e.fields.ss_nasel_punkt = QStringLiteral("пгт");
    e.fields.naselPunktName = QStringLiteral("Мурмаши");
    // Ticking the category change for a trainee linked only to the reserved row creates a new
    // licence row.
    e.fields.changeCategory = true;
    e.oldLicence.series = QStringLiteral("51ВВ");
    e.oldLicence.date = QDate(2020, 1, 1);
    QVERIFY(StudentStore(m_db->db()).submit(e));
    // A successful submit shows no box.
    QVERIFY(m_db->prompter.boxes.isEmpty());

    const QVariantMap s = m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), id);
    QCOMPARE(s[QStringLiteral("student_family")].toString(), QStringLiteral("Смирнова"));
    QCOMPARE(s[QStringLiteral("student_sex")].toInt(), 0);
    QCOMPARE(s[QStringLiteral("gruppa_id")].toInt(), m_db->groupB);
    QCOMPARE(s[QStringLiteral("student_live_punkt")].toString(), QStringLiteral("пгт Мурмаши"));
    QCOMPARE(s[QStringLiteral("student_trenager")].toInt(), 6);
    // Emptied fields are written as empty texts.
    for (const char *c : {"student_live_korpus", "student_job", "student_sot_phone"}) {
        QVERIFY2(!s[QLatin1String(c)].isNull(), c);
        QCOMPARE(s[QLatin1String(c)].toString(), QString());
    }
    const int lic = s[QStringLiteral("prichina_zameny_id")].toInt();
    // The new licence row comes after the reserved row 1.
    QVERIFY(lic > 1);
    QCOMPARE(m_db->value(QStringLiteral("SELECT prichina_zameny_series FROM prichina_zameny WHERE prichina_zameny_id = ?"), {lic})
                 .toString(),
             QStringLiteral("51ВВ"));
    // The plan was not touched: no dates were chosen.
    QCOMPARE(s[QStringLiteral("oplata_id")].toInt(), a.oplata_id_number);
    QCOMPARE(m_db->count(QStringLiteral("oplata_fact")), facts);
    QCOMPARE(m_db->count(QStringLiteral("student")), 1);
    // The diploma link stays at row 1.
    QCOMPARE(s[QStringLiteral("diploma_id")].toInt(), 1);
}

void TestStudentDraft::editMinorWithoutRepresentativeGetsOne()
{
    StudentDraft a = m_db->adultDraft();
    const int id = addAdult(a);
    QCOMPARE(m_db->count(QStringLiteral("roditel")), 0);

    StudentDraft e;
    QVERIFY(StudentStore(m_db->db()).load(e, id, abbreviations()));
    e.fields.minor = true;
    // A loaded adult marked minor now needs a representative.
    QCOMPARE(e.validate(QDate(2025, 3, 10)), QStringList{M::NoRepresentative});
    e.roditel.family = QStringLiteral("Смирнова");
    e.roditel.kogda = QDate(2001, 2, 3);
    e.Roditel_Bool = true;
    // Submitting the edit creates the representative row and links it to the trainee.
    QVERIFY(StudentStore(m_db->db()).submit(e));
    QCOMPARE(m_db->count(QStringLiteral("roditel")), 1);
    const int rod = m_db->value(QStringLiteral("SELECT roditel_id FROM student WHERE student_id = ?"), {id}).toInt();
    QVERIFY(rod > 0);
    QCOMPARE(m_db->value(QStringLiteral("SELECT roditel_family FROM roditel WHERE roditel_id = ?"), {rod}).toString(),
             QStringLiteral("Смирнова"));

    // A second correction rewrites that row instead of adding another.
    StudentDraft again;
    QVERIFY(StudentStore(m_db->db()).load(again, id, abbreviations()));
    // Reloading finds the trainee minor, with the representative and its passport date.
    QVERIFY(again.fields.minor);
    QVERIFY(again.Roditel_Bool);
    QCOMPARE(again.roditel.kogda, QDate(2001, 2, 3));
    again.roditel.name = QStringLiteral("Ольга");
    // The second edit updates the linked row: there is still one roditel row, now with the name.
    QVERIFY(StudentStore(m_db->db()).submit(again));
    QCOMPARE(m_db->count(QStringLiteral("roditel")), 1);
    QCOMPARE(m_db->value(QStringLiteral("SELECT roditel_name FROM roditel WHERE roditel_id = ?"), {rod}).toString(),
             QStringLiteral("Ольга"));
}

void TestStudentDraft::editRewritesPlanWithoutOldInstalments()
{
    StudentDraft a = m_db->adultDraft();
    a.fields.split = true;
    a.fields.parts = QStringLiteral("4");
    a.acceptSchedule({QDate(2025, 4, 1), QDate(2025, 5, 1), QDate(2025, 6, 1), QDate(2025, 7, 1)},
                     {8875, 8875, 8875, 8875});
    const int id = addAdult(a);
    // The plan id the save wrote back into the draft; the edits below must reuse that row.
    const int plan = a.oplata_id_number;

    StudentDraft e;
    QVERIFY(StudentStore(m_db->db()).load(e, id, abbreviations()));
    e.fields.price = QStringLiteral("10003");
    // Retyping the price and changing a schedule input drops the stored dates, so with two parts
    // validate asks for payment dates.
    e.scheduleInputChanged();
    e.fields.parts = QStringLiteral("2");
    QCOMPARE(e.validate(QDate(2025, 3, 10)), QStringList{M::NoPaymentDate});
    // 5002 + 5001 = 10003, the new price.
    e.acceptSchedule({QDate(2025, 8, 1), QDate(2025, 8, 2)}, {5002, 5001});
    QVERIFY(StudentStore(m_db->db()).submit(e));

    // Still one plan and one payment fact: the plan row is rewritten in place.
    QCOMPARE(m_db->count(QStringLiteral("oplata")), 1);
    QCOMPARE(m_db->count(QStringLiteral("oplata_fact")), 1);
    const QVariantMap p = m_db->row(QStringLiteral("oplata"), QStringLiteral("oplata_id"), plan);
    QCOMPARE(p[QStringLiteral("oplata_money_total")].toInt(), 10003);
    QCOMPARE(p[QStringLiteral("oplata_num")].toInt(), 2);
    QCOMPARE(p[QStringLiteral("oplata_2_sum")].toInt(), 5001);
    // The third and fourth instalments of the old four-part plan are nulled.
    for (const char *c : {"oplata_3", "oplata_3_sum", "oplata_4", "oplata_4_sum"})
        QVERIFY2(p[QLatin1String(c)].isNull(), c);
    QCOMPARE(p[QStringLiteral("oplata_end_date")].toDateTime(), QDateTime(QDate(2025, 8, 2), QTime(23, 2, 45)));

    // Back to one part: only the final date and the price remain.
    StudentDraft one;
    QVERIFY(StudentStore(m_db->db()).load(one, id, abbreviations()));
    one.fields.split = false;
    one.fields.parts = QStringLiteral("1");
    // One part with the whole price.
    one.acceptSchedule({QDate(2025, 9, 1)}, {10003});
    QVERIFY(StudentStore(m_db->db()).submit(one));
    const QVariantMap q = m_db->row(QStringLiteral("oplata"), QStringLiteral("oplata_id"), plan);
    // The plan now has the same five columns as a fresh one-part plan, so the first two
    // instalments are nulled too.
    QCOMPARE(nonNullColumns(q),
             (QStringList{"oplata_end_date", "oplata_id", "oplata_money_total", "oplata_num", "row_version"}));
}

void TestStudentDraft::editUpdatesExistingLicenceAndKeepsItWhenPrimary()
{
    StudentDraft a = m_db->adultDraft();
    a.fields.changeCategory = true;
    a.oldLicence.series = QStringLiteral("51АА");
    const int id = addAdult(a);
    // The licence row created by the add, which the edits below must reuse.
    const int lic = a.old_vod_id;
    const int licences = m_db->count(QStringLiteral("prichina_zameny"));

    StudentDraft e;
    QVERIFY(StudentStore(m_db->db()).load(e, id, abbreviations()));
    QVERIFY(e.fields.changeCategory);
    // A loaded licence is marked as not new, so the submit rewrites that row: the count stays the
    // same and its series changes in place.
    QVERIFY(!e.prichina_zameny_new);
    QCOMPARE(e.oldLicence.series, QStringLiteral("51АА"));
    e.oldLicence.series = QStringLiteral("51СС");
    QVERIFY(StudentStore(m_db->db()).submit(e));
    QCOMPARE(m_db->count(QStringLiteral("prichina_zameny")), licences);
    QCOMPARE(m_db->value(QStringLiteral("SELECT prichina_zameny_series FROM prichina_zameny WHERE prichina_zameny_id = ?"), {lic})
                 .toString(),
             QStringLiteral("51СС"));

    StudentDraft p;
    QVERIFY(StudentStore(m_db->db()).load(p, id, abbreviations()));
    // Unticking the category change links the trainee back to reserved row 1 and deletes nothing.
    p.fields.changeCategory = false;
    QVERIFY(StudentStore(m_db->db()).submit(p));
    QCOMPARE(m_db->value(QStringLiteral("SELECT prichina_zameny_id FROM student WHERE student_id = ?"), {id}).toInt(), 1);
    QCOMPARE(m_db->count(QStringLiteral("prichina_zameny")), licences); // the old row stays
}

// Runs the tests under a QCoreApplication with no GUI. The moc include supplies the Q_OBJECT code
// for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestStudentDraft)
#include "tst_student_draft.moc"
