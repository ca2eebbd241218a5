// Opening the Cartesian graph options window on a document of 100 data sets of 50 columns each: the
// window built on the graph's record, both pages filled by their logic and destroyed, against filling
// its two column trees with the same calls alone (every data set offered, the plotted columns'
// data set expanded in the left tree and every data set in the right one, the plotted columns ticked).
// Opening should cost at most about twice the trees. Needs a display (tools/bench.sh runs it under
// Xvfb).
#include "BenchDialogWindows.h"
#include "BenchGraphWorld.h"
#include "BenchShellMenus.h"
#include "BenchSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/dialogs/graph/LXGraphCartesianOptsDlg.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"

#include <benchmark/benchmark.h>
#include <gtkmm/box.h>
#include <gtkmm/window.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDataSets = 100;
constexpr int kColumns = 50;
constexpr int64_t kRows = 20;

struct SCartesianWindowWorld {
    SCartesianWindowWorld() : app(kTypeAppBrain, nullptr), document(kTypeDocument, &app) {
        bench::MakeDialogAppFolder();
        window = std::make_unique<LXMainWindow>();
        world = new GDataWorld(&app);
        app.InsertObject(world);
        const std::vector<bench::SSensorRun> runs = bench::AddSensorRuns(world, kDataSets, kColumns, kRows);
        for (const bench::SSensorRun& run : runs)
            sets.push_back(run.set->GetID());
        const std::vector<GColumn*>& first = runs[0].columns;
        graph = bench::AddGraphOfRun(document, first);
        record = GetSGUIGraphCartesianMultiDlgOptions(graph);
        plotted = {first[1]->GetID(), first[2]->GetID()};
        firstSet = sets.front();
        // The trees filled directly sit in a window that is never shown, as the dialog's are.
        box.pack_start(left);
        box.pack_start(right);
        treeWindow.add(box);
        box.show_all();
        // Every layout file read once, as after the first opening in a run.
        LXGraphCartesianOptsDlg warmUp(&record);
    }
    GStdObject app;
    GStdObject document;
    std::unique_ptr<LXMainWindow> window;
    GDataWorld* world = nullptr;
    GUIGraphCartesian* graph = nullptr;
    SGUIGraphCartesianMultiDlgOptions record;
    std::vector<uint32_t> sets;
    std::vector<uint32_t> plotted;
    uint32_t firstSet = 0;
    Gtk::Window treeWindow;
    Gtk::VBox box;
    LXWidgetTree left;
    LXWidgetTree right;
};

std::unique_ptr<SCartesianWindowWorld> gWorld;

SCartesianWindowWorld& World() {
    if (!gWorld)
        gWorld = std::make_unique<SCartesianWindowWorld>();
    return *gWorld;
}

void BM_OpenCartesianOptionsWindow(benchmark::State& state) {
    SCartesianWindowWorld& w = World();
    for (auto _ : state) {
        SGUIGraphCartesianMultiDlgOptions record = w.record;
        LXGraphCartesianOptsDlg dialog(&record);
        benchmark::DoNotOptimize(dialog.GetCurrentPage());
    }
}
BENCHMARK(BM_OpenCartesianOptionsWindow)->Unit(benchmark::kMillisecond);

// The window's two trees filled with the calls its opening makes, and nothing else.
void BM_FillTheTwoColumnTreesDirectly(benchmark::State& state) {
    SCartesianWindowWorld& w = World();
    for (auto _ : state) {
        w.left.SetDatSetIDs(w.sets);
        w.left.ExpandIDs({w.firstSet});
        w.left.SetSelectedIDs(w.plotted);
        w.right.SetDatSetIDs(w.sets);
        w.right.ExpandIDs(w.sets);
        w.right.SetSelectedIDs({});
        benchmark::DoNotOptimize(w.right.GetSelectedIDs().data());
    }
}
BENCHMARK(BM_FillTheTwoColumnTreesDirectly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] { gWorld.reset(); });
}
