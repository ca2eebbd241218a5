// The sensor-setup window logic: its messages, identify, title and firmware button, and the creator
// that picks each family's window.
#include "app/GKDXInterface.h"

#include "app/GApplicationBrain.h"
#include "app/GKDXInterfaceWindowHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/framework/GKDXSource.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"

namespace {

// Runs the logic of a setup window on top of an optional native window. Show and hide go to the
// installed host when it holds a window for this logic and to the utility window otherwise, while
// enable, disable and position changes reach the utility window first and then the host as well.
// Messages either drive these calls or fall through to the base class. Operations on the device
// look the source up by its ID and return early when it is gone. New windows come from gCreator,
// with the plain class as the fallback.
KDXInterfaceCreator gCreator = nullptr;

// The window's source, or null with a trace: the source may have gone since the window was made.
GKDXSource* SourceOfWindow(uint32_t sourceID, const wchar_t* operation) {
    GKDXBrain* brain = GetKDXBrain(false);
    GKDXSource* source = brain != nullptr ? brain->GetSourceByID(sourceID) : nullptr;
    if (source == nullptr)
        GTRACE(std::wstring(L"GKDXInterface ") + operation + L": no source " + std::to_wstring(sourceID));
    return source;
}

} // namespace

GKDXInterface::GKDXInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GUtilityWindow(kTypeKDXInterfaceWindow, mainWindow), m_sourceID(sourceID) {
    // The window's own broadcasts go out.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

// The family's part of the object is already destroyed here, so virtual calls the host makes on
// this logic reach only this class's versions. A family that needs its own overrides while its
// window closes has to call DestroyNativeWindow from its own destructor.
GKDXInterface::~GKDXInterface() {
    DestroyNativeWindow();
}

// The host is asked each time and nothing is cached, so a change of host counts at once. A true
// answer also proves that a host is installed, which is why the callers below use the host pointer
// without a null test.
bool GKDXInterface::HasNativeWindow() const {
    const GKDXInterfaceWindowHost* host = GetKDXInterfaceWindowHost();
    return host != nullptr && host->HasWindow(*this);
}

bool GKDXInterface::CreateNativeWindow(int32_t family) {
    GKDXInterfaceWindowHost* host = GetKDXInterfaceWindowHost();
    if (host == nullptr)
        return true;
    // A logic makes its window once; a second request keeps the first window.
    if (host->HasWindow(*this))
        return true;
    return host->CreateWindow(*this, family);
}

void GKDXInterface::DestroyNativeWindow() {
    GKDXInterfaceWindowHost* host = GetKDXInterfaceWindowHost();
    if (host != nullptr && host->HasWindow(*this))
        host->DestroyWindow(*this);
}

void GKDXInterface::UpdateShownWindow() {
    if (HasNativeWindow() && OSIsWindowVisible())
        GetKDXInterfaceWindowHost()->UpdateWindowControls(*this);
}

// Showing or hiding a native window bypasses the utility window, so its own visibility state would
// be out of date here and the host has to answer.
bool GKDXInterface::OSIsWindowVisible() const {
    if (!HasNativeWindow())
        return GUtilityWindow::OSIsWindowVisible();
    return GetKDXInterfaceWindowHost()->IsWindowVisible(*this);
}

void GKDXInterface::OSShow() {
    if (!HasNativeWindow()) {
        GUtilityWindow::OSShow();
        return;
    }
    GetKDXInterfaceWindowHost()->ShowWindow(*this);
}

void GKDXInterface::OSHide() {
    if (!HasNativeWindow()) {
        GUtilityWindow::OSHide();
        return;
    }
    GetKDXInterfaceWindowHost()->HideWindow(*this);
}

void GKDXInterface::OSEnable() {
    GUtilityWindow::OSEnable();
    if (HasNativeWindow())
        GetKDXInterfaceWindowHost()->SetWindowSensitive(*this, true);
}

void GKDXInterface::OSDisable() {
    GUtilityWindow::OSDisable();
    if (HasNativeWindow())
        GetKDXInterfaceWindowHost()->SetWindowSensitive(*this, false);
}

GIntRect GKDXInterface::OSGetWindowPosition() {
    GIntRect frame;
    if (HasNativeWindow() && GetKDXInterfaceWindowHost()->GetWindowFrame(*this, frame))
        return frame;
    return GUtilityWindow::OSGetWindowPosition();
}

void GKDXInterface::OSSetWindowPosition(const GIntRect& rect) {
    GUtilityWindow::OSSetWindowPosition(rect);
    if (HasNativeWindow())
        GetKDXInterfaceWindowHost()->SetWindowFrame(*this, rect);
}

int32_t GKDXInterface::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgSetupLiveDataChanged:
        OnLiveDataChanged();
        return 0;
    case kMsgSetupCollectionStarts:
        // The refresh comes before Disable because a family's OSUpdateControls may set the state
        // of single controls; run afterwards, it could switch some on again in a disabled window.
        OSUpdateControls();
        Disable();
        return 0;
    case kMsgSetupCollectionStops:
        OSUpdateControls();
        Enable();
        return 0;
    case kMsgSetupToggle:
        if (OSIsWindowVisible())
            OSHide();
        else
            OSShow();
        return 0;
    case kMsgSetupSensorsChanged:
        OnSensorSetupChanged();
        return 0;
    default:
        return GUtilityWindow::Message(messageID, data);
    }
}

