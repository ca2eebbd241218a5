// The sensor-setup window of the data-acquisition device.
#include "dialogs/GKDXKorbixInterface.h"

GKDXKorbixInterface::GKDXKorbixInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXKorbixInterface::~GKDXKorbixInterface() = default;
