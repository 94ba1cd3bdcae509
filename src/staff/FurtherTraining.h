#pragma once

#include <QString>
#include <QUrl>

// The page about further training of teachers and instructors that the
// staff screen opens. No address is built in: it comes from config.ini,
// section [fmWorkers], key TrainingPage, empty as delivered.
namespace FurtherTraining {

inline constexpr const char *Section = "fmWorkers";
inline constexpr const char *Key = "TrainingPage";
extern const QString NotConfiguredText;

// An http(s) address with a host, else an empty URL.
QUrl page(const QString &iniPath);

} // namespace FurtherTraining
