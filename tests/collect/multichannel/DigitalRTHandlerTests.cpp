// The older interface's real-time digital handler, its steps driven by the test on the scripted
// interface: how a run is read (text or binary records, queries throughout, during the run or at the
// stop) for each set-up and rate, the timed stop of photogate runs, the dropped first record, the
// photogate timing of older interfaces, records of unexpected size, the two-step stop, the
// photogate events fetched in answer blocks at the stop, and the fastest rate with digital sensors.
#include "DigitalRTTestSupport.h"

#include "collect/multichannel/GKDXMultiChannelQuery.h"
#include "collect/multichannel/GKDXTessaroChannelCollector.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GTessaroCommon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct SSensorOnChannel {
    const wchar_t* idName;
    int32_t channel;
};

// Big-endian bytes of a 32-bit number, as the interface sends them.
std::string FourBytes(uint32_t value) {
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                       static_cast<char>(value >> 8), static_cast<char>(value)};
}

class DigitalRTHandler : public DigitalRTFixture {
protected:
    GKDXCollectHandlerDigitalRT* PrepareWith(const std::vector<SSensorOnChannel>& sensors, double deltaT) {
        for (const SSensorOnChannel& sensor : sensors)
            AddSensor(sensor.idName, sensor.channel);
        SetTimeBased(deltaT, 10.0);
        return Prepare();
    }
};

} // namespace

struct SModeCase {
    const char* name;
    std::vector<SSensorOnChannel> sensors;
    double deltaT;
    bool binary;
    bool queryMode;
    bool heldToStop;
    bool timedStop;
    int32_t recordSize;
};
void PrintTo(const SModeCase& c, std::ostream* out) {
    *out << c.name;
}

class DigitalRTHandlerMode : public DigitalRTHandler, public ::testing::WithParamInterface<SModeCase> {};

TEST_P(DigitalRTHandlerMode, ReadsEachSetUpAndRateInItsMode) {
    const SModeCase& c = GetParam();
    GKDXCollectHandlerDigitalRT* handler = PrepareWith(c.sensors, c.deltaT);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->IsBinaryMode(), c.binary);
    EXPECT_EQ(handler->IsQueryMode(), c.queryMode);
    EXPECT_EQ(handler->AreQueriesHeldToStop(), c.heldToStop);
    EXPECT_EQ(handler->IsQueryBlockMode(), c.queryMode || c.heldToStop);
    EXPECT_EQ(handler->IsTimedStopArmed(), c.timedStop);
    if (c.timedStop)
        EXPECT_NEAR(handler->GetTimedStopTime(), fClock.Seconds() + 12.0, 1e-6);
    EXPECT_EQ(handler->GetRecordSize(), c.recordSize);
    // The interface is left in the mode the run reads.
    const std::vector<std::string> writes = fDevice->GetWrites();
    std::string lastMode;
    for (const std::string& write : writes)
        if (write == kTessaroBinaryOutputOn || write == kTessaroBinaryOutputOff)
            lastMode = write;
    EXPECT_EQ(lastMode, c.binary ? kTessaroBinaryOutputOn : kTessaroBinaryOutputOff);
    EXPECT_EQ(handler->GetStartCommand().m_kind, kDeferredTessaroSampling);
    handler->StopCollection();
}

INSTANTIATE_TEST_SUITE_P(
    SetUps, DigitalRTHandlerMode,
    ::testing::Values(SModeCase{"two photogates only: queries throughout, text",
                                {{L"KPG", 5}, {L"KPG", 6}},
                                0.01,
                                false,
                                true,
                                false,
                                true,
                                2},
                      SModeCase{"analog and photogate at 5/s: text, queries while collecting",
                                {{L"TMP", 1}, {L"KPG", 5}},
                                0.2,
                                false,
                                false,
                                false,
                                false,
                                2},
                      SModeCase{"analog and photogate at 20/s: binary, queries at the stop",
                                {{L"TMP", 1}, {L"KPG", 5}},
                                0.05,
                                true,
                                false,
                                true,
                                false,
                                2},
                      SModeCase{"analog and counter at 20/s: text",
                                {{L"TMP", 1}, {L"RM", 5}},
                                0.05,
                                false,
                                false,
                                false,
                                false,
                                3},
                      SModeCase{"analog and counter at 30/s: binary",
                                {{L"TMP", 1}, {L"RM", 5}},
                                1.0 / 30.0,
                                true,
                                false,
                                true,
                                false,
                                3}));

