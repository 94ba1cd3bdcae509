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

// The classifier's code of a name (the first row with exactly this name);
// 0 when the name is not in the classifier or the base cannot be read.
int code(const QSqlDatabase &address, const QString &name);

// A code as the police forms write it: four digits with the leading zero
// (the base stores 101 for 0101); 0 stays "0".
QString codeText(int code);

// The federal subject a place belongs to, as "<code> <name>" ("0100 Алтайский
// край" for г. Барнаул): the first two of the four digits followed by "00".
// Empty when the place or its subject is not in the classifier.
QString topLevelEntry(const QSqlDatabase &address, const QString &name);

} // namespace RegionSearch
