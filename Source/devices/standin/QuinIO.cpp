// The multi-channel device library's stand-in: the library handle, device searches and snapshots,
// the scripted measuring devices and their per-channel services.
#include "devices/standin/QuinIO.h"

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

constexpr double kDeviceTick = 1e-6;
constexpr double kDefaultPeriod = 0.1;

// One channel of a service: its numbered samples and the events the test scripted.
struct SServiceChannel {
    QuinIOStandInSampleGenerator generator;
    std::deque<SQuinIOStandInEvent> events;
    int64_t nextSample = 0;
};

struct SReply {
    bool refused = false;
    std::vector<uint8_t> bytes;
};

// The device or its audio service: channels, period, commands and replies.
struct SService {
    std::map<int32_t, SServiceChannel> channels;
    uint32_t enabledMask = 0;
    double period = kDefaultPeriod;
    bool started = false;
    bool measuring = false;
    double startSeconds = 0;
    double stopSeconds = 0;
    std::deque<SReply> replies;
    std::map<uint8_t, std::vector<uint8_t>> scriptedReplies;
    std::set<uint8_t> refused;
    std::vector<SQuinIOStandInCommand> sent;
};

struct SMeasuringDevice {
    int32_t channels = 1;
    QuinIOStandInGenerator generator;
    std::function<double(int64_t)> timeScript;
    QuinIOStandInTiming timing = kQuinIOStandInClock;
    double period = kDefaultPeriod;
    int64_t rowLimit = -1;
    int64_t vanishAfter = -1;
    int64_t failAfter = -1;
    bool vanished = false;
    bool started = false;
    bool running = false;
    double startSeconds = 0;
    double stopSeconds = 0;
    int64_t nextRow = 0;     // the stream's next row to read
    int64_t fastDue = 0;     // as fast as read: rows made so far in the stream
    int64_t rowsReadAll = 0; // since the device was added
    std::string version = "1.0";
    std::string serial;
    SService services[2];
    bool hasAudio = true;
    bool silent = false;
    int64_t silentAfter = -1;
    int64_t vanishAfterMeasurements = -1;
    int64_t measurementsRead = 0;
    QuinIOStandInCountScript countScript;
    QuinIOStandInReadScript readScript;
};

std::map<std::string, std::shared_ptr<SMeasuringDevice>> gMeasuring;
std::map<QuinIODeviceHandle, std::shared_ptr<SMeasuringDevice>> gDeviceHandles;
// The audio-service handles and the device handle each belongs to.
std::map<QuinIODeviceHandle, QuinIODeviceHandle> gAudioHandles;
QuinIODeviceHandle gLastDevice = 0;
std::function<double()> gClock;

bool IsOpen(QuinIOHandle handle) {
    return handle != 0 && gOpenHandles.count(handle) != 0;
}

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
    gMeasuring.clear();
    gDeviceHandles.clear();
    gAudioHandles.clear();
    gClock = nullptr;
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

// ---- Per-channel calls.

namespace {
// The answering device of the handle and which of its services the handle names; null for an unknown
// or closed handle and a device that is gone or silent. Under gMutex.
SMeasuringDevice* FindService(QuinIODeviceHandle handle, SService** service) {
    SMeasuringDevice* device = FindDevice(handle);
    if (device == nullptr || device->silent)
        return nullptr;
    *service = &device->services[gAudioHandles.count(handle) != 0 ? 1 : 0];
    return device;
}

// Samples of the service that came due so far. Under gMutex.
int64_t SamplesDue(const SService& service) {
    if (!service.started)
        return 0;
    const double elapsed = (service.measuring ? NowSeconds() : service.stopSeconds) - service.startSeconds;
    const double periods = std::min(std::floor(elapsed / service.period + 1e-9), 1e15);
    return periods >= 0 ? static_cast<int64_t>(periods) + 1 : 0;
}

bool IsEnabled(const SService& service, int32_t channel) {
    return channel >= 0 && channel < 32 && (service.enabledMask & (uint32_t{1} << channel)) != 0;
}

// Measurements waiting on the channel (events first, then samples). Under gMutex.
int64_t Waiting(const SService& service, const SServiceChannel& channel, int32_t index) {
    int64_t waiting = static_cast<int64_t>(channel.events.size());
    if (channel.generator && IsEnabled(service, index))
        waiting += std::max<int64_t>(0, SamplesDue(service) - channel.nextSample);
    return waiting;
}

// Measurements a read may still take before the device falls silent or vanishes; -1 without such a
// point.
int64_t MeasurementsBeforeFailure(const SMeasuringDevice& device) {
    int64_t left = -1;
    for (const int64_t point : {device.silentAfter, device.vanishAfterMeasurements})
        if (point >= 0) {
            const int64_t before = std::max<int64_t>(0, point - device.measurementsRead);
            left = left < 0 ? before : std::min(left, before);
        }
    return left;
}

// Once its reads reach a failure point the device stops answering or is gone. Under gMutex.
void FailWhenDue(SMeasuringDevice& device) {
    if (device.silentAfter >= 0 && device.measurementsRead >= device.silentAfter)
        device.silent = true;
    if (device.vanishAfterMeasurements >= 0 && device.measurementsRead >= device.vanishAfterMeasurements) {
        device.vanishAfter = 0;
        VanishWhenDue(device);
    }
}
} // namespace

