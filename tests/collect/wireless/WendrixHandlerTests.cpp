// The wireless dynamics sensor's source and collect handler on the scripted framed-packet device,
// driven one step at a time on the test thread with the clock moved by hand: the sync at open, the
// stop, the battery and the sample period of the source; the commands that prepare a run, its start
// configuration and channel mask; the rows a retrieval pass hands on; and what a silent device is
// asked and what its status answer does to the run.
#include "collect/brain/GKDXSourceFactory.h"
#include "collect/framework/GKDXBlobSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/wireless/GKDXCollectHandlerWendrix.h"
#include "collect/wireless/GKDXWendrixSource.h"

#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "devices/standin/GStandInBlobDevice.h"

#include "TestSupport.h"
#include "WendrixFixture.h"
#include "WendrixTestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Answer = GStandInBlobDevice::Answer;

// Steps a source and its collect handler through a run with no collect thread: the tests call
// prepare, start and retrieve themselves and move the clock by hand. StartRun leaves the device
// measuring and its command log empty, Measure moves the clock and waits for the device's reader
// thread to deliver, and a DoRetrieveData call then hands rows to the shared data that Values
// reads. Feed takes a shorter way and passes hand-built packets straight to the source's read
// callback. Most checks compare the device's command log, so the log is cleared just before the
// step under test.
class WendrixHandlerTest : public WendrixFixture {
protected:
    // Looked up through fSource on each call, so AddSource must have succeeded first; without a
    // source the result is null.
    GKDXCollectHandlerWendrix* Handler() { return WendrixHandler(fSource); }
    // Writes into the brain's own record, which the handler's preparation works from. The duration
    // of 100 s is longer than any test here moves the clock, so no run ends by itself.
    void SetTimeBased(double deltaT) {
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.SetDeltaT(deltaT);
        record.m_maxDuration = 100.0;
        record.m_bSampleAtZero = true;
        record.m_bTriggerEnabled = false;
    }
    // A run prepared and the device started, as the brain's start does before the worker runs.
    void StartRun(double deltaT) {
        SetTimeBased(deltaT);
        ASSERT_EQ(Handler()->PrepareForStart(), 0);
        Handler()->SynchronizedStart();
        uint8_t command = 0;
        bool error = false;
        // The answer to the start command is taken here, so that no later wait for a response
        // finds it in its place.
        ASSERT_EQ(fSource->GetNextResponse(nullptr, nullptr, &command, &error, nullptr, 2000, nullptr), 0);
        ASSERT_EQ(command, GKDXCollectHandlerWendrix::kCmdStart);
        // Forgets the commands of preparing and starting, so that a test sees only what its own
        // steps cause.
        fDevice->ClearCommands();
    }
    // Moves the clock and waits until the first sensor's channel holds that many readings.
    void Measure(double seconds, int32_t readings) {
        fClock.Advance(seconds);
        // Only the first sensor's channel is watched. The bytes arrive on the device's reader
        // thread, hence the wait instead of a direct check.
        const int32_t channel = fSensors.front()->GetChannelIndex();
        ASSERT_TRUE(WaitUntil([&] { return fSource->GetNumMeasurementsAvailable(channel) >= readings; }));
    }
    // The shared data of the sensor's column (record 0 is the time).
    std::vector<double> Values(size_t sensor) {
        const std::vector<SSharedColumnData>& shared = Handler()->GetSharedData();
        // With a time record in front, sensor 1 is record 2; without one it is record 1. An index
        // past the end gives an empty vector, so a size check fails instead of the access.
        const size_t record = sensor + (Handler()->CollectsTime() ? 1 : 0);
        return record < shared.size() ? shared[record].m_values : std::vector<double>{};
    }
    // Uses the source's and the sensor's own conversions, raw to voltage to calibrated value, so
    // the doubles can be compared exactly.
    double Expected(size_t sensor, int16_t raw) {
        GKDXSensor* s = fSensors[sensor];
        return s->CalibrateValue(fSource->ConvertToVoltage(raw, s->GetChannelIndex(), s->GetSensorType()));
    }
    // A measurement packet of the channels of the mask, n samples each, value 100 x channel + sample.
    static Bytes MeasurementPacket(uint8_t mask, int32_t n) {
        // Eight header bytes: the length at 1, the checksum at 3, the channel mask at 6 and the
        // samples per channel at 7. Mask 0x0C with n = 5 gives 8 + 5 x 2 x 2 = 28 bytes.
        Bytes packet{0x20, 0, 0, 0, 0, 0, mask, uint8_t(n)};
        // Samples are the outer loop: all channels of sample 0 in rising order, then all of sample
        // 1. Swapping the loops would hand readings to the wrong channels.
        for (int32_t j = 0; j < n; ++j)
            for (int32_t c = 0; c < 8; ++c)
                if (mask & (1 << c)) {
                    const int16_t value = int16_t(100 * c + j);
                    // Low byte first: channel 7, sample 0 is 700 = 0x02BC and goes out as BC 02.
                    packet.push_back(uint8_t(value));
                    packet.push_back(uint8_t(uint16_t(value) >> 8));
                }
        // The length is a single byte, so mask and n must keep the packet within 255 bytes.
        packet[1] = uint8_t(packet.size());
        // Computed last, when the length and all values are in place and the checksum byte itself
        // is still 0.
        packet[3] = GKDXBlobSource::ComputeBlobChecksum(packet.data());
        return packet;
    }
    // Runs the read callback on the test thread with the source as its user pointer. The device
    // takes no part, so its command log and sample count stay as they were.
    void Feed(const Bytes& packet) {
        GKDXBlobSource::BlobReadCallback(packet.data(), int32_t(packet.size()), fSource);
    }
};

} // namespace

