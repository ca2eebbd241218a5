// One tick of the calibration dialog's live page over 4 sources with 4 like sensors each, every
// sensor's column holding 10,000 pending live readings, against the sources' own live-readout
// transfer (KDXProcessLiveReadoutData) alone: the page adds its look-ups by ID, the scan of the
// readings per sensor and the refresh of its four rows.
#include "BenchAppFolder.h"
#include "CatalogueSensor.h"

#include "collect/GKDXBrain.h"
#include "collect/GKDXCollectHandler.h"
#include "collect/GKDXSensor.h"
#include "collect/GKDXSensorMap.h"
#include "collect/GKDXSource.h"
#include "collect/SCalibrateDlgRecord.h"
#include "collect/SSharedColumnData.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/OSDialogControls.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "dialogs/GCalibrateLivePanel.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kSources = 4;
constexpr int32_t kSensorsPerSource = 4;
constexpr size_t kPendingReadings = 10000;

// A connected source with an open device whose handler reads live without a worker.
class LiveSource : public GKDXSource {
public:
    explicit LiveSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXTessaro, parent) {
        m_deviceIO = std::make_unique<OpenableDevice>();
        m_deviceIO->Open(GPortRef());
        KDXAddCollectHandler(std::make_unique<LiveHandler>(this));
        SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb", L"usb", GPortRef::kMakerVendorID, 1));
    }
    // The pending readings of every channel, as the worker leaves them.
    void Fill() {
        GKDXCollectHandler* handler = GetCollectHandler(0);
        StLockSharedData lock(handler, 100);
        handler->GetSharedData().clear();
        for (int32_t channel = 1; channel <= kSensorsPerSource; ++channel) {
            SSharedColumnData column;
            column.m_channel = channel;
            for (size_t i = 0; i < kPendingReadings; ++i)
                column.m_values.push_back(double(i % 500) / 100.0);
            column.m_latestRaw = column.m_values.back();
            handler->GetSharedData().push_back(std::move(column));
        }
    }

private:
    class OpenableDevice : public GDeviceIO {
    protected:
        int32_t OSOpen(const GPortRef&) override { return 0; }
    };
    class LiveHandler : public GKDXCollectHandler {
    public:
        using GKDXCollectHandler::GKDXCollectHandler;
        ~LiveHandler() override { SetLiveFlag(false); }
        bool StartLiveReadouts() override {
            SetLiveFlag(true);
            return true;
        }
        void StopLiveReadouts() override { SetLiveFlag(false); }
    };
};

class Bench {
    bool fReady = bench::SetUpAppFolderAndStringsOnce();

public:
    Bench() {
        InitMap();
        fBrain.FindOrCreateLatestDataSet();
        for (int32_t s = 0; s < kSources; ++s) {
            auto* source = static_cast<LiveSource*>(fBrain.AddSource(std::make_unique<LiveSource>(&fBrain)));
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
        for (int32_t row = 1; row < kRows(); ++row)
            fLive.OnSensorCheck(row);
        fLive.OnCalibrateNow();
        for (LiveSource* source : fSources)
            source->Fill();
    }
    ~Bench() {
        fLive.StopLiveCalibration();
        fBrain.DeleteAllSensors();
        OSDeleteDialogStore(fDialog);
        ClearPendingMessages();
    }
    static int32_t kRows() { return GCalibrateLivePanel::kRows; }

    GStdObject fApp{kTypeAppBrain, nullptr};
    GStdObject fDocument{kTypeDocument, &fApp};
    GDataWorld fWorld{&fApp};
    GSourceServer fServer{nullptr};
    GKDXBrain fBrain{&fApp};
    std::vector<LiveSource*> fSources;
    std::vector<GKDXSensor*> fSensors;
    SCalibrateDlgRecord fRecord;
    SPlatformDialog* fDialog = OSNewDialogStore();
    GCalibrateLivePanel fLive{fRecord};
};

void BM_LiveCalibrationTick(benchmark::State& state) {
    Bench bench;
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
        for (LiveSource* source : bench.fSources)
            source->KDXProcessLiveReadoutData(nullptr);
        benchmark::DoNotOptimize(bench.fSources.front()->GetChannelValues().data());
    }
}
BENCHMARK(BM_ProcessLiveReadoutDataAlone)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
