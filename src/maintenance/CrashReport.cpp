#include "maintenance/CrashReport.h"

#include "common/Prompter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QInputEvent>
#include <QSettings>
#include <QSysInfo>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace CrashReport {

namespace {

// Everything the handler needs is prepared beforehand in plain buffers: after
// a fault the heap and Qt may be in any state, so the handler formats by hand
// and writes with the system's own calls.
constexpr int ActionCount = 20;
constexpr int ActionSize = 160;
char g_folder[4096];
char g_header[1024];
char g_actions[ActionCount][ActionSize];
std::atomic<int> g_nextAction{0};
long g_utcOffset = 0;
const char *volatile g_fault = nullptr;
bool g_armed = false;
QObject *g_recorder = nullptr;
std::terminate_handler g_previousTerminate = nullptr;

const int Signals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL,
#ifdef SIGBUS
                       SIGBUS,
#endif
};

const char *faultName(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV (обращение к недоступной памяти)";
    case SIGABRT:
        return "SIGABRT (аварийная остановка)";
    case SIGFPE:
        return "SIGFPE (арифметическая ошибка)";
    case SIGILL:
        return "SIGILL (недопустимая команда)";
#ifdef SIGBUS
    case SIGBUS:
        return "SIGBUS (ошибка шины)";
#endif
    default:
        return "неизвестный сигнал";
    }
}

// A small appender into a fixed buffer, always terminated.
struct Out {
    char *buf;
    size_t size;
    size_t used = 0;
    void put(const char *s)
    {
        while (s && *s && used + 1 < size)
            buf[used++] = *s++;
        buf[used] = '\0';
    }
    void number(long v, int width)
    {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v > 0 && n < 20);
        while (n < width && n < 20)
            digits[n++] = '0';
        char text[24];
        for (int i = 0; i < n; ++i)
            text[i] = digits[n - 1 - i];
        text[n] = '\0';
        put(text);
    }
};

// The civil date of a count of days since 1970-01-01 (H. Hinnant's algorithm):
// no library call, so it is safe inside a signal handler.
void civil(long days, long *y, long *m, long *d)
{
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long doe = days - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = yoe + era * 400 + (*m <= 2 ? 1 : 0);
}

// "2025-03-05" + sep + "14:30:00" with the given separators.
void stamp(Out &out, long seconds, const char *dateTime, const char *timeSep)
{
    long y, m, d;
    const long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const long rest = seconds - days * 86400;
    civil(days, &y, &m, &d);
    out.number(y, 4);
    out.put("-");
    out.number(m, 2);
    out.put("-");
    out.number(d, 2);
    out.put(dateTime);
    out.number(rest / 3600, 2);
    out.put(timeSep);
    out.number(rest / 60 % 60, 2);
    out.put(timeSep);
    out.number(rest % 60, 2);
}

void format(Out &out, long localSeconds, const char *fault)
{
    out.put(g_header);
    out.put("Время: ");
    stamp(out, localSeconds, " ", ":");
    out.put("\nСбой: ");
    out.put(fault);
    out.put("\nПоследние действия (от ранних к поздним):\n");
    const int next = g_nextAction.load();
    int shown = 0;
    for (int i = 0; i < ActionCount; ++i) {
        const char *a = g_actions[(next + i) % ActionCount];
        if (!a[0])
            continue;
        out.put("  ");
        out.put(a);
        out.put("\n");
        ++shown;
    }
    if (shown == 0)
        out.put("  (нет)\n");
}

long localNow() { return long(std::time(nullptr)) + g_utcOffset; }

// The path of a new report; false when it does not fit.
bool reportPath(Out &path, const char *folder, long localSeconds)
{
    path.put(folder);
    path.put("/crash-");
    stamp(path, localSeconds, "_", "-");
    path.put(".txt");
    return path.used + 1 < path.size;
}

bool writeFile(const char *path, const char *text)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0)
            break;
        text += n;
        left -= size_t(n);
    }
    ::close(fd);
    return left == 0;
#else
    std::FILE *f = std::fopen(path, "wb");
    if (!f)
        return false;
    const size_t n = std::strlen(text);
    const bool ok = std::fwrite(text, 1, n, f) == n;
    std::fclose(f);
    return ok;
#endif
}

