// The older interface's per-channel collector: readings, the state-change filter and event counting.
#include "collect/multichannel/GKDXTessaroChannelCollector.h"

#include "collect/framework/SSharedColumnData.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kPhotogateType = 7;
constexpr double kNoEventTime = -999.999;

// The interface operations whose events are state changes.
bool IsStateChangeOperation(int32_t op) {
    // The -1 that ProcessPoints uses for a missing sensor matches none of these, so such events
    // count as no state changes.
    return op == 0 || (op >= 1001 && op <= 1005) || op == GKDXTessaroChannelCollector::kCountingInterfaceOp;
}

// A reported gate state as a whole number; false for one that is not a finite number in 32 bits.
bool StateAsInteger(double state, int64_t* out) {
    // The range must be tested before the cast, because converting a double that does not fit the
    // integer type is undefined in C++. A fraction is cut off: 1.9 becomes 1.
    if (!std::isfinite(state) || state < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        state > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return false;
    *out = static_cast<int64_t>(state);
    return true;
}

} // namespace

GKDXTessaroChannelCollector::GKDXTessaroChannelCollector() : fTimeOffset(kNaN), fLastPoint(kNaN) {}

// Assigning a fresh object covers each member through its initialiser, the time unit and time
// offset included. The sensor and the records are plain pointers, so they are only let go, not
// deleted.
void GKDXTessaroChannelCollector::Clear() {
    *this = GKDXTessaroChannelCollector();
}

// Without a sensor the type becomes 0, which ResetForCollect takes as a channel not in use, unless
// its value record is on channel 0.
void GKDXTessaroChannelCollector::AttachSensor(GKDXSensor* sensor) {
    fSensor = sensor;
    fIgnore = false;
    fSensorType = sensor != nullptr ? sensor->GetSensorType() : 0;
}

int32_t GKDXTessaroChannelCollector::GetChannelID() const {
    return fValueColumn != nullptr ? fValueColumn->m_channel : -1;
}

// Reads fEventsMode, so it belongs after ResetForCollect, which sets that mode and overwrites the
// count. With n = 5 the count becomes 5 in an events run and 6 otherwise, in step with the
// starting counts of 0 and 1.
void GKDXTessaroChannelCollector::SetEventCount(uint32_t n) {
    fEventCount = fEventsMode ? n : n + 1;
}

// A NaN or an infinity switches the offset off. The offset outlives ResetForCollect, which does
// not clear it.
void GKDXTessaroChannelCollector::SetTimeOffset(double x) {
    fTimeOffset = x;
    fTimeOffsetValid = std::isfinite(x);
}

bool GKDXTessaroChannelCollector::HasCalibration() const {
    return fSensor != nullptr && fSensor->GetCalibrationObject() != nullptr;
}

bool GKDXTessaroChannelCollector::IsCountingSensor() const {
    return fSensor != nullptr && fSensor->GetCalibrationInterfaceOp() == kCountingInterfaceOp;
}

void GKDXTessaroChannelCollector::ResetForCollect(bool countingOn, bool eventsMode, bool gateFlag) {
    // Without a sensor, only a value record on channel 0 makes this the time collector. In other
    // cases the type given through SetSensorType stands.
    if (fSensor != nullptr)
        fSensorType = fSensor->GetSensorType();
    else if (GetChannelID() == 0)
        fSensorType = kTimeCollectorType;
    fErrorSeen = false;
    // A channel without a type leaves here with its counts and modes as they were; only the error
    // flag has been cleared.
    if (fSensorType == 0)
        return;
    fCountingOn = countingOn;
    fEventsMode = eventsMode;
    fGateFlag = gateFlag;
    fEventCount = 0;
    fPendulumMode = false;
    fMotionMode = false;
    fTimeOrigin = 0.0;
    Assert(fValueColumn != nullptr, __FILE__, __func__, __LINE__,
           L"channel collector without a value record");
    // Tested before the photogate type, so a photogate whose calibration counts events is handled
    // as a counting sensor, with the motion and pendulum modes off.
    if (IsCountingSensor()) {
        fLastPoint = 0.0;
        fEventCount = eventsMode ? 0 : 1;
    } else if (fSensorType == kPhotogateType && fSensor != nullptr) {
        const std::wstring calibration = fSensor->GetCalibrationIDName();
        fMotionMode = eventsMode && calibration == kCalibrationIDPhotogateMotion;
        fPendulumMode = calibration == kCalibrationIDPhotogatePendulum;
        fLastPoint = kNaN;
    } else {
        fLastPoint = kNaN;
    }
    fValuesSaved = 0;
    fTimesSaved = 0;
    fReadingsToDrop = 0;
    // Makes the filter take the first usable event as a change, whatever fLastState still holds
    // from an earlier run.
    fFirstEvent = true;
    fLastEventTime = kNoEventTime;
    fStateMask = 1;
}

