// Whole collections from a single-sensor link on the scripted stand-in library, driven by the bytes:
// the raw counts the link hands out, its period, how far its clock moves between the brain's ticks,
// shared-data holds while the worker reads and a point from which its reads fail; then the start, the
// ticks and the stop. Nothing crashes or hangs, and the run holds exactly the samples the link handed
// out, in order.
#include "CatalogueSensor.h"
#include "FuzzSupport.h"
#include "StSourceServer.h"
#include "ZandleTestSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/usblink/GKDXZandleSource.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/OSTestingSeams.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "devices/standin/ZedIO.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr size_t kMostSteps = 48;
// The link answers at once and its clock is the run's own: the worker's and the brain's pauses, and
// the target's own waits for the worker, last this share of their time.
constexpr double kSleepScale = 0.1;
const char* const kLink = "fuzz-link";

using Input = FuzzInput;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    // The program's strings, read once: a key looked up without them is traced as missing every time.
    static const bool setUp = [] {
        FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
        OSSetSleepScaleForTesting(kSleepScale);
        return true;
    }();
    (void)setUp;
    FuzzAbortOnFailedAssertions();
    Input in(data, size);
    // The counts the link hands out: a table from the bytes, sample n taking entry n modulo its size.
    std::vector<int32_t> counts;
    for (size_t i = 0, n = in.Byte() % 16 + 1; i < n; ++i)
        counts.push_back(
            static_cast<int32_t>(static_cast<uint32_t>(in.Byte()) << 24 | in.Byte() << 8 | in.Byte()));
    {
        ZedIOStandIn_Reset();
        ZandleTestClock clock;
        GStdObject app(kTypeAppBrain, nullptr);
        GStdObject document(kTypeDocument, &app); // the brain tells it of new sensor columns
        GDataWorld world(&app);
        StSourceServer server;
        GKDXBrain brain(&app);
        ZedIOStandIn_AddMeasuringDevice(kLink, GPortRef::kMakerVendorID, kZandleProductID,
                                        [counts](int64_t, int64_t sample) {
                                            return counts[static_cast<size_t>(sample) % counts.size()];
                                        });
        auto* link =
            static_cast<GKDXZandleSource*>(brain.AddSource(std::make_unique<GKDXZandleSource>(&brain)));
        const std::wstring location(kLink, kLink + std::char_traits<char>::length(kLink));
        const GPortRef port(GPortRef::kPortUSB, location, location, GPortRef::kMakerVendorID,
                            kZandleProductID);
        link->SetPortRef(port);
        link->OpenDevice(port);
        link->KDXCreateCollectHandler();
        const uint32_t linkID = link->GetID();

        GDataSet* latest = brain.FindOrCreateLatestDataSet();
        GColumn* time = latest->AddNewColumn(L"Time", L"t", L"s", false, true);
        time->m_matchTag = L"Time";
        time->m_bSensorInputColumn = true;
        time->m_bUserCreated = false;
        GKDXSensor* sensor = brain.AddSensor(CatalogueSensor(L"TMP", linkID, 1));
        GColumn* column = latest->AddNewColumn(L"Value", L"v", L"", false, true);
        column->m_bSensorColumn = true;
        column->m_bSensorInputColumn = true;
        column->m_bUserCreated = false;
        column->m_dataSourceID = linkID;
        sensor->SetSensorColumnIDs({column->GetID()});
        const uint32_t columnID = column->GetID();
        const uint32_t timeID = time->GetID();

        // A run long enough never to end by itself, so that every sample read belongs to it.
        GCollectionRecord& record = brain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_timeUnit = 1;
        const double period = kZedIOStandInShortestPeriod * (in.Byte() % 50 + 1);
        record.SetDeltaT(period);
        record.m_bSampleAtZero = (in.Byte() & 1) != 0;
        record.m_bTriggerEnabled = false;
        record.m_maxDuration = 1e6;
        record.m_numSamples = 1000000000;

        if (brain.StartCollection(false) == 0) {
            for (size_t step = 0; step < kMostSteps && !in.Empty() && brain.IsCollecting(); ++step) {
                const uint8_t code = in.Byte();
                switch (code % 4) {
                case 0: // the clock moves on, up to a few hundred samples
                    clock.Advance(period * in.Byte());
                    std::this_thread::sleep_for(std::chrono::microseconds(500) * kSleepScale);
                    break;
                case 1:
                    brain.Message(kMsgKDXCollectionDisplayTick, nullptr);
                    DeliverAllPendingMessages();
                    break;
                case 2: // the shared data held while the worker reads
                    if (GKDXSource* source = brain.GetSourceByID(linkID)) {
                        StLockSharedData hold(source->GetCollectHandler(0), 50);
                        clock.Advance(period * in.Byte());
                        std::this_thread::sleep_for(std::chrono::milliseconds(in.Byte() % 4) * kSleepScale);
                    }
                    break;
                default: // reads fail from a point on
                    ZedIOStandIn_SetFailAfterSamples(kLink, ZedIOStandIn_SamplesRead(kLink) + in.Byte());
                    break;
                }
            }
            brain.StopCollection();
        }
        DeliverAllPendingMessages();

        // Every sample read is in the run, once and in order, and nothing else is (the time column
        // has one row more when the run had no sample at zero and the first sample was dropped). A
        // link lost before it delivered a row leaves no columns: the empty ones go with its sensor.
        const int64_t read = ZedIOStandIn_SamplesRead(kLink);
        const int64_t dropped = !record.m_bSampleAtZero && read > 0 ? 1 : 0;
        column = dynamic_cast<GColumn*>(GetObjectByID(columnID));
        time = dynamic_cast<GColumn*>(GetObjectByID(timeID));
        const int64_t rows = column != nullptr ? static_cast<int64_t>(column->GetNumRows()) : 0;
        if (rows != read - dropped)
            FuzzFail("rows kept differ from the samples handed out", rows, read - dropped);
        const int64_t timeRows = time != nullptr ? static_cast<int64_t>(time->GetNumRows()) : 0;
        if (timeRows != rows)
            FuzzFail("time rows differ from value rows", static_cast<long long>(timeRows), rows);
        for (int64_t r = 0; r < rows; ++r) {
            double value = 0.0;
            const size_t entry = static_cast<size_t>(r + dropped) % counts.size();
            if (!column->GetValue(static_cast<uint32_t>(r), value, true) || value != counts[entry])
                FuzzFail("a row holds another sample", r, static_cast<long long>(value));
        }
        brain.DeleteAllSensors();
        ClearPendingMessages();
    }
    ZedIOStandIn_Reset();
    ClearPendingMessages();
    return 0;
}
