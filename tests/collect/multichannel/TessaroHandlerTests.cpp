// The older interface's collect handler base over the scripted interface: packing, motion-detector
// undersampling, the sensors by type, the input stream's kinds, the mode switches, the retrieval round
// and the live-readout cycle.
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/framework/SDeferredCommand.h"
#include "collect/multichannel/GKDXCollectHandlerTessaro.h"
#include "collect/multichannel/GKDXInputStream.h"
#include "collect/multichannel/GKDXTessaroNRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroTextInputStream.h"
#include "devices/GDeviceIO.h"
#include "devices/GKDXInputStreamBinaryConverter.h"

#include "TessaroHandlerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The handler base with its subclass steps recorded: what a real-time, non-real-time or digital
// handler would supply.
class RecordingTessaroHandler : public GKDXCollectHandlerTessaro {
public:
    using GKDXCollectHandlerTessaro::GKDXCollectHandlerTessaro;
    // The worker calls the overrides below, so it has to end before this part of the object is
    // gone; the base destructor would be too late.
    ~RecordingTessaroHandler() override { StopRetrievalThread(); }
    int32_t ProcessStreamRecords() override {
        ++fProcessCalls;
        std::vector<std::vector<double>> records;
        GetInputStream()->ProcessAllRecords(&records);
        // Records are appended over the rounds, so a test sees everything the handler was given
        // since it was built.
        fRecords.insert(fRecords.end(), records.begin(), records.end());
        return fProcessAnswer;
    }
    int32_t FinishRetrieval() override {
        ++fFinishCalls;
        return fFinishAnswer;
    }
    int32_t SendPendingQueries() override {
        ++fQueryCalls;
        return fQueryAnswer;
    }
    void CheckAutoIDValues() override { ++fAutoIDChecks; }

    // Zero lets a round run through all its steps. A test sets one of these to make that step end
    // the round or to see its answer passed on.
    int32_t fProcessAnswer = 0, fFinishAnswer = 0, fQueryAnswer = 0;
    int32_t fProcessCalls = 0, fFinishCalls = 0, fQueryCalls = 0, fAutoIDChecks = 0;
    std::vector<std::vector<double>> fRecords;
};

// The handler is built directly on the source and owned by the fixture, so most tests call its
// steps one at a time on the test thread, with no worker running.
class TessaroHandlerTest : public TessaroHandlerFixture {
protected:
    void SetUp() override {
        TessaroHandlerFixture::SetUp();
        fHandler = std::make_unique<RecordingTessaroHandler>(fSource);
    }
    void TearDown() override {
        // The handler is destroyed before the base fixture takes down the source it points to.
        fHandler.reset();
        TessaroHandlerFixture::TearDown();
    }
    // The shared-data value list of the sensor's column (after MakeSharedData).
    std::vector<double> LiveValues(const GKDXSensor* sensor) {
        SSharedColumnData* record = nullptr;
        // An empty list stands both for a sensor without a shared record and for a record that
        // shows no value.
        return fHandler->GetSharedDataForSensor(sensor, &record) ? record->m_values : std::vector<double>{};
    }
    std::unique_ptr<RecordingTessaroHandler> fHandler;
};

} // namespace

