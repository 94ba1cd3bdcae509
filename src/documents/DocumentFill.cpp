/*
 * Collects the steps of a document and replays them on a word session opened on the template. The
 * builder methods only append to m_fills, m_tables and m_templateRows. build() applies every fill
 * in list order, then every generated table, then rows into tables the template already has, and
 * buildTable() lays out one generated table. show() and saveAs() each check the template file,
 * open a fresh session and call build(). The step lists are kept, so a second show() or saveAs()
 * replays every step again.
 */
#include "documents/DocumentFill.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "documents/word/WordDocument.h"
#include "documents/word/WordDocumentSession.h"

#include <QFileInfo>

const QString DocumentFill::MissingTemplateText = QStringLiteral("Файл шаблона не найден!");
const QString DocumentFill::MissingTemplateCaption = QStringLiteral("Внимание!");

DocumentFill::DocumentFill(const QString &relativeTemplate) : m_relative(relativeTemplate) {}

DocumentFill &DocumentFill::fill(const QString &marker, const QString &value)
{
    m_fills.append({marker, value});
    return *this;
}

DocumentFill &DocumentFill::fill(const QString &marker, const QString &value, int times)
{
    // A count of zero or less adds no step.
    for (int i = 0; i < times; ++i)
        fill(marker, value);
    return *this;
}

DocumentFill &DocumentFill::clearParagraph(const QString &marker)
{
    m_fills.append({marker, QString(), Action::ClearParagraph});
    return *this;
}

DocumentFill &DocumentFill::deleteRow(const QString &marker)
{
    m_fills.append({marker, QString(), Action::DeleteRow});
    return *this;
}

DocumentFill &DocumentFill::picture(const QString &marker, const QString &imagePath)
{
    m_fills.append({marker, imagePath, Action::Picture});
    return *this;
}

DocumentFill &DocumentFill::table(const Table &table)
{
    m_tables.append(table);
    return *this;
}

DocumentFill &DocumentFill::templateRows(const TemplateRows &rows)
{
    m_templateRows.append(rows);
    return *this;
}

QString DocumentFill::templatePath() const { return DataFolder::path(m_relative); }

bool DocumentFill::build(WordDocumentSession &word, QString *error)
{
    auto failed = [&] {
        if (error)
            *error = word.lastError();
        return false;
    };
    if (!word.CreateWord() || !word.AddDoc(templatePath()))
        return failed();
    for (const Fill &f : m_fills) {
        // Every step searches from the start of the document, so it reaches the first occurrence
        // still left. Two fills of one marker therefore fill its first and second occurrences in
        // the order they were added.
        word.StartOfDoc();
        switch (f.action) {
        case Action::Replace:
            // The result is not checked: a marker that is not found is skipped silently.
            word.FindAndPasteTextDoc(f.marker, f.value);
            break;
        case Action::ClearParagraph:
            word.FindAndClearParagraphDoc(f.marker);
            break;
        case Action::DeleteRow:
            // A marker outside any table is a template the school reworded:
            // the row is not there to delete, and the marker is left for the
            // fills that follow.
            word.FindAndDeleteRowDoc(f.marker);
            break;
        case Action::Picture:
            // A missing photograph is no reason to withhold the document.
            if (word.FindAndPasteTextDoc(f.marker, QString()))
                word.InsertPicture(f.value);
            break;
        }
    }
    // Tables are built only after all fills, so no fill searches the text that tables add.
    for (const Table &t : m_tables) {
        word.StartOfDoc();
        // A template without the marker gets no table rather than one at the top.
        if (word.FindAndPasteTextDoc(t.marker, QString()) && !buildTable(word, t, error))
            return false;
    }
    for (const TemplateRows &tr : m_templateRows) {
        // The first row goes into startRow as the template has it, and each further row first
        // appends a table row. Example: startRow 2 with three rows fills rows 2, 3 and 4 after two
        // AddRowTableDoc calls.
        for (int r = 0; r < tr.rows.size(); ++r) {
            const int row = tr.startRow + r;
            if (r > 0 && !word.AddRowTableDoc(tr.table))
                return failed();
            // Session columns are 1-based. The result of each cell write is not checked here.
            for (int c = 0; c < tr.rows.at(r).size(); ++c)
                word.SetTextToTable(tr.table, row, c + 1, tr.rows.at(r).at(c));
        }
    }
    return true;
}

