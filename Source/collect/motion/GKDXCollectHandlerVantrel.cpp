// The motion detector's collect handler: its settings, and the retrieval pass in its computer-paced
// and device-paced forms.
#include "collect/motion/GKDXCollectHandlerVantrel.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/motion/GKDXVantrelSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSThreads.h"
#include "devices/GDeviceIO.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {
const char* const kSourceFile = "GKDXCollectHandlerVantrel";
constexpr double kDefaultThreshold = 1.0;
constexpr double kDefaultTriggerCheckDelay = 2.0;
// The most values one pass hands on (ReadRawMeasurements gives no more at a time).
constexpr size_t kMostPerPass = GKDXCollectHandlerZandleBase::kBatchSamples;

std::wstring Hex(uint8_t byte) {
    wchar_t text[4] = {};
    std::swprintf(text, 4, L"%x", static_cast<unsigned>(byte));
    return text;
}
} // namespace

GKDXCollectHandlerVantrel::GKDXCollectHandlerVantrel(GKDXVantrelSource* source)
    : GKDXCollectHandlerZandleBase(source), m_vantrel(source) {
    m_hostTimebaseThreshold = GetStringNumberByKey(
        L"IDSX_VANTREL_COLLECTION_HOST_COMPUTER_TIMEBASE_THRESHOLD_PERIOD", kDefaultThreshold);
    const double delay = GetStringNumberByKey(L"IDSX_VANTREL_TRIGGER_CHECK_DELAY", kDefaultTriggerCheckDelay);
    m_triggerCheckDelay = ChooseTriggerCheckDelay(delay, m_hostTimebaseThreshold);
}

double GKDXCollectHandlerVantrel::ChooseTriggerCheckDelay(double delay, double threshold) {
    return delay > threshold ? delay : threshold;
}

GKDXCollectHandlerVantrel::~GKDXCollectHandlerVantrel() {
    // The worker reads this handler's members: it ends before they go.
    StopRetrievalThread();
}

uint32_t GKDXCollectHandlerVantrel::Now() const {
    return m_tickSource ? m_tickSource() : OSGetTickCountMS();
}

std::wstring GKDXCollectHandlerVantrel::FormatStatusTrace(const uint8_t* response, int32_t length) {
    uint8_t bytes[4] = {};
    if (response != nullptr && length > 0)
        std::memcpy(bytes, response, static_cast<size_t>(length < 4 ? length : 4));
    return L"Vantrel trigger button pressed, so stop collection.\n"
           L"ZANDLE_CMD_ID_GET_MEASUREMENT_STATUS flags = " +
           Hex(bytes[0]) + L"h; lsbyteMeasurementCount = " + Hex(bytes[2]) + L"h; msbyteMeasurementCount = " +
           Hex(bytes[3]) + L"h";
}

double GKDXCollectHandlerVantrel::Calibrate(double value) {
    const std::vector<GKDXSensor*>& sensors = GetInputSensors();
    if (sensors.empty() || sensors.front() == nullptr || std::isnan(value))
        return value;
    return sensors.front()->CalibrateValue(value);
}

void GKDXCollectHandlerVantrel::HandOn(const std::vector<double>& values) {
    const uint32_t channels = GetChannelCount();
    if (channels == 0 || values.empty())
        return;
    m_rows.clear();
    m_rows.reserve(values.size() * channels);
    for (const double value : values) {
        m_rows.push_back(value);
        for (uint32_t c = 1; c < channels; ++c)
            m_rows.push_back(std::numeric_limits<double>::quiet_NaN());
    }
    DoProcessMultiplePoints(m_rows, false, true);
}

int32_t GKDXCollectHandlerVantrel::DoRetrieveData() {
    GDeviceIO* device = m_vantrel != nullptr ? m_vantrel->GetDeviceIO() : nullptr;
    if (!Assert(m_vantrel != nullptr && device != nullptr, kSourceFile, "DoRetrieveData", __LINE__))
        return -1;
    const uint32_t now = Now();
    if (!GetRunMark()) {
        m_samples = 0;
        m_lastDataTime = now;
        m_runStartTime = now;
        SetRunMark(true);
    }
    const double deltaT = GetRealDeltaTOfRun();
    const int32_t result =
        deltaT >= m_hostTimebaseThreshold ? RetrieveComputerPaced(now) : RetrieveDevicePaced(now);
    if (result != 0) {
        m_vantrel->HandleTroubleCommunicating();
        // The worker ends with this pass: the run must not go on waiting for this detector (the
        // trouble report does nothing while a firmware update runs or once it was made).
        PostAsyncMessageNoData(kBrainObjectID, kMsgKDXStopCollection, kSourceFile, "DoRetrieveData",
                               __LINE__);
    }
    return result;
}

int32_t GKDXCollectHandlerVantrel::RetrieveComputerPaced(uint32_t now) {
    const double elapsed = static_cast<uint32_t>(now - m_runStartTime) / 1000.0;
    if (elapsed < GetRealDeltaTOfRun() * m_samples + GetStartTime())
        return 0;
    double value = std::numeric_limits<double>::quiet_NaN();
    if (!m_vantrel->QueryForLiveData(0, &value))
        value = std::numeric_limits<double>::quiet_NaN();
    m_values.assign(1, Calibrate(value));
    HandOn(m_values);
    ++m_samples;
    return 0;
}

int32_t GKDXCollectHandlerVantrel::RetrieveDevicePaced(uint32_t now) {
    if (m_samples == 0) {
        m_values.assign(1, std::numeric_limits<double>::quiet_NaN());
        HandOn(m_values);
        m_samples = 1;
        return 0;
    }
    m_counts.clear();
    // A failed read counts as a pass without measurements: the status command tells a detector that
    // is gone from one that was stopped.
    if (m_vantrel->ReadRawMeasurements(-1, &m_counts) != 0)
        m_counts.clear();
    if (m_counts.size() > kMostPerPass)
        m_counts.resize(kMostPerPass);
    if (!m_counts.empty()) {
        m_lastDataTime = now;
        const std::vector<GKDXSensor*>& sensors = GetInputSensors();
        const int32_t probeType =
            !sensors.empty() && sensors.front() != nullptr ? sensors.front()->GetSensorType() : 0;
        m_values.clear();
        m_values.reserve(m_counts.size());
        for (const int32_t count : m_counts)
            m_values.push_back(Calibrate(GKDXVantrelSource::ConvertRawMeasurement(count, probeType, true)));
        HandOn(m_values);
        m_samples += static_cast<uint32_t>(m_counts.size());
        return 0;
    }
    const double silent = static_cast<uint32_t>(now - m_lastDataTime) / 1000.0;
    if (!(silent > GetRealDeltaTOfRun() + m_triggerCheckDelay))
        return 0;
    m_lastDataTime = now;
    uint8_t response[kStatusResponseBytes] = {};
    int32_t length = kStatusResponseBytes;
    const int32_t answer = m_vantrel->SendCmdAndGetResponse(kCmdGetMeasurementStatus, nullptr, 0, response,
                                                            &length, kStatusTimeoutMS);
    if (answer != 0)
        return answer;
    if (length < 0 || length > kStatusResponseBytes)
        length = 0; // a length the buffer cannot hold: nothing of the answer is read
    Trace(FormatStatusTrace(response, length), kSourceFile, "DoRetrieveData", __LINE__);
    PostAsyncMessageNoData(kBrainObjectID, kMsgKDXStopCollection, kSourceFile, "DoRetrieveData", __LINE__);
    return 0;
}
