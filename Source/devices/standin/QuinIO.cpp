// The multi-channel device library's stand-in: the library handle, device searches and snapshots,
// the scripted measuring devices and their per-channel services.
#include "devices/standin/QuinIO.h"
#include "devices/standin/QuinIO_State.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace quinio_standin {
std::mutex gMutex;
std::map<int32_t, std::vector<std::string>> gScripted;
std::map<int32_t, std::vector<std::string>> gFound;
std::map<std::string, std::shared_ptr<SMeasuringDevice>> gMeasuring;
std::map<QuinIODeviceHandle, std::shared_ptr<SMeasuringDevice>> gDeviceHandles;
std::map<QuinIODeviceHandle, QuinIODeviceHandle> gAudioHandles;
QuinIODeviceHandle gLastDevice = 0;

namespace {
constexpr uint16_t kVersionMajor = 1;
constexpr uint16_t kVersionMinor = 3;
uint16_t gVersionMajor = kVersionMajor;
uint16_t gVersionMinor = kVersionMinor;
constexpr int32_t kDefaultThreshold = 100;

std::set<QuinIOHandle> gOpenHandles;
QuinIOHandle gLastHandle = 0;
int32_t gThreshold = kDefaultThreshold;
bool gSearchFails = false;
std::map<QuinIOSnapshotHandle, std::vector<std::string>> gSnapshots;
QuinIOSnapshotHandle gLastSnapshot = 0;

std::function<double()> gClock;

} // namespace

double NowSeconds() {
    if (gClock)
        return gClock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The open device of the handle that is still there; null otherwise. Under gMutex.
SMeasuringDevice* FindDevice(QuinIODeviceHandle device) {
    const auto found = gDeviceHandles.find(device);
    if (found == gDeviceHandles.end() || found->second->vanished)
        return nullptr;
    return found->second.get();
}

SMeasuringDevice* FindByName(const std::string& name) {
    const auto found = gMeasuring.find(name);
    return found == gMeasuring.end() ? nullptr : found->second.get();
}

// Once its rows read reach the vanishing point the device is gone, from searches too. Under gMutex.
void VanishWhenDue(SMeasuringDevice& device) {
    if (device.vanished || device.vanishAfter < 0 || device.rowsReadAll < device.vanishAfter)
        return;
    device.vanished = true;
    for (const auto& [name, known] : gMeasuring)
        if (known.get() == &device)
            for (auto* lists : {&gScripted, &gFound})
                for (auto& [type, names] : *lists)
                    names.erase(std::remove(names.begin(), names.end(), name), names.end());
}
} // namespace quinio_standin

using namespace quinio_standin;

namespace {
bool IsOpen(QuinIOHandle handle) {
    return handle != 0 && gOpenHandles.count(handle) != 0;
}

// Rows the stream has made so far: by the clock, row n is due n periods after the start (at the stop
// once stopped). Under gMutex.
int64_t RowsDue(const SMeasuringDevice& device) {
    if (device.timing == kQuinIOStandInAsFastAsRead)
        return device.fastDue;
    if (!device.started)
        return 0;
    const double elapsed = (device.running ? NowSeconds() : device.stopSeconds) - device.startSeconds;
    // Far enough for any test, and never past what an int64_t holds.
    const double periods = std::min(std::floor(elapsed / device.period), 1e15);
    int64_t due = periods >= 0 ? static_cast<int64_t>(periods) + 1 : 0;
    if (device.rowLimit >= 0)
        due = std::min(due, device.rowLimit);
    return due;
}

// Rows a read may still take before a failure or the vanishing point; -1 without such a point.
int64_t RowsBeforeFailure(const SMeasuringDevice& device) {
    int64_t left = -1;
    for (const int64_t point : {device.failAfter, device.vanishAfter})
        if (point >= 0) {
            const int64_t beforePoint = std::max<int64_t>(0, point - device.rowsReadAll);
            left = left < 0 ? beforePoint : std::min(left, beforePoint);
        }
    return left;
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
    *majorVersion = gVersionMajor;
    *minorVersion = gVersionMinor;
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
    gMeasuring.clear();
    gDeviceHandles.clear();
    gAudioHandles.clear();
    gClock = nullptr;
    gVersionMajor = kVersionMajor;
    gVersionMinor = kVersionMinor;
}

void QuinIOStandIn_SetDLLVersion(uint16_t majorVersion, uint16_t minorVersion) {
    std::lock_guard<std::mutex> lock(gMutex);
    gVersionMajor = majorVersion;
    gVersionMinor = minorVersion;
}

int32_t QuinIOStandIn_GetOpenSnapshotCount() {
    std::lock_guard<std::mutex> lock(gMutex);
    return static_cast<int32_t>(gSnapshots.size());
}

// ---- Measurements.

int32_t QuinIO_OpenDevice(QuinIOHandle handle, const char* name, QuinIODeviceHandle* device) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!IsOpen(handle) || !name || !device)
        return -1;
    const auto found = gMeasuring.find(name);
    if (found == gMeasuring.end() || found->second->vanished)
        return -1;
    *device = ++gLastDevice;
    gDeviceHandles[*device] = found->second;
    return 0;
}

