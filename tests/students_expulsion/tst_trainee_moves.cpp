/*
 * Checks the trainee operations of TraineeMoves (expel, restore, transfer, copy, target lists and
 * group occupancy) against a fresh ExpulsionFixture database built for every test row. Each test
 * adds trainees and groups through the fixture, records the rows or a whole-database snapshot,
 * calls one TraineeMoves function and then compares the new state with the record. Success cases
 * check exactly which columns change and that row_version goes up by one. Refusal and mid-way
 * failure cases check that the error text is filled in and that the snapshot is unchanged, so no
 * partial write survives.
 */
#include "ExpulsionFixture.h"

#include "students/expulsion/TraineeMoves.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Keeps only the group numbers, in the order the function returned them, so a whole target list
// can be compared with one QCOMPARE.
QStringList numbers(const QList<TraineeMoves::GroupChoice> &groups)
{
    QStringList out;
    for (const TraineeMoves::GroupChoice &g : groups)
        out << g.number;
    return out;
}

// The columns a copy carries over unchanged.
const QStringList Carried { QStringLiteral("student_family"), QStringLiteral("student_name"),
    QStringLiteral("student_otchestvo"), QStringLiteral("student_med_date"),
    QStringLiteral("student_med_akpp"), QStringLiteral("student_sot_phone"),
    QStringLiteral("student_work_phone"), QStringLiteral("student_email"),
    QStringLiteral("student_education"), QStringLiteral("student_job"), QStringLiteral("student_note"),
    QStringLiteral("student_birth_reg"), QStringLiteral("student_med_reg"), QStringLiteral("student_med_cat"),
    QStringLiteral("student_snils"), QStringLiteral("student_about"), QStringLiteral("student_doc_kod"),
    QStringLiteral("student_birthday"), QStringLiteral("student_sex"), QStringLiteral("student_nationality"),
    QStringLiteral("student_birth_place"), QStringLiteral("student_live_region"),
    QStringLiteral("student_live_raion"), QStringLiteral("student_live_punkt"),
    QStringLiteral("student_live_street"), QStringLiteral("student_live_dom"),
    QStringLiteral("student_live_korpus"), QStringLiteral("student_live_kvartira"),
    QStringLiteral("student_doc_type"), QStringLiteral("student_doc_series"),
    QStringLiteral("student_doc_number"), QStringLiteral("student_doc_org"),
    QStringLiteral("student_doc_date"), QStringLiteral("student_med_org"),
    QStringLiteral("student_med_number") };

// A row of table without its key column.
QVariantMap withoutKey(QVariantMap row, const QString &key)
{
    // Drops the key column so that a copied row, which has a new key, can be compared field by
    // field with its source row.
    row.remove(key);
    return row;
}

using Operation = std::function<bool(ExpulsionFixture &, int student)>;
using Injection = QString; // statements that make the operation fail half-way

} // namespace

// Registers the std::function type with Qt's meta-type system, which QTest::addColumn<Operation>
// and QFETCH need in failureHalfWayChangesNothing.
Q_DECLARE_METATYPE(Operation)

class TestTraineeMoves : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and before every data row, so each row starts
    // from a new database. The isValid check stops the row early if the fixture could not be
    // built.
    void init()
    {
        m_db = std::make_unique<ExpulsionFixture>();
        QVERIFY(m_db->isValid());
    }
    // Destroying the fixture after each row keeps one row's trainees, triggers or dropped tables
    // from reaching the next row.
    void cleanup() { m_db.reset(); }

    void expelAndRestoreRows_data();
    void expelAndRestoreRows();
    void transferTargetsLeaveOutOwnAndArchivedGroups();
    void occupancy_data();
    void occupancy();
    void transferMovesRowAndPhotograph_data();
    void transferMovesRowAndPhotograph();
    void transferRefusals_data();
    void transferRefusals();
    void copyHasItsOwnRows_data();
    void copyHasItsOwnRows();
    void copyPhotograph_data();
    void copyPhotograph();
    void copyChecksBeforeWriting_data();
    void copyChecksBeforeWriting();
    void failureHalfWayChangesNothing_data();
    void failureHalfWayChangesNothing();

