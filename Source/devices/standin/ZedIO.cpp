// The single-sensor device library's stand-in: device lists, and the scripted measuring devices.
#include "devices/standin/ZedIO.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

namespace {
// Plays the single-sensor library from one process-wide state block: test calls script devices by
// name, library calls reach them by handle, and both work under the same lock. A command is
// carried out while it is being sent, and its answer is kept per command code until fetched. No
// samples are stored: the number due follows from the clock, the run's start and the period, and a
// read position marks how many have been taken. Reading moves that position under the lock and
// then asks the test's generator for the counts after the lock is released.
constexpr uint16_t kVersionMajor = 2;
constexpr uint16_t kVersionMinor = 10;

constexpr double kDefaultPeriod = 0.1;

// Held by shared pointer from the name map and from each open handle, so handles opened on the
// same device share its run, read position and answers. When the name is replaced, older handles
// keep the old object alive.
struct SMeasuringDevice {
    std::string name;
    uint32_t vendorID = 0;
    uint32_t productID = 0;
    ZedIOStandInGenerator generator;
    double period = kDefaultPeriod;
    // Number of the latest run; 0 means no start command was carried out yet, so no samples are
    // due.
    int64_t run = 0;
    bool running = false;
    double startSeconds = 0.0;
    double stopSeconds = 0.0;
    int64_t nextSample = 0; // the run's next sample to read
    // Not reset by a start command: the fail and vanish points below count samples over all runs.
    int64_t samplesReadAll = 0;
    int64_t liveRead = 0;
    // A negative value switches the point off; 0 makes the very first read fail.
    int64_t failAfter = -1;
    int64_t vanishAfter = -1;
    bool vanished = false;
    std::set<uint8_t> failingCommands;
    std::map<uint8_t, std::vector<uint8_t>> answers; // by command code, until fetched or cleared
    std::string version = "1.0";
    std::string serial;
    uint8_t sensorAutoID = 0;
    std::vector<uint8_t> statusAnswer;
    bool remoteSet = false;
    double remotePeriod = 0.0;
    uint32_t remoteCount = 0;
};

// The lock guards all other members. It is not recursive, so the helpers below take the state by
// reference and rely on the caller holding it.
struct SZedIOState {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<SMeasuringDevice>> measuring;
    std::map<ZedIODeviceHandle, std::shared_ptr<SMeasuringDevice>> handles;
    // Raised before use, so the first handle is 1 and 0 is not handed out. ZedIOStandIn_Reset
    // leaves it alone, so a handle from before a reset cannot match a later device.
    ZedIODeviceHandle lastHandle = 0;
    std::function<double()> clock;
    bool started = false;
    SLibusbInfo* libusb = nullptr;
    bool enumerationFails = false;
    // What a refresh finds, by vendor and product id. It is separate from the measuring map: a
    // name listed here without a measuring device cannot be opened, and a measuring device can be
    // opened without being listed.
    std::map<std::pair<uint32_t, uint32_t>, std::vector<std::string>> devices;
    std::vector<std::string> available;
};

// Built on first use, so tests may script devices before ZedIO_Init.
SZedIOState& State() {
    static SZedIOState state;
    return state;
}

double NowSeconds(const SZedIOState& state) {
    // The test's clock runs with the lock held; it must not call back into this library, which
    // would lock the same mutex again.
    if (state.clock)
        return state.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The open device of the handle that is still there; null otherwise. Under the state's lock.
SMeasuringDevice* FindDevice(SZedIOState& state, ZedIODeviceHandle device) {
    const auto found = state.handles.find(device);
    if (found == state.handles.end() || found->second->vanished)
        return nullptr;
    return found->second.get();
}

// Finds vanished devices too, so a test can still ask for their sample and run numbers.
SMeasuringDevice* FindByName(SZedIOState& state, const std::string& name) {
    const auto found = state.measuring.find(name);
    return found == state.measuring.end() ? nullptr : found->second.get();
}

// Samples of the run due so far (at the stop once stopped).
int64_t SamplesDue(const SZedIOState& state, const SMeasuringDevice& device) {
    if (device.run == 0)
        return 0;
    // After a stop the time stands still at stopSeconds, so samples that came due before it can
    // still be read.
    const double elapsed = (device.running ? NowSeconds(state) : device.stopSeconds) - device.startSeconds;
    // The small addition keeps a sample from coming late through rounding: 0.3 / 0.1 gives just
    // under 3 in doubles and would floor to 2. The upper bound keeps the conversion to int64_t in
    // range.
    const double periods = std::min(std::floor(elapsed / device.period + 1e-9), 1e15);
    // One more than the whole periods, because sample 0 is due at the start: 0.25 s at 0.1 s gives
    // 2 periods and 3 samples. A clock that went back before the start gives 0.
    return periods >= 0 ? static_cast<int64_t>(periods) + 1 : 0;
}

// Takes the name out of the last refreshed list as well, at once, so the names after it there move
// down by one index.
void Unlist(SZedIOState& state, const SMeasuringDevice& device) {
    for (auto* list : {&state.devices[{device.vendorID, device.productID}], &state.available})
        list->erase(std::remove(list->begin(), list->end(), device.name), list->end());
}

// Carries out a command on the device and keeps its answer; false when the device answers none.
bool DoCommand(SZedIOState& state, SMeasuringDevice& device, uint8_t command, const uint8_t* parameters,
               int32_t length) {
    // Dropped before anything can be refused, so a refused command leaves no answer of an earlier
    // one to be fetched in its place.
    device.answers.erase(command);
    // A failing command is not carried out either: a failing start begins no run.
    if (device.failingCommands.count(command) != 0)
        return false;
    switch (command) {
    case kZedIOCmdStartMeasurements:
        // A start while measuring begins a new run as well; unread samples of the previous run are
        // lost because the read position goes back to 0.
        ++device.run;
        device.running = true;
        device.startSeconds = NowSeconds(state);
        device.stopSeconds = device.startSeconds;
        device.nextSample = 0;
        break;
    case kZedIOCmdStopMeasurements:
        // A second stop keeps the first stop time, so no further samples come due, and is still
        // answered.
        if (device.running) {
            device.stopSeconds = NowSeconds(state);
            device.running = false;
        }
        break;
    case kZedIOCmdSetMeasurementPeriod: {
        // Refused while measuring, because SamplesDue divides the whole elapsed time by the
        // current period; a change in mid-run would recount samples already passed.
        if (parameters == nullptr || length != 4 || device.running)
            return false;
        // Bytes A0 86 01 00 give 160 + 34304 + 65536 = 100000 ticks, which is 0.1 s. The casts
        // keep the shift of the top byte unsigned.
        const uint32_t ticks = uint32_t(parameters[0]) | uint32_t(parameters[1]) << 8 |
                               uint32_t(parameters[2]) << 16 | uint32_t(parameters[3]) << 24;
        const double period = ticks * kZedIOPeriodTick;
        // Half a tick of tolerance absorbs rounding in the product: 1000 ticks pass, 999 ticks
        // (0.000999 s, below 0.0009995 s) are refused.
        if (period < kZedIOStandInShortestPeriod - kZedIOPeriodTick / 2)
            return false;
        device.period = period;
        break;
    }
    case kZedIOCmdSetRemoteCollection: {
        if (parameters == nullptr || length != 8 || device.running)
            return false;
        const auto word = [parameters](int32_t at) {
            return uint32_t(parameters[at]) | uint32_t(parameters[at + 1]) << 8 |
                   uint32_t(parameters[at + 2]) << 16 | uint32_t(parameters[at + 3]) << 24;
        };
        const double period = word(0) * kZedIOPeriodTick;
        if (period < kZedIOStandInShortestPeriod - kZedIOPeriodTick / 2)
            return false;
        // The setup is just recorded for ZedIOStandIn_GetRemoteCollection; it starts no run and
        // leaves the period of normal runs unchanged.
        device.remoteSet = true;
        device.remotePeriod = period;
        device.remoteCount = word(4);
        break;
    }
    case kZedIOCmdGetSensorID:
        // Returns here, since the plain acknowledgement after the switch would overwrite this
        // answer.
        device.answers[command] = {command, device.sensorAutoID};
        return true;
    case kZedIOCmdGetMeasurementStatus: {
        // A scripted answer goes out unchanged, whatever its length or content, so callers can be
        // tested with odd ones.
        if (!device.statusAnswer.empty()) {
            device.answers[command] = device.statusAnswer;
            return true;
        }
        // Held between 0 and what two bytes can carry. With 300 samples waiting, the answer's
        // third and fourth bytes are 0x2C and 0x01.
        const int64_t waiting =
            std::min<int64_t>(std::max<int64_t>(SamplesDue(state, device) - device.nextSample, 0), 0xFFFF);
        device.answers[command] = {device.running ? kZedIOStatusMeasuring : uint8_t(0),
                                   0,
                                   static_cast<uint8_t>(waiting),
                                   static_cast<uint8_t>(waiting >> 8),
                                   0,
                                   0};
        return true;
    }
    default:
        return false;
    }
    // Commands that carry no data back are acknowledged with their own code.
    device.answers[command] = {command};
    return true;
}
} // namespace

int32_t ZedIO_GetDLLVersion(uint16_t* majorVersion, uint16_t* minorVersion) {
    if (!majorVersion || !minorVersion)
        return -1;
    *majorVersion = kVersionMajor;
    *minorVersion = kVersionMinor;
    return 0;
}

// Sets a flag that ZedIOStandIn_IsStarted reports; the other calls here work whether it is set or
// not.
int32_t ZedIO_Init() {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.started = true;
    return 0;
}

int32_t ZedIO_Uninit() {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    // Scripted devices and open handles stay, so they are still there after another ZedIO_Init.
    state.started = false;
    state.libusb = nullptr;
    state.available.clear();
    return 0;
}

void ZedIO_Set_pSLibusbInfo(SLibusbInfo* info) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    // Just the address is kept and handed back to tests; the block is not read here.
    state.libusb = info;
}

