#pragma once

#include "navigation/ScreenRegistry.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class AboutBox;
class HelpWindow;
class NavigatorState;
class NavigatorView;
class QLabel;
class QThread;
class QTimer;
class Ribbon;
class SharedDataSets;
class TfmShowUpdate;
class TfmUpdate;
class UpdateCheck;

// The main window: the ribbon, the document navigator and the database
// commands. Its creation writes the program's settings entries and opens the
// shared data sets; its destruction remembers the database path; its first
// showing starts the update check.
class TfmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfmMain(QWidget *parent = nullptr);
    ~TfmMain() override;

    SharedDataSets *dataSets() const { return m_dataSets; }
    ScreenRegistry &screens() { return m_screens; }
    NavigatorState *navigator() const { return m_navigator; }
    NavigatorView *navigatorView() const { return m_navigatorView; }
    Ribbon *ribbon() const { return m_ribbon; }
    QAction *command(const QString &id) const { return m_actions.value(id); }
    UpdateCheck *updateCheck() const { return m_updateCheck; }
    TfmShowUpdate *updateNotice() const { return m_showUpdate; }
    QTimer *updateTimer() const { return m_updateTimer; }
    // The pause between a check that found an update and the notice; tests
    // shorten it instead of waiting.
    int noticeDelay() const;
    void setNoticeDelay(int ms);
    TfmUpdate *updateWindow();
    HelpWindow *helpWindow() const;

    void refreshSummary();
    // Enables each command and navigator entry whose screen is registered.
    void refreshCommands();
    // The database commands as they fit the database in use: on a server,
    // what works only on a file is disabled and its tip says why.
    void refreshDatabaseCommands();

    void backupDatabase();
    void openDatabase();
    void compactDatabase();
    void restoreTemplates();
    void showHelp();
    void showVideo();
    void showAbout();
    void showUpdate(bool modal = false);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createCommands();
    void startUpdateCheck();
    // The engine's quick check of the main database, off the window's thread.
    void checkSoundnessInBackground();
    void updateAvailable(const QString &version);

    SharedDataSets *m_dataSets;
    ScreenRegistry m_screens;
    NavigatorState *m_navigator;
    NavigatorView *m_navigatorView;
    Ribbon *m_ribbon;
    QLabel *m_summary;
    QHash<QString, QAction *> m_actions;
    UpdateCheck *m_updateCheck;
    QTimer *m_updateTimer;
    TfmShowUpdate *m_showUpdate;
    QPointer<TfmUpdate> m_update;
    QPointer<AboutBox> m_about;
    QPointer<HelpWindow> m_help;
    bool m_shown = false;
    // Saves anywhere refresh the totals on the status bar, a little later
    // so that a run of saves counts once.
    QTimer *m_summaryTimer;
    int m_commitListener = 0;
    QThread *m_soundness = nullptr; // the running quick check, if any
    QHash<QString, QString> m_fileTips; // the database commands' tips for a file
};
