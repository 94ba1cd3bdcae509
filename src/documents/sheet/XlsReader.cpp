#include "documents/sheet/XlsReader.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTime>

#include <freexl.h>

#include <cmath>

namespace {

SheetCell cellOf(const FreeXL_CellValue &v)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        return {QString::number(v.value.int_value), double(v.value.int_value)};
    case FREEXL_CELL_DOUBLE: {
        const double d = v.value.double_value;
        const QString text = std::floor(d) == d && std::fabs(d) < 1e15 ? QString::number(qint64(d))
                                                                         : QString::number(d, 'g', 15);
        return {text, d};
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
        const QString s = QString::fromUtf8(v.value.text_value);
        return {s, s};
    }
    case FREEXL_CELL_DATE: {
        const QDate d = QDate::fromString(QString::fromLatin1(v.value.text_value), Qt::ISODate);
        return {d.toString(QStringLiteral("dd.MM.yyyy")), d};
    }
    case FREEXL_CELL_DATETIME: {
        const QDateTime dt =
            QDateTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.time() == QTime(0, 0))
            return {dt.date().toString(QStringLiteral("dd.MM.yyyy")), dt.date()};
        return {dt.toString(QStringLiteral("dd.MM.yyyy hh:mm")), dt};
    }
    case FREEXL_CELL_TIME: {
        const QTime t = QTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("HH:mm:ss"));
        return {t.toString(QStringLiteral("hh:mm")), t};
    }
    default:
        return {};
    }
}

} // namespace

SheetRead readXlsFile(const QString &path, qint64 maxCells)
{
    if (!QFile::exists(path))
        return SheetRead::failure(QStringLiteral("Файл не найден: %1").arg(path));
    const void *handle = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (freexl_open(name.constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        return SheetRead::failure(QStringLiteral("Книга Excel 97-2003 %1 повреждена или защищена паролем").arg(path));
    }
    struct Closer
    {
        const void *h;
        ~Closer() { freexl_close(h); }
    } closer{handle};

    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return SheetRead::failure(QStringLiteral("В книге Excel %1 нет листа").arg(path));
    if (qint64(rows) * columns > maxCells)
        return SheetRead::failure(QStringLiteral("Файл слишком велик: больше %1 ячеек").arg(maxCells));

    // The sheet's dimensions may count formatted but empty rows and columns;
    // the table ends at the last cell that holds a value, as the other readers do.
    std::vector<std::vector<SheetCell>> cells(rows, std::vector<SheetCell>(columns));
    int lastRow = -1;
    int lastColumn = -1;
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                return SheetRead::failure(QStringLiteral("Книга Excel 97-2003 %1 повреждена").arg(path));
            SheetCell cell = cellOf(v);
            if (!cell.value.isValid())
                continue;
            lastRow = qMax(lastRow, int(r));
            lastColumn = qMax(lastColumn, int(c));
            cells[r][c] = std::move(cell);
        }
    SheetRead read{true, QString(), SheetTable(lastRow + 1, lastColumn + 1)};
    for (int r = 0; r <= lastRow; ++r)
        for (int c = 0; c <= lastColumn; ++c)
            if (cells[r][c].value.isValid())
                read.table.setCell(r, c, std::move(cells[r][c]));
    return read;
}
