// Whether a column's valid numbers rise row by row: counted once from all rows, then kept as rows are
// appended, changed, inserted and deleted by reading only the rows about the change.
#include "data/GColumn.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// How far from a change the valid numbers about it are looked for; a change among longer runs of
// rows that are no valid number leaves the sortedness to be counted again.
constexpr size_t kSortedReach = 4096;
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
} // namespace

uint32_t GColumn::DescentsAlong(size_t from, size_t end, double& previous) const {
    const double* values = m_cells.Numbers();
    const uint8_t* codes = m_cells.Codes();
    uint32_t descents = 0;
    for (size_t row = from; row < end; ++row)
        if (codes[row] == GCellStore::kValidNumber && std::isfinite(values[row])) {
            // Nothing is below NaN: the first valid number has none before it.
            if (values[row] < previous)
                ++descents;
            previous = values[row];
        }
    return descents;
}

bool GColumn::IsSortedAscending() {
    if (m_bCheckSorted) {
        double previous = kNoNumber;
        fSortDescents = DescentsAlong(0, m_cells.size(), previous);
        m_bCheckSorted = false;
        ++fSortednessReads;
    }
    return fSortDescents == 0;
}

GColumn::SSortedSpan GColumn::OpenSortedSpan(uint32_t first, size_t before) const {
    SSortedSpan span;
    if (m_bCheckSorted)
        return span;
    const size_t rows = m_cells.size();
    const size_t end = std::min(rows, size_t{first} + before);
    span.first = std::min<size_t>(first, rows);
    span.before = end - span.first;
    span.previous = kNoNumber;
    size_t row = span.first;
    for (size_t steps = 0; row > 0 && !IsValidNumber(static_cast<uint32_t>(row - 1)); --row)
        if (++steps > kSortedReach)
            return span;
    if (row > 0)
        span.previous = m_cells.Value(row - 1);
    span.next = end;
    for (size_t steps = 0; span.next < rows && !IsValidNumber(static_cast<uint32_t>(span.next)); ++span.next)
        if (++steps > kSortedReach)
            return span;
    double last = span.previous;
    span.descents = DescentsAlong(span.first, end, last);
    if (span.next < rows && m_cells.Value(span.next) < last)
        ++span.descents;
    span.known = true;
    return span;
}

void GColumn::CloseSortedSpan(const SSortedSpan& span, size_t after) {
    if (!span.known) {
        m_bCheckSorted = true;
        return;
    }
    const size_t rows = m_cells.size();
    // The valid number after the rows moved with the rows' change of count.
    const size_t oldRows = rows - after + span.before;
    const bool hasNext = span.next < oldRows;
    const size_t next = span.next - span.before + after;
    double last = span.previous;
    const size_t end = std::min(rows, span.first + after);
    uint32_t descents = DescentsAlong(std::min(span.first, rows), end, last);
    if (hasNext && next < rows && m_cells.Value(next) < last)
        ++descents;
    fSortDescents = fSortDescents - span.descents + descents;
    m_bCheckSorted = false;
}

GColumn::SSortedSpan GColumn::OpenSortedRow(uint32_t row) const {
    const size_t rows = m_cells.size();
    return row < rows ? OpenSortedSpan(row, 1) : OpenSortedSpan(static_cast<uint32_t>(rows), 0);
}

void GColumn::CloseSortedRow(const SSortedSpan& span, uint32_t row) {
    // A row past the rows grew them by the rows up to it, empty but for the row itself.
    CloseSortedSpan(span, span.before == 1 ? 1 : size_t{row} + 1 - std::min<size_t>(span.first, row));
}
