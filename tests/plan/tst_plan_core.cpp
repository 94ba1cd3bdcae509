#include "MainDbFixture.h"

#include "db/Sql.h"
#include "training/plan/PlanModel.h"
#include "training/plan/SubjectChoice.h"
#include "training/plan/TrainingPlan.h"

#include <QSqlDatabase>
#include <QtTest>

using TrainingPlan::Hours;
using TrainingPlan::SaveResult;

Q_DECLARE_METATYPE(TrainingPlan::Hours)
Q_DECLARE_METATYPE(TrainingPlan::SaveResult)

// The plan rows, their totals, the hours check and the guarded save.
class TestPlanCore : public QObject
{
    Q_OBJECT
private slots:
    void loadsByKeyInKeyOrder_data();
    void loadsByKeyInKeyOrder();
    void checkHours_data();
    void checkHours();
    void saveRoundTrip_data();
    void saveRoundTrip();
    void saveNeverOverwritesAnotherSeat_data();
    void saveNeverOverwritesAnotherSeat();
    void modelShowsRowsAndNewHours();
    void joined_data();
    void joined();
    void offeredForRegistration();
};

void TestPlanCore::loadsByKeyInKeyOrder_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("theory");
    QTest::addColumn<int>("practice");
    // Totals of the delivered plans: theory and practice over every row,
    // attestation left out; both gearbox rows of driving count.
    QTest::newRow("B") << 2 << 11 << "Основы законодательства в сфере дорожного движения" << 100 << 136;
    QTest::newRow("BE") << 5 << 5
                        << "Устройство и техническое обслуживание транспортных средств "
                           "соответствующей категории как объектов управления"
                        << 12 << 34;
    QTest::newRow("tram, no plan") << 8 << 0 << "" << 0 << 0;
    QTest::newRow("no such key") << 999 << 0 << "" << 0 << 0;
}

