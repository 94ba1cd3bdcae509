#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Writing text into RTF.
namespace RtfText {

// value as RTF text: \ { } escaped, characters beyond ASCII as \uN (signed,
// UTF-16 units, so characters beyond the BMP become surrogate pairs) followed
// by uc fallback bytes, a line break (LF, CR or CR LF) as \line, a tab as \tab.
// Other control characters are dropped.
QByteArray escape(const QString &value, int uc = 1);

// Appends chunk to out. When out ends with a control word that has no
// delimiter and chunk starts with a letter, digit, '-' or blank, a blank is put
// between them, so that cutting text out of a file never glues a control word
// to what follows it.
void append(QByteArray &out, QByteArrayView chunk);

bool endsWithBareControlWord(QByteArrayView rtf);

} // namespace RtfText
