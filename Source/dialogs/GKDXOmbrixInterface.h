#pragma once
// The sensor-setup window of the handheld interface and its mini sibling. For now a plain utility window: the
// family's own native window is not made yet.

#include "app/GKDXInterface.h"

class GKDXOmbrixInterface : public GKDXInterface {
public:
    GKDXOmbrixInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXOmbrixInterface() override;

    void OnLiveDataChanged() override;
    void ShowHelp() override;
};
