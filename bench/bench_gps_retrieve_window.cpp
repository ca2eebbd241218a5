// Select-all and OK in the GPS receiver's retrieval window over 100,000 waypoints (every selection
// bit set, the ten rows redrawn, the chosen indexes collected into the record), against setting
// 100,000 bits and collecting their indexes in a plain loop. The window should cost at most about
// three times the loop. Needs a display (tools/bench.sh runs it under Xvfb).
#include "BenchDialogWindows.h"
#include "BenchShellMenus.h"
#include "BenchSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/dialogs/devices/LXGPSGarminRetrieveRemoteDataDlg.h"
#include "collect/gps/SGPSRetrievalChoice.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWaypoints = 100000;

struct SGPSWindowWorld {
    SGPSWindowWorld() {
        bench::MakeDialogAppFolder();
        window = std::make_unique<LXMainWindow>();
        for (int32_t i = 0; i < kWaypoints; ++i)
            choice.m_waypointNames.push_back(L"WPT" + std::to_wstring(i));
        dialog = std::make_unique<LXGPSGarminRetrieveRemoteDataDlg>(&choice);
    }
    std::unique_ptr<LXMainWindow> window;
    SGPSRetrievalChoice choice;
    std::unique_ptr<LXGPSGarminRetrieveRemoteDataDlg> dialog;
};

std::unique_ptr<SGPSWindowWorld> gWorld;

SGPSWindowWorld& World() {
    if (!gWorld)
        gWorld = std::make_unique<SGPSWindowWorld>();
    return *gWorld;
}

void BM_SelectAllThenOKInTheWindow(benchmark::State& state) {
    SGPSWindowWorld& w = World();
    for (auto _ : state) {
        w.dialog->OnClearSelectionClicked();
        w.dialog->OnSelectAllClicked();
        w.dialog->GetLogic().OnOK();
        benchmark::DoNotOptimize(w.choice.m_chosen.data());
    }
    state.counters["chosen"] = static_cast<double>(w.choice.m_chosen.size());
}
BENCHMARK(BM_SelectAllThenOKInTheWindow)->Unit(benchmark::kMicrosecond);

// The same bits cleared, set and collected in a plain loop.
void BM_SetAndCollectBitsInAPlainLoop(benchmark::State& state) {
    std::vector<bool> bits(kWaypoints, false);
    std::vector<int32_t> chosen;
    for (auto _ : state) {
        bits.assign(bits.size(), false);
        bits.assign(bits.size(), true);
        chosen.clear();
        for (size_t i = 0; i < bits.size(); ++i)
            if (bits[i])
                chosen.push_back(static_cast<int32_t>(i));
        benchmark::DoNotOptimize(chosen.data());
    }
}
BENCHMARK(BM_SetAndCollectBitsInAPlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] { gWorld.reset(); });
}
