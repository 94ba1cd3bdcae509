#pragma once

#include <QString>
#include <QStringList>

// Where the certificate layouts live in the data folder: every .json in
// "Свидетельство" is a front layout, the backs are in "Свидетельство/оборот".
namespace CertificateFiles {

inline constexpr const char *Extension = ".json";

QString folder();
QString backFolder();
// Layout names (file names without extension), sorted.
QStringList frontNames();
QString frontPath(const QString &name);
QString backPath(bool landscape);
// True for a file the program delivers (a restore would bring it back).
bool isDelivered(const QString &path);
// The filled certificate kept for the school's archive, beside the
// trainee's other documents.
QString archivePdfPath(const QString &traineeName, const QString &groupNumber);

} // namespace CertificateFiles
