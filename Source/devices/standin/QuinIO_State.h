#pragma once
// The stand-in library's state, shared by its sources (QuinIO.cpp: the library, searches and the
// measuring devices; QuinIO_Device.cpp: the per-channel calls). Everything is under gMutex.

#include "devices/standin/QuinIO.h"
#include "devices/standin/QuinIO_FileTree.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace quinio_standin {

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
    SFileTree files;
};

extern std::mutex gMutex;
extern std::map<int32_t, std::vector<std::string>> gScripted; // by device type
extern std::map<int32_t, std::vector<std::string>> gFound;    // the last search's devices, by type
extern std::map<std::string, std::shared_ptr<SMeasuringDevice>> gMeasuring;
extern std::map<QuinIODeviceHandle, std::shared_ptr<SMeasuringDevice>> gDeviceHandles;
// The audio-service handles and the device handle each belongs to.
extern std::map<QuinIODeviceHandle, QuinIODeviceHandle> gAudioHandles;
extern QuinIODeviceHandle gLastDevice;

double NowSeconds();
// The open device of the handle that is still there; null otherwise.
SMeasuringDevice* FindDevice(QuinIODeviceHandle device);
SMeasuringDevice* FindByName(const std::string& name);
// Once its rows read reach the vanishing point the device is gone, from searches too.
void VanishWhenDue(SMeasuringDevice& device);

} // namespace quinio_standin
