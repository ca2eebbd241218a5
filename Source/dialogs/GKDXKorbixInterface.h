#pragma once
// The sensor-setup window of the data-acquisition device. For now a plain utility window: the
// family's own native window is not made yet.

#include "app/GKDXInterface.h"

class GKDXKorbixInterface : public GKDXInterface {
public:
    GKDXKorbixInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXKorbixInterface() override;
};
