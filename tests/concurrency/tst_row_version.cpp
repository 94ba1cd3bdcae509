/*
 * Exercises optimistic row-version checks with two connections to one database: the fixture's own
 * and a clone registered as other_workstation, standing for a second workstation. In the main
 * matrix one side loads a row into a form, the other changes it, deletes it or does nothing, and
 * the first side's later save must either be refused with RowVersion::changedText() and leave
 * every snapshot row as it was, or go through. Other tests cover repeated saves from one form, a
 * paid toggle racing an edit, a SQLite write lock, upgrading schema version 0 and 1 files that
 * lack the row_version columns, verifying a backup without writing to it, and refusing a newer
 * schema. init() builds a fresh fixture for every test function and data row. cleanup() closes the
 * clone before the fixture goes.
 */
#include "StudentDbFixture.h"

#include "db/Database.h"
#include "db/RowVersion.h"
#include "db/ServerAddress.h"
#include "db/Sql.h"
#include "db/SqlDialect.h"
#include "payments/PaymentBook.h"
#include "payments/TuitionPlan.h"
#include "students/StudentStore.h"
#include "training/GroupEditor.h"
#include "training/GroupRegister.h"

#include <QFile>
#include <QSqlError>
#include <QtTest>

#include <functional>
#include <memory>

// Two workstations on one database: the second of two overlapping saves is
// refused and writes nothing; a save with nobody in between goes through.
class TestRowVersion : public QObject
{
    Q_OBJECT
public:
    // Which save path a secondSave row exercises.
    enum class Entity { Trainee, Plan, Group, Payment };
    // What the second workstation does between this workstation's load and its save.
    enum class Other { Changed, Deleted, Nothing };

private slots:
    void init();
    void cleanup();

    void secondSave_data();
    void secondSave();
    void repeatedSavesFromOneForm_data();
    void repeatedSavesFromOneForm();
    void paidToggleRefusesOlderEdit();
    void lockedFileIsReported();
    void upgradeAddsVersionKeepsData();
    void olderFileVerifiesWithoutWriting();
    void newerVersionRefused();

private:
    // The other workstation: a connection of its own to the same database.
    QSqlDatabase other();
    int addTrainee(const QString &family);
    // The rows an entity's save writes, as stored now.
    QVariantMap snapshot(Entity entity, int trainee) const;

    // Recreated by init() for every test and data row, so no row sees another's data.
    std::unique_ptr<StudentDbFixture> m_db;
    int m_group = 0; // the group edited, without trainees
};

Q_DECLARE_METATYPE(TestRowVersion::Entity)
Q_DECLARE_METATYPE(TestRowVersion::Other)

namespace {

// other() opens this connection lazily and cleanup() closes it.
const QString OtherConnection = QStringLiteral("other_workstation");

// toInt() gives 0 when the trainee has no row or no plan.
int planOf(const QSqlDatabase &db, int trainee)
{
    return DbTestKit::value(db, QStringLiteral("SELECT oplata_id FROM student WHERE student_id = ?"), {trainee})
        .toInt();
}

// Takes the first payment record of the trainee's plan, or 0 when the plan has none.
int recordOf(const QSqlDatabase &db, int trainee)
{
    const QList<PaymentBook::Record> rs = PaymentBook::records(db, planOf(db, trainee));
    return rs.isEmpty() ? 0 : rs.first().id;
}

QVariantMap rowOf(const QSqlDatabase &db, const QString &table, const QString &key, int id)
{
    // The whole row comes back as a column-to-value map. When Sql::row yields nothing, as after a
    // delete, the map holds only an "error" entry, so snapshots of deleted rows still compare
    // equal.
    const auto r = Sql::row(db, QStringLiteral("SELECT * FROM %1 WHERE %2 = :id").arg(table, key),
                            {{QStringLiteral("id"), id}});
    return r ? *r : QVariantMap {{QStringLiteral("error"), true}};
}

// A group the editor accepts as it stands: dates, kind, type, days and hours.
int seedGroup(const QSqlDatabase &db, const QString &number)
{
    GroupEditor e;
    // The day and hour rows are stored first, and their ids go into the editor that save() reads.
    e.Number_days = GroupRegister::appendDays(db, {true, false, true, false, false, false, false});
    e.Number_hours = GroupRegister::appendHours(db, QTime(18, 0), QTime(19, 30), QTime(19, 40), QTime(21, 10));
    GroupInput in;
    in.number = number;
    in.categoryId = 2;
    in.start = QDate(2025, 2, 3);
    in.end = QDate(2025, 5, 30);
    in.vid = QStringLiteral("подготовка");
    in.type = QStringLiteral("Вечерняя");
    in.max = QStringLiteral("20");
    // Returns the new group's id; the callers treat anything not above 0 as failure.
    return e.save(db, in);
}

TuitionPlan planOfPrice(int price)
{
    // A plan built from one price, one date and one amount, used by the other workstation to
    // change the plan.
    return TuitionPlan::chosen(price, 1, {QDate(2025, 6, 1)}, {price});
}

} // namespace