private:
    // Owned database fixture. It is recreated by init and released by cleanup, so it is only valid
    // inside a test slot.
    std::unique_ptr<ExpulsionFixture> m_db;
};

// Rows give the trainee's deleted flag and reason before the call, the operation, and the expected
// flag and reason afterwards. The reason is always expected as an empty string, never a null
// value.
void TestTraineeMoves::expelAndRestoreRows_data()
{
    QTest::addColumn<bool>("deletedBefore");
    QTest::addColumn<QString>("whyBefore");
    QTest::addColumn<bool>("expel"); // else restore
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("deletedAfter");
    QTest::addColumn<QString>("whyAfter");

    QTest::newRow("expel with reason")
        << false << QString() << true << QStringLiteral("Переезд в другой город") << 1
        << QStringLiteral("Переезд в другой город");
    QTest::newRow("expel trims") << false << QString() << true << QStringLiteral("  Болезнь\n") << 1
                                 << QStringLiteral("Болезнь");
    QTest::newRow("expel without reason")
        << false << QString() << true << QString() << 1 << QStringLiteral("");
    QTest::newRow("expel again replaces reason")
        << true << QStringLiteral("Неуплата") << true << QStringLiteral("По собственному желанию") << 1
        << QStringLiteral("По собственному желанию");
    // Restoring clears the reason even when the trainee was expelled on graduation, as the last
    // row checks.
    QTest::newRow("restore empties reason")
        << true << QStringLiteral("Неуплата") << false << QString() << 0 << QStringLiteral("");
    QTest::newRow("restore a graduate") << true << QStringLiteral("В связи с окончанием обучения") << false
                                        << QString() << 0 << QStringLiteral("");
}

void TestTraineeMoves::expelAndRestoreRows()
{
    QFETCH(bool, deletedBefore);
    QFETCH(QString, whyBefore);
    QFETCH(bool, expel);
    QFETCH(QString, reason);
    QFETCH(int, deletedAfter);
    QFETCH(QString, whyAfter);

    ExpulsionFixture::Trainee t;
    t.deleted = deletedBefore;
    t.why = whyBefore;
    // A second trainee in the same group shows that the update touches only the row with the given
    // id.
    const int id = m_db->addTrainee(m_db->groupA, t);
    const int other = m_db->addTrainee(m_db->groupA, ExpulsionFixture::named(QStringLiteral("Ершов")));
    const QVariantMap before = m_db->student(id);
    const QVariantMap otherBefore = m_db->student(other);

    QString error;
    // Expel and restore both return false on failure and fill the error text, which QVERIFY2 then
    // prints.
    QVERIFY2(expel ? TraineeMoves::expel(m_db->db(), id, reason, &error)
                   : TraineeMoves::restore(m_db->db(), id, &error),
        qPrintable(error));

    QVariantMap after = m_db->student(id);
    QCOMPARE(after.value(QStringLiteral("student_deleted")).toInt(), deletedAfter);
    QCOMPARE(after.value(QStringLiteral("student_del_why")).toString(), whyAfter);
    QVERIFY(!after.value(QStringLiteral("student_del_why")).isNull());
    // Nothing else of the row and nothing of another trainee changes.
    QVariantMap rest = before;
    // Removing the two expected changes from both maps means the remaining comparison covers every
    // other column of the row.
    rest.remove(QStringLiteral("student_deleted"));
    rest.remove(QStringLiteral("student_del_why"));
    after.remove(QStringLiteral("student_deleted"));
    after.remove(QStringLiteral("student_del_why"));
    // The row version moves on, so an edit opened before on another seat is refused.
    QCOMPARE(after.take(QStringLiteral("row_version")).toInt(), rest.take(QStringLiteral("row_version")).toInt() + 1);
    QCOMPARE(after, rest);
    QCOMPARE(m_db->student(other), otherBefore);
}