void onFault(int sig)
{
    static char text[8192];
    static char path[4352];
    const long now = localNow();
    Out report{text, sizeof text};
    format(report, now, g_fault ? g_fault : faultName(sig));
    Out where{path, sizeof path};
    if (g_folder[0] && reportPath(where, g_folder, now))
        writeFile(path, text);
    // The system's own handling follows: the exit status and a core dump stay as they were.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void onTerminate()
{
    g_fault = "необработанное исключение";
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

void copyInto(char *buf, size_t size, const QByteArray &text)
{
    const size_t n = std::min(size - 1, size_t(text.size()));
    std::memcpy(buf, text.constData(), n);
    buf[n] = '\0';
}

// A name for what the user touched: the window's and the element's object
// names (class names for unnamed ones), never a text.
QString nameOf(const QObject *o)
{
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

QString pathOf(const QObject *o)
{
    const QObject *top = o;
    while (top->parent())
        top = top->parent();
    return top == o ? nameOf(o) : nameOf(top) + QStringLiteral(": ") + nameOf(o);
}

class Recorder : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            // A click the child ignores travels up to its parents: one note.
            const auto *e = static_cast<QInputEvent *>(event);
            if (watched->isWidgetType() && e->timestamp() != m_lastClick) {
                m_lastClick = e->timestamp();
                note(QStringLiteral("щелчок: ") + pathOf(watched));
            }
            break;
        }
        case QEvent::Shortcut:
            note(QStringLiteral("клавиши: ") + pathOf(watched));
            break;
        case QEvent::Show:
            // Windows, dialogs and menus as they open; widgets inside them are not of interest.
            if (watched->isWindowType()) {
                QString name = nameOf(watched);
                if (name.endsWith(QLatin1String("Window")) && name.size() > 6)
                    name.chop(6); // Qt names a widget's platform window after it
                note(QStringLiteral("окно: ") + name);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    quint64 m_lastClick = 0;
};

QString reportFolderName(const QString &folder) { return QDir::cleanPath(folder); }

} // namespace

void install(QCoreApplication *app, const QString &folder)
{
    QDir().mkpath(folder);
    copyInto(g_folder, sizeof g_folder, QFile::encodeName(reportFolderName(folder)));
    const QString header = QStringLiteral("Тарвелин %1 (Qt %2)\nСистема: %3\n")
                               .arg(QStringLiteral(TARVELIN_VERSION), QString::fromLatin1(qVersion()),
                                    QSysInfo::prettyProductName());
    copyInto(g_header, sizeof g_header, header.toUtf8());
    g_utcOffset = QDateTime::currentDateTime().offsetFromUtc();
    if (!g_armed) {
        for (int sig : Signals)
            std::signal(sig, onFault);
        g_previousTerminate = std::set_terminate(onTerminate);
        g_armed = true;
    }
    if (app && !g_recorder) {
        g_recorder = new Recorder(app);
        app->installEventFilter(g_recorder);
    }
}

void uninstall()
{
    if (g_armed) {
        for (int sig : Signals)
            std::signal(sig, SIG_DFL);
        std::set_terminate(g_previousTerminate);
        g_armed = false;
    }
    delete g_recorder;
    g_recorder = nullptr;
    g_folder[0] = '\0';
    for (auto &a : g_actions)
        a[0] = '\0';
    g_nextAction = 0;
}

void note(const QString &action)
{
    const int slot = g_nextAction.load() % ActionCount;
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss ")) + action;
    QByteArray bytes = line.toUtf8();
    // Never cut a letter in half.
    if (bytes.size() >= ActionSize)
        bytes = line.left(ActionSize / 2 - 1).toUtf8();
    g_actions[slot][0] = '\0';
    copyInto(g_actions[slot], ActionSize, bytes);
    g_nextAction = (slot + 1) % ActionCount;
}

QString compose(const QString &fault)
{
    g_utcOffset = QDateTime::currentDateTime().offsetFromUtc();
    QByteArray buf(8192, '\0');
    const QByteArray f = fault.toUtf8();
    Out out{buf.data(), size_t(buf.size())};
    format(out, localNow(), f.constData());
    return QString::fromUtf8(buf.constData(), int(out.used));
}

QString write(const QString &folder, const QString &fault)
{
    if (!QDir().mkpath(folder))
        return QString();
    const QString text = compose(fault);
    QByteArray path(4352, '\0');
    const QByteArray dir = QFile::encodeName(reportFolderName(folder));
    Out where{path.data(), size_t(path.size())};
    if (!reportPath(where, dir.constData(), localNow()))
        return QString();
    return writeFile(path.constData(), text.toUtf8().constData()) ? QFile::decodeName(path.constData()) : QString();
}

QStringList unseen(const QString &folder, const QString &iniPath)
{
    const QString seen = QSettings(iniPath, QSettings::IniFormat).value(QStringLiteral("Crash/Seen")).toString();
    QStringList out;
    // The names sort by time.
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("crash-*.txt")}, QDir::Files, QDir::Name | QDir::Reversed);
    for (const QString &n : names)
        if (n > seen)
            out << QDir(folder).filePath(n);
    return out;
}

bool offerAtStart(const QString &folder, const QString &iniPath)
{
    const QStringList reports = unseen(folder, iniPath);
    if (reports.isEmpty())
        return false;
    {
        QSettings ini(iniPath, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Crash/Seen"), QFileInfo(reports.first()).fileName());
    }
    if (prompter().question(QStringLiteral("Прошлый сеанс работы программы завершился аварийно. Отчёт об ошибке "
                                           "сохранён в папке %1. Открыть эту папку?")
                                .arg(QDir::toNativeSeparators(folder)),
                            QStringLiteral("Аварийное завершение")))
        prompter().openExternally(folder);
    return true;
}

} // namespace CrashReport
