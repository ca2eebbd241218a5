// The end of a time-based run that the user (or the program) stops. A device may hand over its reading
// of a moment only later, up to one of its periods after it (the power meter reports a second after
// the moment it measured), while the others have read that moment already: the others stop first and
// hand over what they read, which fixes the last row; then the last row waits, within a bound, for the
// reading of each late device that is due in it by its own pace. Without the wait the run would end on
// a row without it.
#include "collect/brain/GKDXBrain.h"

#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GLongWork.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_RunEnd.cpp";
const wchar_t* const kTimeMatchTag = L"Time";
// The share of a pace a reading may come after its moment was due, and the longest wait whatever the
// pace.
constexpr double kLateShareOfPace = 0.5;
constexpr double kLongestWaitSeconds = 5.0;
// A device is due at a row from 0.9 of its pace after its last reading on (its readings jitter).
constexpr double kDueShareOfPace = 0.9;

// The brain's flag that a stop waits for the last row, for the wait's life.
class StAwaitingLastRow {
public:
    explicit StAwaitingLastRow(bool& flag) : fFlag(flag) { fFlag = true; }
    ~StAwaitingLastRow() { fFlag = false; }
    StAwaitingLastRow(const StAwaitingLastRow&) = delete;
    StAwaitingLastRow& operator=(const StAwaitingLastRow&) = delete;

private:
    bool& fFlag;
};

// One device the last row waits for: its columns, the time of its last reading, its pace.
struct SAwaited {
    GKDXSource* source = nullptr;
    std::vector<GColumn*> columns;
    double last = NAN;
    double pace = NAN; // in the run's time unit
};

double TimeAt(const GColumn* time, size_t row) {
    double value = NAN;
    return row < time->GetNumRows() && time->GetValue(static_cast<uint32_t>(row), value, true) ? value : NAN;
}

bool MeasuredAt(const std::vector<GColumn*>& columns, size_t row) {
    return std::any_of(columns.begin(), columns.end(), [row](const GColumn* column) {
        double value = NAN;
        return row < column->GetNumRows() && column->GetValue(static_cast<uint32_t>(row), value, true) &&
               std::isfinite(value);
    });
}

} // namespace