TEST_F(WendrixHandlerTest, TheFactoryMakesTheFamilysSourceAndTheDeviceSharesItsSyncPatterns) {
    std::unique_ptr<GDataSource> made(CreateKDXSourceOfType(kTypeSourceKDXWendrix, nullptr));
    EXPECT_NE(dynamic_cast<GKDXWendrixSource*>(made.get()), nullptr);
    // The source and the scripted device each hold a copy of the 20-byte patterns; were they to
    // differ, the sync at open could not be relied on in any of these tests.
    EXPECT_TRUE(std::equal(GKDXBlobSource::kSyncCommandPattern, GKDXBlobSource::kSyncCommandPattern + 20,
                           GStandInBlobDevice::kSyncCommandPattern));
    EXPECT_TRUE(std::equal(GKDXBlobSource::kSyncResponsePattern, GKDXBlobSource::kSyncResponsePattern + 20,
                           GStandInBlobDevice::kSyncResponsePattern));
    // Without a Bluetooth transport the source's own device does not open.
    GKDXWendrixSource offline(nullptr);
    offline.OpenDevice(GPortRef(GPortRef::kPortBluetooth, L"bt", L"bt", 0, 0));
    EXPECT_FALSE(offline.IsDeviceOpen());
    std::vector<GPortRef> ports;
    EXPECT_FALSE(GKDXWendrixSource::ScanForDevices(&ports));
    EXPECT_TRUE(ports.empty());
}

TEST_F(WendrixHandlerTest, OpeningSendsTheSyncCommandFirst) {
    AddSource({1});
    // The log is not cleared after AddSource, because the commands of the opening are what is
    // looked at.
    const std::vector<uint8_t> codes = fDevice->CommandCodes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), GKDXBlobSource::kBlobCmdSync);
    EXPECT_TRUE(fSource->IsSynchronized());
}

TEST_F(WendrixHandlerTest, StopEmptiesTheBuffersOnlyWhenTheDeviceAnswers) {
    AddSource({0});
    struct {
        Answer answer;
        bool stopped;
    } cases[] = {{Answer::kAnswer, true}, {Answer::kRefuse, false}};
    for (const auto& c : cases) {
        // Each round puts three readings on channel 0: an answered stop leaves 0 of them, a
        // refused one leaves all 3.
        Feed(MeasurementPacket(0x01, 3));
        ASSERT_EQ(fSource->GetNumMeasurementsAvailable(0), 3);
        fDevice->SetAnswer(GKDXBlobSource::kBlobCmdStopMeasurements, c.answer);
        TraceCapture traces;
        EXPECT_EQ(fSource->StopMeasurements(), c.stopped);
        EXPECT_EQ(fSource->GetNumMeasurementsAvailable(0), c.stopped ? 0 : 3);
        // Removes what the refused stop left behind, so that a following case would start from
        // empty buffers.
        fSource->ClearMeasurements(-1);
    }
}

