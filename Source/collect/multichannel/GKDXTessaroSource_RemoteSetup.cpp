// The older interface's stand-alone logging set-up: the settings fitted to what it stores, the checks
// and notices before a set-up, the description of the run and the commands that set it up.
#include "collect/multichannel/GKDXTessaroSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GTessaroSensorCommands.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {
const char* const kSetupFile = "GKDXTessaroSource_RemoteSetup";
// Samples the interface stores, all channels together.
constexpr uint32_t kMemoryLimit = 12287;
// Runs with a shorter period than this are held to the memory limit in ValidateSettings.
// GetShortestSamplePeriod stops at the same value.
constexpr double kFastLimit = 0.004;
constexpr double kRemoteMinimum = 0.0001;
constexpr double kWarmUpCommand = 102;
constexpr double kSamplingCommand = 3;
// The event runs: one sample per event, the event trigger.
constexpr double kEventRunSamples = 99;
constexpr double kEventTrigger = 6;

// Without a brain the list is empty, so callers handle that case and the case of no suitable
// sensor in the same way.
std::vector<GKDXSensor*> RemoteCapableSensors(const GKDXTessaroSource& source) {
    const GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr ? brain->GetSensorPtrVector(GKDXBrain::kSensorsRemoteSupported, source.GetID())
                            : std::vector<GKDXSensor*>{};
}

std::wstring Replace(const std::wstring& text, const wchar_t* subKey, const std::wstring& value) {
    return ReplaceAllInString(text, GetStringByKey(subKey), value);
}

// A count as a decimal integer (beyond 32 bits as well).
std::wstring CountText(uint64_t value) {
    // UnsignedLongToString takes 32 bits, so a larger count goes another way instead of being cut.
    return value <= std::numeric_limits<uint32_t>::max() ? UnsignedLongToString(static_cast<uint32_t>(value))
                                                         : std::to_wstring(value);
}

// The samples of a length at a period, truncated; saturating, 0 for a ratio that is no number.
uint64_t WholeSamples(double length, double period) {
    // 10 s at 0.003 s gives 3333 samples. A period of 0 gives infinity and so the largest count,
    // while 0 / 0 is NaN and gives 0.
    const double n = std::trunc(length / period);
    if (!(n >= 0.0))
        return 0;
    // As a double this constant is rounded up to 2^64, so the comparison also catches the first
    // value that the cast could not hold.
    if (n >= 18446744073709551615.0)
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(n);
}

uint64_t SaturatingProduct(uint64_t a, uint64_t b) {
    // The overflow is detected by dividing before multiplying, and the test for zero protects that
    // division.
    if (a != 0 && b > std::numeric_limits<uint64_t>::max() / a)
        return std::numeric_limits<uint64_t>::max();
    return a * b;
}
} // namespace

// The larger of the time between samples and the shortest period the run's length allows.
static double EffectivePeriod(const GKDXTessaroSource& source, const GCollectionRecord& record) {
    // The point check, the description and the sampling command all take their period from here,
    // so the user is told the same rate that is sent. A wanted 0.001 s with a shortest period of
    // 0.002 s gives 0.002 s.
    return std::max(record.m_deltaT,
                    source.GetShortestSamplePeriod(record.m_maxDuration, record.m_bSampleAtZero,
                                                   record.m_bTriggerEnabled));
}

