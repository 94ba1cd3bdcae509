#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

// Small helpers for the package's XML: generators differ in namespace
// prefixes ("x:c" instead of "c"), so elements are matched by local name.
namespace xmlutil {

QByteArray localName(const char *qualified);
bool isNamed(const pugi::xml_node &node, const char *local);
pugi::xml_node child(const pugi::xml_node &parent, const char *local);
// The attribute with this local name, whatever its prefix ("r:id").
pugi::xml_attribute prefixedAttribute(const pugi::xml_node &node, const char *local);
// "x:" for an element named "x:sheetData"; used to name new siblings alike.
QByteArray prefixOf(const pugi::xml_node &node);

QString text(const char *utf8);
// Loads data keeping what a rewrite must give back unchanged; false with a
// reason on malformed XML.
bool load(pugi::xml_document &doc, const QByteArray &data, QString *error);
QByteArray save(const pugi::xml_document &doc);

// Decodes the _xHHHH_ escapes spreadsheet files use for control characters.
QString decodeEscapes(const QString &text);

} // namespace xmlutil