int32_t ZedIO_UpdateListOfAvailableDevices(uint32_t vendorID, uint32_t productID) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    // Cleared before the failure check, so a failed refresh leaves no names of an earlier one to
    // be read.
    state.available.clear();
    if (state.enumerationFails)
        return -1;
    const auto found = state.devices.find({vendorID, productID});
    // A copy: names scripted later show up at the next refresh, while a device that vanishes is
    // taken out of the copy directly.
    if (found != state.devices.end())
        state.available = found->second;
    return static_cast<int32_t>(state.available.size());
}

int32_t ZedIO_GetNthAvailableDeviceName(int32_t index, char* buffer, int32_t bufferSize) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    // The negative check has to precede the cast, which would turn -1 into a huge index.
    if (!buffer || bufferSize <= 0 || index < 0 || static_cast<size_t>(index) >= state.available.size())
        return -1;
    const std::string& name = state.available[static_cast<size_t>(index)];
    // The terminator needs room too: a name of 7 bytes takes a buffer of 8. A name that does not
    // fit is refused whole, not cut.
    if (name.size() + 1 > static_cast<size_t>(bufferSize))
        return -1;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return 0;
}

void ZedIOStandIn_SetDevices(uint32_t vendorID, uint32_t productID, const std::vector<std::string>& names) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    // Replaces the whole list for these ids, including names put there by
    // ZedIOStandIn_AddMeasuringDevice; those devices can still be opened.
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
    // The devices are held by both maps, so both are emptied to let them go. The started flag is
    // left as it is.
    state.measuring.clear();
    state.handles.clear();
    state.clock = nullptr;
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

