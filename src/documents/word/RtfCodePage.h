#pragma once

#include <array>

// Byte-to-character tables for the single-byte Windows code pages RTF uses
// for \'hh and 8-bit text. Cyrillic (1251) and Western (1252) are built in;
// other code pages come from Qt's codecs when it has them, else 1252.
namespace RtfCodePage {

using Table = std::array<char16_t, 256>;

// Thread-safe; the table lives as long as the program.
const Table &table(int codePage);

// Windows code page of an RTF \fcharset value; fallback for ANSI/default.
int forCharset(int charset, int fallback);

} // namespace RtfCodePage
