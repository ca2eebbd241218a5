// The stand-in's per-channel device calls: numbered samples by the clock on the enabled channels,
// scripted events, commands with their replies and refusals, the audio service beside the device, and
// devices that fall silent or vanish part-way through a read.
#include "devices/standin/QuinIO.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace {

// Drives one scripted device through the calls that take its handle and checks what comes back.
// The fixture resets the library, puts fNow in place of its clock and opens the device, so a test
// moves time by assigning fNow and none has to sleep. Scripting calls name the device and set up
// samples, events and refusals; device calls then show the effect. Commands are answered from a
// queue in the order sent, which is why the Command helper takes a reply after each send. Samples
// count from the latest start command, and a read removes what it returns.
const char* const kName = "Handheld 1";

class QuinIODeviceCallTest : public ::testing::Test {
protected:
    // The order matters: the reset clears what an earlier test scripted, and the device has to be
    // added before it can be opened by name.
    void SetUp() override {
        QuinIOStandIn_Reset();
        fLibrary = QuinIO_Init();
        // The clock reads fNow through this, so the library must not use it once the fixture is
        // gone. TearDown resets the library while fNow still exists.
        QuinIOStandIn_SetClock([this] { return fNow.load(); });
        QuinIOStandIn_AddMeasuringDevice(kName, 1, nullptr);
        ASSERT_EQ(QuinIO_OpenDevice(fLibrary, kName, &fDevice), 0);
    }
    void TearDown() override {
        QuinIOStandIn_Reset();
        QuinIO_Uninit(fLibrary);
    }
    // Sends a command that must be accepted and takes its reply, so that the next reply read
    // belongs to the next command. A failed ASSERT leaves this helper but not the test that called
    // it. Tests of refusals call the library directly instead.
    void Command(QuinIODeviceHandle device, uint8_t command, std::vector<uint8_t> params = {}) {
        ASSERT_EQ(QuinIO_Device_SendCmd(device, command, params.data(), int32_t(params.size())), 0);
        uint8_t reply[8];
        int32_t bytes = int32_t(sizeof reply);
        ASSERT_EQ(QuinIO_Device_GetNextResponse(device, reply, &bytes, 100), 0);
    }
    // Reads up to max of the channel: values, then times.
    std::vector<int64_t> Read(QuinIODeviceHandle device, int32_t channel, int32_t max,
                              std::vector<int32_t>* values) {
        // Both arrays are filled to max first, because the library writes through raw pointers,
        // and are then cut to the count it reports. A caller may ask for more than is waiting and
        // gets just what came.
        values->assign(size_t(max), -1);
        std::vector<int64_t> times(size_t(max), -1);
        int32_t count = -1;
        EXPECT_EQ(QuinIO_Device_ReadMeasurements(device, channel, values->data(), times.data(), max, &count),
                  0);
        values->resize(size_t(count));
        times.resize(size_t(count));
        return times;
    }

    QuinIOHandle fLibrary = 0;
    QuinIODeviceHandle fDevice = 0;
    // Starting at 100 keeps the clock apart from sample times: a run started at clock 100 still
    // gives its first sample the time 0.
    std::atomic<double> fNow{100.0};
};

} // namespace

