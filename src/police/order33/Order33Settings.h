#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The texts typed on the order No. 33 dialog, kept in config.ini, section
// [gibdd_33_z1], one key per field. A field left at its hint holds nothing:
// it is neither printed nor stored.
namespace Order33Settings {

inline constexpr const char *Section = "gibdd_33_z1";

struct Field
{
    QString key; // "Edit7"
    int tab = 1; // 1 … 4
    QString hint; // shown in grey while the field is empty
};

// Every field in the order the tabs show them.
const QList<Field> &fields();
// The hint of a key; empty for an unknown key.
QString hintOf(const QString &key);

// What a field holds for printing and storing: the trimmed text, nothing
// when that is the field's hint.
QString valueOf(const QString &text, const QString &hint);

// Key → stored text; keys missing or empty in the file are left out, and so
// is a text that is the field's hint. A missing file reads as empty.
QMap<QString, QString> load(const QString &iniPath);

// Writes every field that holds a value and removes the keys of the others,
// so a field emptied by the user shows its hint next time too. False with
// the reason when the file cannot be written.
bool save(const QString &iniPath, const QMap<QString, QString> &texts, QString *error = nullptr);

// Creates the file empty when it does not exist; false when it cannot.
bool ensureFile(const QString &iniPath);

inline const QString SaveFailedText
    = QStringLiteral("Не удалось сохранить файл настроек! Проверьте параметры доступа к папке с программой!");
inline const QString SaveFailedCaption = QStringLiteral("Ошибка");

} // namespace Order33Settings
