#pragma once

#include <QString>
#include <QStringList>

class AppSettings;
class QApplication;

struct StartupOptions {
    bool demo = false;
    bool largeDemo = false;
    QString createDatabase; // --create-database FILE
    QString checkDatabase;  // --check-database FILE
    QString backupDatabase; // --backup-database FILE TARGET
    QString backupTarget;
    QString compactDatabase; // --compact-database FILE
    bool help = false;
    QString error;          // unknown or incomplete switch
};

namespace Startup {

StartupOptions parseArguments(const QStringList &arguments);
QString usage();

// Creates what a new user needs in the data folder: folders, templates,
// config.ini, the address base and an empty main database. Never overwrites.
bool prepareDataFolder(QString *error);

// Asks for the database file until one opens or the user cancels. On
// success the main connection is open and AppState::FilePath holds the path.
bool CoonectToDB(AppSettings &settings);

// Opens the address base; tells the user once when it cannot be opened.
bool openAddressBase();

// The administrator's commands (create, check, backup, compact): run without
// a display, print a Russian verdict and return the exit status; -1 when
// the options name none of them.
int runCommand(const StartupOptions &options);

// Loads Qt's own Russian texts (dialog buttons, context menus, calendars);
// false when the translation file is not installed.
bool installQtTranslations();

// What the program sets on its application before the first window: names,
// icon, style, Russian texts and number formats, typing into date fields.
// No display name: Qt would append it to every window's caption.
void setUpApplication(QApplication &app);

// The whole program; returns the exit code.
int run(int argc, char **argv);

} // namespace Startup
