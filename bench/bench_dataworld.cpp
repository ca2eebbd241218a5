// Growing a data world column by column, and the world-wide queries over it. Adding a column makes a
// column (which takes the options of the one made last), gives it a unique name in its data set and
// appends it; the per-column cost must not grow with the number of columns already there.
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void LoadStrings() {
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    SetMessageBoxResponder([](const SMessageBoxRequest&) { return 0; });
    const std::string folder = std::string(DP_SOURCE_DIR) + "/Source/Support/en-US/";
    for (const char* file : {"EnglishStrings.txt", "LocalizableStrings.txt"}) {
        const std::string path = folder + file;
        ReadStringsFromFile(std::wstring(path.begin(), path.end()));
    }
}

GColumn* AddColumn(GDataSet* set, const std::wstring& wanted = L"Column") {
    auto* column = new GColumn(set);
    std::wstring name = wanted;
    column->SetName(set->MakeUniqueName(name, L""), false);
    set->InsertObject(column);
    return column;
}

// n columns, all named alike, into one data set of a fresh world: each new name counts up past every
// name taken before it, so this is the naming rule's worst case.
void BM_AddColumns(benchmark::State& state) {
    LoadStrings();
    const int64_t n = state.range(0);
    for (auto _ : state) {
        GDataWorld world(nullptr);
        auto* set = new GDataSet(&world);
        world.InsertObject(set);
        for (int64_t i = 0; i < n; ++i)
            AddColumn(set);
        benchmark::DoNotOptimize(set->GetChildCount());
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AddColumns)->RangeMultiplier(4)->Range(64, 4096)->Complexity()->Unit(benchmark::kMillisecond);

// The cost of adding one more column to a world that holds n of them (spread over 10 data sets), with
// names of their own as a document brings them.
void BM_AddNthColumn(benchmark::State& state) {
    LoadStrings();
    const int64_t n = state.range(0);
    GDataWorld world(nullptr);
    std::vector<GDataSet*> sets;
    for (int i = 0; i < 10; ++i) {
        sets.push_back(new GDataSet(&world));
        world.InsertObject(sets.back());
    }
    for (int64_t i = 0; i < n; ++i)
        AddColumn(sets[static_cast<size_t>(i) % sets.size()], L"Column " + std::to_wstring(i));
    GDataSet* last = sets.back();
    for (auto _ : state) {
        GColumn* column = AddColumn(last, L"Another column");
        state.PauseTiming();
        DeleteDescendantByID(last, column->GetID());
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_AddNthColumn)->RangeMultiplier(4)->Range(64, 4096)->Complexity()->Unit(benchmark::kMicrosecond);

// The world-wide lists every graph and dialog asks for: linear in the columns.
void BM_ColumnIDsAndQualifiedLookup(benchmark::State& state) {
    LoadStrings();
    const int64_t n = state.range(0);
    GDataWorld world(nullptr);
    std::vector<GDataSet*> sets;
    for (int i = 0; i < 10; ++i) {
        sets.push_back(new GDataSet(&world));
        sets.back()->m_setName = L"Run " + std::to_wstring(i + 1);
        world.InsertObject(sets.back());
    }
    for (int64_t i = 0; i < n; ++i)
        AddColumn(sets[static_cast<size_t>(i) % sets.size()]);
    const std::wstring lastName = L"Run 10" + GetStringByKey(L"IDSX_SEPARATOR") + L"Column";
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.GetColumnIDs());
        benchmark::DoNotOptimize(world.GetColumnFromQualifiedName(lastName));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ColumnIDsAndQualifiedLookup)->RangeMultiplier(4)->Range(64, 4096)->Complexity();

} // namespace

BENCHMARK_MAIN();
