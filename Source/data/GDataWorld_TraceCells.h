#pragma once
// What the trace queries share: the column lookup, the row tests read straight from the rows' arrays,
// and a reader of an (x column, y column) pair's points for the loops over every row.
//
// GUI thread only.

#include "core/GObjectRegistry.h"
#include "core/GRealPoint.h"
#include "data/GCell.h"
#include "data/GCellStore.h"
#include "data/GColumn.h"

#include <cmath>
#include <cstdint>

// The column of that ID, else null.
inline GColumn* ColumnInRegistry(uint32_t id) {
    return dynamic_cast<GColumn*>(GetObjectByID(id));
}

// The row (its code and number) holds a valid number, or a valid text in a text column.
inline bool IsUsableCell(uint8_t code, double value, bool textColumn) {
    return (code == GCellStore::kValidNumber && std::isfinite(value)) ||
           (textColumn && code == GCellStore::kValidText);
}

// Both rows hold valid finite numbers: IsUsableCell of two number columns, the tests folded into one.
inline bool IsValidNumberPair(uint8_t xCode, double x, uint8_t yCode, double y) {
    const int differences = (xCode ^ GCellStore::kValidNumber) | (yCode ^ GCellStore::kValidNumber);
    return (int{differences == 0} & int{std::isfinite(x)} & int{std::isfinite(y)}) != 0;
}

// The points of a trace's rows: x is r + 1 in a text column, else the stored number, moved by offset
// when shift is set (a clock-time column lined up with the graph's start time); y likewise without the
// move. kPlain readers serve two number columns that need no move.
template <bool kPlain> struct STraceRowReader {
    const double* xNumbers;
    const uint8_t* xCodes;
    const double* yNumbers;
    const uint8_t* yCodes;
    bool xText;
    bool yText;
    bool shift;
    double offset;

    bool Usable(uint32_t row) const {
        if (kPlain)
            return IsValidNumberPair(xCodes[row], xNumbers[row], yCodes[row], yNumbers[row]);
        return IsUsableCell(xCodes[row], xNumbers[row], xText) &&
               IsUsableCell(yCodes[row], yNumbers[row], yText);
    }
    GRealPoint Point(uint32_t row) const {
        if (kPlain)
            return GRealPoint(xNumbers[row], yNumbers[row]);
        double x = xText ? static_cast<double>(row) + 1.0 : xNumbers[row];
        if (shift)
            x += offset;
        return GRealPoint(x, yText ? static_cast<double>(row) + 1.0 : yNumbers[row]);
    }
};