// ---- Measurements.

int32_t ZedIO_OpenDevice(const char* name, ZedIODeviceHandle* device) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    // Has to come before the lookup, which builds a std::string from the name and must not be
    // given null.
    if (name == nullptr || device == nullptr)
        return -1;
    const auto found = state.measuring.find(name);
    if (found == state.measuring.end() || found->second->vanished)
        return -1;
    *device = ++state.lastHandle;
    // Each opening gets its own handle to the same device, so closing one leaves the others
    // usable.
    state.handles[*device] = found->second;
    return 0;
}

int32_t ZedIO_CloseDevice(ZedIODeviceHandle device) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    // Does not go through FindDevice, so the handle of a vanished device can still be closed with
    // 0. Closing it a second time gives -1.
    return state.handles.erase(device) != 0 ? 0 : -1;
}

int32_t ZedIO_SendCmd(ZedIODeviceHandle device, uint8_t command, const uint8_t* parameters, int32_t length) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    SMeasuringDevice* measuring = FindDevice(state, device);
    if (measuring == nullptr || length < 0 || (length > 0 && parameters == nullptr))
        return -1;
    // The result is left out on purpose of the return value: a command the device refuses still
    // counts as sent and shows up as a missing answer in ZedIO_GetCmdResponse.
    DoCommand(state, *measuring, command, parameters, length);
    return 0;
}

