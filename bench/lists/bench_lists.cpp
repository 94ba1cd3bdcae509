// Trainee lists and search against the large demo register (100 000
// trainees in 5 000 groups): each answer must stay well under 50 ms.
#include "common/DataFolder.h"
#include "db/Database.h"
#include "demo/DemoGenerator.h"
#include "students/lists/GroupTraineesModel.h"
#include "students/lists/ListGroupsModel.h"
#include "students/lists/SearchResultModel.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

QList<int> g_groups;

bool prepareRegister()
{
    static QTemporaryDir dir;
    DataFolder::setRoot(dir.path());
    const QString path = dir.path() + QStringLiteral("/large.sqlite");
    QString err;
    if (!Database::create(path, Database::Kind::Main, &err)
        || !Database::open(QLatin1String(Database::MainConnection), path, Database::Kind::Main, &err)) {
        qWarning("%s", qPrintable(err));
        return false;
    }
    QSqlDatabase db = Database::main();
    if (!DemoGenerator::generate(db, DemoGenerator::large(), &err)) {
        qWarning("%s", qPrintable(err));
        return false;
    }
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT gruppa_id FROM gruppa WHERE gruppa_arhive = 0 ORDER BY gruppa_id"));
    while (q.next())
        g_groups << q.value(0).toInt();
    return !g_groups.isEmpty();
}

// Opening the lists: the current groups and the first group's trainees.
void BM_OpenLists(benchmark::State &state)
{
    ListGroupsModel groups;
    GroupTraineesModel trainees;
    for (auto _ : state) {
        groups.reload(Database::main(), state.range(0) != 0);
        trainees.reload(Database::main(), groups.groupAt(0)->id);
        benchmark::DoNotOptimize(trainees.rowCount());
    }
    state.counters["groups"] = groups.rowCount();
}
BENCHMARK(BM_OpenLists)->Arg(0)->Arg(1)->ArgName("withArchived")->Unit(benchmark::kMillisecond);

void BM_SwitchGroup(benchmark::State &state)
{
    GroupTraineesModel trainees;
    int i = 0;
    for (auto _ : state) {
        trainees.reload(Database::main(), g_groups[(i += 97) % g_groups.size()]);
        benchmark::DoNotOptimize(trainees.rowCount());
    }
}
BENCHMARK(BM_SwitchGroup)->Unit(benchmark::kMillisecond);

void BM_SearchAll(benchmark::State &state)
{
    SearchResultModel model;
    for (auto _ : state) {
        model.listAll(Database::main());
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_SearchAll)->Unit(benchmark::kMillisecond);

// A surname prefix typed in lower case: many matches, and none among the
// many trainees whose surname starts with the same letter.
void BM_SearchFamily(benchmark::State &state)
{
    const QString typed = state.range(0) == 0 ? QStringLiteral("иван") : QStringLiteral("сщ"); // a common first letter, no match
    SearchResultModel model;
    for (auto _ : state) {
        model.search(Database::main(), TraineeSearch::Field::Family, typed);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_SearchFamily)->Arg(0)->Arg(1)->ArgName("rare")->Unit(benchmark::kMillisecond);

void BM_SearchInGroup(benchmark::State &state)
{
    SearchResultModel model;
    int i = 0;
    for (auto _ : state) {
        model.search(Database::main(), TraineeSearch::Field::Name, QStringLiteral("а"), g_groups[(i += 97) % g_groups.size()]);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_SearchInGroup)->Unit(benchmark::kMillisecond);

// Typing a letter in a search field: where the first match lies.
void BM_TypeToMove(benchmark::State &state)
{
    SearchResultModel model;
    model.listAll(Database::main());
    for (auto _ : state) {
        model.listAll(Database::main());
        benchmark::DoNotOptimize(model.firstRowStartingWith(TraineeSearch::Field::Family, QStringLiteral("ю")));
    }
}
BENCHMARK(BM_TypeToMove)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!prepareRegister())
        return EXIT_FAILURE;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