void TestRowVersion::init()
{
    m_db = std::make_unique<StudentDbFixture>();
    QVERIFY(m_db->isValid());
}

void TestRowVersion::cleanup()
{
    // The clone is closed before the fixture is reset, while the database it was cloned from still
    // exists.
    if (QSqlDatabase::contains(OtherConnection))
        Database::close(OtherConnection);
    m_db.reset();
}

QSqlDatabase TestRowVersion::other()
{
    if (!QSqlDatabase::contains(OtherConnection)) {
        // The clone copies the fixture connection's settings and gets the same dialect setup. A
        // failed open is only logged, and the caller's isOpen() check then fails the test.
        QSqlDatabase db = QSqlDatabase::cloneDatabase(m_db->db(), OtherConnection);
        if (!db.open())
            qWarning() << db.lastError().text();
        SqlDialect::configureConnection(db);
    }
    // Passing false returns the connection as registered without opening it again.
    return QSqlDatabase::database(OtherConnection, false);
}

int TestRowVersion::addTrainee(const QString &family)
{
    StudentDraft d = m_db->adultDraft();
    d.fields.family = family;
    QString error;
    // Returns 0 on failure after logging the store's error, and callers check for a value above 0.
    if (!StudentStore(m_db->db()).save(d, &error)) {
        qWarning() << error;
        return 0;
    }
    return d.saved_student_id;
}

QVariantMap TestRowVersion::snapshot(Entity entity, int trainee) const
{
    const QSqlDatabase db = m_db->db();
    QVariantMap out;
    // The student and plan rows are always taken, because a student-form submit can write both.
    out.insert(QStringLiteral("student"), rowOf(db, QStringLiteral("student"), QStringLiteral("student_id"), trainee));
    const int plan = planOf(db, trainee);
    out.insert(QStringLiteral("oplata"), rowOf(db, QStringLiteral("oplata"), QStringLiteral("oplata_id"), plan));
    if (entity == Entity::Group)
        out.insert(QStringLiteral("gruppa"),
                   rowOf(db, QStringLiteral("gruppa"), QStringLiteral("gruppa_id"), m_group));
    if (entity == Entity::Payment)
        out.insert(QStringLiteral("oplata_fact"), rowOf(db, QStringLiteral("oplata_fact"), QStringLiteral("oplata_id"), plan));
    return out;
}

void TestRowVersion::secondSave_data()
{
    QTest::addColumn<Entity>("entity");
    QTest::addColumn<Other>("second");
    const QList<QPair<const char *, Entity>> entities {{"trainee", Entity::Trainee},
                                                       {"plan", Entity::Plan},
                                                       {"group", Entity::Group},
                                                       {"payment", Entity::Payment}};
    const QList<QPair<const char *, Other>> others {
        {"changed", Other::Changed}, {"deleted", Other::Deleted}, {"nothing", Other::Nothing}};
    // Crosses four entities with three outcomes, giving twelve rows such as "plan, other
    // workstation deleted".
    for (const auto &e : entities)
        for (const auto &o : others)
            QTest::addRow("%s, other workstation %s", e.first, o.first) << e.second << o.second;
}

