// One tick of the sensor conflict dialog (the live interfaces identified again, the fresh conflict
// list matched against the dialog's rows) on 8 interfaces of 8 channels with 20 missing sensors,
// against identifying the conflicts alone on the same lists (IdentifySensorConflicts). After the
// benchmarks both are timed once more, best of five, and the ratio is printed.
#include "BenchAppFolder.h"
#include "BenchSupport.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/GSensorConflicts.h"
#include "collect/sensors/SAutoIDValue.h"
#include "collect/sensors/SSensorConflictDialogRecord.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GUtils.h"
#include "core/OSDialogs.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "dialogs/sensors/GSensorConflictDialog.h"

#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Makes 64 channels in all, of which the 20 missing sensors take the first 20.
constexpr int32_t kInterfaces = 8;
constexpr int32_t kChannels = 8;
constexpr int32_t kMissing = 20;

// An interface of eight analog channels with nothing identifying plugged in.
class BenchSource : public GKDXSource {
public:
    explicit BenchSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXTessaro, parent) {}
    int32_t GetFirstChannel() const override { return 1; }
    int32_t GetLastChannel() const override { return kChannels; }
    std::wstring GetChannelName(int32_t channel) const override { return L"CH" + std::to_wstring(channel); }
    // Reports one entry for each of the channels 1 to 8. The list is cleared first, so repeated
    // calls with the same list do not pile entries up.
    void AutoIDAllChannels(std::vector<SAutoIDValue>* values) override {
        values->clear();
        for (int32_t channel = 1; channel <= kChannels; ++channel)
            values->push_back({channel, L"", 0});
    }
};

// Bench installs this as the collect host for its lifetime, so that the question about document
// sensor conflicts is answered with yes.
class ShownConflicts : public GCollectHost {
public:
    bool IsDocumentSensorConflictEnabled() const override { return true; }
};

// Sets up the interfaces, the expected sensors and the two identification lists once, then offers
// both pieces of work to be timed: Identify alone, and a dialog through RunDialog. It replaces the
// global collect host and trace capture while it lives, so Bench objects should follow one another
// and not overlap.
class Bench {
    // Declared first because members are initialized in order of declaration: the folder and
    // strings are ready before the brain and the other objects are constructed.
    bool fReady = bench::SetUpAppFolderAndStringsOnce();

public:
    Bench() {
        SetTraceCapture(&fTraces);
        InitMap();
        // The former host is kept for the destructor to put back, since fHost dies with this
        // object.
        fPreviousHost = SetCollectHost(&fHost);
        for (int32_t s = 0; s < kInterfaces; ++s) {
            // The brain takes over the source; the pointer it returns is used only to set the port
            // and note the ID. The IDs place the sensors below and remove the sources at the end.
            GKDXSource* source = fBrain.AddSource(std::make_unique<BenchSource>(&fBrain));
            source->SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb", L"", GPortRef::kMakerVendorID, 1));
            fSourceIDs.push_back(source->GetID());
        }
        // Temperature probes that cannot identify themselves, expected on the first 20 channels.
        SSensorRecord record;
        FindSensorRecordByIDName(L"TMP", &record);
        // Fills one interface after another: sensor 0 goes to the first interface, channel 1, and
        // sensor 19 to the third (19 / 8 = 2), channel 4 (1 + 19 % 8). kMissing must not exceed
        // 64, or the index would run past fSourceIDs.
        for (int32_t i = 0; i < kMissing; ++i)
            fBrain.AddSensor(std::make_unique<GKDXSensor>(
                record, fSourceIDs[static_cast<size_t>(i / kChannels)], 1 + i % kChannels,
                GetDefaultCalibrationRecord(record, record.m_BaseAutoID)));
        // The lists are filled once, after all sources and sensors are in place, and then serve
        // every later call as its starting point.
        fBrain.AutoIDAllSources(&fPrimary, false, false);
        fBrain.GetFullIdentificationOfAllSources(&fSecondary);
        ClearPendingMessages();
    }
    // Undoes the constructor: sensors go before the sources they were placed on, and the global
    // host and trace capture are reset while fHost and fTraces still exist.
    ~Bench() {
        fBrain.DeleteAllSensors();
        for (uint32_t id : fSourceIDs)
            fBrain.RemoveSource(id);
        SetCollectHost(fPreviousHost);
        ClearPendingMessages();
        SetTraceCapture(nullptr);
    }

