/*
 * Checks that the Staff and Vehicles store functions and the two register models read and write
 * the database correctly, each against its own MainDbFixture. init builds a new fixture before
 * every test function and every data row, and cleanup drops it afterwards, so the tests can count
 * rows (three schedule rows, zero staff rows) without seeing earlier tests' data. member() gives a
 * fully filled record that each test edits before calling Staff::add, update, load, usage or
 * remove. addCar writes car rows with plain SQL, which lets vehicle tests set up data without
 * going through Vehicles::add.
 */
#include "MainDbFixture.h"

#include "staff/StaffListModel.h"
#include "staff/StaffMember.h"
#include "staff/Vehicle.h"
#include "staff/VehicleListModel.h"

#include <QColor>
#include <QtTest>

#include <memory>

using Staff::Kind;

// What the staff and vehicle registers write, keep and delete.
class TestStaffStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Releasing the fixture here, and not only in the destructor, means the database is gone
    // before the next init opens a new one.
    void cleanup() { m_db.reset(); }

    void addWritesOnlyShownFields_data();
    void addWritesOnlyShownFields();
    void updateKeepsHiddenTraining_data();
    void updateKeepsHiddenTraining();
    void untickedLicenceIsStoredAsNone();
    void conflictingEditIsRefused_data();
    void conflictingEditIsRefused();
    void vehicleRoundTripAndConflict();
    void staffUsageAndDeletion();
    void vehicleDeletionLeavesNoDanglingKey();
    void registerShowsAttachedVehicle();
    void vehicleRegisterColoursInsurance_data();
    void vehicleRegisterColoursInsurance();

private:
    // Every optional part is filled and switched on (training, licence, car-free). Tests call it
    // again as the untouched reference value after they have changed their own copy.
    Staff::Member member() const;
    // Gearbox, category and the 2019 year are fixed in the SQL. The default insurance date lies
    // years after the 2025 "today" the models are given, so those cars are never coloured or
    // reminded of.
    qint64 addCar(const QString &model, const QString &number, const QDate &osago = QDate(2030, 1, 1)) const;

    // Owned here and replaced in every init, so no test can reach another test's database.
    std::unique_ptr<MainDbFixture> m_db;
};

void TestStaffStore::init()
{
    m_db = std::make_unique<MainDbFixture>();
    // Stops the row at once if the fixture could not open its database, before any store call runs
    // on it.
    QVERIFY(m_db->isValid());
}

Staff::Member TestStaffStore::member() const
{
    Staff::Member m;
    m.family = QStringLiteral("Сидорова");
    m.name = QStringLiteral("Анна");
    m.otchestvo = QStringLiteral("Ильинична");
    m.birthDate = QDate(1975, 4, 5);
    m.male = false;
    m.education = QStringLiteral("Высшее профессиональное");
    m.eduOrg = QStringLiteral("НовГУ");
    m.eduQualif = QStringLiteral("Инженер");
    m.eduDate = QDate(1997, 6, 25);
    m.training = true;
    m.trainOrg = QStringLiteral("УЦ «Профи»");
    m.trainNumber = QStringLiteral("Педагогические основы");
    m.trainDate = QDate(2022, 3, 3);
    m.hasLicence = true;
    m.categories = QStringLiteral("B; C; ");
    m.tcDate = QDate(1994, 8, 1);
    m.mobile = QStringLiteral("(911) 222-33-44");
    m.vodUd = QStringLiteral("53 07 123456");
    return m;
}

qint64 TestStaffStore::addCar(const QString &model, const QString &number, const QDate &osago) const
{
    return m_db->insert(
        QStringLiteral("INSERT INTO car (car_model, car_number, car_kpp, category_tc, car_year, "
                       "car_osago) VALUES (?, ?, 'механическая', 'B; ', ?, ?)"),
        { model, number, QDate(2019, 1, 1), osago });
}

// Builds 2 kinds × 2 training × 2 licence = 8 rows. The kind is stored as an int and cast back to
// Kind in the test.
void TestStaffStore::addWritesOnlyShownFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("training");
    QTest::addColumn<bool>("licence");
    for (Kind k : { Kind::Teacher, Kind::Instructor })
        for (bool t : { true, false })
            for (bool l : { true, false })
                QTest::addRow("%s, training %s, licence %s", k == Kind::Teacher ? "teacher" : "instructor",
                    t ? "yes" : "no", l ? "yes" : "no")
                    << int(k) << t << l;
}

