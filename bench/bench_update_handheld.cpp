// The 30 ms display update of a run while a handheld interface streams four analog channels at its
// shortest period through its real-time handler: each tick's time against appending the same rows by
// hand to columns of the same sizes, as often, with the same notices; the median and worst of both,
// and their ratios.
#include "BenchAppFolder.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GAppContext.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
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
constexpr int32_t kChannels = 4;
constexpr int kTicks = 400;

using bench::Median;
using bench::Seconds;
using bench::Worst;

void BM_HandheldUpdateAtShortestPeriod(benchmark::State& state) {
    bench::SetUpAppFolderAndStringsOnce();
    for (auto _ : state) {
        QuinIOStandIn_Reset();
        const QuinIOHandle library = QuinIO_Init();
        SetQuinIOLibraryHandle(library);
        GStdObject app{kTypeAppBrain, nullptr};
        GStdObject document{kTypeDocument, &app}; // the brain tells it of new sensor columns
        GDataWorld world{&app};
        GSourceServer server{nullptr};
        GKDXBrain brain{&app};
        // The catalogue, read afresh for every brain (its unit conversions need the data world).
        InitMap();
        GDataSet* latest = brain.FindOrCreateLatestDataSet();
        GColumn* time = latest->AddNewColumn(L"Time", L"t", L"s", false, true);
        time->m_matchTag = L"Time";
        time->m_bUserCreated = false;

        // The device streams on the steady clock: the rows come as a real device sends them.
        QuinIOStandIn_AddMeasuringDevice("bench-handheld", 1, nullptr);
        auto* source =
            static_cast<GKDXOmbrixSource*>(brain.AddSource(std::make_unique<GKDXOmbrixSource>(&brain)));
        const GPortRef port(GPortRef::kPortUSB, L"bench-handheld", L"bench-handheld",
                            GPortRef::kMakerVendorID, 0);
        source->SetPortRef(port);
        source->OpenDevice(port);
        SSensorRecord record;
        FindSensorRecordByIDName(L"Voltage10V", &record);
        std::vector<GColumn*> runColumns{time};
        for (int32_t channel = 1; channel <= kChannels; ++channel) {
            QuinIOStandIn_SetChannelSamples(
                "bench-handheld", kQuinIOStandInMainService, channel,
                [channel](int64_t sample) { return int32_t(sample % 100000) + channel; });
            GKDXSensor* sensor = brain.AddSensor(std::make_unique<GKDXSensor>(
                record, source->GetID(), channel, GetDefaultCalibrationRecord(record, record.m_BaseAutoID)));
            brain.AddColumnsForSensor(sensor, false, false, false);
            if (!sensor->GetColumnIDs().empty())
                runColumns.push_back(latest->GetColumn(sensor->GetColumnIDs().front()));
        }
        // The baseline's columns, of the same kind, grow by the same rows.
        std::vector<std::unique_ptr<GColumn>> byHand;
        for (size_t c = 0; c < runColumns.size(); ++c)
            byHand.push_back(std::make_unique<GColumn>(latest));
        GCollectionRecord& settings = brain.GetCollectionRecord();
        settings.m_collectionMode = GCollectionRecord::kModeTime;
        settings.m_timeUnit = 1;
        settings.SetDeltaT(kQuinIOStandInShortestPeriod);
        settings.m_bSampleAtZero = true;
        settings.m_bTriggerEnabled = false;
        settings.m_maxDuration = 600.0;
        settings.m_numSamples = static_cast<uint32_t>(std::llround(600.0 / kQuinIOStandInShortestPeriod)) + 1;
        source->KDXCreateCollectHandler();
        if (runColumns.size() != kChannels + 1 || brain.StartCollection(true) != 0) {
            state.SkipWithError("the run did not start with four sensor columns");
            break;
        }
        std::vector<double> ticks;
        std::vector<double> baseline;
        std::vector<double> rowsPerTick;
        for (int i = 0; i < kTicks && brain.IsCollecting(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            const size_t before = runColumns.front()->GetNumRows();
            const auto start = Clock::now();
            brain.Message(kMsgKDXCollectionDisplayTick, nullptr);
            DeliverAllPendingMessages();
            ticks.push_back(Seconds(start));
            const size_t after = runColumns.front()->GetNumRows();
            rowsPerTick.push_back(static_cast<double>(after - before));
        }
        brain.StopCollection();
        DeliverAllPendingMessages();
        // The same rows appended by hand to columns of the same sizes, as the ticks did: the values
        // the ticks stored, paced at the display period, and each tick's rows announced to the
        // columns' views as collection announces them.
        std::vector<std::vector<double>> stored(runColumns.size());
        for (size_t c = 0; c < runColumns.size(); ++c)
            for (uint32_t r = 0; r < runColumns[c]->GetNumRows(); ++r) {
                double value = NAN;
                runColumns[c]->GetValue(r, value, false);
                stored[c].push_back(value);
            }
        size_t next = 0;
        for (const double rowsOfTick : rowsPerTick) {
            const size_t n = static_cast<size_t>(rowsOfTick);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            const auto handStart = Clock::now();
            for (size_t c = 0; c < byHand.size(); ++c)
                for (size_t r = next; r < next + n; ++r)
                    byHand[c]->AppendValue(r < stored[c].size() ? stored[c][r] : 0.0);
            if (n > 0)
                for (const std::unique_ptr<GColumn>& column : byHand) {
                    SColumnRange range{column->GetID(), int32_t(next), int32_t(next + n - 1), true};
                    column->Broadcast(kMsgColumnRangeChanged, &range);
                }
            baseline.push_back(Seconds(handStart));
            next += n;
        }
        const double tickMedian = Median(ticks);
        const double baseMedian = Median(baseline);
        state.counters["rows_per_tick"] = Median(rowsPerTick);
        state.counters["tick_median_ms"] = tickMedian * 1000.0;
        state.counters["tick_worst_ms"] = Worst(ticks) * 1000.0;
        state.counters["hand_median_ms"] = baseMedian * 1000.0;
        state.counters["hand_worst_ms"] = Worst(baseline) * 1000.0;
        state.counters["ratio_median"] = baseMedian > 0 ? tickMedian / baseMedian : 0.0;
        state.counters["ratio_worst"] = Worst(baseline) > 0 ? Worst(ticks) / Worst(baseline) : 0.0;
        byHand.clear();
        brain.DeleteAllSensors();
        ClearPendingMessages();
        QuinIOStandIn_Reset();
        SetQuinIOLibraryHandle(0);
        QuinIO_Uninit(library);
    }
}
BENCHMARK(BM_HandheldUpdateAtShortestPeriod)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
