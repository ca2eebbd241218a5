// The older interface source's channel model, its sampling limits with the collect handler a run
// gets, the identification of the sensors on its channels and the deferred digital commands.
#include "collect/framework/SDeferredCommand.h"
#include "collect/multichannel/GKDXCollectHandlerDigitalRT.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/SAutoIDValue.h"
#include "collect/settings/GCollectionRecord.h"
#include "devices/GUSBDevices.h"

#include "TessaroHandlerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// A reply in the interface's own width: 14 characters a number and the framing.
std::string InterfaceReply(const std::vector<double>& values) {
    std::string reply = "{";
    for (size_t i = 0; i < values.size(); ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%s%13.5E", i > 0 ? "," : "", values[i]);
        reply += text;
    }
    return reply + " }\r\n";
}

class TessaroSourceChannelsTest : public TessaroHandlerFixture {
protected:
    std::vector<std::string> Writes() { return fDevice->GetWrites(); }
};

} // namespace

TEST_F(TessaroSourceChannelsTest, TheChannelModel) {
    const struct {
        int32_t channel;
        int32_t type;
        bool analog;
        bool digital;
    } cases[] = {{1, 0, true, false}, {4, 0, true, false}, {5, 1, false, true}, {6, 1, false, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(fSource->KDXGetChannelType(c.channel), c.type) << c.channel;
        EXPECT_EQ(fSource->IsAnalogChannel(c.channel), c.analog) << c.channel;
        EXPECT_EQ(fSource->IsDigitalChannel(c.channel), c.digital) << c.channel;
    }
    EXPECT_EQ(fSource->GetDigitalIndexFromChannelIndex(5), 0);
    EXPECT_EQ(fSource->GetDigitalIndexFromChannelIndex(6), 1);
    EXPECT_EQ(fSource->GetFirstChannel(), 1);
    EXPECT_EQ(fSource->GetLastChannel(), 6);
    EXPECT_TRUE(fSource->SupportsAnalogOut());
    EXPECT_EQ(fSource->GetAnalogOutChannel(), 4);
    EXPECT_TRUE(fSource->IsAnalogOutChannel(4));
    EXPECT_FALSE(fSource->IsAnalogOutChannel(3));
    EXPECT_EQ(fSource->GetMaximumSamplesInDevice(), 12287);
    EXPECT_TRUE(fSource->IsHighSpeedDeltaT(0.0039));
    EXPECT_FALSE(fSource->IsHighSpeedDeltaT(0.004));
    EXPECT_EQ(fSource->GetSynchronizationDelay(), 510u);

    StRecordAssertions assertions;
    EXPECT_EQ(fSource->KDXGetChannelType(0), 0);
    EXPECT_EQ(fSource->KDXGetChannelType(7), 0);
    EXPECT_EQ(fSource->GetDigitalIndexFromChannelIndex(4), 0);
    EXPECT_FALSE(fSource->IsAnalogChannel(0));
    EXPECT_FALSE(fSource->IsDigitalChannel(7));
    EXPECT_EQ(assertions.Count(), 3u);
}

TEST_F(TessaroSourceChannelsTest, SensorsSortByTheirCommandChannel) {
    const struct {
        const wchar_t* idName;
        int32_t channel;
        int32_t order;
    } cases[] = {{L"ACC", 2, 2}, {L"TMP", 4, 4},  {L"MD", 5, 11},
                 {L"MD", 6, 12}, {L"KPG", 5, 41}, {L"RMS", 6, 42}};
    for (const auto& c : cases) {
        const GKDXSensor* sensor = AddSensor(c.idName, c.channel);
        EXPECT_EQ(fSource->GetSensorOrder(sensor), c.order) << c.channel;
        fBrain.RemoveSensorsOfSource(fSource->GetID());
    }
    StRecordAssertions assertions;
    EXPECT_EQ(fSource->GetSensorOrder(nullptr), 0);
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST_F(TessaroSourceChannelsTest, ReadingsAveragedASampleFollowThePeriod) {
    const std::pair<double, int32_t> cases[] = {
        {0.001, 1},
        {0.1, 10},
        {0.257, 25},
        {9.99, 999},
        {20.0, 1000},
        {0.0, 1},
        {-1.0, 1},
        {std::numeric_limits<double>::quiet_NaN(), 1},
        {std::numeric_limits<double>::infinity(), 1000},
    };
    for (const auto& [period, count] : cases)
        EXPECT_EQ(fSource->GetEventsOversampleCount(period), count) << period;
}

// The shortest period the sensors and the interface's memory allow, and the handler the run gets.
TEST_F(TessaroSourceChannelsTest, SamplePeriodsAndTheHandlerChoice) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::vector<std::pair<const wchar_t*, int32_t>> sensors;
        int32_t mode;
        double deltaT;
        double duration;
        bool sampleAtZero;
        double shortest; // none: not checked
        int32_t handler;
        const char* what;
    } cases[] = {
        {{{L"ACC", 1}, {L"ACC", 2}, {L"TMP", 3}},
         0,
         0.001,
         10.0,
         true,
         0.0025,
         kTessaroHandlerNRT,
         "three analog channels over 10 s: 4094 samples a channel"},
        {{{L"ACC", 1}},
         0,
         0.05,
         100.0,
         true,
         0.004,
         kTessaroHandlerRT,
         "a long run is capped at exactly 4 ms"},
        {{{L"ACC", 1}}, 0, 0.004, 100.0, true, 0.004, kTessaroHandlerRT, "4 ms itself streams"},
        {{{L"MD", 5}}, 0, 0.05, 1.0, true, 0.02, kTessaroHandlerRT, "motion detectors alone"},
        {{{L"MD", 5}, {L"ACC", 1}},
         0,
         0.05,
         1.0,
         true,
         0.0002,
         kTessaroHandlerRT,
         "not motion detectors alone"},
        {{{L"KPG", 5}}, 0, 0.05, 10.0, true, none, kTessaroHandlerDigitalRT, "a photogate in a timed run"},
        {{{L"RM", 6}, {L"ACC", 1}},
         0,
         1.0,
         10.0,
         true,
         none,
         kTessaroHandlerDigitalRT,
         "a radiation monitor"},
        {{{L"ACC", 1}}, 3, 0.05, 10.0, true, none, kTessaroHandlerDigitalRT, "digital events"},
        {{{L"ACC", 1}}, 1, 0.001, 10.0, true, none, kTessaroHandlerRT, "events with entry"},
        {{{L"ACC", 1}}, 0, 0.001, 10.0, true, none, kTessaroHandlerNRT, "1 ms is stored and fetched"},
        {{{L"ACC", 1}}, 0, 1.0, 10.0, true, none, kTessaroHandlerSlowRT, "1 s is slow"},
        {{{L"ACC", 1}}, 0, 0.5, 10.0, true, none, kTessaroHandlerSlowRT, "from 0.5 s on"},
        {{{L"CO2", 1}},
         0,
         1.0,
         10.0,
         true,
         none,
         kTessaroHandlerRT,
         "a CO2 sensor raises the slow threshold"},
        {{{L"CO2", 1}}, 0, 4.0, 100.0, true, none, kTessaroHandlerSlowRT, "to 4 s"},
    };
    for (const auto& c : cases) {
        for (const auto& [idName, channel] : c.sensors)
            AddSensor(idName, channel);
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = c.mode;
        record.SetDeltaT(c.deltaT);
        record.m_maxDuration = c.duration;
        record.m_bSampleAtZero = c.sampleAtZero;
        record.m_bTriggerEnabled = false;
        if (!std::isnan(c.shortest))
            EXPECT_NEAR(fSource->GetShortestSamplePeriod(c.duration, c.sampleAtZero, false), c.shortest,
                        1e-12)
                << c.what;
        EXPECT_EQ(fSource->ChooseCollectHandlerKind(), c.handler) << c.what;
        fBrain.RemoveSensorsOfSource(fSource->GetID());
    }
}