// Changes the collection record itself. The period is raised first, because the memory test
// depends on it, then the duration is cut if need be. The sample count follows from both, and the
// collect handler is created last so that it is built after these changes.
void GKDXTessaroSource::ValidateSettings() {
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return;
    GCollectionRecord& record = brain->GetCollectionRecord();
    const double shortest =
        GetShortestSamplePeriod(record.m_maxDuration, record.m_bSampleAtZero, record.m_bTriggerEnabled);
    if (shortest > record.m_deltaT)
        record.SetDeltaT(shortest);
    Assert(record.m_deltaT > 0.0, kSetupFile, "ValidateSettings", __LINE__,
           L"A time between samples above 0");

    // A fast run is stored in the interface: its samples of all channels must fit.
    const size_t channels = brain->GetSensorPtrVector(GKDXBrain::kSensorsAnalogInputOrMotion, GetID()).size();
    // At 0.004 s and above the memory limit is not applied. The test for zero channels protects
    // the division below.
    if (record.m_deltaT < kFastLimit && channels != 0) {
        // Three channels leave 4095 samples each. A run of 5000 samples over 10 s is then cut to
        // 4094 * 10 / 5000 = 8.188 s.
        const uint32_t most = kMemoryLimit / static_cast<uint32_t>(channels);
        if (record.m_numSamples > most)
            record.SetMaxDuration(static_cast<double>(most - 1) * record.m_maxDuration /
                                  static_cast<double>(record.m_numSamples));
    }
    record.CalculateNumSamples();
    KDXCreateCollectHandler();
}

// Goes through the checks from the hardest to the mildest: conditions that rule out a set-up, then
// questions the user can answer with no, then mere notices. The first refusal ends it, so at most
// one reason is shown. It opens dialogs, which is why DoRemoteSetup keeps it out of its exchange
// off the GUI thread.
bool GKDXTessaroSource::IsRemoteSetupOK() const {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return false;
    const GCollectionRecord& record = brain->GetCollectionRecord();
    const std::vector<GKDXSensor*> sensors = RemoteCapableSensors(*this);
    if (sensors.empty()) {
        MessageBox(GetStringByKey(L"IDSX_NO_REMOTE_SENSORS_CONNECTED"));
        return false;
    }
    const int32_t mode = record.m_collectionMode;
    const bool selectedEvents = mode == GCollectionRecord::kModeSelectedEvents;
    // Only time-based runs and selected events can be logged, and selected events only when they
    // do not use time.
    if ((mode != GCollectionRecord::kModeTime && !selectedEvents) ||
        (selectedEvents && record.m_bSelectedEventUseTime)) {
        MessageBox(GetStringByKey(L"IDSX_COLLECT_NOT_TIME_BASED_OR_SELECTED_EVENTS"));
        return false;
    }
    // The negated comparison also refuses a period that is NaN.
    if (!(record.m_deltaT >= kRemoteMinimum)) {
        MessageBox(GetStringByKey(L"IDSX_TESSARO_REMOTE_TOO_FAST"));
        return false;
    }
    // In 64 bits: a long run at a short period must not wrap round to a small total.
    const uint64_t total =
        SaturatingProduct(WholeSamples(record.m_maxDuration, EffectivePeriod(*this, record)), sensors.size());
    // 2500 s at 0.5 s are 5000 samples. Two sensors make 10000 and fit, three make 15000 and are
    // refused.
    if (total > kMemoryLimit) {
        std::wstring text = GetStringByKey(L"IDSX_TOO_MANY_REMOTE_POINTS");
        text = Replace(text, L"IDSX_TOO_MANY_REMOTE_POINTS_TOTAL", CountText(total));
        text = Replace(text, L"IDSX_TOO_MANY_REMOTE_POINTS_MAX", CountText(kMemoryLimit));
        MessageBox(text);
        return false;
    }
    // The status request refreshes the held record; the source's settings stay as they were.
    if (!const_cast<GKDXTessaroSource*>(this)->IsBatteryStatusOK() &&
        !YesNo(GetStringByKey(L"IDSX_BAD_BATTERY_IN_REMOTE_SETUP")))
        return false;
    // Averaging does not stop the set-up by itself, as the user may go on without it.
    if (selectedEvents && record.m_bSEAverageData &&
        !YesNo(Replace(GetStringByKey(L"IDSX_NO_AVERAGE_ON_REMOTE"), L"IDSX_NO_AVERAGE_ON_REMOTE_SUB",
                       GetStringByKey(L"IDSX_DATA_COLLECT_AVERAGE_DATA_SECONDS"))))
        return false;

    const GKDXSensor* longest = nullptr;
    double longestTime = 0.0;
    // Finds the sensor with the longest warm-up. Of several equal ones the first is named, and
    // when no warm-up is above 0 no notice appears.
    for (const GKDXSensor* sensor : sensors) {
        const double warmUp = sensor->GetSensorRecord().m_WarmUpTime;
        if (warmUp > longestTime) {
            longestTime = warmUp;
            longest = sensor;
        }
    }
    if (longest != nullptr) {
        std::wstring text = GetStringByKey(HasOlderRemoteFirmware() ? L"IDSX_LONG_WARMUP_WARNING"
                                                                    : L"IDSX_LONG_WARMUP_WARNING_NEWER");
        text = Replace(text, L"IDSX_WARMUPTIME_SUB", FormatNumber(longestTime, 3, 0));
        text = Replace(text, L"IDSX_WARMUP_SENSOR_SUB", longest->GetSensorRecord().m_LocalName);
        MessageBox(text);
    }
    // This is only a notice, and the set-up still goes ahead.
    if (mode == GCollectionRecord::kModeTime && record.m_bTriggerEnabled)
        MessageBox(GetStringByKey(L"IDSX_CANT_DO_REMOTE_TRIGGER"));
    return true;
}