TEST_F(TessaroHandlerTest, PackingFollowsTheRateAndIsSentOnlyAboveOne) {
    // The expected values fit 0.05 s divided by deltaT, rounded down and held between 1 and 4:
    // 0.01 gives 5 and is held at 4, 0.0167 gives 2.99 and so 2, 0.0251 gives 1.99 and so 1.
    const struct {
        double deltaT;
        int32_t packing;
        const char* command;
    } cases[] = {{0.01, 4, "s{4,0,-1,4}\r"},
                 {0.0125, 4, "s{4,0,-1,4}\r"},
                 {0.015, 3, "s{4,0,-1,3}\r"},
                 {0.0167, 2, "s{4,0,-1,2}\r"},
                 {0.0251, 1, nullptr},
                 {0.03, 1, nullptr},
                 {1.0, 1, nullptr}};
    for (const auto& c : cases) {
        fDevice->ClearWrites();
        EXPECT_EQ(GKDXCollectHandlerTessaro::ConvertDeltaTToPacking(c.deltaT), c.packing) << c.deltaT;
        EXPECT_EQ(fHandler->SetPackingForDeltaT(c.deltaT), c.packing > 1) << c.deltaT;
        EXPECT_EQ(fHandler->GetPacking(), c.packing) << c.deltaT;
        // The whole write list is compared, so a packing of 1 has to leave the interface without
        // any command, not merely without this one.
        EXPECT_EQ(fDevice->GetWrites(),
                  c.command != nullptr ? std::vector<std::string>{c.command} : std::vector<std::string>{})
            << c.deltaT;
    }
    // Zero and NaN give no usable rate: each raises one assertion and falls back to a packing of
    // 1.
    StRecordAssertions assertions;
    EXPECT_EQ(GKDXCollectHandlerTessaro::ConvertDeltaTToPacking(0.0), 1);
    EXPECT_EQ(GKDXCollectHandlerTessaro::ConvertDeltaTToPacking(std::nan("")), 1);
    EXPECT_EQ(assertions.Count(), 2u);
}

TEST_F(TessaroHandlerTest, MotionDetectorsAreUndersampledOnlyBesideAnalogSensorsAtFastRates) {
    // A detector alone or analog sensors alone give no factor. The 1e-9 s row pins the upper end:
    // the period is ten million times shorter than 0.01 s, yet the factor is only 1024.
    const struct {
        std::vector<std::pair<const wchar_t*, int32_t>> sensors;
        double deltaT;
        int32_t factor; // 0: none
    } cases[] = {
        {{{L"MD", 5}}, 0.01, 0},
        {{{L"ACC", 1}}, 0.01, 0},
        {{{L"Voltage10V", 1}, {L"ACC", 2}}, 0.001, 0},
        {{{L"MD", 5}, {L"ACC", 1}}, 0.01, 4},
        {{{L"MD", 5}, {L"Voltage10V", 1}}, 0.01, 4},
        {{{L"MD", 5}, {L"ACC", 1}}, 0.02, 2},
        {{{L"MD", 5}, {L"ACC", 1}}, 1.0 / 31.0, 0},
        {{{L"MD", 5}, {L"ACC", 1}}, 0.05, 0},
        {{{L"MD", 5}, {L"ACC", 1}}, 1e-9, 1024},
    };
    for (const auto& c : cases) {
        // Sensors left from the row before would turn a detector-only or analog-only case into a
        // mixed one.
        fBrain.RemoveSensorsOfSource(fSource->GetID());
        for (const auto& [name, channel] : c.sensors)
            AddSensor(name, channel);
        // No row expects -7, so finding it afterwards proves that the method did not write to its
        // output when it answered false.
        int32_t factor = -7;
        EXPECT_EQ(fHandler->GetMotionUndersampleFactor(c.deltaT, &factor), c.factor > 1) << c.deltaT;
        if (c.factor > 1)
            EXPECT_EQ(factor, c.factor) << c.deltaT;
        else
            EXPECT_EQ(factor, -7) << "left untouched at " << c.deltaT;
    }
}