void TestRowVersion::secondSave()
{
    QFETCH(Entity, entity);
    QFETCH(Other, second);
    const int trainee = addTrainee(QStringLiteral("Смирнов"));
    QVERIFY(trainee > 0);
    m_group = seedGroup(m_db->db(), QStringLiteral("14-Е"));
    QVERIFY(m_group > 0);
    const QSqlDatabase mine = m_db->db();
    const QSqlDatabase theirs = other();
    QVERIFY(theirs.isOpen());

    // This workstation loads the row into its form.
    StudentDraft draft;
    GroupEditor groupEditor;
    GroupInput groupInput;
    PaymentBook::Record record;
    switch (entity) {
    case Entity::Trainee:
    case Entity::Plan:
        // Loading into the draft captures the row versions that the later submit checks against.
        QVERIFY(StudentStore(mine).load(draft, trainee, {}));
        break;
    case Entity::Group: {
        QString error;
        const auto in = groupEditor.edit(mine, m_group, &error);
        QVERIFY2(in.has_value(), qPrintable(error));
        groupInput = *in;
        break;
    }
    case Entity::Payment: {
        const auto r = PaymentBook::record(mine, recordOf(mine, trainee));
        QVERIFY(r.has_value());
        record = *r;
        break;
    }
    }

    // The other workstation saves or deletes the same row meanwhile, through
    // the program's own stores.
    QString theirError;
    // Stays true for Other::Nothing, where the other side does nothing.
    bool theirsDone = true;
    if (second == Other::Changed) {
        switch (entity) {
        case Entity::Trainee: {
            StudentDraft d;
            // Both steps report into theirError; the save is only attempted if the load succeeded.
            theirsDone = StudentStore(theirs).load(d, trainee, {}, &theirError);
            d.fields.family = QStringLiteral("Кузнецов");
            theirsDone = theirsDone && StudentStore(theirs).save(d, &theirError);
            break;
        }
        case Entity::Plan: {
            const int plan = planOf(theirs, trainee);
            // The other side passes the version it just read, so its own update is in step and
            // succeeds.
            const auto seen = RowVersion::current(theirs, QStringLiteral("oplata"), QStringLiteral("oplata_id"), plan);
            theirsDone = seen && TuitionPlan::update(theirs, plan, *seen, planOfPrice(41000), &theirError);
            break;
        }
        case Entity::Group: {
            GroupEditor e;
            auto in = e.edit(theirs, m_group, &theirError);
            theirsDone = in.has_value();
            if (in) {
                in->number = QStringLiteral("77-Г");
                theirsDone = e.save(theirs, *in, &theirError) == m_group;
            }
            break;
        }
        case Entity::Payment: {
            auto r = PaymentBook::record(theirs, record.id);
            PaymentBook::RecordInput in;
            in.date = QDate(2025, 4, 2);
            in.amount = 9000;
            in.kind = QStringLiteral("Квитанция");
            // The -1 is never used when the record is missing, because r is tested first.
            in.seenVersion = r ? r->rowVersion : -1;
            theirsDone = r && PaymentBook::updateRecord(theirs, record.id, in, &theirError);
            break;
        }
        }
    } else if (second == Other::Deleted) {
        switch (entity) {
        case Entity::Trainee:
            // Deletes go straight to SQL for the student and plan rows, but through the program's
            // own calls for groups and payments.
            theirsDone = Sql::exec(theirs, QStringLiteral("DELETE FROM student WHERE student_id = :id"),
                                   {{QStringLiteral("id"), trainee}}, &theirError);
            break;
        case Entity::Plan:
            theirsDone = Sql::exec(theirs, QStringLiteral("DELETE FROM oplata WHERE oplata_id = :id"),
                                   {{QStringLiteral("id"), planOf(theirs, trainee)}}, &theirError);
            break;
        case Entity::Group:
            theirsDone = GroupRegister::remove(theirs, m_group, false, &theirError)
                == GroupRegister::RemoveResult::Removed;
            break;
        case Entity::Payment:
            theirsDone = PaymentBook::deleteRecord(theirs, record.id, &theirError);
            break;
        }
    }
    // A failing setup step fails the row here with the other side's error, rather than looking
    // like a refused save.
    QVERIFY2(theirsDone, qPrintable(theirError));

    // Taken after the other side's change and before this side's save, so an equal snapshot later
    // means this save wrote nothing at all, not even part of a two-table submit.
    const QVariantMap before = snapshot(entity, trainee);
    // Cleared so that only messages from this side's save are counted below.
    m_db->prompter.boxes.clear();

    // Now this workstation saves what its user typed.
    bool saved = false;
    QString error;
    switch (entity) {
    case Entity::Trainee:
        draft.fields.family = QStringLiteral("Петров");
        // submit() reports through the prompter rather than an out parameter, so the first message
        // is taken as the error; value(0) is empty when there was none.
        saved = StudentStore(mine).submit(draft);
        error = m_db->prompter.messages().value(0);
        break;
    case Entity::Plan:
        draft.fields.price = QStringLiteral("38000");
        // A new schedule (one payment of 38000 on the given date) so that the plan row is actually
        // rewritten.
        draft.acceptSchedule({QDate(2025, 7, 1)}, {38000});
        saved = StudentStore(mine).submit(draft);
        error = m_db->prompter.messages().value(0);
        break;
    case Entity::Group:
        groupInput.number = QStringLiteral("99-Д");
        saved = groupEditor.save(mine, groupInput, &error) != 0;
        break;
    case Entity::Payment: {
        PaymentBook::RecordInput in;
        in.date = QDate(2025, 4, 5);
        in.amount = 12500;
        in.number = QStringLiteral("П-7");
        in.paid = true;
        in.seenVersion = record.rowVersion;
        // Runs the update through RowVersion::save, which fills error when the update is refused.
        saved = RowVersion::save(
            mine, [&](QString *why) { return PaymentBook::updateRecord(mine, record.id, in, why); }, &error);
        break;
    }
    }

    if (second != Other::Nothing) {
        QVERIFY(!saved);
        QCOMPARE(error, RowVersion::changedText());
        if (entity == Entity::Trainee || entity == Entity::Plan) {
            // Exactly one message is shown. The draft still holds the typed family for Trainee and
            // the loaded one for Plan, where only the price was typed.
            QCOMPARE(m_db->prompter.messages().size(), 1);
            // The form keeps what was typed.
            QCOMPARE(draft.fields.family, entity == Entity::Trainee ? QStringLiteral("Петров") : QStringLiteral("Смирнов"));
        }
        if (entity == Entity::Group) {
            // The editor stays in update mode with the typed number, so the user can retry.
            QVERIFY(groupEditor.updateMode());
            QCOMPARE(groupInput.number, QStringLiteral("99-Д"));
        }
        QCOMPARE(snapshot(entity, trainee), before);
        return;
    }

    QVERIFY2(saved, qPrintable(error));
    // A save that went through shows no message at all.
    QVERIFY(m_db->prompter.messages().isEmpty());
    switch (entity) {
    case Entity::Trainee:
        QCOMPARE(m_db->value(QStringLiteral("SELECT student_family FROM student WHERE student_id = ?"), {trainee}).toString(),
                 QStringLiteral("Петров"));
        break;
    case Entity::Plan:
        QCOMPARE(m_db->value(QStringLiteral("SELECT oplata_money_total FROM oplata WHERE oplata_id = ?"),
                             {planOf(mine, trainee)}).toInt(),
                 38000);
        break;
    case Entity::Group:
        QCOMPARE(m_db->value(QStringLiteral("SELECT gruppa_number FROM gruppa WHERE gruppa_id = ?"), {m_group})
                     .toString(),
                 QStringLiteral("99-Д"));
        break;
    case Entity::Payment:
        // value_or(-1) makes a missing amount fail the comparison instead of throwing.
        QCOMPARE(PaymentBook::record(mine, record.id)->amount.value_or(-1), 12500);
        break;
    }
}

