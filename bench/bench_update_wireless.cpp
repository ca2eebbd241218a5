// The 30 ms display update of a wireless dynamics sensor's run while the scripted device streams eight
// channels at 1 kHz on the real clock: each tick's time (the shared rows taken into the time and eight
// sensor columns) against appending the same rows to the same columns by hand, as often, with the
// same notices. Median and worst tick of both and their ratios.
#include "BenchAppFolder.h"
#include "collect/wireless/WendrixTestSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GCellStore.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "devices/standin/GStandInBlobDevice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using bench::Median;
using bench::Seconds;
using bench::Worst;

void BM_WirelessDisplayTick(benchmark::State& state) {
    static const bool ready = bench::SetUpAppFolderAndStringsOnce();
    (void)ready;
    const int32_t ticks = int32_t(state.range(0));
    for (auto _ : state) {
        GStdObject app{kTypeAppBrain, nullptr};
        GStdObject document{kTypeDocument, &app};
        GDataWorld world{&app};
        GSourceServer server{nullptr};
        GKDXBrain brain{&app};
        // The catalogue, read afresh for every brain, so that the sensors get their columns.
        InitMap();
        GColumn* time = brain.FindOrCreateLatestDataSet()->AddNewColumn(L"Time", L"t", L"s", false, true);
        time->m_matchTag = L"Time";
        time->m_bUserCreated = false;

        WendrixTestClock unused;
        auto device = std::make_shared<GStandInBlobDevice>();
        std::vector<GKDXSensor*> sensors;
        StandInWendrixSource* source =
            AddWendrixTestSource(brain, device, unused, {0, 1, 2, 3, 4, 5, 6, 7}, &sensors);
        if (source == nullptr) {
            state.SkipWithError("the wireless sensor did not open");
            break;
        }
        // The real clock for the device and the handler; channel 7 on its own so that eight stream.
        device->SetClock(nullptr);
        WendrixHandler(source)->SetTickSource(nullptr);
        source->SetChannel7Own(true);
        device->SetChannel7Own(true);
        GCollectionRecord& record = brain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_timeUnit = 1;
        record.SetDeltaT(0.001);
        record.m_maxDuration = 3600.0;
        record.m_numSamples = 3600001;
        record.m_bSampleAtZero = true;
        record.m_bTriggerEnabled = false;
        if (brain.StartCollection(true) != 0) {
            state.SkipWithError("the collection did not start");
            break;
        }
        // The columns a tick fills: the time and the eight sensor columns.
        GDataSet* latest = brain.FindOrCreateLatestDataSet();
        std::vector<GColumn*> columns{latest->GetColumn(latest->GetTimeColumnID())};
        for (const GKDXSensor* sensor : sensors)
            columns.push_back(
                sensor->GetColumnIDs().empty() ? nullptr : latest->GetColumn(sensor->GetColumnIDs().front()));
        if (std::count(columns.begin(), columns.end(), nullptr) != 0) {
            state.SkipWithError("the run has no column for every channel");
            break;
        }
        std::vector<double> tickTimes;
        std::vector<size_t> tickRows;
        for (int32_t i = 0; i < ticks && brain.IsCollecting(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            const size_t before = columns.back()->GetNumRows();
            const auto start = Clock::now();
            brain.Message(kMsgKDXCollectionDisplayTick, nullptr);
            DeliverAllPendingMessages();
            tickTimes.push_back(Seconds(start));
            tickRows.push_back(columns.back()->GetNumRows() - before);
        }
        brain.StopCollection();
        size_t rows = 0;
        for (const size_t n : tickRows)
            rows += n;
        // The same rows appended by hand to the same columns, tick by tick: the values the ticks
        // stored, into storage emptied as a run's starts, paced at the display period as the ticks
        // were, and each tick's rows announced to the columns' views as collection announces them.
        std::vector<std::vector<double>> values(columns.size());
        for (size_t c = 0; c < columns.size(); ++c) {
            const GCellStore& cells = columns[c]->GetCells();
            for (size_t r = 0; r < rows && r < cells.size(); ++r)
                values[c].push_back(cells.Value(r));
            columns[c]->ReplaceCells(GCellStore());
        }
        std::vector<double> appendTimes;
        size_t next = 0;
        for (const size_t n : tickRows) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            const auto start = Clock::now();
            for (size_t r = next; r < next + n; ++r)
                for (size_t c = 0; c < columns.size(); ++c)
                    columns[c]->AppendValue(r < values[c].size() ? values[c][r] : 0.0);
            if (n > 0)
                for (GColumn* column : columns) {
                    SColumnRange range{column->GetID(), int32_t(next), int32_t(next + n - 1), true};
                    column->Broadcast(kMsgColumnRangeChanged, &range);
                }
            appendTimes.push_back(Seconds(start));
            next += n;
        }
        if (rows == 0) {
            state.SkipWithError("no rows reached the columns");
            break;
        }
        const double tickMedian = Median(tickTimes), tickWorst = Worst(tickTimes);
        const double appendMedian = Median(appendTimes), appendWorst = Worst(appendTimes);
        state.counters["rows"] = double(rows);
        state.counters["tick_median_ms"] = tickMedian * 1000.0;
        state.counters["tick_worst_ms"] = tickWorst * 1000.0;
        state.counters["append_median_ms"] = appendMedian * 1000.0;
        state.counters["append_worst_ms"] = appendWorst * 1000.0;
        state.counters["ratio_median"] = appendMedian > 0.0 ? tickMedian / appendMedian : 0.0;
        state.counters["ratio_worst"] = appendWorst > 0.0 ? tickWorst / appendWorst : 0.0;
        brain.DeleteAllSensors();
        ClearPendingMessages();
    }
}
BENCHMARK(BM_WirelessDisplayTick)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