TEST_F(TessaroHandlerTest, UndersamplingGoesToEachMotionDetectorAndItsStreamColumns) {
    GKDXSensor* analog = AddSensor(L"ACC", 1);
    GKDXSensor* first = AddSensor(L"MD", 5);
    GKDXSensor* second = AddSensor(L"MD", 6);
    fHandler->SetMotionDetectorUndersample(4);
    const std::vector<std::string> writes = fDevice->GetWrites();
    // The commands are counted, not compared in order, so either detector may come first. Channels
    // 5 and 6 appear as 11 and 12, and the total of two shows that the analog sensor got no
    // command.
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "s{106,11,4}\r"), 1);
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "s{106,12,4}\r"), 1);
    EXPECT_EQ(writes.size(), 2u);

    // The binary stream has to exist before it can be configured; the order of the sensors then
    // fixes the column numbers, with the analog sensor at 0 and the detectors at 1 and 2.
    ASSERT_EQ(fHandler->ResetInputStream(true, false), 0);
    GKDXTessaroBinaryInputStream* stream = fHandler->GetBinaryInputStream();
    ASSERT_NE(stream, nullptr);
    stream->ConfigureForSensors({analog, first, second});
    fHandler->ConfigureStreamForCrashMode(stream, 4);
    // High byte first, this is a raw value of 5. After the call the detector columns turn it into
    // NaN, while the analog column still converts it to a number.
    const uint8_t belowRange[2] = {0, 5};
    EXPECT_FALSE(std::isnan(stream->GetConverter(0)->Convert(belowRange)));
    EXPECT_TRUE(std::isnan(stream->GetConverter(1)->Convert(belowRange)));
    EXPECT_TRUE(std::isnan(stream->GetConverter(2)->Convert(belowRange)));
    StRecordAssertions assertions;
    // A missing stream is reported by an assertion and the call returns without touching anything.
    fHandler->ConfigureStreamForCrashMode(nullptr, 4);
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST_F(TessaroHandlerTest, SensorsAreCountedByType) {
    AddSensor(L"ACC", 1);
    AddSensor(L"ACC", 2);
    AddSensor(L"KPG", 5);
    GKDXCollectHandlerTessaro::ProbeTypeCounts counts{};
    fHandler->CountProbeTypes(&counts);
    // The index is the sensor type: the two ACC sensors are counted under 2 and the KPG sensor
    // under 7.
    EXPECT_EQ(counts[2], 2);
    EXPECT_EQ(counts[7], 1);
    EXPECT_EQ(fHandler->GetProbeTypeCount(2), 2);
    EXPECT_TRUE(fHandler->HasProbeType(7));
    EXPECT_FALSE(fHandler->HasProbeType(6));
    EXPECT_TRUE(fHandler->HasOtherProbeTypes(7));
    // Each of the two types present sees the other one, so the answer is true whichever is asked
    // about.
    EXPECT_TRUE(fHandler->HasOtherProbeTypes(2));
    EXPECT_FALSE(fHandler->HasOnlyDigitalProbes());
    EXPECT_FALSE(fHandler->HasNoAnalogOrMotionProbes());
    EXPECT_TRUE(fHandler->CollectsNonPhotogateProbes());
    EXPECT_TRUE(fHandler->IsNonRealTimeDigitalChannel(5));
    EXPECT_FALSE(fHandler->IsNonRealTimeDigitalChannel(1));
    // Channel 6 has no sensor at this point, and an empty channel does not count as a digital one.
    EXPECT_FALSE(fHandler->IsNonRealTimeDigitalChannel(6));
    EXPECT_EQ(fHandler->CountInputChannels(), 3);

    // Photogates alone.
    fBrain.RemoveSensorsOfSource(fSource->GetID());
    AddSensor(L"KPG", 5);
    EXPECT_FALSE(fHandler->HasOtherProbeTypes(7));
    EXPECT_TRUE(fHandler->HasOnlyDigitalProbes());
    EXPECT_TRUE(fHandler->HasNoAnalogOrMotionProbes());
    EXPECT_FALSE(fHandler->CollectsNonPhotogateProbes());
    // A digital-output sensor is no input and no event sensor.
    AddSensor(L"Pylox", 6);
    // Two sensors are connected now, but only the photogate is counted.
    EXPECT_EQ(fHandler->CountInputChannels(), 1);
    EXPECT_FALSE(fHandler->HasOnlyDigitalProbes());
}

