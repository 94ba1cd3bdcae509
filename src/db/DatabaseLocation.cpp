#include "db/DatabaseLocation.h"

#include <QFileInfo>

namespace DatabaseLocation {

QString startPath(const QString &remembered, const QString &defaultPath)
{
    return remembered.isEmpty() ? defaultPath : remembered;
}

QString initialField(const QString &path) { return acceptable(path) ? path : QString(); }

bool acceptable(const QString &text) { return !text.isEmpty() && QFileInfo(text).isFile(); }

} // namespace DatabaseLocation
