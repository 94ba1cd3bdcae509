/*
 * Reads and writes the order No. 33 dialog texts in the INI file. fields() is the one table of
 * keys, tabs and hints that load, save and hintOf walk. valueOf is the filter that reading and
 * writing both pass through, so a text equal to its field's hint is handled exactly like an empty
 * field. load returns only fields with a value, and save mirrors this by removing the key of every
 * field without one.
 */
#include "police/order33/Order33Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace Order33Settings {

namespace {
// The police unit field on each of the four tabs (Edit7, Edit8, Edit12, Edit11) shares this hint,
// so all of them discard that text alike.
const QString PoliceUnitHint = QStringLiteral("Наименование подразделения Госавтоинспекции");
}

const QList<Field> &fields()
{
    // Built once, on the first call. The entries follow tab order rather than key number, and load
    // and save visit the keys in this order.
    static const QList<Field> list = {
        { QStringLiteral("Edit7"), 1, PoliceUnitHint },
        { QStringLiteral("Edit1"), 1, QStringLiteral("Ф.И.О. представителя") },
        { QStringLiteral("Edit2"), 1, QStringLiteral("документ, удостоверяющий личность") },
        { QStringLiteral("Edit3"), 1, QStringLiteral("серия, номер, когда выдан") },
        { QStringLiteral("Edit4"), 1,
            QStringLiteral(
                "Адрес места жительства (субъект, район, населенный пункт, улица, дом, корпус, квартира)") },
        { QStringLiteral("Edit5"), 1, QStringLiteral("телефон") },
        { QStringLiteral("Edit6"), 1, QStringLiteral("электронная почта") },
        { QStringLiteral("Edit8"), 2, PoliceUnitHint },
        { QStringLiteral("Edit9"), 2,
            QStringLiteral("предполагаемое место проведения экзамена при наличии условий у ОУ") },
        { QStringLiteral("Edit12"), 3, PoliceUnitHint },
        { QStringLiteral("Edit11"), 4, PoliceUnitHint },
    };
    return list;
}

QString hintOf(const QString &key)
{
    // A linear search: the first entry with a matching key gives the hint.
    for (const Field &f : fields())
        if (f.key == key)
            return f.hint;
    return {};
}

QString valueOf(const QString &text, const QString &hint)
{
    const QString t = text.trimmed();
    // Trimming comes before the comparison, so " телефон " with blanks around it also counts as
    // the hint and yields nothing.
    return t == hint ? QString() : t;
}

QMap<QString, QString> load(const QString &iniPath)
{
    QMap<QString, QString> out;
    // A missing path, or a path that names a directory, yields an empty map.
    if (!QFileInfo(iniPath).isFile())
        return out;
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QLatin1String(Section));
    for (const Field &f : fields()) {
        // A text with commas typed into the file by hand, unquoted, reads as a list.
        const QVariant stored = ini.value(f.key);
        // For example, a hand-typed unquoted a, b comes back from QSettings as the list [a, b]. It
        // is joined back to "a, b" before being compared with the hint.
        const QString v = valueOf(stored.typeId() == QMetaType::QStringList
                ? stored.toStringList().join(QStringLiteral(", "))
                : stored.toString(),
            f.hint);
        if (!v.isEmpty())
            out.insert(f.key, v);
    }
    return out;
}

bool save(const QString &iniPath, const QMap<QString, QString> &texts, QString *error)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QLatin1String(Section));
    for (const Field &f : fields()) {
        // A key absent from texts reads as empty, so its stored entry is removed.
        const QString v = valueOf(texts.value(f.key), f.hint);
        if (v.isEmpty())
            ini.remove(f.key);
        else
            ini.setValue(f.key, v);
    }
    ini.endGroup();
    // The sync comes first so that status() reflects the actual write to disk.
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("Файл %1 не записан.").arg(QDir::toNativeSeparators(iniPath));
        return false;
    }
    return true;
}

bool ensureFile(const QString &iniPath)
{
    // Any existing path counts as success, even one that names a directory.
    if (QFileInfo::exists(iniPath))
        return true;
    QFile f(iniPath);
    // Opening for writing creates a zero-length file, and the QFile closes it on return.
    return f.open(QIODevice::WriteOnly);
}

} // namespace Order33Settings
