#pragma once
// One column of a collect handler's shared data: the values the worker collected for the column since
// the GUI thread last took them (row order), a second list for the event modes' averaging span, the
// column's value in the newest row (NaN until one arrives, also while rows wait for the trigger), the
// latest raw reading (live readouts), the column it feeds and the channel of its sensor (0 for the
// time or wavelength column).

#include <cstdint>
#include <limits>
#include <vector>

struct SSharedColumnData {
    std::vector<double> m_values;
    std::vector<double> m_averagingValues;
    double m_latestValue = std::numeric_limits<double>::quiet_NaN();
    double m_latestRaw = 0.0;
    uint32_t m_columnID = 0;
    int32_t m_channel = 0;
};
