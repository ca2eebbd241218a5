// The brain connects the devices present: a port from a connect menu, the USB devices, the ports
// remembered for start-up, the devices back after sleep (a read document's sensors find their
// sources in GKDXBrain_DocumentSensors.cpp).
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXSourceFactory.h"
#include "collect/brain/GKDXSourceOrder.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/framework/GKDXSource.h"
#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/usblink/GKDXZandleSource.h"

#include "core/GLongWork.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataSource.h"
#include "data/GSourceServer.h"
#include "devices/GDeviceIO.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GPortRef.h"
#include "devices/GSerialPortRefusals.h"
#include "devices/GUSBDevices.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_Devices.cpp";
constexpr int32_t kConnectWaitMS = 50;
constexpr int32_t kWakeWaitMS = 200;
constexpr int32_t kSettleWaitMS = 300;
constexpr int32_t kSettleTries = 11;

// The process's first InitAndConnect has finished.
std::atomic<bool> gFirstStartDone{false};

// A made source sorts the source server's children; one made to look for a device and let go again
// when none answered leaves the sources in the order it found them (a read document's order).
void PutSourceServerOrderBack(const std::vector<uint32_t>& before) {
    GSourceServer* server = GetSourceServer();
    const std::vector<uint32_t> now = SourceServerOrder();
    if (server != nullptr && now != before && now.size() == before.size() &&
        std::is_permutation(now.begin(), now.end(), before.begin()))
        server->ReorderChildList(before);
}

// What a connection kind of the family port lists stands for: a USB kind names its family's USB
// identity.
struct SConnectionKind {
    int32_t portType;
    const wchar_t* failureKey;
    const wchar_t* connectTextKey; // null: the device is named by its port
    int32_t sourceType;
};

// The data-acquisition device is never found on this platform.
const SConnectionKind kConnectionKinds[] = {
    {GPortRef::kPortSerial, L"IDSX_COULD_NOT_CONNECT_TESSARO", nullptr, kTypeSourceKDXTessaro},
    {GPortRef::kPortSerial, L"IDSX_COULD_NOT_CONNECT_OHAUSSCOUTPRO", nullptr, kTypeSourceKDXOhausScoutPro},
    {GPortRef::kPortUSB, L"IDSX_COULD_NOT_CONNECT_TESSARO", nullptr, kTypeSourceKDXTessaro},
    {GPortRef::kPortUSB, L"IDSX_COULD_NOT_CONNECT_ZANDLE", L"IDSX_CONNECT_ZANDLE", kTypeSourceKDXZandle},
    {GPortRef::kPortUSB, L"IDSX_COULD_NOT_CONNECT_CHROMIX", L"IDSX_CONNECT_CHROMIX", kTypeSourceKDXChromix},
    {GPortRef::kPortUSB, L"IDSX_COULD_NOT_CONNECT_TER_VOLA", L"IDSX_CONNECT_TERVOLA", kTypeSourceKDXTervola},
    {GPortRef::kPortUSB, L"IDSX_COULD_NOT_CONNECT_VANTREL", L"IDSX_CONNECT_VANTREL", kTypeSourceKDXVantrel},
    {GPortRef::kPortUSB, L"IDSX_COULD_NOT_CONNECT_OHAUSSCOUTPRO", nullptr, kTypeSourceKDXOhausScoutPro},
    {GPortRef::kPortUSB, L"IDSX_COULD_NOT_CONNECT_SPECTROMETER", nullptr, kTypeSourceKDXSpectrometer},
    {GPortRef::kPortSerial, L"IDSX_COULD_NOT_CONNECT_GPSGARMIN", nullptr, kTypeSourceKDXGPSGarmin},
    {GPortRef::kPortUSB, L"IDSX_COULD_NOT_CONNECT_GPSGARMIN", nullptr, kTypeSourceKDXGPSGarmin},
    {GPortRef::kPortBluetooth, L"IDSX_COULD_NOT_CONNECT_BLUETOOTH", nullptr, kTypeSourceKDXWendrix},
    {GPortRef::kPortUSB, L"IDSX_COULD_NOT_CONNECT_KORBIX", nullptr, kTypeSourceKDXKorbix},
    {GPortRef::kPortUSB, L"IDSX_COULD_NOT_CONNECT_OMBRIX", nullptr, kTypeSourceKDXOmbrix},
    {GPortRef::kPortUSB, L"IDSX_COULD_NOT_CONNECT_OMBRIX", nullptr, kTypeSourceKDXOmbrixMini},
    {GPortRef::kPortUSB, L"IDSX_COULD_NOT_CONNECT_KGPS", nullptr, kTypeSourceKDXKGPS},
    // The power meter's own text: the balance's would name the wrong device.
    {GPortRef::kPortUSB, L"IDSX_COULD_NOT_CONNECT_WATTSUP", nullptr, kTypeSourceKDXWattsUp},
};
constexpr int32_t kBluetoothKind = 11;

