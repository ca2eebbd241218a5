// The handheld family's real-time handler: preparing and the retrieval cycle.
#include "collect/handheld/GKDXCollectHandlerOmbrixRT.h"

#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GUtils.h"

#include <algorithm>

namespace {
const char* const kSourceFile = "GKDXCollectHandlerOmbrixRT";
} // namespace

GKDXCollectHandlerOmbrixRT::GKDXCollectHandlerOmbrixRT(GKDXOmbrixBaseSource* source)
    : GKDXCollectHandlerOmbrix(source) {}

GKDXCollectHandlerOmbrixRT::~GKDXCollectHandlerOmbrixRT() {
    // The worker reads this handler's members: it ends before they go.
    StopRetrievalThread();
}

int32_t GKDXCollectHandlerOmbrixRT::PrepareForStart() {
    if (!PrepareAndClearDevice())
        return -1;
    GKDXOmbrixBaseSource* source = GetOmbrixSource();
    source->SetupSensorsBeforeCollection();
    return EnableChannelsAfterPeriod(
        source->SetMeasurementPeriodForRun(GetRealDeltaTOfRun(), 1, 0.0, 0.0, false));
}

int32_t GKDXCollectHandlerOmbrixRT::RetrieveAnalog() {
    const std::vector<GKDXSensor*>& analog = GetAnalogSensors();
    if (analog.empty())
        return 0;
    int32_t n = kMaxReadCount;
    for (const GKDXSensor* sensor : analog) {
        const int32_t available = WaitingCount(sensor->GetChannelIndex());
        if (available < 0)
            return FailedRead("DoRetrieveData");
        n = std::min(n, available);
        if (n < 1)
            return 0;
    }
    fMatrix.assign(analog.size(), {});
    for (size_t a = 0; a < analog.size(); ++a) {
        GKDXSensor* sensor = analog[a];
        if (!ReadWaiting(sensor->GetChannelIndex(), n, &fRaw, nullptr))
            return FailedRead("DoRetrieveData");
        std::vector<double>& values = fMatrix[a];
        values.reserve(size_t(n));
        for (const int32_t raw : fRaw)
            values.push_back(Calibrated(sensor, raw));
    }
    const bool hasTime = AddTimeIfNeededToAnalogMatrix(&fMatrix);
    DoProcessMatrix(fMatrix, hasTime, false);
    return 0;
}

int32_t GKDXCollectHandlerOmbrixRT::DoRetrieveData() {
    if (!Assert(GetOmbrixSource() != nullptr, kSourceFile, "DoRetrieveData", __LINE__))
        return -1;
    int32_t result = RetrieveAnalog();
    if (result == 0 && !GetDigitalSensors().empty())
        result = DoRetrieveDigitalData();
    ProcessDeferredCommands();
    return result;
}
