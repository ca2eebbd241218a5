#pragma once
// What the power meter is told when it is set up to log into its own memory: the quantities it logs,
// the time between its records and what it does when its memory is full. The logging set-up window
// fills it on OK; the source then sends it.

#include <array>
#include <cstdint>

struct SWattsUpLoggingSetup {
    // What the meter does when its memory is full, as the "#O" setting carries it.
    enum : int32_t { kFullStop = 0, kFullOverwrite = 1, kFullAutoCondense = 2 };

    // Channels 1 to 4 (watts, volts, amps, volt-amps) at index 0 to 3.
    std::array<bool, 4> m_channels{};
    // Whole seconds between logged records, at least 1.
    int32_t m_intervalSeconds = 1;
    int32_t m_memoryFullHandling = kFullStop;
};
