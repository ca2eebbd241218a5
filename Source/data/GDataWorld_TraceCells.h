#pragma once
// What the trace queries share: the column lookup, the row tests read straight from the cells, and a
// reader of an (x column, y column) pair's points for the loops over every row.
//
// GUI thread only.

#include "core/GObjectRegistry.h"
#include "core/GRealPoint.h"
#include "data/GCell.h"
#include "data/GColumn.h"

#include <cmath>
#include <cstdint>

// The column of that ID, else null.
inline GColumn* ColumnInRegistry(uint32_t id) {
    return dynamic_cast<GColumn*>(GetObjectByID(id));
}

// The row holds a valid number, or a valid text in a text column.
inline bool IsUsableCell(const GCell& cell, bool textColumn) {
    if (cell.m_cellStatus != kCellValid)
        return false;
    return (cell.m_cellKind == kCellNumber && std::isfinite(cell.m_cellValue)) ||
           (textColumn && cell.m_cellKind == kCellText);
}

// Both cells hold valid finite numbers: IsUsableCell of two number columns, the four integer tests
// folded into one.
inline bool IsValidNumberPair(const GCell& x, const GCell& y) {
    const int32_t differences = (x.m_cellStatus ^ kCellValid) | (x.m_cellKind ^ kCellNumber) |
                                (y.m_cellStatus ^ kCellValid) | (y.m_cellKind ^ kCellNumber);
    return (int{differences == 0} & int{std::isfinite(x.m_cellValue)} & int{std::isfinite(y.m_cellValue)}) !=
           0;
}

// The points of a trace's rows: x is r + 1 in a text column, else the stored number, moved by offset
// when shift is set (a clock-time column lined up with the graph's start time); y likewise without the
// move. kPlain readers serve two number columns that need no move.
template <bool kPlain> struct STraceRowReader {
    const GCell* xCells;
    const GCell* yCells;
    bool xText;
    bool yText;
    bool shift;
    double offset;

    bool Usable(uint32_t row) const {
        if (kPlain)
            return IsValidNumberPair(xCells[row], yCells[row]);
        return IsUsableCell(xCells[row], xText) && IsUsableCell(yCells[row], yText);
    }
    GRealPoint Point(uint32_t row) const {
        if (kPlain)
            return GRealPoint(xCells[row].m_cellValue, yCells[row].m_cellValue);
        double x = xText ? static_cast<double>(row) + 1.0 : xCells[row].m_cellValue;
        if (shift)
            x += offset;
        return GRealPoint(x, yText ? static_cast<double>(row) + 1.0 : yCells[row].m_cellValue);
    }
};
