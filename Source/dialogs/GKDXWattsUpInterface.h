#pragma once
// The sensor-setup window of the power meter. For now a plain utility window: the
// family's own native window is not made yet.

#include "app/GKDXInterface.h"

class GKDXWattsUpInterface : public GKDXInterface {
public:
    GKDXWattsUpInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXWattsUpInterface() override;

    void ShowHelp() override;
};
