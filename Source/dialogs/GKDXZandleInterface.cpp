// The sensor-setup window of the single-sensor USB interface.
#include "dialogs/GKDXZandleInterface.h"

#include "core/GHelpTopics.h"

namespace {
constexpr uint32_t kHelpTopic = 91;
}

GKDXZandleInterface::GKDXZandleInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXZandleInterface::~GKDXZandleInterface() = default;

void GKDXZandleInterface::OnSensorSetupChanged() {
    OSUpdateControls();
}

// Does the same as OnSensorSetupChanged: neither notification says what changed, so both end in
// the one general request to update the controls.
void GKDXZandleInterface::OnLiveDataChanged() {
    OSUpdateControls();
}

void GKDXZandleInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
