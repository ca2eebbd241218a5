#pragma once
// The sensor-setup window of the data-acquisition device. The family's native window does not exist
// on this platform: its making is refused with a trace, and the start and end of a collection leave
// the window as it is.

#include "app/GKDXInterface.h"

class GKDXKorbixInterface : public GKDXInterface {
public:
    GKDXKorbixInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXKorbixInterface() override;

    // 308 and 309 change nothing and answer 0; every other message is the family window's.
    int32_t Message(int32_t messageID, void* data) override;
    // The native window is not made on this platform (traced); false.
    bool OSInitialize() override;
};
