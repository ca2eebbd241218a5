#pragma once
// The sensor-setup window of the single-sensor USB interface. For now a plain utility window: the
// family's own native window is not made yet.

#include "app/GKDXInterface.h"

class GKDXZandleInterface : public GKDXInterface {
public:
    GKDXZandleInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXZandleInterface() override;

    // The channel's sensor changed: the controls show it.
    void OnSensorSetupChanged() override;
    void OnLiveDataChanged() override;
    void ShowHelp() override;
};