void TestRowVersion::repeatedSavesFromOneForm_data()
{
    QTest::addColumn<int>("saves");
    QTest::newRow("once") << 1;
    QTest::newRow("three times") << 3;
}

void TestRowVersion::repeatedSavesFromOneForm()
{
    // A form that saved stays in step with what it wrote: its next save is
    // not taken for another workstation's.
    QFETCH(int, saves);
    const int trainee = addTrainee(QStringLiteral("Смирнов"));
    QVERIFY(trainee > 0);
    StudentDraft draft;
    QVERIFY(StudentStore(m_db->db()).load(draft, trainee, {}));
    // Each pass reuses the same draft without reloading it, so it only succeeds if submit() leaves
    // the draft in step with the versions it wrote.
    for (int i = 0; i < saves; ++i) {
        draft.fields.family = QStringLiteral("Смирнов-%1").arg(i);
        draft.fields.price = QString::number(30000 + i);
        draft.acceptSchedule({QDate(2025, 7, 1)}, {30000 + i});
        QVERIFY2(StudentStore(m_db->db()).submit(draft), qPrintable(m_db->prompter.messages().join('\n')));
    }
    // Both versions equal the number of submits (3 after three passes), so each submit advances
    // the student and plan rows by one; -9 marks a missing row.
    QCOMPARE(RowVersion::current(m_db->db(), QStringLiteral("student"), QStringLiteral("student_id"), trainee).value_or(-9),
             saves);
    QCOMPARE(RowVersion::current(m_db->db(), QStringLiteral("oplata"), QStringLiteral("oplata_id"),
                                 planOf(m_db->db(), trainee)).value_or(-9),
             saves);
    // The last pass's price is kept: with three saves, 30000 + 2 = 30002.
    QCOMPARE(m_db->value(QStringLiteral("SELECT oplata_money_total FROM oplata WHERE oplata_id = ?"),
                         {planOf(m_db->db(), trainee)}).toInt(),
             30000 + saves - 1);

    // A group editor likewise, and another loaded before those saves is refused.
    m_group = seedGroup(m_db->db(), QStringLiteral("14-Е"));
    QVERIFY(m_group > 0);
    // Loaded before any of the group saves, so its version is stale by the time it saves.
    GroupEditor early;
    auto stale = early.edit(m_db->db(), m_group);
    QVERIFY(stale.has_value());
    GroupEditor editor;
    for (int i = 0; i < saves; ++i) {
        // editor reloads before each save, so each save sees the version left by the previous one.
        auto in = editor.edit(m_db->db(), m_group);
        QVERIFY(in.has_value());
        in->number = QStringLiteral("12-%1").arg(i);
        QString error;
        QVERIFY2(editor.save(m_db->db(), *in, &error) == m_group, qPrintable(error));
    }
    stale->number = QStringLiteral("старый");
    QString error;
    // A refused group save returns 0 and leaves the last number written, "12-" followed by saves -
    // 1.
    QCOMPARE(early.save(m_db->db(), *stale, &error), 0);
    QCOMPARE(error, RowVersion::changedText());
    QCOMPARE(m_db->value(QStringLiteral("SELECT gruppa_number FROM gruppa WHERE gruppa_id = ?"), {m_group}).toString(),
             QStringLiteral("12-%1").arg(saves - 1));
}

