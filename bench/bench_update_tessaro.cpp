// The 30 ms display update of a run while the older multi-channel interface streams four analog
// channels at 0.004 s through its real-time handler (the scripted interface's clock follows the real
// one): the mean, median and worst tick over 1,000 ticks, and the mean against a third of the display
// period. A second program part times a stored run of 12,287 samples on four channels: the fetched
// blocks decoded, calibrated and handed over, then taken into the columns, against appending the same
// values to columns of the same kind by hand.
#include "BenchAppFolder.h"
#include "TessaroTestDevice.h"
#include "TessaroTestSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXCollectHandlerNRT.h"
#include "collect/multichannel/GKDXCollectHandlerRT.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "devices/GPortRef.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using bench::Median;
using bench::Seconds;
using bench::Worst;

constexpr int32_t kChannels = 4;
constexpr double kPeriod = 0.004;
constexpr int kTicks = 1000;
constexpr uint32_t kStoredSamples = 12287;

// An interface that samples at the settings' period as they stand (the run's size here is the
// benchmark's, not what a real interface's memory allows with four channels).
class SettingsPeriodSource : public TessaroTestSource {
public:
    using TessaroTestSource::TessaroTestSource;
    double GetRealSamplePeriod(const GCollectionRecord& record) const override { return record.m_deltaT; }
};

// The world a run needs: the application, document, data world, brain with its time column, and one
// interface on the scripted device, opened on USB, with four voltage sensors and their columns.
struct STessaroWorld {
    explicit STessaroWorld(TessaroTestClock* clock) {
        InitMap();
        GDataSet* latest = brain.FindOrCreateLatestDataSet();
        time = latest->AddNewColumn(L"Time", L"t", L"s", false, true);
        time->m_matchTag = L"Time";
        time->m_bUserCreated = false;
        auto owned = std::make_unique<TessaroTestDevice>(clock);
        device = owned.get();
        source = static_cast<TessaroTestSource*>(
            brain.AddSource(std::make_unique<SettingsPeriodSource>(&brain, std::move(owned))));
        const GPortRef port(GPortRef::kPortUSB, L"bench-tessaro", L"bench-tessaro", GPortRef::kMakerVendorID,
                            1);
        source->SetPortRef(port);
        source->OpenDevice(port);
        SSensorRecord record;
        FindSensorRecordByIDName(L"DVP", &record);
        columns.push_back(time);
        for (int32_t channel = 1; channel <= kChannels; ++channel) {
            GKDXSensor* sensor = brain.AddSensor(std::make_unique<GKDXSensor>(
                record, source->GetID(), channel, GetDefaultCalibrationRecord(record, record.m_BaseAutoID)));
            brain.AddColumnsForSensor(sensor, false, false, false);
            if (!sensor->GetColumnIDs().empty())
                columns.push_back(latest->GetColumn(sensor->GetColumnIDs().front()));
        }
    }
    ~STessaroWorld() {
        brain.DeleteAllSensors();
        ClearPendingMessages();
    }
    GStdObject app{kTypeAppBrain, nullptr};
    GStdObject document{kTypeDocument, &app};
    GDataWorld world{&app};
    GSourceServer server{nullptr};
    GKDXBrain brain{&app};
    GColumn* time = nullptr;
    TessaroTestDevice* device = nullptr;
    TessaroTestSource* source = nullptr;
    std::vector<GColumn*> columns;
};

// Record n: four 12-bit readings and the increment in 0.1 ms ticks.
std::vector<uint8_t> StreamRecord(uint64_t sample) {
    std::vector<uint8_t> bytes;
    for (int32_t c = 0; c < kChannels; ++c) {
        const auto raw = static_cast<uint32_t>((sample + 97 * c) % 4096) << 4;
        bytes.push_back(static_cast<uint8_t>(raw >> 8));
        bytes.push_back(static_cast<uint8_t>(raw & 0xFF));
    }
    bytes.insert(bytes.end(), {0, 0, 0, 40});
    return bytes;
}

