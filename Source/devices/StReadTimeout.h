#pragma once
// Gives a device another read time-out for a scope and restores the one it had on every exit.

#include "devices/GDeviceIO.h"

#include <cstdint>

class StReadTimeout {
public:
    StReadTimeout(GDeviceIO* device, int32_t timeoutMS) : fDevice(device), fSaved(device->GetReadTimeout()) {
        fDevice->SetReadTimeout(timeoutMS);
    }
    ~StReadTimeout() { fDevice->SetReadTimeout(fSaved); }
    StReadTimeout(const StReadTimeout&) = delete;
    StReadTimeout& operator=(const StReadTimeout&) = delete;

private:
    GDeviceIO* fDevice;
    int32_t fSaved;
};
