// The sensor-setup window of the GPS receiver: the receiver and readout lines and the Details button.
#include "dialogs/devices/GKDXGPSGarminInterface.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"

namespace {
// Fills the receiver line and three readout lines from the brain's current state, looked up afresh
// by source id each time, so no pointer to a source, sensor or column is kept between calls.
// Changes of sensors, live data or enabling all go to OSUpdateControls, which hands the refresh to
// the base class. UpdateReadouts does the actual writing, and OnDetails goes through the source to
// its protocol core.
const char* const kSourceFile = "GKDXGPSGarminInterface";
constexpr uint32_t kHelpTopic = 96;
} // namespace

GKDXGPSGarminInterface::GKDXGPSGarminInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID), fReadoutIDs{kIDReadout1, kIDReadout2, kIDReadout3} {
    // Named with its class because a virtual call in a constructor does not reach a further
    // derived class. The readout ids are already set by then.
    GKDXGPSGarminInterface::OSInitialize();
}

GKDXGPSGarminInterface::~GKDXGPSGarminInterface() {
    // Done here while the object is still of this class; in the base destructor the overrides
    // above could no longer be reached.
    DestroyNativeWindow();
}

bool GKDXGPSGarminInterface::OSInitialize() {
    return CreateNativeWindow(kTypeSourceKDXGPSGarmin);
}

void GKDXGPSGarminInterface::OSUpdateControls() {
    UpdateShownWindow();
}

void GKDXGPSGarminInterface::OSEnable() {
    // The utility window's own step comes first, so that the refresh sees the new state.
    GUtilityWindow::OSEnable();
    OSUpdateControls();
}

void GKDXGPSGarminInterface::OSDisable() {
    GUtilityWindow::OSDisable();
    OSUpdateControls();
}

void GKDXGPSGarminInterface::OnSensorSetupChanged() {
    OSUpdateControls();
}

void GKDXGPSGarminInterface::OnLiveDataChanged() {
    OSUpdateControls();
}

void GKDXGPSGarminInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

void GKDXGPSGarminInterface::OnDetails() {
    const GKDXBrain* brain = FindKDXBrain();
    // A missing brain, an unknown id and a source of another type all give null here and end at
    // the assertion.
    auto* source =
        dynamic_cast<GKDXGPSGarminSource*>(brain != nullptr ? brain->GetSourceByID(GetSourceID()) : nullptr);
    if (!Assert(source != nullptr, kSourceFile, "OnDetails", __LINE__, L""))
        return;
    GKDXGPSCore* core = source->GPSCore();
    // Having no details is a normal case, so the click does nothing and no assertion is raised.
    if (core == nullptr || !core->HasDetails())
        return;
    core->DisplayDetailsDlg();
}

void GKDXGPSGarminInterface::UpdateReadouts() {
    SPlatformDialog* dialog = GetPlatformDialog();
    const GKDXBrain* brain = FindKDXBrain();
    const auto* source = dynamic_cast<const GKDXGPSGarminSource*>(
        brain != nullptr ? brain->GetSourceByID(GetSourceID()) : nullptr);
    // A receiver without its device (lost, or added without it) shows no receiver line, as the other
    // windows show no about text then, and no reading: its columns' last values are no live readings.
    const bool online = source != nullptr && source->GetPortType() != -1;
    // Without a source the receiver line keeps its text, while the readouts below are still
    // emptied.
    if (source != nullptr && dialog != nullptr)
        OSSetControlText(dialog, kIDReceiverLine,
                         online ? ReplaceAllInString(GetStringByKey(L"IDSX_GPSGARMIN_SERIAL_NUMBER"),
                                                     GetStringByKey(L"IDSX_GPSGARMIN_SERIAL_NUMBER_SUB"),
                                                     source->GetSerialNumber())
                                : std::wstring());
    // Index 0 is channel 1 and index 2 is channel 3. The control ids are not in channel order
    // (2093, 2094, 2092), so they come from the list and are not computed.
    for (size_t i = 0; i < fReadoutIDs.size(); ++i) {
        // Starts empty for each line, so a channel without a sensor, or a sensor without a column,
        // wipes the old reading.
        std::wstring text;
        const GKDXSensor* sensor =
            brain != nullptr ? brain->GetSensorForChannelIndex(GetSourceID(), static_cast<int32_t>(i) + 1)
                             : nullptr;
        if (sensor != nullptr) {
            const std::vector<uint32_t> columns = sensor->GetColumnIDs();
            // The id may belong to no object or to one that is not a column; the cast then gives
            // null and the text stays empty.
            if (auto* column = columns.empty() ? nullptr : dynamic_cast<GColumn*>(GetObjectByID(columns[0])))
                text = column->GetReadoutValueText() + GetStringByKey(L"IDSX_SPACE") + column->GetUnits();
        }
        // Until the brain has made a device source the lines stay empty.
        if (brain == nullptr || !brain->AreLiveReadoutsEnabled() || !online)
            text.clear();
        if (dialog != nullptr)
            OSSetControlText(dialog, fReadoutIDs[i], text);
    }
}
