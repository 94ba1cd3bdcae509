/*
 * Reads and writes the certificate print settings under fixed AppSettings keys. read applies
 * defaults to missing or unreadable values and clamps the result. current() builds one
 * process-wide copy on its first call, and changes made through the returned reference last until
 * resetCurrent() or the end of the process. write stores the values and syncs, and leaves the
 * cached copy alone.
 */
#include "certificate/CertificateSettings.h"

#include "common/AppSettings.h"

#include <QtMath>

#include <optional>

namespace {

// Empty until the first current() call, and again after resetCurrent().
std::optional<CertificateSettings> g_current;

// A missing or non-numeric value gives the fallback. A stored out-of-range number is kept here and
// bounded later by clamp.
int intOf(const AppSettings &s, const char *key, int fallback)
{
    bool ok = false;
    const int v = s.value(QLatin1String(key)).toInt(&ok);
    return ok ? v : fallback;
}

double realOf(const AppSettings &s, const char *key, double fallback)
{
    bool ok = false;
    const double v = s.value(QLatin1String(key)).toDouble(&ok);
    // Infinite and NaN values also fall back, so they never reach clamp.
    return ok && qIsFinite(v) ? v : fallback;
}

} // namespace

void CertificateSettings::clamp()
{
    // Example: a stored school limit of 3 becomes 10, and an offset of (30, -5) becomes (20, -5).
    schoolLineMax = qBound(MinSchoolLine, schoolLineMax, MaxLine);
    nameLineMax = qBound(MinNameLine, nameLineMax, MaxLine);
    offset = QPointF(qBound(-MaxOffset, offset.x(), MaxOffset), qBound(-MaxOffset, offset.y(), MaxOffset));
    scale = qBound(MinScale, scale, MaxScale);
}

CertificateSettings CertificateSettings::read()
{
    const AppSettings s;
    CertificateSettings c;
    // A new user prints on the delivered layout at once.
    c.layoutName = s.value(QStringLiteral("Name_Shablon"), QStringLiteral("Стандартный"));
    c.schoolLineMax = intOf(s, "MaxString_OU_Shablon", 75);
    // The flag is on only for a stored 2. Any other number, and an unreadable value that falls
    // back to 1, means off.
    c.nameTwoLines = intOf(s, "FIO_strok_Shablon", 1) == 2;
    c.nameLineMax = intOf(s, "MaxStringFIO_Shablon", 75);
    c.qualification = s.value(QStringLiteral("Shablon_kval"), QStringLiteral("водитель"));
    c.backLandscape = intOf(s, "Paper_Orientation_Shablon", 1) == 2;
    c.shortSchoolName = intOf(s, "Svidet_Name_OU", 0) == 1;
    const QString number = s.value(QStringLiteral("PrintNumberSvidet")).toLower();
    // Only "true" or "1", in any letter case, turns it on. A missing key gives off.
    c.printNumber = number == QLatin1String("true") || number == QLatin1String("1");
    c.offset = QPointF(realOf(s, "Svidet_Offset_X", 0), realOf(s, "Svidet_Offset_Y", 0));
    c.scale = realOf(s, "Svidet_Scale", 1.0);
    c.background = s.value(QStringLiteral("Svidet_Background"));
    // Applied after the fallbacks, so the defaults pass through it as well.
    c.clamp();
    return c;
}

void CertificateSettings::write() const
{
    AppSettings s;
    s.setValue(QStringLiteral("Name_Shablon"), layoutName);
    s.setValue(QStringLiteral("MaxString_OU_Shablon"), QString::number(schoolLineMax));
    s.setValue(QStringLiteral("FIO_strok_Shablon"), QString::number(nameTwoLines ? 2 : 1));
    s.setValue(QStringLiteral("MaxStringFIO_Shablon"), QString::number(nameLineMax));
    s.setValue(QStringLiteral("Shablon_kval"), qualification);
    s.setValue(QStringLiteral("Paper_Orientation_Shablon"), QString::number(backLandscape ? 2 : 1));
    s.setValue(QStringLiteral("Svidet_Name_OU"), QString::number(shortSchoolName ? 1 : 0));
    s.setValue(QStringLiteral("PrintNumberSvidet"), printNumber ? QStringLiteral("true") : QStringLiteral("false"));
    s.setValue(QStringLiteral("Svidet_Offset_X"), QString::number(offset.x()));
    s.setValue(QStringLiteral("Svidet_Offset_Y"), QString::number(offset.y()));
    s.setValue(QStringLiteral("Svidet_Scale"), QString::number(scale));
    s.setValue(QStringLiteral("Svidet_Background"), background);
    // Writes the store now instead of waiting for the settings object to be destroyed.
    s.sync();
}

CertificateSettings &CertificateSettings::current()
{
    // Built lazily on first use; later calls return the same object.
    if (!g_current)
        g_current = read();
    return *g_current;
}

void CertificateSettings::resetCurrent() { g_current.reset(); }
