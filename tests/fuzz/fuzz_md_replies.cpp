// The replies a USB motion detector gives its collect handler, from the bytes: the raw counts it
// buffers, its answers to the measurement-status command (any length), live readings, reads and
// commands that fail from a point on, its own button, and how far the clock moves between the
// handler's passes, in computer-paced and device-paced runs. Nothing crashes or asserts; a pass answers
// 0 or -1; every sample the handler counts is one row, and in a device-paced run the rows after the
// first NaN row are the buffered counts in order.
#include "FuzzCollectWorld.h"
#include "FuzzSupport.h"
#include "StSourceServer.h"
#include "collect/motion/MotionDetectorTestSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/motion/GKDXCollectHandlerVantrel.h"
#include "collect/motion/GKDXVantrelSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "devices/standin/ZedIO.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr size_t kMostSteps = 64;
const char* const kDetector = "fuzz-md";

using Input = FuzzInput;

bool Same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    Input in(data, size);
    // The counts the detector measures: a table from the bytes, sample n taking entry n modulo its size.
    std::vector<int32_t> counts;
    for (size_t i = 0, n = in.Byte() % 16 + 1; i < n; ++i)
        counts.push_back(in.Int());
    {
        ZedIOStandIn_Reset();
        VantrelTestClock clock;
        FuzzCollectWorld collectWorld;
        GKDXBrain& brain = collectWorld.brain;
        AddTimeColumn(brain);
        GKDXSensor* sensor = nullptr;
        GKDXVantrelSource* source =
            AddVantrelTestSource(brain, kDetector, clock, &sensor, [counts](int64_t, int64_t sample) {
                return counts[static_cast<size_t>(sample) % counts.size()];
            });
        if (source == nullptr || sensor == nullptr)
            FuzzFail("the detector did not open", 0, 0);
        if (sensor->GetColumnIDs().empty()) {
            AddPlainSensorColumn(brain, sensor, source->GetID(), L"Position", L"x", L"m");
        }
        std::vector<double> expected;
        for (const int32_t count : counts)
            expected.push_back(sensor->CalibrateValue(
                GKDXVantrelSource::ConvertRawMeasurement(count, sensor->GetSensorType(), true)));

        // Computer-paced at 1 s and above, device-paced below.
        const double periods[] = {kZedIOStandInShortestPeriod, 0.01, 0.1, 0.999, 1.0, 2.0};
        const double period = periods[in.Byte() % 6];
        GCollectionRecord& record = brain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_timeUnit = 1;
        record.SetDeltaT(period);
        record.m_bSampleAtZero = true;
        record.m_bTriggerEnabled = false;
        auto* handler = static_cast<GKDXCollectHandlerVantrel*>(source->GetCollectHandler(0));
        if (handler->PrepareForStart() == 0) {
            handler->SynchronizedStart();
            bool ended = false;
            for (size_t step = 0; step < kMostSteps && !in.Empty() && !ended; ++step) {
                const uint8_t code = in.Byte();
                switch (code % 6) {
                case 0: // the clock moves on, up to a few hundred samples or a few seconds
                    clock.Advance((code & 0x80) != 0 ? in.Byte() * 0.05 : period * in.Byte());
                    break;
                case 1: { // the status answer, of any length
                    std::vector<uint8_t> answer(in.Byte() % 20);
                    for (uint8_t& byte : answer)
                        byte = in.Byte();
                    ZedIOStandIn_SetStatusAnswer(kDetector, answer);
                    break;
                }
                case 2:
                    ZedIOStandIn_SetCommandFails(
                        kDetector, GKDXCollectHandlerVantrel::kCmdGetMeasurementStatus, (in.Byte() & 1) != 0);
                    break;
                case 3: // reads fail, or the device vanishes, from a point on
                    if ((code & 0x80) != 0)
                        ZedIOStandIn_SetVanishAfterSamples(kDetector,
                                                           ZedIOStandIn_SamplesRead(kDetector) + in.Byte());
                    else
                        ZedIOStandIn_SetFailAfterSamples(kDetector,
                                                         ZedIOStandIn_SamplesRead(kDetector) + in.Byte());
                    break;
                case 4:
                    ZedIOStandIn_PressStartStopButton(kDetector);
                    break;
                default: {
                    const int32_t result = handler->DoRetrieveData();
                    if (result != 0 && result != -1)
                        FuzzFail("a pass answered neither 0 nor -1", result, 0);
                    ended = result == -1;
                    break;
                }
                }
            }
            // Every counted sample is one row; a device-paced run's rows after the NaN row are the
            // counts in order.
            const std::vector<SSharedColumnData>& shared = handler->GetSharedData();
            if (shared.empty())
                FuzzFail("the run has no record for the detector", 0, 0);
            const std::vector<double>& values = shared.back().m_values;
            if (values.size() != handler->GetSamplesOfRun())
                FuzzFail("rows differ from the samples counted", static_cast<long long>(values.size()),
                         handler->GetSamplesOfRun());
            if (period < handler->GetHostTimebaseThreshold() && !values.empty()) {
                if (!std::isnan(values[0]))
                    FuzzFail("the first row of a device-paced run is not NaN", 0, 0);
                if (static_cast<int64_t>(values.size()) - 1 != ZedIOStandIn_SamplesRead(kDetector))
                    FuzzFail("rows differ from the samples read", static_cast<long long>(values.size()) - 1,
                             ZedIOStandIn_SamplesRead(kDetector));
                for (size_t r = 1; r < values.size(); ++r)
                    if (!Same(values[r], expected[(r - 1) % expected.size()]))
                        FuzzFail("a row holds another sample", static_cast<long long>(r), 0);
            }
            handler->StopCollection();
        }
        // The status trace reads no more of an answer than it holds, whatever length it is told.
        uint8_t answer[GKDXCollectHandlerVantrel::kStatusResponseBytes] = {};
        for (uint8_t& byte : answer)
            byte = in.Byte();
        const int32_t length =
            static_cast<int32_t>(in.Byte() % (sizeof answer + 1)) - (in.Byte() & 1 ? 7 : 0);
        if (GKDXCollectHandlerVantrel::FormatStatusTrace(answer, length).empty())
            FuzzFail("an empty status trace", length, 0);
        DeliverAllPendingMessages();
        brain.DeleteAllSensors();
        ClearPendingMessages();
    }
    ZedIOStandIn_Reset();
    ClearPendingMessages();
    return 0;
}