void TestStaffStore::addWritesOnlyShownFields()
{
    QFETCH(int, kind);
    QFETCH(bool, training);
    QFETCH(bool, licence);
    const Kind k = Kind(kind);
    Staff::Member m = member();
    m.training = training;
    m.hasLicence = licence;
    QString message;
    const qint64 id = Staff::add(m_db->db(), k, m, &message);
    QVERIFY2(id > 0, qPrintable(message));
    // Resolves the column, table and key names through Staff for the kind, so the same field
    // checks run against both the teacher and the instructor table.
    auto col = [&](const char *field) {
        return m_db->value(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                .arg(Staff::column(k, QLatin1String(field)), Staff::table(k), Staff::keyColumn(k)),
            { id });
    };
    QCOMPARE(col("family").toString(), m.family);
    // member() sets male to false, so the stored sex code must be 0.
    QCOMPARE(col("sex").toInt(), 0);
    QCOMPARE(col("education").toString(), m.education);
    QCOMPARE(col("mobile").toString(), m.mobile);
    QCOMPARE(col("training").toInt(), training ? 1 : 0);
    // When training is off, the training fields must be NULL even though member() filled them in,
    // because only fields shown on the form are written.
    QCOMPARE(col("train_org").isNull(), !training);
    QCOMPARE(col("train_number").isNull(), !training);
    QCOMPARE(col("train_date").isNull(), !training);
    // The licence fields follow the same rule as training: with the box unticked, categories and
    // date stay NULL.
    QCOMPARE(col("category_tc").isNull(), !licence);
    QCOMPARE(col("tc_date").isNull(), !licence);
    // Only the instructor table is checked for vod_ud.
    if (k == Kind::Instructor)
        QCOMPARE(col("vod_ud").isNull(), !licence);
}

void TestStaffStore::updateKeepsHiddenTraining_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("teacher") << int(Kind::Teacher);
    QTest::newRow("instructor") << int(Kind::Instructor);
}

// "Нет" hides the further-training fields: updating keeps what they hold.
void TestStaffStore::updateKeepsHiddenTraining()
{
    QFETCH(int, kind);
    const Kind k = Kind(kind);
    // The row is first written with training on, so the training fields hold member()'s values.
    const qint64 id = Staff::add(m_db->db(), k, member());
    QVERIFY(id > 0);
    Staff::Member m = member();
    m.training = false;
    m.trainOrg = QStringLiteral("другое");
    m.trainDate = QDate(2010, 1, 1);
    QString message;
    // No earlier reading is passed, so this update is not compared with another seat's changes.
    QVERIFY2(Staff::update(m_db->db(), k, id, m, nullptr, &message), qPrintable(message));
    const auto stored = Staff::load(m_db->db(), k, id);
    QVERIFY(stored);
    QCOMPARE(stored->training, false);
    // A fresh member() gives the first values. The changed trainOrg and trainDate from this update
    // must not have been written.
    QCOMPARE(stored->trainOrg, member().trainOrg);
    QCOMPARE(stored->trainNumber, member().trainNumber);
    QCOMPARE(stored->trainDate, member().trainDate);
}

void TestStaffStore::untickedLicenceIsStoredAsNone()
{
    // The instructor starts with a licence, categories "B; C; ", a date and a licence number from
    // member().
    const qint64 id = Staff::add(m_db->db(), Kind::Instructor, member());
    Staff::Member m = member();
    m.hasLicence = false;
    QVERIFY(Staff::update(m_db->db(), Kind::Instructor, id, m));
    const auto stored = Staff::load(m_db->db(), Kind::Instructor, id);
    QVERIFY(stored);
    QVERIFY(!stored->hasLicence); // the next loading shows it unticked
    // All three licence fields are cleared in the row, not just hidden, so the next load finds
    // nothing to show.
    QVERIFY(stored->categories.isEmpty());
    QVERIFY(!stored->tcDate.isValid());
    QVERIFY(stored->vodUd.isEmpty());
}

