#include "db/SharedDataSets.h"

#include "db/Database.h"
#include "db/Sql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

SharedDataSets::SharedDataSets(QObject *parent)
    : QObject(parent)
    , m_student(new QSqlQueryModel(this))
    , m_gruppa(new QSqlQueryModel(this))
    , m_category(new QSqlQueryModel(this))
{
}

SharedDataSets::~SharedDataSets() = default;

QStringList SharedDataSets::open()
{
    QStringList errors;
    const QSqlDatabase db = Database::main();
    if (!db.isOpen()) {
        errors << QStringLiteral("Нет соединения с базой данных");
        return errors;
    }
    const struct
    {
        QSqlQueryModel *model;
        const char *sql;
    } sets[] = {
        // Derived columns that list screens show: transmission, expelled, archived, category name.
        { m_student,
            "SELECT s.*, CASE WHEN s.student_med_akpp <> 0 THEN 'автоматическая' "
            "ELSE 'механическая' END AS KPP, CASE WHEN s.student_deleted <> 0 THEN 'Да' "
            "ELSE '' END AS deleted FROM student s ORDER BY s.gruppa_id" },
        { m_gruppa,
            "SELECT g.*, CASE WHEN g.gruppa_arhive <> 0 THEN 'Да' ELSE '' END AS arhive, "
            "c.category_tc_name AS category_name FROM gruppa g LEFT JOIN category_tc c "
            "ON c.category_tc_id = g.category_tc_id" },
        { m_category, "SELECT * FROM category_tc ORDER BY category_tc_id" },
    };
    for (const auto &s : sets) {
        s.model->setQuery(QSqlQuery(QString::fromUtf8(s.sql), db));
        if (s.model->lastError().isValid())
            errors << s.model->lastError().text();
    }
    QString error;
    if (!m_school.load(db, &error))
        errors << error;
    return errors;
}

void SharedDataSets::close()
{
    for (QSqlQueryModel *m : { m_student, m_gruppa, m_category })
        m->clear();
    m_school = SchoolRecord();
}

QString SharedDataSets::categoryName(int categoryTcId) const
{
    for (int r = 0; r < m_category->rowCount(); ++r) {
        const QSqlRecord rec = m_category->record(r);
        if (rec.value(QStringLiteral("category_tc_id")).toInt() == categoryTcId)
            return rec.value(QStringLiteral("category_tc_name")).toString();
    }
    return QString();
}

SharedDataSets::Counts SharedDataSets::counts()
{
    const QSqlDatabase db = Database::main();
    if (!db.isOpen())
        return {};
    auto count = [&](const QString &sql) { return Sql::value(db, sql).value_or(QVariant()).toInt(); };
    return { count(QStringLiteral("SELECT COUNT(*) FROM gruppa")),
        count(QStringLiteral("SELECT COUNT(*) FROM student")) };
}