void TestRowVersion::paidToggleRefusesOlderEdit()
{
    const int trainee = addTrainee(QStringLiteral("Смирнов"));
    QVERIFY(trainee > 0);
    const auto loaded = PaymentBook::record(m_db->db(), recordOf(m_db->db(), trainee));
    QVERIFY(loaded.has_value());
    // The paid toggle on the other connection has to advance the version, since the older edit
    // below is refused.
    QVERIFY(PaymentBook::setPaid(other(), loaded->id, true));
    PaymentBook::RecordInput in;
    in.date = QDate(2025, 4, 5);
    in.amount = 100;
    in.paid = false;
    in.seenVersion = loaded->rowVersion;
    QString error;
    QVERIFY(!PaymentBook::updateRecord(m_db->db(), loaded->id, in, &error));
    QCOMPARE(error, RowVersion::changedText());
    // The refused edit's paid = false is not written, so the record stays paid.
    QVERIFY(PaymentBook::record(m_db->db(), loaded->id)->paid);
}

void TestRowVersion::lockedFileIsReported()
{
    // Only SQLite locks the whole file, so server runs skip this test.
    if (DbTestKit::onServer())
        QSKIP("a file lock is SQLite's own");
    // The other workstation holds a write transaction for longer than the
    // wait: the save gives up with the busy refusal and writes nothing.
    const int trainee = addTrainee(QStringLiteral("Смирнов"));
    QVERIFY(trainee > 0);
    QSqlDatabase theirs = other();
    // Set on the other connection before it begins, so it does not wait on any lock itself.
    QVERIFY(Sql::exec(theirs, QStringLiteral("PRAGMA busy_timeout = 0")));
    Sql::Transaction hold(theirs);
    QVERIFY(hold.begun());
    // This side waits 200 ms for the lock before giving up, which keeps the test short.
    QVERIFY(Sql::exec(m_db->db(), QStringLiteral("PRAGMA busy_timeout = 200")));
    StudentDraft draft;
    QVERIFY(StudentStore(m_db->db()).load(draft, trainee, {}));
    draft.fields.family = QStringLiteral("Петров");
    QVERIFY(!StudentStore(m_db->db()).submit(draft));
    // The busy refusal is the only message shown, distinct from the changed-row text.
    QCOMPARE(m_db->prompter.messages(), QStringList {RowVersion::busyText()});
    // Rolled back only after the checks, so the lock is held for the whole failed submit.
    hold.rollback();
    QCOMPARE(m_db->value(QStringLiteral("SELECT student_family FROM student WHERE student_id = ?"), {trainee}).toString(),
             QStringLiteral("Смирнов"));
}

