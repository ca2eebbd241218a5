// The sensor-setup window of the older multi-channel interface: its platform hooks, help and
// enhanced timing.
#include "dialogs/devices/GKDXTessaroInterface.h"

#include "app/GKDXInterfaceWindowHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

namespace {
// Connects the window to the shared window host and to its source in the brain. Most notifications
// end in OSUpdateControls, while a sensor change by itself redraws just the channel buttons
// through the host. The sensor lists are filled by source type, and enhanced timing goes to the
// source, looked up afresh by ID on each call.
const char* const kSourceFile = "GKDXTessaroInterface";
constexpr uint32_t kHelpTopic = 90;
} // namespace

GKDXTessaroInterface::GKDXTessaroInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXTessaroInterface::~GKDXTessaroInterface() {
    DestroyNativeWindow();
}

int32_t GKDXTessaroInterface::Message(int32_t messageID, void* data) {
    if (messageID != kMsgSetupSensorsChanged)
        return GKDXInterface::Message(messageID, data);
    // This override touches only the channel buttons, so the other controls need the second call.
    OnSensorSetupChanged();
    OSUpdateControls();
    return 0;
}

bool GKDXTessaroInterface::OSInitialize() {
    return CreateNativeWindow(kTypeSourceKDXTessaro);
}

void GKDXTessaroInterface::OSUpdateControls() {
    UpdateShownWindow();
}

void GKDXTessaroInterface::OSMinimize() {
    Trace(L"Trying to minimize", kSourceFile, "OSMinimize", __LINE__);
}

void GKDXTessaroInterface::OSEnable() {
    GUtilityWindow::OSEnable();
    OSUpdateControls();
}

void GKDXTessaroInterface::OSDisable() {
    GUtilityWindow::OSDisable();
    OSUpdateControls();
}

void GKDXTessaroInterface::OSUpdateSensorCatalogs() {
    // Visibility is not tested here, so a hidden window gets its lists too.
    if (!HasNativeWindow())
        return;
    GKDXInterfaceWindowHost* host = GetKDXInterfaceWindowHost();
    host->SetupAnalogCatalog(*this, GetSupportedSensorRecords(kTypeSourceKDXTessaro),
                             GetStringByKey(L"IDSX_ANALOG_SENSOR_CATALOG_TITLE"));
    host->SetupDigitalCatalog(*this, GetSupportedDigitalSensorRecords(kTypeSourceKDXTessaro, true),
                              GetStringByKey(L"IDSX_DIGITAL_SENSOR_CATALOG_TITLE"));
}

void GKDXTessaroInterface::OnSensorSetupChanged() {
    // The existence test comes first, so visibility is asked only when there is a native window.
    if (HasNativeWindow() && OSIsWindowVisible())
        GetKDXInterfaceWindowHost()->UpdateSiteButtons(*this);
}

void GKDXTessaroInterface::OnLiveDataChanged() {
    OSUpdateControls();
}

void GKDXTessaroInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

bool GKDXTessaroInterface::SetEnhancedTiming(bool on) {
    const GKDXBrain* brain = FindKDXBrain();
    // The interface may have been unplugged since the window was made.
    auto* source =
        dynamic_cast<GKDXTessaroSource*>(brain != nullptr ? brain->GetSourceByID(GetSourceID()) : nullptr);
    // A missing brain, an unknown ID and a source of another type all end as null here, because
    // dynamic_cast passes null through.
    if (source != nullptr)
        source->SetEnhancedTiming(on);
    // The requested flag comes back even when no source took it, so it does not tell whether the
    // setting was applied.
    return on;
}
