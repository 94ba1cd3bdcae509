#include "maintenance/AutoBackup.h"

#include "common/AppState.h"
#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "db/SqlDialect.h"
#include "maintenance/DatabaseMaintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>

namespace AutoBackup {

namespace {

const QString Section = QStringLiteral("Backup");
const QString DayFormat = QStringLiteral("yyyy-MM-dd");

QString baseOf(const QString &database) { return QFileInfo(database).completeBaseName(); }

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

bool switchedOn(const QString &value)
{
    const QString v = value.trimmed().toLower();
    return v != QLatin1String("0") && v != QLatin1String("false") && v != QLatin1String("no")
           && v != QStringLiteral("нет");
}

int count(const QSettings &ini, const QString &key, int fallback)
{
    bool ok = false;
    const int n = ini.value(Section + QLatin1Char('/') + key).toString().trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 1000 ? n : fallback;
}

void removeWithJournal(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// The rotation of the copies of database in folder; keep is always among them.
QStringList rotate(const Settings &settings, const QString &database, const QString &keep)
{
    QMap<QDate, QString> byDay;
    const QFileInfoList files = QDir(settings.folder).entryInfoList({QStringLiteral("*.sqlite")}, QDir::Files);
    for (const QFileInfo &f : files) {
        const QDate day = dayOf(database, f.fileName());
        if (day.isValid())
            byDay.insert(day, f.absoluteFilePath());
    }
    const QList<QDate> stay = daysToKeep(byDay.keys(), settings.daily, settings.monthly);
    QStringList removed;
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
        if (stay.contains(it.key()) || it.value() == keep)
            continue;
        if (QFile::remove(it.value()))
            removed << it.value();
    }
    return removed;
}

} // namespace

Settings load(const QString &iniPath)
{
    Settings s;
    QSettings ini(iniPath, QSettings::IniFormat);
    s.enabled = switchedOn(ini.value(Section + QStringLiteral("/Enabled"), QStringLiteral("1")).toString());
    const QString folder = ini.value(Section + QStringLiteral("/Folder")).toString().trimmed();
    s.folder = folder.isEmpty() ? DatabaseMaintenance::backupFolder()
               : QDir::isAbsolutePath(folder) ? QDir::cleanPath(folder)
                                              : DataFolder::path(folder);
    // At least the copy just made stays.
    s.daily = std::max(1, count(ini, QStringLiteral("Daily"), s.daily));
    s.monthly = count(ini, QStringLiteral("Monthly"), s.monthly);
    return s;
}

QString copyName(const QString &database, const QDate &day)
{
    return baseOf(database) + QLatin1Char('-') + day.toString(DayFormat) + QStringLiteral(".sqlite");
}

QDate dayOf(const QString &database, const QString &fileName)
{
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(baseOf(database))
                                     + QStringLiteral("-(\\d{4}-\\d{2}-\\d{2})\\.sqlite$"));
    const QRegularExpressionMatch m = pattern.match(fileName);
    return m.hasMatch() ? QDate::fromString(m.captured(1), DayFormat) : QDate();
}

QList<QDate> daysToKeep(QList<QDate> days, int daily, int monthly)
{
    std::sort(days.begin(), days.end(), std::greater<QDate>());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    QList<QDate> keep = days.mid(0, std::max(0, daily));
    // Newest first, so the last day seen of a month is its first.
    QMap<int, QDate> firstOfMonth;
    for (const QDate &d : days)
        firstOfMonth.insert(d.year() * 12 + d.month() - 1, d);
    const QList<QDate> firsts = firstOfMonth.values();
    for (int i = int(firsts.size()) - 1, months = 0; i >= 0 && months < monthly; --i, ++months)
        if (!keep.contains(firsts.at(i)))
            keep << firsts.at(i);
    std::sort(keep.begin(), keep.end());
    return keep;
}

namespace {

Result make(const Settings &settings, const QString &database, const QDate &today, bool fresh,
            const Prompter::ProgressReport &report = {})
{
    Result r;
    if (!settings.enabled) {
        r.outcome = Outcome::Off;
        return r;
    }
    const QString target = QDir(settings.folder).filePath(copyName(database, today));
    if (!fresh && QFileInfo::exists(target)) {
        r.outcome = Outcome::Skipped;
        r.copy = target;
        return r;
    }
    if (!QFileInfo::exists(database)) {
        r.error = QStringLiteral("Файл %1 не найден").arg(shown(database));
        return r;
    }
    if (!QDir().mkpath(settings.folder)) {
        r.error = QStringLiteral("Не удалось создать папку %1").arg(shown(settings.folder));
        return r;
    }
    // The new copy gets a name of its own until it is verified: the day's
    // earlier copy stays in place if this one fails.
    const QString fresher = target + QStringLiteral(".new");
    removeWithJournal(fresher);
    if (!DatabaseMaintenance::copyFile(database, fresher, &r.error, report)) {
        removeWithJournal(fresher);
        return r;
    }
    QString problems;
    if (!DatabaseMaintenance::check(fresher, &problems)) {
        removeWithJournal(fresher);
        r.error = QStringLiteral("копия не прошла проверку целостности: %1").arg(problems);
        return r;
    }
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        removeWithJournal(fresher);
        r.error = QStringLiteral("Не удалось заменить файл %1").arg(shown(target));
        return r;
    }
    if (!QFile::rename(fresher, target)) {
        removeWithJournal(fresher);
        r.error = QStringLiteral("Не удалось сохранить файл %1").arg(shown(target));
        return r;
    }
    r.outcome = Outcome::Made;
    r.copy = target;
    r.removed = rotate(settings, database, target);
    return r;
}

} // namespace