// The port a connection kind opens at the location.
GPortRef ConnectionPort(const SConnectionKind& kind, const std::wstring& location) {
    const SDeviceFamily* family = FindDeviceFamily(kind.sourceType);
    const SUSBID id =
        kind.portType == GPortRef::kPortUSB && family != nullptr ? family->ConnectID() : SUSBID{};
    return GPortRef(kind.portType, location, location, id.vendor, id.product);
}

// The devices of a USB family present now.
std::vector<std::wstring> USBDeviceNames(const SDeviceFamily& family) {
    std::vector<std::wstring> names;
    switch (family.usbListing) {
    case EUSBListing::kVendorDevices:
        return OSGetVendorUSBDevices();
    case EUSBListing::kZedIO:
        return GetZedIODeviceNames(uint32_t(family.ConnectID().vendor), uint32_t(family.ConnectID().product));
    case EUSBListing::kQuinIO:
    case EUSBListing::kQuinIOMini:
        GKDXOmbrixBaseSource::GetUnusedPortsOfType(family.usbListing == EUSBListing::kQuinIOMini, false,
                                                   &names, nullptr);
        return names;
    case EUSBListing::kNone:
        break;
    }
    return names;
}

// The port a serial family's source opens at the location: a port below a USB-serial adapter opens
// as the adapter it is (the balance's or the power meter's line); any other as a serial line.
GPortRef SerialPortAt(int32_t type, const std::wstring& location) {
    const SDeviceFamily* family = FindDeviceFamily(type);
    const bool adapter = family != nullptr && family->usbSerialAdapterKind != kUSBSerialUnknown &&
                         IsUSBSerialAdapterPort(location);
    return adapter ? GPortRef(GPortRef::kPortUSB, location, location, GPortRef::kFTDIVendorID,
                              GPortRef::kFTDISerialProductID)
                   : GPortRef(GPortRef::kPortSerial, location, location, 0, 0);
}

bool IsSerialFamily(int32_t type) {
    const SDeviceFamily* family = FindDeviceFamily(type);
    return family != nullptr && family->serialLine;
}

// The kind an auto-open entry names: a serial family by its display name (the power meter's is
// written there but not found back by the type table), else whatever the type table finds back.
int32_t AutoOpenType(const std::wstring& typeName) {
    for (int32_t type : GKDXBrain::GetSerialFamilies())
        if (!typeName.empty() && GetStdTypeName(type) == typeName)
            return type;
    return GetStdType(typeName);
}

bool KeepsLastKnownList(int32_t type) {
    const SDeviceFamily* family = FindDeviceFamily(type);
    return family != nullptr && family->keepsLastKnownList;
}

// The ports a family's Connect menu lists (each with its connection kind), then the devices holding
// data to retrieve; false for a family that has no such list.
bool FamilyPortList(int32_t sourceType, std::vector<std::wstring>* names, std::vector<int32_t>* kinds,
                    std::vector<std::wstring>* remoteNames, std::vector<uint32_t>* remoteIDs) {
    const SDeviceFamily* family = FindDeviceFamily(sourceType);
    if (family == nullptr || family->listPorts == nullptr)
        return false;
    family->listPorts(SFamilyPorts{names, kinds, remoteNames, remoteIDs});
    return true;
}

} // namespace

// ---- A port of a connect menu.

