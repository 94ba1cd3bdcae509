#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// Type-ahead on the territorial classifier: what the user typed is the
// start of a name, matched without regard to letter case.
namespace RegionSearch {

// Names starting with the trimmed text, in the order the base returns them.
QStringList find(const QSqlDatabase &address, const QString &typed, QString *error = nullptr);

struct Completion
{
    QString text;       // the first name found
    int selectionStart; // the completed part starts here and runs to the end
};
// The edit's text after a key: the first name found with the part beyond
// what was typed selected; nothing when nothing was found.
std::optional<Completion> complete(const QString &typed, const QStringList &found);

} // namespace RegionSearch
