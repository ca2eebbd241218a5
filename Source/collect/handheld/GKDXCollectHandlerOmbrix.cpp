// The handheld family's collect handler base: sensor lists, preparing, timed digital reads and the
// time column of analog rows.
#include "collect/handheld/GKDXCollectHandlerOmbrix.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {
const char* const kSourceFile = "GKDXCollectHandlerOmbrix";
constexpr uint32_t kMinPendingValues = 50000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kStartReplyTimeoutMS = 1000;
} // namespace

GKDXCollectHandlerOmbrix::GKDXCollectHandlerOmbrix(GKDXOmbrixBaseSource* source)
    : GKDXCollectHandler(source), fOmbrix(source) {}

std::wstring GKDXCollectHandlerOmbrix::CheckConfigForCollect(const GCollectionRecord& record) {
    return CheckDigitalConfigForCollect(record);
}

int32_t GKDXCollectHandlerOmbrix::PrepareForStart() {
    const int32_t result = GKDXCollectHandler::PrepareForStart();
    fRunningTime = 0.0;
    if (Assert(fOmbrix != nullptr, kSourceFile, "PrepareForStart", __LINE__))
        fOmbrix->ClearLiveValues();
    // A run the engine could not prepare must not start.
    return result;
}

uint32_t GKDXCollectHandlerOmbrix::GetMinPendingDataSize() const {
    return kMinPendingValues;
}

std::wstring GKDXCollectHandlerOmbrix::CheckDigitalTimeBasedConfig(const GCollectionRecord& /*record*/) {
    return {};
}

void GKDXCollectHandlerOmbrix::BuildSensorLists() {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || GetSource() == nullptr) {
        SetSensorLists({}, {}, {});
        return;
    }
    const uint32_t id = GetSource()->GetID();
    SetSensorLists(brain->GetSensorPtrVector(GKDXBrain::kSensorsAnalogInputMotionOrCounting, id),
                   brain->GetSensorPtrVector(GKDXBrain::kSensorsDigitalInputNoMotionNoCounting, id),
                   brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, id));
}

bool GKDXCollectHandlerOmbrix::StopAndClear() {
    if (!Assert(fOmbrix != nullptr, kSourceFile, "StopAndClear", __LINE__))
        return false;
    return fOmbrix->StopAndClearMeasurements();
}

void GKDXCollectHandlerOmbrix::SynchronizedStart() {
    if (fOmbrix != nullptr && fOmbrix->SendCmd(GKDXOmbrixBaseSource::kCmdStartMeasurements, nullptr, 0) != 0)
        Trace(L"Can't send start command on " + fOmbrix->GetSourceDescription(false), kSourceFile,
              "SynchronizedStart", __LINE__);
}

void GKDXCollectHandlerOmbrix::SynchronizedStartCleanup() {
    if (!Assert(fOmbrix != nullptr, kSourceFile, "SynchronizedStartCleanup", __LINE__))
        return;
    uint8_t reply[16];
    int32_t bytes = int32_t(sizeof reply);
    if (fOmbrix->GetNextResponse(reply, &bytes, kStartReplyTimeoutMS) != 0)
        Trace(L"Can't Get Response on " + fOmbrix->GetSourceDescription(false), kSourceFile,
              "SynchronizedStartCleanup", __LINE__);
    StartRetrievalThread(false);
}

int32_t GKDXCollectHandlerOmbrix::BoundedCount(int32_t count) {
    return std::clamp(count, 0, kMaxReadCount);
}

bool GKDXCollectHandlerOmbrix::PrepareAndClearDevice() {
    const int32_t prepared = GKDXCollectHandlerOmbrix::PrepareForStart();
    if (!Assert(fOmbrix != nullptr, kSourceFile, "PrepareForStart", __LINE__) || prepared != 0)
        return false;
    return fOmbrix->StopAndClearMeasurements();
}

int32_t GKDXCollectHandlerOmbrix::EnableChannelsAfterPeriod(int32_t periodResult) {
    if (periodResult != 0)
        return PeriodRefused(periodResult, "PrepareForStart");
    return fOmbrix->EnableInputChannels() ? 0 : -1;
}

