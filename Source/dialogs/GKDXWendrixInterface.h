#pragma once
// The sensor-setup window of the wireless dynamics sensor. For now a plain utility window: the
// family's own native window is not made yet.

#include "app/GKDXInterface.h"

class GKDXWendrixInterface : public GKDXInterface {
public:
    GKDXWendrixInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXWendrixInterface() override;

    void ShowHelp() override;
};
