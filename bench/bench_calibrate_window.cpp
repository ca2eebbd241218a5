// One tick of the calibration window's live page through its GTK widgets against the same tick on the
// headless control table: 4 sources with 4 like sensors each and 10,000 pending live records in all
// (2,500 channels per source, each with a reading waiting; the sensors sit on the first four), the
// dialog's sensor and the three below it ticked. The tick scans the records once per sensor; the
// window adds only its text, tick and visibility calls for the four rows, so the two should cost about
// the same. Needs a display (tools/bench.sh runs it under Xvfb).
#include "BenchAppFolder.h"
#include "BenchShellMenus.h"
#include "LiveReadoutSource.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/dialogs/sensors/LXCalibrateDlg.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "dialogs/sensors/GCalibrateLivePanel.h"

#include <benchmark/benchmark.h>
#include <gtkmm/button.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Loads the sensor catalogue (collect/sensors/GKDXSensorMap.h, whose unit-conversion types cannot share a
// unit with GLib's: both name a GTreeNode).
bool InitMap();

namespace {

constexpr int32_t kSources = 4;
constexpr int32_t kSensorsPerSource = 4;
constexpr int32_t kPendingRecords = 10000;
constexpr int32_t kChannelsPerSource = kPendingRecords / kSources;

// The sources, their sensors with pending readings, and the record of the dialog's sensor.
class World {
    bool fReady = bench::SetUpAppFolderAndStringsOnce();

public:
    World() {
        InitMap();
        // The layout files of the source tree.
        OSSetTopLevelFolder(UTF8ToWideString(std::string(DP_SOURCE_DIR) + "/Source/"));
        fBrain.FindOrCreateLatestDataSet();
        for (int32_t s = 0; s < kSources; ++s) {
            auto* source = static_cast<LiveReadoutSource*>(
                fBrain.AddSource(std::make_unique<LiveReadoutSource>(&fBrain)));
            fSources.push_back(source);
            // Connected as the user connects them, from the catalogue.
            for (int32_t channel = 1; channel <= kSensorsPerSource; ++channel)
                fBrain.ConnectSensorToChannel(source->GetID(), channel, L"Voltage10V", 0, false);

            for (GKDXSensor* sensor : fBrain.GetSensorPtrVector(std::wstring(), source->GetID()))
                fSensors.push_back(sensor);
        }
        fRecord.m_sensor = fSensors.front();
        fRecord.m_sensorNumber = fSensors.front()->GetReportedAutoID();
        fSensors.front()->GetCalibrationNameList(&fRecord.m_currentCalibration, fRecord.m_sensorNumber, true,
                                                 nullptr, &fRecord.m_calibrationList);
        fRecord.m_firstPage = kCalibratePageLive;
    }
    // The readings the worker leaves once live readouts run (starting them empties the shared data).
    void FillPending() {
        for (LiveReadoutSource* source : fSources) {
            source->ClearPending();
            for (int32_t channel = 1; channel <= kChannelsPerSource; ++channel)
                source->Feed(channel, {double(channel % 500) / 100.0});
        }
    }
    ~World() {
        fBrain.DeleteAllSensors();
        ClearPendingMessages();
    }

    LXMainWindow fWindow;
    GStdObject fApp{kTypeAppBrain, nullptr};
    GStdObject fDocument{kTypeDocument, &fApp};
    GDataWorld fWorld{&fApp};
    GSourceServer fServer{nullptr};
    GKDXBrain fBrain{&fApp};
    std::vector<LiveReadoutSource*> fSources;
    std::vector<GKDXSensor*> fSensors;
    SCalibrateDlgRecord fRecord;
};

std::unique_ptr<World> gWorld;

World& TheWorld() {
    if (!gWorld)
        gWorld = std::make_unique<World>();
    return *gWorld;
}

// The live records the last tick took from the sources.
size_t Records(World& world) {
    size_t records = 0;
    for (const LiveReadoutSource* source : world.fSources)
        records += source->GetChannelValues().size();
    return records;
}

bool Running(const GCalibrateLivePanel& live, benchmark::State& state) {
    if (live.IsCalibrating() && live.GetSensorCount() == size_t(kSources * kSensorsPerSource))
        return true;
    state.SkipWithError("the live calibration did not start over every sensor");
    return false;
}

void BM_TickOnControlTable(benchmark::State& state) {
    World& world = TheWorld();
    SPlatformDialog* controls = OSNewDialogStore();
    {
        GCalibrateLivePanel live(world.fRecord);
        live.SetPlatformDialog(controls);
        live.InitIDs();
        live.SetControls();
        for (int32_t row = 1; row < GCalibrateLivePanel::kRows; ++row)
            live.OnSensorCheck(row);
        live.OnCalibrateNow();
        world.FillPending();
        if (Running(live, state))
            for (auto _ : state) {
                live.OnTimer();
                benchmark::DoNotOptimize(live.GetReading(0));
            }
        state.counters["records"] = double(Records(world));
        live.StopLiveCalibration();
    }
    OSDeleteDialogStore(controls);
}
BENCHMARK(BM_TickOnControlTable)->Unit(benchmark::kMicrosecond);

void BM_TickThroughGtkPage(benchmark::State& state) {
    World& world = TheWorld();
    LXCalibrateDlg dialog(L"Calibrate", world.fRecord);
    for (int32_t row = 1; row < GCalibrateLivePanel::kRows; ++row)
        static_cast<Gtk::Button*>(dialog.GetControlWidget(GCalibrateLivePanel::kFirstSensorCheck + row))
            ->clicked();
    static_cast<Gtk::Button*>(dialog.GetControlWidget(GCalibrateLivePanel::kCalibrateNow))->clicked();
    world.FillPending();
    GCalibrateLivePanel& live = dialog.GetLogic().LivePanel();
    if (Running(live, state))
        for (auto _ : state) {
            live.OnTimer();
            benchmark::DoNotOptimize(live.GetReading(0));
        }
    state.counters["records"] = double(Records(world));
    live.StopLiveCalibration();
}
BENCHMARK(BM_TickThroughGtkPage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] { gWorld.reset(); });
}
