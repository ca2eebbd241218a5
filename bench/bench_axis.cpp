// Axis ticks: one tick per row of a column of a million rows (the axis shows at most kMaxAxisTicks of
// them) against a bare loop over as many values in a plain vector, and a numeric axis's ticks with
// their labels.
#include "BenchSupport.h"

#include "page/graph/GAxis.h"
#include "page/graph/GAxisTicks.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int64_t kRows = 1000000;

// The labels' number formats come from the resource strings.
const bool kStringsRead = [] {
    bench::ReadEnglishStringFiles({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
    return true;
}();

GColumn& MillionRowColumn() {
    static GColumn* column = [] {
        auto* c = new GColumn(nullptr);
        for (int64_t i = 0; i < kRows; ++i)
            c->AppendValue(bench::Reading(0, i));
        return c;
    }();
    return *column;
}

void BM_BareLoopOverAxisTickCount(benchmark::State& state) {
    std::vector<double> values(kRows);
    for (int64_t i = 0; i < kRows; ++i)
        values[static_cast<size_t>(i)] = bench::Reading(0, i);
    for (auto _ : state) {
        std::vector<double> ticks;
        ticks.reserve(kMaxAxisTicks);
        for (size_t i = 0; i < kMaxAxisTicks; ++i)
            ticks.push_back(values[i]);
        benchmark::DoNotOptimize(ticks.data());
    }
}
BENCHMARK(BM_BareLoopOverAxisTickCount);

void BM_AxisAllValuesTicks(benchmark::State& state) {
    GAxis axis;
    axis.m_Min = -10;
    axis.m_Max = 10;
    axis.m_AllValuesColumnID = MillionRowColumn().GetID();
    for (auto _ : state) {
        axis.ComputeTicks();
        benchmark::DoNotOptimize(axis.m_Ticks.data());
    }
}
BENCHMARK(BM_AxisAllValuesTicks);

void BM_AxisTicksAndLabels(benchmark::State& state) {
    GAxis axis;
    axis.m_Min = -7;
    axis.m_Max = 3.25;
    for (auto _ : state) {
        axis.ComputeTicks();
        benchmark::DoNotOptimize(axis.GetTickLabels());
    }
}
BENCHMARK(BM_AxisTicksAndLabels);

} // namespace

BENCHMARK_MAIN();
