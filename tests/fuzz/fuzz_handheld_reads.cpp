// What a handheld interface answers its collect handlers, from the bytes: any measurement counts
// (negative and huge ones too), any read results with any reported counts, states and device times,
// fed to the passes of the real-time, digital-events and audio handlers. Nothing crashes, asserts or
// reads past a buffer; a pass answers 0 or -1; the rows handed on are alike (every record of the
// shared data holds as many values).
#include "FuzzCollectWorld.h"
#include "FuzzSupport.h"
#include "StSourceServer.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXCollectHandlerOmbrix.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GAppContext.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"

#include "CatalogueSensor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Each step takes at least one byte, so this cap keeps a long input from turning into an equally
// long collection.
constexpr size_t kMostSteps = 64;
const char* const kDevice = "fuzz-handheld";

// One scripted answer to a read. The count is what the device claims and need not match the lists,
// which hold one to eight entries each. Neither list may be empty, because the read script indexes
// them modulo their size.
struct SReadReply {
    int32_t result = 0;
    int32_t count = 0;
    std::vector<int32_t> values;
    std::vector<int64_t> times;
};

// The sensors of a set-up and the mode they collect in.
struct SSetup {
    // Goes unchanged into the collection record; the number paired with each sensor name below is
    // its channel.
    int32_t mode;
    std::vector<std::pair<const wchar_t*, int32_t>> sensors;
};

// The input's first byte picks a row modulo the table size: with eight rows, byte 11 picks index
// 3, digital events on channels 1 and 5. Adding or reordering rows changes what saved inputs
// exercise.
const SSetup kSetups[] = {
    {GCollectionRecord::kModeTime, {{L"Voltage10V", 1}}},
    {GCollectionRecord::kModeTime, {{L"Voltage10V", 1}, {L"KPG", 5}}},
    {GCollectionRecord::kModeTime, {{L"Voltage10V", 1}, {L"KPG", 5}, {L"KPG", 6}}},
    {GCollectionRecord::kModeDigitalEvents, {{L"Voltage10V", 1}, {L"KPG", 5}}},
    {GCollectionRecord::kModeDigitalEvents, {{L"Voltage10V", 1}, {L"KDC", 6}}},
    {GCollectionRecord::kModeDigitalEvents, {{L"Voltage10V", 1}, {L"MD", 2}, {L"KPG", 5}, {L"KDC", 6}}},
    {GCollectionRecord::kModeTime, {{L"QWIMIC", 1}}},
    {GCollectionRecord::kModeTime, {{L"QWIMIC", 1}, {L"QWIMIC", 2}}},
};

