// The class journal as its print button makes it: a category «B» group of 30
// trainees with its whole plan in the timetable, the trainees read by key,
// every place of the template filled (about 600 fills) and the file written.
// Must stay well under 300 ms.

#include "common/DataFolder.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "training/timetable/TimetableDocuments.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct School
{
    QTemporaryDir dir;
    int group = 0;
    bool ok = false;

    School()
    {
        DataFolder::setRoot(dir.path());
        const QString from = QStringLiteral(TARVELIN_SOURCE_DIR "/templates/Теоретические занятия");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = DataFolder::path(QStringLiteral("Теоретические занятия/") + QDir(from).relativeFilePath(file));
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(file, to);
        }
        const QString path = dir.filePath(QStringLiteral("main.sqlite"));
        QString err;
        if (!Database::create(path, Database::Kind::Main, &err)
            || !Database::open(QLatin1String(Database::MainConnection), path, Database::Kind::Main, &err))
            return;
        QSqlDatabase db = Database::main();
        const QDate zero(1899, 12, 30);
        const qint64 hours = Sql::insert(db,
            QStringLiteral("INSERT INTO hours (hours_01_start, hours_01_end, hours_02_start, hours_02_end)"
                           " VALUES (:a, :b, :c, :d)"),
            {{"a", QDateTime(zero, QTime(18, 0))}, {"b", QDateTime(zero, QTime(19, 30))},
                {"c", QDateTime(zero, QTime(19, 40))}, {"d", QDateTime(zero, QTime(21, 10))}});
        group = int(Sql::insert(db,
            QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_start_date, gruppa_end_date,"
                           " hours_id, gruppa_arhive) VALUES ('7-В', 2, :s, :e, :h, 0)"),
            {{"s", QDate(2025, 2, 3)}, {"e", QDate(2025, 6, 30)}, {"h", hours}}));
        for (int i = 0; i < 30; ++i)
            Sql::insert(db,
                QStringLiteral("INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo,"
                               " student_birthday, student_birth_place, student_med_number, student_med_date,"
                               " student_live_region, student_live_street, student_live_dom, diploma_id,"
                               " prichina_zameny_id) VALUES (:g, :f, 'Иван', 'Петрович', :b, 'г. Тверь', :m, :md,"
                               " 'Тверская обл.', 'Советская', :d, 1, 1)"),
                {{"g", group}, {"f", QStringLiteral("Слушатель%1").arg(i)}, {"b", QDate(2000, 1, 1).addDays(i)},
                    {"m", QString::number(1000 + i)}, {"md", QDate(2025, 1, 15)}, {"d", QString::number(i + 1)}});
        const auto g = TimetableBook::loadGroup(db, group, &err);
        if (!g)
            return;
        QDate d(2025, 2, 3);
        int period = 0;
        for (const Timetable::PlanSubject &p : g->plan)
            for (const auto &[kind, total] : {std::pair{QStringLiteral("Т"), p.theory}, std::pair{QStringLiteral("ПЗ"), p.practice}})
                for (int left = total; left > 0; left -= 2) {
                    TimetableBook::Entry e{d, g->periods.at(period), p.subject, kind, QStringLiteral("1"),
                        QStringLiteral("Соколов А. П."), QString::number(qMin(left, 2))};
                    if (!TimetableBook::add(db, *g, e, &err))
                        return;
                    if (++period == 2) {
                        period = 0;
                        d = d.addDays(1);
                    }
                }
        ok = true;
    }
};

School &school()
{
    static School s;
    return s;
}

void BM_ClassJournal(benchmark::State &state)
{
    School &s = school();
    if (!s.ok) {
        state.SkipWithError("demo group not created");
        return;
    }
    const QString out = s.dir.filePath(QStringLiteral("journal.rtf"));
    int fills = 0;
    for (auto _ : state) {
        const auto g = TimetableBook::loadGroup(Database::main(), s.group);
        auto j = g ? TimetableDocuments::journal(Database::main(), *g) : std::nullopt;
        if (!j || !j->doc.saveAs(out)) {
            state.SkipWithError("journal not built");
            return;
        }
        fills = int(j->doc.fills().size());
    }
    state.counters["fills"] = fills;
}
BENCHMARK(BM_ClassJournal)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
