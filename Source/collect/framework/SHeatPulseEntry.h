#pragma once
// One heater's pulses on a source: its channel (-1 once finished), the timer that ends each pulse
// (null once finished) and the pulses still to give after the one that runs. Finished entries stay
// in the source's list until the list is cleared.

#include "core/OSThreads.h"

#include <cstdint>
#include <memory>

struct SHeatPulseEntry {
    int32_t m_channel = -1;
    std::unique_ptr<GKRXTimer> m_timer;
    int32_t m_queuedPulses = 0;
};
