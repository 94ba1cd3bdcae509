#include "documents/sheet/ExcelSession.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "documents/sheet/XlsxWorkbook.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

struct Session
{
    std::unique_ptr<XlsxWorkbook> book;
    QString sourcePath;
    QString savedPath; // last SaveWorkBookAs target
    int sheet = -1;
    QString error;
};

Session &session()
{
    static Session s;
    return s;
}

bool fail(const QString &why)
{
    session().error = why;
    return false;
}

bool requireBook()
{
    if (session().book && session().book->isOpen())
        return true;
    return fail(QStringLiteral("Книга Excel не открыта"));
}

// "шаблон_выгрузки 2024-03-01 14-05-09.xlsx", numbered when taken.
QString temporaryName(const QString &dir, const QString &base)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
    QString name = QStringLiteral("%1 %2.xlsx").arg(base, stamp);
    for (int n = 2; QFileInfo::exists(dir + u'/' + name); ++n)
        name = QStringLiteral("%1 %2 (%3).xlsx").arg(base, stamp).arg(n);
    return dir + u'/' + name;
}

} // namespace

bool CreateExcel()
{
    Session &s = session();
    s = Session();
    return true;
}

bool OpenWorkBook(const QString &path)
{
    Session &s = session();
    // A failed open leaves no workbook, so that nothing is written into the previous one.
    s.book.reset();
    s.sheet = -1;
    auto book = std::make_unique<XlsxWorkbook>();
    if (!book->open(path))
        return fail(book->errorString());
    s.book = std::move(book);
    s.sourcePath = path;
    s.savedPath.clear();
    s.sheet = s.book->firstWorksheet();
    s.error.clear();
    return true;
}

bool SelectSheet(const QString &name)
{
    if (!requireBook())
        return false;
    const int index = session().book->sheetIndex(name);
    if (index < 0)
        return fail(QStringLiteral("В книге нет листа «%1»").arg(name));
    if (!session().book->isWorksheet(index))
        return fail(QStringLiteral("Лист «%1» не содержит ячеек").arg(name));
    session().sheet = index;
    return true;
}

bool SelectSheet(int number)
{
    if (!requireBook())
        return false;
    if (!session().book->isWorksheet(number - 1))
        return fail(QStringLiteral("В книге нет листа с номером %1").arg(number));
    session().sheet = number - 1;
    return true;
}

bool SetRange(const QString &address, const QString &text)
{
    if (!requireBook())
        return false;
    if (!session().book->setCellText(session().sheet, address, text))
        return fail(session().book->errorString());
    return true;
}

bool SetRange(const QString &sheet, const QString &address, const QString &text)
{
    return SelectSheet(sheet) && SetRange(address, text);
}

bool SaveWorkBookAs(const QString &path)
{
    if (!requireBook())
        return false;
    if (!session().book->saveAs(path))
        return fail(session().book->errorString());
    session().savedPath = path;
    return true;
}

bool VisibleExcel(int visible)
{
    if (visible == 0)
        return true;
    if (!requireBook())
        return false;
    Session &s = session();
    QString path = s.savedPath;
    if (path.isEmpty() || s.book->isModified()) {
        const QString dir = DataFolder::tempDir();
        if (!QDir().mkpath(dir))
            return fail(QStringLiteral("Не удалось создать папку %1").arg(dir));
        QString base = QFileInfo(s.sourcePath).completeBaseName();
        if (base.isEmpty())
            base = QStringLiteral("Книга");
        path = temporaryName(dir, base);
        if (!s.book->saveAs(path))
            return fail(s.book->errorString());
        s.savedPath = path;
    }
    if (!prompter().openExternally(path))
        return fail(QStringLiteral("Не удалось открыть %1 в программе для таблиц").arg(path));
    return true;
}

void FreeMem_E()
{
    session() = Session();
}

QString ExcelErrorString()
{
    return session().error;
}

XlsxWorkbook *currentWorkbook()
{
    return session().book.get();
}
