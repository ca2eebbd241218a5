// The Data menu's refresh (its seven generated sub-menus and the state of its entries) for a
// document of 100 data sets of 50 columns against the data world's own name queries for the same
// seven lists: what the menu adds to the answers it asks for twice a second. A refresh after a data
// set was renamed, which rebuilds every entry, is measured beside them. Needs a display
// (tools/bench.sh runs it under Xvfb).
#include "BenchShellMenus.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "app/GApplicationBrain.h"
#include "app/GDynamicMenus.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <benchmark/benchmark.h>
#include <gtkmm/main.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kDataSets = 100;
constexpr int kColumns = 50;

struct SShell {
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<LXMenuManager> menus;
    std::unique_ptr<GApplicationBrain> app;
    GDataWorld* world = nullptr;
};

std::unique_ptr<SShell> gShell;

SShell& Shell() {
    if (gShell)
        return *gShell;
    gShell = std::make_unique<SShell>();
    SShell& made = *gShell;
    auto definitions = bench::ReadShellTextsAndMenus();
    made.window = std::make_unique<LXMainWindow>();
    made.menus = std::make_unique<LXMenuManager>(std::move(definitions));
    made.app = std::make_unique<GApplicationBrain>(made.window.get());
    made.world = made.app->GetDataWorld();
    // Runs of one experiment: every data set has the same column names, every fifth one is hidden.
    for (int s = 0; s < kDataSets; ++s) {
        GDataSet* set = made.world->CreateDataSet(L"Run " + std::to_wstring(s + 1));
        for (int c = 0; c < kColumns; ++c) {
            auto* column = new GColumn(set);
            column->SetName(c == 0 ? std::wstring(L"Time") : L"Channel " + std::to_wstring(c), false);
            column->AppendValue(double(c));
            set->InsertObject(column);
        }
        if (s % 5 == 4)
            set->SetVisible(false);
    }
    made.menus->UpdateMenu("DATA");
    return made;
}

size_t EntryCount(const GDataWorld& world) {
    return world.GetShowableDataSetNames().size() + world.GetHideableDataSetNames().size() +
           2 * world.GetExposedDataSetNames().size() + world.GetDeletableDataSetNames(true).size() +
           world.GetUniqueColumnNames(true, false, false).size() +
           world.GetUniqueColumnNames(false, false, true).size();
}

void BM_DataMenuRefresh(benchmark::State& state) {
    SShell& shell = Shell();
    for (auto _ : state)
        shell.menus->UpdateMenu("DATA");
    state.counters["entries"] = double(EntryCount(*shell.world));
}
BENCHMARK(BM_DataMenuRefresh)->Unit(benchmark::kMicrosecond);

void BM_DataWorldNameQueries(benchmark::State& state) {
    SShell& shell = Shell();
    const GDataWorld& world = *shell.world;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.GetShowableDataSetNames());
        benchmark::DoNotOptimize(world.GetHideableDataSetNames());
        benchmark::DoNotOptimize(world.GetExposedDataSetNames());
        benchmark::DoNotOptimize(world.GetExposedDataSetNames());
        benchmark::DoNotOptimize(world.GetDeletableDataSetNames(true));
        benchmark::DoNotOptimize(world.GetUniqueColumnNames(true, false, false));
        benchmark::DoNotOptimize(world.GetUniqueColumnNames(false, false, true));
    }
    state.counters["entries"] = double(EntryCount(world));
}
BENCHMARK(BM_DataWorldNameQueries)->Unit(benchmark::kMicrosecond);

void BM_DataMenuRefreshAfterRename(benchmark::State& state) {
    SShell& shell = Shell();
    GDataSet* set = shell.world->GetDataSet(L"Run 1");
    int64_t turn = 0;
    for (auto _ : state) {
        set->m_setName = (++turn % 2 == 0) ? L"Run 1" : L"Run one";
        shell.menus->UpdateMenu("DATA");
    }
    set->m_setName = L"Run 1";
    state.counters["entries"] = double(EntryCount(*shell.world));
}
BENCHMARK(BM_DataMenuRefreshAfterRename)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] { gShell.reset(); });
}
