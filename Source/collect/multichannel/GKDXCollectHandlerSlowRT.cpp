// The older interface's slow real-time handler: the block settings, the due times, and the plain and
// oversampled samples of the worker.
#include "collect/multichannel/GKDXCollectHandlerSlowRT.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/multichannel/GKDXTessaroNRTMultiQuery.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/OSServices.h"
#include "core/OSThreads.h"
#include "devices/GTessaroCommon.h"

#include <atomic>
#include <cmath>
#include <memory>

namespace {

// Takes one row of sensor values per sample time by asking the interface for it from the worker.
// PrepareForStart checks the block settings, resets the sample counter and starts the worker as
// its last step. DoRetrieveData then compares the clock with the next due time and, once that is
// reached, fills a row through TakeOversampledSample or TakePlainSample. The counter fSamplesTaken
// sets the due times and grows after failed samples too, so a lost row does not shift the ones
// after it.
const char* const kSlowFile = "GKDXCollectHandlerSlowRT";
constexpr int32_t kMotionDetectorType = 6;
constexpr int32_t kAfterCommandMS = 10;
constexpr int32_t kBlockPollMS = 100;
// Only the sleeps are counted, 40 polls of 100 ms. The default blocks fit: 100 points of 0.001 s
// last 0.1 s, 200 points of 0.01 s last 2 s.
constexpr int32_t kBlockWaitMS = 4000;
// The block settings when the sensor map holds none.
constexpr double kDefaultPeriod = 0.001;
constexpr double kDefaultPoints = 100.0;
constexpr double kDefaultPeriodCO2 = 0.01;
constexpr double kDefaultPointsCO2 = 200.0;
// A block longer than the interface's memory of a channel could not be recorded.
constexpr double kMaxBlockPoints = 12287.0;

// Shared by all handlers and read on the worker while a test may swap them, hence atomic; null
// selects the operating system's function.
std::atomic<GKDXCollectHandlerSlowRT::TickClock> sTickClock{nullptr};
std::atomic<GKDXCollectHandlerSlowRT::Sleeper> sSleeper{nullptr};

} // namespace

GKDXCollectHandlerSlowRT::TickClock GKDXCollectHandlerSlowRT::SetTickClockForTesting(TickClock clock) {
    return sTickClock.exchange(clock);
}

GKDXCollectHandlerSlowRT::Sleeper GKDXCollectHandlerSlowRT::SetSleeperForTesting(Sleeper sleeper) {
    return sSleeper.exchange(sleeper);
}

uint32_t GKDXCollectHandlerSlowRT::TickMS() {
    // Loaded once, so the null test and the call see the same pointer even when another thread
    // swaps the clock in between.
    const TickClock clock = sTickClock.load();
    return clock != nullptr ? clock() : OSGetTickCountMS();
}

void GKDXCollectHandlerSlowRT::Sleep(int32_t milliseconds) {
    const Sleeper sleeper = sSleeper.load();
    if (sleeper != nullptr)
        sleeper(milliseconds);
    else
        OSSleepMilliseconds(milliseconds);
}

GKDXCollectHandlerSlowRT::GKDXCollectHandlerSlowRT(GKDXSource* source) : GKDXCollectHandlerTessaro(source) {}

GKDXCollectHandlerSlowRT::~GKDXCollectHandlerSlowRT() {
    // The worker calls the virtual DoRetrieveData, so it must end while this class's part of the
    // object still exists; the stop in the base destructor would come too late.
    StopRetrievalThread();
}

bool GKDXCollectHandlerSlowRT::IsSlowCollection() const {
    return true;
}

int32_t GKDXCollectHandlerSlowRT::PrepareForStart() {
    // A run the base cannot prepare (no device, no usable period, a pretrigger too long, already told
    // to the user) is not started as if it were ready.
    if (GKDXCollectHandlerTessaro::PrepareForStart() != 0)
        return -1;
    const GKDXBrain* brain = FindKDXBrain();
    const GKDXSource* source = GetSource();
    const bool co2 =
        brain != nullptr && source != nullptr &&
        !brain->GetSensorFamilyPtrVector(GetStringByKey(L"IDSX_SENSORMAP_FAMILY_CO2"), source->GetID())
             .empty();
    double period = co2 ? GetStringNumberByKey(L"IDSX_TESSARO_OVERSAMPLE_PERIOD_CO2", kDefaultPeriodCO2)
                        : GetStringNumberByKey(L"IDSX_TESSARO_OVERSAMPLE_PERIOD", kDefaultPeriod);
    double points = co2 ? GetStringNumberByKey(L"IDSX_TESSARO_OVERSAMPLE_NUM_POINTS_CO2", kDefaultPointsCO2)
                        : GetStringNumberByKey(L"IDSX_TESSARO_OVERSAMPLE_NUM_POINTS", kDefaultPoints);
    // Settings are outside input: a count must be a finite number of points the interface can hold.
    if (!std::isfinite(points) || points < 1.0 || points > kMaxBlockPoints) {
        Trace(L"The block's point count is out of range; the default is used", kSlowFile, "PrepareForStart",
              __LINE__);
        points = co2 ? kDefaultPointsCO2 : kDefaultPoints;
    }
    if (!std::isfinite(period) || period <= 0.0) {
        Trace(L"The block's period is not positive; the default is used", kSlowFile, "PrepareForStart",
              __LINE__);
        period = co2 ? kDefaultPeriodCO2 : kDefaultPeriod;
    }
    // The range check came first, so truncation cannot give 0: 0.5 was replaced by the default,
    // while 150.7 becomes 150.
    fOversamplePoints = static_cast<int32_t>(std::trunc(points));
    fOversamplePeriod = period;
    fDeltaT = GetRealDeltaTOfRun();
    fOversampling = brain != nullptr && brain->GetCollectionRecord().m_bOversampling;
    fFirstSampleTaken = false;
    fSamplesTaken = 0;
    StartRetrievalThread(false);
    return 0;
}

