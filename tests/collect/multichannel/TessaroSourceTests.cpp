// The older interface source's commands and readings over the scripted interface: the channel set-up
// of each kind of sensor, clearing channels, motion-detector undersampling, the deferred sampling
// command, the command pause, channel readings and the last status record.
#include "collect/calibration/SCalibrationRecord.h"
#include "collect/framework/SDeferredCommand.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/multichannel/GTessaroSensorCommands.h"
#include "collect/settings/GCollectionRecord.h"
#include "devices/GTessaroCommon.h"

#include "TessaroHandlerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Gives the tests a short way to the scripted device's record of commands. That record keeps the
// order of sending and grows until ClearWrites, so a test that compares the whole list must clear
// it or count in what earlier steps sent.
class TessaroSourceTest : public TessaroHandlerFixture {
protected:
    std::vector<std::string> Writes() { return fDevice->GetWrites(); }
};

// A list of one, so that a comparison with Writes() also fails when an extra command goes out, not
// just when the text is wrong.
std::vector<std::string> One(const std::string& command) {
    return {command};
}

} // namespace

// The channel in the command is not always the sensor's own: analog channels keep their number (2
// stays 2), while 5 and 6 go out as 11 and 12. The digital outputs carry the same mapping inside
// one number: 2011 for channel 5, 2012 for channel 6.
TEST_F(TessaroSourceTest, EachKindOfSensorGetsItsChannelSetUp) {
    const struct {
        const wchar_t* idName;
        int32_t channel;
        const char* command;
    } cases[] = {
        {L"ACC", 2, "s{1,2,14}\r"},  {L"Voltage10V", 3, "s{1,3,2}\r"}, {L"MD", 5, "s{1,11,1}\r"},
        {L"KPG", 5, "s{1,11,20}\r"}, {L"KDC", 6, "s{1,12,15}\r"},      {L"Pylox", 5, "s{2011,0}\r"},
        {L"HP", 6, "s{2012,0}\r"},
    };
    for (const auto& c : cases) {
        fDevice->ClearWrites();
        GKDXSensor* sensor = AddSensor(c.idName, c.channel);
        fSource->SetupSensor(sensor);
        EXPECT_EQ(Writes(), One(c.command)) << c.command;
        // Several cases use the same channel (MD, KPG and Pylox all sit on 5), so each sensor must
        // be gone before the next is added.
        fBrain.RemoveSensorsOfSource(fSource->GetID());
    }
}

TEST_F(TessaroSourceTest, TheCalibrationsInterfaceOperationAndTheRotaryFlagsShapeTheSetUp) {
    GKDXSensor* analog = AddSensor(L"ACC", 2);
    SCalibrationRecord calibration;
    ASSERT_TRUE(analog->GetCurrentCalibrationRecord(&calibration));
    // An operation in the calibration takes the place of the sensor's default: the 14 that an ACC
    // otherwise sends becomes 1.
    calibration.m_InterfaceOp = 1;
    analog->ChangeCalibration(calibration, false, false);
    EXPECT_EQ(MakeSetupCommandForSensor(analog, false), "s{1,2,1}\r");

    GKDXSensor* gate = AddSensor(L"KPG", 5);
    ASSERT_TRUE(gate->GetCurrentCalibrationRecord(&calibration));
    // Here the sensor's own 20 stays and the operation shows up as an additional fourth number, 1.
    calibration.m_InterfaceOp = 1002;
    gate->ChangeCalibration(calibration, false, false);
    EXPECT_EQ(MakeSetupCommandForSensor(gate, false), "s{1,11,20,1}\r");

    GKDXSensor* rotary = AddSensor(L"RMS", 6);
    rotary->SetResetOnCollect(true);
    rotary->SetX4Mode(true);
    // One of the two numbers is the inverse of its flag: both flags on give 1,0 and both off give
    // 0,1.
    EXPECT_EQ(MakeSetupCommandForSensor(rotary, false), "s{1,12,16,1,0}\r");
    rotary->SetResetOnCollect(false);
    rotary->SetX4Mode(false);
    EXPECT_EQ(MakeSetupCommandForSensor(rotary, false), "s{1,12,16,0,1}\r");
}

