// The older multi-channel interface's sensor-setup window, shown with six sensors: 10,000 refreshes
// on live readings (each a new latest value and the live-readings message its logic gets) against
// setting the same texts and states on its widgets in bare gtkmm. The channel pictures are kept
// while the sensors stay, and a source without a device exchanges nothing per refresh. A second
// part runs the 30 ms display update of a run while the pseudo-terminal interface streams four
// channels at 0.004 s with the window shown: the mean, median and worst tick over 1,000 ticks, and
// the mean against 10 ms. Needs a display (tools/bench.sh runs it under Xvfb).
#include "BenchAppFolder.h"
#include "BenchShellMenus.h"
#include "TessaroPtyPeer.h"

#include "Linux/gtk/LXInterfaceWindow.h"
#include "Linux/gtk/LXInterfaceWindowHost.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "app/GMainWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXCollectHandlerRT.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "devices/GPortRef.h"
#include "dialogs/devices/GKDXInterfaceCreator.h"

#include <benchmark/benchmark.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/main.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

// Loads the sensor catalogue (collect/sensors/GKDXSensorMap.h, whose unit-conversion types cannot share a
// unit with GLib's: both name a GTreeNode).
bool InitMap();

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kRefreshes = 10000;
constexpr int32_t kStreamedChannels = 4;
constexpr double kPeriod = 0.004;
constexpr int kTicks = 1000;

// The program's support files where the windows look for them, copied once, as an installation
// holds them: a picture for each sensor of the benchmark (the others borrow the USB motion
// detector's) and the interface's firmware file.
void CopyWindowFiles() {
    namespace fs = std::filesystem;
    const std::string top = WideToUTF8String(OSGetTopLevelFolder());
    for (const char* folder :
         {"Linux/Support/Languages/en-US", "Linux/Support/icons", "Linux/Support/icons/res"}) {
        const fs::path to = top + folder;
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(std::string(DP_SOURCE_DIR) + "/Source/" + folder))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), to / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
    }
    const fs::path icons = top + "Linux/Support/icons";
    for (const char* name : {"DVP", "Voltage10V", "MD", "KPG"})
        fs::copy_file(icons / "sensor_USB_MD.bmp", icons / ("sensor_" + std::string(name) + ".bmp"),
                      fs::copy_options::overwrite_existing);
    const fs::path support = WideToUTF8String(GetRuntimeSupportFolder());
    fs::create_directories(support);
    std::ofstream(support / "base-tb1.02.hex") << ":00000001FF\n";
}

void ProcessEvents() {
    while (Gtk::Main::events_pending())
        Gtk::Main::iteration(false);
}

// The application with an older interface whose window is shown; the interface is either a source
// without a device (online, six sensors) or one on the pseudo-terminal (four voltage sensors).
struct SWorld {
    bool ready = bench::SetUpAppFolderAndStringsOnce();
    LXInterfaceWindowHost host;
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    GKDXBrain* brain = nullptr;
    GKDXTessaroSource* source = nullptr;
    GKDXInterface* logic = nullptr;
    LXInterfaceWindow* setupWindow = nullptr;
    std::vector<GColumn*> columns;

