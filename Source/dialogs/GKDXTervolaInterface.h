#pragma once
// The sensor-setup window of the direct-USB temperature probe. For now a plain utility window: the
// family's own native window is not made yet.

#include "app/GKDXInterface.h"

class GKDXTervolaInterface : public GKDXInterface {
public:
    GKDXTervolaInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXTervolaInterface() override;

    // The channel's sensor changed: the controls show it.
    void OnSensorSetupChanged() override;
    void OnLiveDataChanged() override;
    void ShowHelp() override;
};