TEST_F(WendrixHandlerTest, TheDevicesMemoryIsWrittenAndReadInWholeOverManyPackets) {
    AddSource({1});
    Bytes memory(GStandInBlobDevice::kMemoryBytes);
    // k * 7 alone repeats every 256 bytes; adding k / 256 makes the blocks differ (byte 0 is 0,
    // byte 256 is 1), so a block stored or read at the wrong multiple of 256 shows.
    for (size_t k = 0; k < memory.size(); ++k)
        memory[k] = uint8_t(k * 7 + k / 256);
    fDevice->SetMemory(memory);
    Bytes written(500);
    for (size_t k = 0; k < written.size(); ++k)
        written[k] = uint8_t(255 - k);
    ASSERT_EQ(fSource->WriteNonVolatileMemory(0, written.data(), 1000, int32_t(written.size()), 5000, false),
              0);
    // Only bytes 1000 to 1499 may change. Comparing the whole memory also catches a write that
    // spills over either end.
    std::copy(written.begin(), written.end(), memory.begin() + 1000);
    EXPECT_EQ(fDevice->Memory(), memory);
    // The range read covers the bytes just written as well as the untouched ones around them.
    Bytes read(10000);
    ASSERT_EQ(fSource->ReadNonVolatileMemory(0, read.data(), 0, int32_t(read.size()), 5000, false), 0);
    EXPECT_EQ(read, Bytes(memory.begin(), memory.begin() + 10000));
}

TEST_F(WendrixHandlerTest, TheBatteryIsLowOnlyWhenTheStatusAnswerSaysSo) {
    AddSource({1});
    struct {
        const char* name;
        Answer answer;
        uint8_t first;
        bool ok;
    } cases[] = {{"all clear", Answer::kAnswer, 0x00, true},
                 {"bit 0x4", Answer::kAnswer, 0x04, false},
                 {"bit 0x8", Answer::kAnswer, 0x08, false},
                 {"overflow only", Answer::kAnswer, 0x40, true},
                 {"refused", Answer::kRefuse, 0x0C, true}};
    for (const auto& c : cases) {
        fDevice->SetAnswer(GKDXWendrixSource::kCmdStatus, c.answer);
        Bytes status(39, 0);
        status[0] = c.first;
        fDevice->SetStatusBytes(status);
        TraceCapture traces;
        EXPECT_EQ(fSource->IsBatteryStatusOK(), c.ok) << c.name;
    }
}

TEST_F(WendrixHandlerTest, TheSamplePeriodIsALegalOneOrTheEventsPeriod) {
    AddSource({1});
    GCollectionRecord record;
    record.m_collectionMode = GCollectionRecord::kModeTime;
    record.m_maxDuration = 10.0;
    const struct {
        double deltaT, expected;
    } cases[] = {{0.05, 0.05}, {0.0123456, 0.012}, {0.0004, 0.001}, {0.001, 0.001}, {5000.0, 3600.0}};
    // The result is in whole milliseconds between 0.001 and 3600 s: 0.0123456 becomes 0.012,
    // 0.0004 is raised to 0.001 and 5000 is cut to 3600.
    for (const auto& c : cases) {
        record.SetDeltaT(c.deltaT);
        EXPECT_DOUBLE_EQ(fSource->GetRealSamplePeriod(record), c.expected) << c.deltaT;
    }
    // The record still holds the 5000 s of the last case, so 0.1 shows that the time-based period
    // is ignored in this mode.
    record.m_collectionMode = GCollectionRecord::kModeEventsWithEntry;
    EXPECT_DOUBLE_EQ(fSource->GetRealSamplePeriod(record), 0.1);
}

