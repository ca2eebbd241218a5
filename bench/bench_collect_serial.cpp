// A collection with the three serial families connected on pseudo-terminals: an NMEA receiver
// walking a path, a balance printing a changing mass, a power meter streaming a report every 3 ms
// (its own clock sped up). The run is time-based at 1 s for the balance and the meter and at the
// receiver's 2 s; the figure is the 30 ms display tick: mean and 99th percentile of 300 ticks, to
// set against the ticks of bench_collect.
#include "BalanceEmulator.h"
#include "BalancePtyPeer.h"
#include "BenchAppFolder.h"
#include "GPSPtyReceiver.h"
#include "NMEAWalk.h"
#include "WattsUpPtyPeer.h"

#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GKDXGPSCoreNMEA.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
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

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The receiver source of an NMEA receiver (its connection test takes the NMEA core).
class NMEAReceiverSource : public GKDXGPSGarminSource {
public:
    using GKDXGPSGarminSource::GKDXGPSGarminSource;

protected:
    // The base class asks for a core through this virtual call, so overriding it is enough to
    // change the core. The core is built around this source, and the caller owns it.
    std::unique_ptr<GKDXGPSCore> MakeConnectionCore() override {
        return std::make_unique<GKDXGPSCoreNMEA>(this);
    }
};

// Widens byte by byte, which is right for ASCII such as a pseudo-terminal's path; a multi-byte
// UTF-8 character would come out as several wide ones.
std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

class Bench {
    // Declared first, so the folder and strings are set up before the brain and the other members
    // below are constructed.
    bool fReady = bench::SetUpAppFolderAndStringsOnce();

public:
    Bench() {
        InitMap();
        GColumn* time = fBrain.FindOrCreateLatestDataSet()->AddNewColumn(L"Time", L"t", L"s", false, true);
        time->m_matchTag = L"Time";
        time->m_bUserCreated = false;
    }
    // The body runs before any member is destroyed, so the run is stopped while the brain and the
    // three peers still exist. Messages still queued are then dropped, not delivered to objects
    // about to go.
    ~Bench() {
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        ClearPendingMessages();
    }