void TestTraineeMoves::transferTargetsLeaveOutOwnAndArchivedGroups()
{
    // This group is added after the fixture's own groups, and the expected lists show it coming
    // last.
    const int later = m_db->addGroup(QStringLiteral("01-А"));
    QString error;
    const auto transferA = TraineeMoves::transferTargets(m_db->db(), m_db->groupA, &error);
    QVERIFY2(transferA, qPrintable(error));
    // From group 12-B, transfer targets leave out 12-B itself and the archived group Архив-7. That
    // leaves 13/В and then the new group.
    QCOMPARE(numbers(*transferA), (QStringList { QStringLiteral("13/В"), QStringLiteral("01-А") }));
    QCOMPARE(transferA->last().id, later);
    const auto transferLater = TraineeMoves::transferTargets(m_db->db(), later, &error);
    // A null result would make this dereference crash, so the call is expected to succeed for the
    // new group as well.
    QCOMPARE(numbers(*transferLater), (QStringList { QStringLiteral("12-B"), QStringLiteral("13/В") }));
    // A copy may go to an archived group, never to its own.
    const auto copyB = TraineeMoves::copyTargets(m_db->db(), m_db->groupB, &error);
    // Copy targets keep the archived group but still leave out 13/В, the source group.
    QCOMPARE(numbers(*copyB),
        (QStringList { QStringLiteral("12-B"), QStringLiteral("Архив-7"), QStringLiteral("01-А") }));
}

void TestTraineeMoves::occupancy_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("studying");
    QTest::addColumn<int>("expelled");
    QTest::addColumn<bool>("full");

    // A limit of 0 means no limit, so 30 studying trainees are not full. With a limit of 3, 2
    // trainees leave room and 3 trainees make the group full.
    QTest::newRow("no limit") << 0 << 30 << 0 << false;
    QTest::newRow("room left") << 3 << 2 << 0 << false;
    QTest::newRow("at the limit") << 3 << 3 << 0 << true;
    QTest::newRow("over the limit") << 2 << 3 << 0 << true;
    // Four expelled trainees plus two studying would pass the limit of 3, but only the two
    // studying ones count, so the group is not full.
    QTest::newRow("expelled take no place") << 3 << 2 << 4 << false;
    QTest::newRow("empty group of one") << 1 << 0 << 0 << false;
}

void TestTraineeMoves::occupancy()
{
    QFETCH(int, max);
    QFETCH(int, studying);
    QFETCH(int, expelled);
    QFETCH(bool, full);

    // The limit is set directly in gruppa_max for group 13/В before any trainee is added.
    QVERIFY(m_db->exec(
        QStringLiteral("UPDATE gruppa SET gruppa_max = ? WHERE gruppa_id = ?"), { max, m_db->groupB }));
    for (int i = 0; i < studying; ++i)
        m_db->addTrainee(m_db->groupB);
    ExpulsionFixture::Trainee gone;
    gone.deleted = true;
    gone.why = QStringLiteral("Неуплата");
    for (int i = 0; i < expelled; ++i)
        m_db->addTrainee(m_db->groupB, gone);
    m_db->addTrainee(m_db->groupA); // another group's trainee counts there only

    QString error;
    const auto o = TraineeMoves::occupancy(m_db->db(), m_db->groupB, &error);
    QVERIFY2(o, qPrintable(error));
    QCOMPARE(o->number, QStringLiteral("13/В"));
    QCOMPARE(o->max, max);
    QCOMPARE(o->studying, studying);
    // full() is computed from max and studying. The data rows fix its rule: false when max is 0,
    // otherwise true once studying reaches max.
    QCOMPARE(o->full(), full);
}

void TestTraineeMoves::transferMovesRowAndPhotograph_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("namesakeInTarget");
    QTest::addColumn<QVariant>("photoAfter"); // null: no photograph

    // Rows give the photo name, whether its file exists in the source group, whether a file of the
    // same name is already in the target, and the expected stored name.
    const QString name = QStringLiteral("Воронцова_Елена_Игоревна.jpg");
    QTest::newRow("photograph moves") << name << true << false << QVariant(name);
    QTest::newRow("namesake keeps its file")
        << name << true << true << QVariant(QStringLiteral("Воронцова_Елена_Игоревна_2.jpg"));
    // A QVariant holding a null QString matches what the student table gives back for NULL. A
    // missing file therefore clears the photo column rather than keeping a dangling name.
    QTest::newRow("missing file is forgotten")
        << name << false << false << QVariant(QMetaType(QMetaType::QString));
    QTest::newRow("no photograph") << QString() << false << false << QVariant(QMetaType(QMetaType::QString));
}