void GKDXInterface::OnIdentify() {
    // Stays in force until the function returns, so it covers the checks, the identification and
    // the start of the poll timer.
    StStopKDXActivity stopActivity;
    GKDXBrain* brain = GetKDXBrain(false);
    if (brain == nullptr)
        return;
    GKDXSource* source = SourceOfWindow(m_sourceID, L"OnIdentify");
    if (source == nullptr)
        return;
    // An identification less than the poll window ago has not been followed up yet.
    if (source->GetPortType() == -1 || source->IsPollTimerRunning())
        return;
    // The button's state is read before the device is addressed and put back at the end, so
    // whatever the calls in between do to it does not last.
    bool identifyEnabled = false;
    OSIsControlEnabled(m_platformDialog, kIDIdentify, &identifyEnabled);
    // The poll timer is started only after the request went out; while it runs, the test above
    // turns further requests away.
    source->Identify();
    uint32_t sourceID = m_sourceID;
    SendMessageToID(brain->GetID(), kMsgKDXStartSourcePollTimer, &sourceID);
    OSEnableControl(m_platformDialog, kIDIdentify, identifyEnabled);
}

void GKDXInterface::UpdateTitle() {
    const GKDXSource* source = SourceOfWindow(m_sourceID, L"UpdateTitle");
    // Without its native window yet there is no title to set.
    if (source == nullptr || m_platformDialog == nullptr)
        return;
    // The placeholder is itself a string-table entry, so the title template and the placeholder
    // text have to agree for the description to go in.
    OSSetDialogTitle(m_platformDialog, ReplaceAllInString(GetStringByKey(L"IDSX_SENSOR_SETUP"),
                                                          GetStringByKey(L"IDSX_SENSOR_SETUP_SUB"),
                                                          source->GetSourceDescription(false)));
}

void GKDXInterface::UpdateFirmwareButton() {
    const GKDXSource* source = SourceOfWindow(m_sourceID, L"UpdateFirmwareButton");
    if (source == nullptr)
        return;
    const bool supported = source->SupportsFirmwareUpdate();
    OSShowControl(m_platformDialog, kIDUpdateFirmware, supported);
    if (!supported)
        return;
    const GKDXBrain* brain = GetKDXBrain(false);
    // The file's version must be strictly greater: with 1.5 on the device, a 1.5 file leaves the
    // button disabled and a 1.6 file enables it. A device version that is NaN fails the comparison
    // and disables it too.
    const bool enable = brain != nullptr && !brain->IsCollecting() && !source->IsFirmwareUpdating() &&
                        source->GetPortType() != -1 &&
                        source->GetFirmwareFileVersion() > source->GetVersionNumber();
    OSEnableControl(m_platformDialog, kIDUpdateFirmware, enable);
}

// A kind that is not in the family table simply counts as having no setup window.
bool HasSensorSetupWindow(int32_t interfaceKind) {
    const SDeviceFamily* family = FindDeviceFamily(interfaceKind);
    return family != nullptr && family->sensorSetupWindow;
}

void SetKDXInterfaceCreator(KDXInterfaceCreator creator) {
    gCreator = creator;
}

// A creator may answer null for a kind it does not know; the plain window then takes its place, so
// the result is never null. The new window is neither kept nor deleted here.
GKDXInterface* CreateKDXInterface(GStdObject* mainWindow, uint32_t sourceID, int32_t interfaceKind) {
    if (gCreator != nullptr)
        if (GKDXInterface* window = gCreator(mainWindow, sourceID, interfaceKind))
            return window;
    return new GKDXInterface(mainWindow, sourceID);
}