void BM_TessaroUpdateAtFastestPeriod(benchmark::State& state) {
    bench::SetUpAppFolderAndStringsOnce();
    for (auto _ : state) {
        TessaroTestClock clock;
        STessaroWorld w(&clock);
        w.source->DeleteCollectHandlers();
        w.source->KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerRT>(w.source));
        w.device->StreamRecords(kPeriod, StreamRecord);
        GCollectionRecord& settings = w.brain.GetCollectionRecord();
        settings.m_collectionMode = GCollectionRecord::kModeTime;
        settings.m_timeUnit = 1;
        settings.SetDeltaT(kPeriod);
        settings.m_bSampleAtZero = true;
        settings.m_bTriggerEnabled = false;
        settings.m_maxDuration = 600.0;
        settings.m_numSamples = static_cast<uint32_t>(std::llround(600.0 / kPeriod)) + 1;
        if (w.columns.size() != kChannels + 1 || w.brain.StartCollection(true) != 0) {
            state.SkipWithError("the run did not start with four sensor columns");
            break;
        }
        std::vector<double> ticks;
        std::vector<double> rowsPerTick;
        auto last = Clock::now();
        for (int i = 0; i < kTicks && w.brain.IsCollecting(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            // The interface's clock follows the real one: it sends what a real one would have sent.
            const auto now = Clock::now();
            clock.Advance(std::chrono::duration<double>(now - last).count());
            last = now;
            const size_t before = w.time->GetNumRows();
            const auto start = Clock::now();
            w.brain.Message(kMsgKDXCollectionDisplayTick, nullptr);
            DeliverAllPendingMessages();
            ticks.push_back(Seconds(start));
            rowsPerTick.push_back(static_cast<double>(w.time->GetNumRows() - before));
        }
        w.brain.StopCollection();
        DeliverAllPendingMessages();
        const double mean =
            ticks.empty() ? 0.0 : std::accumulate(ticks.begin(), ticks.end(), 0.0) / ticks.size();
        state.counters["ticks"] = static_cast<double>(ticks.size());
        state.counters["rows_per_tick"] = Median(rowsPerTick);
        state.counters["tick_mean_ms"] = mean * 1000.0;
        state.counters["tick_median_ms"] = Median(ticks) * 1000.0;
        state.counters["tick_worst_ms"] = Worst(ticks) * 1000.0;
        // At most a third of the 30 ms display period.
        state.counters["mean_of_limit"] = mean / 0.010;
    }
}
BENCHMARK(BM_TessaroUpdateAtFastestPeriod)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_TessaroStoredRunIntoColumns(benchmark::State& state) {
    bench::SetUpAppFolderAndStringsOnce();
    for (auto _ : state) {
        TessaroTestClock clock;
        STessaroWorld w(&clock);
        w.source->DeleteCollectHandlers();
        w.source->KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerNRT>(w.source));
        auto* handler = static_cast<GKDXCollectHandlerNRT*>(w.source->GetCollectHandler(0));
        // The stored run: each "g\r" answers the next column's block.
        std::vector<std::string> blocks(kChannels);
        for (int32_t c = 0; c < kChannels; ++c)
            for (uint32_t i = 0; i < kStoredSamples; ++i) {
                const uint32_t raw = ((i * 3 + 401 * c) % 4096) << 4;
                blocks[c] += static_cast<char>(raw >> 8);
                blocks[c] += static_cast<char>(raw & 0xFF);
            }
        int32_t next = 0;
        w.device->SetResponder([&](const std::string& command) {
            return command == "g\r" && next < kChannels ? blocks[next++] : std::string();
        });
        GCollectionRecord& settings = w.brain.GetCollectionRecord();
        settings.m_collectionMode = GCollectionRecord::kModeTime;
        settings.m_timeUnit = 1;
        settings.SetDeltaT(0.001);
        settings.m_bSampleAtZero = false;
        settings.m_bTriggerEnabled = false;
        settings.m_maxDuration = kStoredSamples * 0.001;
        // The run is played on this thread: its worker is stopped once prepared.
        if (handler->PrepareForStart() != 0 || handler->GetSampleCount() != kStoredSamples) {
            const std::string why = "the stored run was not prepared for 12,287 samples but " +
                                    std::to_string(handler->GetSampleCount()) + " at " +
                                    std::to_string(w.source->GetRealSamplePeriod(settings));
            state.SkipWithError(why.c_str());
            break;
        }
        handler->StopRetrievalThread();
        w.source->KDXStartCollection();
        const auto fetchStart = Clock::now();
        // The first round sends the command and asks for the first column; each later one takes a
        // column, the last one hands the run over.
        handler->DoRetrieveData();
        for (int32_t round = 0; round < 4 * kChannels && !handler->GetRows().empty(); ++round)
            handler->DoRetrieveData();
        const double fetch = Seconds(fetchStart);
        size_t handed = 0;
        for (const SSharedColumnData& buffer : handler->GetSharedData())
            handed += buffer.m_values.size();
        state.counters["values_handed"] = static_cast<double>(handed);
        handler->StopCollection();

        // The same run through the brain and the worker: the display tick that takes it into the
        // columns.
        next = 0;
        w.source->DeleteCollectHandlers();
        w.source->KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerNRT>(w.source));
        settings.m_numSamples = kStoredSamples;
        double store = 0.0;
        if (w.brain.StartCollection(true) != 0) {
            state.SkipWithError("the stored run did not start");
            break;
        }
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (w.columns.back()->GetNumRows() == 0 && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto tickStart = Clock::now();
            w.brain.Message(kMsgKDXCollectionDisplayTick, nullptr);
            DeliverAllPendingMessages();
            store = Seconds(tickStart);
        }
        const size_t rows = w.columns.back()->GetNumRows();
        // The same values appended by hand to columns of the same kind.
        std::vector<std::vector<double>> values(w.columns.size());
        for (size_t c = 0; c < w.columns.size(); ++c)
            for (uint32_t r = 0; r < w.columns[c]->GetNumRows(); ++r) {
                double value = NAN;
                w.columns[c]->GetValue(r, value, false);
                values[c].push_back(value);
            }
        std::vector<std::unique_ptr<GColumn>> byHand;
        for (size_t c = 0; c < w.columns.size(); ++c)
            byHand.push_back(std::make_unique<GColumn>(w.brain.FindOrCreateLatestDataSet()));
        const auto handStart = Clock::now();
        for (size_t c = 0; c < byHand.size(); ++c)
            for (double value : values[c])
                byHand[c]->AppendValue(value);
        const double hand = Seconds(handStart);
        byHand.clear();
        w.brain.StopCollection();
        DeliverAllPendingMessages();
        state.counters["rows"] = static_cast<double>(rows);
        state.counters["fetch_ms"] = fetch * 1000.0;
        state.counters["store_ms"] = store * 1000.0;
        state.counters["hand_ms"] = hand * 1000.0;
        state.counters["ratio"] = hand > 0.0 ? (fetch + store) / hand : 0.0;
    }
}
BENCHMARK(BM_TessaroStoredRunIntoColumns)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