TEST_F(DigitalRTHandler, PhotogatesOnlyStopByTheClockUnlessContinuous) {
    for (bool continuous : {false, true}) {
        SCOPED_TRACE(continuous ? "continuous" : "timed");
        if (Handler() == nullptr ||
            fBrain.GetSensorPtrVector(GKDXBrain::kSensorsAll, fSource->GetID()).empty()) {
            AddSensor(L"KPG", 5);
            AddSensor(L"KPG", 6);
        }
        SetTimeBased(0.01, 3.0);
        fBrain.GetCollectionRecord().m_bContinuous = continuous;
        GKDXCollectHandlerDigitalRT* handler = Prepare();
        ASSERT_NE(handler, nullptr);
        fDevice->PushInput("{0,0}\r\n");
        handler->ProcessStreamRecords();
        EXPECT_FALSE(handler->IsStopping()) << "before the length plus 2 s";
        fClock.Advance(5.1);
        fDevice->PushInput("{0,0}\r\n");
        handler->ProcessStreamRecords();
        EXPECT_EQ(handler->IsDone(), !continuous) << "no photogate event arrived";
        handler->StopCollection();
    }
}

TEST_F(DigitalRTHandler, WithoutASampleAtZeroTheFirstRecordIsDropped) {
    for (bool sampleAtZero : {true, false}) {
        SCOPED_TRACE(sampleAtZero ? "sample at zero" : "no sample at zero");
        if (Handler() == nullptr ||
            fBrain.GetSensorPtrVector(GKDXBrain::kSensorsAll, fSource->GetID()).empty())
            AddSensor(L"TMP", 1);
        SetTimeBased(0.2, 10.0);
        fBrain.GetCollectionRecord().m_bSampleAtZero = sampleAtZero;
        GKDXCollectHandlerDigitalRT* handler = Prepare();
        ASSERT_NE(handler, nullptr);
        fDevice->PushInput("{1.0,0}\r\n{2.0,0.2}\r\n{3.0,0.2}\r\n");
        EXPECT_EQ(handler->RetrieveStep(), 0);
        const std::vector<double> expected =
            sampleAtZero ? std::vector<double>{0.0, 0.2, 0.4} : std::vector<double>{0.2, 0.4};
        const std::vector<double> times = Shared(0);
        ASSERT_EQ(times.size(), expected.size());
        for (size_t r = 0; r < times.size(); ++r)
            EXPECT_NEAR(times[r], expected[r], 1e-9) << "row " << r;
        EXPECT_EQ(Shared(1).size(), expected.size());
        handler->StopCollection();
    }
}

struct SShiftCase {
    const char* name;
    int32_t photogates;
    double version;
    double time; // of an event reported at 1 s on channel 5
};
void PrintTo(const SShiftCase& c, std::ostream* out) {
    *out << c.name;
}

class DigitalRTHandlerShift : public DigitalRTHandler, public ::testing::WithParamInterface<SShiftCase> {};

TEST_P(DigitalRTHandlerShift, TwoPhotogatesOnAnOlderInterfaceShiftTheFirstDigitalChannel) {
    const SShiftCase& c = GetParam();
    AddSensor(L"TMP", 1);
    AddSensor(L"KPG", 5);
    if (c.photogates == 2)
        AddSensor(L"KPG", 6);
    std::vector<double> status(GKDXCollectHandlerDigitalRT::kStatusRecordSize, 0.0);
    status[0] = c.version;
    ASSERT_TRUE(fSource->SetLastStatusRecord(status));
    GKDXCollectHandlerDigitalRT* handler = Prepare();
    ASSERT_NE(handler, nullptr);
    std::vector<double> states = {0};
    std::vector<double> times = {1.0};
    handler->GetChannelCollector(5)->SavePoints(false, &states, &times);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], c.time, 1e-12);
    handler->StopCollection();
}

INSTANTIATE_TEST_SUITE_P(Versions, DigitalRTHandlerShift,
                         ::testing::Values(SShiftCase{"two photogates, version 6.05", 2, 6.05, 1.0 - 0.0058},
                                           SShiftCase{"one photogate, version 6.05", 1, 6.05, 1.0},
                                           SShiftCase{"two photogates, version 6.063", 2, 6.063, 1.0}));

