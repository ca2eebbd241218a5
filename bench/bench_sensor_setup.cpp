// Replacing the sensors of a set-up while the latest run holds their data: 16 sensors (4 offline
// sources of the older interface, 4 channels each) each replaced by a sensor of the same family
// with keep-columns, as the automatic set-up does, over 4 x 250,000 cells in all; against copying
// those cells once, cell by cell (GColumn::SetValues) and as whole columns (GColumn::Copy).
#include "BenchAppFolder.h"
#include "BenchSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSources = 4;
constexpr int kChannels = 4;
constexpr int64_t kCells = 4 * 250000;
constexpr int64_t kRowsPerSensor = kCells / (kSources * kChannels);

// Two temperature sensors of one family and units: each pass swaps one for the other.
const wchar_t* const kSensorNames[2] = {L"TMP", L"STMP"};
const int32_t kSensorAutoIDs[2] = {10, 11};

class Bench {
    bool fReady = bench::SetUpAppFolderAndStringsOnce();

public:
    Bench() {
        SetTraceCapture(&fTraces); // the brain's trace lines stay out of the figures
        InitMap();
        fBrain.FindOrCreateLatestDataSet();
        for (int s = 0; s < kSources; ++s)
            fSourceIDs.push_back(
                fBrain.AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, &fBrain))->GetID());
        Reconnect();
        std::vector<double> values(static_cast<size_t>(kRowsPerSensor));
        int c = 0;
        for (GColumn* column : FirstColumns()) {
            for (int64_t r = 0; r < kRowsPerSensor; ++r)
                values[static_cast<size_t>(r)] = bench::Reading(c, r);
            column->SetNumbers(0, values.data(), values.size());
            ++c;
        }
        fValues = values;
    }
    ~Bench() {
        ClearPendingMessages();
        SetTraceCapture(nullptr);
    }

    // Every channel takes the other sensor of the family, its columns and data kept.
    bool Reconnect() {
        fNext = 1 - fNext;
        bool all = true;
        for (uint32_t sourceID : fSourceIDs)
            for (int32_t channel = 1; channel <= kChannels; ++channel)
                all = fBrain.ConnectSensorToChannel(sourceID, channel, kSensorNames[fNext],
                                                    kSensorAutoIDs[fNext], true) &&
                      all;
        ClearPendingMessages();
        fTraces.str(std::wstring());
        return all;
    }
    std::vector<GColumn*> FirstColumns() {
        std::vector<GColumn*> columns;
        GDataSet* latest = GetLatestDataSetPtr();
        for (uint32_t sourceID : fSourceIDs)
            for (int32_t channel = 1; channel <= kChannels; ++channel)
                if (GKDXSensor* sensor = fBrain.GetSensorForChannelIndex(sourceID, channel))
                    if (!sensor->GetColumnIDs().empty() && latest != nullptr)
                        columns.push_back(latest->GetColumn(sensor->GetColumnIDs().front()));
        return columns;
    }
    int64_t CellsHeld() {
        int64_t cells = 0;
        for (GColumn* column : FirstColumns())
            cells += column != nullptr ? int64_t(column->GetNumValidCells()) : 0;
        return cells;
    }

    std::wostringstream fTraces;
    GStdObject fApp{kTypeAppBrain, nullptr};
    GStdObject fDocument{kTypeDocument, &fApp}; // the brain tells it of new sensor columns
    GDataWorld fWorld{&fApp};
    GSourceServer fServer{nullptr};
    GKDXBrain fBrain{&fApp};
    std::vector<uint32_t> fSourceIDs;
    std::vector<double> fValues;
    int fNext = 1;
};

void BM_ReplaceSensorsKeepingColumns(benchmark::State& state) {
    Bench bench;
    if (bench.CellsHeld() != kCells) {
        state.SkipWithError("the columns do not hold the cells");
        return;
    }
    for (auto _ : state) {
        if (!bench.Reconnect()) {
            state.SkipWithError("a connection was refused");
            break;
        }
    }
    if (bench.CellsHeld() != kCells)
        state.SkipWithError("the data was not carried");
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_ReplaceSensorsKeepingColumns)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same cells copied once into the columns.
void BM_CopyCellsOnce(benchmark::State& state) {
    Bench bench;
    const std::vector<GColumn*> columns = bench.FirstColumns();
    for (auto _ : state) {
        for (GColumn* column : columns)
            column->SetValues(bench.fValues, 0, uint32_t(bench.fValues.size() - 1));
        benchmark::DoNotOptimize(columns.data());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_CopyCellsOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor through whole-column copies: each sensor column copied once into a column of its own.
void BM_CopyColumnsOnce(benchmark::State& state) {
    Bench bench;
    const std::vector<GColumn*> columns = bench.FirstColumns();
    std::vector<std::unique_ptr<GColumn>> copies;
    for (size_t i = 0; i < columns.size(); ++i)
        copies.push_back(std::make_unique<GColumn>(nullptr));
    for (auto _ : state) {
        for (size_t i = 0; i < columns.size(); ++i)
            copies[i]->Copy(columns[i]);
        benchmark::DoNotOptimize(copies.data());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_CopyColumnsOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
