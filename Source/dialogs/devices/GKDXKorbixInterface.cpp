// The sensor-setup window of the data-acquisition device.
#include "dialogs/devices/GKDXKorbixInterface.h"

#include "core/GUtils.h"

GKDXKorbixInterface::GKDXKorbixInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXKorbixInterface::~GKDXKorbixInterface() = default;

int32_t GKDXKorbixInterface::Message(int32_t messageID, void* data) {
    // The channel buttons and controls of the family's window do not exist here.
    if (messageID == kMsgSetupCollectionStarts || messageID == kMsgSetupCollectionStops)
        return 0;
    return GKDXInterface::Message(messageID, data);
}

bool GKDXKorbixInterface::OSInitialize() {
    Trace(L"The data-acquisition device's sensor-setup window has no native window on this platform",
          "GKDXKorbixInterface", "OSInitialize", __LINE__);
    return false;
}