void TestTraineeMoves::transferMovesRowAndPhotograph()
{
    QFETCH(QString, photo);
    QFETCH(bool, fileThere);
    QFETCH(bool, namesakeInTarget);
    QFETCH(QVariant, photoAfter);

    ExpulsionFixture::Trainee t;
    t.photo = photo;
    const int id = m_db->addTrainee(m_db->groupA, t);
    // Photos are stored per group number, so the same file name resolves to different paths in
    // 12-B and 13/В.
    const QString oldFile = StudentPhoto::filePath(QStringLiteral("12-B"), photo);
    // Removing the file simulates a lost photograph. The QVERIFY also proves the fixture wrote the
    // file when the trainee was added.
    if (!fileThere && !photo.isEmpty())
        QVERIFY(QFile::remove(oldFile));
    // A file that is already in the target must survive. The expected name for the moved file then
    // gets the _2 suffix.
    if (namesakeInTarget)
        ExpulsionFixture::writePhoto(QStringLiteral("13/В"), photo, "namesake");
    const QVariantMap before = m_db->student(id);
    const QStringList plans = m_db->dump(QStringLiteral("oplata"));

    QString error;
    QVERIFY2(TraineeMoves::transfer(m_db->db(), id, m_db->groupB, &error), qPrintable(error));

    QVariantMap after = m_db->student(id);
    QCOMPARE(after.value(QStringLiteral("gruppa_id")).toInt(), m_db->groupB);
    QCOMPARE(after.value(QStringLiteral("student_photo")), photoAfter);
    // QVariant compares a null QString and an empty QString as equal, so nullness needs its own
    // check.
    QCOMPARE(after.value(QStringLiteral("student_photo")).isNull(), photoAfter.isNull());
    if (!photoAfter.isNull()) {
        // The moved file must still hold the bytes the fixture wrote for this trainee, and the old
        // path must be gone, so the file is moved and not copied.
        QCOMPARE(
            ExpulsionFixture::read(StudentPhoto::filePath(QStringLiteral("13/В"), photoAfter.toString())),
            QByteArray("Воронцова"));
        QVERIFY(!QFileInfo::exists(oldFile));
    }
    if (namesakeInTarget)
        QCOMPARE(ExpulsionFixture::read(StudentPhoto::filePath(QStringLiteral("13/В"), photo)),
            QByteArray("namesake"));
    // The rest of the row and the plan stay as they were.
    QVariantMap rest = before;
    // gruppa_id and student_photo are the only columns a transfer is allowed to change besides
    // row_version.
    for (const char *c : { "gruppa_id", "student_photo" }) {
        rest.remove(QString::fromUtf8(c));
        after.remove(QString::fromUtf8(c));
    }
    QCOMPARE(after.take(QStringLiteral("row_version")).toInt(), rest.take(QStringLiteral("row_version")).toInt() + 1);
    QCOMPARE(after, rest);
    // A transfer must leave the payment table exactly as it was, row for row.
    QCOMPARE(m_db->dump(QStringLiteral("oplata")), plans);
}

void TestTraineeMoves::transferRefusals_data()
{
    // The fourth row passes "other", which the code below maps to group 13/В, a valid target.
    QTest::addColumn<QString>("target"); // "own", "archived", "missing"
    QTest::addColumn<bool>("missingTrainee");

    QTest::newRow("own group") << QStringLiteral("own") << false;
    QTest::newRow("archived group") << QStringLiteral("archived") << false;
    QTest::newRow("deleted group") << QStringLiteral("missing") << false;
    // The target here is valid, so the refusal must come from the trainee row having been deleted
    // before the call.
    QTest::newRow("deleted trainee") << QStringLiteral("other") << true;
}