TEST_F(TessaroSourceChannelsTest, TheHandlerMadeForARunIsTheChosenOne) {
    AddSensor(L"KPG", 5);
    fSource->KDXCreateCollectHandler();
    EXPECT_NE(dynamic_cast<GKDXCollectHandlerDigitalRT*>(fSource->GetCollectHandler(0)), nullptr);
    fBrain.RemoveSensorsOfSource(fSource->GetID());
    AddSensor(L"ACC", 1);
    fBrain.GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeTime;
    fBrain.GetCollectionRecord().SetDeltaT(0.05);
    fSource->KDXCreateCollectHandler();
    ASSERT_NE(fSource->GetCollectHandler(0), nullptr);
    EXPECT_EQ(dynamic_cast<GKDXCollectHandlerDigitalRT*>(fSource->GetCollectHandler(0)), nullptr);
    EXPECT_EQ(fSource->GetCollectHandler(1), nullptr) << "the handler is replaced, not added";
}

TEST_F(TessaroSourceChannelsTest, AutoIDNamesEveryChannelOnlyFromACompleteReply) {
    AddSensor(L"ACC", 2);
    fDevice->QueueReply("s{80,0}\r", InterfaceReply({10, 22, 0, 2, 2, 4}));
    std::vector<SAutoIDValue> values;
    fSource->AutoIDAllChannels(&values);
    const std::vector<SAutoIDValue> expected = {
        {1, L"TMP", 10}, {2, L"ACC", 22}, {3, L"", 0}, {4, L"Voltage10V", 2}, {5, L"MD", 2}, {6, L"KPG", 4},
    };
    EXPECT_EQ(values, expected);
    // The query leaves the channels unconfigured: every sensor is set up again after it.
    EXPECT_EQ(Writes(), (std::vector<std::string>{"s{80,0}\r", "s{1,2,14}\r"}));

    // Five numbers, a reply that is no block, and no reply at all: no channel is known.
    for (const std::string& reply :
         {InterfaceReply({10, 22, 0, 2, 2}), std::string("{ 1, x }"), std::string()}) {
        values.assign(3, SAutoIDValue{});
        fDevice->QueueReply("s{80,0}\r", reply);
        TraceCapture traces;
        fSource->AutoIDAllChannels(&values);
        EXPECT_TRUE(values.empty()) << reply;
    }
}

