// The enrolment papers as a print button makes them: the trainee read by key
// from a demo school, the template filled and written out. Each must stay
// well under 50 ms.

#include "common/DataFolder.h"
#include "db/Database.h"
#include "demo/DemoGenerator.h"
#include "students/documents/EnrolmentDocuments.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct School
{
    QTemporaryDir dir;
    int adult = 0;
    int minor = 0;
    bool ok = false;

    School()
    {
        DataFolder::setRoot(dir.path());
        const QString from = QStringLiteral(TARVELIN_SOURCE_DIR "/templates/Запись в автошколу");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = DataFolder::path(QStringLiteral("Запись в автошколу/") + QDir(from).relativeFilePath(file));
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(file, to);
        }
        const QString path = dir.filePath(QStringLiteral("main.sqlite"));
        QString err;
        if (!Database::create(path, Database::Kind::Main, &err)
            || !Database::open(QLatin1String(Database::MainConnection), path, Database::Kind::Main, &err))
            return;
        QSqlDatabase db = Database::main();
        DemoGenerator::Options options;
        options.groups = 4;
        options.trainees = 120;
        if (!DemoGenerator::generate(db, options, &err))
            return;
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT MIN(student_id) FROM student WHERE roditel_id IS NULL OR roditel_id = 0"));
        adult = q.next() ? q.value(0).toInt() : 0;
        q.exec(QStringLiteral("SELECT MIN(student_id) FROM student WHERE roditel_id > 0"));
        minor = q.next() ? q.value(0).toInt() : adult;
        ok = adult > 0;
    }
};

School &school()
{
    static School s;
    return s;
}

void BM_EnrolmentDocument(benchmark::State &state)
{
    School &s = school();
    if (!s.ok) {
        state.SkipWithError("no demo school");
        return;
    }
    const auto paper = EnrolmentDocuments::Paper(state.range(0) % 4);
    const bool minor = state.range(0) >= 4;
    const QString out = s.dir.filePath(QStringLiteral("out.rtf"));
    for (auto _ : state) {
        EnrolmentData d;
        if (!d.load(Database::main(), minor ? s.minor : s.adult)) {
            state.SkipWithError("cannot read the trainee");
            return;
        }
        d.minor = minor;
        QString err;
        if (!EnrolmentDocuments::document(paper, d).saveAs(out, &err)) {
            state.SkipWithError(err.toUtf8().constData());
            return;
        }
    }
}
// 0-3: application, receipt, contract, invoice for an adult; 4 and 6: the
// three-party application and contract.
BENCHMARK(BM_EnrolmentDocument)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
