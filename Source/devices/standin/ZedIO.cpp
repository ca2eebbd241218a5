#include "devices/standin/ZedIO.h"

#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace {
constexpr uint16_t kVersionMajor = 2;
constexpr uint16_t kVersionMinor = 10;

struct SZedIOState {
    std::mutex lock;
    bool started = false;
    SLibusbInfo* libusb = nullptr;
    bool enumerationFails = false;
    std::map<std::pair<uint32_t, uint32_t>, std::vector<std::string>> devices;
    std::vector<std::string> available;
};

SZedIOState& State() {
    static SZedIOState state;
    return state;
}
} // namespace

int32_t ZedIO_GetDLLVersion(uint16_t* majorVersion, uint16_t* minorVersion) {
    if (!majorVersion || !minorVersion)
        return -1;
    *majorVersion = kVersionMajor;
    *minorVersion = kVersionMinor;
    return 0;
}

int32_t ZedIO_Init() {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.started = true;
    return 0;
}

int32_t ZedIO_Uninit() {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.started = false;
    state.libusb = nullptr;
    state.available.clear();
    return 0;
}

void ZedIO_Set_pSLibusbInfo(SLibusbInfo* info) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.libusb = info;
}

int32_t ZedIO_UpdateListOfAvailableDevices(uint32_t vendorID, uint32_t productID) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.available.clear();
    if (state.enumerationFails)
        return -1;
    const auto found = state.devices.find({vendorID, productID});
    if (found != state.devices.end())
        state.available = found->second;
    return static_cast<int32_t>(state.available.size());
}

int32_t ZedIO_GetNthAvailableDeviceName(int32_t index, char* buffer, int32_t bufferSize) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (!buffer || bufferSize <= 0 || index < 0 || static_cast<size_t>(index) >= state.available.size())
        return -1;
    const std::string& name = state.available[static_cast<size_t>(index)];
    if (name.size() + 1 > static_cast<size_t>(bufferSize))
        return -1;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return 0;
}

void ZedIOStandIn_SetDevices(uint32_t vendorID, uint32_t productID, const std::vector<std::string>& names) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.devices[{vendorID, productID}] = names;
}

void ZedIOStandIn_SetEnumerationFails(bool fails) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.enumerationFails = fails;
}

void ZedIOStandIn_Reset() {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.devices.clear();
    state.available.clear();
    state.enumerationFails = false;
    state.libusb = nullptr;
}

bool ZedIOStandIn_IsStarted() {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    return state.started;
}

SLibusbInfo* ZedIOStandIn_GetLibusbInfo() {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    return state.libusb;
}
