// The data-collection brain's live readouts and the connection of its sources to their devices: the
// source kind a USB port names, connecting and disconnecting, lookups over the sources' ports, the
// identification of every source, and the follow-ups of a document read.
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SDeviceFamily.h"

#include "collect/brain/GCollectHost.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/framework/GOffThreadExchange.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SAutoIDValue.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"

#include "core/GAppContext.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_Live.cpp";
// The longest a serial device's connection test takes when nothing answers (a receiver is asked in
// two protocols).
constexpr int32_t kSerialTestMS = 6000;
constexpr int32_t kMsgAppColumnDeleting = 67; // data: uint32_t* the column's ID, before it goes

// -1 until IDSX_ENABLE_LIVEREADOUTS is read, then 1 for "ON" and 0 otherwise.
std::atomic<int32_t> gLiveReadoutsSwitch{-1};

bool LiveReadoutsSwitchedOn() {
    if (gLiveReadoutsSwitch.load() < 0)
        gLiveReadoutsSwitch = GetStringByKey(L"IDSX_ENABLE_LIVEREADOUTS") == L"ON" ? 1 : 0;
    return gLiveReadoutsSwitch.load() == 1;
}

// A serial port, or a USB-serial adapter's line.
bool IsOnSerialLine(const GPortRef& port) {
    return port.GetPortType() == GPortRef::kPortSerial ||
           (port.GetPortType() == GPortRef::kPortUSB &&
            IsUSBSerialAdapterID(port.GetNumber1(), port.GetNumber2()));
}

// Sources that open their port by themselves when the program starts: serial lines, a USB-serial
// adapter's among them (the balance's and the power meter's), and the families on Bluetooth.
bool OpensAutomatically(const GKDXSource& source) {
    const SDeviceFamily* family = FindDeviceFamily(source.GetInterfaceKind());
    return IsOnSerialLine(source.GetPortRef()) || (family != nullptr && family->bluetooth);
}

bool OffersRemoteSetup(int32_t kind) {
    const SDeviceFamily* family = FindDeviceFamily(kind);
    return family != nullptr && family->offersRemoteSetup;
}

bool CanForgetIdentification(int32_t kind) {
    const SDeviceFamily* family = FindDeviceFamily(kind);
    return family != nullptr && family->canForgetIdentification;
}

// The connection test and, when the device answered, its preparation. A device on a serial line
// waits for its replies within its own time-outs, seconds when nothing answers: there the two run
// off the GUI thread, which goes on handling its events meanwhile.
int32_t TestConnectionAndPrepare(GKDXSource& source) {
    auto test = [&source] {
        const int32_t answer = source.KDXTestConnection();
        if (answer == 0)
            source.PrepareDeviceForUse();
        return answer;
    };
    if (dynamic_cast<GSerialDevice*>(source.GetDeviceIO()) == nullptr)
        return test();
    return GOffThreadExchange::Run(test, source.GetPortRef().GetDisplayName(), kSerialTestMS);
}

} // namespace

// ---- The kind of a port and connecting.

// The source kind a port reference names (0: no known device). Only USB references name one; a
// serial reference is reported.
int32_t GKDXBrain::DetermineSourceTypeFromPortRef(const GPortRef& port) const {
    if (!Assert(port.GetPortType() != GPortRef::kPortSerial, kSourceFile, "DetermineSourceTypeFromPortRef",
                __LINE__))
        return 0;
    if (port.GetPortType() != GPortRef::kPortUSB)
        return 0;
    const int32_t vendor = port.GetNumber1();
    const int32_t product = port.GetNumber2();
    // The families below a USB-serial adapter share its IDs: what answered on it tells.
    if (IsUSBSerialAdapterID(vendor, product)) {
        const SDeviceFamily* family =
            FindDeviceFamilyOfUSB(vendor, product, IdentifyUSBSerialDevice(port.GetDisplayName()));
        return family != nullptr ? family->type : 0;
    }
    const SDeviceFamily* family = FindDeviceFamilyOfUSBAt(vendor, product, port.GetLocation());
    return family != nullptr ? family->type : 0;
}

