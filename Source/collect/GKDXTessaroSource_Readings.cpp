// The older interface's channel readings (live values) and the last status record.
#include "collect/GKDXTessaroSource.h"

#include "collect/GCollectHost.h"
#include "collect/GKDXBrain.h"
#include "collect/GKDXSensor.h"
#include "collect/KDXSensorIDNames.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <array>
#include <cmath>
#include <limits>

namespace {
// Reads live channel values from the interface and keeps its last status record. QueryForLiveData
// chooses how many readings to average and ReadChannelInputValue sends one command per reading,
// waits for the reply and parses it. The status record is shared through fStatusLock, which its
// reader and its writer each take with a limited number of tries.
const char* const kReadingsFile = "GKDXTessaroSource_Readings";
// A single reading's reply: one block of one number in the interface's fixed width.
constexpr int32_t kReadingReplyBytes = 19;
constexpr int32_t kReadingReplyTimeoutMS = 500;
constexpr int32_t kReadingChecks = 6;
constexpr int32_t kReadingCheckSleepMS = 50;
constexpr int32_t kStatusLockTries = 10000;
constexpr double kDefaultLiveAverage = 10.0;
// Readings averaged for a live value are bounded: each takes a command and a reply.
constexpr double kMaxLiveAverage = 1000.0;
} // namespace

void GKDXTessaroSource::ReadChannelInputValue(int32_t channel, double* value, int32_t count) {
    // The count is the divisor of the mean further down, so it must be above 0.
    if (value == nullptr || count <= 0) {
        Assert(false, kReadingsFile, "ReadChannelInputValue", __LINE__, L"An out value and a count above 0");
        return;
    }
    *value = 0.0;
    const GKDXBrain* brain = FindKDXBrain();
    const GKDXSensor* sensor = brain != nullptr ? brain->GetSensorForChannelIndex(GetID(), channel) : nullptr;
    // Offline, with the device closed or with no sensor on the channel, no command is sent and the
    // result stays 0.
    if (GetPortType() == GPortRef::kPortOffline || !IsDeviceOpen() || sensor == nullptr)
        return;
    const std::string command = MakeReadChannelCommand(channel);
    double sum = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        // Bytes left from an earlier reply would otherwise be counted and parsed as this reading's
        // answer.
        if (GDeviceIO* device = GetDeviceIO())
            device->ClearIO();
        KDXCommandToInterface(command, GetCommandPause());
        int32_t waiting = KDXBytesAvailableFromInterface();
        // One check has been made already, so at most five more follow: a silent interface costs
        // 250 ms of sleep per reading, on top of the command pause.
        for (int32_t check = 1; check < kReadingChecks && waiting < kReadingReplyBytes; ++check) {
            OSSleepMilliseconds(kReadingCheckSleepMS);
            waiting = KDXBytesAvailableFromInterface();
        }
        if (waiting < kReadingReplyBytes)
            continue;
        std::array<uint8_t, kReadingReplyBytes + 1> reply{};
        int32_t got = kReadingReplyBytes;
        if (KDXRawBytesFromInterface(reply.data(), &got, kReadingReplyBytes, kReadingReplyTimeoutMS) < 0)
            continue;
        // The parser takes C text, so the reply is ended with a zero. The buffer has one byte more
        // than a reply, and the clamp keeps the index within 0 to 19.
        reply[static_cast<size_t>(std::clamp(got, 0, kReadingReplyBytes))] = 0;
        std::vector<double> numbers;
        // A block that does not hold exactly one number adds nothing to the sum.
        ParseNextTessaroBlock(reinterpret_cast<const char*>(reply.data()), &numbers);
        if (numbers.size() == 1)
            sum += numbers[0];
    }
    double mean = sum / static_cast<double>(count);
    if (sensor->GetSensorIDName() == kSensorIDMotionDetector) {
        // The speed of sound follows the air temperature.
        const double celsius = GetCollectHost().GetTemperatureInCelsius();
        // The correction grows with the reading and with the distance from 26.37 degrees. A mean
        // of 1.0 becomes 1.0489 at 26.37 degrees, and about 1.0671 at 36.37, where k is -0.001815.
        const double k = mean * -0.001732063 - 0.000083022;
        mean -= (celsius - 26.37) * k - 0.0489;
    }
    *value = mean;
}

bool GKDXTessaroSource::QueryForLiveData(int32_t channel, double* value) {
    if (value == nullptr) {
        Assert(false, kReadingsFile, "QueryForLiveData", __LINE__, L"An out value");
        return false;
    }
    const double wanted = GetStringNumberByKey(L"IDSX_AVERAGE_9_COMMANDS_LIVEREADOUT", kDefaultLiveAverage);
    // Fractions are cut off: 2.7 gives 2 readings and 5000 gives 1000. NaN, infinity or anything
    // below 1 falls back to 10, which also keeps the cast to an integer within range.
    const int32_t count = std::isfinite(wanted) && wanted >= 1.0
                              ? static_cast<int32_t>(std::min(wanted, kMaxLiveAverage))
                              : static_cast<int32_t>(kDefaultLiveAverage);
    ReadChannelInputValue(channel, value, count);
    return std::isfinite(*value);
}

double GKDXTessaroSource::GetLastStatusValue(size_t position) const {
    if (!OSTryLockMutex(fStatusLock, kStatusLockTries)) {
        Trace(L"ERROR!!! Timeout while waiting to lock status", kReadingsFile, "GetLastStatusValue",
              __LINE__);
        // The lock was not obtained, so this path must not unlock it.
        return std::numeric_limits<double>::quiet_NaN();
    }
    double value = std::numeric_limits<double>::quiet_NaN();
    // An empty record, as after a rejected one, gives NaN without a report. A position past the
    // end of a full record is reported as a caller's error.
    if (fStatusRecord.size() == kTessaroStatusValues) {
        if (position < kTessaroStatusValues)
            value = fStatusRecord[position];
        else
            Assert(false, kReadingsFile, "GetLastStatusValue", __LINE__, L"A status position below 17");
    }
    OSUnlockMutex(fStatusLock);
    return value;
}

bool GKDXTessaroSource::SetLastStatusRecord(const std::vector<double>& values) {
    if (!OSTryLockMutex(fStatusLock, kStatusLockTries)) {
        Trace(L"Error trying to lock status", kReadingsFile, "SetLastStatusRecord", __LINE__);
        return false;
    }
    // A record of the wrong length wipes the held one, so readers get NaN instead of old values.
    // The result is still true, as it tells only that the lock was obtained.
    if (values.size() == kTessaroStatusValues)
        fStatusRecord = values;
    else
        fStatusRecord.clear();
    OSUnlockMutex(fStatusLock);
    return true;
}