bool DocumentFill::buildTable(WordDocumentSession &word, const Table &t, QString *error)
{
    auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const int columns = int(t.header.size());
    const int dataRows = int(t.rows.size());
    // One row for the header, one for each data row and one more when there are totals: 10 data
    // rows with totals make 12. n is the table's number, and 0 means failure.
    const int n = word.CreateTable(dataRows + 1 + (t.totals ? 1 : 0), columns);
    if (n == 0)
        return failed(word.lastError());
    double height = 0, width = 0;
    // Column widths are factors of the table width the session reports: a factor of 0.25 on a
    // width of 160 gives 40.
    word.GetSizeTable(n, height, width);
    for (int c = 0; c < t.widthFactors.size() && c < columns; ++c)
        word.SetWidthColumnTable(n, c + 1, width * t.widthFactors.at(c));
    // Only a column given an alignment is touched, so a table without any
    // comes out exactly as before alignments existed.
    auto align = [&](int row, int column) {
        // column is 1-based. A column past the end of alignments gets an empty alignment and is
        // left untouched.
        const Qt::Alignment a = column <= t.alignments.size() ? t.alignments.at(column - 1) : Qt::Alignment();
        return !a || word.document()->setCellAlignment(n, row, column, a) || failed(word.document()->error());
    };
    // Data starts at row 2, under the header. Cells past the header's column count are dropped,
    // and a short row leaves its last cells empty.
    for (int r = 0; r < dataRows; ++r)
        for (int c = 1; c <= columns && c <= t.rows.at(r).size(); ++c)
            if (!word.SetTextToTable(n, r + 2, c, t.rows.at(r).at(c - 1)))
                return failed(word.lastError());
            else if (!align(r + 2, c))
                return false;
    // The header is written after the data, and its writes are not checked. Formatting by
    // selection happens only for bold or a set font size.
    for (int c = 0; c < columns; ++c) {
        word.SetTextToTable(n, 1, c + 1, t.header.at(c));
        if (t.boldHeader || t.fontSize > 0) {
            word.SelectCell(n, 1, c + 1);
            word.SetFontSelection(t.boldHeader, t.fontSize);
        }
    }
    if (!t.totals)
        return applyTableRegions(word, n, t.regions, t.fontSize, error);
    // The totals row is the last row: the header, plus the data rows, plus one.
    const int last = dataRows + 2;
    const bool ownFont = t.totals->fontSize > 0 || !t.totals->fontName.isEmpty();
    int column = 1;
    for (const TotalsCell &cell : t.totals->cells) {
        // A span below 1 counts as 1. Example: spans 6 and 1 in a 7-column table merge columns 1
        // to 6 for the first cell and put the second cell in column 7.
        const int end = column + qMax(1, cell.span) - 1;
        if (end > columns)
            return failed(QStringLiteral("Итоговая строка шире таблицы: %1 столбцов из %2").arg(end).arg(columns));
        if (end > column && !word.SetMergeCellsTable(n, last, column, last, end))
            return failed(word.lastError());
        // After the merge, the text goes into the first column of the merged cell, and that column
        // also supplies the alignment.
        if (!word.SetTextToTable(n, last, column, cell.text))
            return failed(word.lastError());
        if (!align(last, column))
            return false;
        // Cell formatting goes through a selection, and only when the cell is bold or the totals
        // row has its own font.
        if (cell.bold || ownFont) {
            word.SelectCell(n, last, column);
            word.SetFontSelection(cell.bold, t.totals->fontSize, false, t.totals->fontName);
        }
        column = end + 1;
    }
    // Regions come last, once all texts and merges are in place, and their result becomes this
    // function's result.
    return applyTableRegions(word, n, t.regions, t.fontSize, error);
}

QString DocumentFill::show()
{
    if (!QFileInfo(templatePath()).isFile()) {
        prompter().message(MissingTemplateText, MissingTemplateCaption, Prompter::Icon::Warning);
        return QString();
    }
    WordDocumentSession word;
    QString error;
    if (!build(word, &error)) {
        prompter().failure(QStringLiteral("Документ не сформирован. Файл шаблона не изменён."), error, MissingTemplateCaption);
        return QString();
    }
    // An empty path with no session error returns empty without any message.
    const QString out = word.VisibleWord(1);
    if (out.isEmpty() && !word.lastError().isEmpty())
        prompter().failure(QStringLiteral("Документ сформирован, но не открыт."), word.lastError(), MissingTemplateCaption);
    return out;
}

bool DocumentFill::saveAs(const QString &outputPath, QString *error)
{
    if (!QFileInfo(templatePath()).isFile()) {
        // saveAs itself shows no message: every failure comes back only through error.
        if (error)
            *error = MissingTemplateText;
        return false;
    }
    WordDocumentSession word;
    if (!build(word, error))
        return false;
    if (!word.SaveDocAs(outputPath)) {
        if (error)
            *error = word.lastError();
        return false;
    }
    return true;
}