    // The three sources, each connected by its connection test and with its sensors; false when one
    // did not connect.
    bool Connect() {
        const NMEAWalk walk;
        // The walk is captured by value because the receiver keeps calling the turn maker after
        // this function has returned.
        fReceiver.SetTurnMaker([walk](int64_t n) { return walk.Sentences(n); });
        // The brain takes ownership; the pointer kept here is only borrowed. The cast holds
        // because the object added is of a class derived from the target.
        auto* gps = static_cast<GKDXGPSGarminSource*>(
            fBrain.AddSource(std::make_unique<NMEAReceiverSource>(&fBrain)));
        const GPortRef gpsPort(GPortRef::kPortSerial, Wide(fReceiver.GetSlavePath()),
                               Wide(fReceiver.GetSlavePath()), 0, 0);
        gps->InitDevice(gpsPort);
        gps->OpenDevice(gpsPort);
        // Zero means connected. On a failure the sources added so far stay with the brain and go
        // when the bench does.
        if (gps->KDXTestConnection() != 0)
            return false;
        gps->ConnectIdentifiedSensors();

        auto* balance = static_cast<GKDXOhausScoutProSource*>(
            fBrain.AddSource(std::make_unique<GKDXOhausScoutProSource>(&fBrain)));
        const GPortRef balancePort(GPortRef::kPortSerial, fBalancePeer.GetSlavePathWide(),
                                   fBalancePeer.GetSlavePathWide(), 0, 0);
        balance->InitDevice(balancePort);
        balance->OpenDevice(balancePort);
        // Comes after the opening and before the test, so that the test talks over a port with its
        // serial settings made.
        balance->ConfigureSerialDevice(balance->GetDeviceIO());
        if (balance->KDXTestConnection() != 0)
            return false;
        balance->KDXCreateCollectHandler();
        // The balance's sensor is connected by name to channel 1, where the receiver and the meter
        // connect the sensors they identified themselves.
        if (!fBrain.ConnectSensorToChannel(balance->GetID(), 1, L"OHAUS", 0, false))
            return false;

        // Replies and report stream are in place before the connection test below, which needs a
        // meter that answers.
        fMeter.SetReply("#V,R,0;", "#v,-,8,1,64K,1,3,2,10,200812251330,0;");
        fMeter.StreamReports(
            [](size_t n) {
                // Only the first field changes, wrapping to stay within three digits: report 1234
                // carries 234, report 2000 carries 0.
                return WattsUpPtyPeer::MakeReport(std::to_string(n % 1000), "1203", "500", "600");
            },
            3);
        auto* meter =
            static_cast<GKDXWattsUpSource*>(fBrain.AddSource(std::make_unique<GKDXWattsUpSource>(&fBrain)));
        const GPortRef meterPort(GPortRef::kPortUSB, fMeter.GetSlavePathWide(), L"meter",
                                 GPortRef::kFTDIVendorID, GPortRef::kFTDISerialProductID);
        meter->InitDevice(meterPort);
        meter->OpenDevice(meterPort);
        meter->ConfigureSerialDevice(meter->GetDeviceIO());
        if (meter->KDXTestConnection() != 0)
            return false;
        meter->KDXCreateCollectHandler();
        meter->ConnectIdentifiedSensors();
        return true;
    }
    // Sends one display tick and delivers what it queued, so the time returned in seconds covers
    // the listeners' work as well as the brain's own.
    double Tick() {
        const auto start = Clock::now();
        fBrain.Message(kMsgKDXCollectionDisplayTick, nullptr);
        DeliverAllPendingMessages();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    // Rows in the latest run's sensor columns, all told.
    size_t SensorRows() {
        // A sum over columns, not a row count of the run: columns of 9, 9 and 4 rows give 22. The
        // time column is left out, so a run that fed no sensor gives 0.
        size_t rows = 0;
        GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
        for (uint32_t id : latest->GetColumnIDs(false))
            if (GColumn* column = latest->GetColumn(id); column != nullptr && id != latest->GetTimeColumnID())
                rows += column->GetNumRows();
        return rows;
    }

    // Members are destroyed in reverse order, so the brain with its sources goes first and the far
    // ends of their ports last.
    GPSPtyReceiver fReceiver{GPSPtyReceiver::EKind::kNMEA, 50};
    std::shared_ptr<BalanceEmulator> fBalance = std::make_shared<BalanceEmulator>();
    // The callback holds its own share of the emulator, which must therefore be declared above the
    // peer.
    BalancePtyPeer fBalancePeer{
        [balance = fBalance](const std::string& command) { return balance->Answer(command); }};
    WattsUpPtyPeer fMeter;
    GStdObject fApp{kTypeAppBrain, nullptr};
    GStdObject fDocument{kTypeDocument, &fApp};
    GDataWorld fWorld{&fApp};
    GSourceServer fServer{nullptr};
    GKDXBrain fBrain{&fApp};
};

void BM_TickWithThreeSerialSources(benchmark::State& state) {
    for (auto _ : state) {
        Bench bench;
        // Readiness is checked first; the short circuit keeps Connect from opening the path of a
        // peer that is not ready.
        if (!bench.fReceiver.IsReady() || !bench.fBalancePeer.IsReady() || !bench.fMeter.IsReady() ||
            !bench.Connect()) {
            state.SkipWithError("the three serial sources did not connect");
            break;
        }
        GCollectionRecord& record = bench.fBrain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_timeUnit = 1;
        record.SetDeltaT(1.0);
        record.m_bSampleAtZero = true;
        record.m_bTriggerEnabled = false;
        record.m_bRepeat = false;
        record.m_bContinuous = false;
        // Far longer than the ticks below take, so the run cannot reach its end while measured.
        // The sample at zero adds one: 100,000 s at 1 s gives 100,001 samples.
        record.m_maxDuration = 100000.0;
        record.m_numSamples = 100001;
        if (bench.fBrain.StartCollection(true) != 0) {
            state.SkipWithError("the collection did not start");
            break;
        }
        std::vector<double> ticks;
        // 300 sleeps of 30 ms make at least 9 s, enough for several rows at 1 s and 2 s. The sleep
        // lies outside the time Tick returns.
        for (int i = 0; i < 300 && bench.fBrain.IsCollecting(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ticks.push_back(bench.Tick());
        }
        // Read before the stop, after which it could no longer tell a run that ended by itself
        // from one stopped here.
        const bool collecting = bench.fBrain.IsCollecting();
        bench.fBrain.StopCollection();
        state.counters["sensor_rows"] = static_cast<double>(bench.SensorRows());
        state.counters["ticks"] = static_cast<double>(ticks.size());
        // Also guards the division and the index below against an empty list.
        if (!collecting || ticks.empty()) {
            state.SkipWithError("the run ended early");
            break;
        }
        double sum = 0;
        for (double t : ticks)
            sum += t;
        std::sort(ticks.begin(), ticks.end());
        state.counters["tick_mean_ms"] = sum / static_cast<double>(ticks.size()) * 1000.0;
        // Needs the sorted list. With 300 ticks the index is 297, so two ticks rank above the
        // figure; the index stays below the size for any list that is not empty.
        state.counters["tick_p99_ms"] = ticks[ticks.size() * 99 / 100] * 1000.0;
    }
}
// One iteration, as each would overwrite the counters of the one before. Real time is used because
// the run is mostly sleep, which CPU time would not show.
BENCHMARK(BM_TickWithThreeSerialSources)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