    explicit SWorld(TessaroPtyPeer* peer) {
        CopyWindowFiles();
        InstallSensorSetupWindows();
        SetKDXInterfaceWindowHost(&host);
        InstallMultiChannelWindowMakers();
        window = std::make_unique<LXMainWindow>();
        window->resize(1024, 700);
        app = std::make_unique<GApplicationBrain>(window.get());
        InitMap();
        DeliverAllPendingMessages();
        app->Message(GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
        DeliverAllPendingMessages();
        brain = app->GetKDXBrainObject();
        brain->FindOrCreateLatestDataSet();
        source =
            static_cast<GKDXTessaroSource*>(brain->AddSource(std::make_unique<GKDXTessaroSource>(brain)));
        source->SetPortType(0);
        std::vector<const wchar_t*> sensors = {L"TMP", L"FRC", L"DVP", L"Voltage10V", L"MD", L"KPG"};
        if (peer != nullptr) {
            const GPortRef port(GPortRef::kPortSerial, peer->GetSlavePathWide(), L"serial", 0, 0);
            source->InitDevice(port);
            source->OpenDevice(port);
            sensors.assign(kStreamedChannels, L"DVP");
        }
        const uint32_t id = source->GetID();
        for (size_t n = 0; n < sensors.size(); ++n)
            brain->ConnectSensorToChannel(id, static_cast<int32_t>(n + 1), sensors[n], 0, false);
        for (int32_t channel = 1; channel <= static_cast<int32_t>(sensors.size()); ++channel) {
            const GKDXSensor* sensor = brain->GetSensorForChannelIndex(id, channel);
            if (sensor != nullptr && !sensor->GetColumnIDs().empty())
                if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(sensor->GetColumnIDs().front())))
                    columns.push_back(column);
        }
        uint32_t announced = id;
        app->GetMainWindow()->Message(kMsgMainSourceCreated, &announced);
        DeliverAllPendingMessages();
        logic = app->GetMainWindow()->GetKDXInterface(id);
        setupWindow = logic != nullptr ? host.WindowOf(*logic) : nullptr;
        if (logic != nullptr)
            logic->Message(kMsgSetupToggle, nullptr);
        ProcessEvents();
    }
    ~SWorld() {
        app.reset();
        window.reset();
        SetKDXInterfaceWindowHost(nullptr);
        DeleteAllPendingMessages();
    }
    bool Usable(benchmark::State& state, size_t sensors) const {
        if (setupWindow != nullptr && setupWindow->is_visible() && columns.size() == sensors)
            return true;
        state.SkipWithError("the interface's window or its sensors' columns were not made");
        return false;
    }
};

std::unique_ptr<SWorld> gWorld;

SWorld& World() {
    if (!gWorld)
        gWorld = std::make_unique<SWorld>(nullptr);
    return *gWorld;
}

void BM_RefreshShownTessaroWindow(benchmark::State& state) {
    SWorld& world = World();
    if (!world.Usable(state, 6))
        return;
    for (auto _ : state)
        for (int32_t refresh = 0; refresh < kRefreshes; ++refresh) {
            world.columns[refresh % 6]->SetValues({20.0 + refresh % 10}, 0, 0xFFFF);
            world.logic->Message(kMsgSetupLiveDataChanged, nullptr);
        }
    state.counters["refreshes"] = kRefreshes;
}
BENCHMARK(BM_RefreshShownTessaroWindow)->Unit(benchmark::kMillisecond);

// What the refresh shows, set straight on the widgets: per channel its name, reading and button; the
// waveform pictures, the lists, Identify, the firmware button, the about text and the timing box.
void BM_SetTheSameTextsAndStatesInGtkmm(benchmark::State& state) {
    SWorld& world = World();
    if (!world.Usable(state, 6))
        return;
    LXInterfaceWindow& w = *world.setupWindow;
    std::vector<Gtk::Label*> names, readings;
    std::vector<Glib::ustring> nameTexts, readingTexts;
    std::vector<Gtk::Widget*> buttons, pictures;
    for (int32_t n = 1; n <= 6; ++n) {
        names.push_back(dynamic_cast<Gtk::Label*>(w.GetControl(2336 + n)));
        readings.push_back(dynamic_cast<Gtk::Label*>(w.GetControl(2453 + n)));
        buttons.push_back(w.GetControl(1424 + n));
        pictures.push_back(w.GetControl(1324 + n));
        nameTexts.push_back(names.back()->get_text());
        readingTexts.push_back(readings.back()->get_text());
    }
    auto* info = dynamic_cast<Gtk::Label*>(w.GetControl(2163));
    const Glib::ustring infoText = info->get_text();
    auto* timing = dynamic_cast<LXWidgetTriStateCheck*>(w.GetControl(2174));
    Gtk::Widget* lists[] = {w.GetControl(2195), w.GetControl(2196)};
    Gtk::Widget* identify = w.GetControl(2156);
    Gtk::Widget* firmware = w.GetControl(2782);
    for (auto _ : state)
        for (int32_t refresh = 0; refresh < kRefreshes; ++refresh) {
            world.columns[refresh % 6]->SetValues({20.0 + refresh % 10}, 0, 0xFFFF);
            for (size_t n = 0; n < 6; ++n) {
                names[n]->set_text(nameTexts[n]);
                readings[n]->set_text(n == size_t(refresh % 6)
                                          ? Glib::ustring(std::to_string(20 + refresh % 10) + " V")
                                          : readingTexts[n]);
                buttons[n]->set_sensitive(true);
                pictures[n]->hide();
            }
            for (Gtk::Widget* list : lists)
                list->set_sensitive(true);
            identify->set_sensitive(true);
            firmware->show();
            firmware->set_sensitive(false);
            info->set_text(infoText);
            timing->set_active(false);
            timing->set_sensitive(true);
        }
    state.counters["refreshes"] = kRefreshes;
}
BENCHMARK(BM_SetTheSameTextsAndStatesInGtkmm)->Unit(benchmark::kMillisecond);