TEST_F(TessaroHandlerTest, TheStreamKindFollowsTheMode) {
    // Asking for non-real-time without binary is contradictory: the handler asserts once and falls
    // back to the text stream. The other three combinations pass without an assertion.
    const struct {
        bool binary, nonRealTime;
        bool text, rt, nrt;
        size_t assertions;
    } cases[] = {{false, false, true, false, false, 0},
                 {true, false, false, true, false, 0},
                 {true, true, false, false, true, 0},
                 {false, true, true, false, false, 1}};
    for (const auto& c : cases) {
        // The recorder is made anew for each case, so its count belongs to that case alone.
        StRecordAssertions assertions;
        TraceCapture traces;
        EXPECT_EQ(fHandler->ResetInputStream(c.binary, c.nonRealTime), 0);
        GKDXInputStream* stream = fHandler->GetInputStream();
        EXPECT_EQ(dynamic_cast<GKDXTessaroTextInputStream*>(stream) != nullptr, c.text);
        EXPECT_EQ(dynamic_cast<GKDXTessaroRTBinaryInputStream*>(stream) != nullptr, c.rt);
        EXPECT_EQ(dynamic_cast<GKDXTessaroNRTBinaryInputStream*>(stream) != nullptr, c.nrt);
        EXPECT_EQ(fHandler->IsBinaryMode(), c.binary);
        EXPECT_EQ(fHandler->IsNonRealTimeBinary(), c.binary && c.nonRealTime);
        EXPECT_EQ(assertions.Count(), c.assertions);
    }
    // The accessors of the binary kinds report the wrong mode.
    StRecordAssertions assertions;
    // The last case left a text stream behind, so both binary accessors answer null and raise one
    // assertion each.
    EXPECT_EQ(fHandler->GetBinaryInputStream(), nullptr);
    EXPECT_EQ(fHandler->GetNRTBinaryInputStream(), nullptr);
    EXPECT_EQ(assertions.Count(), 2u);
}

TEST_F(TessaroHandlerTest, ModeSwitchesTellTheInterfaceAndItsTransport) {
    GDeviceIO* device = fSource->GetDeviceIO();
    // Three things have to agree after a switch: the command sent to the interface, the
    // transport's mode flag and the hook that the scripted device saw.
    fHandler->EnterTextMode();
    EXPECT_EQ(fDevice->GetWrites(), std::vector<std::string>{"s{4,0,0}\r"});
    EXPECT_TRUE(device->GetModeFlag());
    EXPECT_TRUE(fDevice->GetTextModeHook());

    fDevice->ClearWrites();
    fHandler->EnterRealTimeBinaryMode(3);
    EXPECT_FALSE(device->GetModeFlag());
    EXPECT_FALSE(fDevice->GetTextModeHook());
    EXPECT_EQ(device->GetSubPacketValues(), 1);
    // Three values of two bytes each make the 6 bytes that the transport is told to expect.
    EXPECT_EQ(fDevice->GetExpectedSubPackets(), 6);
    EXPECT_FALSE(device->GetSubPacketMode());
    EXPECT_EQ(fDevice->GetWrites(), std::vector<std::string>{"s{4,0,-1}\r"});
    // With a count of zero there is no size to expect, and the transport is told to ignore
    // sub-packets instead.
    fHandler->EnterRealTimeBinaryMode(0);
    EXPECT_EQ(fDevice->GetIgnoreSubPacketsCount(), 1);

    // Records of two analog sensors and the time: 8 bytes, two two-byte values after the first four.
    std::vector<GKDXSensor*> sensors = {AddSensor(L"ACC", 1), AddSensor(L"Voltage10V", 2)};
    fHandler->ResetInputStream(true, false);
    fHandler->GetBinaryInputStream()->ConfigureForSensors(sensors);
    fDevice->ClearWrites();
    // Unlike the call above, this one is given no count: it takes the sizes from the configured
    // stream, so ConfigureForSensors has to come first.
    fHandler->EnterRecordBinaryMode();
    EXPECT_FALSE(device->GetModeFlag());
    EXPECT_EQ(device->GetSubPacketValues(), 2);
    EXPECT_EQ(fDevice->GetExpectedSubPackets(), 8);
    EXPECT_TRUE(device->GetSubPacketMode());
    EXPECT_EQ(fDevice->GetWrites(), std::vector<std::string>{"s{4,0,-1}\r"});
}

