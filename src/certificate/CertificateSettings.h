#pragma once

#include <QPointF>
#include <QString>

// How certificates are printed: the chosen front layout, line limits, the
// wording of the qualification, the back's orientation, the printer's
// adjustment and an optional scan of the blank for the preview. Kept in the
// per-user settings; what the settings dialog applies without saving lasts
// until the program closes (current()).
struct CertificateSettings
{
    QString layoutName; // Name_Shablon
    int schoolLineMax = 75; // MaxString_OU_Shablon
    bool nameTwoLines = false; // FIO_strok_Shablon = 2
    int nameLineMax = 75; // MaxStringFIO_Shablon
    QString qualification = QStringLiteral("водитель"); // Shablon_kval
    bool backLandscape = false; // Paper_Orientation_Shablon = 2
    bool shortSchoolName = false; // Svidet_Name_OU = 1
    bool printNumber = false; // PrintNumberSvidet
    QPointF offset; // mm, Svidet_Offset_X / _Y
    double scale = 1.0; // Svidet_Scale
    QString background; // Svidet_Background: a scan shown under the preview

    // Sane bounds: a line limit the split can work with, a shift that keeps
    // the texts on the sheet, a scale a printer can be off by.
    static constexpr int MinSchoolLine = 10;
    static constexpr int MinNameLine = 5;
    static constexpr int MaxLine = 250;
    static constexpr double MaxOffset = 20;
    static constexpr double MinScale = 0.8;
    static constexpr double MaxScale = 1.2;
    void clamp();

    static CertificateSettings read(); // stored values, clamped
    void write() const; // stores them

    // The values in force this session: read once, then as applied.
    static CertificateSettings &current();
    static void resetCurrent(); // the next current() reads the store again (tests)
};
