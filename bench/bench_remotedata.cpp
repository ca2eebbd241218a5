// Placing a run retrieved from a device: four columns of 250,000 stored values, each with the
// device's linear calibration, a unit conversion's expression and a zero shift, turned into a data
// set of the document; against the same arithmetic written out in a plain loop and the values set
// into four columns.
#include "BenchAppFolder.h"
#include "BenchSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/STemporaryRemoteData.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 4;
constexpr double kK0 = 0.25;
constexpr double kK1 = 1.5;

// A run of four sensor columns stored as a device stores them: raw values and their descriptions.
STemporaryRemoteData StoredRun(int64_t rows) {
    STemporaryRemoteData run;
    run.m_name = L"Bench";
    for (int c = 0; c < kColumns; ++c) {
        SRemoteColumnInfo column;
        column.m_name = L"Temperature " + std::to_wstring(c);
        column.m_units = L"F";
        column.m_equation = L"x*9/5+32";
        column.m_calibrationType = 1;
        column.m_k0 = kK0;
        column.m_k1 = kK1;
        column.m_bZeroAtCollection = true;
        column.m_bDependentColumn = true;
        run.m_columns.push_back(column);
        std::vector<double> values(static_cast<size_t>(rows));
        for (int64_t r = 0; r < rows; ++r)
            values[static_cast<size_t>(r)] = bench::Reading(c, r);
        run.m_values.push_back(std::move(values));
    }
    return run;
}

class Bench {
    bool fReady = bench::SetUpAppFolderAndStringsOnce();

public:
    explicit Bench(int64_t rows) : fRun(StoredRun(rows)) {}
    ~Bench() { ClearPendingMessages(); }
    void DeleteDataSets() {
        fWorld.DeleteAllDataSets();
        ClearPendingMessages();
    }

    STemporaryRemoteData fRun;
    GStdObject fApp{kTypeAppBrain, nullptr};
    GStdObject fDocument{kTypeDocument, &fApp}; // the brain tells it of new sensor columns
    GDataWorld fWorld{&fApp};
    GKDXBrain fBrain{&fApp};
};

void BM_PlaceRemoteRun(benchmark::State& state) {
    Bench bench(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        bench.fBrain.GetTemporaryRemoteData().assign(1, bench.fRun);
        state.ResumeTiming();
        bench.fBrain.UseTemporaryRemoteData();
        state.PauseTiming();
        if (bench.fWorld.GetChildList().empty()) {
            state.SkipWithError("no data set was made");
            break;
        }
        bench.DeleteDataSets();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kColumns);
}
BENCHMARK(BM_PlaceRemoteRun)->Arg(250000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: calibration, conversion and shift written out, the values set into columns made once.
void BM_PlainLoopAndSetValues(benchmark::State& state) {
    Bench bench(state.range(0));
    GDataSet* set = bench.fWorld.CreateDataSet(L"Floor");
    std::vector<GColumn*> columns;
    for (int c = 0; c < kColumns; ++c)
        columns.push_back(set->CreateDefaultColumn());
    for (auto _ : state) {
        for (int c = 0; c < kColumns; ++c) {
            std::vector<double> values = bench.fRun.m_values[static_cast<size_t>(c)];
            for (double& value : values)
                value = (kK1 * value + kK0) * 9.0 / 5.0 + 32.0;
            const double reference = values.front();
            for (double& value : values)
                value -= reference;
            columns[static_cast<size_t>(c)]->SetValues(values, 0, 0xFFFF);
        }
        benchmark::DoNotOptimize(columns.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kColumns);
}
BENCHMARK(BM_PlainLoopAndSetValues)->Arg(250000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
