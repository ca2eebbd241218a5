#pragma once
// The sensor-setup window of the balance: it holds nothing of its own. The window host makes the
// native window (the balance's channel with its sensor and live reading, and the balance's version
// line), refreshed while it is shown.

#include "app/GKDXInterface.h"

class GKDXOhausScoutProInterface : public GKDXInterface {
public:
    // Builds the window and asks for its native window.
    GKDXOhausScoutProInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXOhausScoutProInterface() override;

    // Asks the window host for the balance's native window.
    bool OSInitialize() override;
    // The shown native window refreshes its controls.
    void OSUpdateControls() override;
    void OSEnable() override;
    void OSDisable() override;
    void OnSensorSetupChanged() override;
    void OnLiveDataChanged() override;
    void ShowHelp() override;
};
