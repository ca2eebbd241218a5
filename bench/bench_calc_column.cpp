// Recalculating a calculated column: all rows of "Position" * 9.81 + "Time" ^ 2 over a million rows
// (inputs read, evaluated, rows written, one broadcast), against the same formula written as a plain
// loop over vectors; and rows appended in blocks through a chain of three calculated columns.

#include "BenchSupport.h"

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int64_t kRows = 1000000;

struct World {
    World() : app(kTypeAppBrain, nullptr), world(std::make_unique<GDataWorld>(&app)) {
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt"});
        set = new GDataSet(world.get());
        set->SetName(L"Run 1");
        world->InsertObject(set);
    }
    ~World() {
        sources.clear();
        world.reset();
    }
    GColumn* Column(const std::wstring& name) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        set->AddColumn(column, false);
        return column;
    }
    GColumn* Calc(const std::wstring& name, const std::wstring& equation) {
        GColumn* column = Column(name);
        sources.push_back(std::make_unique<GCalcColumnSource>(set));
        GCalcColumnSource* source = sources.back().get();
        source->m_outputColumnID = column->GetID();
        source->SetEquationString(equation);
        column->m_dataSourceID = source->GetID();
        source->FilterData(nullptr);
        return column;
    }
    GStdObject app;
    std::unique_ptr<GDataWorld> world;
    GDataSet* set = nullptr;
    std::vector<std::unique_ptr<GCalcColumnSource>> sources;
};

void BM_RecalculateColumn(benchmark::State& state) {
    World w;
    GColumn* time = w.Column(L"Time");
    GColumn* position = w.Column(L"Position");
    for (int64_t i = 0; i < kRows; ++i) {
        time->AppendValue(static_cast<double>(i) * 0.01);
        position->AppendValue(bench::Reading(0, i));
    }
    GColumn* out = w.Calc(L"Out", L"\"Position\" * 9.81 + \"Time\" ^ 2");
    GCalcColumnSource* source = w.sources.back().get();
    for (auto _ : state)
        source->FilterData(nullptr);
    benchmark::DoNotOptimize(out->GetNumRows());
    state.SetItemsProcessed(state.iterations() * kRows);
}
// The CPU time of the whole process.
BENCHMARK(BM_RecalculateColumn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_HandWrittenFormula(benchmark::State& state) {
    std::vector<double> time(kRows), position(kRows);
    for (int64_t i = 0; i < kRows; ++i) {
        time[static_cast<size_t>(i)] = static_cast<double>(i) * 0.01;
        position[static_cast<size_t>(i)] = bench::Reading(0, i);
    }
    std::vector<double> out;
    for (auto _ : state) {
        out.assign(kRows, 0.0);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = position[i] * 9.81 + std::pow(time[i], 2.0);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_HandWrittenFormula)->Unit(benchmark::kMillisecond);

// Rows appended 100 at a time to Time and Position (100,000 and 1,000,000 rows: the argument is the
// number of blocks), each block announced as a range change that runs through A, B and C.
void BM_AppendBlocksThroughChain(benchmark::State& state) {
    for (auto _ : state) {
        World w;
        GColumn* time = w.Column(L"Time");
        GColumn* position = w.Column(L"Position");
        w.Calc(L"A", L"\"Position\" * 2");
        w.Calc(L"B", L"\"A\" + \"Time\"");
        GColumn* c = w.Calc(L"C", L"\"B\" / 2");
        for (int64_t block = 0; block < state.range(0); ++block) {
            for (int64_t i = block * 100; i < (block + 1) * 100; ++i) {
                time->AppendValue(static_cast<double>(i) * 0.01);
                position->AppendValue(bench::Reading(0, i));
            }
            SColumnRange range{time->GetID(), static_cast<int32_t>(block * 100),
                               static_cast<int32_t>(block * 100 + 99), true};
            time->Broadcast(kMsgColumnRangeChanged, &range);
            range.m_columnID = position->GetID();
            position->Broadcast(kMsgColumnRangeChanged, &range);
        }
        benchmark::DoNotOptimize(c->GetNumRows());
    }
}
BENCHMARK(BM_AppendBlocksThroughChain)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
