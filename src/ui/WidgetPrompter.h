#pragma once

#include "common/Prompter.h"

#include <QString>

class QWidget;

// The production prompter: message boxes, file dialogs, the desktop's opener.
class WidgetPrompter final : public Prompter
{
public:
    // The caption of a box the caller gave none.
    static inline const QString DefaultCaption = QStringLiteral("ТАРВЕЛИН");

    void message(const QString &text, const QString &caption, Icon icon) override;
    void detailedMessage(const QString &text, const QString &detail, const QString &caption,
                         Icon icon) override;
    bool question(const QString &text, const QString &caption) override;
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString directory(const QString &caption, const QString &dir) override;
    bool openExternally(const QString &pathOrUrl) override;
    QString inputText(const QString &caption, const QString &label, const QString &value,
                      bool *ok) override;
    bool withProgress(const QString &caption, const LongTask &work) override;
};
