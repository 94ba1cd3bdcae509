#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// A fault the program cannot survive (a bad memory access, an abort, an
// uncaught exception) leaves a short report in <data folder>/crash/: the
// program's version, the time, the system and the last actions of the user.
// Actions are the object names of the windows, buttons and commands used,
// never what was typed or shown, so no trainee's data can reach the report.
namespace CrashReport {

// Arms the handlers and starts recording the user's actions on app.
void install(QCoreApplication *app, const QString &folder);

// Disarms the handlers (tests; the program keeps them to the end).
void uninstall();

// Adds one action to the record ("fmMain: actBackup"); the oldest go first.
void note(const QString &action);

// The report as the handler would write it now (tests look at it).
QString compose(const QString &fault);

// Writes the report of fault into folder now; the path, empty on failure.
QString write(const QString &folder, const QString &fault);

// Reports in folder the user has not been told about yet, newest first.
QStringList unseen(const QString &folder, const QString &iniPath);

// At start: tells about a crash of the last run and offers to open the
// folder with its report. True when there was one to tell.
bool offerAtStart(const QString &folder, const QString &iniPath);

} // namespace CrashReport
