/*
 * Test fixture that stands up a demonstration school. It copies the shipped template trees from
 * the source folder into the data folder, opens a copy of the main database and fills it with
 * generated demo data for a fixed day. Its helpers then pick groups and trainees by a stable
 * ordering and adjust rows, so tests can control which template or certificate a document uses.
 */
#pragma once

#include "DbFixture.h"

#include "common/DataFolder.h"
#include "demo/DemoGenerator.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// The demonstration school with the delivered templates of the group and
// trainee documents in its data folder.
class OrdersFixture : public DbFixture
{
public:
    // Fixed so the generated data and every date printed in documents come out the same on each
    // run.
    static inline const QDate Today { 2026, 3, 12 };

    OrdersFixture()
    {
        QDir().mkpath(DataFolder::root());
        for (const char *tree : { "Окончание автошколы", "ГИБДД", "Результаты обучения", "Теоретические занятия",
                 "Вождение", "photo" })
            copyTree(QString::fromUtf8(tree));
        DemoGenerator::Options o;
        o.seed = 7171;
        o.today = Today;
        o.trainees = 120;
        // Templates are copied before the database is opened. Generation runs only if the copy
        // opened, and either failure leaves m_ok false.
        m_ok = openCopy(Database::Kind::Main, folder.path(QStringLiteral("main.sqlite")));
        QSqlDatabase main = db();
        QString error;
        if (m_ok && !DemoGenerator::generate(main, o, &error)) {
            qWarning("%s", qPrintable(error));
            m_ok = false;
        }
    }

    // A group with current trainees, made a group of the category.
    int groupOf(int categoryId) const
    {
        // Reuses the anyGroup group and overwrites its category, so later calls with other
        // categories change that same group.
        const int g = anyGroup();
        exec(QStringLiteral("UPDATE gruppa SET category_tc_id = ? WHERE gruppa_id = ?"), { categoryId, g });
        return g;
    }
    int anyGroup() const
    {
        // The group of the current trainee with the lowest key; the ordering keeps the choice the
        // same on every run.
        return value(QStringLiteral("SELECT gruppa_id FROM student WHERE student_deleted = 0 ORDER BY student_id"))
            .toInt();
    }
    int traineeOf(int groupId) const
    {
        return value(QStringLiteral("SELECT student_id FROM student WHERE gruppa_id = ? AND student_deleted = 0"
                                    " ORDER BY student_family, student_id"),
            { groupId })
            .toInt();
    }
    // A new certificate for the trainee; its key.
    qint64 giveCertificate(int studentId, const QString &series, int number, const QDate &date) const
    {
        // The certificate row is inserted first so that its key can be stored on the trainee.
        const qint64 id = insert(
            QStringLiteral("INSERT INTO diploma (diploma_series, diploma_number, diploma_date) VALUES (?, ?, ?)"),
            { series, number, date });
        exec(QStringLiteral("UPDATE student SET diploma_id = ? WHERE student_id = ?"), { id, studentId });
        return id;
    }

    static void copyTree(const QString &name)
    {
        const QString from = QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + name;
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = DataFolder::path(name + QLatin1Char('/') + QDir(from).relativeFilePath(file));
            // The target's folders are made first because QFile::copy does not create them. The
            // owner gets write permission so tests can later remove or replace a copied template.
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(file, to);
            QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
        }
    }
};
