#pragma once
// The sensor-setup window of the older multi-channel interface. For now a plain utility window: the
// family's own native window is not made yet.

#include "app/GKDXInterface.h"

class GKDXTessaroInterface : public GKDXInterface {
public:
    GKDXTessaroInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXTessaroInterface() override;

    void OnLiveDataChanged() override;
    void ShowHelp() override;
};
