// Growing a data world column by column, and the world-wide queries over it. Adding a column makes a
// column (which takes the options of the one made last), gives it a unique name in its data set and
// appends it; the per-column cost must not grow with the number of columns already there. And the
// sort of a data set of 1,000,000 rows (time, a noisy sine, a noisy decay) by the sine's column, as
// the Sort command runs it, against std::stable_sort of the same keys with the columns reordered by
// hand; numpy's argsort and reorder of the same rows is the reference in numpy_compare.py.
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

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

// ---- Sort of 1,000,000 rows ----

constexpr int64_t kRows = 1000000;

// The rows numpy_compare.py sorts: t from 0 by 1 ms, y = 0.3 + 2.5 sin(18.85 t + 0.4) + noise,
// z = 3.2 exp(-t / 300) + noise, the noise the fraction of sin(12.9898 i) 43758.5453, less 0.5.
struct SRows {
    SRows() : t(kRows), y(kRows), z(kRows) {
        for (int64_t i = 0; i < kRows; ++i) {
            const double v = std::sin(static_cast<double>(i) * 12.9898) * 43758.5453;
            const double noise = v - std::floor(v) - 0.5;
            t[i] = static_cast<double>(i) * 0.001;
            y[i] = 0.3 + 2.5 * std::sin(18.85 * t[i] + 0.4) + noise;
            z[i] = 3.2 * std::exp(-t[i] / 300.0) + 0.05 * noise;
        }
    }
    std::vector<double> t, y, z;
};

const SRows& Rows() {
    static const SRows* rows = new SRows;
    return *rows;
}

void BM_SortDataSetByColumn(benchmark::State& state) {
    GStdObject app(kTypeAppBrain, nullptr);
    auto* world = new GDataWorld(&app);
    app.InsertObject(world);
    GDataSet* set = world->CreateDataSet(L"Run 1");
    std::vector<GColumn*> columns;
    for (const wchar_t* name : {L"t", L"y", L"z"}) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        set->InsertObject(column);
        columns.push_back(column);
    }
    const std::vector<uint32_t> ids = {columns[0]->GetID(), columns[1]->GetID(), columns[2]->GetID()};
    const SRows& rows = Rows();
    for (auto _ : state) {
        state.PauseTiming();
        columns[0]->SetValues(rows.t, 0, kRows - 1);
        columns[1]->SetValues(rows.y, 0, kRows - 1);
        columns[2]->SetValues(rows.z, 0, kRows - 1);
        state.ResumeTiming();
        set->Sort(columns[1]->GetID(), ids, true);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SortDataSetByColumn)->Unit(benchmark::kMillisecond);

void BM_PlainSortAndReorder(benchmark::State& state) {
    const SRows& rows = Rows();
    for (auto _ : state) {
        std::vector<uint32_t> order(kRows);
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(),
                         [&rows](uint32_t a, uint32_t b) { return rows.y[a] < rows.y[b]; });
        std::vector<double> t(kRows), y(kRows), z(kRows);
        for (int64_t i = 0; i < kRows; ++i) {
            t[i] = rows.t[order[i]];
            y[i] = rows.y[order[i]];
            z[i] = rows.z[order[i]];
        }
        benchmark::DoNotOptimize(z.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainSortAndReorder)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
