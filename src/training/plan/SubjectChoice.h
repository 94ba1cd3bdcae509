#pragma once

#include <QString>
#include <QStringList>

// The text the subject picker leaves for its caller, and the subjects the
// group registration offers in it.
namespace SubjectChoice {

// Each ticked name in guillemets, joined by ", "; the comma after the last
// name goes and its blank stays: «A», «B» followed by a blank. Nothing
// ticked gives an empty text.
QString joined(const QStringList &ticked);

// The subjects of a group's category offered for the registration
// application: without driving in one gearbox only (a name with exactly one
// of "еханичес" and "автоматич"), the qualification examination and first aid.
QStringList offeredForRegistration(const QStringList &subjects);

} // namespace SubjectChoice