// Sample n on the line: four 12-bit readings, the increment in 0.1 ms ticks and the line's extra byte.
std::vector<uint8_t> StreamRecord(uint64_t n) {
    std::vector<uint16_t> values;
    for (int32_t c = 0; c < kStreamedChannels; ++c)
        values.push_back(static_cast<uint16_t>(((n + 97 * c) % 4096) << 4));
    std::vector<uint8_t> record = TessaroPtyPeer::MakeBigEndianRecord(values);
    TessaroPtyPeer::AppendBigEndian32(record, 40);
    record.push_back(0x0A);
    return record;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_DisplayUpdateWhileStreamingWithTheWindowShown(benchmark::State& state) {
    gWorld.reset();
    for (auto _ : state) {
        TessaroTestClock clock;
        TessaroPtyPeer peer(&clock);
        if (!peer.IsReady()) {
            state.SkipWithError("no pseudo-terminal");
            break;
        }
        SWorld world(&peer);
        if (!world.Usable(state, kStreamedChannels) || !world.source->IsDeviceOpen()) {
            state.SkipWithError("the interface on the pseudo-terminal or its window was not made");
            break;
        }
        world.source->DeleteCollectHandlers();
        world.source->KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerRT>(world.source));
        peer.Script().StreamRecords(kPeriod, StreamRecord);
        GCollectionRecord& settings = world.brain->GetCollectionRecord();
        settings.m_collectionMode = GCollectionRecord::kModeTime;
        settings.m_timeUnit = 1;
        settings.SetDeltaT(kPeriod);
        settings.m_bSampleAtZero = true;
        settings.m_bTriggerEnabled = false;
        settings.m_bRepeat = false;
        settings.m_bContinuous = false;
        settings.m_maxDuration = 600.0;
        settings.m_numSamples = static_cast<uint32_t>(std::llround(600.0 / kPeriod)) + 1;
        if (world.brain->StartCollection(false) != 0) {
            state.SkipWithError("the run did not start");
            break;
        }
        std::vector<double> ticks;
        // Ticks after which the window shows another reading on channel 1: it follows the run.
        auto* reading = dynamic_cast<Gtk::Label*>(world.setupWindow->GetControl(2454));
        Glib::ustring lastReading = reading != nullptr ? reading->get_text() : Glib::ustring();
        int32_t followed = 0;
        double rows = 0.0;
        auto last = Clock::now();
        for (int i = 0; i < kTicks && world.brain->IsCollecting(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            const auto now = Clock::now();
            clock.Advance(std::chrono::duration<double>(now - last).count());
            last = now;
            const auto start = Clock::now();
            world.brain->Message(kMsgKDXCollectionDisplayTick, nullptr);
            DeliverAllPendingMessages();
            ticks.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            // The window draws what the tick changed, as the main loop would between ticks.
            ProcessEvents();
            if (reading != nullptr && reading->get_text() != lastReading) {
                lastReading = reading->get_text();
                ++followed;
            }
        }
        rows = static_cast<double>(world.columns.front()->GetNumRows());
        world.brain->StopCollection();
        DeliverAllPendingMessages();
        const double mean =
            ticks.empty() ? 0.0 : std::accumulate(ticks.begin(), ticks.end(), 0.0) / ticks.size();
        state.counters["ticks"] = static_cast<double>(ticks.size());
        state.counters["rows"] = rows;
        state.counters["ticks_shown_anew"] = followed;
        state.counters["tick_mean_ms"] = mean * 1000.0;
        state.counters["tick_median_ms"] = Median(ticks) * 1000.0;
        state.counters["tick_worst_ms"] =
            (ticks.empty() ? 0.0 : *std::max_element(ticks.begin(), ticks.end())) * 1000.0;
        state.counters["mean_of_limit"] = mean / 0.010;
    }
}
BENCHMARK(BM_DisplayUpdateWhileStreamingWithTheWindowShown)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] { gWorld.reset(); });
}
