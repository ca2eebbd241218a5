// The sensor-setup window of the direct-USB temperature probe.
#include "dialogs/GKDXTervolaInterface.h"

#include "core/GHelpTopics.h"

namespace {
constexpr uint32_t kHelpTopic = 92;
}

GKDXTervolaInterface::GKDXTervolaInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXTervolaInterface::~GKDXTervolaInterface() = default;

// This handler and OnLiveDataChanged get no arguments and make the same call, so that one refresh
// has to cover a newly chosen sensor as well as new live data.
void GKDXTervolaInterface::OnSensorSetupChanged() {
    OSUpdateControls();
}

void GKDXTervolaInterface::OnLiveDataChanged() {
    OSUpdateControls();
}

void GKDXTervolaInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
