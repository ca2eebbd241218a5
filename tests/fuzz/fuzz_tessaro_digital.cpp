// Arbitrary reply sequences from an older interface fed to its digital-event queries and channel
// collector: counts of any value (lower ones, NaN, huge), state and time blocks of any length and
// content, replies while none is awaited, stop requests, forced ends and resets, the ignored reply
// size and the event limit changing, in any order. Nothing crashes or asserts; no events request is
// for 17 events or more than the limit; the collector's filtered events are states 0 or 1 with finite
// times, and what it answers matches the lists it leaves.
#include "FuzzCollectWorld.h"
#include "FuzzSupport.h"

#include "collect/calibration/SCalibrationRecord.h"
#include "collect/framework/SSharedColumnData.h"
#include "collect/multichannel/GKDXMultiChannelQuery.h"
#include "collect/multichannel/GKDXTessaroChannelCollector.h"
#include "collect/multichannel/GKDXTessaroDigitalQuery.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Bounds the work of one input: after 64 steps the loop ends, even if bytes are left over.
constexpr size_t kMostSteps = 64;
// The longest list Numbers makes. It takes a byte modulo 41, so an empty list is possible too:
// byte 200 gives 36 numbers.
constexpr size_t kMostNumbers = 40;

struct SSensorKind {
    int32_t type;
    const wchar_t* calibration;
    int32_t interfaceOp;
};
// Photogates in their three modes, a counting sensor, an analog sensor and a calibration whose
// operation yields no state changes.
const SSensorKind kKinds[] = {
    {7, L"PHOTO_GATE", 1001}, {7, L"PHOTO_PENDULUM", 1002}, {7, L"PHOTO_MOTION", 1003}, {10, L"COUNT", 1008},
    {2, L"VOLT", 0},          {7, L"PHOTO_GATE", 7},
};

// The record carries exactly one calibration, which the entry point reads back as
// m_Calibrations[0] to build the sensor.
SSensorRecord MakeRecord(const SSensorKind& kind) {
    SSensorRecord record;
    record.m_IDName = L"DIG";
    record.m_LocalName = L"Digital";
    record.m_SensorType = kind.type;
    SCalibrationRecord calibration;
    calibration.m_IDName = kind.calibration;
    calibration.m_Units = L"u";
    calibration.m_PrettyUnits = L"u";
    calibration.m_EquationType = 1;
    calibration.m_Coefficients = {0.0, 0.5};
    calibration.m_ColumnName = L"Value";
    calibration.m_ShortColumnName = L"V";
    calibration.m_StorageLocation = kCalibrationStorageSensorMap;
    calibration.m_InterfaceOp = kind.interfaceOp;
    record.m_Calibrations = {calibration};
    return record;
}

// A number as the text stream could hand it over: small whole numbers mostly, and the odd ones.
double Number(FuzzInput& in) {
    // The low three bits choose the case and the high bit the sign of an infinity: 0x81 gives plus
    // infinity, 0x01 minus infinity. Remainders 4 to 7 fall to the default, so half of the byte
    // values lead to a small whole number.
    const uint8_t kind = in.Byte();
    switch (kind % 8) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return (kind & 0x80) != 0 ? std::numeric_limits<double>::infinity()
                                  : -std::numeric_limits<double>::infinity();
    case 2:
        return static_cast<double>(in.Int()) * 1e3;
    case 3:
        return static_cast<double>(in.Int()) / 1000.0;
    default:
        // 0 to 47, overlapping the list lengths of 0 to 40, so a count can match the block that
        // follows it, or fall short of or exceed it.
        return static_cast<double>(in.Byte() % 48);
    }
}

std::vector<double> Numbers(FuzzInput& in) {
    std::vector<double> numbers(in.Byte() % (kMostNumbers + 1));
    for (double& number : numbers)
        number = Number(in);
    return numbers;
}