void TestTraineeMoves::transferRefusals()
{
    QFETCH(QString, target);
    QFETCH(bool, missingTrainee);

    ExpulsionFixture::Trainee t;
    t.photo = QStringLiteral("фото.png");
    int id = m_db->addTrainee(m_db->groupA, t);
    if (missingTrainee) {
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM student WHERE student_id = ?"), { id }));
    }
    // 4242 is used as a group id that the fixture never creates.
    const int group = target == QLatin1String("own") ? m_db->groupA
        : target == QLatin1String("archived")        ? m_db->archived
        : target == QLatin1String("missing")         ? 4242
                                                     : m_db->groupB;
    // The whole-database snapshot must be equal after the refused call, so nothing may be written
    // before a check fails.
    const QStringList before = m_db->snapshot();
    QString error;
    QVERIFY(!TraineeMoves::transfer(m_db->db(), id, group, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(m_db->snapshot(), before);
}

void TestTraineeMoves::copyHasItsOwnRows_data()
{
    QTest::addColumn<bool>("licence");
    QTest::addColumn<bool>("representative");
    QTest::addColumn<int>("price");
    QTest::addColumn<QDate>("payDate");

    // 9999999 is the largest seven-digit price and is accepted. 10000000 is refused in
    // copyChecksBeforeWriting. A price of 0 is accepted too.
    QTest::newRow("first licence, adult") << false << false << 38000 << QDate(2026, 12, 20);
    QTest::newRow("previous licence") << true << false << 15500 << QDate(2027, 1, 31);
    QTest::newRow("minor with representative") << false << true << 9999999 << QDate(2026, 12, 13);
    QTest::newRow("both, free of charge") << true << true << 0 << QDate(2026, 2, 28);
}

void TestTraineeMoves::copyHasItsOwnRows()
{
    QFETCH(bool, licence);
    QFETCH(bool, representative);
    QFETCH(int, price);
    QFETCH(QDate, payDate);

    ExpulsionFixture::Trainee t;
    t.licence = licence;
    t.representative = representative;
    const int source = m_db->addTrainee(m_db->groupA, t);
    const QVariantMap before = m_db->student(source);
    const int studentsBefore = m_db->count(QStringLiteral("student"));

    QString error;
    // The copy goes to the archived group, which copyTargets allows even though transfer refuses
    // it.
    const TraineeMoves::CopyResult r
        = TraineeMoves::copy(m_db->db(), { source, m_db->archived, price, payDate }, &error);
    // A studentId of 0 means failure. Any positive id is the new row's key.
    QVERIFY2(r.studentId > 0, qPrintable(error));
    QVERIFY(!r.photoFailed);
    QCOMPARE(m_db->count(QStringLiteral("student")), studentsBefore + 1);
    QCOMPARE(m_db->student(source), before); // the source stays as it was

    const QVariantMap copy = m_db->student(r.studentId);
    // Every column listed in Carried must match the source exactly. QVERIFY2 prints the failing
    // column name.
    for (const QString &c : Carried)
        QVERIFY2(copy.value(c) == before.value(c), qPrintable(c));
    QCOMPARE(copy.value(QStringLiteral("gruppa_id")).toInt(), m_db->archived);
    // Apart from the carried columns, the copy gets fixed starting values rather than the source's
    // values.
    QCOMPARE(copy.value(QStringLiteral("diploma_id")).toInt(), 1);
    QCOMPARE(copy.value(QStringLiteral("student_trenager")).toInt(), 0);
    QCOMPARE(copy.value(QStringLiteral("student_deleted")).toInt(), 0);
    QVERIFY(copy.value(QStringLiteral("student_del_why")).isNull());
    QCOMPARE(copy.value(QStringLiteral("gibdd_id")).toInt(), -1);

    // Its own plan in one part with its payment record.
    const int plan = copy.value(QStringLiteral("oplata_id")).toInt();
    QCOMPARE(plan, r.oplataId);
    // The copy must get a new payment plan, not share the source's. The checks that follow fix the
    // plan as one part holding the full price, with exactly one payment record and one trainee.
    QVERIFY(plan != before.value(QStringLiteral("oplata_id")).toInt());
    const QVariantMap oplata = m_db->row(QStringLiteral("oplata"), QStringLiteral("oplata_id"), plan);
    QCOMPARE(oplata.value(QStringLiteral("oplata_money_total")).toInt(), price);
    QCOMPARE(oplata.value(QStringLiteral("oplata_num")).toInt(), 1);
    QCOMPARE(oplata.value(QStringLiteral("oplata_end_date")).toDateTime().date(), payDate);
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT COUNT(*) FROM oplata_fact WHERE oplata_id = ?"), { plan }).toInt(),
        1);
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT COUNT(*) FROM student WHERE oplata_id = ?"), { plan }).toInt(), 1);

    // Previous licence and representative: copies under new keys, or none.
    const int oldLicence = before.value(QStringLiteral("prichina_zameny_id")).toInt();
    const int newLicence = copy.value(QStringLiteral("prichina_zameny_id")).toInt();
    if (licence) {
        // A value of 1 in prichina_zameny_id stands for no previous licence, as the else branch
        // shows. A copied licence is a new row with a higher key and the same contents.
        QVERIFY(newLicence > 1 && newLicence != oldLicence);
        const QString key = QStringLiteral("prichina_zameny_id");
        QCOMPARE(withoutKey(m_db->row(QStringLiteral("prichina_zameny"), key, newLicence), key),
            withoutKey(m_db->row(QStringLiteral("prichina_zameny"), key, oldLicence), key));
    } else {
        QCOMPARE(newLicence, 1);
    }
    const QVariant oldParent = before.value(QStringLiteral("roditel_id"));
    const QVariant newParent = copy.value(QStringLiteral("roditel_id"));
    // A copied representative is a new roditel row with the same fields. Without a representative
    // the column stays NULL.
    if (representative) {
        QVERIFY(newParent.toInt() > 0 && newParent.toInt() != oldParent.toInt());
        const QString key = QStringLiteral("roditel_id");
        QCOMPARE(withoutKey(m_db->row(QStringLiteral("roditel"), key, newParent.toInt()), key),
            withoutKey(m_db->row(QStringLiteral("roditel"), key, oldParent.toInt()), key));
    } else {
        QVERIFY(newParent.isNull());
    }
    // Counts trainees per representative and takes the largest group. A result of 1 means the
    // source and the copy do not share a representative row, and 0 is expected when no trainee has
    // one.
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM student WHERE roditel_id > 0"
                                        " GROUP BY roditel_id ORDER BY 1 DESC"))
                 .toInt(),
        representative ? 1 : 0);
    // Same check for licence rows: a result of 1 proves each licence row belongs to one trainee
    // only.
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM student WHERE prichina_zameny_id > 1"
                                        " GROUP BY prichina_zameny_id ORDER BY 1 DESC"))
                 .toInt(),
        licence ? 1 : 0);
}

