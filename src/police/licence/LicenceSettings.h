#pragma once

#include <QString>

#include <array>

// What the licence application dialog remembers between sessions: the
// documents ticked, the formats, the own items and the four texts. Kept in
// config.ini, section [fm_poluchenie_vu], booleans as 1 or 0.
struct LicenceSettings
{
    enum class Paper { A4, A5 };

    // CheckBox1 … CheckBox5 and CheckBox8 … CheckBox12, in caption order.
    std::array<bool, 5> attached {};
    std::array<bool, 5> handedBack {};
    bool attachedOwn = false; // CheckBox6
    bool handedBackOwn = false; // CheckBox7
    bool printSheet = true; // CheckBox13
    bool printDirect = false; // CheckBox14
    bool printApplication = true; // CheckBox15
    // RadioButton1/2 and RadioButton3/4; a document not printed has neither.
    Paper applicationPaper = Paper::A4;
    Paper sheetPaper = Paper::A4;
    QString attachedOwnText; // Edit1
    QString handedBackOwnText; // Edit2
    QString reason; // Edit3
    QString unit; // Edit4
    QString conclusion; // Edit5

    static LicenceSettings defaults();
    // The file's section over the defaults; a missing file gives the defaults.
    static LicenceSettings load(const QString &iniPath);
    // Writes every key; false with the reason when the file cannot be written.
    bool save(const QString &iniPath, QString *error = nullptr) const;

    bool operator==(const LicenceSettings &) const = default;

    static const char *const Section;
};