uint32_t GKDXBrain::AddOnlineSource(const std::wstring& portName, int32_t connectionKind) {
    const int32_t count = int32_t(sizeof kConnectionKinds / sizeof kConnectionKinds[0]);
    if (!Assert(connectionKind >= 0 && connectionKind < count, kSourceFile, "AddOnlineSource", __LINE__,
                L"AddOnlineSource"))
        return 0;
    const SConnectionKind& kind = kConnectionKinds[connectionKind];
    if (connectionKind == kBluetoothKind && !OSBluetoothScanAvailable())
        return 0;
    const GPortRef port = ConnectionPort(kind, portName);
    uint32_t connected = 0;
    for (;;) {
        const uint32_t sourceID = CreateKDXSource(kind.sourceType, port);
        if (sourceID != 0) {
            OSSleepMilliseconds(kConnectWaitMS);
            const GKDXSource* source = GetSourceByID(sourceID);
            if (source != nullptr && source->GetVersionNumber() != -1.0) {
                connected = sourceID;
                // A document's offline source of the kind hands its sensors, with their columns, to
                // the device: the automatic set-up pairs the two. Otherwise the family connects the
                // sensors its device carries. The user who chose the port sees them in the source's
                // setup window.
                if (HasOfflineSourceWithSensors(kind.sourceType))
                    AutoSetupAllLiveInterfaces();
                GKDXSource* now = GetSourceByID(sourceID);
                if (now == nullptr) {
                    connected = 0;
                    break;
                }
                if (GetSensorPtrVector(std::wstring(), sourceID).empty())
                    now->ConnectIdentifiedSensors();
                GetCollectHost().ShowSensorSetupWindow(sourceID);
                break;
            }
        }
        const std::wstring device =
            kind.connectTextKey != nullptr ? GetStringByKey(kind.connectTextKey) : port.GetDisplayName();
        // A port that refused to open (another program holds it) is told as such, not as a device
        // that did not answer.
        const std::wstring refusal = GSerialPortRefusals::DescribeLastRefusal(port.GetLocation());
        const std::wstring message =
            !refusal.empty() ? ReplaceAllInString(GetStringByKey(L"IDSX_SERIAL_PORT_REFUSED_TRY_AGAIN"),
                                                  L"{CAUSE}", refusal)
                             : ReplaceAllInString(GetStringByKey(kind.failureKey),
                                                  GetStringByKey(L"IDSX_COULD_NOT_CONNECT_DEVICE"), device);
        if (sourceID != 0)
            DestroyKDXSource(sourceID, true);
        // A connection test stopped by quitting asks nothing: the command ends there.
        if (GLongWork::IsCommandCancelled() || !YesNo(message))
            break;
    }
    TakeLoneSourceCollectionMode();
    return connected;
}

bool GKDXBrain::HasOfflineSourceWithSensors(int32_t type) const {
    for (uint32_t id : GetOfflineSourceIDs(type))
        if (!GetSensorPtrVector(std::wstring(), id).empty())
            return true;
    return false;
}

void GKDXBrain::AddOnlineSourceOrCheckForRemoteData(int32_t menuIndex, int32_t sourceType) {
    std::vector<std::wstring> names;
    std::vector<int32_t> kinds;
    std::vector<std::wstring> remoteNames;
    std::vector<uint32_t> remoteIDs;
    if (!FamilyPortList(sourceType, &names, &kinds, &remoteNames, &remoteIDs)) {
        Assert(false, kSourceFile, "AddOnlineSourceOrCheckForRemoteData", __LINE__,
               L"AddOnlineSourceOrCheckForRemoteData");
        return;
    }
    if (!Assert(names.size() == kinds.size(), kSourceFile, "AddOnlineSourceOrCheckForRemoteData", __LINE__,
                L"Port names and kinds differ in number") ||
        menuIndex < 0)
        return;
    const size_t index = size_t(menuIndex);
    if (index < names.size()) {
        AddOnlineSource(names[index], kinds[index]);
    } else if (index - names.size() < remoteIDs.size()) {
        bool disableSensors = false;
        CheckAndRetrieveRemoteData(remoteIDs[index - names.size()], &disableSensors);
    }
}

// ---- The USB devices at start-up and after sleep.