void TestTraineeMoves::copyPhotograph_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("namesakeInTarget");
    QTest::addColumn<bool>("photoFailed");
    QTest::addColumn<QVariant>("copyPhoto");

    const QString name = QStringLiteral("Воронцова_Елена_Игоревна.png");
    // The photo file is copied into the target group under the same name, and the source keeps its
    // own file.
    QTest::newRow("copied alongside") << true << false << false << QVariant(name);
    QTest::newRow("never overwrites")
        << true << true << false << QVariant(QStringLiteral("Воронцова_Елена_Игоревна_2.png"));
    // If the source file is absent, the trainee row is still copied. photoFailed reports the photo
    // problem, and the copy's photo column is NULL.
    QTest::newRow("missing file reported")
        << false << false << true << QVariant(QMetaType(QMetaType::QString));
}

void TestTraineeMoves::copyPhotograph()
{
    QFETCH(bool, fileThere);
    QFETCH(bool, namesakeInTarget);
    QFETCH(bool, photoFailed);
    QFETCH(QVariant, copyPhoto);

    ExpulsionFixture::Trainee t;
    t.photo = QStringLiteral("Воронцова_Елена_Игоревна.png");
    const int source = m_db->addTrainee(m_db->groupA, t);
    const QString sourceFile = StudentPhoto::filePath(QStringLiteral("12-B"), t.photo);
    if (!fileThere)
        QVERIFY(QFile::remove(sourceFile));
    if (namesakeInTarget)
        ExpulsionFixture::writePhoto(QStringLiteral("13/В"), t.photo, "namesake");

    QString error;
    const TraineeMoves::CopyResult r
        = TraineeMoves::copy(m_db->db(), { source, m_db->groupB, 30000, QDate(2026, 12, 20) }, &error);
    QVERIFY2(r.studentId > 0, qPrintable(error)); // the record is copied in every case
    QCOMPARE(r.photoFailed, photoFailed);
    const QVariant stored = m_db->student(r.studentId).value(QStringLiteral("student_photo"));
    QCOMPARE(stored.isNull(), copyPhoto.isNull());
    QCOMPARE(stored, copyPhoto);
    if (!copyPhoto.isNull())
        QCOMPARE(ExpulsionFixture::read(StudentPhoto::filePath(QStringLiteral("13/В"), copyPhoto.toString())),
            QByteArray("Воронцова"));
    if (namesakeInTarget)
        QCOMPARE(ExpulsionFixture::read(StudentPhoto::filePath(QStringLiteral("13/В"), t.photo)),
            QByteArray("namesake"));
    QCOMPARE(QFileInfo::exists(sourceFile), fileThere); // the source keeps its file
    // The source row's photo name is never renamed, even when the target needed a suffixed name.
    QCOMPARE(m_db->student(source).value(QStringLiteral("student_photo")).toString(), t.photo);
}