TEST_F(DigitalRTHandler, RecordsOfUnexpectedSizeAreTracedAndDropped) {
    AddSensor(L"TMP", 1);
    AddSensor(L"KPG", 5);
    GKDXCollectHandlerDigitalRT* handler = Prepare();
    ASSERT_NE(handler, nullptr);
    StRecordAssertions assertions;
    TraceCapture trace;
    std::string status = "{";
    for (int v = 0; v < 17; ++v)
        status += (v == 0 ? "" : ",") + std::to_string(v);
    fDevice->PushInput(status + "}\r\n{1,2,3}\r\n{1.5,0}\r\n");
    handler->RetrieveStep();
    EXPECT_NE(trace.Text().find(L"DigitalRT::DoProcessDataInStream: Odd size 3"), std::wstring::npos);
    EXPECT_NE(trace.Text().find(L"status record"), std::wstring::npos);
    EXPECT_EQ(Shared(0).size(), 1u) << "only the real-time record is a row";
    EXPECT_EQ(assertions.Count(), 0u) << "records are outside input";
    handler->StopCollection();
}

TEST_F(DigitalRTHandler, TheFirstStopRequestOnlySetsStoppingAndTheNextRoundEndsTheRun) {
    AddSensor(L"TMP", 1);
    GKDXCollectHandlerDigitalRT* handler = Prepare();
    ASSERT_NE(handler, nullptr);
    handler->SetCollectionDone(true);
    EXPECT_TRUE(handler->IsStopping());
    EXPECT_FALSE(handler->IsDone());
    fDevice->ClearWrites();
    fDevice->PushInput("{1.0,0}\r\n");
    handler->ProcessStreamRecords();
    EXPECT_TRUE(handler->IsDone());
    EXPECT_EQ(fDevice->CountWrites(kTessaroStopSamplingCommand), 1u);
    EXPECT_EQ(Shared(0).size(), 0u) << "a record read while stopping is no row";
    handler->SetCollectionDone(false);
    EXPECT_FALSE(handler->IsStopping());
    EXPECT_FALSE(handler->IsDone());
    handler->StopCollection();
}

TEST_F(DigitalRTHandler, QueriesRunDuringASlowRunAndOnlyAtTheStopOfAFastOne) {
    AddSensor(L"TMP", 1);
    AddSensor(L"KPG", 5);
    const std::string count = "s{12,41,0}\r";
    {
        SCOPED_TRACE("5 per second");
        GKDXCollectHandlerDigitalRT* handler = PrepareWith({}, 0.2);
        ASSERT_NE(handler, nullptr);
        handler->SendPendingQueries();
        EXPECT_EQ(fDevice->CountWrites(count), 0u) << "no query before the first record";
        fDevice->PushInput("{1.0,0}\r\n");
        handler->RetrieveStep();
        handler->SendPendingQueries();
        EXPECT_EQ(fDevice->CountWrites(count), 1u);
        handler->StopCollection();
    }
    SCOPED_TRACE("20 per second");
    fDevice->ClearWrites();
    GKDXCollectHandlerDigitalRT* handler = PrepareWith({}, 0.05);
    ASSERT_NE(handler, nullptr);
    ASSERT_TRUE(handler->AreQueriesHeldToStop());
    // One binary record: the 12-bit reading, then the time step in 0.1 ms ticks.
    fDevice->PushInput(std::string{'\x10', '\x00'} + FourBytes(500));
    handler->RetrieveStep();
    EXPECT_EQ(Shared(0).size(), 1u);
    handler->SendPendingQueries();
    EXPECT_EQ(fDevice->CountWrites(count), 0u) << "held to the stop";

    // At the stop the interface reports two events, sent as blocks of states and of times.
    fDevice->SetReply(count, "{ 2 }\r\n");
    fDevice->SetReply("s{12,41,-3,1,2}\r", FourBytes(0) + FourBytes(1));
    fDevice->SetReply("s{12,41,-2,1,2}\r", FourBytes(2500000) + FourBytes(5000000));
    handler->AfterSourceStopped();
    EXPECT_TRUE(handler->GetDigitalQueries()->AllFinished());
    EXPECT_EQ(fDevice->CountWrites("s{12,41,-3,1,2}\r"), 1u);
    EXPECT_EQ(fDevice->CountWrites("s{12,41,-2,1,2}\r"), 1u);
    // The stop hands over the record's row, then a row per event at its time.
    const std::vector<double> times = Shared(0);
    const std::vector<double> gate = Shared(2);
    ASSERT_EQ(times.size(), 3u);
    ASSERT_EQ(gate.size(), 3u);
    EXPECT_NEAR(times[1], 1.0, 1e-9);
    EXPECT_NEAR(times[2], 2.0, 1e-9);
    EXPECT_EQ(gate[1], 1.0) << "state 0 is a blocked gate";
    EXPECT_EQ(gate[2], 0.0);
    EXPECT_TRUE(std::isnan(Shared(1)[1])) << "the analog sensor has no value in an event's row";
}