int32_t ZedIO_GetCmdResponse(ZedIODeviceHandle device, uint8_t command, uint8_t* response,
                             int32_t* responseLength, int32_t /*timeoutMS*/) {
    // The stand-in answers at once or never: there is nothing to wait for.
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    SMeasuringDevice* measuring = FindDevice(state, device);
    // *responseLength is the buffer's size on entry; a null response is accepted when that size is
    // 0.
    if (measuring == nullptr || responseLength == nullptr || *responseLength < 0 ||
        (*responseLength > 0 && response == nullptr))
        return -1;
    const auto answer = measuring->answers.find(command);
    if (answer == measuring->answers.end())
        return -1;
    // A longer answer is cut to the buffer: the 6-byte status read into 4 bytes gives its first 4,
    // and the rest is lost with the erase below.
    const size_t bytes = std::min(answer->second.size(), static_cast<size_t>(*responseLength));
    if (bytes > 0)
        std::memcpy(response, answer->second.data(), bytes);
    *responseLength = static_cast<int32_t>(bytes);
    // An answer can be fetched once; asking again without a new command gives -1.
    measuring->answers.erase(answer);
    return 0;
}

int32_t ZedIO_SendCmdAndGetResponse(ZedIODeviceHandle device, uint8_t command, const uint8_t* parameters,
                                    int32_t length, uint8_t* response, int32_t* responseLength,
                                    int32_t timeoutMS) {
    // No lock is taken here, because each of the two calls takes it itself.
    if (ZedIO_SendCmd(device, command, parameters, length) != 0)
        return -1;
    return ZedIO_GetCmdResponse(device, command, response, responseLength, timeoutMS);
}

