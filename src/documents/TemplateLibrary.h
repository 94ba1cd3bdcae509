#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// The delivered template tree: which documents exist where, and the
// template numbers the main window's buttons use.
namespace TemplateLibrary {

struct Entry {
    Entry(const QString &n = {}, int k = 0, const QString &a = {}) : name(n), kind(k), address(a) {}
    QString name;    // file name without extension
    int kind = 0;    // 0 .rtf, 1 .xls, 2 .pdf
    QString address; // reference documents: delivered official publication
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

// The official publication of a reference document, for a school that has no
// copy of the file: config.ini, section [fmNormativ], one key per document
// name (blanks inside the name may be typed singly), empty for none.
inline constexpr const char *NormativeSection = "fmNormativ";
struct PublicationAddress {
    QUrl url;         // empty when there is no usable address
    QString unusable; // what the key holds when it is not a web address
};
PublicationAddress publicationAddress(const QString &name, const QString &iniPath);

// The section as delivered: every reference document as a key, with the
// address of its official publication where one is known.
QString deliveredNormativeSection();
// Appends the delivered section to iniPath (created if missing) unless the
// file has the section already; what the file holds is left as it is.
bool addNormativeSection(const QString &iniPath, QString *error = nullptr);

// "Открыть" of "Нормативные документы": the local file; without one the
// official publication, said first; without an address "Файл не найден!"
// and where the file or the address goes.
bool openNormative(const QString &group, const Entry &entry);

// Opens template number n for editing.
bool print_shablon(int number);

} // namespace TemplateLibrary
