// The sensor-setup window of the balance.
#include "dialogs/devices/GKDXOhausScoutProInterface.h"

#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"

namespace {
// Passes each hook on to the base classes: every change ends in OSUpdateControls, and the family
// constant given to the window host decides which native window is made.
constexpr uint32_t kHelpTopic = 94;
} // namespace

GKDXOhausScoutProInterface::GKDXOhausScoutProInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {
    // Class-qualified, since a constructor's virtual call stops at this class.
    GKDXOhausScoutProInterface::OSInitialize();
}

GKDXOhausScoutProInterface::~GKDXOhausScoutProInterface() {
    DestroyNativeWindow();
}

bool GKDXOhausScoutProInterface::OSInitialize() {
    return CreateNativeWindow(kTypeSourceKDXOhausScoutPro);
}

void GKDXOhausScoutProInterface::OSUpdateControls() {
    UpdateShownWindow();
}

void GKDXOhausScoutProInterface::OSEnable() {
    // The base step runs before the refresh, so the controls are redrawn for the new state.
    GUtilityWindow::OSEnable();
    OSUpdateControls();
}

void GKDXOhausScoutProInterface::OSDisable() {
    GUtilityWindow::OSDisable();
    OSUpdateControls();
}

void GKDXOhausScoutProInterface::OnSensorSetupChanged() {
    OSUpdateControls();
}

void GKDXOhausScoutProInterface::OnLiveDataChanged() {
    OSUpdateControls();
}

void GKDXOhausScoutProInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
