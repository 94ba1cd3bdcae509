#pragma once

#include <QString>

// The program's data folder: root of every relative path (databases,
// templates, temp/, photo/, config.ini). $TARVELIN_HOME when set, else the
// per-user application data location.
class DataFolder
{
public:
    static QString defaultRoot();
    static QString root();
    static void setRoot(const QString &root);

    // root + relative; backslashes in relative are taken as separators.
    static QString path(const QString &relative);
    static QString tempDir();
    static QString photoDir();
    static QString configIni();
    static QString addressDatabase();
    static QString defaultMainDatabase();

    // Creates the folder and what a new user needs in it: temp/, photo/,
    // the delivered templates and pictures, config.ini. Never overwrites a
    // file that is already there. Returns false with a reason on failure.
    static bool prepare(QString *error = nullptr);

    // Where a new data folder takes its templates and pictures from: the
    // installed tree ../share/tarvelin/templates beside the program's folder
    // when there is one (an installed package), else the program's own copy.
    static QString deliveredTemplates(const QString &programFolder);
    static QString deliveredTemplates();

    // Copies the delivered tree (resource prefix) into dir, skipping files
    // that exist. Returns the number of files copied, -1 on failure.
    static int copyDelivered(const QString &resourceRoot, const QString &dir,
                             QString *error = nullptr);
};