int32_t QuinIO_Device_OpenAudioService(QuinIODeviceHandle device, QuinIODeviceHandle* audio) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (gAudioHandles.count(device) != 0)
        return kQuinIOErrorBadArgument;
    SMeasuringDevice* measuring = FindService(device, &service);
    if (measuring == nullptr)
        return kQuinIOErrorNoAnswer;
    if (audio == nullptr || !measuring->hasAudio)
        return kQuinIOErrorBadArgument;
    *audio = ++gLastDevice;
    gDeviceHandles[*audio] = gDeviceHandles[device];
    gAudioHandles[*audio] = device;
    return 0;
}

int32_t QuinIO_Device_GetNumMeasurementsAvailable(QuinIODeviceHandle device, int32_t channel) {
    std::unique_lock<std::mutex> lock(gMutex);
    SService* service = nullptr;
    SMeasuringDevice* measuring = FindService(device, &service);
    if (measuring == nullptr)
        return kQuinIOErrorNoAnswer;
    if (measuring->countScript) {
        const QuinIOStandInCountScript script = measuring->countScript;
        const int32_t which = gAudioHandles.count(device) != 0 ? 1 : 0;
        lock.unlock();
        return script(which, channel);
    }
    const auto found = service->channels.find(channel);
    if (found == service->channels.end())
        return 0;
    return static_cast<int32_t>(std::min<int64_t>(Waiting(*service, found->second, channel), INT32_MAX));
}

int32_t QuinIO_Device_ReadMeasurements(QuinIODeviceHandle device, int32_t channel, int32_t* values,
                                       int64_t* times, int32_t maxCount, int32_t* count) {
    std::vector<SQuinIOStandInEvent> events;
    QuinIOStandInSampleGenerator generator;
    int64_t firstSample = 0;
    int64_t samples = 0;
    double ticksPerSample = 0;
    {
        std::unique_lock<std::mutex> lock(gMutex);
        SService* service = nullptr;
        SMeasuringDevice* measuring = FindService(device, &service);
        if (measuring == nullptr)
            return kQuinIOErrorNoAnswer;
        if (count == nullptr || maxCount < 0 || (maxCount > 0 && values == nullptr))
            return kQuinIOErrorBadArgument;
        *count = 0;
        if (measuring->readScript) {
            const QuinIOStandInReadScript script = measuring->readScript;
            const int32_t which = gAudioHandles.count(device) != 0 ? 1 : 0;
            lock.unlock();
            return script(which, channel, maxCount, values, times, count);
        }
        const auto found = service->channels.find(channel);
        if (found == service->channels.end())
            return 0;
        SServiceChannel& script = found->second;
        int64_t left = maxCount;
        const int64_t beforeFailure = MeasurementsBeforeFailure(*measuring);
        if (beforeFailure >= 0)
            left = std::min(left, beforeFailure);
        while (left > 0 && !script.events.empty()) {
            events.push_back(script.events.front());
            script.events.pop_front();
            --left;
        }
        if (left > 0 && script.generator && IsEnabled(*service, channel)) {
            samples = std::min(left, std::max<int64_t>(0, SamplesDue(*service) - script.nextSample));
            firstSample = script.nextSample;
            script.nextSample += samples;
            generator = script.generator;
            ticksPerSample = service->period / kQuinIOStandInTick;
        }
        measuring->measurementsRead += static_cast<int64_t>(events.size()) + samples;
        FailWhenDue(*measuring);
    }
    int32_t taken = 0;
    for (const SQuinIOStandInEvent& event : events) {
        values[taken] = event.state;
        if (times != nullptr)
            times[taken] = event.ticks;
        ++taken;
    }
    for (int64_t s = 0; s < samples; ++s) {
        const int64_t sample = firstSample + s;
        values[taken] = generator(sample);
        if (times != nullptr)
            times[taken] = std::llround(static_cast<double>(sample) * ticksPerSample);
        ++taken;
    }
    *count = taken;
    return 0;
}

