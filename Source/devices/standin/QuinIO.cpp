#include "devices/standin/QuinIO.h"

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr uint16_t kVersionMajor = 1;
constexpr uint16_t kVersionMinor = 3;
constexpr int32_t kDefaultThreshold = 100;

std::mutex gMutex;
std::set<QuinIOHandle> gOpenHandles;
QuinIOHandle gLastHandle = 0;
int32_t gThreshold = kDefaultThreshold;
bool gSearchFails = false;
std::map<int32_t, std::vector<std::string>> gScripted; // by device type
std::map<int32_t, std::vector<std::string>> gFound;    // the last search's devices, by type
std::map<QuinIOSnapshotHandle, std::vector<std::string>> gSnapshots;
QuinIOSnapshotHandle gLastSnapshot = 0;

bool IsOpen(QuinIOHandle handle) {
    return handle != 0 && gOpenHandles.count(handle) != 0;
}
} // namespace

QuinIOHandle QuinIO_Init() {
    std::lock_guard<std::mutex> lock(gMutex);
    QuinIOHandle handle = ++gLastHandle;
    gOpenHandles.insert(handle);
    return handle;
}

int32_t QuinIO_Uninit(QuinIOHandle handle) {
    std::lock_guard<std::mutex> lock(gMutex);
    return gOpenHandles.erase(handle) != 0 ? 0 : -1;
}

int32_t QuinIO_Diags_SetDebugTraceThreshold(QuinIOHandle handle, int32_t threshold) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!IsOpen(handle))
        return -1;
    gThreshold = threshold;
    return 0;
}

int32_t QuinIO_GetDLLVersion(QuinIOHandle handle, uint16_t* majorVersion, uint16_t* minorVersion) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!IsOpen(handle) || !majorVersion || !minorVersion)
        return -1;
    *majorVersion = kVersionMajor;
    *minorVersion = kVersionMinor;
    return 0;
}

int32_t QuinIOStandIn_GetDebugTraceThreshold() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gThreshold;
}

int32_t QuinIO_Set_pSLibusbInfo(QuinIOHandle handle, SLibusbInfo*) {
    std::lock_guard<std::mutex> lock(gMutex);
    return IsOpen(handle) ? 0 : -1;
}

int32_t QuinIO_SearchForDevices(QuinIOHandle handle, int32_t deviceType, int32_t) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!IsOpen(handle))
        return -1;
    std::vector<std::string>& found = gFound[deviceType];
    found.clear();
    if (gSearchFails)
        return -1;
    const auto scripted = gScripted.find(deviceType);
    if (scripted != gScripted.end())
        found = scripted->second;
    return static_cast<int32_t>(found.size());
}

int32_t QuinIO_OpenDeviceListSnapshot(QuinIOHandle handle, int32_t deviceType, QuinIOSnapshotHandle* snapshot,
                                      int32_t* count) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!IsOpen(handle) || !snapshot || !count)
        return -1;
    *snapshot = ++gLastSnapshot;
    gSnapshots[*snapshot] = gFound[deviceType];
    *count = static_cast<int32_t>(gSnapshots[*snapshot].size());
    return 0;
}

int32_t QuinIO_DeviceListSnapshot_GetNthEntry(QuinIOSnapshotHandle snapshot, int32_t index, char* buffer,
                                              int32_t bufferSize) {
    std::lock_guard<std::mutex> lock(gMutex);
    const auto found = gSnapshots.find(snapshot);
    if (found == gSnapshots.end() || !buffer || bufferSize <= 0 || index < 0 ||
        static_cast<size_t>(index) >= found->second.size())
        return -1;
    const std::string& name = found->second[static_cast<size_t>(index)];
    if (name.size() + 1 > static_cast<size_t>(bufferSize))
        return -1;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return 0;
}

int32_t QuinIO_CloseDeviceListSnapshot(QuinIOSnapshotHandle snapshot) {
    std::lock_guard<std::mutex> lock(gMutex);
    return gSnapshots.erase(snapshot) != 0 ? 0 : -1;
}

void QuinIOStandIn_SetDevices(int32_t deviceType, const std::vector<std::string>& names) {
    std::lock_guard<std::mutex> lock(gMutex);
    gScripted[deviceType] = names;
}

void QuinIOStandIn_SetSearchFails(bool fails) {
    std::lock_guard<std::mutex> lock(gMutex);
    gSearchFails = fails;
}

void QuinIOStandIn_Reset() {
    std::lock_guard<std::mutex> lock(gMutex);
    gScripted.clear();
    gFound.clear();
    gSearchFails = false;
}

int32_t QuinIOStandIn_GetOpenSnapshotCount() {
    std::lock_guard<std::mutex> lock(gMutex);
    return static_cast<int32_t>(gSnapshots.size());
}
