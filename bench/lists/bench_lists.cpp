// Trainee lists and search against the large demo register (100 000
// trainees in 5 000 groups): each answer must stay well under 50 ms.
// Runs on a file, and then again on the server that TARVELIN_TEST_PG names
// (postgresql://user@host/db), in a database of its own made and dropped there.
#include "common/DataFolder.h"
#include "db/Database.h"
#include "db/ServerAddress.h"
#include "db/Sql.h"
#include "demo/DemoGenerator.h"
#include "students/lists/GroupTraineesModel.h"
#include "students/lists/ListGroupsModel.h"
#include "students/lists/SearchResultModel.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

QList<int> g_groups;

bool fill()
{
    QSqlDatabase db = Database::main();
    QString err;
    if (!DemoGenerator::generate(db, DemoGenerator::large(), &err)) {
        qWarning("%s", qPrintable(err));
        return false;
    }
    g_groups.clear();
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT gruppa_id FROM gruppa WHERE gruppa_arhive = 0 ORDER BY gruppa_id"));
    while (q.next())
        g_groups << q.value(0).toInt();
    return !g_groups.isEmpty();
}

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
    return fill();
}

// The server's administration database (the one TARVELIN_TEST_PG names),
// where the benchmark's own database is made and dropped.
const char *const AdminConnection = "bench_admin";

bool admin(const ServerAddress &server, const QString &statement)
{
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(AdminConnection), false);
    if (!db.isValid())
        db = Database::addServerConnection(QLatin1String(AdminConnection), server);
    QString err;
    if ((!db.isOpen() && !db.open()) || !Sql::exec(db, statement, {}, &err)) {
        qWarning("%s %s", qPrintable(statement), qPrintable(err.isEmpty() ? db.lastError().text() : err));
        return false;
    }
    return true;
}

std::optional<ServerAddress> prepareServerRegister(const ServerAddress &server)
{
    g_groups.clear();
    ServerAddress own = server;
    own.database = QStringLiteral("tarvelin_bench_%1").arg(QCoreApplication::applicationPid());
    if (!admin(server, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(own.database))
        || !admin(server, QStringLiteral("CREATE DATABASE %1").arg(own.database)))
        return std::nullopt;
    QString err;
    if (!Database::createOnServer(own, &err)
        || !Database::openServer(QLatin1String(Database::MainConnection), own, &err)) {
        qWarning("%s", qPrintable(err));
        return own;
    }
    fill(); // on failure no groups: the caller sees it
    return own;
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

// The benchmark library runs its list once per process: the server's run
// is a second process of this program, told by TARVELIN_BENCH_ENGINE.
int runOnServer(const QString &pg)
{
    QString err;
    const std::optional<ServerAddress> server = ServerAddress::parse(pg, &err);
    if (!server) {
        qWarning("TARVELIN_TEST_PG: %s", qPrintable(err));
        return EXIT_FAILURE;
    }
    std::fputs("Engine: PostgreSQL (server)\n", stderr);
    const std::optional<ServerAddress> own = prepareServerRegister(*server);
    int status = EXIT_FAILURE;
    if (own && Database::main().isOpen() && !g_groups.isEmpty()) {
        benchmark::RunSpecifiedBenchmarks();
        status = EXIT_SUCCESS;
    }
    Database::close(QLatin1String(Database::MainConnection));
    if (own)
        admin(*server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(own->database));
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    benchmark::Initialize(&argc, argv);
    const QString pg = qEnvironmentVariable("TARVELIN_TEST_PG");
    int status = EXIT_SUCCESS;
    if (qEnvironmentVariable("TARVELIN_BENCH_ENGINE") == u"postgresql") {
        status = pg.isEmpty() ? EXIT_FAILURE : runOnServer(pg);
    } else {
        std::fputs("Engine: SQLite (file)\n", stderr);
        if (!prepareRegister())
            return EXIT_FAILURE;
        benchmark::RunSpecifiedBenchmarks();
        Database::close(QLatin1String(Database::MainConnection));
        if (!pg.isEmpty()) {
            std::fflush(stdout);
            QProcess server;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TARVELIN_BENCH_ENGINE"), QStringLiteral("postgresql"));
            server.setProcessEnvironment(env);
            server.setProcessChannelMode(QProcess::ForwardedChannels);
            server.start(arguments.first(), arguments.mid(1));
            if (!server.waitForFinished(-1) || server.exitStatus() != QProcess::NormalExit || server.exitCode() != 0)
                status = EXIT_FAILURE;
        }
    }
    benchmark::Shutdown();
    return status;
}