TEST_F(WendrixHandlerTest, TheStartConfigurationCarriesTheMaskAndThePeriodInTicks) {
    const struct {
        double period;
        Bytes ticks;
    } cases[] = {{0.05, {0x32, 0, 0, 0}},
                 {0.001, {1, 0, 0, 0}},
                 {1.0, {0xE8, 0x03, 0, 0}},
                 {3600.0, {0x80, 0xEE, 0x36, 0}},
                 {0.0125, {0x0D, 0, 0, 0}}};
    for (const auto& c : cases) {
        const Bytes bytes = GKDXCollectHandlerWendrix::BuildStartConfiguration(0x5A, c.period);
        // Fatal, because the ranges taken below reach to byte 26.
        ASSERT_EQ(bytes.size(), 30u);
        EXPECT_EQ(Bytes(bytes.begin() + 22, bytes.begin() + 26), c.ticks) << c.period;
        // Builds all 30 bytes, so that a stray value outside the mask at 18 and the period at 22
        // to 25 is noticed too.
        Bytes expected(30, 0);
        std::fill(expected.begin() + 10, expected.begin() + 14, uint8_t(255));
        expected[18] = 0x5A;
        std::copy(c.ticks.begin(), c.ticks.end(), expected.begin() + 22);
        EXPECT_EQ(bytes, expected) << c.period;
    }
}

TEST_F(WendrixHandlerTest, TheChannelMaskHasABitPerSensorAndChannel7SetsBits1And2) {
    const struct {
        std::vector<int32_t> channels;
        uint8_t mask;
    } cases[] = {{{1, 7}, 0x06}, {{7}, 0x06}, {{0}, 0x01}, {{2, 3}, 0x0C}, {{0, 1, 2, 3, 4, 5, 6}, 0x7F},
                 {{}, 0x00}};
    for (const auto& c : cases) {
        // The mask comes from the sensors alone, so the source is never opened. Sources of earlier
        // cases stay in the brain; the sensors are tied to their source by its ID, so they must
        // not show up in a later mask.
        auto* added =
            static_cast<GKDXWendrixSource*>(fBrain.AddSource(std::make_unique<GKDXWendrixSource>(&fBrain)));
        ASSERT_NE(added, nullptr);
        for (const int32_t channel : c.channels)
            fBrain.AddSensor(CatalogueSensor(L"FRC", added->GetID(), channel));
        EXPECT_EQ(added->ComputeChannelMaskFromActiveSensors(), c.mask) << c.channels.size();
    }
}

TEST_F(WendrixHandlerTest, PreparingStopsConfiguresAndSendsTheMaskAndPeriodOnTheWire) {
    AddSource({1, 7});
    fDevice->ClearCommands();
    SetTimeBased(0.05);
    ASSERT_EQ(Handler()->PrepareForStart(), 0);
    const std::vector<Bytes> commands = fDevice->Commands();
    ASSERT_EQ(commands.size(), 3u);
    // In a recorded command the code is at byte 4 and the parameters start at byte 5.
    EXPECT_EQ(commands[0][4], GKDXBlobSource::kBlobCmdStopMeasurements);
    EXPECT_EQ(commands[1][4], GKDXBlobSource::kBlobCmdSetMeasurementPeriod);
    EXPECT_EQ(Bytes(commands[1].begin() + 5, commands[1].end()), (Bytes{50, 0, 0, 0}));
    ASSERT_EQ(commands[2][4], GKDXCollectHandlerWendrix::kCmdStartConfiguration);
    // 5 bytes up to the parameters plus the 30 of the start configuration; the offsets 18 and 22
    // below count from the start of that configuration.
    ASSERT_EQ(commands[2].size(), 35u);
    EXPECT_EQ(commands[2][5 + 18], 0x06);
    EXPECT_EQ(Bytes(commands[2].begin() + 5 + 22, commands[2].begin() + 5 + 26), (Bytes{0x32, 0, 0, 0}));
}

