#pragma once

#include "documents/DocumentFill.h"

#include <QString>
#include <QStringList>

// Documents sent straight to the printer rather than shown first. The
// document is written to a file of its own in temp/ (two prints at once
// never share one) and printed by LibreOffice on the default printer.
// Without a printer or without LibreOffice the user is told so and the
// document is opened in the word processor instead, to print from there.
//
//     DirectPrint::print(doc, QPrinterInfo::availablePrinterNames());
namespace DirectPrint {

enum class Result {
    Printed, // handed to the printer
    Opened, // shown instead, the user told why
    NotMade, // template missing or damaged; the user was told
};

extern const QString Caption;
extern const QString NoPrinterText;
extern const QString NoOfficeText;

// printers: the installed printers as the window system knows them.
Result print(DocumentFill doc, const QStringList &printers);

// The office program that prints (libreoffice or soffice on PATH); empty when none.
QString officeProgram();

} // namespace DirectPrint