// Opens the source's device when it is not open and tests the connection: 0 connected; -1 not,
// the device then closed. Posts kMsgKDXSourcesChanged to the application either way; on success
// sends kMsgKDXSourceConnected and stores the auto-open port names in the preferences.
int32_t GKDXBrain::ConnectKDXSource(uint32_t sourceID) {
    Trace(L"ConnectKDXSource begins", kSourceFile, "ConnectKDXSource", __LINE__);
    int32_t result = -1;
    GKDXSource* source = GetSourceByID(sourceID, true);
    if (source != nullptr && IsOnSerialLine(source->GetPortRef())) {
        // The probe of a newly plugged adapter may have a line open: a source opens none before the
        // probe has ended.
        GOffThreadExchange::WaitForAdapterProbe();
        source = GetSourceByID(sourceID, true);
    }
    if (source != nullptr) {
        auto isOpen = [source] {
            return source->GetPortType() != GPortRef::kPortOffline && source->IsDeviceOpen();
        };
        if (!isOpen())
            source->OpenDevice(source->GetPortRef());
        if (isOpen()) {
            source->ConfigureSerialDevice(source->GetDeviceIO());
            source->GetDeviceIO()->ClearIO();
            // Only a device that answers counts as connected; any other answer closes it again.
            if (TestConnectionAndPrepare(*source) != 0) {
                source->CloseDevice();
            } else {
                if (m_bAutoSetupAfterConnect)
                    PostAsyncMessageNoData(kTypeKDXBrain, kMsgKDXAutomaticSetup, kSourceFile,
                                           "ConnectKDXSource", __LINE__);
                result = 0;
            }
        }
        if (result == 0) {
            // The adapter is known by what answered on it from now on: a listing for another
            // family never asks it what it holds while its source talks on it.
            const SDeviceFamily* family = FindDeviceFamily(source->GetInterfaceKind());
            if (family != nullptr && family->usbSerialAdapterKind != kUSBSerialUnknown &&
                source->GetPortType() == GPortRef::kPortUSB)
                RememberUSBSerialDevice(source->GetPortRef().GetDisplayName(), family->usbSerialAdapterKind);
            GetCollectHost().SetLastGoodAutoOpenPortNames(GetRememberedAutoOpenPortNames());
            uint32_t id = sourceID;
            SendMessageToID(kApplicationObjectID, kMsgKDXSourceConnected, &id);
        }
    }
    PostAsyncMessageNoData(kApplicationObjectID, kMsgKDXSourcesChanged, kSourceFile, "ConnectKDXSource",
                           __LINE__);
    Trace(L"ConnectKDXSource ends", kSourceFile, "ConnectKDXSource", __LINE__);
    return result;
}

// For every source on a port that opens by itself (serial ports, the wireless dynamics sensor):
// its kind's name, ";", its location and ";".
std::wstring GKDXBrain::GetAutoOpenPortNames() const {
    std::wstring names;
    for (uint32_t id : GetKDXSourceIDs(0)) {
        const GKDXSource* source = GetSourceByID(id);
        if (source == nullptr || source->GetPortType() == GPortRef::kPortOffline ||
            !OpensAutomatically(*source))
            continue;
        names +=
            GetStdTypeName(source->GetInterfaceKind()) + L";" + source->GetPortRef().GetLocation() + L";";
    }
    return names;
}

// Disconnects the source's device (the source, its sensors and columns stay, offline), sends
// kMsgKDXSourceDisconnected and posts kMsgKDXSourcesChanged to the application; an ID that names no
// source is logged. 0.
int32_t GKDXBrain::DisconnectKDXSource(uint32_t sourceID) {
    GKDXSource* source = GetSourceByID(sourceID);
    if (source == nullptr) {
        Trace(L"Attempt to disconnect source that no longer exists!", kSourceFile, "DisconnectKDXSource",
              __LINE__);
        return 0;
    }
    source->Disconnect();
    uint32_t id = sourceID;
    SendMessageToID(kApplicationObjectID, kMsgKDXSourceDisconnected, &id);
    PostAsyncMessageNoData(kApplicationObjectID, kMsgKDXSourcesChanged, kSourceFile, "DisconnectKDXSource",
                           __LINE__);
    return 0;
}