void GKDXBrain::ConnectOrCreateUSBDevices(bool atStartup) {
    if (!atStartup) {
        OSSleepMilliseconds(kWakeWaitMS);
        for (int32_t i = 0; i < kSettleTries && OSUSBDevicesSettling(); ++i)
            OSSleepMilliseconds(kSettleWaitMS);
    }
    for (const SDeviceFamily& family : DeviceFamilies()) {
        if (family.usbListing == EUSBListing::kNone)
            continue;
        const std::vector<std::wstring> names = USBDeviceNames(family);
        for (const std::wstring& name : names) {
            const GPortRef port(GPortRef::kPortUSB, name, name, family.ConnectID().vendor,
                                family.ConnectID().product);
            if (atStartup) {
                CreateKDXSource(family.type, port);
                continue;
            }
            if (IsRemovedInterfaceLocation(name))
                continue;
            // A device back from sleep, perhaps on another port, is known by its device ID.
            std::unique_ptr<GDataSource> made(CreateKDXSourceOfType(family.type, nullptr));
            auto* probe = dynamic_cast<GKDXSource*>(made.get());
            if (probe == nullptr)
                continue;
            probe->SetPortRef(port);
            probe->InitDevice(port);
            probe->OpenDevice(port);
            if (probe->GetPortType() == GPortRef::kPortOffline || !probe->IsDeviceOpen())
                continue;
            const std::wstring deviceID = probe->GetDeviceID();
            if (deviceID.empty())
                continue;
            GKDXSource* match = nullptr;
            for (uint32_t id : GetKDXSourceIDs(family.type)) {
                GKDXSource* source = GetSourceByID(id);
                if (source != nullptr && source->GetDeviceIDText() == deviceID) {
                    match = source;
                    break;
                }
            }
            probe->CloseDevice();
            made.reset();
            if (match != nullptr) {
                match->SetPortRef(port);
                match->InitDevice(port);
                ConnectAndKeepDeviceID(match->GetID());
            } else {
                if (IsTraceStreamOpen())
                    LogToFile(L"Creating a new device that was plugged in during sleep", kSourceFile,
                              "ConnectOrCreateUSBDevices", __LINE__);
                CreateKDXSource(family.type, port);
            }
        }
        if (KeepsLastKnownList(family.type))
            LastKnownUSBDeviceNames(family.type) = names;
    }
}

// ---- The start of a document.

std::vector<std::pair<std::wstring, std::wstring>>
// The auto-open preference as (type name, location) pairs: each field ends at its ";", a last
// field without one ends the text. Outside input: at most kMaxAutoOpenPairs pairs of fields of at
// most kMaxAutoOpenFieldLength characters are taken; the rest is traced and passed over.
GKDXBrain::ParseAutoOpenPortNames(const std::wstring& text) {
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    size_t at = 0;
    auto field = [&](std::wstring* out) {
        const size_t end = text.find(L';', at);
        *out = text.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
        at = end == std::wstring::npos ? text.size() : end + 1;
    };
    while (at < text.size()) {
        if (pairs.size() == kMaxAutoOpenPairs) {
            Trace(L"The auto-open port list holds more pairs than are opened; the rest is passed over",
                  kSourceFile, "ParseAutoOpenPortNames", __LINE__);
            break;
        }
        std::wstring type;
        std::wstring location;
        field(&type);
        if (at < text.size())
            field(&location);
        if (type.size() > kMaxAutoOpenFieldLength || location.size() > kMaxAutoOpenFieldLength) {
            Trace(L"An auto-open port entry is too long; it is passed over", kSourceFile,
                  "ParseAutoOpenPortNames", __LINE__);
            continue;
        }
        pairs.emplace_back(type, location);
    }
    return pairs;
}

// The list the next start opens: the remembered entries in their order, each kept while its device
// is connected there, or is absent from this session (not connected, no other device of its kind
// connected, not removed by the user) and so still to be looked for at the next start; then the
// connected devices the list did not name.
std::wstring GKDXBrain::GetRememberedAutoOpenPortNames() const {
    const auto connected = ParseAutoOpenPortNames(GetAutoOpenPortNames());
    std::vector<std::pair<std::wstring, std::wstring>> kept;
    auto has = [](const auto& list, const auto& entry) {
        return std::find(list.begin(), list.end(), entry) != list.end();
    };
    for (const auto& entry : ParseAutoOpenPortNames(GetCollectHost().GetLastGoodAutoOpenPortNames())) {
        const int32_t type = AutoOpenType(entry.first);
        const bool absent =
            type != 0 && GetLiveSourceIDs(type).empty() && !IsRemovedInterfaceLocation(entry.second);
        if ((has(connected, entry) || absent) && !has(kept, entry))
            kept.push_back(entry);
    }
    for (const auto& entry : connected)
        if (!has(kept, entry))
            kept.push_back(entry);
    std::wstring names;
    for (const auto& [type, location] : kept)
        names += type + L";" + location + L";";
    return names;
}

