// Page interaction on a page of 2,000 objects: asking the menu enabling for every command code with
// half the objects selected, against 313 walks of the page's child list that each test every
// child's type; and arranging the page automatically, against setting the 2,000 objects' bounds
// directly.
#include "BenchAppFolder.h"

#include "app/GApplicationBrain.h"
#include "app/GMenuCommands.h"
#include "app/GMenuEnabling.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/OSServices.h"
#include "page/GPage.h"
#include "page/GUIObject.h"
#include "page/shapes/GUIRect.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kObjects = 2000;

// The application in a top-level folder of its own; its page holds 2,000 rectangles, every other
// one selected.
struct Context {
    Context() {
        bench::MakeAppFolder();
        app = new GApplicationBrain();
        page = GetCurrentPageObject(app);
        page->SetPageBounds(GRect(0.0, 0.0, 100.0, 100.0));
        for (int i = 0; i < kObjects; ++i) {
            auto* rect = new GUIRect(page);
            page->InsertObject(rect);
            const double x = (i % 97) * 0.7, y = (i % 89) * 0.9;
            rect->SetXBounds(GRect(x, y, x + 1.25, y + 0.75));
            rect->SetSelected(i % 2 == 0);
        }
        for (size_t i = 0; i < kMenuCommandCount; ++i)
            codes.push_back(GetMenuCommand(i).code);
    }
    GApplicationBrain* app = nullptr;
    GPage* page = nullptr;
    std::vector<std::wstring> codes;
};

Context& SharedContext() {
    static Context* context = new Context;
    return *context;
}

void BM_EnableAllCodes(benchmark::State& state) {
    Context& context = SharedContext();
    for (auto _ : state) {
        int enabled = 0;
        for (const std::wstring& code : context.codes)
            enabled += IsMenuItemEnabled(code) ? 1 : 0;
        benchmark::DoNotOptimize(enabled);
    }
}
BENCHMARK(BM_EnableAllCodes)->Unit(benchmark::kMillisecond);

void BM_TypeTestWalks(benchmark::State& state) {
    Context& context = SharedContext();
    for (auto _ : state) {
        int found = 0;
        for (size_t code = 0; code < context.codes.size(); ++code)
            for (GStdObject* child : context.page->GetChildList()) {
                const auto* object = dynamic_cast<const GUIObject*>(child);
                found += object != nullptr && object->GetType() == kTypePageGraphCartesian ? 1 : 0;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_TypeTestWalks)->Unit(benchmark::kMillisecond);

void BM_AutoArrange(benchmark::State& state) {
    Context& context = SharedContext();
    for (auto _ : state) {
        context.page->RequestAutoArrange();
        context.page->DoAutoArrange();
    }
}
BENCHMARK(BM_AutoArrange)->Unit(benchmark::kMillisecond);

void BM_SetBoundsDirectly(benchmark::State& state) {
    Context& context = SharedContext();
    const std::vector<GUIObject*> objects = context.page->GetUIObjectList();
    int pass = 0;
    for (auto _ : state) {
        const double shift = (++pass % 2) * 0.01;
        for (size_t i = 0; i < objects.size(); ++i) {
            const double top = static_cast<double>(i) * 0.04 + shift;
            objects[i]->SetXBounds(GRect(0.1, top, 20.0, top + 0.03));
        }
    }
}
BENCHMARK(BM_SetBoundsDirectly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
