/*
 * Builds the subject picker's result text and filters a category's subjects for the registration
 * application. Both are pure functions over string lists and share no state.
 */
#include "training/plan/SubjectChoice.h"

namespace SubjectChoice {

QString joined(const QStringList &ticked)
{
    QString text;
    for (const QString &name : ticked)
        text += QStringLiteral("«%1», ").arg(name);
    // Example: ticked A and B build "«A», «B», " and removing one character at size minus two
    // drops the last comma, leaving "«A», «B» ".
    if (!text.isEmpty())
        text.remove(text.size() - 2, 1); // the last comma; its blank stays
    return text;
}

QStringList offeredForRegistration(const QStringList &subjects)
{
    QStringList out;
    for (const QString &s : subjects) {
        const bool manual = s.contains(QStringLiteral("еханичес"));
        const bool automatic = s.contains(QStringLiteral("автоматич"));
        if (manual != automatic || s.contains(QStringLiteral("валификац"))
            || s.contains(QStringLiteral("помощь")))
            continue;
        out.append(s);
    }
    return out;
}

} // namespace SubjectChoice