int32_t QuinIO_CloseDevice(QuinIODeviceHandle device) {
    std::lock_guard<std::mutex> lock(gMutex);
    const auto found = gDeviceHandles.find(device);
    if (found == gDeviceHandles.end())
        return -1;
    const bool vanished = found->second->vanished;
    gDeviceHandles.erase(found);
    gAudioHandles.erase(device);
    for (auto audio = gAudioHandles.begin(); audio != gAudioHandles.end();)
        if (audio->second == device) {
            gDeviceHandles.erase(audio->first);
            audio = gAudioHandles.erase(audio);
        } else {
            ++audio;
        }
    return vanished ? -1 : 0;
}

int32_t QuinIO_Measurements_SetPeriod(QuinIODeviceHandle device, double seconds) {
    std::lock_guard<std::mutex> lock(gMutex);
    SMeasuringDevice* measuring = FindDevice(device);
    if (!measuring || measuring->running || !std::isfinite(seconds) || seconds <= 0)
        return -1;
    measuring->period = seconds;
    return 0;
}

int32_t QuinIO_Measurements_GetTick(QuinIODeviceHandle device, double* seconds) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!FindDevice(device) || !seconds)
        return -1;
    *seconds = kDeviceTick;
    return 0;
}

int32_t QuinIO_Measurements_Start(QuinIODeviceHandle device) {
    std::lock_guard<std::mutex> lock(gMutex);
    SMeasuringDevice* measuring = FindDevice(device);
    if (!measuring)
        return -1;
    measuring->started = true;
    measuring->running = true;
    measuring->startSeconds = NowSeconds();
    measuring->stopSeconds = measuring->startSeconds;
    measuring->nextRow = 0;
    measuring->fastDue = 0;
    return 0;
}

int32_t QuinIO_Measurements_Stop(QuinIODeviceHandle device) {
    std::lock_guard<std::mutex> lock(gMutex);
    SMeasuringDevice* measuring = FindDevice(device);
    if (!measuring)
        return -1;
    if (measuring->running) {
        measuring->stopSeconds = NowSeconds();
        measuring->running = false;
    }
    return 0;
}

int32_t QuinIO_Measurements_GetCount(QuinIODeviceHandle device, int32_t* rows) {
    std::lock_guard<std::mutex> lock(gMutex);
    SMeasuringDevice* measuring = FindDevice(device);
    if (!measuring || !rows)
        return -1;
    int64_t waiting = 0;
    if (measuring->timing == kQuinIOStandInAsFastAsRead) {
        if (measuring->running)
            waiting = measuring->rowLimit >= 0 ? measuring->rowLimit - measuring->nextRow
                                               : int64_t{kQuinIOStandInFastRowsWaiting};
    } else {
        waiting = RowsDue(*measuring) - measuring->nextRow;
    }
    *rows = static_cast<int32_t>(std::clamp<int64_t>(waiting, 0, INT32_MAX));
    return 0;
}

int32_t QuinIO_Measurements_GetChannelCount(QuinIODeviceHandle device, int32_t* channels) {
    std::lock_guard<std::mutex> lock(gMutex);
    SMeasuringDevice* measuring = FindDevice(device);
    if (!measuring || !channels)
        return -1;
    *channels = measuring->channels;
    return 0;
}

