// A shown USB link's sensor-setup window refreshed for 1,000 batches of live readings (each batch a
// new latest value and the live-readings message its logic gets) against setting its three labels
// directly for the same batches: what the refresh adds over the text it shows is the brain's look-ups
// and the channel picture, which is kept while the sensor and the button's size stay. Needs a
// display (tools/bench.sh runs it under Xvfb).
#include "BenchAppFolder.h"
#include "BenchShellMenus.h"

#include "Linux/gtk/LXInterfaceWindow.h"
#include "Linux/gtk/LXInterfaceWindowHost.h"
#include "Linux/gtk/LXMainWindow.h"
#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "app/GMainWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "dialogs/devices/GKDXInterfaceCreator.h"

#include <benchmark/benchmark.h>
#include <gtkmm/label.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// Loads the sensor catalogue (collect/sensors/GKDXSensorMap.h, whose unit-conversion types cannot share a
// unit with GLib's: both name a GTreeNode).
bool InitMap();

namespace {

constexpr int32_t kBatches = 1000;

// The application with a link online, a temperature probe on its channel and the link's window shown.
struct SWorld {
    bool ready = bench::SetUpAppFolderAndStringsOnce();
    LXInterfaceWindowHost host;
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    GKDXInterface* logic = nullptr;
    LXInterfaceWindow* linkWindow = nullptr;
    GColumn* column = nullptr;

    SWorld() {
        // The windows' layout files and the sensor pictures, where the program finds them.
        namespace fs = std::filesystem;
        for (const char* folder : {"Linux/Support/Languages/en-US", "Linux/Support/icons"}) {
            const fs::path to = WideToUTF8String(OSGetTopLevelFolder()) + folder;
            fs::create_directories(to);
            for (const auto& entry : fs::directory_iterator(std::string(DP_SOURCE_DIR) + "/Source/" + folder))
                if (entry.is_regular_file())
                    fs::copy_file(entry.path(), to / entry.path().filename(),
                                  fs::copy_options::overwrite_existing);
        }
        InstallSensorSetupWindows();
        SetKDXInterfaceWindowHost(&host);
        window = std::make_unique<LXMainWindow>();
        app = std::make_unique<GApplicationBrain>(window.get());
        // The catalogue reads its unit conversions through the data world.
        InitMap();
        DeliverAllPendingMessages();
        app->Message(GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
        DeliverAllPendingMessages();
        GKDXBrain* brain = app->GetKDXBrainObject();
        brain->FindOrCreateLatestDataSet();
        GKDXSource* source = brain->AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXZandle, brain));
        source->SetPortType(0);
        uint32_t id = source->GetID();
        brain->ConnectSensorToChannel(id, 1, L"TMP", 0, false);
        app->GetMainWindow()->Message(kMsgMainSourceCreated, &id);
        DeliverAllPendingMessages();
        logic = app->GetMainWindow()->GetKDXInterface(id);
        linkWindow = logic != nullptr ? host.WindowOf(*logic) : nullptr;
        const GKDXSensor* sensor = brain->GetSensorForChannelIndex(id, 1);
        if (sensor != nullptr && !sensor->GetColumnIDs().empty())
            column = dynamic_cast<GColumn*>(GetObjectByID(sensor->GetColumnIDs().front()));
        if (logic != nullptr)
            logic->Message(kMsgSetupToggle, nullptr);
    }
    ~SWorld() {
        app.reset();
        window.reset();
        SetKDXInterfaceWindowHost(nullptr);
        DeleteAllPendingMessages();
    }
    bool Usable(benchmark::State& state) const {
        if (linkWindow != nullptr && linkWindow->is_visible() && column != nullptr)
            return true;
        state.SkipWithError("the link's window or its sensor's column was not made");
        return false;
    }
};

std::unique_ptr<SWorld> gWorld;

SWorld& World() {
    if (!gWorld)
        gWorld = std::make_unique<SWorld>();
    return *gWorld;
}

void BM_RefreshShownLinkWindow(benchmark::State& state) {
    SWorld& world = World();
    if (!world.Usable(state))
        return;
    for (auto _ : state)
        for (int32_t batch = 0; batch < kBatches; ++batch) {
            world.column->SetValues({20.0 + batch % 10}, 0, 0xFFFF);
            world.logic->Message(kMsgSetupLiveDataChanged, nullptr);
        }
    state.counters["batches"] = kBatches;
}
BENCHMARK(BM_RefreshShownLinkWindow)->Unit(benchmark::kMillisecond);

void BM_SetThreeLabelsDirectly(benchmark::State& state) {
    SWorld& world = World();
    if (!world.Usable(state))
        return;
    auto* name = dynamic_cast<Gtk::Label*>(world.linkWindow->GetControl(2337));
    auto* reading = dynamic_cast<Gtk::Label*>(world.linkWindow->GetControl(2454));
    auto* info = dynamic_cast<Gtk::Label*>(world.linkWindow->GetControl(2163));
    const Glib::ustring nameText = name->get_text(), infoText = info->get_text();
    for (auto _ : state)
        for (int32_t batch = 0; batch < kBatches; ++batch) {
            world.column->SetValues({20.0 + batch % 10}, 0, 0xFFFF);
            name->set_text(nameText);
            reading->set_text(std::to_string(20 + batch % 10) + " °C");
            info->set_text(infoText);
        }
    state.counters["batches"] = kBatches;
}
BENCHMARK(BM_SetThreeLabelsDirectly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] { gWorld.reset(); });
}