// Begins with the text for a missing description and replaces it once the run is known to be
// time-based. Event runs and a missing brain therefore return that first text.
std::wstring GKDXTessaroSource::GetDescriptionForRemoteSettings() const {
    std::wstring description = GetStringByKey(L"IDSX_NO_REMOTE_DESCRIPTION");
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return description;
    const GCollectionRecord& record = brain->GetCollectionRecord();
    if (IsEventsCollectionMode(record))
        return description;

    const int32_t unit = record.m_timeUnit;
    // The rate is the inverse of the period in the user's unit. 0.5 s shown in minutes is 1/120 of
    // a minute, which gives 120 samples per minute.
    const double period = ConvertSecondsToTimeUnits(EffectivePeriod(*this, record), unit);
    Assert(period != 0.0, kSetupFile, "GetDescriptionForRemoteSettings", __LINE__, L"A period above 0");
    std::wstring rate = GetStringByKey(L"IDSX_REMOTE_RATE");
    rate = ReplaceCountInString(rate, GetStringByKey(L"IDSX_REMOTE_RATE_SUB1"),
                                FormatNumber(1.0 / period, 3, 0));
    rate = Replace(rate, L"IDSX_REMOTE_RATE_SUB2", GetTimeUnitsString(unit, false, false));
    description = rate + L"\n";

    std::wstring duration = GetStringByKey(L"IDSX_REMOTE_DURATION");
    duration = Replace(duration, L"IDSX_REMOTE_DURATION_SUB1",
                       FormatNumber(ConvertSecondsToTimeUnits(record.m_maxDuration, unit), 3, 0));
    duration = Replace(duration, L"IDSX_REMOTE_DURATION_SUB2", GetTimeUnitsString(unit, false, true));
    description += duration + L"\n";

    const size_t sensors = RemoteCapableSensors(*this).size();
    // Without a remote-capable sensor there is nothing to count.
    if (!Assert(sensors != 0, kSetupFile, "GetDescriptionForRemoteSettings", __LINE__,
                L"A remote-capable sensor"))
        return description;
    // The inner limit on the sensor count keeps the divisor within 32 bits and the quotient at 1
    // or more. With two sensors and 8000 samples wanted, the text says 6143 per sensor and 12287
    // in total.
    const uint64_t samples = std::min<uint64_t>(
        kMemoryLimit / static_cast<uint32_t>(std::min<size_t>(sensors, kMemoryLimit)), record.m_numSamples);
    description += Replace(GetStringByKey(L"IDSX_REMOTE_SAMPLESTOCOLLECT"),
                           L"IDSX_REMOTE_SAMPLESTOCOLLECT_SUB", CountText(samples)) +
                   L"\n";
    const uint64_t total = std::min<uint64_t>(kMemoryLimit, SaturatingProduct(sensors, record.m_numSamples));
    description += Replace(GetStringByKey(L"IDSX_REMOTE_TOTALDATAPOINTS"), L"IDSX_REMOTE_TOTALDATAPOINTS_SUB",
                           CountText(total)) +
                   L"\n";
    return description;
}

