// The answers a wireless dynamics sensor gives its collect handler, from the bytes: how many readings
// each channel delivers to a pass (also fewer or more than the first channel), status answers of any
// length and bytes, stop, status and acknowledge commands that fail or succeed, and how far the clock
// moves between the passes. Nothing crashes or asserts; every pass answers 0; every column of the run
// holds as many rows as the others, and no more than the first channel delivered.
#include "CatalogueSensor.h"
#include "FuzzCollectWorld.h"
#include "FuzzSupport.h"
#include "StSourceServer.h"
#include "collect/motion/MotionDetectorTestSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/wireless/GKDXCollectHandlerWendrix.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr size_t kMostSteps = 64;
constexpr size_t kMostReadings = 300;

// The wireless sensor's source answering from the fuzzer's bytes instead of a device.
class FuzzWendrixSource : public GKDXWendrixSource {
public:
    FuzzWendrixSource(GStdObject* parent, FuzzInput* in) : GKDXWendrixSource(parent), fIn(in) {}

    int32_t SendCmd(uint8_t, const uint8_t*, int32_t, uint8_t*) override {
        return (fIn->Byte() & 7) == 0 ? -1 : 0;
    }
    int32_t SendCmdAndGetResponse(uint8_t, const uint8_t*, int32_t, uint8_t* destination, int32_t* length,
                                  int32_t, const std::atomic<bool>*) override {
        const uint8_t code = fIn->Byte();
        const int32_t capacity = length != nullptr ? *length : 0;
        // An answer of any length; the destination takes what it holds, as the protocol stores it.
        const int32_t answered = fIn->Byte() % 64;
        int32_t stored = 0;
        for (int32_t k = 0; k < answered; ++k) {
            const uint8_t byte = fIn->Byte();
            if (destination != nullptr && stored < capacity)
                destination[stored++] = byte;
        }
        if (length != nullptr)
            *length = stored;
        return (code & 3) == 0 ? -1 : 0;
    }
    std::vector<int32_t> ReadAllMeasurements(int32_t, int32_t maximum) override {
        size_t count = fIn->Byte() % (kMostReadings + 1);
        // Mostly what a ring gives (never more than asked), at times more.
        if (maximum >= 0 && (fIn->Byte() & 3) != 0)
            count = std::min(count, size_t(maximum));
        std::vector<int32_t> readings;
        for (size_t k = 0; k < count; ++k)
            readings.push_back(int16_t(fIn->Byte() << 8 | fIn->Byte()));
        return readings;
    }

private:
    FuzzInput* fIn;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    FuzzInput in(data, size);
    {
        FuzzCollectWorld collectWorld;
        GKDXBrain& brain = collectWorld.brain;
        AddTimeColumn(brain);
        auto* source = static_cast<FuzzWendrixSource*>(
            brain.AddSource(std::make_unique<FuzzWendrixSource>(&brain, &in)));
        if (source == nullptr)
            FuzzFail("the source was not added", 0, 0);
        source->InitDevice(GPortRef());
        source->KDXCreateCollectHandler();
        // One to four sensors on channels 0 to 7, each with a column.
        for (size_t s = 0, n = in.Byte() % 4 + 1; s < n; ++s) {
            GKDXSensor* sensor = brain.AddSensor(CatalogueSensor(L"FRC", source->GetID(), in.Byte() % 8));
            AddPlainSensorColumn(brain, sensor, source->GetID(), L"Force", L"F", L"N");
        }
        uint32_t milliseconds = 1000;
        auto* handler = static_cast<GKDXCollectHandlerWendrix*>(source->GetCollectHandler(0));
        handler->SetTickSource([&milliseconds] { return milliseconds; });
        const double periods[] = {0.001, 0.01, 0.05, 1.0, 7.5};
        GCollectionRecord& record = brain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_timeUnit = 1;
        record.SetDeltaT(periods[in.Byte() % 5]);
        record.m_maxDuration = 1000.0;
        record.m_bSampleAtZero = true;
        record.m_bTriggerEnabled = false;
        if (handler->PrepareForStart() == 0) {
            handler->SynchronizedStart();
            size_t firstDelivered = 0;
            for (size_t step = 0; step < kMostSteps && !in.Empty(); ++step) {
                const uint8_t code = in.Byte();
                if (code % 3 == 0) {
                    // Up to about 25 s, past the wait before the status is asked.
                    milliseconds += uint32_t(in.Byte()) * 100;
                    continue;
                }
                const int32_t result = handler->DoRetrieveData();
                if (result != 0)
                    FuzzFail("a pass answered other than 0", result, 0);
                firstDelivered += kMostReadings;
            }
            const std::vector<SSharedColumnData>& shared = handler->GetSharedData();
            for (const SSharedColumnData& column : shared)
                if (column.m_values.size() != shared.front().m_values.size())
                    FuzzFail("the run's columns differ in rows",
                             static_cast<long long>(column.m_values.size()),
                             static_cast<long long>(shared.front().m_values.size()));
            if (!shared.empty() && shared.front().m_values.size() > firstDelivered)
                FuzzFail("more rows than readings", static_cast<long long>(shared.front().m_values.size()),
                         static_cast<long long>(firstDelivered));
            handler->StopCollection();
        }
        // The overflow text reads only the status bytes it is given.
        uint8_t status[GKDXCollectHandlerWendrix::kStatusBytes] = {};
        for (uint8_t& byte : status)
            byte = in.Byte();
        if (GKDXCollectHandlerWendrix::FormatOverflowText(status).compare(0, 15, L"OverFlow Error ") != 0)
            FuzzFail("the overflow text lost its start", 0, 0);
        DeliverAllPendingMessages();
        brain.DeleteAllSensors();
        ClearPendingMessages();
    }
    ClearPendingMessages();
    return 0;
}
