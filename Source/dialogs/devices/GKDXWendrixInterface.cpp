// The sensor-setup window of the wireless dynamics sensor.
#include "dialogs/devices/GKDXWendrixInterface.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"

namespace {

constexpr uint32_t kHelpTopic = 142;

struct SBuiltInSensor {
    int32_t checkBox;
    int32_t configureButton;
    const wchar_t* idName;
};

const SBuiltInSensor kBuiltInSensors[] = {
    {GKDXWendrixInterface::kIDForce, GKDXWendrixInterface::kIDConfigureForce, L"WNX-FS"},
    {GKDXWendrixInterface::kIDAccelerationX, GKDXWendrixInterface::kIDConfigureAccelerationX, L"WNX-3DX"},
    {GKDXWendrixInterface::kIDAccelerationY, GKDXWendrixInterface::kIDConfigureAccelerationY, L"WNX-3DY"},
    {GKDXWendrixInterface::kIDAccelerationZ, GKDXWendrixInterface::kIDConfigureAccelerationZ, L"WNX-3DZ"},
    {GKDXWendrixInterface::kIDAltimeter, GKDXWendrixInterface::kIDConfigureAltimeter, L"WNX-ALT"},
};

} // namespace

GKDXWendrixInterface::GKDXWendrixInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXWendrixInterface::~GKDXWendrixInterface() {
    DestroyNativeWindow();
}

int32_t GKDXWendrixInterface::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgSetupCollectionStarts:
    case kMsgSetupCollectionStops:
        RefreshControls();
        return 0;
    default:
        return GKDXInterface::Message(messageID, data);
    }
}

bool GKDXWendrixInterface::OSInitialize() {
    return CreateNativeWindow(kTypeSourceKDXWendrix);
}

void GKDXWendrixInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

void GKDXWendrixInterface::RefreshControls() {
    GKDXBrain* brain = GetKDXBrain(false);
    auto* source =
        brain != nullptr ? dynamic_cast<GKDXWendrixSource*>(brain->GetSourceByID(GetSourceID())) : nullptr;
    if (source == nullptr)
        return;
    SPlatformDialog* dialog = GetPlatformDialog();
    const bool collecting = brain->IsCollecting();
    OSSetControlText(dialog, kIDName, source->GetPortName());
    OSSetControlText(dialog, kIDSystemVersion,
                     ReplaceAllInString(GetStringByKey(L"IDSX_WENDRIX_OS_VERSION"),
                                        GetStringByKey(L"IDSX_WENDRIX_OS_VERSION_SUB"),
                                        source->GetVersionText()));
    OSSetControlText(dialog, kIDBattery, source->GetBatteryStatusText());
    for (const SBuiltInSensor& sensor : kBuiltInSensors) {
        const bool present = !brain->GetSensorPtrVector(sensor.idName, source->GetID()).empty();
        OSSetCheckState(dialog, sensor.checkBox, present);
        OSEnableControl(dialog, sensor.checkBox, !collecting);
        OSEnableControl(dialog, sensor.configureButton, present && !collecting);
    }
    const bool open = source->GetPortType() != -1;
    OSEnableControl(dialog, kIDMemory, open && !collecting);
    OSEnableControl(dialog, kIDIdentify, open && !collecting);
}
