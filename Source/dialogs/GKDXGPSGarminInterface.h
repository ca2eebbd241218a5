#pragma once
// The sensor-setup window of the GPS receiver. For now a plain utility window: the
// family's own native window is not made yet.

#include "app/GKDXInterface.h"

class GKDXGPSGarminInterface : public GKDXInterface {
public:
    GKDXGPSGarminInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXGPSGarminInterface() override;

    void ShowHelp() override;
};
