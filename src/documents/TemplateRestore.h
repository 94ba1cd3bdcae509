#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Puts the delivered templates back into the data folder. A file the user
// changed is kept beside it under a dated name before it is replaced.
namespace TemplateRestore {

struct Result {
    int restored = 0;      // files written (changed or missing)
    int unchanged = 0;     // already equal to the delivered version
    QStringList backups;   // dated copies made of replaced files
    QString error;         // non-empty when the restore stopped
};

Result restore(const QString &resourceRoot, const QString &dataRoot, const QDateTime &now);

// Name of the dated copy of a file, beside it, keeping the extension.
QString backupName(const QString &path, const QDateTime &now);

// The ribbon command: asks first, restores, tells the outcome.
bool restoreWithQuestion();

} // namespace TemplateRestore
