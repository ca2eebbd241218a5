// One tick of the calibration dialog's live page over 4 sources with 4 like sensors each, every
// sensor's column holding 10,000 pending live readings, against the sources' own live-readout
// transfer (KDXProcessLiveReadoutData) alone: the page adds its look-ups by ID, the scan of the
// readings per sensor and the refresh of its four rows.
#include "BenchAppFolder.h"
#include "CatalogueSensor.h"
#include "LiveReadoutSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/framework/SSharedColumnData.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/OSDialogControls.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "dialogs/sensors/GCalibrateLivePanel.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Both benchmarks build the same fixture: a brain with its sources and sensors, a calibration
// panel already started over them, and the pending readings. One then drives the panel's timer,
// the other calls the sources directly, so the difference between the two times is the panel's own
// share. Set-up and teardown happen outside the timed loops.
constexpr int32_t kSources = 4;
constexpr int32_t kSensorsPerSource = 4;
constexpr size_t kPendingReadings = 10000;

// The pending readings of every channel, as the worker leaves them.
void Fill(LiveReadoutSource& source) {
    source.ClearPending();
    std::vector<double> raws;
    // The readings climb in steps of 0.01 and start over: i = 499 gives 4.99 and i = 500 gives
    // 0.00 again, so 10,000 readings hold 20 such ramps.
    for (size_t i = 0; i < kPendingReadings; ++i)
        raws.push_back(double(i % 500) / 100.0);
    for (int32_t channel = 1; channel <= kSensorsPerSource; ++channel)
        source.Feed(channel, raws);
}

class Bench {
    // Declared first, so the folder and strings are set up before the members below are
    // constructed.
    bool fReady = bench::SetUpAppFolderAndStringsOnce();

public:
    Bench() {
        InitMap();
        fBrain.FindOrCreateLatestDataSet();
        for (int32_t s = 0; s < kSources; ++s) {
            auto* source = static_cast<LiveReadoutSource*>(
                fBrain.AddSource(std::make_unique<LiveReadoutSource>(&fBrain)));
            // The brain was handed the source through a unique_ptr; this list only borrows it.
            fSources.push_back(source);
            for (int32_t channel = 1; channel <= kSensorsPerSource; ++channel)
                fSensors.push_back(
                    fBrain.AddSensor(CatalogueSensor(L"Voltage10V", source->GetID(), channel)));
        }
        fRecord.m_sensor = fSensors.front();
        fRecord.m_sensorNumber = fSensors.front()->GetReportedAutoID();
        fSensors.front()->GetCalibrationNameList(&fRecord.m_currentCalibration, fRecord.m_sensorNumber, true,
                                                 nullptr, &fRecord.m_calibrationList);
        fLive.SetPlatformDialog(fDialog);
        fLive.InitIDs();
        fLive.SetControls();
        // Starts at 1: row 0 is not touched here and keeps the state SetControls left it in.
        for (int32_t row = 1; row < kRows(); ++row)
            fLive.OnSensorCheck(row);
        fLive.OnCalibrateNow();
        // Filled only once the calibration has been started, so the first timed tick meets the
        // full set of readings.
        for (LiveReadoutSource* source : fSources)
            Fill(*source);
    }
    ~Bench() {
        // The calibration stops while its sensors, dialog and brain still exist. Pending messages
        // are cleared last, before the members themselves are destroyed.
        fLive.StopLiveCalibration();
        fBrain.DeleteAllSensors();
        OSDeleteDialogStore(fDialog);
        ClearPendingMessages();
    }
    static int32_t kRows() { return GCalibrateLivePanel::kRows; }

    // The order of the members matters: the document, world and brain take the address of fApp,
    // and fLive takes fRecord by reference, so each must come after what it refers to.
    GStdObject fApp{kTypeAppBrain, nullptr};
    GStdObject fDocument{kTypeDocument, &fApp};
    GDataWorld fWorld{&fApp};
    GSourceServer fServer{nullptr};
    GKDXBrain fBrain{&fApp};
    std::vector<LiveReadoutSource*> fSources;
    std::vector<GKDXSensor*> fSensors;
    SCalibrateDlgRecord fRecord;
    SPlatformDialog* fDialog = OSNewDialogStore();
    GCalibrateLivePanel fLive{fRecord};
};

void BM_LiveCalibrationTick(benchmark::State& state) {
    Bench bench;
    // Requires 4 x 4 = 16 sensors; with fewer, or with no calibration running, the tick would do
    // less work and its time would mislead.
    if (!bench.fLive.IsCalibrating() ||
        bench.fLive.GetSensorCount() != size_t(kSources * kSensorsPerSource)) {
        state.SkipWithError("the live calibration did not start over every sensor");
        return;
    }
    for (auto _ : state) {
        bench.fLive.OnTimer();
        benchmark::DoNotOptimize(bench.fLive.GetReading(0));
    }
}
BENCHMARK(BM_LiveCalibrationTick)->Unit(benchmark::kMicrosecond);

void BM_ProcessLiveReadoutDataAlone(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        for (LiveReadoutSource* source : bench.fSources)
            source->KDXProcessLiveReadoutData(nullptr);
        benchmark::DoNotOptimize(bench.fSources.front()->GetChannelValues().data());
    }
}
BENCHMARK(BM_ProcessLiveReadoutDataAlone)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
