/*
 * Provides the database fixture shared by the certificate register tests, plus helpers that turn a
 * filled document back into searchable text. The constructor copies three template trees from the
 * source tree into the data folder, then opens a main database copy and, on request, fills it with
 * a generated demonstration school. The add helpers insert groups, trainees and blanks and return
 * the keys that the tests pass back into the registry functions. The read helpers query single
 * values so tests can check rows after each call. The RegistryDocs functions save a document to
 * RTF, read it back, and compare the template markers found with those expected.
 */
#pragma once

#include "DbFixture.h"

#include "common/DataFolder.h"
#include "demo/DemoGenerator.h"
#include "documents/DocumentFill.h"
#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

// A new database, or the demonstration school, with the delivered
// templates of the register and the protocols in its data folder.
class RegistryFixture : public DbFixture
{
public:
    // A fixed day, so the generated school and any document dated from it come out the same on
    // every run.
    static inline const QDate Today { 2026, 3, 12 };

    // Every step records failure in m_ok instead of throwing, so a test can check validity once
    // and stop.
    explicit RegistryFixture(bool demo = false)
    {
        // copyTree creates each file's folder itself; this line makes the root exist even when a
        // tree copies nothing.
        QDir().mkpath(DataFolder::root());
        for (const char *tree : { "Окончание автошколы", "ГИБДД", "Результаты обучения" })
            copyTree(QString::fromUtf8(tree));
        m_ok = openCopy(Database::Kind::Main, folder.path(QStringLiteral("main.sqlite")));
        if (m_ok && demo) {
            DemoGenerator::Options o;
            // The fixed seed, day and trainee count make the demo rows repeat exactly, so queries
            // that pick a group by lowest key find the same one each run.
            o.seed = 5150;
            o.today = Today;
            o.trainees = 160;
            QSqlDatabase main = db();
            QString error;
            if (!DemoGenerator::generate(main, o, &error)) {
                qWarning("%s", qPrintable(error));
                m_ok = false;
            }
        }
    }

    // A group with one trainee per name given; their keys.
    qint64 addGroup(const QString &number) const
    {
        // The category key and term dates are fixed, and the group is not archived; the caller
        // gets back the group's key.
        return insert(QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_start_date,"
                                     " gruppa_end_date, gruppa_arhive) VALUES (?, 4, ?, ?, 0)"),
            { number, QDate(2026, 1, 12), QDate(2026, 4, 30) });
    }
    qint64 addTrainee(qint64 group, const QString &family, bool expelled = false) const
    {
        // Every trainee gets the same given name, patronymic and birthday, so documents show full
        // names as "<family> Иван Петрович". Expelled sets student_deleted to 1. diploma_id starts
        // at 1, the row that rowOneUntouched guards, so a trainee without a blank points there.
        return insert(QStringLiteral("INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo,"
                                     " student_birthday, student_deleted, diploma_id) VALUES (?, ?, ?, ?, ?, ?, 1)"),
            { group, family, QStringLiteral("Иван"), QStringLiteral("Петрович"), QDate(2000, 5, 17), expelled ? 1 : 0 });
    }
    qint64 addBlank(const QString &series, int number, const QString &type = QStringLiteral("new")) const
    {
        // The number is stored as an integer, so leading zeros appear only where the registry
        // formats it; type defaults to "new".
        return insert(QStringLiteral("INSERT INTO diploma (diploma_series, diploma_number, diploma_type) VALUES (?, ?, ?)"),
            { series, number, type });
    }
    qint64 diplomaOf(qint64 student) const
    {
        return value(QStringLiteral("SELECT diploma_id FROM student WHERE student_id = ?"), { student }).toLongLong();
    }
    QVariant column(qint64 diploma, const QString &name) const
    {
        // The column name is spliced into the SQL text, because a bound placeholder cannot name a
        // column; callers pass fixed names only.
        return value(QStringLiteral("SELECT %1 FROM diploma WHERE diploma_id = ?").arg(name), { diploma });
    }
    // Row 1 must stay exactly as the schema made it.
    bool rowOneUntouched() const
    {
        // The count is 1 only while row 1 exists with every listed column still NULL. Any write to
        // one of them, or a deleted row, gives 0.
        return value(QStringLiteral("SELECT COUNT(*) FROM diploma WHERE diploma_id = 1 AND diploma_series IS NULL"
                                    " AND diploma_number IS NULL AND diploma_type IS NULL AND diploma_ocenka IS NULL"
                                    " AND exam_theory IS NULL AND exam_practice IS NULL AND diploma_theory_num IS NULL"
                                    " AND diploma_pract_num IS NULL"))
                   .toInt()
            == 1;
    }

    static void copyTree(const QString &name)
    {
        // The source folder comes from a build macro joined to the literal, so templates are read
        // from the source tree, not from an install.
        const QString from = QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + name;
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // Each file keeps its path relative to the tree's root, placed below a folder of the
            // same tree name in the data folder.
            const QString to = DataFolder::path(name + QLatin1Char('/') + QDir(from).relativeFilePath(file));
            QDir().mkpath(QFileInfo(to).absolutePath());
            // QFile::copy does not overwrite an existing target, so a file already in the data
            // folder stays as it is.
            QFile::copy(file, to);
            // Owner write permission is added so the copy stays writable even if the source file
            // was read-only.
            QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
        }
    }
};

namespace RegistryDocs {

using Markers = QMap<QString, int>;

// The visible text of a filled document, one line per paragraph and cell.
inline QString fill(DocumentFill &doc, const QString &path, QString *error)
{
    // Returns an empty string if the save fails, which sets error, or if the file cannot be
    // reopened, which leaves error unchanged.
    if (!doc.saveAs(path, error))
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    RtfDocument read;
    read.read(f.readAll());
    QString text = read.text();
    // The loop edits the string in place by reference, turning the paragraph, line, cell and page
    // breaks into newlines so expected texts can be searched line by line.
    for (QChar &c : text)
        if (c == QChar(RtfDocument::ParagraphBreak) || c == QChar(RtfDocument::LineBreak)
            || c == QChar(RtfDocument::CellEnd) || c == QChar(RtfDocument::PageBreak))
            c = QLatin1Char('\n');
    return text;
}

inline Markers markersOf(const QString &relative)
{
    QList<TemplateMarkers::Count> list;
    QString error;
    // A template that cannot be read only logs a warning; the map stays empty and the comparison
    // with the expected markers fails.
    if (!TemplateMarkers::listFile(QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + relative, &list, &error))
        qWarning("%s", qPrintable(error));
    Markers m;
    for (const auto &c : list)
        m.insert(c.marker, c.count);
    return m;
}

inline Markers markers(std::initializer_list<std::pair<const char *, int>> list)
{
    Markers m;
    // QMap::insert replaces on a repeated name, so a marker listed twice keeps its last count.
    for (const auto &[name, count] : list)
        m.insert(QString::fromUtf8(name), count);
    return m;
}

inline QStringList leftovers(const QString &text)
{
    QStringList out;
    // Lists the markers still present in filled text; an empty result means every marker was
    // replaced.
    for (const auto &c : TemplateMarkers::list(text))
        out << c.marker;
    return out;
}

} // namespace RegistryDocs
