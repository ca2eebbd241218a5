#pragma once
// The sensor-setup window of the USB motion detector. For now a plain utility window: the
// family's own native window is not made yet.

#include "app/GKDXInterface.h"

class GKDXVantrelInterface : public GKDXInterface {
public:
    GKDXVantrelInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXVantrelInterface() override;

    // The channel's sensor changed: the controls show it.
    void OnSensorSetupChanged() override;
    void OnLiveDataChanged() override;
    void ShowHelp() override;
};
