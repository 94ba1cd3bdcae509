#pragma once

#include <QString>

#include <memory>

class QSettings;

// The per-user settings under "ZivodiZiru" (the database path and the
// program's own entries).
class AppSettings
{
public:
    static constexpr const char *Organization = "ZivodiZiru";
    static constexpr const char *ProgramVersion = "1.6";
    static constexpr const char *ProgramType = "AS";

    AppSettings();
    ~AppSettings();

    // Tests point the settings at an INI file instead of the user's store.
    static void setFileOverride(const QString &iniPath);

    QString path() const;
    void setPath(const QString &path);

    // "ProgrammVersion", "ProgrammType", "ProgrammPath", written at every start.
    void writeProgramInfo(const QString &programFolder);

    QString value(const QString &key, const QString &defaultValue = QString()) const;
    void setValue(const QString &key, const QString &value);
    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
};
