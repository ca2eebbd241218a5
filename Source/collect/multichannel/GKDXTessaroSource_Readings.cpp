// The older interface's sample periods, channel readings (live values) and the last status record.
#include "collect/multichannel/GKDXTessaroSource.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {
const char* const kReadingsFile = "GKDXTessaroSource_Readings";
// A single reading's reply: one block of one number in the interface's fixed width.
constexpr int32_t kReadingReplyBytes = 19;
constexpr int32_t kReadingReplyTimeoutMS = 500;
// The first check comes right after the command and the other five each follow a sleep of 50 ms,
// so a silent interface costs about 250 ms of sleeping per reading.
constexpr int32_t kReadingChecks = 6;
constexpr int32_t kReadingCheckSleepMS = 50;
constexpr int32_t kStatusLockTries = 10000;
constexpr double kDefaultLiveAverage = 10.0;
// Readings averaged for a live value are bounded: each takes a command and a reply.
constexpr double kMaxLiveAverage = 1000.0;
constexpr double kSingleChannelPeriod = 0.00002;
constexpr double kPeriodPerChannel = 0.0001;
constexpr double kMotionDetectorPeriod = 0.02;
constexpr double kMemoryPeriodLimit = 0.004;
constexpr int32_t kSamplesInMemory = 12287;
constexpr double kSlowRotaryPeriod = 0.01;
} // namespace

// Starts from what the number of input channels allows, then asks how finely the interface's
// memory can divide the duration, and returns the slower of the two until the memory period
// reaches 0.004 s. Without a brain, the single-channel period is the answer. One input gives
// 0.00002 s and three give 0.0003 s.
double GKDXTessaroSource::GetShortestSamplePeriod(double duration, bool sampleAtZero, bool triggered) const {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return kSingleChannelPeriod;
    const std::vector<GKDXSensor*> inputs = brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, GetID());
    const size_t stored = brain->GetSensorPtrVector(GKDXBrain::kSensorsAnalogInputOrMotion, GetID()).size();
    double period =
        inputs.size() < 2 ? kSingleChannelPeriod : static_cast<double>(inputs.size()) * kPeriodPerChannel;
    // The test for an empty list is needed because all_of is true for an empty range, which would
    // make a source without sensors count as motion-only.
    const bool motionOnly =
        !inputs.empty() && std::all_of(inputs.begin(), inputs.end(), [](const GKDXSensor* sensor) {
            return sensor->GetSensorIDName() == kSensorIDMotionDetector;
        });
    if (motionOnly)
        period = std::max(period, kMotionDetectorPeriod);
    // With no stored channel there is nothing to share the memory among, and the division below
    // would be by zero.
    if (stored == 0)
        return period;
    // The memory is shared evenly: two stored channels get 12287 / 2 = 6143 samples each.
    int32_t samples = kSamplesInMemory / static_cast<int32_t>(stored);
    // A sample at time 0 uses up one sample without adding an interval, so 6143 samples span only
    // 6142 periods.
    if (sampleAtZero && !triggered)
        --samples;
    double memoryPeriod = RoundTessaroSamplePeriod(duration / samples);
    // Rounding may have shortened the period so far that the samples run out before the duration
    // ends. One step of 0.0001 s makes up for it.
    if (samples * memoryPeriod < duration)
        memoryPeriod += kPeriodPerChannel;
    if (memoryPeriod >= kMemoryPeriodLimit)
        return kMemoryPeriodLimit;
    return std::max(period, memoryPeriod);
}

// Takes the wanted time between samples, raised to the shortest possible one. The wanted period is
// rounded before the comparison and the larger value again after it. Event modes have no time base
// of their own and take a period from the resources.
double GKDXTessaroSource::GetRealSamplePeriod(const GCollectionRecord& record) const {
    if (record.m_collectionMode == GCollectionRecord::kModeEventsWithEntry ||
        record.m_collectionMode == GCollectionRecord::kModeSelectedEvents)
        return GetStringNumberByKey(L"IDSX_EVENTS_SAMPLE_PERIOD", 0.1);
    double period = RoundTessaroSamplePeriod(std::max(
        RoundTessaroSamplePeriod(record.m_deltaT),
        GetShortestSamplePeriod(record.m_maxDuration, record.m_bSampleAtZero, record.m_bTriggerEnabled)));
    const GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr) {
        bool rotary = false;
        // The slower period applies when either of the channels 5 and 6 carries a rotary sensor.
        // An empty channel gives a null sensor and is passed over.
        for (int32_t channel : {5, 6}) {
            const GKDXSensor* sensor = brain->GetSensorForChannelIndex(GetID(), channel);
            rotary = rotary || (sensor != nullptr && sensor->GetSensorIDName() == kSensorIDRotaryMotion);
        }
        if (rotary &&
            GetStringNumberByKey(L"IDSX_MIN_TESSARO_OS_VERSION_FOR_FAST_RMS", 0.0) > GetVersionNumber())
            period = std::max(period, kSlowRotaryPeriod);
    }
    return period;
}