int32_t ZedIO_ReadRawMeasurements(ZedIODeviceHandle device, int32_t* counts, int32_t capacity,
                                  int32_t* read) {
    // Copies of what the generator needs, so that it can run after the lock is released.
    int64_t run = 0;
    int64_t first = 0;
    int64_t taken = 0;
    ZedIOStandInGenerator generator;
    {
        SZedIOState& state = State();
        std::lock_guard<std::mutex> hold(state.lock);
        SMeasuringDevice* measuring = FindDevice(state, device);
        if (measuring == nullptr || read == nullptr || capacity < 0 || (capacity > 0 && counts == nullptr))
            return -1;
        *read = 0;
        // Samples still allowed before the nearer of the two points; -1 means no limit. With
        // points 10 and 8 and 5 samples read, it becomes 5 and then 3.
        int64_t left = -1;
        for (const int64_t point : {measuring->failAfter, measuring->vanishAfter})
            if (point >= 0) {
                const int64_t before = std::max<int64_t>(0, point - measuring->samplesReadAll);
                left = left < 0 ? before : std::min(left, before);
            }
        if (left == 0)
            return -1;
        taken = std::min<int64_t>(capacity, SamplesDue(state, *measuring) - measuring->nextSample);
        // The read that reaches a point is shortened and succeeds; the next one fails. With 3 left
        // and 7 due, it gives 3.
        if (left > 0)
            taken = std::min(taken, left);
        // The difference is negative when the clock was set back behind samples already read; such
        // a read gives 0 samples.
        taken = std::max<int64_t>(taken, 0);
        run = measuring->run;
        first = measuring->nextSample;
        // Moved on before the counts are made, while the lock is held, so two threads reading at
        // once get different samples.
        measuring->nextSample += taken;
        measuring->samplesReadAll += taken;
        // Reaching the point makes the device vanish during this read, which still delivers its
        // samples; from then on FindDevice no longer returns it.
        if (measuring->vanishAfter >= 0 && measuring->samplesReadAll >= measuring->vanishAfter &&
            !measuring->vanished) {
            measuring->vanished = true;
            Unlist(state, *measuring);
        }
        generator = measuring->generator;
    }
    // Runs without the lock, so the generator may itself call the library. An empty generator
    // gives counts of 0.
    for (int64_t i = 0; i < taken; ++i)
        counts[i] = generator ? generator(run, first + i) : 0;
    *read = static_cast<int32_t>(taken);
    return 0;
}

int32_t ZedIO_ReadLiveRawMeasurement(ZedIODeviceHandle device, int32_t* count) {
    int64_t sample = 0;
    ZedIOStandInGenerator generator;
    {
        SZedIOState& state = State();
        std::lock_guard<std::mutex> hold(state.lock);
        SMeasuringDevice* measuring = FindDevice(state, device);
        if (measuring == nullptr || count == nullptr)
            return -1;
        // Live measurements fail once a point is reached but do not count towards it, and they
        // leave the run's read position alone.
        for (const int64_t point : {measuring->failAfter, measuring->vanishAfter})
            if (point >= 0 && measuring->samplesReadAll >= point)
                return -1;
        // The old value is used, so the first live measurement is sample 0. It is passed with run
        // 0, a number no started run has.
        sample = measuring->liveRead++;
        generator = measuring->generator;
    }
    *count = generator ? generator(0, sample) : 0;
    return 0;
}

int32_t ZedIO_ClearIO(ZedIODeviceHandle device) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    SMeasuringDevice* measuring = FindDevice(state, device);
    if (measuring == nullptr)
        return -1;
    measuring->answers.clear();
    // The samples due so far are dropped: the next read starts with the first that comes due after.
    measuring->nextSample = std::max(measuring->nextSample, SamplesDue(state, *measuring));
    return 0;
}

void ZedIOStandIn_AddMeasuringDevice(const std::string& name, uint32_t vendorID, uint32_t productID,
                                     ZedIOStandInGenerator generator) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    // The earlier device may have been listed under other ids, so its name is removed there before
    // the new one is added.
    if (SMeasuringDevice* old = FindByName(state, name))
        Unlist(state, *old);
    auto device = std::make_shared<SMeasuringDevice>();
    device->name = name;
    device->vendorID = vendorID;
    device->productID = productID;
    device->generator = std::move(generator);
    device->serial = name;
    // Handles opened before this stay on the earlier object; the name must be opened again to
    // reach the new one.
    state.measuring[name] = device;
    std::vector<std::string>& listed = state.devices[{vendorID, productID}];
    // The name may already be listed through ZedIOStandIn_SetDevices and would otherwise appear
    // twice.
    if (std::find(listed.begin(), listed.end(), name) == listed.end())
        listed.push_back(name);
}

void ZedIOStandIn_SetClock(std::function<double()> clock) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    // Start and stop times already taken are not converted, so set the clock before the start
    // command of a run that is to follow it.
    state.clock = std::move(clock);
}

