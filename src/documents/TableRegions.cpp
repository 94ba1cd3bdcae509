#include "documents/TableRegions.h"

#include "documents/word/WordDocument.h"
#include "documents/word/WordDocumentSession.h"

bool applyTableRegions(
    WordDocumentSession &word, int table, const QList<TableRegion> &regions, double fontSize, QString *error)
{
    auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    for (const TableRegion &r : regions) {
        for (int row = r.row1; row <= r.row2; ++row)
            for (int column = r.column1; column <= r.column2; ++column) {
                if (r.bold && !(word.SelectCell(table, row, column) && word.SetFontSelection(true, fontSize)))
                    return failed(word.lastError());
                if (r.alignment && !word.document()->setCellAlignment(table, row, column, r.alignment))
                    return failed(word.document()->error());
            }
    }
    for (const TableRegion &r : regions)
        if (r.merge && !word.SetMergeCellsTable(table, r.row1, r.column1, r.row2, r.column2))
            return failed(word.lastError());
    return true;
}
