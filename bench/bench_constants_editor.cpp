// Opening the math-constants editor's window (built on the list, its logic filling the five rows and
// the scroll bar, then destroyed) on a document of 5 constants and on one of 10,000: the window shows
// five rows whatever the length, so the two should cost about the same. Needs a display
// (tools/bench.sh runs it under Xvfb).
#include "BenchShellMenus.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/dialogs/analysis/LXEditMathConstantsDlg.h"
#include "core/OSServices.h"
#include "data/SMathConstant.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<LXMainWindow> gWindow;

// The main window a modal dialog belongs to, the texts, and the source tree's layout files and icons.
void OpenShell() {
    if (gWindow)
        return;
    bench::ReadShellTextsAndMenus();
    OSSetTopLevelFolder(UTF8ToWideString(std::string(DP_SOURCE_DIR) + "/Source/"));
    gWindow = std::make_unique<LXMainWindow>();
}

SMathConstantList Constants(int64_t count) {
    SMathConstantList list;
    list.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        SMathConstant constant;
        constant.name = L"k" + std::to_wstring(i);
        constant.value = 0.5 * static_cast<double>(i);
        constant.units = L"m";
        list.push_back(constant);
    }
    return list;
}

void BM_OpenConstantsEditor(benchmark::State& state) {
    OpenShell();
    SMathConstantList list = Constants(state.range(0));
    for (auto _ : state) {
        LXEditMathConstantsDlg dialog(list);
        benchmark::DoNotOptimize(dialog.GetControlWidget(GEditMathConstantsDlg::kScrollBar));
    }
    state.counters["constants"] = static_cast<double>(list.size());
}
BENCHMARK(BM_OpenConstantsEditor)->Arg(5)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] { gWindow.reset(); });
}