// ---- Lookups over the sources.

// Some source on a port has the (non-empty) device name.
bool GKDXBrain::IsPortNameInUse(const std::wstring& name) const {
    if (name.empty())
        return false;
    for (uint32_t id : GetKDXSourceIDs(0)) {
        const GKDXSource* source = GetSourceByID(id);
        if (source != nullptr && source->GetPortType() != GPortRef::kPortOffline &&
            source->GetPortRef().GetDisplayName() == name)
            return true;
    }
    return false;
}

// The first source on a port of the reference's type and location, or null.
GKDXSource* GKDXBrain::FindSourceByPortRef(const GPortRef& port) const {
    for (uint32_t id : GetKDXSourceIDs(0)) {
        GKDXSource* source = GetSourceByID(id);
        if (source != nullptr && source->GetPortType() == port.GetPortType() &&
            source->GetPortRef().GetLocation() == port.GetLocation())
            return source;
    }
    return nullptr;
}

std::vector<GPortRef> GKDXBrain::GetSourcePortRefs() const {
    std::vector<GPortRef> ports;
    for (uint32_t id : GetKDXSourceIDs(0))
        if (const GKDXSource* source = GetSourceByID(id))
            ports.push_back(source->GetPortRef());
    return ports;
}

// The descriptions of the sources of a kind (0: all), in order.
std::vector<std::wstring> GKDXBrain::GetSourceDescriptions(int32_t kind) const {
    std::vector<std::wstring> descriptions;
    for (uint32_t id : GetKDXSourceIDs(kind))
        if (const GKDXSource* source = GetSourceByID(id))
            descriptions.push_back(source->GetSourceDescription(false));
    return descriptions;
}

// The sources of a kind (0: all) that are offline.
std::vector<uint32_t> GKDXBrain::GetOfflineSourceIDs(int32_t kind) const {
    std::vector<uint32_t> ids;
    for (uint32_t id : GetKDXSourceIDs(kind)) {
        const GKDXSource* source = GetSourceByID(id);
        if (source != nullptr && source->GetPortType() == GPortRef::kPortOffline)
            ids.push_back(id);
    }
    return ids;
}

// The sources of a kind (0: all) on a port that can be set up for remote collection.
std::vector<uint32_t> GKDXBrain::GetRemoteSetupSourceIDs(int32_t kind) const {
    std::vector<uint32_t> ids;
    for (uint32_t id : GetKDXSourceIDs(kind)) {
        const GKDXSource* source = GetSourceByID(id);
        if (source != nullptr && source->GetPortType() != GPortRef::kPortOffline &&
            OffersRemoteSetup(source->GetInterfaceKind()))
            ids.push_back(id);
    }
    return ids;
}

// Some source with sensors calls the settings' time between samples a fast rate.
bool GKDXBrain::IsFastSamplingNeededForAnySource() const {
    return IsFastSamplingNeededAmong(GetKDXSourceIDs(0));
}

// ---- Live readouts.

// IDSX_ENABLE_LIVEREADOUTS is read once; this makes the next start read it again.
void GKDXBrain::ForgetLiveReadoutsSwitch() {
    gLiveReadoutsSwitch = -1;
}

// Starts the live readouts of every live source unless a run goes on, remote data is kept, the
// readouts are off, held or switched off by IDSX_ENABLE_LIVEREADOUTS ("ON" lets them run), or a
// live source is not ready (updating its firmware, or its firmware older than it needs or not yet
// known); then the live-readout timer runs.
void GKDXBrain::StartAllLiveReadouts() {
    const bool switchedOn = LiveReadoutsSwitchedOn();
    if (m_bCollecting || m_bKeepRemoteData || !m_bLiveReadoutsEnabled || !switchedOn)
        return;
    if (!AreLiveSourcesFirmwareCurrent())
        return;
    std::vector<GKDXSource*> sources;
    for (uint32_t id : GetLiveSourceIDs(0))
        if (GKDXSource* source = GetSourceByID(id))
            sources.push_back(source);
    if (m_bLiveReadoutsHeld || sources.empty())
        return;
    for (GKDXSource* source : sources)
        source->KDXStartLiveReadouts();
    StartDisplayTimer(true);
}

