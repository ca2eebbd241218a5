#pragma once
// A sensor the user took off a channel, so that automatic set-up does not put it back: the source's
// object ID, the channel and the sensor's identifier.

#include <cstdint>
#include <string>

struct SRemovedSensor {
    uint32_t m_sourceID = 0;
    int32_t m_channelIndex = -1;
    std::wstring m_identifier;
};