namespace {

// A database as an earlier version of the program left it: schema version 1,
// without the row versions, holding a group, a trainee with a plan and a
// payment. On the run's engine; the caller opens it by the address it gets.
struct OldDatabase
{
    QString file;          // on SQLite
    ServerAddress server;  // on the server
    bool onServer = false;

    // Only a server database that make() actually created is dropped; SQLite files stay in the
    // fixture's folder.
    ~OldDatabase()
    {
        if (onServer && !server.database.isEmpty())
            DbTestKit::dropServerDatabase(server);
    }

    // Builds the database on the run's engine: a server copy whose address goes into server, or a
    // pristine main file copied to path. It fills the database with linked rows, optionally drops
    // the row-version column from every versioned table, and stamps the given schema version.
    // Returns false at the first failing step.
    bool make(const QString &path, int version, bool dropVersions)
    {
        onServer = DbTestKit::onServer();
        const QString name = QStringLiteral("old_database_maker");
        bool ok = false;
        {
            QSqlDatabase db;
            std::unique_ptr<Database::Scratch> scratch;
            if (onServer) {
                if (!DbTestKit::createServerCopy(&server))
                    return false;
                db = Database::addServerConnection(name, server);
                if (!db.open())
                    return false;
                SqlDialect::configureConnection(db);
            } else {
                file = path;
                if (!DbTestKit::copyPristine(Database::Kind::Main, path))
                    return false;
                scratch = std::make_unique<Database::Scratch>(path);
                db = scratch->db();
            }
            const qint64 group = DbTestKit::insert(
                db, QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id) VALUES (?, 2)"), {QStringLiteral("5-Ж")});
            const qint64 plan = DbTestKit::insert(
                db, QStringLiteral("INSERT INTO oplata (oplata_money_total, oplata_num) VALUES (?, 1)"), {27000});
            // Each insert runs only if the ones before returned an id, so a failure stops the
            // chain and leaves ok false.
            ok = group > 0 && plan > 0
                && DbTestKit::insert(db,
                                     QStringLiteral("INSERT INTO oplata_fact (oplata_id, oplata_fact_S, oplata_check)"
                                                    " VALUES (?, ?, 1)"),
                                     {plan, 13500})
                    > 0
                && DbTestKit::insert(db,
                                     QStringLiteral("INSERT INTO student (gruppa_id, student_family, oplata_id)"
                                                    " VALUES (?, ?, ?)"),
                                     {group, QStringLiteral("Ёлкина"), plan})
                    > 0;
            for (const QString &table : RowVersion::tables())
                ok = ok && (!dropVersions
                            || DbTestKit::exec(db, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, RowVersion::column())));
            ok = ok && SqlDialect::setSchemaVersion(db, version);
            db.close();
        }
        if (onServer)
            QSqlDatabase::removeDatabase(name);
        return ok;
    }

    bool open(const QString &connection, QString *error, Database::Problem *problem = nullptr) const
    {
        // Opens through the same path the program uses, which is where any upgrade or refusal
        // happens.
        return onServer ? Database::openServer(connection, server, error, problem)
                        : Database::open(connection, file, Database::Kind::Main, error, problem);
    }
};

const QString UpgradeConnection = QStringLiteral("upgrade_check");

} // namespace

