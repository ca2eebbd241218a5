// Opening the FFT graph options window on a document of 200 data sets of 50 columns each: the window
// built on an FFT graph's record and filled by its logic (the base-column names, the column tree of
// every data set with one column ticked) and destroyed, against filling a bare Gtk::TreeStore with
// the same 10,200 rows (a data set row, then a row per column under it). Opening should cost at most
// about three times the bare tree. Needs a display (tools/bench.sh runs it under Xvfb).
#include "BenchDialogWindows.h"
#include "BenchGraphWorld.h"
#include "BenchShellMenus.h"
#include "BenchSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/dialogs/graph/LXGraphFFTOptionsDlg.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/graph/GUIGraphFFT.h"

#include <benchmark/benchmark.h>
#include <gtkmm/treestore.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDataSets = 200;
constexpr int kColumns = 50;
constexpr int64_t kRows = 20;

// The bare tree's row: a tick, a title and the object's id, as a column tree's rows hold.
struct SFFTWindowWorld {
    SFFTWindowWorld() : app(kTypeAppBrain, nullptr) {
        bench::MakeDialogAppFolder();
        window = std::make_unique<LXMainWindow>();
        world = new GDataWorld(&app);
        app.InsertObject(world);
        const std::vector<bench::SSensorRun> runs = bench::AddSensorRuns(world, kDataSets, kColumns, kRows);
        record.m_columns = {runs[0].columns[1]->GetID()};
        for (const bench::SSensorRun& run : runs) {
            titles.push_back(run.set->GetName());
            for (GColumn* column : run.columns) {
                titles.push_back(column->GetName());
                ids.push_back(column->GetID());
            }
        }
        record.m_baseColumnName = L"Sensor 1";
        // Every layout file read once, as after the first opening in a run.
        SGUIGraphFFTOptions warmUp = record;
        LXGraphFFTOptionsDlg dialog(warmUp);
    }
    GStdObject app;
    std::unique_ptr<LXMainWindow> window;
    GDataWorld* world = nullptr;
    SGUIGraphFFTOptions record;
    std::vector<std::wstring> titles; // per data set: its name, then its columns' names
    std::vector<uint32_t> ids;
    bench::STreeRowColumns bare;
};

std::unique_ptr<SFFTWindowWorld> gWorld;

SFFTWindowWorld& World() {
    if (!gWorld)
        gWorld = std::make_unique<SFFTWindowWorld>();
    return *gWorld;
}

void BM_OpenFFTOptionsWindow(benchmark::State& state) {
    SFFTWindowWorld& w = World();
    for (auto _ : state) {
        SGUIGraphFFTOptions record = w.record;
        LXGraphFFTOptionsDlg dialog(record);
        benchmark::DoNotOptimize(dialog.GetControlWidget(GGraphFFTOptionsDlg::kColumnTree));
    }
}
BENCHMARK(BM_OpenFFTOptionsWindow)->Unit(benchmark::kMillisecond);

// The same 10,200 rows appended to a bare tree store, and nothing else.
void BM_FillABareTreeStore(benchmark::State& state) {
    SFFTWindowWorld& w = World();
    for (auto _ : state) {
        Glib::RefPtr<Gtk::TreeStore> store = Gtk::TreeStore::create(w.bare);
        size_t title = 0;
        size_t id = 0;
        for (int s = 0; s < kDataSets; ++s) {
            Gtk::TreeRow set = *store->append();
            set[w.bare.title] = WideToUTF8String(w.titles[title++]);
            set[w.bare.objectID] = static_cast<uint32_t>(s);
            for (int c = 0; c < kColumns; ++c) {
                Gtk::TreeRow column = *store->append(set.children());
                column[w.bare.ticked] = false;
                column[w.bare.title] = WideToUTF8String(w.titles[title++]);
                column[w.bare.objectID] = w.ids[id++];
            }
        }
        benchmark::DoNotOptimize(store->children().size());
    }
}
BENCHMARK(BM_FillABareTreeStore)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] { gWorld.reset(); });
}
