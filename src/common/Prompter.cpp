#include "common/Prompter.h"

#include <QtGlobal>

namespace {

// Used only before start-up installs a real prompter: refuses every question
// and writes messages to the log, so nothing silently succeeds.
class NullPrompter final : public Prompter
{
public:
    void message(const QString &text, const QString &caption, Icon) override
    {
        qWarning("%s: %s", qPrintable(caption), qPrintable(text));
    }
    bool question(const QString &, const QString &) override { return false; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString directory(const QString &, const QString &) override { return {}; }
    bool openExternally(const QString &) override { return false; }
    QString inputText(const QString &, const QString &, const QString &, bool *ok) override
    {
        if (ok)
            *ok = false;
        return {};
    }
};

NullPrompter g_null;
Prompter *g_current = &g_null;

} // namespace

Prompter &Prompter::instance() { return *g_current; }

void Prompter::setInstance(Prompter *prompter) { g_current = prompter ? prompter : &g_null; }

void Prompter::detailedMessage(const QString &text, const QString &detail, const QString &caption,
                               Icon icon)
{
    message(detail.isEmpty() ? text : text + QStringLiteral("\n\n") + detail, caption, icon);
}

namespace {

bool isOwnText(const QString &error)
{
    for (const QChar ch : error)
        if (ch.script() == QChar::Script_Cyrillic)
            return true;
    return false;
}

} // namespace

void Prompter::failure(const QString &sentence, const QString &error, const QString &caption)
{
    if (error.trimmed().isEmpty())
        message(sentence, caption, Icon::Critical);
    else if (isOwnText(error))
        message(sentence + QStringLiteral("\n") + error.trimmed(), caption, Icon::Critical);
    else
        detailedMessage(sentence, error.trimmed(), caption, Icon::Critical);
}

bool Prompter::withProgress(const QString &, const LongTask &work) { return work({}); }
