// The handheld family's real-time handler: preparing, starting and the retrieval cycle.
#include "collect/GKDXCollectHandlerOmbrixRT.h"

#include "collect/GKDXOmbrixBaseSource.h"
#include "collect/GKDXSensor.h"
#include "core/GUtils.h"

#include <algorithm>

namespace {
const char* const kSourceFile = "GKDXCollectHandlerOmbrixRT";
// Caps the wait for the start reply at 1000 ms, so a silent device delays the start of the
// retrieval thread by no more than the wait asked for here.
constexpr int32_t kStartReplyTimeoutMS = 1000;
} // namespace

GKDXCollectHandlerOmbrixRT::GKDXCollectHandlerOmbrixRT(GKDXOmbrixBaseSource* source)
    : GKDXCollectHandlerOmbrix(source) {}

GKDXCollectHandlerOmbrixRT::~GKDXCollectHandlerOmbrixRT() {
    // The worker reads this handler's members: it ends before they go.
    StopRetrievalThread();
}

// Works in a fixed order: the base preparation, stop and clear, sensor setup, the measurement
// period, then enabling the channels. The first step that reports failure ends it, so channels are
// not enabled on a period the device refused.
int32_t GKDXCollectHandlerOmbrixRT::PrepareForStart() {
    const int32_t prepared = GKDXCollectHandlerOmbrix::PrepareForStart();
    GKDXOmbrixBaseSource* source = GetOmbrixSource();
    // The assertion comes first in the condition, so a null source is reported even if the base
    // preparation failed. Any nonzero base result becomes -1 here.
    if (!Assert(source != nullptr, kSourceFile, "PrepareForStart", __LINE__) || prepared != 0)
        return -1;
    if (!source->StopAndClearMeasurements())
        return -1;
    source->SetupSensorsBeforeCollection();
    const int32_t result = source->SetMeasurementPeriodForRun(GetRealDeltaTOfRun(), 1, 0.0, 0.0, false);
    if (result != 0)
        return PeriodRefused(result, "PrepareForStart");
    return source->EnableInputChannels() ? 0 : -1;
}

// Only sends the command; the reply is left for SynchronizedStartCleanup to collect, which keeps
// this call free of waiting. A send failure is traced and not returned.
void GKDXCollectHandlerOmbrixRT::SynchronizedStart() {
    GKDXOmbrixBaseSource* source = GetOmbrixSource();
    if (source != nullptr && source->SendCmd(GKDXOmbrixBaseSource::kCmdStartMeasurements, nullptr, 0) != 0)
        Trace(L"Can't send start command on " + source->GetSourceDescription(false), kSourceFile,
              "SynchronizedStart", __LINE__);
}

void GKDXCollectHandlerOmbrixRT::SynchronizedStartCleanup() {
    GKDXOmbrixBaseSource* source = GetOmbrixSource();
    if (!Assert(source != nullptr, kSourceFile, "SynchronizedStartCleanup", __LINE__))
        return;
    uint8_t reply[16];
    int32_t bytes = int32_t(sizeof reply);
    // The reply is taken before the worker starts, so this read does not compete with the
    // retrieval cycle. A missing reply is only traced, and retrieval starts regardless.
    if (source->GetNextResponse(reply, &bytes, kStartReplyTimeoutMS) != 0)
        Trace(L"Can't Get Response on " + source->GetSourceDescription(false), kSourceFile,
              "SynchronizedStartCleanup", __LINE__);
    StartRetrievalThread(false);
}

// Uses two passes: the first finds the count every channel can supply, the second reads exactly
// that many, so all rows have equal length. With 12, 9 and 15 samples available, n becomes 9 and
// each channel is asked for 9. The source is not checked here; DoRetrieveData does that before
// calling.
int32_t GKDXCollectHandlerOmbrixRT::RetrieveAnalog() {
    GKDXOmbrixBaseSource* source = GetOmbrixSource();
    const std::vector<GKDXSensor*>& analog = GetAnalogSensors();
    if (analog.empty())
        return 0;
    int32_t n = kMaxReadCount;
    for (const GKDXSensor* sensor : analog) {
        const int32_t available = source->GetNumMeasurementsAvailable(sensor->GetChannelIndex());
        if (available < 0)
            return FailedRead("DoRetrieveData");
        n = std::min(n, available);
        // One channel without samples ends the cycle with 0, which is no error. Nothing has been
        // read yet, so the channels stay in step.
        if (n < 1)
            return 0;
    }
    fMatrix.assign(analog.size(), {});
    for (size_t a = 0; a < analog.size(); ++a) {
        GKDXSensor* sensor = analog[a];
        const int32_t channel = sensor->GetChannelIndex();
        fRaw.assign(size_t(n), 0);
        int32_t read = 0;
        // A short read counts as a failure, because fRaw was filled with zeros and the unread tail
        // would pass for real samples.
        if (source->ReadMeasurements(channel, fRaw.data(), nullptr, n, &read) != 0 || read != n)
            return FailedRead("DoRetrieveData");
        std::vector<double>& values = fMatrix[a];
        values.reserve(size_t(n));
        for (const int32_t raw : fRaw)
            values.push_back(
                sensor->CalibrateValue(source->ConvertToVolts(raw, channel, sensor->GetSensorType())));
    }
    const bool hasTime = AddTimeIfNeededToAnalogMatrix(&fMatrix);
    DoProcessMatrix(fMatrix, hasTime, false);
    return 0;
}

// Digital data is read only after the analog part returned 0, which includes having no analog
// sensors or no samples yet.
int32_t GKDXCollectHandlerOmbrixRT::DoRetrieveData() {
    if (!Assert(GetOmbrixSource() != nullptr, kSourceFile, "DoRetrieveData", __LINE__))
        return -1;
    int32_t result = RetrieveAnalog();
    if (result == 0 && !GetDigitalSensors().empty())
        result = DoRetrieveDigitalData();
    // Deferred commands run after a failed read too, and the result returned is still that of the
    // reads.
    ProcessDeferredCommands();
    return result;
}
