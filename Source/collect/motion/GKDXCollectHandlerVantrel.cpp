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
    : GKDXCollectHandlerZandleBase(source), fVantrel(source) {
    fHostTimebaseThreshold = GetStringNumberByKey(
        L"IDSX_VANTREL_COLLECTION_HOST_COMPUTER_TIMEBASE_THRESHOLD_PERIOD", kDefaultThreshold);
    const double delay = GetStringNumberByKey(L"IDSX_VANTREL_TRIGGER_CHECK_DELAY", kDefaultTriggerCheckDelay);
    fTriggerCheckDelay = ChooseTriggerCheckDelay(delay, fHostTimebaseThreshold);
}

double GKDXCollectHandlerVantrel::ChooseTriggerCheckDelay(double delay, double threshold) {
    return delay > threshold ? delay : threshold;
}

GKDXCollectHandlerVantrel::~GKDXCollectHandlerVantrel() {
    // The worker reads this handler's members: it ends before they go.
    StopRetrievalThread();
}

uint32_t GKDXCollectHandlerVantrel::Now() const {
    return fTickSource ? fTickSource() : OSGetTickCountMS();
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
    fRows.clear();
    fRows.reserve(values.size() * channels);
    for (const double value : values) {
        fRows.push_back(value);
        for (uint32_t c = 1; c < channels; ++c)
            fRows.push_back(std::numeric_limits<double>::quiet_NaN());
    }
    DoProcessMultiplePoints(fRows, false, true);
}

int32_t GKDXCollectHandlerVantrel::DoRetrieveData() {
    GDeviceIO* device = fVantrel != nullptr ? fVantrel->GetDeviceIO() : nullptr;
    if (!Assert(fVantrel != nullptr && device != nullptr, kSourceFile, "DoRetrieveData", __LINE__))
        return -1;
    const uint32_t now = Now();
    if (!GetRunMark()) {
        fSamples = 0;
        fLastDataTime = now;
        fRunStartTime = now;
        SetRunMark(true);
    }
    const double deltaT = GetRealDeltaTOfRun();
    const int32_t result =
        deltaT >= fHostTimebaseThreshold ? RetrieveComputerPaced(now) : RetrieveDevicePaced(now);
    if (result != 0) {
        fVantrel->HandleTroubleCommunicating();
        // The worker ends with this pass: the run must not go on waiting for this detector (the
        // trouble report does nothing while a firmware update runs or once it was made).
        PostAsyncMessageNoData(kBrainObjectID, kMsgKDXStopCollection, kSourceFile, "DoRetrieveData",
                               __LINE__);
    }
    return result;
}

int32_t GKDXCollectHandlerVantrel::RetrieveComputerPaced(uint32_t now) {
    const double elapsed = static_cast<uint32_t>(now - fRunStartTime) / 1000.0;
    if (elapsed < GetRealDeltaTOfRun() * fSamples + GetStartTime())
        return 0;
    double value = std::numeric_limits<double>::quiet_NaN();
    if (!fVantrel->QueryForLiveData(0, &value))
        value = std::numeric_limits<double>::quiet_NaN();
    fValues.assign(1, Calibrate(value));
    HandOn(fValues);
    ++fSamples;
    return 0;
}

int32_t GKDXCollectHandlerVantrel::RetrieveDevicePaced(uint32_t now) {
    if (fSamples == 0) {
        fValues.assign(1, std::numeric_limits<double>::quiet_NaN());
        HandOn(fValues);
        fSamples = 1;
        return 0;
    }
    fCounts.clear();
    // A failed read counts as a pass without measurements: the status command tells a detector that
    // is gone from one that was stopped.
    if (fVantrel->ReadRawMeasurements(-1, &fCounts) != 0)
        fCounts.clear();
    if (fCounts.size() > kMostPerPass)
        fCounts.resize(kMostPerPass);
    if (!fCounts.empty()) {
        fLastDataTime = now;
        const std::vector<GKDXSensor*>& sensors = GetInputSensors();
        const int32_t probeType =
            !sensors.empty() && sensors.front() != nullptr ? sensors.front()->GetSensorType() : 0;
        fValues.clear();
        fValues.reserve(fCounts.size());
        for (const int32_t count : fCounts)
            fValues.push_back(Calibrate(GKDXVantrelSource::ConvertRawMeasurement(count, probeType, true)));
        HandOn(fValues);
        fSamples += static_cast<uint32_t>(fCounts.size());
        return 0;
    }
    const double silent = static_cast<uint32_t>(now - fLastDataTime) / 1000.0;
    if (!(silent > GetRealDeltaTOfRun() + fTriggerCheckDelay))
        return 0;
    fLastDataTime = now;
    uint8_t response[kStatusResponseBytes] = {};
    int32_t length = kStatusResponseBytes;
    const int32_t answer = fVantrel->SendCmdAndGetResponse(kCmdGetMeasurementStatus, nullptr, 0, response,
                                                           &length, kStatusTimeoutMS);
    if (answer != 0)
        return answer;
    if (length < 0 || length > kStatusResponseBytes)
        length = 0; // a length the buffer cannot hold: nothing of the answer is read
    Trace(FormatStatusTrace(response, length), kSourceFile, "DoRetrieveData", __LINE__);
    PostAsyncMessageNoData(kBrainObjectID, kMsgKDXStopCollection, kSourceFile, "DoRetrieveData", __LINE__);
    return 0;
}
