// The sensor-setup window of the handheld interface and its mini sibling: its platform hooks, its
// built-in channels and its device controls.
#include "dialogs/devices/GKDXOmbrixInterface.h"

#include "app/GApplicationBrain.h"
#include "app/GKDXInterfaceWindowHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"

namespace {
// Connects the window to its source in both directions. A click on a built-in sensor's box
// switches the channel at the source and adds or removes the sensor in the brain;
// UpdateDeviceControls goes the other way and sets the controls from what the brain and the source
// report. Both find the source by id at each call through FindFamilySource and do nothing without
// it. Catalogs and site buttons are left to the window host, and only once a native window exists.
const char* const kSourceFile = "GKDXOmbrixInterface";
constexpr uint32_t kHelpTopic = 98;
} // namespace

// The native window is not asked for here; it has to wait for a call of OSInitialize.
GKDXOmbrixInterface::GKDXOmbrixInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXOmbrixInterface::~GKDXOmbrixInterface() {
    DestroyNativeWindow();
}

int32_t GKDXOmbrixInterface::Message(int32_t messageID, void* data) {
    // The sensors-changed message is answered here and does not reach the base class. It needs
    // both calls: the first updates the site buttons, the second the rest of the window.
    if (messageID != kMsgSetupSensorsChanged)
        return GKDXInterface::Message(messageID, data);
    OnSensorSetupChanged();
    OSUpdateControls();
    return 0;
}

bool GKDXOmbrixInterface::OSInitialize() {
    // The mini sibling's window is the handheld's.
    return CreateNativeWindow(kTypeSourceKDXOmbrix);
}

void GKDXOmbrixInterface::OSUpdateControls() {
    UpdateShownWindow();
}

void GKDXOmbrixInterface::OSEnable() {
    GUtilityWindow::OSEnable();
    OSUpdateControls();
}

void GKDXOmbrixInterface::OSDisable() {
    GUtilityWindow::OSDisable();
    OSUpdateControls();
}

void GKDXOmbrixInterface::OSUpdateSensorCatalogs() {
    // The host's catalogs belong to a native window, so without one there is nothing to fill.
    if (!HasNativeWindow())
        return;
    // The mini sibling takes the handheld's sensors.
    GKDXInterfaceWindowHost* host = GetKDXInterfaceWindowHost();
    host->SetupAnalogCatalog(*this, GetSupportedSensorRecords(kTypeSourceKDXOmbrix),
                             GetStringByKey(L"IDSX_ANALOG_SENSOR_CATALOG_TITLE"));
    host->SetupDigitalCatalog(*this, GetSupportedDigitalSensorRecords(kTypeSourceKDXOmbrix, true),
                              GetStringByKey(L"IDSX_DIGITAL_SENSOR_CATALOG_TITLE"));
}

void GKDXOmbrixInterface::OnSensorSetupChanged() {
    // A hidden window is skipped.
    if (HasNativeWindow() && OSIsWindowVisible())
        GetKDXInterfaceWindowHost()->UpdateSiteButtons(*this);
}

void GKDXOmbrixInterface::OnLiveDataChanged() {
    OSUpdateControls();
}

void GKDXOmbrixInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

// Returns null, with a trace naming the calling function, when the brain or source is missing or
// the source is of another family. Callers just return then.
GKDXOmbrixBaseSource* GKDXOmbrixInterface::FindFamilySource(const char* function) const {
    GKDXBrain* brain = FindKDXBrain();
    GKDXSource* source = brain != nullptr ? brain->GetSourceByID(GetSourceID()) : nullptr;
    auto* family = dynamic_cast<GKDXOmbrixBaseSource*>(source);
    // The source may go before its window (an unplugged device).
    if (family == nullptr)
        Trace(source == nullptr ? L"The window's source is gone"
                                : L"The window's source is not of the handheld family",
              kSourceFile, function, __LINE__);
    return family;
}

void GKDXOmbrixInterface::OnTemperatureCheck() {
    OnBuiltInSensorCheck(kTemperatureChannel, kIDTemperatureCheck, kIDConfigureTemperature);
}

void GKDXOmbrixInterface::OnMicrophoneCheck() {
    OnBuiltInSensorCheck(kMicrophoneChannel, kIDMicrophoneCheck, kIDConfigureMicrophone);
}