TEST_F(TessaroSourceTest, SensorsWithoutASetUpSendNothing) {
    StRecordAssertions assertions;
    // A digital output off the digital channels, and no sensor at all.
    GKDXSensor* output = AddSensor(L"Pylox", 1);
    // Both calls break a precondition: each raises one assertion and returns without a command,
    // which makes the count of 2 below.
    fSource->SetupSensor(output);
    fSource->SetupSensor(nullptr);
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(assertions.Count(), 2u);
    // A sensor without a type (0) has nothing to set up and is no fault.
    GKDXSensor* unknown = AddSensor(L"NoSuchSensor", 2);
    ASSERT_EQ(unknown->GetSensorType(), 0);
    EXPECT_EQ(MakeSetupCommandForSensor(unknown, false), "");
    // Still 2: the sensor of type 0 gave an empty command without an assertion.
    EXPECT_EQ(assertions.Count(), 2u);
}

TEST_F(TessaroSourceTest, ClearingAChannelSparesTheAnalogOutputUnlessForced) {
    // Leaving channel 4 alone counts as success (0), unlike the -1 for a channel that does not
    // exist.
    EXPECT_EQ(fSource->ClearChannel(4, false), 0);
    EXPECT_TRUE(Writes().empty());
    fSource->ClearChannel(4, true);
    fSource->ClearChannel(5, false);
    EXPECT_EQ(Writes(), (std::vector<std::string>{"s{1,4,0}\r", "s{1,11,0}\r"}));
    StRecordAssertions assertions;
    // Forcing does not help with a channel out of range: the call asserts, and the two commands
    // already sent remain the only ones.
    EXPECT_EQ(fSource->ClearChannel(7, true), -1);
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(Writes().size(), 2u);
}

TEST_F(TessaroSourceTest, UndersamplingIsSentOnlyForAMotionDetector) {
    AddSensor(L"MD", 6);
    AddSensor(L"ACC", 1);
    // Channel 1 holds another kind of sensor and channel 5 holds none; both requests are dropped
    // silently.
    fSource->SetMotionDetectorUndersample(1, 4);
    fSource->SetMotionDetectorUndersample(5, 4);
    EXPECT_TRUE(Writes().empty());
    fSource->SetMotionDetectorUndersample(6, 4);
    // A factor of 1 is sent like any other, so undersampling can be set back. Channel 6 again goes
    // out as 12.
    fSource->SetMotionDetectorUndersample(6, 1);
    EXPECT_EQ(Writes(), (std::vector<std::string>{"s{106,12,4}\r", "s{106,12,1}\r"}));
}

TEST_F(TessaroSourceTest, FixedCommandsAndTheDeferredSamplingCommand) {
    fSource->SendBareCommand();
    fSource->SendStopCommand();
    SDeferredCommand sampling;
    sampling.m_kind = kDeferredTessaroSampling;
    // The period is written in the shortest form, so 0.00002 must appear as 2e-05 in the command.
    sampling.m_realDeltaT = 0.00002;
    fSource->ProcessDeferredCommand(sampling);
    EXPECT_EQ(Writes(), (std::vector<std::string>{"s\r", "s{6,0}\r", "s{3,2e-05,-1,0}\r"}));
}

TEST_F(TessaroSourceTest, TheCommandPauseIsShortOnUSBAndBoundedOnASerialLine) {
    EXPECT_EQ(fSource->GetCommandPause(), 5);
    OpenSource(GPortRef::kPortSerial);
    EXPECT_EQ(fSource->GetCommandPause(), 50);
    // The key's text replaces the default of 50 but is bounded: 2500 is cut to 1000, and a text
    // that yields no usable number gives 0. The port is opened anew after each change before the
    // pause is checked.
    StReplaceKeyText longPause(L"IDSX_TESSARO_SERIAL_MS_TIMEOUT", L"2500");
    OpenSource(GPortRef::kPortSerial);
    EXPECT_EQ(fSource->GetCommandPause(), 1000);
    StReplaceKeyText badPause(L"IDSX_TESSARO_SERIAL_MS_TIMEOUT", L"nan");
    OpenSource(GPortRef::kPortSerial);
    EXPECT_EQ(fSource->GetCommandPause(), 0);
}

TEST_F(TessaroSourceTest, AChannelReadingIsTheMeanOfTheReadingsThatArrive) {
    AddSensor(L"ACC", 1);
    fDevice->QueueReply("s{9,1}\r", TessaroTestDevice::MakeReadingReply(1.0));
    // This reply is left out of both the sum and the divisor: (1 + 2 + 3) / 3 = 2. Counted as a
    // zero it would give 6 / 4 = 1.5.
    fDevice->QueueReply("s{9,1}\r", "{ 1.00000E+00, 2.00000E+00 }");
    fDevice->QueueReply("s{9,1}\r", TessaroTestDevice::MakeReadingReply(2.0));
    // Answers once the three queued replies are used up, so it supplies the fourth reading here
    // and the live query's 3.0 below.
    fDevice->SetChannelReading(1, 3.0);
    double value = 0.0;
    fSource->ReadChannelInputValue(1, &value, 4);
    EXPECT_DOUBLE_EQ(value, 2.0) << "the reply of two numbers is no reading";
    // A rejected reply still uses up one of the four tries; it is not asked for again.
    EXPECT_EQ(fDevice->CountWrites("s{9,1}\r"), 4u);
    EXPECT_TRUE(fSource->QueryForLiveData(1, &value));
    EXPECT_DOUBLE_EQ(value, 3.0);
}