struct SRateCase {
    const char* name;
    std::vector<SSensorOnChannel> sensors;
    double deltaT;
    const wchar_t* key; // the message, or null for none
};
void PrintTo(const SRateCase& c, std::ostream* out) {
    *out << c.name;
}

class DigitalRTHandlerRate : public DigitalRTHandler, public ::testing::WithParamInterface<SRateCase> {};

TEST_P(DigitalRTHandlerRate, RunsFasterThan250PerSecondAreRefused) {
    const SRateCase& c = GetParam();
    for (const SSensorOnChannel& sensor : c.sensors)
        AddSensor(sensor.idName, sensor.channel);
    SetTimeBased(c.deltaT, 1.0);
    const std::wstring text = Handler()->CheckDigitalTimeBasedConfig(fBrain.GetCollectionRecord());
    if (c.key == nullptr) {
        EXPECT_TRUE(text.empty());
        return;
    }
    EXPECT_EQ(text,
              ReplaceAllInString(GetStringByKey(c.key), GetStringByKey(L"IDSX_DIGRT_MAX_RATE_SUB"), L"250"));
    EXPECT_NE(text.find(L"250"), std::wstring::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, DigitalRTHandlerRate,
    ::testing::Values(SRateCase{"photogates only, at any rate", {{L"KPG", 5}, {L"KPG", 6}}, 0.001, nullptr},
                      SRateCase{"analog and photogate at 250/s", {{L"TMP", 1}, {L"KPG", 5}}, 0.004, nullptr},
                      SRateCase{"analog and photogate at 500/s",
                                {{L"TMP", 1}, {L"KPG", 5}},
                                0.002,
                                L"IDSX_DIGRT_ERROR_ANALOG_DIGITAL_TOO_FAST"},
                      SRateCase{"analog and counter at 500/s",
                                {{L"TMP", 1}, {L"RM", 5}},
                                0.002,
                                L"IDSX_DIGRT_ERROR_DIGITAL_ONLY_TOO_FAST"}));

TEST_F(DigitalRTHandler, DigitalEventsComeByQueryAndEachKeptEventIsARow) {
    AddSensor(L"KPG", 5);
    SetTimeBased(0.01, 10.0);
    fBrain.GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeDigitalEvents;
    GKDXCollectHandlerDigitalRT* handler = Prepare();
    ASSERT_NE(handler, nullptr);
    ASSERT_TRUE(handler->IsQueryMode());
    EXPECT_EQ(handler->GetDigitalEventChannel(), 5);
    fDevice->SetReply("s{12,41,0}\r", "{ 3 }\r\n");
    fDevice->SetReply("s{12,41,-3,1,3}\r", FourBytes(0) + FourBytes(1) + FourBytes(0));
    fDevice->SetReply("s{12,41,-2,1,3}\r", FourBytes(250000) + FourBytes(500000) + FourBytes(750000));
    fDevice->PushInput("{0,0}\r\n"); // the run's first record, which starts the queries
    for (int round = 0; round < 8; ++round)
        handler->RetrieveStep();
    const size_t gate = handler->CollectsTime() ? 1 : 0;
    const std::vector<double> values = Shared(gate);
    ASSERT_EQ(values, (std::vector<double>{1.0, 0.0, 1.0}));
    if (handler->CollectsTime()) {
        const std::vector<double> times = Shared(0);
        ASSERT_EQ(times.size(), 3u);
        for (size_t e = 0; e < times.size(); ++e)
            EXPECT_NEAR(times[e], 0.1 * static_cast<double>(e + 1), 1e-9) << "event " << e;
    }
    handler->StopCollection();
}

// The counting interval counts in its own unit: 20 ms is a fast run read in binary, 20 s a slow one.
TEST_F(DigitalRTHandler, EventsWithACounterReadAtTheCountingIntervalInItsUnit) {
    AddSensor(L"TMP", 1);
    AddSensor(L"RM", 5);
    const struct {
        double interval;
        int32_t unit; // 0 ms, 1 s, 2 min
        bool binary;
    } cases[] = {{20.0, 0, true}, {20.0, 1, false}, {0.02, 1, true}, {0.5, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.interval) + " in unit " + std::to_string(c.unit));
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeEventsWithEntry;
        record.m_radiationInterval = c.interval;
        record.m_radiationIntervalTimeUnit = c.unit;
        GKDXCollectHandlerDigitalRT* handler = Prepare();
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->IsBinaryMode(), c.binary);
        handler->StopCollection();
    }
}