// Three cases. With no other change, the update succeeds and leaves an empty message. With the
// phone changed on another seat, it is refused with ChangedElsewhere. With the row deleted, it is
// refused with Vanished.
void TestStaffStore::conflictingEditIsRefused_data()
{
    QTest::addColumn<QString>("otherSeat");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("nobody else") << QString() << QString();
    QTest::newRow("phone changed elsewhere")
        << QStringLiteral("UPDATE prepod SET prepod_mobile = '(900) 000-00-00' WHERE prepod_id = ?")
        << Staff::Messages::ChangedElsewhere;
    QTest::newRow("deleted elsewhere")
        << QStringLiteral("DELETE FROM prepod WHERE prepod_id = ?") << Staff::Messages::Vanished;
}

void TestStaffStore::conflictingEditIsRefused()
{
    QFETCH(QString, otherSeat);
    QFETCH(QString, refusal);
    const qint64 id = Staff::add(m_db->db(), Kind::Teacher, member());
    const auto loaded = Staff::load(m_db->db(), Kind::Teacher, id);
    QVERIFY(loaded);
    if (!otherSeat.isEmpty())
        QVERIFY(m_db->exec(otherSeat, { id }));
    Staff::Member mine = *loaded;
    mine.eduQualif = QStringLiteral("Мастер");
    QString message;
    // The loaded record is the earlier reading. The update returns true only in the row whose
    // expected refusal is empty.
    QCOMPARE(Staff::update(m_db->db(), Kind::Teacher, id, mine, &*loaded, &message), refusal.isEmpty());
    QCOMPARE(message, refusal);
    const QVariant qualif
        = m_db->value(QStringLiteral("SELECT prepod_edu_qualif FROM prepod WHERE prepod_id = ?"), { id });
    // In the Vanished case the row no longer exists, so no qualification is checked.
    if (refusal.isEmpty())
        QCOMPARE(qualif.toString(), QStringLiteral("Мастер"));
    else if (refusal == Staff::Messages::ChangedElsewhere)
        QCOMPARE(qualif.toString(), member().eduQualif);
}

void TestStaffStore::vehicleRoundTripAndConflict()
{
    Vehicles::Vehicle v;
    v.number = QStringLiteral("В456ОР53");
    v.model = QStringLiteral("Škoda Rapid (лифтбек)"); // a model with " (" in it
    v.categories = QStringLiteral("B; ");
    v.kpp = QStringLiteral("автоматическая");
    v.year = QDate(2020, 1, 1);
    v.osago = QDate(2025, 11, 30);
    v.id = Vehicles::add(m_db->db(), v);
    QVERIFY(v.id > 0);
    auto loaded = Vehicles::load(m_db->db(), v.id);
    QVERIFY(loaded);
    // The loaded vehicle must equal the written one in every compared field, including the id set
    // from add.
    QCOMPARE(*loaded, v);

    Vehicles::Vehicle changed = v;
    changed.osago = QDate(2026, 11, 30);
    // Passes because loaded still matches the stored row at this point.
    QVERIFY(Vehicles::update(m_db->db(), changed, &*loaded));
    QCOMPARE(*Vehicles::load(m_db->db(), v.id), changed);

    // The form still holds the older reading: another seat's save wins, mine is refused.
    QString message;
    changed.number = QStringLiteral("К000КК53");
    // loaded still holds the 2025 insurance date, but the row now holds 2026. The update is
    // refused even though it changes only the number.
    QVERIFY(!Vehicles::update(m_db->db(), changed, &*loaded, &message));
    QVERIFY2(message.contains(QStringLiteral("другом рабочем месте")), qPrintable(message));
    // The number stays at its first value, so the refused update wrote nothing.
    QCOMPARE(Vehicles::load(m_db->db(), v.id)->number, v.number);
}

