// The police workbook of a 40-trainee group, from reading the group to the
// saved file: must stay under 100 ms.
#include "common/DataFolder.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "police/export/PoliceExport.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QStringList kPlaces = { QStringLiteral("г. Барнаул"), QStringLiteral("г. Хабаровск"),
    QStringLiteral("г. Воронеж"), QStringLiteral("Мурманская область"), QStringLiteral("Атлантида") };

bool fillGroup(int trainees, int *group, QString *error)
{
    const QSqlDatabase db = Database::main();
    *group = int(Sql::insert(db,
        QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id) VALUES ('5-B', 2)"), {}, error));
    if (*group == 0)
        return false;
    for (int i = 0; i < trainees; ++i) {
        qint64 licence = 1;
        if (i % 4 == 0) {
            licence = Sql::insert(db,
                QStringLiteral("INSERT INTO prichina_zameny (prichina_zameny_stag, prichina_zameny_categ) "
                               "VALUES (:stag, 'B; ')"),
                { { QStringLiteral("stag"), QDate(2010, 5, 1) } }, error);
            if (licence == 0)
                return false;
        }
        const qint64 diploma = Sql::insert(db,
            QStringLiteral("INSERT INTO diploma (diploma_series, diploma_number, diploma_date) "
                           "VALUES ('AB', :n, :d)"),
            { { QStringLiteral("n"), 1000 + i }, { QStringLiteral("d"), QDate(2025, 6, 1) } }, error);
        const QString place = kPlaces.at(i % kPlaces.size());
        if (diploma == 0
            || Sql::insert(db,
                   QStringLiteral(
                       "INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo, "
                       "student_birthday, student_birth_reg, student_birth_place, student_nationality, "
                       "student_doc_type, student_doc_series, student_doc_number, student_doc_org, "
                       "student_doc_date, student_live_region, student_med_number, student_med_date, "
                       "student_med_reg, student_med_org, student_med_cat, prichina_zameny_id, diploma_id) "
                       "VALUES (:g, :f, 'Иван', 'Иванович', :b, :p, :p, 'Российская Федерация', "
                       "'Паспорт гражданина Российской Федерации', '0801', :n, 'УМВД', :b, :p, '12', :b, :p, "
                       "'Поликлиника № 1', 'A; B; ', :l, :d)"),
                   { { QStringLiteral("g"), *group },
                       { QStringLiteral("f"), QStringLiteral("Фамилия%1").arg(i) },
                       { QStringLiteral("b"), QDate(1990, 1, 1).addDays(i) }, { QStringLiteral("p"), place },
                       { QStringLiteral("n"), QString::number(100000 + i) }, { QStringLiteral("l"), licence },
                       { QStringLiteral("d"), diploma } },
                   error)
                == 0)
            return false;
    }
    return true;
}

void BM_ExportGroup(benchmark::State &state)
{
    QTemporaryDir dir;
    DataFolder::setRoot(dir.path());
    const QString mainPath = dir.filePath(QStringLiteral("main.sqlite"));
    const QString addressPath = dir.filePath(QStringLiteral("adress.sqlite"));
    QString err;
    int group = 0;
    if (!Database::create(mainPath, Database::Kind::Main, &err)
        || !Database::create(addressPath, Database::Kind::Address, &err)
        || !Database::open(QLatin1String(Database::MainConnection), mainPath, Database::Kind::Main, &err)
        || !Database::open(
            QLatin1String(Database::AddressConnection), addressPath, Database::Kind::Address, &err)
        || !fillGroup(int(state.range(0)), &group, &err)) {
        state.SkipWithError(qPrintable(err));
        return;
    }
    const QString templatePath = QStringLiteral(TARVELIN_SOURCE_DIR "/templates/ГИБДД/шаблон_выгрузки.xlsx");
    const QString target = dir.filePath(QStringLiteral("out.xlsx"));
    for (auto _ : state) {
        const PoliceExport::Outcome o = PoliceExport::write(Database::main(), Database::address(), group,
            QStringLiteral("г. Хабаровск"), templatePath, target);
        if (!o.ok || o.written != state.range(0))
            state.SkipWithError(qPrintable(o.error));
    }
    Database::close(QLatin1String(Database::MainConnection));
    Database::close(QLatin1String(Database::AddressConnection));
}
BENCHMARK(BM_ExportGroup)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
