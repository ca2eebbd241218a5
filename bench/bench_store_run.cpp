// Storing the latest run: four columns of a million rows each copied into a stored run (and the
// latest run emptied), against copying the four columns' cell stores alone.
#include "BenchAppFolder.h"
#include "BenchSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 4;

// A brain with its data world and a latest run of four collected columns.
class Bench {
    bool fReady = bench::SetUpAppFolderAndStringsOnce();

public:
    explicit Bench(int64_t rows) : fRows(rows) {
        GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
        for (int c = 0; c < kColumns; ++c) {
            GColumn* column = latest->AddNewColumn(c == 0 ? L"Time" : L"Reading " + std::to_wstring(c), L"r",
                                                   c == 0 ? L"s" : L"V", false, true);
            column->m_bUserCreated = false;
            if (c == 0)
                column->m_matchTag = L"Time";
            fColumns.push_back(column);
        }
        Fill();
    }
    ~Bench() { ClearPendingMessages(); }

    // The latest run's columns take their rows again.
    void Fill() {
        std::vector<double> values(static_cast<size_t>(fRows));
        for (int c = 0; c < kColumns; ++c) {
            for (int64_t r = 0; r < fRows; ++r)
                values[static_cast<size_t>(r)] =
                    c == 0 ? static_cast<double>(r) * 0.001 : bench::Reading(c, r);
            fColumns[static_cast<size_t>(c)]->SetNumbers(0, values.data(), values.size());
        }
    }
    void DeleteStoredRun(uint32_t id) {
        DeleteDescendantByID(&fWorld, id);
        ClearPendingMessages();
    }

    int64_t fRows;
    GStdObject fApp{kTypeAppBrain, nullptr};
    GStdObject fDocument{kTypeDocument, &fApp}; // the brain tells it of new sensor columns
    GDataWorld fWorld{&fApp};
    GKDXBrain fBrain{&fApp};
    std::vector<GColumn*> fColumns;
};

void BM_StoreLatestRun(benchmark::State& state) {
    Bench bench(state.range(0));
    for (auto _ : state) {
        const uint32_t stored = bench.fBrain.StoreLatestRun(true);
        if (stored == 0) {
            state.SkipWithError("nothing was stored");
            break;
        }
        state.PauseTiming();
        bench.DeleteStoredRun(stored);
        bench.Fill();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kColumns);
}
BENCHMARK(BM_StoreLatestRun)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the four cell stores copied.
void BM_CopyCellStores(benchmark::State& state) {
    Bench bench(state.range(0));
    for (auto _ : state) {
        std::vector<GCellStore> copies;
        copies.reserve(kColumns);
        for (GColumn* column : bench.fColumns)
            copies.push_back(column->GetCells());
        benchmark::DoNotOptimize(copies.data());
        state.PauseTiming();
        copies.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kColumns);
}
BENCHMARK(BM_CopyCellStores)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
