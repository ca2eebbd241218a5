#pragma once
// What a 2-D graph's default bar width was read from, and the width read.

#include "data/STraceIDPair.h"

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

// The default bar width in data units and what it was read from: the traces, their row counts, the
// axes' columns and scales.
struct SBarWidthRead {
    bool m_valid = false;
    uint64_t m_columnChanges = 0;
    std::vector<STraceIDPair> m_pairs;
    std::vector<size_t> m_rowCounts;
    std::vector<uint32_t> m_leftYColumnIDs;
    std::vector<uint32_t> m_rightYColumnIDs;
    bool m_logX = false;
    bool m_logY = false;
    bool m_logRightY = false;
    bool m_cartesian = true;
    int32_t m_xColumnStartTime = 0;
    double m_fallback = 0.0;
    double m_width = 0.0;

    // What the width was read from (the width aside).
    auto Read() const {
        return std::tie(m_columnChanges, m_pairs, m_rowCounts, m_leftYColumnIDs, m_rightYColumnIDs, m_logX,
                        m_logY, m_logRightY, m_cartesian, m_xColumnStartTime, m_fallback);
    }

    // Both valid and read from the same (the widths read aside).
    bool IsSameRead(const SBarWidthRead& other) const {
        return m_valid && other.m_valid && Read() == other.Read();
    }
};