TEST_F(TessaroSourceChannelsTest, PreparingTheAutoIDWakesTheInterfaceFirst) {
    fDevice->QueueReply("s{80,0}\r", InterfaceReply({0, 0, 0, 0, 0, 0}));
    std::vector<SAutoIDValue> values;
    TraceCapture traces;
    fSource->AutoIDAllChannels(&values, true);
    const std::vector<std::string> writes = Writes();
    ASSERT_GE(writes.size(), 3u);
    EXPECT_EQ(writes.front(), "s\r");
    EXPECT_EQ(writes.back(), "s{80,0}\r");
    EXPECT_EQ(fDevice->CountWrites("s{102,-1}\r"), 1u);
    EXPECT_EQ(values.size(), 6u);
}

TEST_F(TessaroSourceChannelsTest, AChannelQueryAnswersItsFirstNumber) {
    fDevice->QueueReply("s{8,11,0}\r", InterfaceReply({2, 7}));
    int32_t number = -1;
    EXPECT_TRUE(fSource->QueryChannelForID(5, &number));
    EXPECT_EQ(number, 2);
    EXPECT_EQ(fDevice->CountWrites("s\r"), 1u);

    // A number that fits no integer is no sensor; an empty block and a silent channel are no answer.
    fDevice->QueueReply("s{8,1,0}\r", InterfaceReply({1e12}));
    EXPECT_TRUE(fSource->QueryChannelForID(1, &number));
    EXPECT_EQ(number, 0);
    fDevice->QueueReply("s{8,1,0}\r", "{}");
    EXPECT_FALSE(fSource->QueryChannelForID(1, &number));
    {
        TraceCapture traces;
        fDevice->SetReply("s{8,2,0}\r", "");
        EXPECT_FALSE(fSource->QueryChannelForID(2, &number));
    }
    // Off the port, nothing is asked.
    fDevice->ClearWrites();
    fSource->SetPortType(GPortRef::kPortOffline);
    EXPECT_FALSE(fSource->QueryChannelForID(1, &number));
    EXPECT_TRUE(Writes().empty());
}

TEST_F(TessaroSourceChannelsTest, DeferredDigitalCommands) {
    const struct {
        int32_t kind;
        int32_t channel;
        int32_t value;
        const char* command;
    } cases[] = {
        {kDeferredDigitalOut, 5, 5, "s{2011,5}\r"},  {kDeferredDigitalOut, 6, 5, "s{2012,80}\r"},
        {kDeferredHeatPulseOn, 5, 0, "s{2011,2}\r"}, {kDeferredHeatPulseOn, 6, 0, "s{2012,32}\r"},
        {kDeferredLineOff, 5, 9, "s{2011,0}\r"},     {kDeferredLineOff, 6, 9, "s{2012,0}\r"},
    };
    for (const auto& c : cases) {
        fDevice->ClearWrites();
        SDeferredCommand command;
        command.m_kind = c.kind;
        command.m_channel = c.channel;
        command.m_value = c.value;
        fSource->ProcessDeferredCommand(command);
        EXPECT_EQ(Writes(), std::vector<std::string>{c.command}) << c.command;
    }
    // A channel a document gave that is no digital channel, and the analog-output changes queued for
    // every source: traced, nothing sent, no fault.
    fDevice->ClearWrites();
    StRecordAssertions assertions;
    TraceCapture traces;
    for (int32_t channel : {3, 0, 7, -1}) {
        SDeferredCommand digital;
        digital.m_kind = kDeferredDigitalOut;
        digital.m_channel = channel;
        digital.m_value = 1;
        fSource->ProcessDeferredCommand(digital);
    }
    SDeferredCommand analog;
    analog.m_kind = kDeferredAnalogOutSettings;
    analog.m_channel = 5;
    fSource->ProcessDeferredCommand(analog);
    EXPECT_EQ(assertions.Count(), 0u);
    EXPECT_TRUE(Writes().empty());
    EXPECT_NE(traces.Text().find(L"no digital channel"), std::wstring::npos);
}

