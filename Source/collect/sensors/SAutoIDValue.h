#pragma once
// What a channel's identification found: the channel, the sensor ID name of the sensor there (empty
// when none matched) and the auto-ID number read.

#include <cstdint>
#include <string>

struct SAutoIDValue {
    int32_t m_channel = 0;
    std::wstring m_sensorIDName;
    int32_t m_autoID = 0;

    bool operator==(const SAutoIDValue& other) const {
        return m_channel == other.m_channel && m_sensorIDName == other.m_sensorIDName &&
               m_autoID == other.m_autoID;
    }
};