Result atStart(const Settings &settings, const QString &database, const QDate &today)
{
    return make(settings, database, today, false);
}

Result refresh(const Settings &settings, const QString &database, const QDate &today)
{
    return make(settings, database, today, true);
}

QList<Copy> copies(const Settings &settings, const QString &database)
{
    const QString base = baseOf(database);
    // Leftovers of interrupted copies are not copies.
    static const QRegularExpression unfinished(QStringLiteral("\\.(part|compact)-[A-Za-z0-9]{6}\\.sqlite$"));
    QStringList folders{QDir::cleanPath(settings.folder)};
    if (!folders.contains(QDir::cleanPath(DatabaseMaintenance::backupFolder())))
        folders << QDir::cleanPath(DatabaseMaintenance::backupFolder());
    QList<Copy> out;
    for (const QString &folder : folders) {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.sqlite")}, QDir::Files);
        for (const QFileInfo &f : files) {
            const QString name = f.fileName();
            if (!(name.startsWith(base + QLatin1Char('-')) || name.startsWith(base + QLatin1Char('_')))
                || unfinished.match(name).hasMatch()
                || f.absoluteFilePath() == QFileInfo(database).absoluteFilePath())
                continue;
            out << Copy{f.absoluteFilePath(), f.lastModified(), f.size()};
        }
    }
    std::sort(out.begin(), out.end(), [](const Copy &a, const Copy &b) {
        return a.when != b.when ? a.when > b.when : a.path > b.path;
    });
    return out;
}

bool restore(const Settings &settings, const QString &database, const QString &copy, QString *kept, QString *error)
{
    QString why;
    if (!Database::verify(copy, Database::Kind::Main, &why) || !DatabaseMaintenance::check(copy, &why)) {
        if (error)
            *error = QStringLiteral("копия %1 повреждена или не является базой данных программы: %2")
                         .arg(shown(copy), why);
        return false;
    }
    if (!QDir().mkpath(settings.folder)) {
        if (error)
            *error = QStringLiteral("Не удалось создать папку %1").arg(shown(settings.folder));
        return false;
    }
    const QString stem = QDir(settings.folder).filePath(
        baseOf(database) + QStringLiteral("_before-restore_")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
    QString keep = stem + QStringLiteral(".sqlite");
    for (int n = 2; QFileInfo::exists(keep); ++n)
        keep = stem + QStringLiteral("_%1.sqlite").arg(n);
    // An online copy: the database is sound and may be in use elsewhere.
    if (!DatabaseMaintenance::copyFile(database, keep, &why)) {
        if (error)
            *error = QStringLiteral("текущая база данных не сохранена как копия (%1)").arg(why);
        return false;
    }
    if (kept)
        *kept = keep;
    Database::Scratch db(database);
    if (!db.isOpen(error) || !SqlDialect::restoreFrom(db.db(), copy, error))
        return false;
    return SqlDialect::quickCheck(db.db(), error);
}

Session::Session(const QString &iniPath)
    : m_ini(iniPath)
{
    m_listener = Sql::addCommitListener([this](const QString &connection) {
        if (connection == QLatin1String(Database::MainConnection))
            m_written = true;
    });
}

Session::~Session() { Sql::removeCommitListener(m_listener); }

Result Session::start(const QDate &today) { return run(false, today); }

Result Session::finish(const QDate &today)
{
    if (!m_written) {
        Result r;
        r.outcome = Outcome::Skipped;
        return r;
    }
    const Result r = run(true, today);
    if (r.outcome == Outcome::Made)
        m_written = false;
    return r;
}

Result Session::run(bool fresh, const QDate &today)
{
    const AppState &state = AppState::instance();
    Result r;
    r.outcome = Outcome::Off;
    // A demonstration school is thrown away at exit: nothing to keep. A
    // server's copies are its administrator's (pg_dump on a schedule).
    if (state.demo || state.FilePath.isEmpty() || DatabaseMaintenance::onServer())
        return r;
    const Settings settings = load(m_ini);
    const QString database = state.FilePath;
    if (!settings.enabled)
        return r;
    if (!fresh && QFileInfo::exists(QDir(settings.folder).filePath(copyName(database, today)))) {
        r.outcome = Outcome::Skipped;
        return r;
    }
    prompter().withProgress(QStringLiteral("Автоматическая резервная копия базы данных…"),
                            [&](const Prompter::ProgressReport &report) {
                                r = make(settings, database, today, fresh, report);
                                return r.outcome == Outcome::Made;
                            });
    if (r.outcome == Outcome::Failed)
        prompter().failure(QStringLiteral("Автоматическая резервная копия базы данных не создана. Прежние копии "
                                          "в папке %1 сохранены.")
                               .arg(shown(settings.folder)),
                           r.error);
    return r;
}

} // namespace AutoBackup
