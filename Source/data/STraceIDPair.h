#pragma once
// What a 2-D graph plots: one trace, the base column giving the x values and the trace object (a
// column or a function model) giving the y values, each named by its object ID.

#include <cstdint>

struct STraceIDPair {
    uint32_t m_BaseColumnID = 0;
    uint32_t m_TraceID = 0;

    bool operator==(const STraceIDPair& other) const {
        return m_BaseColumnID == other.m_BaseColumnID && m_TraceID == other.m_TraceID;
    }
    bool operator!=(const STraceIDPair& other) const { return !(*this == other); }
};
