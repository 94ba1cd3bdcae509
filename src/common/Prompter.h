#pragma once

#include <QString>

#include <functional>

// Every message box, question, file dialog and "open with its application"
// goes through here, so that screens and document commands can be driven by
// tests with a scripted fake.
class Prompter
{
public:
    enum class Icon { None, Information, Warning, Critical, Question };

    virtual ~Prompter() = default;

    virtual void message(const QString &text, const QString &caption = QString(),
                         Icon icon = Icon::None) = 0;
    // A box whose detail (a driver's own words) is shown on request.
    virtual void detailedMessage(const QString &text, const QString &detail, const QString &caption,
                                 Icon icon);
    // A failed database or file operation: sentence says in Russian what
    // failed and what was kept. A program's own Russian reason is added to
    // the text; a driver's text goes into the detail.
    void failure(const QString &sentence, const QString &error,
                 const QString &caption = QStringLiteral("Ошибка!"));
    // Yes/No question; true for Yes.
    virtual bool question(const QString &text, const QString &caption) = 0;
    // File dialogs; an empty result means the user cancelled.
    virtual QString openFileName(const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString directory(const QString &caption, const QString &dir) = 0;
    // Opens a file, folder or web address with the desktop's application.
    virtual bool openExternally(const QString &pathOrUrl) = 0;
    // One line of text; ok is false when cancelled.
    virtual QString inputText(const QString &caption, const QString &label,
                              const QString &value, bool *ok) = 0;

    // A long task (a copy of the database): work runs off the window's
    // thread while a progress bar titled caption shows what it reports
    // (done of total). Returns work's result. The default runs it at once,
    // here, which is what tests and the command line want.
    using ProgressReport = std::function<void(int done, int total)>;
    using LongTask = std::function<bool(const ProgressReport &report)>;
    virtual bool withProgress(const QString &caption, const LongTask &work);

    // The program-wide prompter. Set once at start-up (or by a test).
    static Prompter &instance();
    static void setInstance(Prompter *prompter);
};

// Convenience for the frequent boxes.
inline Prompter &prompter() { return Prompter::instance(); }