// Turns the live readouts on (kMsgKDXEnableLiveReadouts) and starts them unless a run goes on.
void GKDXBrain::EnableLiveReadouts() {
    m_bLiveReadoutsEnabled = true;
    if (!m_bCollecting)
        StartAllLiveReadouts();
}

// Some source on a port shows live readouts and does not collect.
bool GKDXBrain::AreLiveReadoutsRunning() const {
    for (uint32_t id : GetKDXSourceIDs(0)) {
        const auto* source = dynamic_cast<const GKDXSource*>(GetObjectByID(id));
        if (source != nullptr && source->GetPortType() != GPortRef::kPortOffline && !source->IsCollecting() &&
            source->GetCollectHandler(0) != nullptr && source->AreLiveReadoutsOn())
            return true;
    }
    return false;
}

// ---- Identification.

// Empties the list, then appends every live source's identification of its channels, keeping a
// copy in the source when asked; the older interface and the handheld forget their numbers when
// asked. True.
bool GKDXBrain::AutoIDAllSources(std::vector<std::vector<SAutoIDValue>>* lists, bool storeCopy,
                                 bool forgetIdentification) {
    if (!Assert(lists != nullptr, kSourceFile, "AutoIDAllSources", __LINE__, L"No list"))
        return true;
    lists->clear();
    for (uint32_t id : GetLiveSourceIDs(0)) {
        GKDXSource* source = GetSourceByID(id, true);
        if (source == nullptr)
            continue;
        std::vector<SAutoIDValue> values;
        source->AutoIDAllChannels(&values);
        if (storeCopy)
            source->SetAutoIDValuesCopy(values);
        if (forgetIdentification && CanForgetIdentification(source->GetInterfaceKind()))
            for (SAutoIDValue& value : values) {
                value.m_autoID = 0;
                value.m_sensorIDName.clear();
            }
        lists->push_back(std::move(values));
    }
    return true;
}

// ---- Housekeeping.

// Tells every live source that the preferences changed.
void GKDXBrain::SetAppPrefs() {
    // No source family acts on changed preferences yet; each live source must still be there.
    for (uint32_t id : GetLiveSourceIDs(0))
        GetSourceByID(id, true);
}

// Every sensor takes the source IDs renumbered while a document was read; the pairs are then
// forgotten.
void GKDXBrain::HandleSensorSourceIDChanges() {
    for (GKDXSensor* sensor : SensorChildren("HandleSensorSourceIDChanges"))
        for (const auto& [oldID, newID] : m_renumberedSourceIDs)
            sensor->RemapIDs(oldID, newID);
    m_renumberedSourceIDs.clear();
}

// Removes the latest run when its only column is the time column.
void GKDXBrain::DiscardTimeOnlyLatestDataSet() {
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    GDataSet* latest = GetLatestDataSetPtr();
    if (world == nullptr || latest == nullptr)
        return;
    const std::vector<uint32_t> ids = latest->GetColumnIDs(true);
    if (ids.size() != 1)
        return;
    const GColumn* column = latest->GetColumn(ids.front());
    if (column == nullptr || column->m_matchTag != L"Time")
        return;
    uint32_t columnID = column->GetID();
    SendAppMessage(kMsgAppColumnDeleting, &columnID);
    uint32_t setID = latest->GetID();
    world->RemoveChildByID(setID);
    delete latest;
    SendAppMessage(kMsgDataSetDeleted, &setID);
}

// The older interface's version text: 100 times the version with its first two characters
// removed (6.0626 gives "6.26"); empty for a number that is not finite or too short a text.
std::wstring GKDXBrain::FormatFirmwareVersionText(double version) {
    if (!std::isfinite(version))
        return {};
    const std::wstring text = FormatNumber(version * 100.0, 12, 0);
    return text.size() < 2 ? std::wstring() : text.substr(2);
}