    // Works on copies because IdentifySensorConflicts takes pointers to lists it may change; each
    // repetition so starts from the same input. The copying counts in the measured time.
    size_t Identify() {
        SAutoIDLists primary = fPrimary;
        SAutoIDLists secondary = fSecondary;
        SSensorConflictList conflicts;
        IdentifySensorConflicts(&primary, &secondary, &conflicts);
        return conflicts.size();
    }

    // The dialog on the conflicts, with the modal run handed to the body.
    void RunDialog(const std::function<void(GSensorConflictDialog&)>& body) {
        SSensorConflictDialogRecord record;
        IdentifySensorConflicts(&fPrimary, &fSecondary, &record.m_conflicts);
        // The responder must be in place before the dialog is made. It gets the dialog as a
        // std::any, and the cast must name the exact pointer type, or it throws std::bad_any_cast.
        // The body may use the dialog only during this call.
        DialogResponder previous = SetDialogResponder([&](const std::string&, std::any any) {
            body(*std::any_cast<GSensorConflictDialog*>(any));
            return false;
        });
        { GSensorConflictDialog dialog(fBrain, &record); }
        SetDialogResponder(previous);
    }

    std::wostringstream fTraces;
    // The objects below are given this one's address. Members are destroyed in reverse order, so
    // it outlives them.
    GStdObject fApp{kTypeAppBrain, nullptr};
    GStdObject fDocument{kTypeDocument, &fApp};
    GDataWorld fWorld{&fApp};
    GSourceServer fServer{nullptr};
    GKDXBrain fBrain{&fApp};
    ShownConflicts fHost;
    GCollectHost* fPreviousHost = nullptr;
    std::vector<uint32_t> fSourceIDs;
    SAutoIDLists fPrimary;
    SAutoIDLists fSecondary;
};

void BM_IdentifySensorConflicts(benchmark::State& state) {
    Bench bench;
    // Checks the setup before timing: with a count other than 20 the figure would describe
    // different work.
    if (bench.Identify() != static_cast<size_t>(kMissing)) {
        state.SkipWithError("not every sensor is missing");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.Identify());
}
BENCHMARK(BM_IdentifySensorConflicts)->Unit(benchmark::kMicrosecond);

void BM_ConflictDialogTick(benchmark::State& state) {
    Bench bench;
    // The whole timed loop runs inside the callback, on one dialog, so making and closing the
    // dialog are not measured.
    bench.RunDialog([&](GSensorConflictDialog& dialog) {
        if (dialog.GetRows().size() != static_cast<size_t>(kMissing)) {
            state.SkipWithError("the dialog does not hold a row per missing sensor");
            return;
        }
        for (auto _ : state)
            dialog.OnTimer();
        // The row count is compared again, because ticks that added or dropped rows would have
        // timed a changing amount of work.
        if (dialog.GetRows().size() != static_cast<size_t>(kMissing))
            state.SkipWithError("a tick changed the rows");
    });
}
BENCHMARK(BM_ConflictDialogTick)->Unit(benchmark::kMicrosecond);

// The best of five runs of n repetitions, in seconds per repetition.
double BestOfFive(const std::function<void()>& work, int n) {
    // Starts above any real time, so the first run always replaces it. Taking the smallest of five
    // leaves out runs slowed by other activity. A run of 200 repetitions lasting 0.01 s gives 50
    // microseconds each; n must be positive.
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i)
            work();
        best = std::min(best, bench::Seconds(start) / n);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The benchmarks' own Bench objects ended with their functions, so this one is alone in
    // setting the global host and trace capture.
    Bench bench;
    const double identify = BestOfFive([&] { benchmark::DoNotOptimize(bench.Identify()); }, 200);
    double tick = 0.0;
    // The body returns nothing, so the result leaves through the captured variable, which stays
    // 0.0 if the body is not called.
    bench.RunDialog(
        [&](GSensorConflictDialog& dialog) { tick = BestOfFive([&] { dialog.OnTimer(); }, 200); });
    // Times are in seconds, hence the factor 1e6. A tick of 50 us against 40 us prints a ratio of
    // 1.25; a zero time prints 0.00 and avoids the division.
    std::printf("conflict tick %.1f us, IdentifySensorConflicts %.1f us, ratio %.2f\n", tick * 1e6,
                identify * 1e6, identify > 0.0 ? tick / identify : 0.0);
    return 0;
}
