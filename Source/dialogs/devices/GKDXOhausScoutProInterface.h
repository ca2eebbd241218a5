#pragma once
// The sensor-setup window of the balance: it holds nothing of its own. The family's native window
// does not exist on this platform: its making is refused with a trace.

#include "app/GKDXInterface.h"

class GKDXOhausScoutProInterface : public GKDXInterface {
public:
    // Builds the window and asks for its native window (refused here).
    GKDXOhausScoutProInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXOhausScoutProInterface() override;

    // The native window is not made on this platform (traced); false.
    bool OSInitialize() override;
    void ShowHelp() override;
};
