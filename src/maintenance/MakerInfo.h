#pragma once

#include <QString>
#include <QUrl>

// Addresses and contacts of whoever distributes the program to the school.
// None is built in: the program contacts or names no host its makers do not
// control. They come only from config.ini, section [Program], empty as
// delivered; without UpdateUrl no update check is made.
struct MakerInfo {
    QUrl updateBase;    // UpdateUrl: folder holding the version file and the change log
    QUrl updatePage;    // UpdatePage
    QUrl videoPage;     // VideoPage: the introductory video
    QUrl homePage;      // HomePage
    QUrl videoChannel;  // VideoChannel
    QString email;      // Email
    QString phone;      // Phone
    QUrl sourcePage;    // SourcePage: where the program's source code is published

    static constexpr const char *Section = "Program";
    static constexpr const char *VersionFile = "version.txt";
    static constexpr const char *ChangeLogFile = "changelog.txt";

    static MakerInfo defaults();
    // Reads config.ini of the data folder; a missing or unusable key stays empty.
    static MakerInfo load();
    static MakerInfo load(const QString &iniPath);

    bool hasUpdateAddress() const { return !updateBase.isEmpty(); }
    QUrl versionFileUrl() const;
    QUrl changeLogUrl() const;
};
