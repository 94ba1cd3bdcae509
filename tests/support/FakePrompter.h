#pragma once

#include "common/Prompter.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

// Scripted prompter for tests: records every box and answers from queues.
// Unscripted questions answer No and unscripted file dialogs are cancelled.
class FakePrompter : public Prompter
{
public:
    struct Box {
        QString kind; // "message", "question", "open", "save", "dir", "external", "input", "progress"
        QString text;
        QString caption;
        Icon icon = Icon::None;
        QString detail; // of a detailed message
    };

    FakePrompter();  // installs itself as the program-wide prompter
    ~FakePrompter() override;

    void message(const QString &text, const QString &caption, Icon icon) override;
    // Recorded as a "message" box with its detail.
    void detailedMessage(const QString &text, const QString &detail, const QString &caption,
                         Icon icon) override;
    bool question(const QString &text, const QString &caption) override;
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString directory(const QString &caption, const QString &dir) override;
    bool openExternally(const QString &pathOrUrl) override;
    QString inputText(const QString &caption, const QString &label, const QString &value,
                      bool *ok) override;
    // Runs the task at once and records a "progress" box with its caption.
    bool withProgress(const QString &caption, const LongTask &work) override;

    QList<Box> boxes;           // everything shown, in order
    QQueue<bool> answers;       // answers to questions
    QQueue<QString> files;      // answers to file and directory dialogs
    QQueue<QString> inputs;     // answers to text inputs (an empty queue cancels)
    QStringList opened;         // paths handed to openExternally
    bool openSucceeds = true;

    QStringList messages() const; // texts of "message" boxes
    QStringList questions() const;
    void clear();
};