std::vector<uint32_t> GKDXBrain::AwaitLastRowReadings() {
    std::vector<uint32_t> stopped;
    GDataSet* latest = GetLatestDataSetPtr();
    const GColumn* time =
        latest != nullptr ? latest->GetColumn(latest->GetColumnIDFromMatchTag(kTimeMatchTag)) : nullptr;
    if (fCollectionRecord->m_collectionMode != GCollectionRecord::kModeTime || time == nullptr)
        return stopped;
    // The devices still collecting that hand their readings over late: every other one stops first
    // and hands over what it read, which fixes the run's last row.
    std::vector<GKDXSource*> late;
    for (GKDXSource* source : CollectingSources()) {
        const GKDXCollectHandler* handler = source->GetCollectHandler(0);
        if (handler != nullptr && handler->ReportsAfterItsMoment() && handler->IsCollecting() &&
            !handler->IsDone() && !source->IsTroubleReported() &&
            source->GetPortType() != GPortRef::kPortOffline)
            late.push_back(source);
    }
    if (late.empty())
        return stopped;
    for (GKDXSource* source : CollectingSources())
        if (std::find(late.begin(), late.end(), source) == late.end()) {
            source->KDXStopCollection();
            stopped.push_back(source->GetID());
        }
    for (GKDXSource* source : late)
        source->KDXProcessCollectedData();
    const double unitsPerSecond = ConvertSecondsToTimeUnits(1.0, fCollectionRecord->m_timeUnit);
    // Each device's last two readings give its pace; with fewer, the period its run was set up with.
    const auto measure = [&](GKDXSource* source) {
        SAwaited device;
        device.source = source;
        for (const GKDXSensor* sensor : GetSensorPtrVector(std::wstring(), source->GetID()))
            for (uint32_t id : sensor->GetColumnIDs())
                if (GColumn* column = latest->GetColumn(id))
                    device.columns.push_back(column);
        for (size_t r = time->GetNumRows(); r > 0 && std::isnan(device.pace); --r) {
            if (!MeasuredAt(device.columns, r - 1))
                continue;
            if (std::isnan(device.last))
                device.last = TimeAt(time, r - 1);
            else
                device.pace = device.last - TimeAt(time, r - 1);
        }
        if (!(device.pace > 0.0))
            device.pace = source->GetCollectHandler(0)->GetRealDeltaTOfRun() * unitsPerSecond;
        return device;
    };
    // Due at the last row: a device that has not read it, and whose next reading by its pace falls
    // there (one without a reading yet owes its first).
    const double end = time->GetNumRows() > 0 ? TimeAt(time, time->GetNumRows() - 1) : NAN;
    const auto isDue = [&](const SAwaited& device) {
        if (device.columns.empty() || !(device.pace > 0.0) || !std::isfinite(end))
            return false;
        if (std::isnan(device.last))
            return true;
        return device.last < end && end >= device.last + device.pace * kDueShareOfPace;
    };
    std::vector<SAwaited> awaited;
    for (GKDXSource* source : late)
        if (SAwaited device = measure(source); isDue(device))
            awaited.push_back(device);
    if (awaited.empty())
        return stopped;

    // Each waits at most half its pace past one pace from now: its reading of the last row's moment
    // comes one pace after the one before it at the latest.
    std::wstring names;
    double longest = 0.0;
    std::vector<double> bounds;
    for (const SAwaited& device : awaited) {
        const double seconds = std::min(kLongestWaitSeconds, device.pace / std::max(unitsPerSecond, 1e-12) *
                                                                 (1.0 + kLateShareOfPace));
        bounds.push_back(seconds);
        longest = std::max(longest, seconds);
        names += (names.empty() ? L"" : L", ") + device.source->GetSourceDescription(false);
    }
    Trace(L"The run's last row waits for " + names, kSourceFile, "AwaitLastRowReadings", __LINE__);
    // The user's commands and the queued messages wait meanwhile; the events are handled. A Cancel,
    // or quitting, ends the wait there.
    const StAwaitingLastRow awaiting(fAwaitingLastRow);
    GLongWork::SWaitOptions options;
    options.name = names;
    options.message = GetStringByKey(L"IDSX_WAITING_FOR_LAST_READINGS");
    options.expectedMS = static_cast<int32_t>(longest * 1000.0);
    options.ownWindowUnderAnother = false;
    const auto start = std::chrono::steady_clock::now();
    const size_t firstRow = time->GetNumRows() - 1;
    GLongWork::Wait(options, [&](GLongWork::Progress& progress, int32_t waitMS) {
        if (progress.IsCancelled())
            return true;
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (size_t i = awaited.size(); i > 0; --i) {
            SAwaited& device = awaited[i - 1];
            const GKDXCollectHandler* handler = device.source->GetCollectHandler(0);
            bool done = handler == nullptr || !handler->IsCollecting() || device.source->IsTroubleReported();
            if (!done) {
                device.source->KDXProcessCollectedData();
                for (size_t r = time->GetNumRows(); r > firstRow && !done; --r)
                    done =
                        MeasuredAt(device.columns, r - 1) && TimeAt(time, r - 1) >= end - device.pace / 10.0;
            }
            if (!done && waited >= bounds[i - 1]) {
                Trace(L"The run ends without the last reading of " +
                          device.source->GetSourceDescription(false),
                      kSourceFile, "AwaitLastRowReadings", __LINE__);
                done = true;
            }
            if (done) {
                awaited.erase(awaited.begin() + static_cast<std::ptrdiff_t>(i - 1));
                bounds.erase(bounds.begin() + static_cast<std::ptrdiff_t>(i - 1));
            }
        }
        if (awaited.empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMS));
        return false;
    });
    return stopped;
}
