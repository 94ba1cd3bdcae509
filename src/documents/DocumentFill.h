#pragma once

#include "documents/TableRegions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The one road from gathered values to a shown document: check the
// template, open it, replace markers one occurrence at a time from the start
// of the document, build tables at "#таблица#", and show the new document.
// A document command gathers its values (by key, with bound SQL), lists them
// here in the order they are filled, and calls show(); tests call saveAs().
// No document class opens a word session of its own.
class DocumentFill
{
public:
    // What a step does with the first remaining occurrence of its marker.
    enum class Action {
        Replace, // puts the value in its place
        ClearParagraph, // empties it; its paragraph goes when nothing else is left in it
        DeleteRow, // deletes the template table row that holds it
        Picture, // puts the picture file named by the value in its place
    };

    struct Fill {
        QString marker;
        QString value;
        Action action = Action::Replace;
    };

    // One cell of a table's closing row, spanning `span` columns.
    struct TotalsCell {
        QString text;
        int span = 1;
        bool bold = false;
    };

    // A closing row under the data ("Итого:" and its sum), in its own font
    // when a name or size is given.
    struct Totals {
        QList<TotalsCell> cells = {};
        QString fontName = {}; // empty keeps the template's font
        double fontSize = 0; // 0 keeps the template's size
    };

    // A generated table: header row, data rows and an optional totals row;
    // widths are factors of the default column width (missing factors keep
    // the default); alignments apply to the data and totals rows of each
    // column, a merged totals cell taking its first column's (missing ones
    // keep the left default).
    //
    //     table.totals = {{{"Итого:", 6, true}, {"51500", 1, true}}, "Tahoma", 8};
    //     doc.table(table);
    struct Table {
        QString marker = QStringLiteral("#таблица#");
        QStringList header;
        QList<QStringList> rows;
        QList<double> widthFactors;
        bool boldHeader = true;
        double fontSize = 0; // 0 keeps the template's size
        QList<Qt::Alignment> alignments = {};
        std::optional<Totals> totals = {};
        // Merged, bold or aligned cells, applied once all texts are in.
        QList<TableRegion> regions = {};
    };

    // Rows appended to a table the template already holds (1-based number);
    // the first data row goes into startRow.
    struct TemplateRows {
        int table = 1;
        int startRow = 2;
        QList<QStringList> rows;
    };

    // relativeTemplate is relative to the data folder.
    explicit DocumentFill(const QString &relativeTemplate);

    // One replacement of the first remaining occurrence.
    DocumentFill &fill(const QString &marker, const QString &value);
    // The same value into the next `times` occurrences.
    DocumentFill &fill(const QString &marker, const QString &value, int times);
    // An optional line: the marker (or a search text written as the
    // template has it) is emptied and its paragraph deleted if it held
    // nothing else, so that no blank line is left behind.
    DocumentFill &clearParagraph(const QString &marker);
    // An optional table row: the row of the template's table that holds the
    // marker goes. A template without the marker keeps all its rows.
    DocumentFill &deleteRow(const QString &marker);
    // A picture (a photograph, 3 x 4 cm) in place of the marker, read from
    // the file itself; an unreadable file leaves the place empty.
    DocumentFill &picture(const QString &marker, const QString &imagePath);
    DocumentFill &table(const Table &table);
    DocumentFill &templateRows(const TemplateRows &rows);

    const QList<Fill> &fills() const { return m_fills; }
    QString templatePath() const;

    // Builds the document and hands it to the user's word processor.
    // Reports a missing template ("Файл шаблона не найден!", "Внимание!")
    // or a damaged one; returns the written file, empty when nothing was made.
    QString show();

    // Builds the document into outputPath without showing it (tests, batch).
    bool saveAs(const QString &outputPath, QString *error = nullptr);

    static const QString MissingTemplateText;
    static const QString MissingTemplateCaption;

private:
    bool build(class WordDocumentSession &word, QString *error);
    bool buildTable(WordDocumentSession &word, const Table &t, QString *error);

    QString m_relative;
    QList<Fill> m_fills;
    QList<Table> m_tables;
    QList<TemplateRows> m_templateRows;
};
