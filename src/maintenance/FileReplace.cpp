#include "maintenance/FileReplace.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace {
std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}
} // namespace

bool replaceFileAtomically(const QString &from, const QString &to, QString *error)
{
    // rename(2) on POSIX and MoveFileEx with MOVEFILE_REPLACE_EXISTING on Windows.
    std::error_code ec;
    std::filesystem::rename(nativePath(from), nativePath(to), ec);
    if (ec && error)
        *error = QString::fromLocal8Bit(ec.message().c_str());
    return !ec;
}
