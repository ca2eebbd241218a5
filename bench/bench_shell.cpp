// The menu manager's refresh pass over the program's menus and tool bar against asking
// IsMenuItemEnabled for the same codes directly: what the shell adds to the answers it polls every
// 500 ms. Needs a display (tools/bench.sh runs it under Xvfb).
#include "BenchShellMenus.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "app/GApplicationBrain.h"
#include "app/GDynamicMenus.h"
#include "app/GMenuEnabling.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <benchmark/benchmark.h>
#include <gtkmm/main.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Members are destroyed in reverse order, so the application brain goes before the window whose
// pointer it was given. Keep the window first.
struct SShell {
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<LXMenuManager> menus;
    std::unique_ptr<GApplicationBrain> app;
    std::vector<std::wstring> codes; // every code one refresh pass asks about, in its order
};

// Appends codes depth first, in menu order. A popup adds no code of its own, only those of its
// children; the three text popups are the exception, each adding TxCo and leaving its children
// out.
void CollectCodes(const SDynamicMenuList& list, std::vector<std::wstring>& codes) {
    for (const auto& entry : list) {
        if (entry->separator)
            continue;
        if (!entry->popup)
            codes.push_back(entry->idText);
        else if (entry->idText == L"TxSz" || entry->idText == L"TxIn" || entry->idText == L"TxSt")
            codes.push_back(L"TxCo");
        else
            CollectCodes(entry->children, codes);
    }
}

// A global, so that main can destroy the shell through the callback it passes on instead of
// leaving that to static destruction.
std::unique_ptr<SShell> gShell;

SShell& Shell() {
    if (gShell)
        return *gShell;
    // Built on first use and shared by both benchmarks. The lambda's result is moved to the heap,
    // but the window itself stays where it is, so the pointer held by the application brain
    // remains good.
    gShell = std::make_unique<SShell>([] {
        SShell made;
        auto definitions = bench::ReadShellTextsAndMenus();
        made.window = std::make_unique<LXMainWindow>();
        made.menus = std::make_unique<LXMenuManager>(std::move(definitions));
        made.app = std::make_unique<GApplicationBrain>(made.window.get());
        for (const auto& menu : made.menus->GetMenuDefinitions().GetMenuBar())
            CollectCodes(menu->children, made.codes);
        // The definitions may have no main tool bar; the codes then come from the menus alone.
        if (const auto* items = made.menus->GetMenuDefinitions().GetMainToolBar())
            for (const SDynamicToolBarItem& item : *items)
                if (!item.separator)
                    made.codes.push_back(UTF8ToWideString(GMenuUIBuilder::CommandCodeToString(item.id)));
        return made;
    }());
    return *gShell;
}

void BM_MenuRefreshPass(benchmark::State& state) {
    SShell& shell = Shell();
    for (auto _ : state) {
        shell.menus->UpdateAllMenus();
        shell.menus->UpdateToolBar();
    }
    // Both benchmarks report the same counter, so the difference of their times divided by it
    // gives the cost the shell adds per code.
    state.counters["codes"] = double(shell.codes.size());
}
BENCHMARK(BM_MenuRefreshPass)->Unit(benchmark::kMicrosecond);

void BM_IsMenuItemEnabledDirect(benchmark::State& state) {
    SShell& shell = Shell();
    // The codes were collected beforehand, so walking the menu definitions is not part of this
    // time.
    for (auto _ : state)
        for (const std::wstring& code : shell.codes)
            benchmark::DoNotOptimize(IsMenuItemEnabled(code));
    state.counters["codes"] = double(shell.codes.size());
}
BENCHMARK(BM_IsMenuItemEnabledDirect)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] { gShell.reset(); });
}
