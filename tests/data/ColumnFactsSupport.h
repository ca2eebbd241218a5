#pragma once
// Everything the rows leave in a column, as text, for comparing two ways of writing them.

#include "data/GColumn.h"

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

// The cells bit for bit, then the cached extremes as the column holds them before anything asks
// (asking finds stale ones again), then as answered; cached value, precision and sortedness.
inline std::string ColumnFacts(GColumn& column) {
    std::ostringstream text;
    text.precision(17);
    for (const GCell& cell : column.m_cells) {
        uint64_t bits;
        std::memcpy(&bits, &cell.m_cellValue, sizeof bits);
        text << bits << '/' << cell.m_cellStatus << '/' << cell.m_cellKind << '/' << cell.m_cellText.size()
             << ' ';
    }
    text << "\nheld " << column.m_minValue << '@' << column.m_minRow << ' ' << column.m_maxValue << '@'
         << column.m_maxRow << ' ' << column.m_minPositiveValue << '@' << column.m_minPositiveRow << ' '
         << column.m_maxPositiveValue << '@' << column.m_maxPositiveRow << " check " << column.m_bCheckSorted;
    text << "\ncached " << column.m_cachedValue << " modified " << column.m_bModified << " precision "
         << column.m_precision;
    for (bool positive : {false, true}) {
        double value = 0.0;
        uint32_t row = 0;
        const bool knownMin = column.GetMinValue(value, &row, positive);
        text << "\nmin " << knownMin << ' ' << value << '@' << row;
        const bool knownMax = column.GetMaxValue(value, &row, positive);
        text << " max " << knownMax << ' ' << value << '@' << row;
    }
    text << "\nsorted " << column.IsSortedAscending();
    return text.str();
}