bool GKDXTessaroChannelCollector::SavePoint(double* value, const double* second) {
    if (!Assert(value != nullptr, __FILE__, __func__, __LINE__, L"SavePoint without a value"))
        return false;
    if (fIgnore)
        return false;
    // With a second value, the first is passed on uncalibrated.
    if (HasCalibration() && second == nullptr) {
        fFirstEvent = false;
        *value = fSensor->CalibrateValue(*value);
    }
    // Comes after the calibration, so *value has already been changed when a reading is dropped
    // and false is returned. A dropped reading enters neither the counts nor the last point.
    if (fReadingsToDrop > 0) {
        --fReadingsToDrop;
        return false;
    }
    Assert(fValueColumn != nullptr, __FILE__, __func__, __LINE__,
           L"channel collector without a value record");
    if (fCountingOn)
        ++fValuesSaved;
    fLastPoint = *value;
    if (second != nullptr) {
        Assert(fTimeColumn != nullptr, __FILE__, __func__, __LINE__,
               L"channel collector without a time record");
        if (fCountingOn)
            ++fTimesSaved;
        // The second value replaces the first as the last point, so GetLastPoint then answers the
        // second.
        fLastPoint = *second;
    }
    return true;
}

void GKDXTessaroChannelCollector::FilterStateChanges(std::vector<double>* states,
                                                     std::vector<double>* times) {
    // Entries beyond the shorter list have no partner. They disappear when both lists are replaced
    // by lists of equal length at the end.
    const size_t count = std::min(states->size(), times->size());
    std::vector<double> outStates;
    std::vector<double> outTimes;
    outStates.reserve(count);
    outTimes.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        double time = (*times)[i];
        int64_t state = 0;
        // A time or a state the interface did not report as a number spoils only its own event.
        if (!std::isfinite(time) || !StateAsInteger((*states)[i], &state)) {
            fErrorSeen = true;
            continue;
        }
        // A clear mask bit means active. With the mask at 1, state 0 comes out as 1.0 and state 1
        // as 0.0.
        const bool active = (state & fStateMask) == 0;
        if (fTimeOffsetValid)
            time += fTimeOffset;
        // The first event has no predecessor and counts as a change. After it, active, active,
        // inactive keeps only the first and the third.
        const bool change = fFirstEvent || active != fLastState;
        fLastState = active;
        if (!change)
            continue;
        // Leaves fFirstEvent set, so a pendulum's record opens with an active state: raw states 1,
        // 0, 1 come out as 1.0, 0.0.
        if (fFirstEvent && fPendulumMode && !active)
            continue;
        // The origin is the first kept event's time with the offset already added. Events at 2.5
        // and 2.75 come out as 0 and 0.25. In the other modes the origin stays 0.
        if (fFirstEvent && fMotionMode)
            fTimeOrigin = time;
        outTimes.push_back(time - fTimeOrigin);
        outStates.push_back(active ? 1.0 : 0.0);
        fLastEventTime = time;
        fFirstEvent = false;
    }
    *states = std::move(outStates);
    *times = std::move(outTimes);
}

