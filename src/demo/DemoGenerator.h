#pragma once

#include <QDate>
#include <QString>

class QSqlDatabase;

// Fills a freshly created main database with a plausible school: staff,
// vehicles, groups with their weekdays and class times, trainees with
// documents, addresses and payment plans. Deterministic for a given seed.
class DemoGenerator
{
public:
    struct Options
    {
        int teachers = 4;
        int instructors = 6;
        int groups = 12;
        int trainees = 300;
        quint32 seed = 20261212;
        QDate today; // the date the school is seen from; invalid means the current date
    };

    static Options large(); // 100 000 trainees in 5 000 groups, for benchmarks

    // Everything is written in one transaction; on failure nothing is.
    // Refuses a database that already holds groups or trainees.
    static bool generate(QSqlDatabase &db, const Options &options, QString *error = nullptr);
};