TEST_F(TessaroHandlerTest, TheTransportAnswersItsSubPacketMessages) {
    GDeviceIO* device = fSource->GetDeviceIO();
    bool off = false;
    // Off is tested first, so that the null argument in the next call, which means on, makes a
    // visible change.
    EXPECT_EQ(device->Message(kMsgDeviceIOSubPacketMode, &off), 0);
    EXPECT_FALSE(device->GetSubPacketMode());
    EXPECT_EQ(device->Message(kMsgDeviceIOSubPacketMode, nullptr), 0);
    EXPECT_TRUE(device->GetSubPacketMode());
    int32_t values = 5;
    EXPECT_EQ(device->Message(kMsgDeviceIOSubPacketValues, &values), 0);
    EXPECT_EQ(device->GetSubPacketValues(), 5);
    // A null size and an unknown message number are both answered with -1, whereas a null mode
    // above was accepted.
    EXPECT_EQ(device->Message(kMsgDeviceIOExpectSubPackets, nullptr), -1);
    EXPECT_EQ(device->Message(342, nullptr), -1);
    // The plain transport's hooks do nothing and answer 0.
    GDeviceIO plain;
    int16_t bytes = 12;
    EXPECT_EQ(plain.Message(kMsgDeviceIOExpectSubPackets, &bytes), 0);
    EXPECT_EQ(plain.Message(kMsgDeviceIOIgnoreSubPackets, nullptr), 0);
}

TEST_F(TessaroHandlerTest, ARetrievalRoundReadsTheStreamAndRunsTheSteps) {
    fHandler->ResetInputStream(false, false);
    // Two complete records and the beginning of a third; the unfinished one must not be handed on.
    fDevice->PushInput("{1,2}{3}{4");
    EXPECT_EQ(fHandler->DoRetrieveData(), 0);
    EXPECT_EQ(fHandler->fRecords, (std::vector<std::vector<double>>{{1, 2}, {3}}));
    EXPECT_EQ(fHandler->fFinishCalls, 1);
    EXPECT_EQ(fHandler->fQueryCalls, 1);
    // No complete record: the steps after it still run.
    EXPECT_EQ(fHandler->DoRetrieveData(), 0);
    // The count stays at 1 because "{4" is still incomplete and the record step is skipped, while
    // the finish step has now run twice.
    EXPECT_EQ(fHandler->fProcessCalls, 1);
    EXPECT_EQ(fHandler->fFinishCalls, 2);

    // A finish that ends the worker skips the queries; the answer is passed on.
    fHandler->fFinishAnswer = -1;
    EXPECT_EQ(fHandler->DoRetrieveData(), -1);
    // Still 2, from the first two rounds: the third ended at the finish step before it reached the
    // queries.
    EXPECT_EQ(fHandler->fQueryCalls, 2);
    fHandler->fFinishAnswer = 0;
    fHandler->fQueryAnswer = 7;
    EXPECT_EQ(fHandler->DoRetrieveData(), 7);
}

TEST_F(TessaroHandlerTest, ARecordStepThatEndsTheWorkerStillCarriesOutTheDeferredCommands) {
    fHandler->ResetInputStream(false, false);
    SDeferredCommand sampling;
    sampling.m_kind = kDeferredTessaroSampling;
    // The interval comes back in the expected command, "s{3,0.05,-1,0}", which ties the write at
    // the end to this deferred entry.
    sampling.m_realDeltaT = 0.05;
    fHandler->AddDeferredCommand(sampling);
    fHandler->fProcessAnswer = -1;
    fDevice->PushInput("{1}");
    // The -1 skips the finish step, but the deferred list is still emptied and its command sent,
    // so a command queued earlier is not lost when the worker ends.
    EXPECT_EQ(fHandler->DoRetrieveData(), -1);
    EXPECT_EQ(fHandler->fFinishCalls, 0);
    EXPECT_EQ(fHandler->CountDeferredCommands(), 0u);
    EXPECT_EQ(fDevice->GetWrites(), std::vector<std::string>{"s{3,0.05,-1,0}\r"});
}