void TestPlanCore::loadsByKeyInKeyOrder()
{
    QFETCH(int, category);
    QFETCH(int, rows);
    QFETCH(QString, first);
    QFETCH(int, theory);
    QFETCH(int, practice);
    MainDbFixture f;
    QVERIFY(f.isValid());
    QString error;
    const auto loaded = TrainingPlan::load(f.db(), category, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(loaded->size(), rows);
    if (rows) {
        QCOMPARE(loaded->first().subject, first);
        for (int i = 1; i < loaded->size(); ++i)
            QVERIFY(loaded->at(i - 1).id < loaded->at(i).id);
    }
    QCOMPARE(TrainingPlan::totals(*loaded), (TrainingPlan::Totals { theory, practice }));
}

void TestPlanCore::checkHours_data()
{
    QTest::addColumn<QString>("theory");
    QTest::addColumn<QString>("practice");
    QTest::addColumn<QString>("attestation");
    QTest::addColumn<int>("field"); // -1 accepted
    QTest::addColumn<int>("t");
    QTest::newRow("whole numbers") << "30"
                                   << "10"
                                   << "2" << -1 << 30;
    QTest::newRow("zeros") << "0"
                           << "0"
                           << "0" << -1 << 0;
    QTest::newRow("blanks around") << " 8 "
                                   << "3"
                                   << "1" << -1 << 8;
    QTest::newRow("leading zero") << "08"
                                  << "3"
                                  << "1" << -1 << 8;
    QTest::newRow("largest") << "999"
                             << "0"
                             << "0" << -1 << 999;
    QTest::newRow("empty theory") << ""
                                  << "3"
                                  << "1" << 0 << 0;
    QTest::newRow("decimal point") << "1.5"
                                   << "3"
                                   << "1" << 0 << 0;
    QTest::newRow("decimal comma") << "8"
                                   << "2,5"
                                   << "1" << 1 << 0;
    QTest::newRow("negative") << "8"
                              << "3"
                              << "-1" << 2 << 0;
    QTest::newRow("letters") << "8"
                             << "три"
                             << "1" << 1 << 0;
    QTest::newRow("too large") << "1000"
                               << "3"
                               << "1" << 0 << 0;
    QTest::newRow("blank attestation") << "8"
                                       << "3"
                                       << "  " << 2 << 0;
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << "3"
                                        << "1" << 0 << 0;
    QTest::newRow("first fault named") << "x"
                                       << "y"
                                       << "z" << 0 << 0;
}

void TestPlanCore::checkHours()
{
    QFETCH(QString, theory);
    QFETCH(QString, practice);
    QFETCH(QString, attestation);
    QFETCH(int, field);
    QFETCH(int, t);
    const TrainingPlan::HoursCheck c = TrainingPlan::checkHours(theory, practice, attestation);
    QCOMPARE(c.field, field);
    if (field < 0) {
        QVERIFY(c.hours);
        QCOMPARE(c.hours->theory, t);
        QCOMPARE(c.hours->practice, practice.trimmed().toInt());
        QCOMPARE(c.hours->attestation, attestation.trimmed().toInt());
        QVERIFY(c.message.isEmpty());
    } else {
        QVERIFY(!c.hours);
        const QStringList names = { QStringLiteral("«Теория»"), QStringLiteral("«Практика»"),
            QStringLiteral("«Пром. аттестация»") };
        QVERIFY2(c.message.contains(names.at(field)), qPrintable(c.message));
        QVERIFY(c.message.contains(QStringLiteral("целое число")));
    }
}

void TestPlanCore::saveRoundTrip_data()
{
    QTest::addColumn<int>("planId");
    QTest::addColumn<Hours>("after");
    QTest::newRow("B, traffic law") << 10 << Hours { 32, 9, 1 };
    QTest::newRow("B, driving to zero") << 16 << Hours { 0, 0, 0 };
    QTest::newRow("C1, freight") << 91 << Hours { 999, 1, 7 };
}

void TestPlanCore::saveRoundTrip()
{
    QFETCH(int, planId);
    QFETCH(Hours, after);
    MainDbFixture f;
    QVERIFY(f.isValid());
    const int category
        = f.value("SELECT category_tc_id FROM edu_plan WHERE edu_plan_id = ?", { planId }).toInt();
    const auto before = TrainingPlan::load(f.db(), category);
    QVERIFY(before);
    const auto it
        = std::find_if(before->begin(), before->end(), [&](const auto &r) { return r.id == planId; });
    QVERIFY(it != before->end());
    QString error;
    QCOMPARE(TrainingPlan::saveHours(f.db(), planId, it->hours, after, &error), SaveResult::Saved);
    const auto reloaded = TrainingPlan::load(f.db(), category);
    QVERIFY(reloaded);
    QCOMPARE(reloaded->size(), before->size());
    for (int i = 0; i < reloaded->size(); ++i) {
        QCOMPARE(reloaded->at(i).id, before->at(i).id);
        QCOMPARE(reloaded->at(i).subject, before->at(i).subject);
        // Only the edited row changed.
        QCOMPARE(reloaded->at(i).hours, reloaded->at(i).id == planId ? after : before->at(i).hours);
    }
    // Nothing else was touched either: no row added or removed in any category.
    QCOMPARE(f.count(QStringLiteral("edu_plan")), 172);
}

void TestPlanCore::saveNeverOverwritesAnotherSeat_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<SaveResult>("result");
    QTest::addColumn<int>("theoryAfter"); // -1: the row is gone
    QTest::newRow("changed elsewhere")
        << "UPDATE edu_plan SET edu_plan_theory = 31 WHERE edu_plan_id = 10" << SaveResult::Changed << 31;
    QTest::newRow("attestation changed elsewhere")
        << "UPDATE edu_plan SET edu_plan_prom_attest = 5 WHERE edu_plan_id = 10" << SaveResult::Changed << 30;
    QTest::newRow("deleted elsewhere")
        << "DELETE FROM edu_plan WHERE edu_plan_id = 10" << SaveResult::Missing << -1;
    QTest::newRow("unchanged") << "" << SaveResult::Saved << 40;
}