void TestTraineeMoves::copyChecksBeforeWriting_data()
{
    // Each row sets exactly one bad input, so every check must fire on its own before anything is
    // written.
    QTest::addColumn<QString>("student"); // "ok", "zero", "missing"
    QTest::addColumn<QString>("group"); // "other", "own", "zero", "missing"
    QTest::addColumn<int>("price");
    QTest::addColumn<QDate>("payDate");

    const QDate d(2026, 12, 20);
    QTest::newRow("no trainee") << QStringLiteral("zero") << QStringLiteral("other") << 100 << d;
    QTest::newRow("deleted trainee") << QStringLiteral("missing") << QStringLiteral("other") << 100 << d;
    QTest::newRow("no group") << QStringLiteral("ok") << QStringLiteral("zero") << 100 << d;
    QTest::newRow("deleted group") << QStringLiteral("ok") << QStringLiteral("missing") << 100 << d;
    QTest::newRow("own group") << QStringLiteral("ok") << QStringLiteral("own") << 100 << d;
    QTest::newRow("negative price") << QStringLiteral("ok") << QStringLiteral("other") << -1 << d;
    // 10000000 has eight digits and is refused, while 9999999 is accepted in copyHasItsOwnRows.
    QTest::newRow("eight digits") << QStringLiteral("ok") << QStringLiteral("other") << 10000000 << d;
    // A default-constructed QDate is invalid and stands for a missing payment date.
    QTest::newRow("no date") << QStringLiteral("ok") << QStringLiteral("other") << 100 << QDate();
}

void TestTraineeMoves::copyChecksBeforeWriting()
{
    QFETCH(QString, student);
    QFETCH(QString, group);
    QFETCH(int, price);
    QFETCH(QDate, payDate);

    ExpulsionFixture::Trainee t;
    t.licence = true;
    t.representative = true;
    t.photo = QStringLiteral("фото.png");
    // The trainee has a licence, a representative and a photo, so a check that ran too late would
    // leave extra rows or files behind.
    int id = m_db->addTrainee(m_db->groupA, t);
    // Id 0 is tested apart from a deleted row, because no trainee ever gets key 0.
    if (student == QLatin1String("zero"))
        id = 0;
    if (student == QLatin1String("missing"))
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM student WHERE student_id = ?"), { id }));
    const int target = group == QLatin1String("other") ? m_db->groupB
        : group == QLatin1String("own")                ? m_db->groupA
        : group == QLatin1String("missing")            ? 4242
                                                       : 0;
    const QStringList before = m_db->snapshot();
    QString error;
    const TraineeMoves::CopyResult r = TraineeMoves::copy(m_db->db(), { id, target, price, payDate }, &error);
    // On refusal both ids in CopyResult stay 0 and the error text is set.
    QCOMPARE(r.studentId, 0);
    QCOMPARE(r.oplataId, 0);
    QVERIFY(!error.isEmpty());
    QCOMPARE(m_db->snapshot(), before);
}

