#include "documents/word/WordDocumentSession.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr qint64 kMaxTemplateSize = 256 * 1024 * 1024;

// The template's name, made safe to use as a file name.
QString fileBase(const QString &templatePath)
{
    QString base = QFileInfo(templatePath).completeBaseName();
    for (QChar &c : base)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    base = base.trimmed();
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    return base.isEmpty() ? QStringLiteral("Документ") : base;
}

} // namespace

bool WordDocumentSession::fail(const QString &reason) const
{
    m_error = reason;
    return false;
}

bool WordDocumentSession::needDocument() const
{
    if (!m_started)
        return fail(QStringLiteral("Работа с документами не начата"));
    if (!m_doc)
        return fail(QStringLiteral("Документ не открыт"));
    return true;
}

bool WordDocumentSession::CreateWord()
{
    m_started = true;
    m_error.clear();
    return true;
}

bool WordDocumentSession::AddDoc(const QString &templatePath)
{
    if (!m_started)
        return fail(QStringLiteral("Работа с документами не начата"));
    QFile file(templatePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Файл не найден: %1").arg(templatePath));
    if (file.size() > kMaxTemplateSize)
        return fail(QStringLiteral("Файл слишком велик: %1").arg(templatePath));
    auto doc = std::make_unique<WordDocument>();
    QString error;
    if (!doc->load(file.readAll(), &error))
        return fail(QStringLiteral("%1: %2").arg(QFileInfo(templatePath).fileName(), error));
    m_doc = std::move(doc);
    m_templatePath = templatePath;
    m_selTable = m_selRow = m_selColumn = 0;
    m_error.clear();
    return true;
}

// A new file each time: the user may keep several filled copies open.
QString WordDocumentSession::writeToTemp()
{
    const QString dir = DataFolder::tempDir();
    if (!QDir().mkpath(dir)) {
        fail(QStringLiteral("Не удалось создать папку %1").arg(dir));
        return QString();
    }
    const QString stem = fileBase(m_templatePath) + QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QByteArray rtf = m_doc->toRtf();
    for (int n = 1; n < 10000; ++n) {
        const QString path = dir + QLatin1Char('/') + stem
            + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QStringLiteral(".rtf");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            fail(QStringLiteral("Не удалось записать файл %1: %2").arg(path, file.errorString()));
            return QString();
        }
        if (file.write(rtf) != rtf.size() || !file.flush()) {
            fail(QStringLiteral("Не удалось записать файл %1: %2").arg(path, file.errorString()));
            file.remove();
            return QString();
        }
        return path;
    }
    fail(QStringLiteral("Не удалось подобрать имя файла в папке %1").arg(dir));
    return QString();
}

