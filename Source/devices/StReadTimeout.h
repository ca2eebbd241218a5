#pragma once
// Gives a device another read time-out for a scope and restores the one it had on every exit.

#include "devices/GDeviceIO.h"

#include <cstdint>

class StReadTimeout {
public:
    StReadTimeout(GDeviceIO* device, int32_t timeoutMS)
        : m_device(device), m_saved(device->GetReadTimeout()) {
        m_device->SetReadTimeout(timeoutMS);
    }
    ~StReadTimeout() { m_device->SetReadTimeout(m_saved); }
    StReadTimeout(const StReadTimeout&) = delete;
    StReadTimeout& operator=(const StReadTimeout&) = delete;

private:
    GDeviceIO* m_device;
    int32_t m_saved;
};