TEST_F(TessaroSourceTest, NoReadingIsNoValue) {
    double value = 0.0;
    // No sensor on the channel.
    EXPECT_FALSE(fSource->QueryForLiveData(2, &value));
    // The caller's 0.0 is overwritten, so a failed query cannot be mistaken for a reading of zero.
    EXPECT_TRUE(std::isnan(value));
    AddSensor(L"ACC", 2);
    // A reading of the interface's own that is no number.
    fDevice->SetReply("s{9,2}\r", "{ nan }              ");
    EXPECT_FALSE(fSource->QueryForLiveData(2, &value));
    // A silent interface.
    fDevice->SetReply("s{9,2}\r", "");
    fSource->ReadChannelInputValue(2, &value, 1);
    EXPECT_TRUE(std::isnan(value));
    // A closed one.
    fDevice->SetChannelReading(2, 1.0);
    // The channel has a good reading again by now, so the failure below comes from the closed
    // device alone.
    fSource->CloseDevice();
    EXPECT_FALSE(fSource->QueryForLiveData(2, &value));
    StRecordAssertions assertions;
    // A place for the result and a count of at least one are preconditions; each call breaks one
    // of them and asserts.
    fSource->ReadChannelInputValue(2, nullptr, 1);
    fSource->ReadChannelInputValue(2, &value, 0);
    EXPECT_EQ(assertions.Count(), 2u);
}

TEST_F(TessaroSourceTest, AMotionDetectorsReadingFollowsTheAirTemperature) {
    AddSensor(L"MD", 5);
    const double raw = 1.5;
    // The scripted reading belongs to channel 11, the number under which the interface knows the
    // sensor's channel 5.
    fDevice->SetChannelReading(11, raw);
    double value = 0.0;
    fSource->ReadChannelInputValue(5, &value, 1);
    // With raw = 1.5, k is about -0.002681 and the corrected value about 1.53182.
    const double k = raw * -0.001732063 - 0.000083022;
    EXPECT_DOUBLE_EQ(value, raw - ((20.0 - 26.37) * k - 0.0489));
}

TEST_F(TessaroSourceTest, TheLastStatusRecordIsHeldWhole) {
    EXPECT_TRUE(std::isnan(fSource->GetLastStatusValue(0)));
    std::vector<double> record(17);
    // Each place gets a value of its own, so a reading from the wrong index would show: index 16
    // must give 16.5.
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<double>(i) + 0.5;
    ASSERT_TRUE(fSource->SetLastStatusRecord(record));
    EXPECT_EQ(fSource->GetLastStatusValue(0), 0.5);
    EXPECT_EQ(fSource->GetLastStatusValue(16), 16.5);
    {
        StRecordAssertions assertions;
        EXPECT_TRUE(std::isnan(fSource->GetLastStatusValue(17)));
        EXPECT_EQ(assertions.Count(), 1u);
    }
    // A record of the wrong length is none.
    record.pop_back();
    // The call returns true for 16 values too, but the earlier record is dropped: value 0 is now
    // NaN, not the 0.5 held before. Callers cannot take the return value as proof of a usable
    // record.
    ASSERT_TRUE(fSource->SetLastStatusRecord(record));
    EXPECT_TRUE(std::isnan(fSource->GetLastStatusValue(0)));
}