void TestStaffStore::staffUsageAndDeletion()
{
    const qint64 teacher = Staff::add(m_db->db(), Kind::Teacher, member());
    const qint64 instructor = Staff::add(m_db->db(), Kind::Instructor, member());
    QVERIFY(teacher > 0 && instructor > 0);
    // A new teacher used nowhere gives an empty list, not a "0" entry.
    QCOMPARE(Staff::usage(m_db->db(), Kind::Teacher, teacher), QStringList());

    // Of these three rows only two are expected to count: the short and the full form of the name.
    // The row with the surname "Сидоров" must not match.
    for (const char *fio : { "Сидорова А. И.", "Сидорова Анна Ильинична", "Сидоров А. И." })
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO raspisanie (gruppa_id, prepod_fio) VALUES (1, ?)"),
            { QString::fromUtf8(fio) }));
    // Three graph weeks for the instructor. Car id 0 is used here with no car row behind it.
    for (int week = 0; week < 3; ++week)
        QVERIFY(m_db->exec(
            QStringLiteral("INSERT INTO grafik (Instruktor_id, car_id) VALUES (?, 0)"), { instructor }));
    QCOMPARE(Staff::usage(m_db->db(), Kind::Teacher, teacher),
        QStringList { QStringLiteral("занятия в расписании: 2") });
    QCOMPARE(Staff::usage(m_db->db(), Kind::Instructor, instructor),
        QStringList { QStringLiteral("недели графика учебного вождения: 3") });

    // Removal is allowed even though usage lists entries. Those entries only describe what refers
    // to the person.
    QVERIFY(Staff::remove(m_db->db(), Kind::Teacher, teacher));
    QVERIFY(Staff::remove(m_db->db(), Kind::Instructor, instructor));
    QCOMPARE(m_db->count(QStringLiteral("prepod")), 0);
    QCOMPARE(m_db->count(QStringLiteral("Instruktor")), 0);
    // What used them stays readable.
    QCOMPARE(m_db->count(QStringLiteral("raspisanie")), 3);
    QCOMPARE(m_db->count(QStringLiteral("grafik")), 3);
}

void TestStaffStore::vehicleDeletionLeavesNoDanglingKey()
{
    // Two cars with the same model but different numbers. Only the first is deleted, so rows for
    // the second must survive.
    const qint64 car = addCar(QStringLiteral("Лада Веста"), QStringLiteral("А001АА53"));
    const qint64 other = addCar(QStringLiteral("Лада Веста"), QStringLiteral("А002АА53"));
    Staff::Member m = member();
    m.carId = car;
    const qint64 instructor = Staff::add(m_db->db(), Kind::Instructor, m);
    QVERIFY(instructor > 0);
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO grafik (Instruktor_id, car_id) VALUES (?, ?), (?, ?)"),
        { instructor, car, instructor, other }));
    // The usage list shows the one graph week on this car and the instructor it is assigned to, by
    // full name.
    QCOMPARE(Vehicles::usage(m_db->db(), car),
        (QStringList { QStringLiteral("недели графика учебного вождения: 1"),
            QStringLiteral("закреплено за автоинструктором: Сидорова Анна Ильинична") }));

    QVERIFY(Vehicles::remove(m_db->db(), car));
    // Only the deleted car is gone, and its id is unlinked in two ways. The instructor's car_id
    // becomes NULL, and its graph row has car_id set to 0. The other car's graph row keeps its id.
    QCOMPARE(m_db->count(QStringLiteral("car")), 1);
    QVERIFY(
        m_db->value(QStringLiteral("SELECT car_id FROM Instruktor WHERE Instruktor_id = ?"), { instructor })
            .isNull());
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM grafik WHERE car_id = 0")).toInt(), 1);
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT COUNT(*) FROM grafik WHERE car_id = ?"), { other }).toInt(), 1);
}