// Compares what SavePoints returned (kept) with the lists as it left them, so it has to run after
// that call and on the same vectors. A null times means the readings came without times, and then
// only the number of points is checked.
void CheckEvents(const GKDXTessaroChannelCollector& collector, const SSensorKind& kind, bool gateStateOnly,
                 int32_t kept, const std::vector<double>& values, const std::vector<double>* times) {
    // For the type 7 rows a gate-state call must answer 0, and the lists are not looked at. The
    // counting and analog rows go on to the checks below even with the flag set.
    if (gateStateOnly && kind.type == 7 && kind.interfaceOp != 1008) {
        if (kept != 0)
            FuzzFail("the gate state alone kept points", kept, 0);
        return;
    }
    if (kept != static_cast<int32_t>(values.size()))
        FuzzFail("the answer is not the points left", kept, static_cast<long long>(values.size()));
    if (times == nullptr || kind.interfaceOp == 7)
        return;
    // Has to come before the loop, which uses one index for both lists.
    if (times->size() != values.size())
        FuzzFail("events and times differ", static_cast<long long>(values.size()),
                 static_cast<long long>(times->size()));
    for (size_t i = 0; i < values.size(); ++i) {
        if (!std::isfinite((*times)[i]))
            FuzzFail("an event time that is no number was kept", static_cast<long long>(i), 0);
        // A counting sensor's values are exempt from the 0 or 1 rule. For the others a NaN fails
        // as well, since it compares unequal to both.
        if (!collector.IsCountingSensor() && values[i] != 0.0 && values[i] != 1.0)
            FuzzFail("a filtered state other than 0 or 1", static_cast<long long>(i), 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    // Built when the first input gets here, after the setup calls, and kept for later inputs. The
    // sensor, columns, collector and queries below are made anew for each input.
    static FuzzCollectWorld world;
    FuzzInput in(data, size);

    const SSensorKind& kind = kKinds[in.Byte() % (sizeof(kKinds) / sizeof(kKinds[0]))];
    const SSensorRecord record = MakeRecord(kind);
    // Channel 5 is repeated in values.m_channel and in the first query, so that all three agree.
    GKDXSensor sensor(record, 0, 5, record.m_Calibrations[0]);
    SSharedColumnData values;
    values.m_channel = 5;
    SSharedColumnData times;
    GKDXTessaroChannelCollector collector;
    // The collector is handed the addresses of the sensor and both columns. They are declared
    // before it and so outlive it.
    collector.AttachSensor(&sensor);
    collector.SetValueColumn(&values);
    collector.SetTimeColumn(&times);
    // Bits 1, 2 and 4 go to ResetForCollect, 8 gives the first query times, 16 adds a second query
    // and 32 gives that one times. With 24 there are two queries, and only the first has times.
    const uint8_t flags = in.Byte();
    collector.ResetForCollect((flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0);
    collector.SetEventCount(static_cast<uint32_t>(in.Byte()));
    // The offset may be NaN or infinite, yet CheckEvents still demands finite times.
    collector.SetTimeOffset(Number(in));
    collector.SetReadingsToDrop(in.Byte() % 4);

    GKDXMultiChannelQuery queries;
    const bool withTimes = (flags & 8) != 0;
    queries.Add(std::make_unique<GKDXTessaroDigitalQuery>(5, withTimes));
    if ((flags & 16) != 0)
        queries.Add(std::make_unique<GKDXTessaroDigitalQuery>(6, (flags & 32) != 0));
    // From -1 to 22: byte 0 gives -1, byte 18 gives 17.
    queries.SetAnswerSize(static_cast<int32_t>(in.Byte() % 24) - 1);

    for (size_t step = 0; step < kMostSteps && !in.Empty(); ++step) {
        switch (in.Byte() % 10) {
        case 0:
        case 1: {
            // The query and its state are noted before the send, because the check concerns the
            // request this state leads to.
            GKDXTessaroDigitalQuery* current = queries.GetCurrent();
            const bool events =
                current != nullptr && current->GetState() == GKDXTessaroDigitalQuery::kEventsToFetch;
            // SendCommand stands first so that it runs in every state; with the operands swapped,
            // only event requests would be sent.
            if (queries.SendCommand(nullptr) && events) {
                const int32_t asked = current->GetExpectedResponseCount();
                if (asked <= 0 || asked == 17 || asked > GKDXTessaroDigitalQuery::kDefaultEventLimit)
                    FuzzFail("an events request of that many", asked, 0);
            }
            break;
        }
        case 2:
        case 3:
            // Delivered whether or not a reply is awaited, with a length unrelated to what was
            // asked.
            queries.ResponseReceived(Numbers(in));
            break;
        case 4: {
            int32_t channel = -1;
            if (!queries.IsDataReady(&channel))
                break;
            // Read before GetData, so that it describes the block about to be taken, whatever the
            // queries do once it is handed over.
            const bool paired = queries.GetCurrent()->HasTimes();
            std::vector<double> states;
            std::vector<double> eventTimes;
            if (!queries.GetData(&states, paired ? &eventTimes : nullptr))
                FuzzFail("a ready block was not handed over", channel, 0);
            const bool gateStateOnly = (in.Byte() & 1) != 0;
            const int32_t kept = collector.SavePoints(gateStateOnly, &states, paired ? &eventTimes : nullptr);
            CheckEvents(collector, kind, gateStateOnly, kept, states, paired ? &eventTimes : nullptr);
            break;
        }
        case 5:
            queries.StopAll();
            break;
        case 6:
            // The second query exists only if flag 16 was set, hence the null test. The byte
            // choosing between ForceFinish and Reset is consumed only when a query is found.
            if (GKDXTessaroDigitalQuery* query = queries.GetQuery(in.Byte() % 2))
                (in.Byte() & 1) != 0 ? query->ForceFinish() : query->Reset();
            break;
        case 7:
            // The event limit moves in steps of 200 from 0 to 32000: byte 160 gives 32000, byte
            // 161 gives 0 again.
            if ((in.Byte() & 1) != 0)
                queries.SetAnswerSize(static_cast<int32_t>(in.Byte() % 24) - 1);
            else
                queries.SetMaxEvents(static_cast<int32_t>(in.Byte() % 161) * 200);
            break;
        case 8: {
            double value = Number(in);
            collector.SavePoint(&value);
            break;
        }
        default: {
            // Readings and events straight from the interface, without a query.
            std::vector<double> states = Numbers(in);
            // Its length is drawn separately, so 3 states may meet 7 times; CheckEvents then
            // expects SavePoints to have left lists of equal length.
            std::vector<double> eventTimes = Numbers(in);
            const bool gateStateOnly = (in.Byte() & 1) != 0;
            const bool withList = (in.Byte() & 1) != 0;
            const int32_t kept =
                collector.SavePoints(gateStateOnly, &states, withList ? &eventTimes : nullptr);
            if (withList)
                CheckEvents(collector, kind, gateStateOnly, kept, states, &eventTimes);
            break;
        }
        }
    }
    return 0;
}