void GKDXTessaroChannelCollector::ProcessDigitalEventDriverData(std::vector<double>* states,
                                                                std::vector<double>* times) {
    if (!Assert(states != nullptr && times != nullptr, __FILE__, __func__, __LINE__, L"event lists missing"))
        return;
    if (states->size() != times->size())
        Trace(L"Digital events: states and times differ in length; the shorter list counts", __FILE__,
              __func__, __LINE__);
    // From here both lists have the same length and the states are exactly 1.0 or 0.0, so one
    // index serves both and the exact comparison below holds.
    FilterStateChanges(states, times);
    std::vector<double> values;
    std::vector<double> eventTimes;
    if (HasCalibration()) {
        for (size_t i = 0; i < states->size(); ++i) {
            if ((*states)[i] != 1.0)
                continue;
            // The count goes up before it is calibrated. In an events run the first active event
            // is therefore number 1; otherwise counting starts from 1 and that event is number 2.
            ++fEventCount;
            values.push_back(fSensor->CalibrateValue(static_cast<double>(fEventCount)));
            eventTimes.push_back((*times)[i]);
        }
    }
    *states = std::move(values);
    *times = std::move(eventTimes);
}

void GKDXTessaroChannelCollector::ProcessPoints(std::vector<double>* values, std::vector<double>* times) {
    if (values == nullptr)
        return;
    // No time list means analog readings, which need calibration but no state filter.
    if (times == nullptr) {
        if (!HasCalibration())
            return;
        for (double& value : *values)
            value = fSensor->CalibrateValue(value);
        // One call drops at most the first reading, so three pending drops are spread over three
        // lists that are not empty.
        if (fReadingsToDrop > 0 && !values->empty()) {
            values->erase(values->begin());
            --fReadingsToDrop;
        }
        return;
    }
    // Counting sensors go first because the counting operation also passes the state-change test
    // below, which would leave bare states instead of calibrated counts.
    if (IsCountingSensor()) {
        ProcessDigitalEventDriverData(values, times);
        return;
    }
    // The operation comes from the sensor map and the events from the interface: an operation that
    // yields no state changes leaves the events as they came, with a trace.
    const int32_t op = fSensor != nullptr ? fSensor->GetCalibrationInterfaceOp() : -1;
    if (!IsStateChangeOperation(op)) {
        Trace(L"Digital events for a calibration whose interface operation " + std::to_wstring(op) +
                  L" yields no state changes; left unprocessed",
              __FILE__, __func__, __LINE__);
        return;
    }
    FilterStateChanges(values, times);
}

int32_t GKDXTessaroChannelCollector::SavePoints(bool gateStateOnly, std::vector<double>* values,
                                                std::vector<double>* times) {
    if (!Assert(values != nullptr, __FILE__, __func__, __LINE__, L"SavePoints without a value list"))
        return 0;
    // Emptying the lists keeps a caller from storing the points, and the counts and the last point
    // stay as they were.
    if (fIgnore) {
        values->clear();
        if (times != nullptr)
            times->clear();
        return 0;
    }
    ProcessPoints(values, times);
    if (!Assert(fValueColumn != nullptr, __FILE__, __func__, __LINE__,
                L"channel collector without a value record"))
        return static_cast<int32_t>(values->size());
    // The state is written straight into the value record, and 0 tells the caller that there are
    // no points to store. The events were still filtered above, which is what brings fLastState up
    // to date.
    if (gateStateOnly && fSensorType == kPhotogateType && !IsCountingSensor()) {
        fLastPoint = fLastState ? 1.0 : 0.0;
        fValueColumn->m_values.push_back(fLastPoint);
        return 0;
    }
    const int32_t count = static_cast<int32_t>(values->size());
    if (fCountingOn)
        fValuesSaved += count;
    if (!values->empty())
        fLastPoint = values->back();
    // For a counting sensor in an events run without the gate flag, the times are not counted and
    // the last point stays the last value. Otherwise the last time replaces it below.
    if (times == nullptr || times->empty() || (IsCountingSensor() && fEventsMode && !fGateFlag))
        return count;
    Assert(fTimeColumn != nullptr, __FILE__, __func__, __LINE__, L"channel collector without a time record");
    if (fCountingOn)
        fTimesSaved += static_cast<int32_t>(times->size());
    fLastPoint = times->back();
    return count;
}