int32_t QuinIO_Device_ConvertToVoltage(QuinIODeviceHandle device, int32_t, int32_t raw, int32_t,
                                       double* volts) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (FindService(device, &service) == nullptr)
        return kQuinIOErrorNoAnswer;
    if (volts == nullptr)
        return kQuinIOErrorBadArgument;
    *volts = raw * kQuinIOStandInVoltsPerCount;
    return 0;
}

int32_t QuinIO_Device_SetMeasurementPeriod(QuinIODeviceHandle device, int32_t channel, double seconds,
                                           int32_t) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (FindService(device, &service) == nullptr)
        return kQuinIOErrorNoAnswer;
    if (channel < -1)
        return kQuinIOErrorBadArgument;
    // One period per service: a channel's period is the service's.
    if (service->measuring || !std::isfinite(seconds) || seconds < kQuinIOStandInShortestPeriod * (1 - 1e-9))
        return kQuinIOErrorBadPeriod;
    service->period = seconds;
    return 0;
}

int32_t QuinIO_Device_GetMeasurementTick(QuinIODeviceHandle device, int32_t, double* seconds) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (FindService(device, &service) == nullptr)
        return kQuinIOErrorNoAnswer;
    if (seconds == nullptr)
        return kQuinIOErrorBadArgument;
    *seconds = kQuinIOStandInTick;
    return 0;
}

int32_t QuinIO_Device_SendCmd(QuinIODeviceHandle device, uint8_t command, const uint8_t* params,
                              int32_t paramBytes) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (FindService(device, &service) == nullptr)
        return kQuinIOErrorNoAnswer;
    if (paramBytes < 0 || paramBytes > 1024 || (paramBytes > 0 && params == nullptr))
        return kQuinIOErrorBadArgument;
    SQuinIOStandInCommand sent{command, std::vector<uint8_t>(params, params + paramBytes)};
    service->sent.push_back(sent);
    SReply reply;
    reply.refused = service->refused.count(command) != 0;
    if (!reply.refused) {
        if (command == kQuinIOCmdStartMeasurements) {
            service->started = true;
            service->measuring = true;
            service->startSeconds = NowSeconds();
            service->stopSeconds = service->startSeconds;
            for (auto& [index, channel] : service->channels)
                channel.nextSample = 0;
        } else if (command == kQuinIOCmdStopMeasurements) {
            if (service->measuring)
                service->stopSeconds = NowSeconds();
            service->measuring = false;
        } else if (command == kQuinIOCmdEnableChannels) {
            if (paramBytes < 4) {
                reply.refused = true;
            } else {
                service->enabledMask = 0;
                for (int32_t b = 0; b < 4; ++b)
                    service->enabledMask |= uint32_t{params[b]} << (8 * b);
            }
        }
        const auto scripted = service->scriptedReplies.find(command);
        if (!reply.refused && scripted != service->scriptedReplies.end())
            reply.bytes = scripted->second;
    }
    service->replies.push_back(std::move(reply));
    return 0;
}

int32_t QuinIO_Device_GetNextResponse(QuinIODeviceHandle device, uint8_t* buffer, int32_t* bytes, int32_t) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (FindService(device, &service) == nullptr)
        return kQuinIOErrorNoAnswer;
    if (bytes == nullptr || *bytes < 0 || (*bytes > 0 && buffer == nullptr))
        return kQuinIOErrorBadArgument;
    // The stand-in does not wait: a reply that is not there never comes.
    if (service->replies.empty())
        return kQuinIOErrorNoAnswer;
    const SReply reply = std::move(service->replies.front());
    service->replies.pop_front();
    if (reply.refused) {
        *bytes = 0;
        return kQuinIOErrorRefused;
    }
    const int32_t length = static_cast<int32_t>(std::min<size_t>(reply.bytes.size(), size_t(*bytes)));
    if (length > 0)
        std::memcpy(buffer, reply.bytes.data(), size_t(length));
    *bytes = length;
    return 0;
}

