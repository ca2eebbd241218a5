#pragma once
// The sensor-setup window of the direct-USB temperature probe: its native window comes from the window host;
// a refresh request, a sensor change, new live readings and the start and end of a collection bring
// a shown window up to date (a hidden one is refreshed when it is shown).

#include "app/GKDXInterface.h"

class GKDXTervolaInterface : public GKDXInterface {
public:
    GKDXTervolaInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXTervolaInterface() override;

    bool OSInitialize() override;
    void OSUpdateControls() override;
    // The window's sensitivity follows from its refresh.
    void OSEnable() override;
    void OSDisable() override;
    // The channel's sensor changed: the controls show it.
    void OnSensorSetupChanged() override;
    void OnLiveDataChanged() override;
    void ShowHelp() override;
};
