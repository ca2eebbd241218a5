// The sensor-setup window of the direct-USB temperature probe.
#include "dialogs/devices/GKDXTervolaInterface.h"

#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"

namespace {
// Funnels enabling, disabling, sensor changes and live readings into OSUpdateControls, which
// leaves the work to the inherited UpdateShownWindow. The native window is requested by source
// type in OSInitialize and destroyed with the object.
constexpr uint32_t kHelpTopic = 92;
}

GKDXTervolaInterface::GKDXTervolaInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXTervolaInterface::~GKDXTervolaInterface() {
    DestroyNativeWindow();
}

bool GKDXTervolaInterface::OSInitialize() {
    return CreateNativeWindow(kTypeSourceKDXTervola);
}

void GKDXTervolaInterface::OSUpdateControls() {
    UpdateShownWindow();
}

void GKDXTervolaInterface::OSEnable() {
    // The qualified call goes straight to GUtilityWindow, past any GKDXInterface override;
    // refreshing afterwards lets the controls follow the new state.
    GUtilityWindow::OSEnable();
    OSUpdateControls();
}

void GKDXTervolaInterface::OSDisable() {
    GUtilityWindow::OSDisable();
    OSUpdateControls();
}

void GKDXTervolaInterface::OnSensorSetupChanged() {
    OSUpdateControls();
}

void GKDXTervolaInterface::OnLiveDataChanged() {
    OSUpdateControls();
}

void GKDXTervolaInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
