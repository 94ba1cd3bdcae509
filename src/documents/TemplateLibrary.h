#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The delivered template tree: which documents exist where, and the
// template numbers the main window's buttons use.
namespace TemplateLibrary {

struct Entry {
    QString name; // file name without extension
    int kind = 0; // 0 .rtf, 1 .xls, 2 .pdf
};

struct Section {
    QString title;  // also the folder name
    QList<Entry> entries;
};

QString extensionOf(int kind);

// "Шаблоны и образцы документов": sections in order with their documents.
const QList<Section> &templateSections();
// "Нормативные документы": groups below "Нормативные документы/".
const QList<Section> &normativeGroups();
// "Донесения и общие документы", police section.
QString policeTitle();
QString policeFolder();
const QStringList &policeDocuments();

// Relative path (without the data folder) of template number n, with ".rtf";
// empty for an unknown number.
QString numberedTemplate(int number);
QList<int> templateNumbers();

// Relative paths of a template and a sample of a library entry.
QString templatePath(const QString &section, const Entry &entry);
QString samplePath(const QString &section, const Entry &entry);
QString normativePath(const QString &group, const Entry &entry);

// Opens a file for editing in place with the user's application; a missing
// file is reported with missingText ("Файл не найден!" by default).
bool openForEditing(const QString &absolutePath, const QString &missingText = QString());

// Opens template number n for editing.
bool print_shablon(int number);

} // namespace TemplateLibrary