TEST_F(WendrixHandlerTest, APreparationThatFailsSaysWhichStepFailed) {
    AddSource({1});
    const struct {
        const char* name;
        uint8_t refused;
        std::vector<uint8_t> sent;
    } cases[] = {
        {"stop refused", GKDXBlobSource::kBlobCmdStopMeasurements, {25}},
        {"period refused", GKDXBlobSource::kBlobCmdSetMeasurementPeriod, {25, 27}},
        {"configuration refused", GKDXCollectHandlerWendrix::kCmdStartConfiguration, {25, 27, 46}},
    };
    SetTimeBased(0.05);
    for (const auto& c : cases) {
        fDevice->SetAnswer(c.refused, Answer::kRefuse);
        fDevice->ClearCommands();
        TraceCapture traces;
        EXPECT_NE(Handler()->PrepareForStart(), 0) << c.name;
        EXPECT_EQ(fDevice->CommandCodes(), c.sent) << c.name;
        // Back to answering, or the next case would fail at this step instead of its own.
        fDevice->SetAnswer(c.refused, Answer::kAnswer);
    }
}

TEST_F(WendrixHandlerTest, ARunTheEngineCannotPrepareSendsNothing) {
    AddSource({1});
    // A pretrigger history longer than a run may keep: the user is told, and the run is not prepared.
    SetTimeBased(0.01);
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    record.m_bTriggerEnabled = true;
    record.m_triggerRecord.m_preTriggerData = 2000000;
    fDevice->ClearCommands();
    // Must exist before the preparation, whose message it takes in place of a user.
    StScriptMessageBoxes boxes;
    TraceCapture traces;
    EXPECT_EQ(Handler()->PrepareForStart(), -1);
    EXPECT_EQ(boxes.Requests().size(), 1u);
    // Not even the stop command goes out: the engine's own check comes before the device is spoken
    // to.
    EXPECT_TRUE(fDevice->CommandCodes().empty());
}

TEST_F(WendrixHandlerTest, RowsHoldOneValueOfEverySensorInSensorOrder) {
    // The channels have gaps, so sensor 1 is channel 2; mixing up sensor index and channel number
    // would give wrong values.
    AddSource({0, 2, 3});
    StartRun(0.01);
    // Four samples: at the start and three periods after it.
    Measure(0.03, 4);
    ASSERT_EQ(Handler()->DoRetrieveData(), 0);
    for (size_t s = 0; s < 3; ++s) {
        const std::vector<double> values = Values(s);
        ASSERT_EQ(values.size(), 4u) << "sensor " << s;
        for (int64_t j = 0; j < 4; ++j)
            EXPECT_EQ(values[size_t(j)], Expected(s, GStandInBlobDevice::DefaultSampleValue(
                                                         1, j, fSensors[s]->GetChannelIndex())))
                << "sensor " << s << " row " << j;
    }
}

TEST_F(WendrixHandlerTest, AFirstChannelWithoutReadingsHandsOnNothingAndAShortChannelShortensTheRows) {
    AddSource({0, 2, 3});
    SetTimeBased(0.01);
    // Prepared but not started, so the fed packets are the only readings.
    ASSERT_EQ(Handler()->PrepareForStart(), 0);
    // Channels 2 and 3 only.
    Feed(MeasurementPacket(0x0C, 5));
    // The first sensor's channel sets the number of rows. With none there the pass still succeeds
    // and hands on nothing, although the other two channels have five readings each.
    EXPECT_EQ(Handler()->DoRetrieveData(), 0);
    EXPECT_TRUE(Values(0).empty());
    EXPECT_TRUE(Values(1).empty());
    // Channel 0 now holds 2 + 5 readings, channel 2 its 5 and channel 3 five more.
    fSource->ClearMeasurements(-1);
    Feed(MeasurementPacket(0x01, 2));
    Feed(MeasurementPacket(0x0D, 5));
    TraceCapture traces;
    EXPECT_EQ(Handler()->DoRetrieveData(), 0);
    for (size_t s = 0; s < 3; ++s)
        ASSERT_EQ(Values(s).size(), 5u) << "sensor " << s;
    // Raw values follow 100 x channel + sample: row 0 of channel 0 is 0, and row 4 of channel 2 is
    // 204.
    EXPECT_EQ(Values(0)[0], Expected(0, 0));
    EXPECT_EQ(Values(1)[4], Expected(1, 204));
    EXPECT_NE(traces.Text().find(L"delivered 5 readings where the first delivered 7"), std::wstring::npos);
}

