#pragma once

#include <QString>

// Program-wide state shared by the main window and the screens it opens.
struct AppState {
    QString FilePath;  // the main database in use
    int obrazec_id = 0; // the navigator button chosen last
    bool demo = false; // running on a throw-away demo school: the path is not remembered

    static AppState &instance();
};
