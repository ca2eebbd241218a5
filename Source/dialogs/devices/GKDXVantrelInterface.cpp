// The sensor-setup window of the USB motion detector.
#include "dialogs/devices/GKDXVantrelInterface.h"

#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"

namespace {
// Ties the window to its source type and help page, and answers each state or data notification
// with the same full refresh through OSUpdateControls. It keeps no data of its own.
constexpr uint32_t kHelpTopic = 93;
}

GKDXVantrelInterface::GKDXVantrelInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXVantrelInterface::~GKDXVantrelInterface() {
    // Done here, while the object is still whole: once the base destructor runs, virtual calls no
    // longer reach this class.
    DestroyNativeWindow();
}

bool GKDXVantrelInterface::OSInitialize() {
    return CreateNativeWindow(kTypeSourceKDXVantrel);
}

void GKDXVantrelInterface::OSUpdateControls() {
    UpdateShownWindow();
}

void GKDXVantrelInterface::OSEnable() {
    GUtilityWindow::OSEnable();
    OSUpdateControls();
}

void GKDXVantrelInterface::OSDisable() {
    GUtilityWindow::OSDisable();
    OSUpdateControls();
}

void GKDXVantrelInterface::OnSensorSetupChanged() {
    OSUpdateControls();
}

void GKDXVantrelInterface::OnLiveDataChanged() {
    OSUpdateControls();
}

void GKDXVantrelInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