void TestTraineeMoves::failureHalfWayChangesNothing_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("injection");

    // Each lambda reduces one operation to a success flag. Copy counts as success only when it
    // returns a positive studentId.
    const Operation expel = [](ExpulsionFixture &f, int id) {
        return TraineeMoves::expel(f.db(), id, QStringLiteral("Неуплата"));
    };
    const Operation restore = [](ExpulsionFixture &f, int id) { return TraineeMoves::restore(f.db(), id); };
    const Operation transfer
        = [](ExpulsionFixture &f, int id) { return TraineeMoves::transfer(f.db(), id, f.groupB); };
    const Operation copy = [](ExpulsionFixture &f, int id) {
        return TraineeMoves::copy(f.db(), { id, f.groupB, 30000, QDate(2026, 12, 20) }).studentId > 0;
    };
    // The trigger aborts every UPDATE on student. Expel, restore and transfer all update that
    // table and therefore fail at their write.
    const QString failUpdate = QStringLiteral(
        "CREATE TRIGGER fail BEFORE UPDATE ON student BEGIN SELECT RAISE(ABORT, 'сбой записи'); END");
    QTest::newRow("expel") << expel << failUpdate;
    QTest::newRow("restore") << restore << failUpdate;
    QTest::newRow("transfer") << transfer << failUpdate;
    // The copy's second statement (the payment record), a later one (the
    // licence copy), a missing table and the last statement (the trainee).
    QTest::newRow("copy: payment record") << copy
                                          << QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON oplata_fact"
                                                            " BEGIN SELECT RAISE(ABORT, 'сбой записи'); END");
    QTest::newRow("copy: previous licence")
        << copy
        << QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON prichina_zameny"
                          " BEGIN SELECT RAISE(ABORT, 'сбой записи'); END");
    // Dropping the roditel table makes copying the representative fail, because the table no
    // longer exists.
    QTest::newRow("copy: representative gone") << copy << QStringLiteral("DROP TABLE roditel");
    QTest::newRow("copy: trainee row") << copy
                                       << QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON student"
                                                         " BEGIN SELECT RAISE(ABORT, 'сбой записи'); END");
}

void TestTraineeMoves::failureHalfWayChangesNothing()
{
    QFETCH(Operation, operation);
    QFETCH(QString, injection);

    ExpulsionFixture::Trainee t;
    t.licence = true;
    t.representative = true;
    t.photo = QStringLiteral("Воронцова_Елена_Игоревна.png");
    // The trainee starts expelled with a reason, so both restore and a new expel would change the
    // row if their write went through.
    t.deleted = true;
    t.why = QStringLiteral("Болезнь");
    const int id = m_db->addTrainee(m_db->groupA, t);
    // A trainee in the target group makes sure the snapshot covers rows the operation must not
    // touch.
    m_db->addTrainee(m_db->groupB, ExpulsionFixture::named(QStringLiteral("Ершов")));
    // The injection runs before the snapshot, so the trigger or the dropped table is already part
    // of the expected state.
    QVERIFY(m_db->exec(injection));
    const QStringList before = m_db->snapshot();
    // The operation must report failure, and the equal snapshot shows that its earlier writes were
    // rolled back.
    QVERIFY(!operation(*m_db, id));
    QCOMPARE(m_db->snapshot(), before);
}

// Builds a main() that creates a QCoreApplication without a GUI and runs every private slot.
QTEST_GUILESS_MAIN(TestTraineeMoves)
#include "tst_trainee_moves.moc"
