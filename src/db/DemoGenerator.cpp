#include "db/DemoGenerator.h"

#include <QSqlDatabase>

DemoGenerator::Options DemoGenerator::large()
{
    Options o;
    o.groups = 5000;
    o.trainees = 100000;
    o.teachers = 40;
    o.instructors = 120;
    return o;
}

bool DemoGenerator::generate(QSqlDatabase &, const Options &, QString *error)
{
    if (error)
        *error = QStringLiteral("Генератор демонстрационной базы недоступен");
    return false;
}
