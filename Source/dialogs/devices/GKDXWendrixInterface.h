#pragma once
// The sensor-setup window of the wireless dynamics sensor: the device's name, system version and
// battery line, a check box and a configure button for each of its five built-in sensors, and the
// memory and identify buttons. Its native window comes from the window host; the window is
// refreshed only when a collection starts or stops, not when it is shown.

#include "app/GKDXInterface.h"

#include <cstdint>

class GKDXWendrixInterface : public GKDXInterface {
public:
    // The window's controls.
    enum : int32_t {
        kIDAccelerationX = 2574,
        kIDAccelerationY = 2575,
        kIDAccelerationZ = 2576,
        kIDAltimeter = 2577,
        kIDBattery = 2578,
        kIDConfigureAccelerationX = 2579,
        kIDConfigureAccelerationY = 2580,
        kIDConfigureAccelerationZ = 2581,
        kIDConfigureAltimeter = 2582,
        kIDConfigureForce = 2583,
        kIDForce = 2584,
        kIDMemory = 2585,
        kIDName = 2586,
        kIDSystemVersion = 2587,
    };

    GKDXWendrixInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXWendrixInterface() override;

    // 308 and 309 refresh the controls and answer 0; every other message is the family window's.
    int32_t Message(int32_t messageID, void* data) override;
    bool OSInitialize() override;
    void ShowHelp() override;

    // Fills the window from its source: nothing when the source is gone or is no wireless sensor.
    void RefreshControls();
};
