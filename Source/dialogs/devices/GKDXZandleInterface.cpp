// The sensor-setup window of the single-sensor USB interface.
#include "dialogs/devices/GKDXZandleInterface.h"

#include "app/GKDXInterfaceWindowHost.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"

namespace {
constexpr uint32_t kHelpTopic = 91;
}

GKDXZandleInterface::GKDXZandleInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXZandleInterface::~GKDXZandleInterface() {
    DestroyNativeWindow();
}

bool GKDXZandleInterface::OSInitialize() {
    return CreateNativeWindow(kTypeSourceKDXZandle);
}

void GKDXZandleInterface::OSUpdateControls() {
    UpdateShownWindow();
}

void GKDXZandleInterface::OSEnable() {
    GUtilityWindow::OSEnable();
    OSUpdateControls();
}

void GKDXZandleInterface::OSDisable() {
    GUtilityWindow::OSDisable();
    OSUpdateControls();
}

void GKDXZandleInterface::OSUpdateSensorCatalogs() {
    if (!HasNativeWindow())
        return;
    GetKDXInterfaceWindowHost()->SetupAnalogCatalog(*this, GetSupportedSensorRecords(kTypeSourceKDXZandle),
                                                    GetStringByKey(L"IDSX_ANALOG_SENSOR_CATALOG_TITLE"));
}

void GKDXZandleInterface::OnSensorSetupChanged() {
    OSUpdateControls();
}

void GKDXZandleInterface::OnLiveDataChanged() {
    OSUpdateControls();
}

void GKDXZandleInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