// Shared by both boxes; the channel and the two control ids say which sensor is meant. The order
// is to switch the channel on, then place its sensor, then switch it off again if that fails.
void GKDXOmbrixInterface::OnBuiltInSensorCheck(int32_t channel, int32_t checkID, int32_t configureID) {
    GKDXOmbrixBaseSource* source = FindFamilySource("OnBuiltInSensorCheck");
    GKDXBrain* brain = FindKDXBrain();
    // The sensor setup must not change during a collection, so the click has no effect then.
    if (source == nullptr || brain == nullptr || brain->IsCollecting())
        return;
    SPlatformDialog* dialog = GetPlatformDialog();
    // Without a dialog the box counts as unchecked, which leads to the removal branch.
    const bool checked = dialog != nullptr && OSGetCheckState(dialog, checkID);
    OSEnableControl(dialog, configureID, checked);
    source->SetBuiltInChannelOn(channel, checked);
    const uint32_t sourceID = GetSourceID();
    if (checked) {
        // The source names the sensor that belongs to its built-in channel. An empty name skips
        // the drag, and like a refused drag it takes back the switching on above, so no channel
        // stays on without its sensor.
        const std::wstring name = source->GetBuiltInChannelSensorIDName(channel);
        if (name.empty() || !DragSensorToChannel(sourceID, channel, name))
            source->SetBuiltInChannelOn(channel, false);
    } else {
        brain->UserRemoveSensor(sourceID, channel);
    }
    // Reached after a switch on, a failed one and a switch off alike, so earlier steps cannot be
    // undone or redone across this change.
    if (GApplicationBrain* app = GetApplicationBrain())
        app->ClearUndoAndRedo();
    OnSensorSetupChanged();
    OSUpdateControls();
}

// The boxes follow the sensors the brain holds, not the last click, so a sensor that could not be
// placed shows as unchecked after this runs.
void GKDXOmbrixInterface::UpdateDeviceControls() {
    GKDXOmbrixBaseSource* source = FindFamilySource("UpdateDeviceControls");
    const GKDXBrain* brain = FindKDXBrain();
    if (source == nullptr || brain == nullptr)
        return;
    SPlatformDialog* dialog = GetPlatformDialog();
    const uint32_t sourceID = GetSourceID();
    const bool idle = !brain->IsCollecting();
    const bool temperature = brain->GetSensorForChannelIndex(sourceID, kTemperatureChannel) != nullptr;
    const bool microphone = brain->GetSensorForChannelIndex(sourceID, kMicrophoneChannel) != nullptr;
    OSSetCheckState(dialog, kIDTemperatureCheck, temperature);
    OSSetCheckState(dialog, kIDMicrophoneCheck, microphone);
    OSEnableControl(dialog, kIDTemperatureCheck, idle);
    OSEnableControl(dialog, kIDMicrophoneCheck, idle);
    // Configuring needs both a sensor and no running collection. With a temperature sensor during
    // a collection the box is checked, but the box and its button are disabled.
    OSEnableControl(dialog, kIDConfigureTemperature, temperature && idle);
    OSEnableControl(dialog, kIDConfigureMicrophone, microphone && idle);
    // From here on visibility follows what the device has, apart from the firmware button;
    // enabling above depends on the collection and the sensors.
    const bool hasMicrophone = source->IsBuiltInMicrophoneUsable();
    OSShowControl(dialog, kIDMicrophoneCheck, hasMicrophone);
    OSShowControl(dialog, kIDConfigureMicrophone, hasMicrophone);
    const bool hasTemperature = source->HasBuiltInChannel(kTemperatureChannel);
    OSShowControl(dialog, kIDTemperatureCheck, hasTemperature);
    OSShowControl(dialog, kIDConfigureTemperature, hasTemperature);
    OSShowControl(dialog, kIDIdentify, source->GetType() == kTypeSourceKDXOmbrixMini);
    // A source with 3 analog sockets hides the fourth channel's frame, one with 4 shows it.
    OSShowControl(dialog, kIDChannel4Frame, source->GetAnalogSocketCount() >= 4);
    // A negative value means the string has not been read yet. It is read once and kept as 1 or 0;
    // any text other than exactly "yes" gives 0 and hides the button.
    if (fFirmwareAllowed < 0)
        fFirmwareAllowed = GetStringByKey(L"IDSX_OMBRIX_ALLOW_FIRMWARE_UPGRADE") == L"yes" ? 1 : 0;
    OSShowControl(dialog, kIDUpdateFirmware, fFirmwareAllowed == 1);
    const bool generator = source->HasFunctionGenerator();
    // Both generator controls are enabled even while hidden or during a collection, so their
    // visibility alone tells whether the device has a generator.
    for (int32_t id : {kIDFunctionGeneratorFirst, kIDFunctionGeneratorSecond}) {
        OSShowControl(dialog, id, generator);
        OSEnableControl(dialog, id, true);
    }
}
