// USB device polling: the family table, the enumerations and the comparison with the last-known names.
#include "Linux/gtk/LXUSBPoller.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "devices/GPortRef.h"
#include "devices/standin/ZedIO.h"

#include <algorithm>

namespace {
constexpr int32_t kMsgDevicePluggedIn = 316;
constexpr size_t kZedIONameBytes = 256;
constexpr size_t kQuinIONameBytes = 220;

// Matches whole strings only, so a name that occurs twice counts as present while one copy is
// left: {A, A} becoming {A} posts nothing.
bool Contains(const std::vector<std::wstring>& names, const std::wstring& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The port reference is allocated here and leaves inside the message as a GFileRef pointer;
// nothing in this file keeps or deletes it. The row's source type is not sent, only its product
// id.
void PostPortMessage(int32_t messageID, const LXUSBPoller::SRow& row, const std::wstring& name) {
    auto* port = new GPortRef(GPortRef::kPortUSB, name, name, kMakerUSBVendorID, row.productID);
    PostAsyncMessage(SAsyncMessage(kTypeAppBrain, messageID, static_cast<GFileRef*>(port), true),
                     "LXMainWindow", "PollForUSBDevices", __LINE__);
}
} // namespace

// Built once at the first call, so an index stays valid for the life of the process. Poll uses the
// same index for its own arrays and for GetLastKnown. The source types must differ from row to
// row, because the last-known names are kept by source type and two equal rows would overwrite
// each other's list.
const std::vector<LXUSBPoller::SRow>& LXUSBPoller::GetRows() {
    static const std::vector<SRow> rows = {
        {33, EFamily::kZedIO, 3, 0},
        {35, EFamily::kZedIO, 2, 0},
        {36, EFamily::kZedIO, 4, 0},
        {43, EFamily::kQuinIO, 5, kQuinIODeviceTypeHandheld},
        {44, EFamily::kQuinIO, 8, kQuinIODeviceTypeMini},
        {32, EFamily::kBulkPipe, 1, 0},
    };
    return rows;
}

// The lists live outside the poller and are shared by source type, so building a second poller
// would also empty the names the first one compares with.
LXUSBPoller::LXUSBPoller() {
    for (const SRow& row : GetRows())
        LastKnownUSBDeviceNames(row.sourceType).clear();
}

LXUSBPoller::~LXUSBPoller() = default;

bool LXUSBPoller::MayPoll() const {
    const GApplicationBrain* app = GetApplicationBrain();
    if (app == nullptr || !app->IsInitialised())
        return false;
    const GKDXBrain* brain = app->GetKDXBrainObject();
    return brain != nullptr && !brain->IsCollecting();
}

bool LXUSBPoller::Poll(bool& changed) {
    if (!changed || !MayPoll())
        return true;
    // Cleared before the libraries are asked, so a flag set again during the enumeration survives
    // for the next tick.
    changed = false;

    const std::vector<SRow>& rows = GetRows();
    std::vector<std::vector<std::wstring>> current(rows.size());
    std::vector<bool> enumerated(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        enumerated[i] = GetCurrentNames(rows[i], current[i]);

    // With last known {A, B} and current {B, C}, A is posted as unplugged, C as plugged in, B not
    // at all, and {B, C} becomes the last-known list.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!enumerated[i]) {
            GTRACE(L"USB enumeration failed; the family keeps its known devices for this pass.");
            continue;
        }
        // A copy, so both loops below compare with the names as they stood before this pass.
        const std::vector<std::wstring> lastKnown = GetLastKnown(i);
        for (const std::wstring& name : lastKnown) {
            if (Contains(current[i], name))
                continue;
            if (IsTraceStreamOpen())
                LogToFile(L": Device UNPlugged = \"" + name + L"\"", "LXMainWindow", "PollForUSBDevices",
                          __LINE__);
            PostPortMessage(kUSBUnplugMessage, rows[i], name);
        }
        for (const std::wstring& name : current[i]) {
            if (Contains(lastKnown, name))
                continue;
            if (IsTraceStreamOpen())
                LogToFile(L": Device Plugged IN = \"" + name + L"\"", "LXMainWindow", "PollForUSBDevices",
                          __LINE__);
            PostPortMessage(kMsgDevicePluggedIn, rows[i], name);
        }
        // Stored only after both comparisons and only for a row that enumerated; without it the
        // next poll would post the same changes again.
        GetLastKnown(i) = current[i];
    }
    return true;
}

// Poll calls this through the virtual table, so a derived class can supply the names. The list is
// emptied first, so whatever the caller passed in never mixes with the result.
bool LXUSBPoller::GetCurrentNames(const SRow& row, std::vector<std::wstring>& names) {
    names.clear();
    switch (row.family) {
    case EFamily::kZedIO:
        return GetZedIONames(row, names);
    case EFamily::kQuinIO:
        return GetQuinIONames(row, names);
    case EFamily::kBulkPipe:
        return GetBulkPipeNames(row, names);
    }
    return false;
}

bool LXUSBPoller::GetZedIONames(const SRow& row, std::vector<std::wstring>& names) {
    // The update has to come first, as the names below are read by index from the list it
    // refreshes. A count of 0 is a success with no devices, so the names last known then go out as
    // unplugged; only a negative count is a failure.
    const int32_t count = ZedIO_UpdateListOfAvailableDevices(kMakerUSBVendorID, uint32_t(row.productID));
    if (count < 0)
        return false;
    char buffer[kZedIONameBytes];
    for (int32_t i = 0; i < count; ++i)
        if (ZedIO_GetNthAvailableDeviceName(i, buffer, int32_t(sizeof buffer)) == 0)
            names.push_back(UTF8ToWideString(buffer));
    return true;
}

bool LXUSBPoller::GetQuinIONames(const SRow& row, std::vector<std::wstring>& names) {
    if (QuinIO_SearchForDevices(fQuinIO, row.quinIOType, kQuinIOTransportUSB) < 0)
        return false;
    QuinIOSnapshotHandle snapshot = 0;
    int32_t count = 0;
    // The count and the entries come from one snapshot, so the indices below fit it. Both failure
    // returns come before a snapshot is open, and from here on the function must reach the close
    // call.
    if (QuinIO_OpenDeviceListSnapshot(fQuinIO, row.quinIOType, &snapshot, &count) != 0)
        return false;
    char buffer[kQuinIONameBytes];
    for (int32_t i = 0; i < count; ++i)
        if (QuinIO_DeviceListSnapshot_GetNthEntry(snapshot, i, buffer, int32_t(sizeof buffer)) == 0)
            names.push_back(UTF8ToWideString(buffer));
    QuinIO_CloseDeviceListSnapshot(snapshot);
    return true;
}

bool LXUSBPoller::GetBulkPipeNames(const SRow& row, std::vector<std::wstring>& names) {
    // The bulk-pipe interfaces are the devices of the libusb list with the maker's vendor id and the
    // row's product id, named by bus and address.
    names = GetLibusbDeviceNames(fLibusb, kMakerUSBVendorID, row.productID);
    return true;
}