TEST_F(QuinIODeviceCallTest, SamplesComeByTheClockOnTheEnabledChannelsFromEachStart) {
    QuinIOStandIn_SetChannelSamples(kName, kQuinIOStandInMainService, 1,
                                    [](int64_t s) { return int32_t(s * 3); });
    QuinIOStandIn_SetChannelSamples(kName, kQuinIOStandInMainService, 2,
                                    [](int64_t s) { return int32_t(s); });
    ASSERT_EQ(QuinIO_Device_SetMeasurementPeriod(fDevice, -1, 0.01, 1000), 0);
    // The mask is four bytes with the low byte first, one bit to a channel number. 0x02 is bit 1,
    // so channel 1 is on and channel 2 stays off although it has samples scripted.
    Command(fDevice, kQuinIOCmdEnableChannels, {0x02, 0, 0, 0});
    EXPECT_EQ(QuinIO_Device_GetNumMeasurementsAvailable(fDevice, 1), 0) << "nothing before the start";
    Command(fDevice, kQuinIOCmdStartMeasurements);
    EXPECT_EQ(QuinIO_Device_SetMeasurementPeriod(fDevice, -1, 0.02, 1000), kQuinIOErrorBadPeriod)
        << "no new period while measuring";
    // At 0.035 seconds samples 0 to 3 are due, at 0, 0.01, 0.02 and 0.03. The moment lies between
    // two due times, so rounding in the sum can't change the count.
    fNow = fNow + 0.035;
    EXPECT_EQ(QuinIO_Device_GetNumMeasurementsAvailable(fDevice, 1), 4);
    EXPECT_EQ(QuinIO_Device_GetNumMeasurementsAvailable(fDevice, 2), 0) << "channel 2 is not enabled";
    std::vector<int32_t> values;
    // Times come in microseconds from the start: sample 2 at 0.02 seconds reads 20000. Sample 3
    // stays waiting and is the one counted after the stop.
    EXPECT_EQ(Read(fDevice, 1, 3, &values), (std::vector<int64_t>{0, 10000, 20000}));
    EXPECT_EQ(values, (std::vector<int32_t>{0, 3, 6}));
    // A stop keeps what came due; a start numbers from 0 again.
    Command(fDevice, kQuinIOCmdStopMeasurements);
    fNow = fNow + 1.0;
    EXPECT_EQ(QuinIO_Device_GetNumMeasurementsAvailable(fDevice, 1), 1);
    Command(fDevice, kQuinIOCmdStartMeasurements);
    Read(fDevice, 1, 10, &values);
    // Sample 3, with the value 9, was still waiting before this start. It is gone, and the new
    // sample 0 is due at once.
    EXPECT_EQ(values, (std::vector<int32_t>{0}));
    // Clearing drops what waits, the scripted events too.
    QuinIOStandIn_AddEvents(kName, kQuinIOStandInMainService, 1, {{1, 5}});
    fNow = fNow + 0.02;
    ASSERT_EQ(QuinIO_Device_ClearMeasurements(fDevice), 0);
    EXPECT_EQ(QuinIO_Device_GetNumMeasurementsAvailable(fDevice, 1), 0);
}

TEST_F(QuinIODeviceCallTest, CommandsAreAnsweredInOrderOrRefused) {
    QuinIOStandIn_SetCommandReply(kName, kQuinIOStandInMainService, kQuinIOCmdBatteryStatus, {7, 8, 9});
    QuinIOStandIn_SetCommandRefused(kName, kQuinIOStandInMainService, kQuinIOCmdStopMeasurements, true);
    const uint8_t shortMask[2] = {1, 0};
    // All three sends succeed, the refused ones too. A refusal shows up when its response is
    // taken, not when the command is sent.
    ASSERT_EQ(QuinIO_Device_SendCmd(fDevice, kQuinIOCmdBatteryStatus, nullptr, 0), 0);
    ASSERT_EQ(QuinIO_Device_SendCmd(fDevice, kQuinIOCmdStopMeasurements, nullptr, 0), 0);
    ASSERT_EQ(QuinIO_Device_SendCmd(fDevice, kQuinIOCmdEnableChannels, shortMask, 2), 0);
    uint8_t reply[2] = {};
    int32_t bytes = 2;
    EXPECT_EQ(QuinIO_Device_GetNextResponse(fDevice, reply, &bytes, 100), 0);
    EXPECT_EQ(bytes, 2) << "a longer reply is cut to the buffer";
    EXPECT_EQ(reply[1], 8);
    // The first refusal is the scripted one; the second comes from a channel mask of two bytes
    // where four are needed. The third call finds no reply left.
    const int32_t expected[] = {kQuinIOErrorRefused, kQuinIOErrorRefused, kQuinIOErrorNoAnswer};
    for (const int32_t answer : expected) {
        // The length goes in as the buffer's size and comes back as the reply's, so it is set
        // again before each call.
        bytes = 2;
        EXPECT_EQ(QuinIO_Device_GetNextResponse(fDevice, reply, &bytes, 100), answer);
    }
    // Refused commands are recorded as well, with their parameters just as they were sent.
    const auto sent = QuinIOStandIn_SentCommands(kName, kQuinIOStandInMainService);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].params, (std::vector<uint8_t>{1, 0}));
}

