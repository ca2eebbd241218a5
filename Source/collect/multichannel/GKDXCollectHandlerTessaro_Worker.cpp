// The older interface's handler on its worker: the retrieval round and the live-readout cycle.
#include "collect/multichannel/GKDXCollectHandlerTessaro.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/multichannel/GKDXInputStream.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <cmath>
#include <limits>

namespace {

// Each round or cycle runs once on the worker and reports back by its result. A retrieval round
// pulls the waiting bytes into the input stream, has whole records processed, then finishes and
// sends queries through the derived handler's steps. A live cycle asks one sensor after another
// for a reading and stores it, raw and calibrated, in the shared data under its lock. The two
// share the source, while fLiveEnding cuts only the live cycle short.
const char* const kWorkerFile = "GKDXCollectHandlerTessaro_Worker";
constexpr int32_t kLiveLockRetries = 100;
constexpr int32_t kAfterReadingsMS = 50;
// Ten steps of 10 ms make a pause of about 100 ms, and a stop is noticed within about one step.
constexpr int32_t kCyclePauseSteps = 10;
constexpr int32_t kCyclePauseStepMS = 10;
constexpr int32_t kMotionDetectorType = 6;

} // namespace

int32_t GKDXCollectHandlerTessaro::DoRetrieveData() {
    GKDXInputStream* stream = GetInputStream();
    Assert(stream != nullptr, kWorkerFile, "DoRetrieveData", __LINE__, L"No input stream");
    if (stream == nullptr || !IsDeviceReadyForIO())
        return 0;
    stream->AppendAvailableBytes();
    // The pull's result is not looked at: records counted earlier are processed even when the read
    // failed. A -1 here skips finishing and sending, but deferred commands still run.
    if (stream->GetNumRecordsAvailable() > 0 && ProcessStreamRecords() == -1) {
        ProcessDeferredCommands();
        return -1;
    }
    int32_t result = FinishRetrieval();
    if (result != -1)
        result = SendPendingQueries();
    ProcessDeferredCommands();
    return result;
}

int32_t GKDXCollectHandlerTessaro::DoLiveReadout() {
    // A stop that waits on the GUI thread ends the worker at once.
    if (fLiveEnding)
        return -1;
    GKDXSource* source = GetSource();
    const std::vector<GKDXSensor*> sensors =
        source != nullptr ? GetLiveReadoutSensors() : std::vector<GKDXSensor*>();
    if (!sensors.empty()) {
        auto* tessaro = dynamic_cast<GKDXTessaroSource*>(source);
        if (tessaro == nullptr) {
            Assert(false, kWorkerFile, "DoLiveReadout", __LINE__, L"The source is not an older interface");
        } else {
            tessaro->SendBareCommand();
            for (GKDXSensor* sensor : sensors) {
                // Tested before each sensor, so a stop waits for one reading at most.
                if (fLiveEnding)
                    return -1;
                const int32_t channel = sensor->GetChannelIndex();
                double value = std::numeric_limits<double>::quiet_NaN();
                if (sensor->GetSensorIDName() == kSensorIDMotionDetector) {
                    tessaro->ReadChannelInputValue(channel, &value, 1);
                    // The reading is taken back to a raw value because CalibrateValue runs on it
                    // below; otherwise the calibration would count twice.
                    if (GKDXDataCalibration* calibration = sensor->GetCalibrationObject())
                        value = calibration->UnCalibrateData(kMotionDetectorType, value, false, 0.0);
                } else {
                    tessaro->QueryForLiveData(channel, &value);
                }
                // Beside a sensor that is not digital, a rotary motion reading is turned into NaN,
                // so the test below drops it and the stored value stays.
                if (sensor->GetSensorIDName() == kSensorIDRotaryMotion)
                    for (const GKDXSensor* other : sensors)
                        if (other != sensor && !other->GetSensorRecord().IsDigital())
                            value = std::numeric_limits<double>::quiet_NaN();
                // A query that fills in nothing leaves the initial NaN and is skipped here without
                // taking the lock. When the lock is not obtained, only this reading is lost, and
                // nothing has to be unlocked.
                if (!std::isfinite(value) || !LockSharedData(kLiveLockRetries))
                    continue;
                SSharedColumnData* record = nullptr;
                if (GetSharedDataForSensor(sensor, &record)) {
                    record->m_latestRaw = value;
                    const double calibrated = sensor->CalibrateValue(value);
                    record->m_values.assign(1, calibrated);
                }
                UnlockSharedData();
            }
            OSSleepMilliseconds(kAfterReadingsMS);
        }
    }
    CheckAutoIDValues();
    if (source != nullptr)
        for (GKDXSensor* sensor : sensors)
            source->SetupSensor(sensor);
    OSShortSleep();
    // The pause is slept in short steps so that a stop ends it at once.
    for (int32_t step = 0; step < kCyclePauseSteps && !IsStopLiveSleep() && !fLiveEnding; ++step)
        OSSleepMilliseconds(kCyclePauseStepMS);
    return fLiveEnding ? -1 : 0;
}
