#pragma once

#include <QList>
#include <QString>

#include <optional>

// Program versions written with dots ("1.6", "1.10", "2"). They are compared
// component by component, so "1.10" is newer than "1.6" and "2" newer than
// "1.6"; missing components count as 0 ("1.6" equals "1.6.0").
namespace Version {

// Digits separated by single dots; nullopt for anything else.
std::optional<QList<int>> parse(const QString &text);

// <0, 0, >0 as a is older than, equal to or newer than b.
int compare(const QList<int> &a, const QList<int> &b);

// True when published is a version and newer than installed. An installed
// value that is not a version (never written) counts as "1.0".
bool isNewer(const QString &published, const QString &installed);

} // namespace Version
