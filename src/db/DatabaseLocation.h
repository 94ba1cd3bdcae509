#pragma once

#include <QString>

// Rules of the start-up database dialog.
namespace DatabaseLocation {

// The path the program looks at first: the remembered one, else the default.
QString startPath(const QString &remembered, const QString &defaultPath);

// What the dialog's path field shows at first: the path if it names an
// existing file, else nothing.
QString initialField(const QString &path);

// OK may be pressed exactly when the text names an existing file.
bool acceptable(const QString &text);

} // namespace DatabaseLocation