// Sends the read command up to count times and stores the mean of the replies that could be
// parsed. The value is set to NaN first, so the early returns below leave NaN, which
// QueryForLiveData turns into false. The call blocks while it waits, so its longest duration grows
// with count.
void GKDXTessaroSource::ReadChannelInputValue(int32_t channel, double* value, int32_t count) {
    if (value == nullptr || count <= 0) {
        Assert(false, kReadingsFile, "ReadChannelInputValue", __LINE__, L"An out value and a count above 0");
        return;
    }
    // No reading is no value: a silent or missing interface must not show up as a reading of 0.
    *value = std::numeric_limits<double>::quiet_NaN();
    const GKDXBrain* brain = FindKDXBrain();
    const GKDXSensor* sensor = brain != nullptr ? brain->GetSensorForChannelIndex(GetID(), channel) : nullptr;
    if (GetPortType() == GPortRef::kPortOffline || !IsDeviceOpen() || sensor == nullptr)
        return;
    const std::string command = MakeReadChannelCommand(channel);
    double sum = 0.0;
    int32_t readings = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Bytes left over from an earlier reading that came too late must not be counted as the
        // reply to this command.
        if (GDeviceIO* device = GetDeviceIO())
            device->ClearIO();
        KDXCommandToInterface(command, GetCommandPause());
        int32_t waiting = KDXBytesAvailableFromInterface();
        for (int32_t check = 1; check < kReadingChecks && waiting < kReadingReplyBytes; ++check) {
            OSSleepMilliseconds(kReadingCheckSleepMS);
            waiting = KDXBytesAvailableFromInterface();
        }
        if (waiting < kReadingReplyBytes)
            continue;
        // The extra byte leaves room for the terminating zero, as the parser is handed the buffer
        // as a C string.
        std::array<uint8_t, kReadingReplyBytes + 1> reply{};
        int32_t got = kReadingReplyBytes;
        if (KDXRawBytesFromInterface(reply.data(), &got, kReadingReplyBytes, kReadingReplyTimeoutMS) < 0)
            continue;
        // The reported length is clamped to 0 to 19 before it serves as an index, so the zero
        // lands inside the 20-byte array.
        reply[static_cast<size_t>(std::clamp(got, 0, kReadingReplyBytes))] = 0;
        std::vector<double> numbers;
        ParseNextTessaroBlock(reinterpret_cast<const char*>(reply.data()), &numbers);
        // A reply that parses to no number or to several is dropped like one that never came.
        if (numbers.size() == 1) {
            sum += numbers[0];
            ++readings;
        }
    }
    // The mean of the readings that arrived; a failed one would pull it towards 0.
    if (readings == 0)
        return;
    double mean = sum / static_cast<double>(readings);
    if (sensor->GetSensorIDName() == kSensorIDMotionDetector) {
        // The speed of sound follows the air temperature.
        const double celsius = GetCollectHost().GetTemperatureInCelsius();
        // The factor comes from the uncorrected mean, so it must be computed before the next line
        // changes it.
        const double k = mean * -0.001732063 - 0.000083022;
        // The whole right-hand side is subtracted, which adds 0.0489. A mean of 1.0 gives k =
        // -0.001815, so at 26.37 degrees the result is 1.0489 and at 20 degrees about 1.0373.
        mean -= (celsius - 26.37) * k - 0.0489;
    }
    *value = mean;
}

bool GKDXTessaroSource::QueryForLiveData(int32_t channel, double* value) {
    if (value == nullptr) {
        Assert(false, kReadingsFile, "QueryForLiveData", __LINE__, L"An out value");
        return false;
    }
    // A setting that is not finite or is below 1 falls back to 10 readings. 3.7 becomes 3 and 2500
    // becomes 1000, and the limit is applied before the cast so that a huge number cannot overflow
    // it.
    const double wanted = GetStringNumberByKey(L"IDSX_AVERAGE_9_COMMANDS_LIVEREADOUT", kDefaultLiveAverage);
    const int32_t count = std::isfinite(wanted) && wanted >= 1.0
                              ? static_cast<int32_t>(std::min(wanted, kMaxLiveAverage))
                              : static_cast<int32_t>(kDefaultLiveAverage);
    ReadChannelInputValue(channel, value, count);
    return std::isfinite(*value);
}

// NaN stands for a lock that timed out, for no record held and for a position out of range, so
// callers have to test for it before using the number. The lock is taken anew in each call, so two
// values read one after the other may come from different records.
double GKDXTessaroSource::GetLastStatusValue(size_t position) const {
    if (!OSTryLockMutex(fStatusLock, kStatusLockTries)) {
        Trace(L"ERROR!!! Timeout while waiting to lock status", kReadingsFile, "GetLastStatusValue",
              __LINE__);
        return std::numeric_limits<double>::quiet_NaN();
    }
    double value = std::numeric_limits<double>::quiet_NaN();
    if (fStatusRecord.size() == kTessaroStatusValues) {
        if (position < kTessaroStatusValues)
            value = fStatusRecord[position];
        else
            Assert(false, kReadingsFile, "GetLastStatusValue", __LINE__, L"A status position below 17");
    }
    OSUnlockMutex(fStatusLock);
    return value;
}

// Keeps the invariant that the held record is either complete or empty. A list of the wrong length
// clears the old record and still returns true. False means only that the lock timed out, and then
// the old record stays.
bool GKDXTessaroSource::SetLastStatusRecord(const std::vector<double>& values) {
    if (!OSTryLockMutex(fStatusLock, kStatusLockTries)) {
        Trace(L"Error trying to lock status", kReadingsFile, "SetLastStatusRecord", __LINE__);
        return false;
    }
    if (values.size() == kTessaroStatusValues)
        fStatusRecord = values;
    else
        fStatusRecord.clear();
    OSUnlockMutex(fStatusLock);
    return true;
}