// Whether the first InitAndConnect of the process has finished.
bool GKDXBrain::IsFirstStartDone() {
    return gFirstStartDone;
}

std::vector<int32_t> GKDXBrain::GetSerialFamilies() {
    std::vector<int32_t> types;
    for (const SDeviceFamily& family : DeviceFamilies())
        if (family.serialLine)
            types.push_back(family.type);
    return types;
}

// Tests start the process again.
void GKDXBrain::ForgetFirstStart() {
    gFirstStartDone = false;
}

void GKDXBrain::InitAndConnect() {
    Trace(L"InitAndConnect begins", kSourceFile, "InitAndConnect", __LINE__);
    m_removedInterfaceLocations.clear();
    m_removedSensors.clear();
    Assert(GetObjectByID(kApplicationObjectID) != nullptr, kSourceFile, "InitAndConnect", __LINE__,
           L"InitAndConnect");
    // The sources opened from the list, in its order.
    std::vector<uint32_t> remembered;
    for (const auto& [typeName, location] :
         ParseAutoOpenPortNames(GetCollectHost().GetLastGoodAutoOpenPortNames())) {
        const int32_t type = AutoOpenType(typeName);
        const GPortRef port = SerialPortAt(type, location);
        const SDeviceFamily* family = FindDeviceFamily(type);
        if (type == 0) {
            if (IsTraceStreamOpen())
                LogToFile(L"Tried to open unknown device: " + typeName, kSourceFile, "InitAndConnect",
                          __LINE__);
        } else if (family != nullptr && !family->reopenedAtStart) {
            // Never opened from this list (the spectrometers).
        } else if (family != nullptr && family->bluetooth) {
            // The wireless sensor reopens only after the program's first start, and only when the
            // setting asks for it; no Bluetooth port is known on this platform.
            if (gFirstStartDone &&
                GetStringNumberByKey(L"IDSX_WENDRIX_OPEN_ON_INIT_AND_CONNECT", 0.5) == 1.0 &&
                OSBluetoothScanAvailable())
                remembered.push_back(CreateKDXSource(type, port));
        } else {
            remembered.push_back(CreateKDXSource(type, port));
        }
    }
    ConnectOrCreateUSBDevices(true);
    for (uint32_t id : GetKDXSourceIDs(0)) {
        const GKDXSource* source = GetSourceByID(id);
        if (source != nullptr && source->GetPortType() != GPortRef::kPortOffline &&
            source->GetVersionNumber() == -1.0)
            DestroyKDXSource(id, true);
    }
    // Each source made sorted the sources by family: the devices remembered come back in the order
    // they were remembered.
    PutSourcesInOrder(remembered);
    m_bHotPlugHandling = true;
    PostAsyncMessageNoData(kApplicationObjectID, kMsgRefreshDisplay, kSourceFile, "InitAndConnect", __LINE__);
    PostAsyncMessageNoData(kApplicationObjectID, kMsgKDXRefreshWindows, kSourceFile, "InitAndConnect",
                           __LINE__);
    PostAsyncMessageNoData(kBrainObjectID, kMsgKDXChooseDefaultPageText, kSourceFile, "InitAndConnect",
                           __LINE__);
    gFirstStartDone = true;
    Trace(L"InitAndConnect ends", kSourceFile, "InitAndConnect", __LINE__);
}

