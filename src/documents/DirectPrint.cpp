/*
 * Prints a filled document without showing it first. print() checks the template, saves the
 * document as RTF into a new, uniquely named file in temp/, and starts the office program that
 * officeProgram() finds, headless and with its print option. When no printer is listed, or no
 * office program is found, or the program cannot be started, the same file is opened externally
 * and the user is told why.
 */
#include "documents/DirectPrint.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "documents/DocumentFill.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace DirectPrint {

const QString Caption = QStringLiteral("Печать документа");
const QString NoPrinterText = QStringLiteral(
    "Принтер не установлен. Документ открыт в текстовом редакторе: напечатайте его оттуда, когда принтер "
    "будет подключен.");
const QString NoOfficeText = QStringLiteral(
    "Программа печати документов (LibreOffice) не найдена. Документ открыт в текстовом редакторе: "
    "напечатайте его оттуда.");

QString officeProgram()
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    // libreoffice is preferred; soffice is tried only when libreoffice is not on PATH.
    return office.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("soffice")) : office;
}

Result print(DocumentFill doc, const QStringList &printers)
{
    if (!QFileInfo(doc.templatePath()).isFile()) {
        prompter().message(
            DocumentFill::MissingTemplateText, DocumentFill::MissingTemplateCaption, Prompter::Icon::Warning);
        return Result::NotMade;
    }
    QDir().mkpath(DataFolder::tempDir());
    QTemporaryFile file(DataFolder::tempDir() + QLatin1Char('/')
        + QFileInfo(doc.templatePath()).completeBaseName() + QStringLiteral("_XXXXXX.rtf"));
    // The file has to outlive this object: it is closed below, written by saveAs, and stays behind
    // after printing.
    file.setAutoRemove(false);
    QString error;
    if (!file.open()) {
        prompter().failure(QStringLiteral("Документ не сформирован: не удалось создать файл в папке temp."),
            file.errorString(), DocumentFill::MissingTemplateCaption);
        return Result::NotMade;
    }
    const QString path = file.fileName();
    // Closed so that saveAs writes to the path itself; the open handle only reserved a unique
    // name.
    file.close();
    if (!doc.saveAs(path, &error)) {
        // A half-written file is removed when saving fails.
        QFile::remove(path);
        prompter().failure(QStringLiteral("Документ не сформирован. Файл шаблона не изменён."), error,
            DocumentFill::MissingTemplateCaption);
        return Result::NotMade;
    }
    const QString office = officeProgram();
    // A missing printer is reported ahead of a missing office program.
    const QString why = printers.isEmpty() ? NoPrinterText : office.isEmpty() ? NoOfficeText : QString();
    // The printed copy stays in temp/: a running office suite may take the
    // file over and read it only after this call returned.
    if (why.isEmpty()
        && QProcess::startDetached(office, { QStringLiteral("--headless"), QStringLiteral("-p"), path }))
        return Result::Printed;
    prompter().openExternally(path);
    // An empty reason here means the office program was found but could not be started, and that
    // case is reported with NoOfficeText.
    prompter().message(why.isEmpty() ? NoOfficeText : why, Caption, Prompter::Icon::Information);
    return Result::Opened;
}

} // namespace DirectPrint
