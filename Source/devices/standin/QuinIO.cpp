#include "devices/standin/QuinIO.h"

#include <mutex>
#include <set>

namespace {
constexpr uint16_t kVersionMajor = 1;
constexpr uint16_t kVersionMinor = 3;
constexpr int32_t kDefaultThreshold = 100;

std::mutex gMutex;
std::set<QuinIOHandle> gOpenHandles;
QuinIOHandle gLastHandle = 0;
int32_t gThreshold = kDefaultThreshold;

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