// Checks what the instructor register shows for an assigned car and for a car_id that points at no
// row.
void TestStaffStore::registerShowsAttachedVehicle()
{
    const qint64 kept = addCar(QStringLiteral("Kia Rio"), QStringLiteral("Е111ЕЕ53"));
    const qint64 gone = addCar(QStringLiteral("Renault Logan"), QStringLiteral("Е222ЕЕ53"));
    Staff::Member a = member();
    a.carId = kept;
    Staff::Member b = member();
    b.family = QStringLiteral("Белов");
    b.carId = gone;
    // With no licence, the instructor's experience cell is expected to be empty. Experience is
    // shown as the year of tcDate.
    b.hasLicence = false; // no experience year then
    QVERIFY(Staff::add(m_db->db(), Kind::Instructor, a) > 0);
    QVERIFY(Staff::add(m_db->db(), Kind::Instructor, b) > 0);
    // Deleted the old way, behind the program's back: the key points at nothing.
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM car WHERE car_id = ?"), { gone }));

    StaffListModel model(Kind::Instructor);
    // Fixes the date the model compares against, so date-based cells do not depend on the real
    // clock.
    model.setToday(QDate(2025, 6, 15));
    QVERIFY(model.reload(m_db->db()));
    QCOMPARE(model.rowCount(), 2);
    // Finds a column by its field, not its position, because the two kinds have different column
    // sets. A missing field returns a marker text that fails the compare.
    auto cell = [&](int row, StaffListModel::Field f) {
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.fieldAt(c) == f)
                return model.index(row, c).data().toString();
        return QStringLiteral("<no column>");
    };
    QCOMPARE(cell(0, StaffListModel::Car), QStringLiteral("Kia Rio"));
    // The car row was deleted by hand, so the cell is empty rather than an error or a stale model
    // name.
    QCOMPARE(cell(1, StaffListModel::Car), QString());
    // The licence date 1994-08-01 is shown only as its year.
    QCOMPARE(cell(0, StaffListModel::Experience), QStringLiteral("1994"));
    QCOMPARE(cell(1, StaffListModel::Experience), QString());
    QCOMPARE(cell(0, StaffListModel::Sex), QStringLiteral("жен."));
    QCOMPARE(cell(0, StaffListModel::Training), QStringLiteral("ДА"));
    QCOMPARE(cell(0, StaffListModel::BirthDate), QStringLiteral("05.04.1975"));
    // The assigned-vehicle column is at index 3. The licence number is the last column of the
    // instructor register.
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Закрепленное ТС"));
    QCOMPARE(model.headerData(model.columnCount() - 1, Qt::Horizontal).toString(),
        QStringLiteral("Серия, номер ВУ"));

    StaffListModel teachers(Kind::Teacher);
    // The instructor register has two more columns than the teacher one, 18 against 16.
    QCOMPARE(teachers.columnCount(), 16);
    QCOMPARE(model.columnCount(), 18);
}

// The window around today 2025-06-15 is inclusive. Yesterday gets EndedColour. Today and +30 days
// get EndsSoonColour. +31 days and no date get no background.
void TestStaffStore::vehicleRegisterColoursInsurance_data()
{
    QTest::addColumn<QDate>("osago");
    QTest::addColumn<QVariant>("colour");
    const QDate today(2025, 6, 15);
    QTest::newRow("ended yesterday") << today.addDays(-1) << QVariant(VehicleListModel::EndedColour);
    QTest::newRow("ends today") << today << QVariant(VehicleListModel::EndsSoonColour);
    QTest::newRow("ends in 30 days") << today.addDays(30) << QVariant(VehicleListModel::EndsSoonColour);
    QTest::newRow("ends in 31 days") << today.addDays(31) << QVariant();
    QTest::newRow("no date") << QDate() << QVariant();
}

void TestStaffStore::vehicleRegisterColoursInsurance()
{
    QFETCH(QDate, osago);
    QFETCH(QVariant, colour);
    addCar(QStringLiteral("ГАЗель"), QStringLiteral("Т777ТТ53"), osago);
    VehicleListModel model;
    model.setToday(QDate(2025, 6, 15));
    QVERIFY(model.reload(m_db->db()));
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex insurance = model.index(0, VehicleListModel::Osago);
    // Only the insurance column is coloured. The model column in the same row has no background.
    QCOMPARE(insurance.data(Qt::BackgroundRole), colour);
    QCOMPARE(model.index(0, VehicleListModel::Model).data(Qt::BackgroundRole), QVariant());
    // The date is shown as dd.MM.yyyy. A null date gives an empty string on both sides.
    QCOMPARE(insurance.data().toString(), osago.toString(QStringLiteral("dd.MM.yyyy")));
    // The car year comes from addCar's fixed 2019 date and is shown as the year alone.
    QCOMPARE(model.index(0, VehicleListModel::Year).data().toString(), QStringLiteral("2019"));
}

// Runs without a GUI application; the models are only queried, never shown.
QTEST_GUILESS_MAIN(TestStaffStore)
#include "tst_staff_store.moc"