// Builds the value from two reads, high half first; the separate statement fixes that order. The
// casts to unsigned stop a negative low half from spreading its sign over the high one: 1 then -1
// gives 0x1FFFFFFFF.
int64_t Int64(FuzzInput& in) {
    const uint64_t high = static_cast<uint32_t>(in.Int());
    return static_cast<int64_t>(high << 32 | static_cast<uint32_t>(in.Int()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    static bool ready = false;
    if (!ready) {
        // The shipped sensor catalogue, in the run's own support folder: the family's lists follow the
        // sensors' channel kinds.
        FuzzUseOwnFoldersRemovedAtExit("/tmp/dpfuzz-handheld-XXXXXX");
        // The catalogue's file name is appended directly to this string, so it has to end with a
        // separator.
        const std::string support = WideToUTF8String(GetRuntimeSupportFolder());
        std::error_code error;
        std::filesystem::create_directories(support, error);
        // With an error code passed in, a file system failure is not thrown as an exception.
        std::filesystem::copy_file(
            std::string(DP_SOURCE_DIR) + "/Source/Support/LanguageIndependent/sensormap.xml",
            support + "sensormap.xml", std::filesystem::copy_options::overwrite_existing, error);
        FuzzLoadSourceStrings({"LocalizableStrings.txt", "EnglishStrings.txt", "UserSettings.txt"});
        if (!InitMap())
            FuzzFail("the sensor catalogue did not load", 0, 0);
        SetQuinIOLibraryHandle(QuinIO_Init());
        ready = true;
    }
    FuzzAbortOnFailedAssertions();
    FuzzInput in(data, size);
    const SSetup& setup = kSetups[in.Byte() % (sizeof kSetups / sizeof kSetups[0])];
    // The reply scripts capture both queues by reference, so they are declared outside the block
    // that holds the brain and its handler, and outlive them. The step loop fills the queues and
    // the handler's passes drain them.
    std::deque<int32_t> counts;
    std::deque<SReadReply> reads;
    {
        QuinIOStandIn_Reset();
        QuinIOStandIn_AddMeasuringDevice(kDevice, 1, nullptr);
        QuinIOStandIn_SetReplyScripts(
            kDevice,
            [&counts](int32_t, int32_t) {
                // A query beyond the counts supplied so far is answered with no measurements.
                if (counts.empty())
                    return 0;
                const int32_t count = counts.front();
                counts.pop_front();
                return count;
            },
            [&reads](int32_t, int32_t, int32_t maxCount, int32_t* values, int64_t* times, int32_t* count) {
                if (reads.empty()) {
                    *count = 0;
                    return 0;
                }
                // Copied before the pop, which would leave a reference to the front element
                // dangling.
                const SReadReply reply = reads.front();
                reads.pop_front();
                // The device writes no more than it was given room for, whatever count it reports.
                const int32_t written = std::clamp(reply.count, 0, maxCount);
                // With room for 4, a reported count of 10 writes 4 values and still reports 10; a
                // count of -3 writes nothing and reports -3.
                for (int32_t i = 0; i < written; ++i) {
                    // A short list repeats: with three values, the fourth slot gets the first
                    // value again.
                    values[i] = reply.values[size_t(i) % reply.values.size()];
                    if (times != nullptr)
                        times[i] = reply.times[size_t(i) % reply.times.size()];
                }
                *count = reply.count;
                return reply.result;
            });
        FuzzCollectWorld collectWorld;
        GKDXBrain& brain = collectWorld.brain;
        GColumn* time = brain.FindOrCreateLatestDataSet()->AddNewColumn(L"Time", L"t", L"s", false, true);
        time->m_matchTag = L"Time";
        // Ownership passes to AddSource; the pointer kept here is only borrowed.
        auto* source =
            static_cast<GKDXOmbrixSource*>(brain.AddSource(std::make_unique<GKDXOmbrixSource>(&brain)));
        if (source == nullptr)
            FuzzFail("the source was not added", 0, 0);
        // The device name is kDevice spelled in wide characters, so the two have to change
        // together.
        const GPortRef port(GPortRef::kPortUSB, L"fuzz-handheld", L"fuzz-handheld", GPortRef::kMakerVendorID,
                            0);
        source->SetPortRef(port);
        source->OpenDevice(port);
        if (!source->IsDeviceOpen())
            FuzzFail("the device did not open", 0, 0);
        // The sensors and the record's settings are in place before the handler is created, so it
        // is made for the chosen set-up.
        for (const auto& [idName, channel] : setup.sensors) {
            GKDXSensor* sensor = brain.AddSensor(CatalogueSensor(idName, source->GetID(), channel));
            AddPlainSensorColumn(brain, sensor, source->GetID(), L"Reading", L"r", L"");
        }
        GCollectionRecord& record = brain.GetCollectionRecord();
        record.m_collectionMode = setup.mode;
        record.m_timeUnit = 1;
        record.SetDeltaT(0.01);
        record.m_bSampleAtZero = true;
        record.m_bTriggerEnabled = false;
        source->KDXCreateCollectHandler();
        // The cast gives null both for no handler and for one of another class.
        auto* handler = dynamic_cast<GKDXCollectHandlerOmbrix*>(source->GetCollectHandler(0));
        if (handler == nullptr)
            FuzzFail("the source made no handheld handler", 0, 0);
        // A refused preparation skips the whole collection and goes straight to the clean-up.
        if (handler->PrepareForStart() == 0) {
            handler->SynchronizedStart();
            handler->StartCollection();
            bool ended = false;
            for (size_t step = 0; step < kMostSteps && !in.Empty() && !ended; ++step) {
                const uint8_t code = in.Byte();
                // The low two bits choose the step and the top bit its variant: 0x02 runs the
                // ordinary pass, 0x82 the digital one.
                switch (code % 4) {
                case 0: // counts, small or any
                    // Queues one to four counts. A small one is a signed byte, so 200 becomes -56.
                    for (int32_t i = 0, n = in.Byte() % 4 + 1; i < n; ++i)
                        counts.push_back((code & 0x80) != 0 ? in.Int() : static_cast<int8_t>(in.Byte()));
                    break;
                case 1: { // a read's result, its reported count and its measurements
                    SReadReply reply;
                    const uint8_t kind = in.Byte();
                    // Of the four remainders, 0 gives any result, 1 gives -1, and 2 and 3 give 0,
                    // so plain successes stay common.
                    reply.result = kind % 4 == 0 ? in.Int() : (kind % 4 == 1 ? -1 : 0);
                    reply.count = (code & 0x80) != 0 ? in.Int() : static_cast<int8_t>(in.Byte());
                    // The added 1 guarantees the entry that the read script's modulo needs.
                    for (int32_t i = 0, n = in.Byte() % 8 + 1; i < n; ++i) {
                        reply.values.push_back((kind & 0x10) != 0 ? in.Int() : in.Byte() % 3);
                        reply.times.push_back((kind & 0x20) != 0 ? Int64(in)
                                                                 : static_cast<int8_t>(in.Byte()));
                    }
                    reads.push_back(reply);
                    break;
                }
                case 2: {
                    const int32_t result =
                        (code & 0x80) != 0 ? handler->DoRetrieveDigitalData() : handler->DoRetrieveData();
                    if (result != 0 && result != -1)
                        FuzzFail("a pass answered neither 0 nor -1", result, 0);
                    // After -1 no further pass is run, but StopCollection below still is.
                    ended = result == -1;
                    break;
                }
                default: { // the running time of analog lists of any length
                    // Up to two lists of zero to four rows, whose lengths may differ.
                    std::vector<std::vector<double>> columns(in.Byte() % 3);
                    for (auto& column : columns)
                        column.assign(in.Byte() % 5, 1.0);
                    handler->AddTimeIfNeededToAnalogMatrix(&columns);
                    break;
                }
                }
            }
            handler->StopCollection();
            const std::vector<SSharedColumnData>& shared = handler->GetSharedData();
            // Every column is measured against the first; with no columns the body does not run,
            // so front is not called on an empty list.
            for (const SSharedColumnData& column : shared)
                if (column.m_values.size() != shared.front().m_values.size())
                    FuzzFail("the records hold different numbers of rows",
                             static_cast<long long>(column.m_values.size()),
                             static_cast<long long>(shared.front().m_values.size()));
        }
        // Messages are delivered while the sensors still exist; any left after their deletion are
        // dropped, not delivered.
        DeliverAllPendingMessages();
        brain.DeleteAllSensors();
        ClearPendingMessages();
    }
    // Runs after the block, once the brain and its source are gone.
    QuinIOStandIn_Reset();
    ClearPendingMessages();
    return 0;
}