TEST_F(WendrixHandlerTest, Channel7ReadsChannel1UnlessTheDeviceMeasuresItOnItsOwn) {
    AddSource({1});
    // Mask 0x82 carries channels 1 and 7, with 100, 101 and 700, 701.
    Feed(MeasurementPacket(0x82, 2));
    EXPECT_EQ(fSource->ReadAllMeasurements(7, -1), (std::vector<int32_t>{100, 101}));
    fSource->SetChannel7Own(true);
    // No new packet is needed: channel 7's readings were stored on arrival, and the setting only
    // decides which buffer a read of channel 7 takes.
    EXPECT_EQ(fSource->ReadAllMeasurements(7, -1), (std::vector<int32_t>{700, 701}));
    // The conversion follows the same setting, so readings and calibration switch together.
    EXPECT_EQ(fSource->ConvertToVoltage(1000, 7, 0),
              1000 * GKDXWendrixSource::kChannel7Gain + GKDXWendrixSource::kChannel7Offset);
    fSource->SetChannel7Own(false);
    EXPECT_EQ(fSource->ConvertToVoltage(1000, 7, 0),
              1000 * GKDXWendrixSource::kGain + GKDXWendrixSource::kOffset);
}

// The silence check: what the device is asked once nothing arrived for one period plus the wait, and
// what its answer does.
enum class WendrixStatusKind {
    kBothOverflows,
    kFirstOverflow,
    kNoOverflow,
    kNoAnswer,
    kRefused,
    // The check ends at the stop, so the status is never asked for.
    kStopUnanswered
};
struct SWendrixSilenceCase {
    const char* name;
    WendrixStatusKind kind;
    const wchar_t* trace; // null: no overflow trace
    bool acknowledged;    // command 52 sent
    bool stopRequested;   // 270 posted
    bool trouble;         // the source reported as lost
};
// GoogleTest finds this overload by the parameter's type and shows the case name in place of the
// struct's raw bytes.
void PrintTo(const SWendrixSilenceCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface rather than TestWithParam, because the fixture already derives from
// ::testing::Test.
class WendrixSilenceTest : public WendrixHandlerTest,
                           public ::testing::WithParamInterface<SWendrixSilenceCase> {};

TEST_P(WendrixSilenceTest, ASilentDeviceIsStoppedAndAskedOncePastOnePeriodAndTheWait) {
    const SWendrixSilenceCase& c = GetParam();
    AddSource({1});
    // With the period of 1 s used below, the silence limit is 1 + 5 = 6 s.
    ASSERT_EQ(Handler()->GetOverflowWait(), 5.0);
    StartRun(1.0);
    // The run's first sample, then the device stops measuring and nothing more arrives.
    Measure(0.0, 1);
    ASSERT_EQ(Handler()->DoRetrieveData(), 0);
    ASSERT_EQ(Values(0).size(), 1u);
    // Done while the device still answers normally. A device left measuring would send samples as
    // the clock moves, and there would be no silence.
    ASSERT_TRUE(fSource->StopMeasurements());
    Bytes status(39, 0);
    if (c.kind == WendrixStatusKind::kBothOverflows || c.kind == WendrixStatusKind::kFirstOverflow) {
        status[0] = 0x40;
        // Bit 0x20 of byte 5 stands for the first overflow and 0x40 for the second, so 0x60
        // reports both.
        status[5] = c.kind == WendrixStatusKind::kBothOverflows ? 0x60 : 0x20;
    }
    fDevice->SetStatusBytes(status);
    if (c.kind == WendrixStatusKind::kNoAnswer)
        fDevice->SetAnswer(GKDXWendrixSource::kCmdStatus, Answer::kSilent);
    if (c.kind == WendrixStatusKind::kRefused)
        fDevice->SetAnswer(GKDXWendrixSource::kCmdStatus, Answer::kRefuse);
    if (c.kind == WendrixStatusKind::kStopUnanswered)
        fDevice->SetAnswer(GKDXBlobSource::kBlobCmdStopMeasurements, Answer::kSilent);
    fDevice->ClearCommands();
    // Taken now, since in the case of trouble the source is gone once the messages are delivered.
    const uint32_t id = fSource->GetID();
    const std::wstring description = fSource->GetSourceDescription(false);
    StScriptMessageBoxes boxes;
    TraceCapture traces;
    // Exactly one period plus the wait after the last data: not yet.
    fClock.Advance(6.0);
    ASSERT_EQ(Handler()->DoRetrieveData(), 0);
    EXPECT_TRUE(fDevice->CommandCodes().empty());
    // The limit must be exceeded, not just reached; 1 ms is the smallest step the handler's clock
    // shows.
    fClock.Advance(0.001);
    ASSERT_EQ(Handler()->DoRetrieveData(), 0);
    // The order matters: stop, then status, then the acknowledgement if an overflow was reported.
    std::vector<uint8_t> expected{GKDXBlobSource::kBlobCmdStopMeasurements};
    if (c.kind != WendrixStatusKind::kStopUnanswered)
        expected.push_back(GKDXCollectHandlerWendrix::kCmdStatus);
    if (c.acknowledged)
        expected.push_back(GKDXCollectHandlerWendrix::kCmdOverflowAcknowledge);
    EXPECT_EQ(fDevice->CommandCodes(), expected);
    EXPECT_FALSE(fDevice->IsMeasuring()) << "the device stays stopped";
    const std::wstring text = traces.Text();
    if (c.trace != nullptr)
        EXPECT_NE(text.find(L": " + std::wstring(c.trace) + L"\n"), std::wstring::npos)
            << std::string(text.begin(), text.end());
    else
        EXPECT_EQ(text.find(L"OverFlow Error"), std::wstring::npos);
    EXPECT_EQ(fSource->IsTroubleReported(), c.trouble);
    if (!c.trouble) {
        // The check repeats only after a further period plus the wait.
        fDevice->ClearCommands();
        // Counted from the check at 6.001 s, this is again exactly the limit, so nothing is sent.
        fClock.Advance(6.0);
        ASSERT_EQ(Handler()->DoRetrieveData(), 0);
        EXPECT_TRUE(fDevice->CommandCodes().empty());
    }
    // The stop request and the letting go are posted messages and take effect only here. After
    // this the source is looked up by ID, as fSource may point to a deleted object.
    DeliverAllPendingMessages();
    EXPECT_EQ(fBrain.fStopRequests, c.stopRequested ? 1 : 0);
    if (c.trouble) {
        // A device that cannot be stopped is let go, with a notice naming it.
        EXPECT_EQ(fBrain.GetSourceByID(id), nullptr);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_NE(boxes.Requests()[0].message.find(description), std::wstring::npos);
    } else {
        EXPECT_TRUE(boxes.Requests().empty());
    }
}

// An unanswered and a refused status have the same outcome: a bare error line, no acknowledgement
// and a stop request. Only a status without overflow lets the run go on, and only an unanswered
// stop costs the source.
INSTANTIATE_TEST_SUITE_P(
    Cases, WendrixSilenceTest,
    ::testing::Values(
        SWendrixSilenceCase{"both overflows", WendrixStatusKind::kBothOverflows,
                            L"OverFlow Error X1 overflow1X1 overflow2", true, true, false},
        SWendrixSilenceCase{"first overflow", WendrixStatusKind::kFirstOverflow,
                            L"OverFlow Error X1 overflow1", true, true, false},
        SWendrixSilenceCase{"no overflow", WendrixStatusKind::kNoOverflow, nullptr, false, false, false},
        SWendrixSilenceCase{"no answer", WendrixStatusKind::kNoAnswer, L"OverFlow Error ", false, true,
                            false},
        SWendrixSilenceCase{"refused", WendrixStatusKind::kRefused, L"OverFlow Error ", false, true, false},
        SWendrixSilenceCase{"stop unanswered", WendrixStatusKind::kStopUnanswered, nullptr, false, true,
                            true}));