int32_t GKDXCollectHandlerSlowRT::DoRetrieveData() {
    GKDXSource* source = GetSource();
    auto* tessaro = dynamic_cast<GKDXTessaroSource*>(source);
    if (tessaro == nullptr || tessaro->GetDeviceIO() == nullptr) {
        Assert(false, kSlowFile, "DoRetrieveData", __LINE__, L"An older interface's source with a device");
        return 0;
    }
    const uint32_t now = TickMS();
    if (!fFirstSampleTaken) {
        fRunStartTick = now;
        fSamplesTaken = 0;
    } else {
        // The unsigned difference stays right when the millisecond counter wraps: start 4294967290
        // and now 5 give 11 ms.
        const double elapsed = static_cast<double>(static_cast<uint32_t>(now - fRunStartTick)) / 1000.0;
        // Sample k is due from k * fDeltaT - lead. With 100 points of 0.001 s the lead is 0.05 s,
        // so at 2 s per sample the fourth sample (k = 3) starts at 5.95 s.
        const double lead = static_cast<double>(fOversamplePoints / 2) * fOversamplePeriod;
        if (elapsed < static_cast<double>(fSamplesTaken) * fDeltaT - lead)
            return 0;
    }
    tessaro->SendBareCommand();
    std::vector<double> values;
    const bool oversampled = GetDigitalSensors().empty() && fOversampling && fDeltaT >= 1.0;
    const bool taken = oversampled ? TakeOversampledSample(&values) : TakePlainSample(&values);
    int32_t result = 0;
    if (taken && !values.empty())
        result = DoProcessMultiplePoints(values, false, false);
    ++fSamplesTaken;
    fFirstSampleTaken = true;
    ProcessDeferredCommands();
    return result;
}

bool GKDXCollectHandlerSlowRT::TakeOversampledSample(std::vector<double>* values) {
    GKDXSource* source = GetSource();
    const std::vector<GKDXSensor*>& sensors = GetInputSensors();
    const auto points = static_cast<uint32_t>(fOversamplePoints);
    std::vector<std::vector<double>> columns;
    uint32_t received = 0;
    {
        // Start gives the query a pointer to columns, so columns is declared outside this scope
        // and outlives the query.
        auto query = std::make_unique<GKDXTessaroNRTMultiQuery>(source, true);
        EnterRealTimeBinaryMode(fOversamplePoints);
        source->KDXCommandToInterface(MakeSamplingCommand(fOversamplePeriod, fOversamplePoints), 0);
        Sleep(kAfterCommandMS);
        query->Start(static_cast<uint32_t>(sensors.size()), points, &columns);
        bool ready = query->DataReady();
        for (int32_t waited = 0; !ready; waited += kBlockPollMS) {
            if (waited >= kBlockWaitMS) {
                Trace(L"Slow Collection failed to get NRT in 4 seconds.", kSlowFile, "DoRetrieveData",
                      __LINE__);
                source->HandleTroubleCommunicating();
                break;
            }
            Sleep(kBlockPollMS);
            ready = query->DataReady();
        }
        received = query->GetColumnsDone();
    }
    // After a timeout some columns are missing. The values stay empty then, which keeps
    // DoRetrieveData from handing over a row although this returns true.
    if (received == 0 || received != sensors.size())
        return true;
    for (size_t i = 0; i < sensors.size(); ++i) {
        if (columns[i].empty()) {
            Trace(L"Bad matrix in GKDXCollectHandlerSlowRT -- unplug?", kSlowFile, "DoRetrieveData",
                  __LINE__);
            // The values may already hold the means of earlier sensors; false makes DoRetrieveData
            // drop them, so no short row goes on.
            return false;
        }
        values->push_back(sensors[i]->CalibrateValue(MeanOfValidValues(columns[i])));
    }
    return true;
}

bool GKDXCollectHandlerSlowRT::TakePlainSample(std::vector<double>* values) {
    auto* tessaro = static_cast<GKDXTessaroSource*>(GetSource());
    bool failed = false;
    for (GKDXSensor* sensor : GetInputSensors()) {
        // The call's result is not looked at: a read that stores nothing leaves NaN, which the
        // test below counts as failed.
        double reading = std::nan("");
        tessaro->ReadChannelInputValue(sensor->GetChannelIndex(), &reading, 1);
        if (!std::isfinite(reading)) {
            failed = true;
            continue;
        }
        // The detector's reading is first taken back through its calibration, so that
        // CalibrateValue below starts from an uncalibrated value.
        if (sensor->GetSensorIDName() == kSensorIDMotionDetector)
            if (GKDXDataCalibration* calibration = sensor->GetCalibrationObject())
                reading = calibration->UnCalibrateData(kMotionDetectorType, reading, false, 0.0);
        values->push_back(sensor->CalibrateValue(reading));
    }
    // One failed sensor drops the whole row, since a missing value would move the later ones into
    // the wrong columns.
    return !failed;
}
