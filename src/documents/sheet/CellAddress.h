#pragma once

#include <QString>

// A cell position in A1 notation; rows and columns count from 1 as in the
// spreadsheet program.
struct CellAddress
{
    static constexpr int MaxRow = 1048576;
    static constexpr int MaxColumn = 16384; // XFD

    int row = 0;
    int column = 0;

    bool isValid() const { return row >= 1 && row <= MaxRow && column >= 1 && column <= MaxColumn; }

    // "B7", "b7" and "$B$7" are accepted; anything else (ranges, missing
    // parts, beyond XFD1048576) gives an invalid address.
    static CellAddress parse(QStringView text);
    // Column letters of a cell reference ("B7" -> 2); 0 when there are none
    // or they lie beyond XFD.
    static int columnOf(QStringView reference);
    static QString columnName(int column);
    QString toString() const;

    friend bool operator==(const CellAddress &, const CellAddress &) = default;
};
