// The column value store: appending with the extremes kept current (against a plain vector of
// doubles), and the nearest-value search on a sorted column.
#include "data/GColumn.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// Readings as a sensor delivers them: two decimal places, slowly rising with a ripple.
double Reading(int64_t i) {
    return 20.0 + static_cast<double>(i / 10) * 0.01 + static_cast<double>(i % 7) * 0.25;
}

GColumn& SharedColumn() {
    static GColumn* column = new GColumn(nullptr);
    return *column;
}

void BM_VectorPushBack(benchmark::State& state) {
    const int64_t n = state.range(0);
    for (auto _ : state) {
        std::vector<double> values;
        for (int64_t i = 0; i < n; ++i)
            values.push_back(Reading(i));
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VectorPushBack)->Arg(1 << 16)->Arg(1 << 18)->Arg(1 << 20);

void BM_ColumnAppend(benchmark::State& state) {
    const int64_t n = state.range(0);
    GColumn& column = SharedColumn();
    for (auto _ : state) {
        column.ClearCells(false);
        column.m_cells.Release(); // start from no storage, like the vector above
        for (int64_t i = 0; i < n; ++i)
            column.AppendValue(Reading(i));
        double maximum = 0;
        benchmark::DoNotOptimize(column.GetMaxValue(maximum, nullptr, false));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ColumnAppend)->Arg(1 << 16)->Arg(1 << 18)->Arg(1 << 20);

void BM_FindNearestSorted(benchmark::State& state) {
    const int64_t n = state.range(0);
    GColumn& column = SharedColumn();
    column.ClearCells(false);
    for (int64_t i = 0; i < n; ++i)
        column.AppendValue(static_cast<double>(i) * 0.5);
    column.IsSortedAscending();
    uint64_t seed = 12345;
    for (auto _ : state) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        double x =
            static_cast<double>(seed >> 11) / static_cast<double>(1ull << 53) * static_cast<double>(n) * 0.5;
        benchmark::DoNotOptimize(column.FindNearestIndex(x, 2));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_FindNearestSorted)->RangeMultiplier(16)->Range(1 << 10, 1 << 22)->Complexity();

} // namespace

BENCHMARK_MAIN();