int32_t QuinIO_Device_ClearIO(QuinIODeviceHandle device) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (FindService(device, &service) == nullptr)
        return kQuinIOErrorNoAnswer;
    service->replies.clear();
    return 0;
}

int32_t QuinIO_Device_ClearMeasurements(QuinIODeviceHandle device) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (FindService(device, &service) == nullptr)
        return kQuinIOErrorNoAnswer;
    const int64_t due = SamplesDue(*service);
    for (auto& [index, channel] : service->channels) {
        channel.events.clear();
        channel.nextSample = std::max(channel.nextSample, due);
    }
    return 0;
}

// ---- Test side of the per-channel calls.

namespace {
SService* ServiceByName(const std::string& name, int32_t service) {
    SMeasuringDevice* device = FindByName(name);
    if (device == nullptr || service < 0 || service > 1)
        return nullptr;
    return &device->services[service];
}
} // namespace

void QuinIOStandIn_SetChannelSamples(const std::string& name, int32_t service, int32_t channel,
                                     QuinIOStandInSampleGenerator generator) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SService* found = ServiceByName(name, service))
        found->channels[channel].generator = std::move(generator);
}

void QuinIOStandIn_AddEvents(const std::string& name, int32_t service, int32_t channel,
                             const std::vector<SQuinIOStandInEvent>& events) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SService* found = ServiceByName(name, service)) {
        SServiceChannel& script = found->channels[channel];
        script.events.insert(script.events.end(), events.begin(), events.end());
    }
}

void QuinIOStandIn_SetCommandReply(const std::string& name, int32_t service, uint8_t command,
                                   const std::vector<uint8_t>& reply) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SService* found = ServiceByName(name, service))
        found->scriptedReplies[command] = reply;
}

void QuinIOStandIn_SetCommandRefused(const std::string& name, int32_t service, uint8_t command,
                                     bool refused) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SService* found = ServiceByName(name, service)) {
        if (refused)
            found->refused.insert(command);
        else
            found->refused.erase(command);
    }
}

void QuinIOStandIn_SetHasAudioService(const std::string& name, bool has) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SMeasuringDevice* device = FindByName(name))
        device->hasAudio = has;
}

void QuinIOStandIn_SetSilentAfterMeasurements(const std::string& name, int64_t measurements) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SMeasuringDevice* device = FindByName(name)) {
        device->silentAfter = measurements < 0 ? -1 : measurements;
        FailWhenDue(*device);
    }
}

void QuinIOStandIn_SetVanishAfterMeasurements(const std::string& name, int64_t measurements) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SMeasuringDevice* device = FindByName(name)) {
        device->vanishAfterMeasurements = measurements < 0 ? -1 : measurements;
        FailWhenDue(*device);
    }
}

int64_t QuinIOStandIn_MeasurementsRead(const std::string& name) {
    std::lock_guard<std::mutex> lock(gMutex);
    const SMeasuringDevice* device = FindByName(name);
    return device ? device->measurementsRead : 0;
}

std::vector<SQuinIOStandInCommand> QuinIOStandIn_SentCommands(const std::string& name, int32_t service) {
    std::lock_guard<std::mutex> lock(gMutex);
    const SService* found = ServiceByName(name, service);
    return found ? found->sent : std::vector<SQuinIOStandInCommand>();
}

double QuinIOStandIn_GetPeriod(const std::string& name, int32_t service) {
    std::lock_guard<std::mutex> lock(gMutex);
    const SService* found = ServiceByName(name, service);
    return found ? found->period : 0.0;
}

void QuinIOStandIn_SetReplyScripts(const std::string& name, QuinIOStandInCountScript count,
                                   QuinIOStandInReadScript read) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SMeasuringDevice* device = FindByName(name)) {
        device->countScript = std::move(count);
        device->readScript = std::move(read);
    }
}
