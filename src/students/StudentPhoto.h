#pragma once

#include <QString>

// Trainees' photographs: photo/<group>/<surname>_<name>_<patronymic>.<ext>
// in the data folder, and the capture program that leaves WebCam/temp.png.
namespace StudentPhoto {

// A text made usable as one file or folder name on every system: no path
// separators, "..", control or reserved characters, no dots or blanks at
// the ends, never empty.
QString safeName(const QString &text);

// The folder of a group's photographs.
QString groupFolder(const QString &groupNumber);
// Where a stored photograph of the group lies (empty for an empty name).
QString filePath(const QString &groupNumber, const QString &fileName);

// The photograph's name without extension: "Иванов_Иван_Иванович".
QString baseName(const QString &family, const QString &name, const QString &patronymic);

// A picture file's extension as stored: the source's own when it is a
// common picture format, else "png".
QString extensionFor(const QString &sourcePath);

// Copies source into the group's folder under base + extension, or
// base_2, base_3 … when that name is taken, so a namesake's photograph is
// never overwritten. Returns the file name used, empty on failure (error
// holds why).
QString copyIn(const QString &sourcePath, const QString &groupNumber, const QString &base,
               QString *error = nullptr);

// Deletes a file; 0 or the operating system's error code.
int remove(const QString &path);

// The capture program: a command line in config.ini, [fmPriem] photo_command,
// run in the WebCam folder; it leaves its picture there as temp.png.
QString captureCommand();
QString captureFolder();
QString capturedFile();

} // namespace StudentPhoto