TEST_F(QuinIODeviceCallTest, TheAudioServiceHasItsOwnChannelsAndClosesWithTheDevice) {
    QuinIODeviceHandle audio = 0;
    ASSERT_EQ(QuinIO_Device_OpenAudioService(fDevice, &audio), 0);
    // Channel 1 exists in both services, and the events go to the audio one alone. They can be
    // read with no start command and no enabled channel.
    QuinIOStandIn_AddEvents(kName, kQuinIOStandInAudioService, 1, {{4, 0}, {5, 0}});
    EXPECT_EQ(QuinIO_Device_GetNumMeasurementsAvailable(audio, 1), 2);
    EXPECT_EQ(QuinIO_Device_GetNumMeasurementsAvailable(fDevice, 1), 0);
    ASSERT_EQ(QuinIO_Device_SetMeasurementPeriod(audio, -1, kQuinIOStandInShortestPeriod, 1000), 0);
    EXPECT_EQ(QuinIOStandIn_GetPeriod(kName, kQuinIOStandInAudioService), kQuinIOStandInShortestPeriod);
    // The shortest period itself is accepted just above, so the limit is inclusive; half of it is
    // refused.
    EXPECT_EQ(QuinIO_Device_SetMeasurementPeriod(audio, -1, kQuinIOStandInShortestPeriod / 2, 1000),
              kQuinIOErrorBadPeriod);
    // Closing the main handle is enough to end the audio handle, which was not closed itself.
    ASSERT_EQ(QuinIO_CloseDevice(fDevice), 0);
    EXPECT_EQ(QuinIO_Device_GetNumMeasurementsAvailable(audio, 1), kQuinIOErrorNoAnswer);

    QuinIOStandIn_AddMeasuringDevice("Mini 1", 1, nullptr);
    QuinIOStandIn_SetHasAudioService("Mini 1", false);
    QuinIODeviceHandle mini = 0;
    ASSERT_EQ(QuinIO_OpenDevice(fLibrary, "Mini 1", &mini), 0);
    EXPECT_NE(QuinIO_Device_OpenAudioService(mini, &audio), 0);
}

TEST_F(QuinIODeviceCallTest, ADeviceFailsPartWayThroughTheReadThatReachesItsPoint) {
    const struct {
        const char* name;
        bool vanishes;
    } cases[] = {{"falls silent", false}, {"vanishes", true}};
    for (const auto& c : cases) {
        // Each pass needs a fresh device, since the one before ended with a dead one. The reset
        // leaves fLibrary usable but not the old device handle, so fDevice is opened again.
        QuinIOStandIn_Reset();
        QuinIOStandIn_AddMeasuringDevice(kName, 1, nullptr);
        QuinIOStandIn_SetDevices(kQuinIODeviceTypeHandheld, {kName});
        ASSERT_EQ(QuinIO_OpenDevice(fLibrary, kName, &fDevice), 0);
        QuinIOStandIn_AddEvents(kName, kQuinIOStandInMainService, 3,
                                {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
        if (c.vanishes)
            QuinIOStandIn_SetVanishAfterMeasurements(kName, 3);
        else
            QuinIOStandIn_SetSilentAfterMeasurements(kName, 3);
        std::vector<int32_t> values;
        // The failure point is 3 measurements. This read takes 2 and the next asks for 3 but gets
        // 1, and still reports success; the failure shows from the call after it.
        Read(fDevice, 3, 2, &values);
        EXPECT_EQ(values.size(), 2u) << c.name;
        Read(fDevice, 3, 3, &values);
        EXPECT_EQ(values, (std::vector<int32_t>{3})) << c.name << ": the read is cut at the point";
        EXPECT_EQ(QuinIO_Device_GetNumMeasurementsAvailable(fDevice, 3), kQuinIOErrorNoAnswer) << c.name;
        EXPECT_EQ(QuinIO_Device_SendCmd(fDevice, kQuinIOCmdStopMeasurements, nullptr, 0),
                  kQuinIOErrorNoAnswer);
        EXPECT_EQ(QuinIOStandIn_MeasurementsRead(kName), 3) << c.name;
        // This tells the two failures apart. A silent device is still found by a search, while a
        // vanished one is not.
        EXPECT_EQ(QuinIO_SearchForDevices(fLibrary, kQuinIODeviceTypeHandheld, kQuinIOTransportUSB),
                  c.vanishes ? 0 : 1)
            << c.name;
    }
}
