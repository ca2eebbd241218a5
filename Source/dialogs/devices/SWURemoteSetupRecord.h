#pragma once
// What the power meter's logging set-up dialog edits in place: the meter (by object ID), the
// quantities to log, the logging interval and what the meter does when its memory is full. The caller
// fills it, shows the dialog and reads it back after OK.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SWURemoteSetupRecord {
    // What the meter does when its memory is full.
    enum : int32_t { kFullStop = 0, kFullOverwrite = 1, kFullAutoCondense = 2 };

    uint32_t m_sourceID = 0;
    int32_t m_memoryFullHandling = kFullStop;
    // Seconds between logged records.
    double m_interval = 1.0;
    // Channels 1 to 4 (watts, volts, amps, volt-amps) at index 0 to 3.
    std::array<bool, 4> m_channelFlags{};
    // The check-box labels, one per channel in channel order.
    std::vector<std::wstring> m_channelNames;
};
