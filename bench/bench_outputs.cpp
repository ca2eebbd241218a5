// The collection update with the outputs that listen to it: 4 x 20,000 rows/s on the stand-in
// measuring device, 30 ms ticks, a listener on every column, once plain and once with a digital-out
// line source following a collected column and a heat-pulser column (with its own listener) that is
// pulsed every tenth tick. The plain and the output runs take turns, in either order; the ratio of
// their mean tick times is the figure.
#include "BenchAppFolder.h"
#include "CatalogueSensor.h"
#include "QuinIOTestFamily.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXPyloxSource.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "devices/standin/QuinIO.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTicksPerRun = 300;
constexpr int32_t kHeaterChannel = 5;

// The outcome of one run: the mean tick time and what the outputs saw.
struct SRun {
    bool ok = false;
    double meanTick = 0.0;
    int64_t heatMessages = 0;
    bool lineSwitched = false;
};

SRun RunOnce(bool withOutputs) {
    static const bool ready = bench::SetUpAppFolderAndStringsOnce();
    (void)ready;
    QuinIOStandIn_Reset();
    SRun result;
    {
        GStdObject app{kTypeAppBrain, nullptr};
        GStdObject document{kTypeDocument, &app}; // the brain tells it of new sensor columns
        GDataWorld world{&app};
        GSourceServer server{nullptr};
        GKDXBrain brain{&app};
        // The catalogue, read afresh for every brain (a brain empties it as it goes); its equations
        // are read in the data world.
        InitMap();
        GDataSet* latest = brain.FindOrCreateLatestDataSet();
        GColumn* time = latest->AddNewColumn(L"Time", L"t", L"s", false, true);
        time->m_matchTag = L"Time";
        time->m_bUserCreated = false;

        QuinIOStandIn_AddMeasuringDevice("outputs", 4, [](int64_t row, int32_t channel) {
            return static_cast<double>(row % 1000) + channel;
        });
        QuinIOStandIn_SetTiming("outputs", kQuinIOStandInClock);
        QuinIOStandIn_SetRowLimit("outputs", -1);
        std::vector<GKDXSensor*> sensors;
        GKDXSource* source = AddQuinIOTestSource(brain, "outputs", 4, &sensors);
        SetTimeBasedRows(brain.GetCollectionRecord(), 40 * 20000, 0.00005);

        GKDXPyloxSource* line = nullptr;
        GColumn* heat = nullptr;
        bench::CountingListener heatListener;
        if (withOutputs) {
            GColumn* watched = latest->GetColumn(sensors.front()->GetColumnIDs().front());
            line = new GKDXPyloxSource(&server);
            AddSource(&server, line);
            line->SetWatchedColumnID(watched->GetID());
            line->SetTargetSourceID(source->GetID());
            line->SetDigitalChannelIndex(kHeaterChannel + 1);
            line->SetValue(500.0);
            line->SetOutputPatternIndex(2);
            watched->AddListener(line->GetID());
            GKDXSensor* heater =
                brain.AddSensor(CatalogueSensor(kSensorIDHeatPulser, source->GetID(), kHeaterChannel));
            brain.AddColumnsForSensor(heater, false, false, false);
            heat =
                heater->GetColumnIDs().empty() ? nullptr : latest->GetColumn(heater->GetColumnIDs().front());
            if (heat == nullptr)
                return result;
            heat->AddListener(heatListener.GetID());
        }
        std::vector<std::unique_ptr<bench::CountingListener>> listeners;
        for (uint32_t id : latest->GetColumnIDs(false)) {
            listeners.push_back(std::make_unique<bench::CountingListener>());
            if (GColumn* column = latest->GetColumn(id))
                column->AddListener(listeners.back()->GetID());
        }
        if (brain.StartCollection(true) != 0)
            return result;
        double sum = 0.0;
        int ticks = 0;
        for (int i = 0; i < kTicksPerRun && brain.IsCollecting(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            // A pulse every tenth tick, ended five ticks later as its timer would end it.
            if (withOutputs && i % 10 == 0)
                source->StartHeatPulse();
            if (withOutputs && i % 10 == 5) {
                int32_t channel = kHeaterChannel;
                source->Message(kMsgSourceHeatPulseTick, &channel);
            }
            const auto start = Clock::now();
            brain.Message(kMsgKDXCollectionDisplayTick, nullptr);
            DeliverAllPendingMessages();
            sum += std::chrono::duration<double>(Clock::now() - start).count();
            ++ticks;
        }
        const bool collected = brain.IsCollecting();
        brain.StopCollection();
        source->ClearHeatPulses();
        ClearPendingMessages();
        result.ok = collected && ticks == kTicksPerRun;
        result.meanTick = ticks > 0 ? sum / ticks : 0.0;
        result.heatMessages = heatListener.fCount;
        result.lineSwitched = line != nullptr && (line->IsOutputOn() || !line->IsForceSend());
    }
    QuinIOStandIn_Reset();
    return result;
}

void BM_UpdateWithOutputsAgainstPlain(benchmark::State& state) {
    for (auto _ : state) {
        double plain = 0.0, outputs = 0.0;
        int64_t heatMessages = 0;
        bool switched = true;
        for (int round = 0; round < 2; ++round) {
            // The order changes each round, so that neither kind always runs on a cold start.
            SRun a, b;
            if (round == 0) {
                a = RunOnce(false);
                b = RunOnce(true);
            } else {
                b = RunOnce(true);
                a = RunOnce(false);
            }
            if (!a.ok || !b.ok) {
                state.SkipWithError("a run did not collect for all its ticks");
                return;
            }
            plain += a.meanTick;
            outputs += b.meanTick;
            heatMessages += b.heatMessages;
            switched = switched && b.lineSwitched;
        }
        if (heatMessages == 0 || !switched) {
            state.SkipWithError("the outputs did not follow the run");
            return;
        }
        state.counters["plain_tick_ms"] = plain / 2.0 * 1000.0;
        state.counters["outputs_tick_ms"] = outputs / 2.0 * 1000.0;
        state.counters["outputs_over_plain"] = plain > 0.0 ? outputs / plain : 0.0;
        state.counters["heat_broadcasts"] = static_cast<double>(heatMessages);
    }
}
BENCHMARK(BM_UpdateWithOutputsAgainstPlain)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