QString WordDocumentSession::VisibleWord(int visible)
{
    if (visible == 0 || !needDocument())
        return QString();
    const QString path = writeToTemp();
    if (path.isEmpty()) {
        prompter().message(m_error, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return QString();
    }
    if (!prompter().openExternally(path))
        prompter().message(QStringLiteral("Документ сохранён в файл %1, но открыть его не удалось.")
                               .arg(QDir::toNativeSeparators(path)),
            QStringLiteral("Внимание!"), Prompter::Icon::Warning);
    return path;
}

void WordDocumentSession::StartOfDoc()
{
    if (m_doc)
        m_doc->moveToStart();
}

bool WordDocumentSession::FindAndPasteTextDoc(const QString &marker, const QString &text)
{
    if (!needDocument())
        return false;
    const bool found = m_doc->findAndReplace(marker, text);
    if (!found)
        m_error = m_doc->error();
    return found;
}

bool WordDocumentSession::FindAndClearParagraphDoc(const QString &marker)
{
    if (!needDocument())
        return false;
    const bool found = m_doc->clearParagraph(marker);
    if (!found)
        m_error = m_doc->error();
    return found;
}

bool WordDocumentSession::FindAndDeleteRowDoc(const QString &marker)
{
    if (!needDocument())
        return false;
    const bool found = m_doc->deleteRow(marker);
    if (!found)
        m_error = m_doc->error();
    return found;
}

int WordDocumentSession::CreateTable(int rows, int columns)
{
    if (!needDocument())
        return 0;
    const int table = m_doc->createTable(rows, columns);
    if (table == 0)
        m_error = m_doc->error();
    return table;
}

bool WordDocumentSession::GetSizeTable(int table, double &height, double &width) const
{
    if (!needDocument())
        return false;
    const int columns = m_doc->columnCount(table);
    if (columns == 0)
        return fail(QStringLiteral("Нет таблицы %1").arg(table));
    double total = 0;
    for (int c = 1; c <= columns; ++c)
        total += m_doc->columnWidth(table, c);
    height = 0;
    width = total / columns;
    return true;
}

bool WordDocumentSession::SetWidthColumnTable(int table, int column, double width)
{
    if (!needDocument())
        return false;
    return m_doc->setColumnWidth(table, column, width) || fail(m_doc->error());
}

bool WordDocumentSession::SetTextToTable(int table, int row, int column, const QString &text)
{
    if (!needDocument())
        return false;
    return m_doc->setCellText(table, row, column, text) || fail(m_doc->error());
}

bool WordDocumentSession::AddRowTableDoc(int table)
{
    if (!needDocument())
        return false;
    return m_doc->appendRow(table) || fail(m_doc->error());
}

bool WordDocumentSession::SelectCell(int table, int row, int column)
{
    if (!needDocument())
        return false;
    if (row < 1 || row > m_doc->rowCount(table) || column < 1 || column > m_doc->columnCount(table))
        return fail(QStringLiteral("Нет ячейки %1, %2 в таблице %3").arg(row).arg(column).arg(table));
    m_selTable = table;
    m_selRow = row;
    m_selColumn = column;
    return true;
}

bool WordDocumentSession::SetFontSelection(
    bool bold, double size, bool italic, const QString &name, bool underline)
{
    if (!needDocument())
        return false;
    if (m_selTable == 0)
        return fail(QStringLiteral("Не выбрана ячейка"));
    WordFont font;
    font.name = name;
    font.size = size;
    font.bold = bold;
    font.italic = italic;
    font.underline = underline;
    return m_doc->setCellFont(m_selTable, m_selRow, m_selColumn, font) || fail(m_doc->error());
}

bool WordDocumentSession::SetMergeCellsTable(int table, int row1, int column1, int row2, int column2)
{
    if (!needDocument())
        return false;
    return m_doc->mergeCells(table, row1, column1, row2, column2) || fail(m_doc->error());
}

bool WordDocumentSession::InsertPicture(const QString &imagePath, int boxWidth, int boxHeight)
{
    if (!needDocument())
        return false;
    RtfPicture picture;
    QString error;
    if (!picture.load(imagePath, &error))
        return fail(error);
    return m_doc->insertGroup(picture.toRtf(boxWidth, boxHeight)) || fail(m_doc->error());
}

bool WordDocumentSession::SaveDocAs(const QString &path)
{
    if (!needDocument())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Не удалось записать файл %1: %2").arg(path, file.errorString()));
    const QByteArray rtf = m_doc->toRtf();
    if (file.write(rtf) != rtf.size() || !file.commit())
        return fail(QStringLiteral("Не удалось записать файл %1: %2").arg(path, file.errorString()));
    return true;
}

bool WordDocumentSession::PrintOutDoc(int copies)
{
    if (!needDocument())
        return false;
    const QString path = writeToTemp();
    if (path.isEmpty()) {
        prompter().message(m_error, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return false;
    }
    QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!office.isEmpty()) {
        // One run prints every file it is given: the file once per copy.
        QStringList arguments { QStringLiteral("--headless"), QStringLiteral("-p") };
        for (int i = 0; i < std::clamp(copies, 1, 20); ++i)
            arguments << path;
        if (QProcess::startDetached(office, arguments))
            return true;
    }
    prompter().openExternally(path);
    prompter().message(QStringLiteral("Напечатать документ автоматически не удалось. Документ открыт "
                                      "в текстовом редакторе, напечатайте его оттуда."),
        QStringLiteral("Печать документа"), Prompter::Icon::Information);
    return fail(QStringLiteral("Программа печати документов не найдена или не запускается"));
}

void WordDocumentSession::CloseDoc()
{
    m_doc.reset();
    m_templatePath.clear();
    m_selTable = m_selRow = m_selColumn = 0;
}

void WordDocumentSession::FreeMem_W()
{
    CloseDoc();
    m_started = false;
    m_error.clear();
}