// Checks that the interface is free, open and has sensors to log, and collects the sensors and
// column descriptions before the exchange begins. The user's consent is not asked for here; that
// is the part of IsRemoteSetupOK.
bool GKDXTessaroSource::DoRemoteSetup() {
    if (IsCollecting() || AreLiveReadoutsOn())
        return false;
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return false;
    const std::vector<GKDXSensor*> sensors = RemoteCapableSensors(*this);
    const GDeviceIO* device = GetDeviceIO();
    if (GetPortType() == GPortRef::kPortOffline || device == nullptr || !device->IsOpen() || sensors.empty())
        return false;
    const std::vector<SRemoteColumnInfo> columns = GetRemoteColumnInformation();
    const GCollectionRecord& record = brain->GetCollectionRecord();
    // An interface on a serial line takes its time-outs when it does not answer: the set-up is sent
    // off the GUI thread.
    auto send = [&]() -> int32_t { return SendRemoteSetup(sensors, columns, record) ? 0 : -1; };
    // The lambda refers to locals of this method, and the result returned here is that of the
    // finished exchange, so they outlive their use.
    return RunOffGUIThread(send, kRemoteSetupExpectedMS) == 0;
}

// Sends the set-up in a fixed order: connection test, wake-up, reset, power, column archive,
// sensors, warm-up and finally the sampling command. Stops at the first checked step that fails.
// It waits for the interface and is meant to run inside the exchange that DoRemoteSetup starts.
bool GKDXTessaroSource::SendRemoteSetup(const std::vector<GKDXSensor*>& sensors,
                                        const std::vector<SRemoteColumnInfo>& columns,
                                        const GCollectionRecord& record) {
    if (KDXTestConnection() != 0)
        return false;
    SendBareCommand();
    ResetInterface();
    PowerAlwaysOn();
    // The archive is what DoRetrieveRemoteData later reads back to name the columns and to learn
    // whether sampling began at zero.
    if (ArchiveRemoteColumnInformation(columns) != 0)
        return false;

    const int32_t pause = GetCommandPause();
    double warmUp = 0.0;
    for (const GKDXSensor* sensor : sensors) {
        int32_t result = KDXCommandToInterface(MakeRemoteSetupCommandForSensor(sensor), pause);
        // The equation is sent only if the channel's set-up command was accepted, and a failure of
        // either ends the whole set-up.
        if (result == 0)
            result = KDXCommandToInterface(MakeRemoteEquationCommandForSensor(sensor), pause);
        if (result != 0)
            return false;
        const double sensorWarmUp = sensor->GetSensorRecord().m_WarmUpTime;
        if (sensorWarmUp > warmUp)
            warmUp = sensorWarmUp;
    }
    // One warm-up time serves all sensors, so the longest is sent: warm-ups of 0, 5 and 30 give
    // the values 102 and 30.
    if (KDXCommandToInterface(MakeTessaroCommand({kWarmUpCommand, warmUp}), pause) != 0)
        return false;

    std::vector<double> sampling{kSamplingCommand};
    if (record.m_collectionMode == GCollectionRecord::kModeTime) {
        const double perSensor = static_cast<double>(kMemoryLimit) / static_cast<double>(sensors.size());
        // Two sensors with 1000 samples wanted at 0.5 s give the values 3, 0.5, 1000 and 1. A
        // larger count is limited to the sensor's share of the memory.
        sampling = {kSamplingCommand, EffectivePeriod(*this, record),
                    std::min(static_cast<double>(record.m_numSamples), perSensor), 1};
    } else if (IsEventsCollectionMode(record)) {
        // The last value is the event trigger that DoRetrieveRemoteData looks for in the status
        // when it decides to number the points instead of timing them.
        sampling = {kSamplingCommand, 1, kEventRunSamples, kEventTrigger};
    }
    return KDXCommandToInterface(MakeTessaroCommand(sampling), pause) == 0;
}
