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
    return op == 0 || (op >= 1001 && op <= 1005) || op == GKDXTessaroChannelCollector::kCountingInterfaceOp;
}

// A reported gate state as a whole number; false for one that is not a finite number in 32 bits.
bool StateAsInteger(double state, int64_t* out) {
    if (!std::isfinite(state) || state < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        state > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return false;
    *out = static_cast<int64_t>(state);
    return true;
}

} // namespace

GKDXTessaroChannelCollector::GKDXTessaroChannelCollector() : m_timeOffset(kNaN), m_lastPoint(kNaN) {}

void GKDXTessaroChannelCollector::Clear() {
    *this = GKDXTessaroChannelCollector();
}

void GKDXTessaroChannelCollector::AttachSensor(GKDXSensor* sensor) {
    m_sensor = sensor;
    m_ignore = false;
    m_sensorType = sensor != nullptr ? sensor->GetSensorType() : 0;
}

int32_t GKDXTessaroChannelCollector::GetChannelID() const {
    return m_valueColumn != nullptr ? m_valueColumn->m_channel : -1;
}

void GKDXTessaroChannelCollector::SetEventCount(uint32_t n) {
    m_eventCount = m_eventsMode ? n : n + 1;
}

void GKDXTessaroChannelCollector::SetTimeOffset(double x) {
    m_timeOffset = x;
    m_timeOffsetValid = std::isfinite(x);
}

bool GKDXTessaroChannelCollector::HasCalibration() const {
    return m_sensor != nullptr && m_sensor->GetCalibrationObject() != nullptr;
}

bool GKDXTessaroChannelCollector::IsCountingSensor() const {
    return m_sensor != nullptr && m_sensor->GetCalibrationInterfaceOp() == kCountingInterfaceOp;
}

void GKDXTessaroChannelCollector::ResetForCollect(bool countingOn, bool eventsMode, bool gateFlag) {
    if (m_sensor != nullptr)
        m_sensorType = m_sensor->GetSensorType();
    else if (GetChannelID() == 0)
        m_sensorType = kTimeCollectorType;
    m_errorSeen = false;
    if (m_sensorType == 0)
        return;
    m_countingOn = countingOn;
    m_eventsMode = eventsMode;
    m_gateFlag = gateFlag;
    m_eventCount = 0;
    m_pendulumMode = false;
    m_motionMode = false;
    m_timeOrigin = 0.0;
    Assert(m_valueColumn != nullptr, __FILE__, __func__, __LINE__,
           L"channel collector without a value record");
    if (IsCountingSensor()) {
        m_lastPoint = 0.0;
        m_eventCount = eventsMode ? 0 : 1;
    } else if (m_sensorType == kPhotogateType && m_sensor != nullptr) {
        const std::wstring calibration = m_sensor->GetCalibrationIDName();
        m_motionMode = eventsMode && calibration == kCalibrationIDPhotogateMotion;
        m_pendulumMode = calibration == kCalibrationIDPhotogatePendulum;
        m_lastPoint = kNaN;
    } else {
        m_lastPoint = kNaN;
    }
    m_valuesSaved = 0;
    m_timesSaved = 0;
    m_readingsToDrop = 0;
    m_firstEvent = true;
    m_lastEventTime = kNoEventTime;
    m_stateMask = 1;
}

bool GKDXTessaroChannelCollector::SavePoint(double* value, const double* second) {
    if (!Assert(value != nullptr, __FILE__, __func__, __LINE__, L"SavePoint without a value"))
        return false;
    if (m_ignore)
        return false;
    if (HasCalibration() && second == nullptr) {
        m_firstEvent = false;
        *value = m_sensor->CalibrateValue(*value);
    }
    if (m_readingsToDrop > 0) {
        --m_readingsToDrop;
        return false;
    }
    Assert(m_valueColumn != nullptr, __FILE__, __func__, __LINE__,
           L"channel collector without a value record");
    if (m_countingOn)
        ++m_valuesSaved;
    m_lastPoint = *value;
    if (second != nullptr) {
        Assert(m_timeColumn != nullptr, __FILE__, __func__, __LINE__,
               L"channel collector without a time record");
        if (m_countingOn)
            ++m_timesSaved;
        m_lastPoint = *second;
    }
    return true;
}

void GKDXTessaroChannelCollector::FilterStateChanges(std::vector<double>* states,
                                                     std::vector<double>* times) {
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
            m_errorSeen = true;
            continue;
        }
        const bool active = (state & m_stateMask) == 0;
        if (m_timeOffsetValid)
            time += m_timeOffset;
        const bool change = m_firstEvent || active != m_lastState;
        m_lastState = active;
        if (!change)
            continue;
        if (m_firstEvent && m_pendulumMode && !active)
            continue;
        if (m_firstEvent && m_motionMode)
            m_timeOrigin = time;
        outTimes.push_back(time - m_timeOrigin);
        outStates.push_back(active ? 1.0 : 0.0);
        m_lastEventTime = time;
        m_firstEvent = false;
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
    FilterStateChanges(states, times);
    std::vector<double> values;
    std::vector<double> eventTimes;
    if (HasCalibration()) {
        for (size_t i = 0; i < states->size(); ++i) {
            if ((*states)[i] != 1.0)
                continue;
            ++m_eventCount;
            values.push_back(m_sensor->CalibrateValue(static_cast<double>(m_eventCount)));
            eventTimes.push_back((*times)[i]);
        }
    }
    *states = std::move(values);
    *times = std::move(eventTimes);
}

void GKDXTessaroChannelCollector::ProcessPoints(std::vector<double>* values, std::vector<double>* times) {
    if (values == nullptr)
        return;
    if (times == nullptr) {
        if (!HasCalibration())
            return;
        for (double& value : *values)
            value = m_sensor->CalibrateValue(value);
        if (m_readingsToDrop > 0 && !values->empty()) {
            values->erase(values->begin());
            --m_readingsToDrop;
        }
        return;
    }
    if (IsCountingSensor()) {
        ProcessDigitalEventDriverData(values, times);
        return;
    }
    // The operation comes from the sensor map and the events from the interface: an operation that
    // yields no state changes leaves the events as they came, with a trace.
    const int32_t op = m_sensor != nullptr ? m_sensor->GetCalibrationInterfaceOp() : -1;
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
    if (m_ignore) {
        values->clear();
        if (times != nullptr)
            times->clear();
        return 0;
    }
    ProcessPoints(values, times);
    if (!Assert(m_valueColumn != nullptr, __FILE__, __func__, __LINE__,
                L"channel collector without a value record"))
        return static_cast<int32_t>(values->size());
    if (gateStateOnly && m_sensorType == kPhotogateType && !IsCountingSensor()) {
        m_lastPoint = m_lastState ? 1.0 : 0.0;
        m_valueColumn->m_values.push_back(m_lastPoint);
        return 0;
    }
    const int32_t count = static_cast<int32_t>(values->size());
    if (m_countingOn)
        m_valuesSaved += count;
    if (!values->empty())
        m_lastPoint = values->back();
    if (times == nullptr || times->empty() || (IsCountingSensor() && m_eventsMode && !m_gateFlag))
        return count;
    Assert(m_timeColumn != nullptr, __FILE__, __func__, __LINE__, L"channel collector without a time record");
    if (m_countingOn)
        m_timesSaved += static_cast<int32_t>(times->size());
    m_lastPoint = times->back();
    return count;
}
