#pragma once
// The sensor-setup window of the balance. For now a plain utility window: the
// family's own native window is not made yet.

#include "app/GKDXInterface.h"

class GKDXOhausScoutProInterface : public GKDXInterface {
public:
    GKDXOhausScoutProInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXOhausScoutProInterface() override;

    void ShowHelp() override;
};
