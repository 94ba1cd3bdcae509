#pragma once

#include <QByteArray>
#include <QString>

// Plain text published by the maker: a byte-order mark selects UTF-8 or
// UTF-16, anything else is Windows-1251, the code page of Russian Windows.
namespace TextDecoding {

QString decode(const QByteArray &bytes);

QString fromWindows1251(const QByteArray &bytes);
// Our own table, used when the Qt build has no converter for the code page.
QString fromWindows1251Table(const QByteArray &bytes);

} // namespace TextDecoding
