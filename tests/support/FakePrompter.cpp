/*
 * Stands in for the program-wide prompter during a test. Each call appends a Box to boxes and
 * takes its answer from the matching queue, giving No, an empty string or a cancelled input when
 * that queue is empty. Each Box keeps the call's most telling argument as text, such as the filter
 * of a file dialog or the label of an input, and messages() and questions() filter the record by
 * kind.
 */
#include "FakePrompter.h"

FakePrompter::FakePrompter() { Prompter::setInstance(this); }

FakePrompter::~FakePrompter()
{
    // Uninstalls itself only when no other prompter has been installed since, so a prompter
    // installed later stays in place.
    if (&Prompter::instance() == this)
        Prompter::setInstance(nullptr);
}

void FakePrompter::message(const QString &text, const QString &caption, Icon icon)
{
    boxes.append({QStringLiteral("message"), text, caption, icon, QString()});
}

void FakePrompter::detailedMessage(const QString &text, const QString &detail, const QString &caption,
                                   Icon icon)
{
    boxes.append({QStringLiteral("message"), text, caption, icon, detail});
}

bool FakePrompter::question(const QString &text, const QString &caption)
{
    boxes.append({QStringLiteral("question"), text, caption, Icon::Question, QString()});
    return answers.isEmpty() ? false : answers.dequeue();
}

QString FakePrompter::openFileName(const QString &caption, const QString &dir, const QString &filter)
{
    boxes.append({QStringLiteral("open"), filter, caption, Icon::None, QString()});
    Q_UNUSED(dir);
    return files.isEmpty() ? QString() : files.dequeue();
}

QString FakePrompter::saveFileName(const QString &caption, const QString &dir, const QString &filter)
{
    boxes.append({QStringLiteral("save"), filter, caption, Icon::None, QString()});
    Q_UNUSED(dir);
    return files.isEmpty() ? QString() : files.dequeue();
}

QString FakePrompter::directory(const QString &caption, const QString &dir)
{
    boxes.append({QStringLiteral("dir"), dir, caption, Icon::None, QString()});
    return files.isEmpty() ? QString() : files.dequeue();
}

bool FakePrompter::openExternally(const QString &pathOrUrl)
{
    boxes.append({QStringLiteral("external"), pathOrUrl, QString(), Icon::None, QString()});
    opened.append(pathOrUrl);
    return openSucceeds;
}

QString FakePrompter::inputText(const QString &caption, const QString &label, const QString &value,
                                bool *ok)
{
    boxes.append({QStringLiteral("input"), label, caption, Icon::None, QString()});
    Q_UNUSED(value);
    const bool have = !inputs.isEmpty();
    // ok is true only when a queued input was taken; the default value passed in is ignored.
    if (ok)
        *ok = have;
    return have ? inputs.dequeue() : QString();
}

QStringList FakePrompter::messages() const
{
    QStringList out;
    for (const Box &b : boxes)
        if (b.kind == QLatin1String("message"))
            out << b.text;
    return out;
}

QStringList FakePrompter::questions() const
{
    QStringList out;
    for (const Box &b : boxes)
        if (b.kind == QLatin1String("question"))
            out << b.text;
    return out;
}

// Resets the record and every queue but leaves openSucceeds as it was.
void FakePrompter::clear()
{
    boxes.clear();
    answers.clear();
    files.clear();
    inputs.clear();
    opened.clear();
}

bool FakePrompter::withProgress(const QString &caption, const LongTask &work)
{
    boxes.append({QStringLiteral("progress"), QString(), caption, Icon::None, QString()});
    // The task runs at once, on the caller's thread, with a progress callback that ignores its
    // numbers.
    return work([](int, int) {});
}