void ZedIOStandIn_SetFailAfterSamples(const std::string& name, int64_t samples) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (SMeasuringDevice* device = FindByName(state, name))
        device->failAfter = samples;
}

void ZedIOStandIn_SetVanishAfterSamples(const std::string& name, int64_t samples) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (SMeasuringDevice* device = FindByName(state, name))
        device->vanishAfter = samples;
}

void ZedIOStandIn_Unplug(const std::string& name) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (SMeasuringDevice* device = FindByName(state, name)) {
        // The handles stay in the map, but FindDevice answers null for them from now on.
        device->vanished = true;
        Unlist(state, *device);
    }
}

void ZedIOStandIn_SetCommandFails(const std::string& name, uint8_t command, bool fails) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (SMeasuringDevice* device = FindByName(state, name)) {
        if (fails)
            device->failingCommands.insert(command);
        else
            device->failingCommands.erase(command);
    }
}

void ZedIOStandIn_SetStatusAnswer(const std::string& name, const std::vector<uint8_t>& answer) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (SMeasuringDevice* device = FindByName(state, name))
        device->statusAnswer = answer;
}

void ZedIOStandIn_PressStartStopButton(const std::string& name) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    SMeasuringDevice* device = FindByName(state, name);
    // Works like the stop command but leaves no answer to fetch; the program notices through the
    // status flags. Samples due by then stay readable.
    if (device != nullptr && device->running) {
        device->stopSeconds = NowSeconds(state);
        device->running = false;
    }
}

bool ZedIOStandIn_GetRemoteCollection(const std::string& name, double* period, uint32_t* count) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    const SMeasuringDevice* device = FindByName(state, name);
    if (device == nullptr || !device->remoteSet)
        return false;
    // Either output may be null when the caller wants just the other.
    if (period != nullptr)
        *period = device->remotePeriod;
    if (count != nullptr)
        *count = device->remoteCount;
    return true;
}

int64_t ZedIOStandIn_SamplesRead(const std::string& name) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    const SMeasuringDevice* device = FindByName(state, name);
    return device != nullptr ? device->samplesReadAll : 0;
}

int64_t ZedIOStandIn_RunsStarted(const std::string& name) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    const SMeasuringDevice* device = FindByName(state, name);
    return device != nullptr ? device->run : 0;
}

bool ZedIOStandIn_IsMeasuring(const std::string& name) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    const SMeasuringDevice* device = FindByName(state, name);
    // Vanishing does not clear the running flag, so both have to be checked.
    return device != nullptr && device->running && !device->vanished;
}

int32_t ZedIO_GetDeviceInfo(ZedIODeviceHandle device, char* version, int32_t versionSize, char* serial,
                            int32_t serialSize) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    SMeasuringDevice* measuring = FindDevice(state, device);
    if (measuring == nullptr || version == nullptr || serial == nullptr || measuring->version.empty())
        return -1;
    // Both texts are checked before either is copied, so a failure leaves both buffers untouched.
    // The comparison leaves room for the terminator: "1.0" needs 4 bytes.
    if (versionSize <= 0 || serialSize <= 0 || measuring->version.size() >= size_t(versionSize) ||
        measuring->serial.size() >= size_t(serialSize))
        return -1;
    std::memcpy(version, measuring->version.c_str(), measuring->version.size() + 1);
    std::memcpy(serial, measuring->serial.c_str(), measuring->serial.size() + 1);
    return 0;
}

void ZedIOStandIn_SetSensorAutoID(const std::string& name, uint8_t autoID) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (SMeasuringDevice* device = FindByName(state, name))
        device->sensorAutoID = autoID;
}

void ZedIOStandIn_SetDeviceInfo(const std::string& name, const std::string& version,
                                const std::string& serial) {
    SZedIOState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (SMeasuringDevice* device = FindByName(state, name)) {
        // Lengths are not checked here; a text too long for the caller's buffer makes
        // ZedIO_GetDeviceInfo fail.
        device->version = version;
        device->serial = serial;
    }
}
