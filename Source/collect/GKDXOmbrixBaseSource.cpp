// The handheld family's source: its transport, connection test, free devices and measurement tick.
#include "collect/GKDXOmbrixBaseSource.h"

#include "collect/GKDXBrain.h"
#include "collect/GKDXZandleSource.h"
#include "core/GAppContext.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
const char* const kSourceFile = "GKDXOmbrixBaseSource";
// The device's version and serial texts, and a device name, in bytes with the terminator.
constexpr int32_t kInfoBytes = 64;
constexpr int32_t kNameBytes = 220;
// Bounds one listing: if the snapshot reports 70 devices, entries 0 to 63 are looked at.
constexpr int32_t kMaxDevices = 64;
constexpr int32_t kHandheldConnectionKind = 13;
constexpr int32_t kMiniConnectionKind = 14;
} // namespace

// ---- Transport.

GQuinIODevice::~GQuinIODevice() {
    // Closing has to happen here, because once the base destructor runs a virtual call no longer
    // reaches this class's OSClose.
    Close();
}

// The handle is stored only after the library reported success and gave a nonzero handle. On
// failure fDevice is left as it was.
int32_t GQuinIODevice::OSOpen(const GPortRef& port) {
    QuinIODeviceHandle device = 0;
    const QuinIOHandle library = GetQuinIOLibraryHandle();
    if (library == 0 ||
        QuinIO_OpenDevice(library, WideToUTF8String(port.GetLocation()).c_str(), &device) != 0 || device == 0)
        return -1;
    fDevice = device;
    return 0;
}

void GQuinIODevice::OSClose() {
    // Takes the handle out and leaves 0 in one atomic step, so a repeated close finds 0 and the
    // same handle is not closed twice.
    const QuinIODeviceHandle device = fDevice.exchange(0);
    if (device != 0)
        QuinIO_CloseDevice(device);
}

// ---- Source.

GKDXOmbrixBaseSource::GKDXOmbrixBaseSource(int32_t interfaceKind, GStdObject* parent)
    : GKDXSource(interfaceKind, parent) {}

// The tag is chosen once from the object type and used for both ends, so the element always
// matches around the common part.
void GKDXOmbrixBaseSource::WriteToXKDXStream(std::wostream& out) {
    const int32_t tag = GetType() == kTypeSourceKDXOmbrixMini ? kTagKDXOmbrixMiniSource : kTagKDXOmbrixSource;
    WriteStartTag(out, tag, true);
    GKDXSource::WriteToXKDXStream(out);
    WriteEndTag(out, tag, true);
}

// Only creates the transport, replacing any earlier one; the device is not opened and the port is
// not used here.
bool GKDXOmbrixBaseSource::InitDevice(const GPortRef& /*port*/) {
    m_deviceIO = std::make_unique<GQuinIODevice>();
    return true;
}

// No transport, a transport of another type and a closed device all give 0, so callers have a
// single value to test.
QuinIODeviceHandle GKDXOmbrixBaseSource::GetDeviceHandle() const {
    auto* device = dynamic_cast<GQuinIODevice*>(GetDeviceIO());
    return device != nullptr && device->IsOpen() ? device->GetHandle() : 0;
}

int32_t GKDXOmbrixBaseSource::KDXTestConnection() {
    const QuinIODeviceHandle device = GetDeviceHandle();
    char version[kInfoBytes] = {};
    char serial[kInfoBytes] = {};
    // The zero handle is tested first, so the library is not called without an open device.
    if (device == 0 || QuinIO_Device_GetInfo(device, version, int32_t(sizeof version), serial,
                                             int32_t(sizeof serial)) != 0) {
        Trace(L"The device reports no version", kSourceFile, "KDXTestConnection", __LINE__);
        return -1;
    }
    return TakeReportedDeviceInfo(version, serial);
}

// Asks the device on each call and falls back to the kept serial number when it is closed or the
// query fails.
std::wstring GKDXOmbrixBaseSource::GetDeviceID() const {
    const QuinIODeviceHandle device = GetDeviceHandle();
    char version[kInfoBytes] = {};
    char serial[kInfoBytes] = {};
    if (device == 0 ||
        QuinIO_Device_GetInfo(device, version, int32_t(sizeof version), serial, int32_t(sizeof serial)) != 0)
        return GetSerialNumber();
    return UTF8ToWideString(serial);
}

// The same answer for every channel. Callers have to test it with isnan, since NaN compares
// unequal even to itself.
double GKDXOmbrixBaseSource::GetMeasurementTick(int32_t) const {
    return NAN;
}

// Appends to the lists without clearing them. A name and its kind are added together, so lists
// that start at equal length stay matched by index.
void GKDXOmbrixBaseSource::GetUnusedPortsOfType(bool mini, bool /*asMenuText*/,
                                                std::vector<std::wstring>* names,
                                                std::vector<int32_t>* kinds) {
    if (names == nullptr)
        return;
    const QuinIOHandle library = GetQuinIOLibraryHandle();
    const int32_t deviceType = mini ? kQuinIODeviceTypeMini : kQuinIODeviceTypeHandheld;
    // The search runs before the snapshot is opened. Only a negative result stops the listing; 0
    // goes on.
    if (library == 0 || QuinIO_SearchForDevices(library, deviceType, kQuinIOTransportUSB) < 0)
        return;
    QuinIOSnapshotHandle snapshot = 0;
    int32_t count = 0;
    if (QuinIO_OpenDeviceListSnapshot(library, deviceType, &snapshot, &count) != 0)
        return;
    const GKDXBrain* brain = FindKDXBrain();
    char buffer[kNameBytes];
    for (int32_t i = 0; i < std::min(count, kMaxDevices); ++i) {
        // An entry that can't be read is skipped and the rest are still listed.
        if (QuinIO_DeviceListSnapshot_GetNthEntry(snapshot, i, buffer, int32_t(sizeof buffer)) != 0)
            continue;
        const std::wstring name = UTF8ToWideString(buffer);
        // Leaves out devices a source already uses; without a brain nothing is filtered.
        if (brain != nullptr && brain->IsPortNameInUse(name))
            continue;
        names->push_back(name);
        if (kinds != nullptr)
            kinds->push_back(mini ? kMiniConnectionKind : kHandheldConnectionKind);
    }
    // The loop leaves entries with continue and not return, so an opened snapshot is closed on
    // every normal path. An early return added above would leave it open.
    QuinIO_CloseDeviceListSnapshot(snapshot);
}

void GKDXOmbrixBaseSource::GetRemoteRetrievalNames(bool asMenuText, std::vector<std::wstring>* names,
                                                   std::vector<int32_t>* kinds,
                                                   std::vector<std::wstring>* remoteNames,
                                                   std::vector<uint32_t>* remoteIDs) {
    // Comes before the null checks, so the free handhelds are listed even without a brain or
    // remote lists.
    GetUnusedPortsOfType(false, asMenuText, names, kinds);
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || remoteNames == nullptr || remoteIDs == nullptr)
        return;
    for (uint32_t id : brain->GetLiveSourceIDs(kTypeSourceKDXOmbrix)) {
        GKDXSource* source = brain->GetSourceByID(id);
        // The ID is looked up again and may give no source, hence the null test before the source
        // is asked about its data.
        if (source != nullptr && source->SupportsRemoteRetrieval() && source->HasRemoteData()) {
            remoteNames->push_back(source->GetSourceDescription(false));
            remoteIDs->push_back(id);
        }
    }
}
