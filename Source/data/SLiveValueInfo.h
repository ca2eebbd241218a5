#pragma once
// One live reading, the record of broadcast 104 (a column's current value changed): the calibrated
// value, the raw reading it came from (0 where none is given), the source that read it (0 where none
// is given), the sensor's channel and the column that shows it.

#include <cstdint>

enum : int32_t { kMsgLiveValueChanged = 104 };

struct SLiveValueInfo {
    double m_value = 0.0;
    double m_rawValue = 0.0;
    uint32_t m_sourceID = 0;
    int32_t m_channel = 0;
    uint32_t m_columnID = 0;
};
