#pragma once
// A request to connect a sensor: the source, the channel, the sensor's catalogue ID name and the
// auto-ID number the interface reported (0 for a sensor chosen by hand).

#include <cstdint>
#include <string>

struct SSensorConnectRequest {
    uint32_t m_sourceID = 0;
    int32_t m_channel = 0;
    std::wstring m_sensorIDName;
    int32_t m_autoID = 0;
};