TEST_F(TessaroSourceChannelsTest, ZeroingTakesTheMeanOfTheReadingsWithFailuresAsZero) {
    GKDXSensor* analog = AddSensor(L"ACC", 1);
    AddSensor(L"MD", 5);
    fDevice->SetChannelReading(1, 2.0);
    fDevice->SetChannelReading(11, 1.5);
    {
        StReplaceKeyText once(L"IDSX_AVERAGE_9_COMMANDS_ZERO", L"0");
        EXPECT_EQ(fSource->KDXZeroSensors({1, 5, 3}), 3);
    }
    // At least one reading a channel, the bare command first; channel 3 has no sensor to read.
    EXPECT_EQ(Writes(), (std::vector<std::string>{"s\r", "s{9,1}\r", "s{9,11}\r"}));
    EXPECT_NEAR(analog->CalibrateValue(2.0), 0.0, 1e-9);

    // Two readings of which one fails: the zero point is half the reading that came.
    GKDXSensor* second = AddSensor(L"ACC", 2);
    StReplaceKeyText twice(L"IDSX_AVERAGE_9_COMMANDS_ZERO", L"2");
    fDevice->QueueReply("s{9,2}\r", TessaroTestDevice::MakeReadingReply(4.0));
    fDevice->SetReply("s{9,2}\r", "");
    TraceCapture traces;
    ASSERT_GT(std::fabs(second->CalibrateValue(2.0)), 1.0);
    fSource->KDXZeroSensors({2});
    EXPECT_EQ(fDevice->CountWrites("s{9,2}\r"), 2u);
    EXPECT_NEAR(second->CalibrateValue(2.0), 0.0, 1e-9);
}

TEST_F(TessaroSourceChannelsTest, ASmartSensorsMemoryIsReadWholeAndTheInterfaceSetUpAgain) {
    std::vector<double> memory(128);
    for (size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<double>((i * 7) % 256);
    std::vector<double> tooLarge = memory;
    tooLarge[5] = 256;
    std::vector<double> fraction = memory;
    fraction[127] = 1.5;
    const struct {
        double autoID;
        std::vector<double> reply;
        int32_t result;
        const char* what;
    } cases[] = {
        {22, memory, 0, "a sensor with memory"},
        {22, std::vector<double>(memory.begin(), memory.end() - 1), -1, "127 numbers"},
        {22, tooLarge, -1, "a number above 255"},
        {22, fraction, -1, "a number that is no integer"},
    };
    for (const auto& c : cases) {
        fDevice->ClearWrites();
        fDevice->QueueReply("s{8,3,0}\r", InterfaceReply({c.autoID}));
        fDevice->QueueReply("s{110,3,-1}\r", TessaroTestDevice::MakeReplyBlock(c.reply));
        DDSRecord bytes{};
        EXPECT_EQ(fSource->KDXReadSensorDDSMemoryBlock(3, bytes, 0), c.result) << c.what;
        if (c.result == 0)
            for (size_t i = 0; i < bytes.size(); ++i)
                ASSERT_EQ(bytes[i], static_cast<uint8_t>(memory[i])) << i;
        const std::string written = fDevice->GetAllWritten();
        EXPECT_NE(written.find("s{1,3,0}\rs{1,3,1,0}\rs{110,3,-1}\r"), std::string::npos) << c.what;
        // The set-up is restored after the reset: power on, the analog output, and the status last.
        const size_t reset = written.find("s{0}\r");
        ASSERT_NE(reset, std::string::npos) << c.what;
        EXPECT_NE(written.find("s{102,-1}\r", reset), std::string::npos) << c.what;
        EXPECT_EQ(Writes().back(), "s{7}\r") << "the set-up is restored: " << c.what;
        EXPECT_EQ(fDevice->CountWrites("s{0}\r"), 1u) << c.what;
    }
    // A sensor without memory, and a channel that tells no sensor: nothing is set up or read.
    for (const std::string& reply : {InterfaceReply({10}), std::string("{}")}) {
        fDevice->ClearWrites();
        fDevice->QueueReply("s{8,3,0}\r", reply);
        DDSRecord bytes{};
        EXPECT_EQ(fSource->KDXReadSensorDDSMemoryBlock(3, bytes, 0), -1);
        EXPECT_EQ(fDevice->CountWrites("s{110,3,-1}\r"), 0u);
        EXPECT_EQ(fDevice->CountWrites("s{0}\r"), 0u);
    }
}

TEST_F(TessaroSourceChannelsTest, TheFreeSerialPortsLeaveOutABalancesPort) {
    const PortNamesResponder previous = SetPortNamesResponder([] {
        return std::vector<std::wstring>{L"/dev/ttyS0", L"/dev/ttyUSB1 Scout Pro Balance Source",
                                         L"/dev/ttyUSB2"};
    });
    std::vector<std::wstring> names{L"stale"};
    std::vector<int32_t> kinds;
    GKDXTessaroSource::GetUnusedPorts(true, &names, &kinds);
    SetPortNamesResponder(previous);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"/dev/ttyS0", L"/dev/ttyUSB2"}));
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 0}));
}