void TestPlanCore::saveNeverOverwritesAnotherSeat()
{
    QFETCH(QString, meanwhile);
    QFETCH(SaveResult, result);
    QFETCH(int, theoryAfter);
    MainDbFixture f;
    QVERIFY(f.isValid());
    const Hours seen { 30, 10, 2 };
    if (!meanwhile.isEmpty())
        QVERIFY(f.exec(meanwhile));
    QCOMPARE(TrainingPlan::saveHours(f.db(), 10, seen, Hours { 40, 12, 3 }), result);
    const QVariant theory = f.value("SELECT edu_plan_theory FROM edu_plan WHERE edu_plan_id = 10");
    QCOMPARE(theory.isValid() ? theory.toInt() : -1, theoryAfter);
}

void TestPlanCore::modelShowsRowsAndNewHours()
{
    PlanModel m;
    m.setRows({ { 7, QStringLiteral("Основы управления"), QStringLiteral("базовый"), { 12, 1, 1 } },
        { 8, QStringLiteral("Квалификационный экзамен"), QStringLiteral("Квалификационный экзамен"),
            { 2, 2, 0 } } });
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(m.columnCount(), 5);
    const QStringList headers = { QStringLiteral("Предмет"), QStringLiteral("Цикл"), QStringLiteral("Теория"),
        QStringLiteral("Практика"), QStringLiteral("Промежуточная аттестация") };
    for (int c = 0; c < 5; ++c)
        QCOMPARE(m.headerData(c, Qt::Horizontal).toString(), headers.at(c));
    QCOMPARE(m.index(1, PlanModel::Cycle).data().toString(), QStringLiteral("Квалификационный экзамен"));
    QCOMPARE(m.index(0, PlanModel::Attestation).data().toInt(), 1);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    m.setHours(0, { 14, 0, 2 });
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m.index(0, PlanModel::Theory).data().toInt(), 14);
    QCOMPARE(m.index(0, PlanModel::Practice).data().toInt(), 0);
    QCOMPARE(m.index(1, PlanModel::Theory).data().toInt(), 2);
    m.setHours(5, { 1, 1, 1 }); // out of range: nothing happens
    QCOMPARE(changed.size(), 1);
}

void TestPlanCore::joined_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << QStringList() << QString();
    QTest::newRow("one") << QStringList { QStringLiteral("Первая помощь") }
                         << QStringLiteral("«Первая помощь» ");
    QTest::newRow("two") << QStringList { QStringLiteral("A"), QStringLiteral("B") }
                         << QStringLiteral("«A», «B» ");
    QTest::newRow("three, comma inside a name")
        << QStringList { QStringLiteral("A, часть 1"), QStringLiteral("B"), QStringLiteral("C") }
        << QStringLiteral("«A, часть 1», «B», «C» ");
}

void TestPlanCore::joined()
{
    QFETCH(QStringList, ticked);
    QFETCH(QString, text);
    QCOMPARE(SubjectChoice::joined(ticked), text);
}

void TestPlanCore::offeredForRegistration()
{
    const QStringList all = {
        QStringLiteral("Основы законодательства в сфере дорожного движения"),
        QStringLiteral("Первая помощь при дорожно-транспортном происшествии"),
        QStringLiteral("Вождение транспортных средств категории «B» (с механической трансмиссией)"),
        QStringLiteral("Вождение транспортных средств категории «B» (с автоматической трансмиссией)"),
        QStringLiteral("Вождение (с механической или автоматической трансмиссией)"),
        QStringLiteral("Квалификационный экзамен"),
        QStringLiteral("Устройство и техническое обслуживание транспортных средств"),
    };
    QCOMPARE(SubjectChoice::offeredForRegistration(all), (QStringList { all.at(0), all.at(4), all.at(6) }));
}

QTEST_GUILESS_MAIN(TestPlanCore)
#include "tst_plan_core.moc"
