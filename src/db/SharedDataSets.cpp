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

namespace {

// Every row is read at once: a statement left half-read keeps the file's
// read lock, and every other workstation's save would then wait and fail.
QString fill(QSqlQueryModel *model, const QString &sql, const QSqlDatabase &db)
{
    model->setQuery(QSqlQuery(sql, db));
    while (model->canFetchMore())
        model->fetchMore();
    return model->lastError().isValid() ? model->lastError().text() : QString();
}

// Derived columns that list screens show: transmission, expelled.
const char *const StudentSet = "SELECT s.*, CASE WHEN s.student_med_akpp <> 0 THEN 'автоматическая' "
                               "ELSE 'механическая' END AS KPP, CASE WHEN s.student_deleted <> 0 THEN 'Да' "
                               "ELSE '' END AS deleted FROM student s ORDER BY s.gruppa_id";

} // namespace

QStringList SharedDataSets::open()
{
    QStringList errors;
    const QSqlDatabase db = Database::main();
    if (!db.isOpen()) {
        errors << QStringLiteral("Нет соединения с базой данных");
        return errors;
    }
    // Archived and the category name for the groups.
    for (const QString &e : {fill(m_gruppa,
                                  QStringLiteral("SELECT g.*, CASE WHEN g.gruppa_arhive <> 0 THEN 'Да' ELSE '' END AS "
                                                 "arhive, c.category_tc_name AS category_name FROM gruppa g LEFT JOIN "
                                                 "category_tc c ON c.category_tc_id = g.category_tc_id"),
                                  db),
                             fill(m_category, QStringLiteral("SELECT * FROM category_tc ORDER BY category_tc_id"), db)})
        if (!e.isEmpty())
            errors << e;
    m_studentLoaded = false;
    QString error;
    if (!m_school.load(db, &error))
        errors << error;
    return errors;
}

QSqlQueryModel *SharedDataSets::student() const
{
    // The whole register is large (a second and hundreds of megabytes for
    // 100 000 trainees): read when first asked for, not at every opening.
    if (!m_studentLoaded && Database::main().isOpen()) {
        m_studentLoaded = true;
        const QString e = fill(m_student, QString::fromUtf8(StudentSet), Database::main());
        if (!e.isEmpty())
            qWarning("%s", qPrintable(e));
    }
    return m_student;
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