int32_t GKDXCollectHandlerOmbrix::WaitingCount(int32_t channel) const {
    const int32_t available = fOmbrix->GetNumMeasurementsAvailable(channel);
    return available < 0 ? -1 : BoundedCount(available);
}

bool GKDXCollectHandlerOmbrix::ReadWaiting(int32_t channel, int32_t n, std::vector<int32_t>* values,
                                           std::vector<int64_t>* times) const {
    values->assign(size_t(n), 0);
    if (times != nullptr)
        times->assign(size_t(n), 0);
    int32_t read = 0;
    return fOmbrix->ReadMeasurements(channel, values->data(), times != nullptr ? times->data() : nullptr, n,
                                     &read) == 0 &&
           read == n;
}

double GKDXCollectHandlerOmbrix::Calibrated(GKDXSensor* sensor, int32_t raw) const {
    return sensor->CalibrateValue(
        fOmbrix->ConvertToVolts(raw, sensor->GetChannelIndex(), sensor->GetSensorType()));
}

int32_t GKDXCollectHandlerOmbrix::PeriodRefused(int32_t error, const char* function) {
    Trace(L"The device refused the run's period, error " + std::to_wstring(error), kSourceFile, function,
          __LINE__);
    return -1;
}

int32_t GKDXCollectHandlerOmbrix::FailedRead(const char* function) {
    const GKDXSource* source = GetSource();
    Trace(L"Can't get measurements: " +
              (source != nullptr ? source->GetSourceDescription(false) : std::wstring()),
          kSourceFile, function, __LINE__);
    // The worker ends with this pass while the run goes on collecting: the run must not wait for
    // this source.
    PostAsyncMessageNoData(kBrainObjectID, kMsgKDXStopCollection, kSourceFile, function, __LINE__);
    return -1;
}

int32_t GKDXCollectHandlerOmbrix::DoRetrieveDigitalData() {
    if (!Assert(fOmbrix != nullptr, kSourceFile, "DoRetrieveDigitalData", __LINE__))
        return -1;
    const std::vector<GKDXSensor*>& digital = GetDigitalSensors();
    const size_t inputs = GetInputSensors().size();
    const size_t analogCount = GetAnalogSensors().size();
    std::vector<std::vector<double>> matrix(inputs + 1);
    bool added = false;
    for (size_t d = 0; d < digital.size(); ++d) {
        const GKDXSensor* sensor = digital[d];
        const size_t column = 1 + analogCount + d;
        if (sensor == nullptr || column > inputs)
            continue;
        const int32_t channel = sensor->GetChannelIndex();
        const int32_t n = WaitingCount(channel);
        if (n < 0)
            return FailedRead("DoRetrieveDigitalData");
        if (n == 0)
            continue;
        const double tick = fOmbrix->GetMeasurementTick(channel);
        if (!ReadWaiting(channel, n, &fStates, &fTimes))
            return FailedRead("DoRetrieveDigitalData");
        for (int32_t i = 0; i < n; ++i) {
            if (fTimes[size_t(i)] <= 0)
                continue;
            matrix[0].push_back(static_cast<double>(fTimes[size_t(i)]) * tick);
            for (size_t c = 1; c < matrix.size(); ++c)
                matrix[c].push_back(c == column ? static_cast<double>(fStates[size_t(i)]) : kNaN);
            added = true;
        }
    }
    if (added)
        DoProcessMatrix(matrix, true, false);
    return 0;
}

bool GKDXCollectHandlerOmbrix::AddTimeIfNeededToAnalogMatrix(std::vector<std::vector<double>>* columns) {
    if (!Assert(columns != nullptr, kSourceFile, "AddTimeIfNeededToAnalogMatrix", __LINE__))
        return false;
    if (GetDigitalSensors().empty() || columns->empty())
        return false;
    const size_t n = columns->front().size();
    std::vector<double> times(n);
    const double deltaT = GetRealDeltaTOfRun();
    for (size_t i = 0; i < n; ++i) {
        times[i] = fRunningTime;
        fRunningTime += deltaT;
    }
    columns->insert(columns->begin(), std::move(times));
    for (size_t d = 0; d < GetDigitalSensors().size(); ++d)
        columns->push_back(std::vector<double>(n, kNaN));
    return true;
}
