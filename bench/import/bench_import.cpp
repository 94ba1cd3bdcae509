// Checking and importing 10 000 trainees into one group: the whole run,
// check and one transaction, must stay under a second.
#include "common/DataFolder.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "import/TraineeImport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QList<TraineeImport::Row> rows(int n)
{
    QList<TraineeImport::Row> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << TraineeImport::Row{i + 2, {QStringLiteral("Фамилия%1").arg(i), QStringLiteral("Имя"),
                                          QStringLiteral("Отчество"), QStringLiteral("05.01.2001"),
                                          QStringLiteral("ПАСПОРТ РФ"), QStringLiteral("4701"),
                                          QString::number(100000 + i), QStringLiteral("УФМС"),
                                          QStringLiteral("10.02.2015"), QStringLiteral("B"),
                                          QStringLiteral("механическая"), QString()}};
    return out;
}

void BM_CheckAndImport(benchmark::State &state)
{
    const QList<TraineeImport::Row> input = rows(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        DataFolder::setRoot(dir.path());
        const QString path = dir.filePath(QStringLiteral("import.sqlite"));
        QString err;
        if (!Database::create(path, Database::Kind::Main, &err)
            || !Database::open(QLatin1String(Database::MainConnection), path, Database::Kind::Main, &err)) {
            state.SkipWithError(qPrintable(err));
            return;
        }
        const int group = int(Sql::insert(Database::main(),
                                          QStringLiteral("INSERT INTO gruppa (gruppa_number) VALUES (:n)"),
                                          {{QStringLiteral("n"), QStringLiteral("1")}}));
        state.ResumeTiming();

        const TraineeImport::Checked checked = TraineeImport::check(input);
        const TraineeImport::Outcome o = TraineeImport::transfer(Database::main(), group, checked.rows);
        if (!o.ok || o.added != input.size())
            state.SkipWithError("import failed");

        state.PauseTiming();
        Database::close(QLatin1String(Database::MainConnection));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CheckAndImport)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