// A read document's sources of the serial families try their own port once more (the start opened
// only the ports remembered then): a device that answers there connects, and the automatic set-up
// hands it the document's sensors. A device not found there may have been plugged in elsewhere: the
// ports its Connect menu lists as free are tried next, in their order, and the first that answers is
// the device (the set-up pairs the document's source with it as with one connected by hand). A port
// that is gone, taken or silent leaves the source offline and kept, without a word; a kind that
// already has a live source pairs with that one instead.
void GKDXBrain::ConnectDocumentSerialSources() {
    // A source of the type connected on the port, or 0 (none made, or nothing answered there).
    auto connectAt = [this](int32_t type, const GPortRef& port) -> uint32_t {
        const std::vector<uint32_t> order = SourceServerOrder();
        const uint32_t made = CreateKDXSource(type, port);
        const GKDXSource* live = GetSourceByID(made);
        if (made != 0 && (live == nullptr || live->GetVersionNumber() == -1.0)) {
            Trace(L"No device answers on the port " + port.GetLocation(), kSourceFile,
                  "ConnectDocumentSerialSources", __LINE__);
            DestroyKDXSource(made, false);
            PutSourceServerOrderBack(order);
            return 0;
        }
        return made;
    };
    // The sources whose device was not on their own port, in the document's order.
    std::vector<uint32_t> moved;
    const std::vector<std::wstring> ports = OSGetPortNames();
    for (uint32_t id : GetOfflineSourceIDs(0)) {
        const GKDXSource* source = GetSourceByID(id);
        if (source == nullptr || !IsSerialFamily(source->GetInterfaceKind()))
            continue;
        const int32_t type = source->GetInterfaceKind();
        const std::wstring location = source->GetPortRef().GetLocation();
        if (!GetLiveSourceIDs(type).empty() || GetSensorPtrVector(std::wstring(), id).empty())
            continue;
        if (location.empty() || std::find(ports.begin(), ports.end(), location) == ports.end() ||
            connectAt(type, SerialPortAt(type, location)) == 0)
            moved.push_back(id);
    }
    // Each own port tried first: a device found on its own port is never taken for another's.
    for (uint32_t id : moved) {
        const GKDXSource* source = GetSourceByID(id);
        if (source == nullptr)
            continue;
        const int32_t type = source->GetInterfaceKind();
        const std::wstring location = source->GetPortRef().GetLocation();
        if (!GetLiveSourceIDs(type).empty())
            continue;
        std::vector<std::wstring> names;
        std::vector<int32_t> kinds;
        std::vector<std::wstring> remoteNames;
        std::vector<uint32_t> remoteIDs;
        if (!FamilyPortList(type, &names, &kinds, &remoteNames, &remoteIDs) || names.size() != kinds.size())
            continue;
        constexpr int32_t kindCount = int32_t(sizeof kConnectionKinds / sizeof kConnectionKinds[0]);
        for (size_t i = 0; i < names.size(); ++i) {
            if (kinds[i] < 0 || kinds[i] >= kindCount || kConnectionKinds[kinds[i]].sourceType != type ||
                names[i] == location || IsPortNameInUse(names[i]))
                continue;
            const SConnectionKind& kind = kConnectionKinds[kinds[i]];
            if (connectAt(type, ConnectionPort(kind, names[i])) != 0) {
                Trace(L"The document's device answers on another port: " + names[i], kSourceFile,
                      "ConnectDocumentSerialSources", __LINE__);
                break;
            }
        }
    }
}

void GKDXBrain::HandleWakeup() {
    ConnectOrCreateUSBDevices(false);
    for (uint32_t id : GetKDXSourceIDs(kTypeSourceKDXOhausScoutPro)) {
        GKDXSource* source = GetSourceByID(id);
        if (source == nullptr)
            continue;
        // A balance the sleep took off its serial port opens that port again, as one left on it.
        const bool tookOffSerialPort = source->IsSleepMarked() && source->IsReconnectOnWake() &&
                                       source->GetPortType() == GPortRef::kPortOffline;
        if (source->GetPortType() != GPortRef::kPortSerial && !tookOffSerialPort)
            continue;
        const std::wstring name = source->GetPortRef().GetDisplayName();
        const GPortRef port(GPortRef::kPortSerial, name, name, 0, 0);
        source->SetPortRef(port);
        source->InitDevice(port);
        source->OpenDevice(port);
        if (GDeviceIO* device = source->GetDeviceIO()) {
            source->ConfigureSerialDevice(device);
            device->ClearIO();
        }
    }
    for (uint32_t id : GetKDXSourceIDs(0)) {
        GKDXSource* source = GetSourceByID(id);
        if (source == nullptr)
            continue;
        source->SetReconnectOnWake(false);
        if (source->IsSleepMarked() && source->GetPortType() == GPortRef::kPortOffline)
            DestroyKDXSource(id, true);
        else
            source->SetSleepMark(false);
    }
    if (m_bCollectingAtSleep)
        MessageBox(GetStringByKey(L"IDSX_SLEEP_COLLECTION_WAS_INTERRUPTED"));
    PostAsyncMessageNoData(kBrainObjectID, kMsgKDXRestoreSavedSettings, kSourceFile, "HandleWakeup",
                           __LINE__);
    if (m_bLiveReadoutsAtSleep)
        StartAllLiveReadouts();
}