TEST_F(TessaroHandlerTest, ARoundWithoutAnOpenDeviceDoesNothing) {
    {
        StRecordAssertions assertions;
        // A new handler has no input stream until ResetInputStream is called; the round asserts
        // once and answers 0.
        EXPECT_EQ(fHandler->DoRetrieveData(), 0) << "no stream yet";
        EXPECT_EQ(assertions.Count(), 1u);
    }
    fHandler->ResetInputStream(false, false);
    // The record is complete and waiting before the device closes, so a round that went on
    // regardless would leave it in fRecords.
    fDevice->PushInput("{1}");
    fSource->CloseDevice();
    EXPECT_EQ(fHandler->DoRetrieveData(), 0);
    EXPECT_EQ(fHandler->fFinishCalls, 0);
    EXPECT_TRUE(fHandler->fRecords.empty());
}

TEST_F(TessaroHandlerTest, ALiveCycleWithoutLiveSensorsChecksTheSensorsAndPauses) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(fHandler->DoLiveReadout(), 0);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Only a lower bound is checked, since a busy machine can stretch the pause but must not
    // shorten it.
    EXPECT_GE(elapsed, std::chrono::milliseconds(110));
    EXPECT_EQ(fHandler->fAutoIDChecks, 1);
    EXPECT_TRUE(fDevice->GetWrites().empty());
}

TEST_F(TessaroHandlerTest, ALiveCycleReadsEachSensorThenSetsItsChannelUpAgain) {
    GKDXSensor* analog = AddSensor(L"ACC", 1);
    fDevice->SetChannelReading(1, 2.5);
    // The shared records have to exist before the cycle, as that is where it puts the readings
    // that LiveValues looks up.
    fHandler->MakeSharedData();
    EXPECT_EQ(fHandler->DoLiveReadout(), 0);
    EXPECT_EQ(LiveValues(analog), std::vector<double>{analog->CalibrateValue(2.5)});
    SSharedColumnData* record = nullptr;
    ASSERT_TRUE(fHandler->GetSharedDataForSensor(analog, &record));
    // The uncalibrated reading is kept next to the shown value, which holds the calibrated one.
    EXPECT_EQ(record->m_latestRaw, 2.5);
    const std::vector<std::string> writes = fDevice->GetWrites();
    ASSERT_GE(writes.size(), 3u);
    EXPECT_EQ(writes.front(), "s\r");
    // The ten readings behind one live value lie between the opening "s" and the channel setup,
    // which has to be the last write of the cycle.
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "s{9,1}\r"), 10) << "the live-readout average";
    EXPECT_EQ(writes.back(), "s{1,1,14}\r") << "the channel set up again";
    EXPECT_EQ(fHandler->fAutoIDChecks, 1);

    // A reading that does not arrive leaves the shown value alone.
    fDevice->FallSilent();
    EXPECT_EQ(fHandler->DoLiveReadout(), 0);
    // The value from the first cycle is still there and still the only one: the silent cycle
    // neither clears it nor adds another.
    EXPECT_EQ(LiveValues(analog), std::vector<double>{analog->CalibrateValue(2.5)});
}

TEST_F(TessaroHandlerTest, ARotarySensorShowsNoLiveValueWhileAnAnalogSensorIsRead) {
    GKDXSensor* rotary = AddSensor(L"RMS", 5);
    GKDXSensor* gate = AddSensor(L"KPG", 6);
    fDevice->SetChannelReading(11, 12.0);
    fDevice->SetChannelReading(12, 1.0);
    fHandler->MakeSharedData();
    fHandler->DoLiveReadout();
    // The photogate on channel 6 is also being read here, so another digital sensor does not
    // suppress the rotary value.
    EXPECT_EQ(LiveValues(rotary), std::vector<double>{rotary->CalibrateValue(12.0)})
        << "with digital sensors";
    (void)gate;

    GKDXSensor* analog = AddSensor(L"ACC", 1);
    fDevice->SetChannelReading(1, 2.0);
    // The records are made again so that the analog sensor added since gets one as well.
    fHandler->MakeSharedData();
    fHandler->DoLiveReadout();
    // The rotary channel would still answer 12, so the empty list comes from the analog sensor's
    // presence and not from a failed reading.
    EXPECT_TRUE(LiveValues(rotary).empty());
    EXPECT_EQ(LiveValues(analog), std::vector<double>{analog->CalibrateValue(2.0)});
}

