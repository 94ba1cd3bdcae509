#pragma once

#include <QString>
#include <QTemporaryDir>

// A throw-away data folder and settings file for one test; restores nothing
// global on purpose: each test case makes its own.
class TestDataFolder
{
public:
    TestDataFolder();
    bool isValid() const { return m_dir.isValid(); }
    QString path(const QString &relative = QString()) const;
    QString settingsFile() const { return path(QStringLiteral("settings.ini")); }

    // Writes bytes to a file in the folder and returns its path.
    QString writeFile(const QString &relative, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
};