TEST_F(TessaroSourceChannelsTest, TheRemoteSetUpTexts) {
    // The battery of the held status record; without one it reads very low.
    EXPECT_EQ(fSource->GetBatteryStatusText(), L"Interface battery: Very low");
    const std::pair<double, const wchar_t*> batteries[] = {
        {0.0, L"Interface battery: OK"},
        {1.0, L"Interface battery: Low"},
        {2.0, L"Interface battery: Very low"},
        {std::numeric_limits<double>::quiet_NaN(), L"Interface battery: Very low"}};
    for (const auto& [battery, text] : batteries) {
        std::vector<double> status(17, 0.0);
        status[2] = battery;
        ASSERT_TRUE(fSource->SetLastStatusRecord(status));
        EXPECT_EQ(fSource->GetBatteryStatusText(), text) << battery;
    }
    EXPECT_EQ(fDevice->GetAllWritten(), "") << "no status is asked for";

    EXPECT_EQ(fSource->GetSensorCurrentRequirementsText(), L"");
    EXPECT_EQ(fSource->GetWarmupTimeText(), L"");
    AddSensor(L"CO2", 1);
    if (fBrain.GetSensorPtrVector(GKDXBrain::kSensorsRemoteSupported, fSource->GetID()).empty())
        GTEST_SKIP() << "the catalogue's CO2 sensor does not log remotely";
    EXPECT_EQ(fSource->GetSensorCurrentRequirementsText(), L"The sensors draw 70.0 mA on average.");
    EXPECT_EQ(fSource->GetWarmupTimeText(), L"Let the sensors warm up for 90 s before collecting.");
}

TEST_F(TessaroSourceChannelsTest, OlderFirmwareRefusesPollingOfTheListedSensors) {
    StReplaceKeyText allowed(L"IDSX_SENSOR_POLLING_ALLOWED", L"1");
    StReplaceKeyText oldest(L"IDSX_MIN_TESSARO_OS_VERSION_FOR_SENSOR_POLLING", L"6.5");
    StReplaceKeyText refused(L"IDSX_SENSOR_POLLING_BAD_SENSOR1", L"RMS");
    OpenSource(GPortRef::kPortUSB);
    AddSensor(L"ACC", 1);
    fSource->SetVersion(6.0);
    EXPECT_TRUE(fSource->IsSensorPollingAllowed()) << "no listed sensor";
    AddSensor(L"RMS", 5);
    EXPECT_FALSE(fSource->IsSensorPollingAllowed());
    fSource->SetVersion(6.5);
    EXPECT_TRUE(fSource->IsSensorPollingAllowed()) << "new enough firmware";
    {
        StReplaceKeyText off(L"IDSX_SENSOR_POLLING_ALLOWED", L"0");
        OpenSource(GPortRef::kPortUSB);
        fSource->SetVersion(7.0);
        EXPECT_FALSE(fSource->IsSensorPollingAllowed()) << "polling is off for every source";
    }
}