TEST_F(TessaroHandlerTest, LiveReadoutsStartInTextModeAndKeepMotionDetectorsWhole) {
    AddSensor(L"MD", 5);
    AddSensor(L"ACC", 1);
    ASSERT_TRUE(fHandler->StartLiveReadouts());
    int32_t factor = 0;
    // The same mix of sensors at 0.01 s gives a factor of 4 in the undersampling test above; while
    // live readouts run the answer is no.
    EXPECT_FALSE(fHandler->GetMotionUndersampleFactor(0.01, &factor));
    // The readouts are stopped before the write list is copied, so it no longer grows while it is
    // checked.
    fHandler->StopLiveReadouts();
    const std::vector<std::string> writes = fDevice->GetWrites();
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes[0], "s\r");
    EXPECT_EQ(writes[1], "s{4,0,0}\r");
    EXPECT_TRUE(fSource->GetDeviceIO()->GetSubPacketMode());
    EXPECT_TRUE(fSource->GetDeviceIO()->GetModeFlag());
    // Not while collecting or showing, nor on a closed device.
    fSource->CloseDevice();
    // Cleared after the close, so the empty list below speaks for the refused start alone.
    fDevice->ClearWrites();
    EXPECT_FALSE(fHandler->StartLiveReadouts());
    EXPECT_TRUE(fDevice->GetWrites().empty());
}

TEST_F(TessaroHandlerTest, TheRealTimeBetweenSamplesMustBeSet) {
    {
        StRecordAssertions assertions;
        // Until a time is set, the getter answers 0.0 and raises an assertion; a caller dividing
        // by it has to set it first.
        EXPECT_EQ(fHandler->GetRealDeltaT(), 0.0);
        EXPECT_EQ(assertions.Count(), 1u);
    }
    fHandler->SetRealTimeBetweenSamples(0.02);
    EXPECT_EQ(fHandler->GetRealDeltaT(), 0.02);
    EXPECT_TRUE(fHandler->NeedsSettingsRestart());
}

TEST_F(TessaroHandlerTest, AMotionDetectorsLiveReadingIsOneReadingTakenBackToARawValue) {
    GKDXSensor* detector = AddSensor(L"MD", 5);
    ASSERT_NE(detector->GetCalibrationObject(), nullptr);
    fDevice->SetChannelReading(11, 1.25);
    double reading = 0.0;
    fSource->ReadChannelInputValue(5, &reading, 1);
    const double raw = detector->GetCalibrationObject()->UnCalibrateData(6, reading, false, 0.0);
    fHandler->MakeSharedData();
    // The direct reading above went to the same scripted device, so the writes are cleared before
    // the cycle's own reading is counted.
    fDevice->ClearWrites();
    fHandler->DoLiveReadout();
    // An analog sensor takes ten readings for one live value, as the live-cycle test shows; a
    // motion detector takes a single one.
    EXPECT_EQ(fDevice->CountWrites("s{9,11}\r"), 1u) << "one reading, not the live average";
    SSharedColumnData* record = nullptr;
    ASSERT_TRUE(fHandler->GetSharedDataForSensor(detector, &record));
    EXPECT_DOUBLE_EQ(record->m_latestRaw, raw);
    // The shown value is calibrated from the raw value and not from the source's reading, so both
    // fields of the record describe the same measurement.
    EXPECT_EQ(record->m_values, std::vector<double>{detector->CalibrateValue(raw)});
}
