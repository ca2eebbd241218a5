// A keystroke in the rate entry of the collection set-up window's time-based page, with 8 live
// sources and 64 sensors, against the same panel operation on the headless control table: what the
// GTK binding adds to the panel's recount of the samples and warnings. The window's keystroke is the
// entry's text set in the real window, whose changed handler calls the panel; the headless one sets
// the text in the table and calls the panel. Needs a display (tools/bench.sh runs it under Xvfb).
#include "BenchAppFolder.h"
#include "BenchShellMenus.h"
#include "GuiCollectionSensors.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/dialogs/collection/LXDataCollectionDlg.h"
#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/collection/GDataCollectionTimePanel.h"

#include <benchmark/benchmark.h>
#include <gtkmm/entry.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSources = 8;
constexpr int32_t kSensors = 64;

// The rates typed in turn: each keystroke changes the text.
const char* const kRates[] = {"20", "25"};

struct SShell {
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    std::vector<uint32_t> sources;
    GCollectionRecord record;
    std::unique_ptr<LXDataCollectionDlg> dialog;
};

std::unique_ptr<SShell> gShell;

// Time based, 10 s at 10 samples/s.
GCollectionRecord TimeRecord() {
    GCollectionRecord record;
    record.m_collectionMode = GCollectionRecord::kModeTime;
    record.m_timeUnit = 1;
    record.SetMaxDuration(10.0);
    record.SetDeltaT(0.1);
    return record;
}

SShell& Shell() {
    if (gShell)
        return *gShell;
    bench::SetUpAppFolderAndStringsOnce();
    // The dialogs' layout files, where the program finds them.
    namespace fs = std::filesystem;
    const fs::path layouts = WideToUTF8String(OSGetTopLevelFolder()) + "Linux/Support/Languages/en-US";
    fs::create_directories(layouts);
    for (const auto& entry :
         fs::directory_iterator(std::string(DP_SOURCE_DIR) + "/Source/Linux/Support/Languages/en-US"))
        fs::copy_file(entry.path(), layouts / entry.path().filename(), fs::copy_options::overwrite_existing);
    SetMessageBoxResponder([](const SMessageBoxRequest&) { return -5; });
    gShell = std::make_unique<SShell>();
    SShell& made = *gShell;
    made.window = std::make_unique<LXMainWindow>();
    made.app = std::make_unique<GApplicationBrain>(made.window.get());
    DeliverAllPendingMessages();
    made.sources = guicollect::AddLiveSources(*made.app->GetKDXBrainObject(), kSources, kSensors);
    made.record = TimeRecord();
    made.dialog = std::make_unique<LXDataCollectionDlg>(made.record);
    return made;
}

void BM_RateKeystrokeInTheWindow(benchmark::State& state) {
    SShell& shell = Shell();
    auto* rate = dynamic_cast<Gtk::Entry*>(shell.dialog->GetControlWidget(kTimePanelRate));
    if (rate == nullptr) {
        state.SkipWithError("no rate entry");
        return;
    }
    size_t turn = 0;
    for (auto _ : state)
        rate->set_text(kRates[++turn % 2]);
    state.counters["deltaT"] = shell.dialog->GetDialogLogic().GetWorkingRecord().m_deltaT;
}
BENCHMARK(BM_RateKeystrokeInTheWindow)->Unit(benchmark::kMicrosecond);

void BM_RateKeystrokeOnTheControlTable(benchmark::State& state) {
    Shell();
    SPlatformDialog* table = OSNewDialogStore();
    for (int32_t id : std::vector<int32_t>{kTimePanelModePopup, kTimePanelUnitPopup})
        OSAddControl(table, id, EControlKind::kPopup);
    for (int32_t id : std::vector<int32_t>{kTimePanelRepeat, kTimePanelSampleAtZero, kTimePanelContinuous,
                                           kTimePanelOversampling, 10000})
        OSAddControl(table, id, EControlKind::kButton);
    for (int32_t id :
         {kTimePanelLength, kTimePanelLengthCaption, kTimePanelTriggerInfo, kTimePanelRate,
          kTimePanelRateCaption, kTimePanelDeltaT, kTimePanelDeltaTCaption, kTimePanelSampleCountCaption,
          kTimePanelSampleCount, kTimePanelWarning, kTimePanelTooManyNote})
        OSAddControl(table, id, EControlKind::kText);
    GCollectionRecord record = TimeRecord();
    {
        GDataCollectionTimePanel panel;
        panel.Initialize(table, &record);
        size_t turn = 0;
        for (auto _ : state) {
            OSSetControlText(table, kTimePanelRate, UTF8ToWideString(kRates[++turn % 2]));
            panel.OnSampleRateChanged();
        }
    }
    state.counters["deltaT"] = record.m_deltaT;
    OSDeleteDialogStore(table);
}
BENCHMARK(BM_RateKeystrokeOnTheControlTable)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] {
        if (gShell) {
            gShell->dialog.reset();
            guicollect::RemoveSources(*gShell->app->GetKDXBrainObject(), gShell->sources);
        }
        gShell.reset();
    });
}
