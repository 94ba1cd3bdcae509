#pragma once

#include <QList>
#include <QString>
#include <Qt>

class WordDocumentSession;

// A rectangle of a table that DocumentFill builds (rows count from 1 with
// the header row as row 1, columns from 1), finished once its texts are in:
// set bold, aligned, or merged into one cell. Forms with two header rows
// and section rows across the table are drawn this way.
struct TableRegion
{
    int row1 = 1;
    int column1 = 1;
    int row2 = 1;
    int column2 = 1;
    bool merge = false;
    bool bold = false;
    Qt::Alignment alignment = {}; // none keeps what the cells have
};

// Fonts and alignments of every region first, then the merges, so that a
// merged cell keeps the look given to its first cell. False with the reason
// when a region leaves the table or cuts through an earlier merge.
bool applyTableRegions(
    WordDocumentSession &word, int table, const QList<TableRegion> &regions, double fontSize, QString *error);