TEST_F(TessaroSourceTest, TheShortestSamplePeriodFollowsTheSensorsAndTheMemory) {
    // Without sensors the memory sets no limit, although 10 s at this period would be 500,000
    // samples.
    EXPECT_DOUBLE_EQ(fSource->GetShortestSamplePeriod(10.0, true, false), 0.00002) << "no sensor";
    AddSensor(L"MD", 5);
    EXPECT_DOUBLE_EQ(fSource->GetShortestSamplePeriod(0.0, true, false), 0.02) << "motion detectors alone";
    AddSensor(L"ACC", 1);
    AddSensor(L"ACC", 2);
    // Three sensors sampled together: 0.3 ms; three stored channels of 4095 samples each.
    EXPECT_DOUBLE_EQ(fSource->GetShortestSamplePeriod(0.1, false, false), 0.0003);
    // 4095 samples (4094 with one at zero) over 10 s need 2.5 ms.
    EXPECT_NEAR(fSource->GetShortestSamplePeriod(10.0, false, false), 0.0025, 1e-12);
    EXPECT_NEAR(fSource->GetShortestSamplePeriod(10.0, true, true), 0.0025, 1e-12);
    // Periods are rounded up to a full 0.1 ms: 10.3 s / 4095 is about 2.515 ms and becomes 2.6 ms.
    // Rounding down would need more samples than the memory holds.
    EXPECT_NEAR(fSource->GetShortestSamplePeriod(10.3, false, false), 0.0026, 1e-12);
    // From 4 ms up the run goes in real time: the memory no longer limits it.
    EXPECT_DOUBLE_EQ(fSource->GetShortestSamplePeriod(100.0, true, false), 0.004);
}

TEST_F(TessaroSourceTest, TheRealSamplePeriod) {
    AddSensor(L"ACC", 1);
    GCollectionRecord record;
    record.m_collectionMode = GCollectionRecord::kModeTime;
    record.m_maxDuration = 10.0;
    record.SetDeltaT(0.05);
    EXPECT_DOUBLE_EQ(fSource->GetRealSamplePeriod(record), 0.05);
    record.SetDeltaT(0.000034);
    // The requested 0.000034 s is too short for the memory: 10 s / 12,286 is about 0.814 ms,
    // rounded up to 0.9 ms. The 0.05 s above was longer than that limit and stayed as it was.
    EXPECT_NEAR(fSource->GetRealSamplePeriod(record), 0.0009, 1e-12)
        << "12,286 samples of one channel over 10 s";
    record.m_collectionMode = GCollectionRecord::kModeSelectedEvents;
    // In this mode the period is 0.1 s, whatever delta T and duration the record still holds.
    EXPECT_DOUBLE_EQ(fSource->GetRealSamplePeriod(record), 0.1);
    // A rotary sensor on an interface that does not report a newer version samples every 10 ms at most.
    record.m_collectionMode = GCollectionRecord::kModeTime;
    record.SetDeltaT(0.001);
    // One second at 1 ms is just 1000 samples, well within the memory, so the 10 ms below is due
    // to the rotary sensor alone.
    record.m_maxDuration = 1.0;
    AddSensor(L"RMS", 6);
    EXPECT_DOUBLE_EQ(fSource->GetRealSamplePeriod(record), 0.01);
    fSource->SetVersion(7.0);
    EXPECT_DOUBLE_EQ(fSource->GetRealSamplePeriod(record), 0.001);
}

TEST_F(TessaroSourceTest, TheScriptedInterfaceAnswersDigitalQueriesFromTheEventsThatHaveCome) {
    fDevice->AddDigitalEvent(41, fClock.Seconds() + 0.5, 1.0);
    fDevice->AddDigitalEvent(41, fClock.Seconds() + 1.0, 0.0);
    fDevice->AddDigitalEvent(41, fClock.Seconds() + 3.0, 1.0);
    auto ask = [this](const std::string& command) {
        // Clears what earlier queries left, so that the bytes read belong to this command.
        fDevice->ClearIO();
        fSource->KDXCommandToInterface(command, 0);
        uint8_t bytes[256] = {};
        // One less than the zero-filled buffer, which keeps a terminating zero behind the longest
        // reply for the parser.
        int32_t count = 255;
        fSource->KDXRawBytesFromInterface(bytes, &count, 255, 0);
        std::vector<double> values;
        ParseNextTessaroBlock(reinterpret_cast<const char*>(bytes), &values);
        return values;
    };
    EXPECT_EQ(ask("s{12,41,0}\r"), std::vector<double>{0});
    fClock.Advance(1.5);
    // At 1.5 s the events at 0.5 and 1.0 have come; the one at 3.0 is still ahead and is not
    // counted.
    EXPECT_EQ(ask("s{12,41,0}\r"), std::vector<double>{2});
    EXPECT_EQ(ask("s{12,42,0}\r"), std::vector<double>{0});
    EXPECT_EQ(ask("s{12,41,-3,1,2}\r"), (std::vector<double>{1, 0}));
    // Asks for the time of event 2 only. It came at 1.0 s and the clock stands at 1.5 s, hence
    // half a second ago.
    const std::vector<double> times = ask("s{12,41,-2,2,2}\r");
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], fClock.Seconds() - 0.5, 1e-4);
}
