// Collections on the stand-in measuring device, worker and 30 ms ticks together: a million rows of
// four channels against appending the same values to the columns in a loop; the tick time of
// 4 x 20,000 rows/s with a listener on every column; and whether ticks slow down as two sources that
// share the time column fill it.
#include "BenchAppFolder.h"
#include "CatalogueSensor.h"
#include "QuinIOTestFamily.h"
#include "ZandleTestSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/SSharedColumnData.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A brain with its data world and sources on stand-in devices.
class Bench {
    bool fReady = bench::SetUpAppFolderAndStringsOnce();

public:
    Bench() {
        // The catalogue, read afresh for every brain: a brain empties it as it goes, and without it
        // the sensors would get no columns and the runs would collect the time column alone.
        InitMap();
        QuinIOStandIn_Reset();
        GColumn* time = fBrain.FindOrCreateLatestDataSet()->AddNewColumn(L"Time", L"t", L"s", false, true);
        time->m_matchTag = L"Time";
        time->m_bUserCreated = false;
    }
    ~Bench() {
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        ClearPendingMessages();
        QuinIOStandIn_Reset();
    }

    // A source on a device of that many channels with a sensor and column on each.
    GKDXSource* AddSource(const std::string& name, int32_t channels, QuinIOStandInTiming timing,
                          int64_t rowLimit) {
        QuinIOStandIn_AddMeasuringDevice(name, channels, [](int64_t row, int32_t channel) {
            return static_cast<double>(row) * 10.0 + channel;
        });
        QuinIOStandIn_SetTiming(name, timing);
        QuinIOStandIn_SetRowLimit(name, rowLimit);
        return AddQuinIOTestSource(fBrain, name, channels, &fSensors);
    }
    void SetRows(int64_t rows, double deltaT) {
        SetTimeBasedRows(fBrain.GetCollectionRecord(), rows, deltaT);
    }
    // One tick; its time in seconds.
    double Tick() {
        const auto start = Clock::now();
        fBrain.Message(kMsgKDXCollectionDisplayTick, nullptr);
        DeliverAllPendingMessages();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    GStdObject fApp{kTypeAppBrain, nullptr};
    GStdObject fDocument{kTypeDocument, &fApp}; // the brain tells it of new sensor columns
    GDataWorld fWorld{&fApp};
    GSourceServer fServer{nullptr};
    GKDXBrain fBrain{&fApp};
    std::vector<GKDXSensor*> fSensors;
};

// Rows from the device through worker and ticks, as fast as the device is read.
void BM_CollectThroughWorker(benchmark::State& state) {
    const int64_t rows = state.range(0);
    for (auto _ : state) {
        Bench bench;
        bench.AddSource("bench", 4, kQuinIOStandInAsFastAsRead, rows);
        bench.SetRows(rows, 0.001);
        if (bench.fBrain.StartCollection(true) != 0) {
            state.SkipWithError("the collection did not start");
            break;
        }
        const auto end = Clock::now() + std::chrono::seconds(120);
        while (bench.fBrain.IsCollecting() && Clock::now() < end) {
            bench.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Every row reached the four sensor columns.
        GDataSet* latest = bench.fBrain.FindOrCreateLatestDataSet();
        size_t least = static_cast<size_t>(rows);
        for (const GKDXSensor* sensor : bench.fSensors) {
            const GColumn* column =
                sensor->GetColumnIDs().empty() ? nullptr : latest->GetColumn(sensor->GetColumnIDs().front());
            least = std::min(least, column != nullptr ? column->GetNumRows() : 0);
        }
        if (bench.fSensors.size() != 4 || least != static_cast<size_t>(rows)) {
            state.SkipWithError("the rows did not all reach four sensor columns");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * rows * 4);
}
BENCHMARK(BM_CollectThroughWorker)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same values appended to four columns in a loop: the floor the engine is measured against.
void BM_AppendToColumns(benchmark::State& state) {
    const int64_t rows = state.range(0);
    for (auto _ : state) {
        std::vector<std::unique_ptr<GColumn>> columns;
        for (int c = 0; c < 5; ++c)
            columns.push_back(std::make_unique<GColumn>(nullptr));
        for (int64_t r = 0; r < rows; ++r) {
            columns[0]->AppendValue(static_cast<double>(r) * 0.001);
            for (int c = 0; c < 4; ++c)
                columns[static_cast<size_t>(c) + 1]->AppendValue(static_cast<double>(r) * 10.0 + c);
        }
        benchmark::DoNotOptimize(columns.data());
    }
    state.SetItemsProcessed(state.iterations() * rows * 4);
}
BENCHMARK(BM_AppendToColumns)->Arg(1000000)->Unit(benchmark::kMillisecond);

// 4 x 20,000 rows/s by the clock with a listener on every column: mean and 99th percentile of 1,000
// ticks 30 ms apart.
void BM_TickAt20kRowsPerSecond(benchmark::State& state) {
    for (auto _ : state) {
        Bench bench;
        bench.AddSource("fast", 4, kQuinIOStandInClock, -1);
        bench.SetRows(40 * 20000, 0.00005);
        std::vector<std::unique_ptr<bench::CountingListener>> listeners;
        GDataSet* latest = bench.fBrain.FindOrCreateLatestDataSet();
        for (uint32_t id : latest->GetColumnIDs(false)) {
            listeners.push_back(std::make_unique<bench::CountingListener>());
            if (GColumn* column = latest->GetColumn(id))
                column->AddListener(listeners.back()->GetID());
        }
        if (bench.fBrain.StartCollection(true) != 0) {
            state.SkipWithError("the collection did not start");
            break;
        }
        std::vector<double> ticks;
        for (int i = 0; i < 1000 && bench.fBrain.IsCollecting(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ticks.push_back(bench.Tick());
        }
        bench.fBrain.StopCollection();
        // What was measured: four sensor columns fed by the run, each with its listener.
        int64_t sensorColumns = 0;
        size_t rows = 0;
        for (const GKDXSensor* sensor : bench.fSensors)
            if (!sensor->GetColumnIDs().empty())
                if (const GColumn* column = latest->GetColumn(sensor->GetColumnIDs().front())) {
                    ++sensorColumns;
                    rows = column->GetNumRows();
                }
        // Every listener (time and sensor columns) was told of the rows.
        int64_t leastTold = listeners.empty() ? 0 : listeners.front()->fCount;
        for (const auto& listener : listeners)
            leastTold = std::min(leastTold, listener->fCount);
        if (sensorColumns != 4 || listeners.size() != 5 || rows == 0 || leastTold == 0) {
            state.SkipWithError("the run did not feed four sensor columns with a listener each");
            break;
        }
        state.counters["sensor_columns"] = static_cast<double>(sensorColumns);
        state.counters["rows_per_column"] = static_cast<double>(rows);
        state.counters["ticks"] = static_cast<double>(ticks.size());
        if (ticks.empty())
            continue;
        double sum = 0;
        for (double t : ticks)
            sum += t;
        std::sort(ticks.begin(), ticks.end());
        state.counters["tick_mean_ms"] = sum / static_cast<double>(ticks.size()) * 1000.0;
        state.counters["tick_p99_ms"] = ticks[ticks.size() * 99 / 100] * 1000.0;
    }
}
BENCHMARK(BM_TickAt20kRowsPerSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Two sources at 0.01 and 0.015 s sharing the time column, to the run's end at 2,000 s (200,001 and
// 133,334 rows), on a device clock that runs 25 times faster than real time so that the run takes 80 s,
// over 2,000 ticks 30 ms apart: the last 1,000 ticks against the first 1,000. Both devices follow one
// clock, as devices started together do, so each tick brings rows of both.
void BM_SharedTimeColumnTicks(benchmark::State& state) {
    for (auto _ : state) {
        Bench bench;
        const auto origin = Clock::now();
        QuinIOStandIn_SetClock(
            [origin] { return 25.0 * std::chrono::duration<double>(Clock::now() - origin).count(); });
        bench.AddSource("a", 1, kQuinIOStandInClock, 200001);
        // One row past the end time ends this source's part of the run.
        static_cast<QuinIOTestSource*>(bench.AddSource("b", 1, kQuinIOStandInClock, 133335))
            ->SetDevicePeriod(0.015);
        bench.SetRows(200001, 0.01);
        GDataSet* latest = bench.fBrain.FindOrCreateLatestDataSet();
        GColumn* time = latest->GetColumn(latest->GetTimeColumnID());
        if (time == nullptr || bench.fBrain.StartCollection(true) != 0) {
            state.SkipWithError("the collection did not start");
            break;
        }
        std::vector<double> ticks;
        const auto end = Clock::now() + std::chrono::seconds(240);
        double endTick = 0.0;
        while (bench.fBrain.IsCollecting() && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            const double seconds = bench.Tick();
            // The tick that ends the run also stops the sources: counted apart.
            if (bench.fBrain.IsCollecting())
                ticks.push_back(seconds);
            else
                endTick = seconds;
        }
        state.counters["end_tick_ms"] = endTick * 1000.0;
        if (ticks.size() < 2000) {
            state.SkipWithError("the run was too short for two sets of 1,000 ticks");
            break;
        }
        const size_t n = 1000;
        double first = 0, last = 0;
        for (size_t i = 0; i < n; ++i) {
            first += ticks[i];
            last += ticks[ticks.size() - 1 - i];
        }
        state.counters["first_1000_ticks_ms"] = first * 1000.0;
        state.counters["last_1000_ticks_ms"] = last * 1000.0;
        state.counters["last_over_first"] = first > 0.0 ? last / first : 0.0;
        state.counters["ticks"] = static_cast<double>(ticks.size());
        state.counters["time_rows"] = static_cast<double>(time->GetNumRows());
        state.counters["ended"] = bench.fBrain.IsCollecting() ? 0.0 : 1.0;
        QuinIOStandIn_SetClock(nullptr);
    }
}
BENCHMARK(BM_SharedTimeColumnTicks)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

constexpr int64_t kRunRows = 1000000;
constexpr int64_t kUpdateRows = 3000;
constexpr double kDeltaT = 0.001;
// Row r's time (column 0) and its value on the channels 1 to 4.
double RowValue(int64_t r, size_t c) {
    return c == 0 ? static_cast<double>(r) * kDeltaT : static_cast<double>(r) * 10.0 + static_cast<double>(c);
}

// A run on a device that sends nothing, its five columns (time and four channels) filled with
// 1,000,000 rows; false when it did not start.
bool StartMillionRowRun(Bench& bench, GKDXSource** source, std::vector<GColumn*>* columns) {
    *source = bench.AddSource("silent", 4, kQuinIOStandInAsFastAsRead, 0);
    bench.SetRows(100 * kRunRows, kDeltaT);
    if (*source == nullptr || bench.fBrain.StartCollection(true) != 0)
        return false;
    GKDXCollectHandler* handler = (*source)->GetCollectHandler(0);
    GDataSet* latest = bench.fBrain.FindOrCreateLatestDataSet();
    {
        StLockSharedData lock(handler, 100);
        for (const SSharedColumnData& shared : handler->GetSharedData())
            columns->push_back(latest->GetColumn(shared.m_columnID));
    }
    if (columns->size() != 5 || std::find(columns->begin(), columns->end(), nullptr) != columns->end())
        return false;
    for (int64_t r = 0; r < kRunRows; ++r)
        for (size_t c = 0; c < 5; ++c)
            (*columns)[c]->AppendValue(RowValue(r, c));
    return true;
}

// One update taking 4 columns x 3,000 rows (and their times) into a run of 1,000,000 rows and more:
// the time of the source's transfer alone. The benchmark fills the handler's shared data as its
// worker would between two ticks.
void BM_UpdateIntoMillionRowRun(benchmark::State& state) {
    Bench bench;
    GKDXSource* source = nullptr;
    std::vector<GColumn*> columns;
    if (!StartMillionRowRun(bench, &source, &columns)) {
        state.SkipWithError("the collection did not start");
        return;
    }
    GKDXCollectHandler* handler = source->GetCollectHandler(0);
    int64_t next = kRunRows;
    for (auto _ : state) {
        {
            StLockSharedData lock(handler, 100);
            std::vector<SSharedColumnData>& shared = handler->GetSharedData();
            for (size_t c = 0; c < shared.size(); ++c) {
                shared[c].m_values.clear();
                for (int64_t r = next; r < next + kUpdateRows; ++r)
                    shared[c].m_values.push_back(RowValue(r, c));
            }
        }
        next += kUpdateRows;
        const auto start = Clock::now();
        source->KDXProcessCollectedData();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (static_cast<int64_t>(columns[0]->GetNumRows()) != next)
        state.SkipWithError("the update did not take every row");
    state.SetItemsProcessed(state.iterations() * kUpdateRows * 4);
}
BENCHMARK(BM_UpdateIntoMillionRowRun)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor of that update: the same 3,000 rows appended to the same run's five columns with a bare
// GColumn::AppendValue loop.
void BM_AppendLoopIntoMillionRowRun(benchmark::State& state) {
    Bench bench;
    GKDXSource* source = nullptr;
    std::vector<GColumn*> columns;
    if (!StartMillionRowRun(bench, &source, &columns)) {
        state.SkipWithError("the collection did not start");
        return;
    }
    int64_t next = kRunRows;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int64_t r = next; r < next + kUpdateRows; ++r)
            for (size_t c = 0; c < 5; ++c)
                columns[c]->AppendValue(RowValue(r, c));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        next += kUpdateRows;
    }
    state.SetItemsProcessed(state.iterations() * kUpdateRows * 4);
}
BENCHMARK(BM_AppendLoopIntoMillionRowRun)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Four single-sensor links at the shortest period for a 60 s run on the real clock, the ticks due
// every 30 ms: the mean update, its 99th percentile, and how late the ticks start after they are due
// (the share within 5 ms and the 99th percentile).
void BM_LinksAtShortestPeriodKeepThePace(benchmark::State& state) {
    for (auto _ : state) {
        Bench bench;
        ZedIOStandIn_Reset();
        std::vector<GKDXSensor*> sensors;
        bool added = true;
        for (int i = 0; i < 4; ++i)
            added =
                added && AddZandleTestSource(bench.fBrain, "link-" + std::to_string(i), &sensors) != nullptr;
        GCollectionRecord& record = bench.fBrain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_timeUnit = 1;
        record.SetDeltaT(kZedIOStandInShortestPeriod);
        record.m_bSampleAtZero = true;
        record.m_bTriggerEnabled = false;
        record.m_maxDuration = 60.0;
        record.m_numSamples = static_cast<uint32_t>(std::llround(60.0 / kZedIOStandInShortestPeriod)) + 1;
        if (!added || bench.fBrain.StartCollection(true) != 0) {
            state.SkipWithError("the collection did not start");
            break;
        }
        const auto period = std::chrono::milliseconds(30);
        auto due = Clock::now() + period;
        std::vector<double> updates;
        std::vector<double> lateness;
        const auto end = Clock::now() + std::chrono::seconds(90);
        while (bench.fBrain.IsCollecting() && Clock::now() < end) {
            std::this_thread::sleep_until(due);
            lateness.push_back(std::chrono::duration<double>(Clock::now() - due).count());
            updates.push_back(bench.Tick());
            due += period;
            // A tick that overran its slot is not made up for: the timer skips to the next slot ahead.
            while (due < Clock::now())
                due += period;
        }
        GDataSet* latest = bench.fBrain.FindOrCreateLatestDataSet();
        GColumn* time = latest->GetColumn(latest->GetTimeColumnID());
        state.counters["time_rows"] = time != nullptr ? static_cast<double>(time->GetNumRows()) : 0.0;
        state.counters["ended"] = bench.fBrain.IsCollecting() ? 0.0 : 1.0;
        if (updates.empty())
            continue;
        double sum = 0;
        for (double u : updates)
            sum += u;
        const size_t within = static_cast<size_t>(
            std::count_if(lateness.begin(), lateness.end(), [](double l) { return l <= 0.005; }));
        std::sort(updates.begin(), updates.end());
        std::sort(lateness.begin(), lateness.end());
        state.counters["ticks"] = static_cast<double>(updates.size());
        state.counters["update_mean_ms"] = sum / static_cast<double>(updates.size()) * 1000.0;
        state.counters["update_p99_ms"] = updates[updates.size() * 99 / 100] * 1000.0;
        state.counters["late_p99_ms"] = lateness[lateness.size() * 99 / 100] * 1000.0;
        state.counters["within_5ms_pct"] =
            100.0 * static_cast<double>(within) / static_cast<double>(lateness.size());
        ZedIOStandIn_Reset();
    }
}
BENCHMARK(BM_LinksAtShortestPeriodKeepThePace)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
