/*
 * Reads and writes the licence application dialog's settings in an INI file through QSettings, all
 * under one section. Keys are built from control names, CheckBoxN, RadioButtonN and EditN, and
 * load and save must use the same number for each field or a value would be saved under one key
 * and read from another. load starts from the defaults and replaces only what the file holds, so a
 * key missing from the file keeps its default.
 */
#include "police/licence/LicenceSettings.h"

#include <QFileInfo>
#include <QSettings>

const char *const LicenceSettings::Section = "fm_poluchenie_vu";

namespace {

// The key helpers only build names; the numbers given by load and save choose the control.
QString box(int n)
{
    return QStringLiteral("CheckBox%1").arg(n);
}
QString radio(int n)
{
    return QStringLiteral("RadioButton%1").arg(n);
}
QString edit(int n)
{
    return QStringLiteral("Edit%1").arg(n);
}

// Booleans go in as 1 and 0; "true" and "false" written by hand read as well.
bool flag(const QSettings &ini, const QString &key, bool fallback)
{
    // A missing key gives the fallback. A present key is true only for "1", "true" or "-1", in any
    // case, so "yes" or "2" reads false rather than the fallback.
    const QVariant v = ini.value(key);
    if (!v.isValid())
        return fallback;
    const QString t = v.toString().trimmed().toLower();
    return t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("-1");
}

} // namespace

LicenceSettings LicenceSettings::defaults()
{
    LicenceSettings s;
    s.attachedOwnText = QStringLiteral("Свой вариант");
    s.handedBackOwnText = QStringLiteral("Свой вариант");
    s.reason = QStringLiteral("с окончанием подготовки в автошколе");
    s.unit = QStringLiteral("Наименование подразделения ГИБДД");
    s.conclusion = QStringLiteral("Допустить до экзамена по ПДД и вождению категории «В»");
    return s;
}

LicenceSettings LicenceSettings::load(const QString &iniPath)
{
    LicenceSettings s = defaults();
    // Without the file the defaults come back as they are and nothing is created.
    if (!QFileInfo(iniPath).isFile())
        return s;
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QLatin1String(Section));
    for (int i = 0; i < 5; ++i) {
        // Attached documents are CheckBox1 to CheckBox5 and handed-back ones CheckBox8 to
        // CheckBox12; the two own items use 6 and 7, between the two ranges.
        s.attached[size_t(i)] = flag(ini, box(1 + i), s.attached[size_t(i)]);
        s.handedBack[size_t(i)] = flag(ini, box(8 + i), s.handedBack[size_t(i)]);
    }
    s.attachedOwn = flag(ini, box(6), s.attachedOwn);
    s.handedBackOwn = flag(ini, box(7), s.handedBackOwn);
    s.printSheet = flag(ini, box(13), s.printSheet);
    s.printDirect = flag(ini, box(14), s.printDirect);
    s.printApplication = flag(ini, box(15), s.printApplication);
    // A5 only when its button was the one chosen; anything else keeps A4.
    s.applicationPaper = flag(ini, radio(2), false) && !flag(ini, radio(1), false) ? Paper::A5 : Paper::A4;
    // The radio keys fall back to false, so a file with neither key, or with both set on, gives
    // A4.
    s.sheetPaper = flag(ini, radio(4), false) && !flag(ini, radio(3), false) ? Paper::A5 : Paper::A4;
    s.attachedOwnText = ini.value(edit(1), s.attachedOwnText).toString();
    s.handedBackOwnText = ini.value(edit(2), s.handedBackOwnText).toString();
    s.reason = ini.value(edit(3), s.reason).toString();
    s.unit = ini.value(edit(4), s.unit).toString();
    s.conclusion = ini.value(edit(5), s.conclusion).toString();
    return s;
}

bool LicenceSettings::save(const QString &iniPath, QString *error) const
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QLatin1String(Section));
    // Booleans are stored as 1 or 0, which flag reads back as true and false.
    auto put = [&ini](const QString &key, bool on) { ini.setValue(key, on ? 1 : 0); };
    for (int i = 0; i < 5; ++i) {
        put(box(1 + i), attached[size_t(i)]);
        put(box(8 + i), handedBack[size_t(i)]);
    }
    put(box(6), attachedOwn);
    put(box(7), handedBackOwn);
    put(box(13), printSheet);
    put(box(14), printDirect);
    put(box(15), printApplication);
    // A radio is written as on only when its document is printed. With printing off both are 0, so
    // the next load gives A4 whatever paper was chosen.
    put(radio(1), printApplication && applicationPaper == Paper::A4);
    put(radio(2), printApplication && applicationPaper == Paper::A5);
    put(radio(3), printSheet && sheetPaper == Paper::A4);
    put(radio(4), printSheet && sheetPaper == Paper::A5);
    ini.setValue(edit(1), attachedOwnText);
    ini.setValue(edit(2), handedBackOwnText);
    ini.setValue(edit(3), reason);
    ini.setValue(edit(4), unit);
    ini.setValue(edit(5), conclusion);
    ini.endGroup();
    // sync writes the file now, so a write failure shows up in status here; a file that did not
    // exist is created.
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("Файл %1 не записан.").arg(iniPath);
        return false;
    }
    return true;
}
