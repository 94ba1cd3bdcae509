#pragma once

#include <QString>
#include <QUrl>

// The maker's addresses and contacts. Each can be changed in config.ini,
// section [Program], so an office can point the program at a mirror.
struct MakerInfo {
    QUrl updateBase;    // UpdateUrl: folder holding the version file and the change log
    QUrl updatePage;    // UpdatePage
    QUrl videoPage;     // VideoPage: the introductory video
    QUrl homePage;      // HomePage
    QUrl videoChannel;  // VideoChannel
    QString email;      // Email
    QString phone;      // Phone

    static constexpr const char *Section = "Program";
    static constexpr const char *VersionFile = "version.txt";
    static constexpr const char *ChangeLogFile = "changelog.txt";

    static MakerInfo defaults();
    // Reads config.ini of the data folder; a missing or unusable key keeps its default.
    static MakerInfo load();
    static MakerInfo load(const QString &iniPath);

    QUrl versionFileUrl() const;
    QUrl changeLogUrl() const;
};
