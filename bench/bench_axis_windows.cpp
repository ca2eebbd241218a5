// Opening the Y axis options window on a document of 100 data sets of 50 columns each (the window
// built on the graph's record, its column tree filled by its logic, then destroyed), against filling a
// bare Gtk::TreeStore with the same rows: a row per data set with a child row per column, each with a
// tick, a name and an id. Opening should cost at most about twice the bare store. Needs a display
// (tools/bench.sh runs it under Xvfb).
#include "BenchDialogWindows.h"
#include "BenchGraphWorld.h"
#include "BenchShellMenus.h"
#include "BenchSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/dialogs/graph/LXYOptionsDlg.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"

#include <benchmark/benchmark.h>
#include <gtkmm/treestore.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDataSets = 100;
constexpr int kColumns = 50;
constexpr int64_t kRows = 20;

struct SAxisWindowWorld {
    SAxisWindowWorld() : app(kTypeAppBrain, nullptr), document(kTypeDocument, &app) {
        bench::MakeDialogAppFolder();
        window = std::make_unique<LXMainWindow>();
        world = new GDataWorld(&app);
        app.InsertObject(world);
        const std::vector<bench::SSensorRun> runs = bench::AddSensorRuns(world, kDataSets, kColumns, kRows);
        for (const bench::SSensorRun& run : runs) {
            SRows rows{run.set->GetID(), run.set->GetName(), {}};
            for (GColumn* column : run.columns)
                rows.columns.emplace_back(column->GetID(), column->GetName());
            sets.push_back(rows);
        }
        graph = bench::AddGraphOfRun(document, runs[0].columns);
        record = GetSGUIGraphCartesianMultiDlgOptions(graph);
        // The layout file read once, as after the first opening in a run.
        SGUIGraphCartesianMultiDlgOptions copy = record;
        LXYOptionsDlg warmUp(copy);
    }
    struct SRows {
        uint32_t id;
        std::wstring name;
        std::vector<std::pair<uint32_t, std::wstring>> columns;
    };
    GStdObject app;
    GStdObject document;
    std::unique_ptr<LXMainWindow> window;
    GDataWorld* world = nullptr;
    GUIGraphCartesian* graph = nullptr;
    SGUIGraphCartesianMultiDlgOptions record;
    std::vector<SRows> sets;
    bench::STreeRowColumns columns;
};

std::unique_ptr<SAxisWindowWorld> gWorld;

SAxisWindowWorld& World() {
    if (!gWorld)
        gWorld = std::make_unique<SAxisWindowWorld>();
    return *gWorld;
}

void BM_OpenYAxisOptionsWindow(benchmark::State& state) {
    SAxisWindowWorld& w = World();
    for (auto _ : state) {
        SGUIGraphCartesianMultiDlgOptions record = w.record;
        LXYOptionsDlg dialog(record);
        benchmark::DoNotOptimize(dialog.GetControlWidget(GYOptionsDlg::kColumnTree));
    }
    state.counters["rows"] = static_cast<double>(kDataSets * (kColumns + 1));
}
BENCHMARK(BM_OpenYAxisOptionsWindow)->Unit(benchmark::kMillisecond);

// The same rows into a tree store of their own, with nothing else around it.
void BM_FillABareTreeStore(benchmark::State& state) {
    SAxisWindowWorld& w = World();
    for (auto _ : state) {
        Glib::RefPtr<Gtk::TreeStore> store = Gtk::TreeStore::create(w.columns);
        for (const SAxisWindowWorld::SRows& set : w.sets) {
            Gtk::TreeRow parent = *store->append();
            parent[w.columns.ticked] = false;
            parent[w.columns.title] = WideToUTF8String(set.name);
            parent[w.columns.objectID] = set.id;
            for (const auto& [id, name] : set.columns) {
                Gtk::TreeRow child = *store->append(parent.children());
                child[w.columns.ticked] = false;
                child[w.columns.title] = WideToUTF8String(name);
                child[w.columns.objectID] = id;
            }
        }
        benchmark::DoNotOptimize(store->children().size());
    }
    state.counters["rows"] = static_cast<double>(kDataSets * (kColumns + 1));
}
BENCHMARK(BM_FillABareTreeStore)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] { gWorld.reset(); });
}