int32_t QuinIO_Measurements_Read(QuinIODeviceHandle device, int32_t maxRows, double* times, double* values,
                                 int32_t* rowsRead) {
    // Under the lock the rows are taken and the functions copied; times and values are made after.
    int64_t first = 0;
    int64_t taken = 0;
    int32_t channels = 0;
    double period = 0;
    QuinIOStandInGenerator generator;
    std::function<double(int64_t)> timeScript;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        SMeasuringDevice* measuring = FindDevice(device);
        if (!measuring || maxRows < 0 || !rowsRead || (maxRows > 0 && (!times || !values)))
            return -1;
        *rowsRead = 0;
        const int64_t beforeFailure = RowsBeforeFailure(*measuring);
        if (beforeFailure == 0)
            return -1;
        if (measuring->timing == kQuinIOStandInAsFastAsRead && measuring->running) {
            int64_t made = measuring->nextRow + maxRows;
            if (measuring->rowLimit >= 0)
                made = std::min(made, measuring->rowLimit);
            measuring->fastDue = std::max(measuring->fastDue, made);
        }
        taken = std::min<int64_t>(maxRows, RowsDue(*measuring) - measuring->nextRow);
        if (beforeFailure > 0)
            taken = std::min(taken, beforeFailure);
        taken = std::max<int64_t>(taken, 0);
        first = measuring->nextRow;
        measuring->nextRow += taken;
        measuring->rowsReadAll += taken;
        VanishWhenDue(*measuring);
        channels = measuring->channels;
        period = measuring->period;
        generator = measuring->generator;
        timeScript = measuring->timeScript;
    }
    for (int64_t r = 0; r < taken; ++r) {
        const int64_t row = first + r;
        times[r] = timeScript ? timeScript(row) : static_cast<double>(row) * period;
        for (int32_t c = 0; c < channels; ++c)
            values[r * channels + c] = generator ? generator(row, c) : 0.0;
    }
    *rowsRead = static_cast<int32_t>(taken);
    return 0;
}

// ---- Test side of the measuring devices.

void QuinIOStandIn_AddMeasuringDevice(const std::string& name, int32_t channels,
                                      QuinIOStandInGenerator generator) {
    if (channels < 1 || channels > kQuinIOStandInMaxChannels)
        return;
    auto device = std::make_shared<SMeasuringDevice>();
    device->channels = channels;
    device->generator = std::move(generator);
    device->serial = name;
    std::lock_guard<std::mutex> lock(gMutex);
    gMeasuring[name] = device;
}

void QuinIOStandIn_SetTiming(const std::string& name, QuinIOStandInTiming timing) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SMeasuringDevice* device = FindByName(name))
        device->timing = timing;
}

void QuinIOStandIn_SetClock(std::function<double()> clock) {
    std::lock_guard<std::mutex> lock(gMutex);
    gClock = std::move(clock);
}

void QuinIOStandIn_SetRowLimit(const std::string& name, int64_t rows) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SMeasuringDevice* device = FindByName(name))
        device->rowLimit = rows < 0 ? -1 : rows;
}

void QuinIOStandIn_SetVanishAfterRows(const std::string& name, int64_t rows) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SMeasuringDevice* device = FindByName(name)) {
        device->vanishAfter = rows < 0 ? -1 : rows;
        VanishWhenDue(*device);
    }
}

void QuinIOStandIn_SetFailAfterRows(const std::string& name, int64_t rows) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SMeasuringDevice* device = FindByName(name))
        device->failAfter = rows < 0 ? -1 : rows;
}

void QuinIOStandIn_SetTimeScript(const std::string& name, std::function<double(int64_t row)> script) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SMeasuringDevice* device = FindByName(name))
        device->timeScript = std::move(script);
}

int64_t QuinIOStandIn_RowsRead(const std::string& name) {
    std::lock_guard<std::mutex> lock(gMutex);
    const SMeasuringDevice* device = FindByName(name);
    return device ? device->rowsReadAll : 0;
}

int32_t QuinIO_Device_GetInfo(QuinIODeviceHandle device, char* version, int32_t versionSize, char* serial,
                              int32_t serialSize) {
    std::lock_guard<std::mutex> lock(gMutex);
    SMeasuringDevice* measuring = FindDevice(device);
    if (!measuring || !version || !serial || measuring->version.empty() || versionSize <= 0 ||
        serialSize <= 0 || measuring->version.size() >= size_t(versionSize) ||
        measuring->serial.size() >= size_t(serialSize))
        return -1;
    std::memcpy(version, measuring->version.c_str(), measuring->version.size() + 1);
    std::memcpy(serial, measuring->serial.c_str(), measuring->serial.size() + 1);
    return 0;
}

void QuinIOStandIn_SetDeviceInfo(const std::string& name, const std::string& version,
                                 const std::string& serial) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SMeasuringDevice* device = FindByName(name)) {
        device->version = version;
        device->serial = serial;
    }
}