void TestRowVersion::upgradeAddsVersionKeepsData()
{
    // Schema versions 0 and 1 must both be upgraded to Database::SchemaVersion.
    for (const int from : {0, 1}) {
        OldDatabase old;
        QVERIFY(old.make(m_db->folder.path(QStringLiteral("old-%1.sqlite").arg(from)), from, true));
        QString error;
        QVERIFY2(old.open(UpgradeConnection, &error), qPrintable(error));
        {
            const QSqlDatabase db = QSqlDatabase::database(UpgradeConnection, false);
            QCOMPARE(SqlDialect::schemaVersion(db), Database::SchemaVersion);
            const QMap<QString, QStringList> columns = SqlDialect::tableColumns(db, &error);
            for (const QString &table : RowVersion::tables()) {
                QVERIFY2(columns.value(table).contains(RowVersion::column()), qPrintable(table));
                // Every existing row of each versioned table starts with row version 0: the count
                // of zeros equals the row count.
                QCOMPARE(DbTestKit::value(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 0")
                                                  .arg(table, RowVersion::column())).toInt(),
                         DbTestKit::value(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt());
            }
            QCOMPARE(DbTestKit::value(db, QStringLiteral("SELECT student_family FROM student s JOIN gruppa g"
                                                         " ON g.gruppa_id = s.gruppa_id WHERE g.gruppa_number = ?"),
                                      {QStringLiteral("5-Ж")}).toString(),
                     QStringLiteral("Ёлкина"));
            QCOMPARE(DbTestKit::value(db, QStringLiteral("SELECT f.oplata_fact_S FROM oplata_fact f JOIN oplata o"
                                                         " ON o.oplata_id = f.oplata_id WHERE o.oplata_money_total = ?"),
                                      {27000}).toInt(),
                     13500);
            // The upgraded rows take part in the check at once.
            const int id = DbTestKit::value(db, QStringLiteral("SELECT gruppa_id FROM gruppa WHERE gruppa_number = ?"),
                                            {QStringLiteral("5-Ж")}).toInt();
            auto g = GroupRegister::load(db, id);
            QVERIFY(g.has_value());
            g->number = QStringLiteral("5-З");
            // The first update with the loaded version succeeds and advances it. Repeating the
            // same g is then stale and is refused.
            QVERIFY(GroupRegister::update(db, *g));
            QVERIFY(!GroupRegister::update(db, *g, &error));
            QCOMPARE(error, RowVersion::changedText());
        }
        Database::close(UpgradeConnection);
        // Opened again, nothing is left to do.
        QVERIFY2(old.open(UpgradeConnection, &error), qPrintable(error));
        Database::close(UpgradeConnection);
    }
}

void TestRowVersion::olderFileVerifiesWithoutWriting()
{
    // Checking a file (a backup offered for restore) accepts an older one
    // and leaves it as it is; only opening it upgrades it.
    const QString path = m_db->folder.path(QStringLiteral("backup.sqlite"));
    {
        QVERIFY(DbTestKit::copyPristine(Database::Kind::Main, path));
        Database::Scratch s(path);
        for (const QString &table : RowVersion::tables())
            QVERIFY(DbTestKit::exec(s.db(), QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, RowVersion::column())));
        QVERIFY(SqlDialect::setSchemaVersion(s.db(), 1));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    QString error;
    QVERIFY2(Database::verify(path, Database::Kind::Main, &error), qPrintable(error));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // verify() accepts the older file and leaves its bytes exactly as they were.
    QCOMPARE(f.readAll(), before);
    f.close();

    // A file of a later version that lacks a column is not ours all the same.
    {
        Database::Scratch s(path);
        QVERIFY(SqlDialect::setSchemaVersion(s.db(), Database::SchemaVersion));
    }
    // With the current version stamped but the columns missing, verify() refuses and names
    // student.row_version.
    QVERIFY(!Database::verify(path, Database::Kind::Main, &error));
    QVERIFY2(error.contains(QStringLiteral("student.row_version")), qPrintable(error));
}

void TestRowVersion::newerVersionRefused()
{
    OldDatabase newer;
    // The columns are kept, so the only thing wrong is a schema version one above the program's
    // own.
    QVERIFY(newer.make(m_db->folder.path(QStringLiteral("newer.sqlite")), Database::SchemaVersion + 1, false));
    QString error;
    Database::Problem problem = Database::Problem::None;
    QVERIFY(!newer.open(UpgradeConnection, &error, &problem));
    QCOMPARE(problem, Database::Problem::NotOurs);
    QVERIFY2(error.contains(QStringLiteral("более новой версией")), qPrintable(error));
    // A refused open does not leave the connection registered.
    QVERIFY(!QSqlDatabase::contains(UpgradeConnection));
}

QTEST_GUILESS_MAIN(TestRowVersion)
#include "tst_row_version.moc"
