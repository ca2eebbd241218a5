#pragma once
// A device command that waits for the collect handler's worker: the handler queues it while a
// collection runs and hands it whole to the source's ProcessDeferredCommand.

#include "collect/settings/SAnalogOutSettings.h"

#include <cstdint>

enum : int32_t {
    kDeferredDigitalOut = 0,
    kDeferredHeatPulseOn = 1,
    kDeferredLineOff = 2,
    kDeferredAnalogOutStop = 4,
    kDeferredAnalogOutRestart = 5,
    kDeferredAnalogOutSettings = 6,
};

struct SDeferredCommand {
    int32_t m_kind = kDeferredDigitalOut;
    int32_t m_channel = 0;
    int32_t m_value = 0;
    int32_t m_timeoutMS = 0;
    double m_realDeltaT = 0.0;
    SAnalogOutSettings m_analogOut;
};
