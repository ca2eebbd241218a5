#pragma once
// The answer of 325: the latest run's independent column's valid range and its ID.

#include <cstdint>

struct SColumnRangeAnswer {
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    int32_t m_columnID = 0;
};
