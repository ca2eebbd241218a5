// The older interface's source on a true serial line: a pseudo-terminal whose master plays the
// interface at 38400 baud, so that commands and replies cross the real transport.
#include "CatalogueSensor.h"
#include "TessaroPtyPeer.h"
#include "TestSupport.h"
#include "collect/framework/RunThreadTestSupport.h"
#include "support/TestApplication.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXCollectHandlerRT.h"
#include "collect/multichannel/GKDXTessaroRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/multichannel/GTessaroSensorCommands.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"
#include "devices/GTessaroCommon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// While alive, the events the thread handles are counted: those of the thread that made it, and any
// other thread's.
class StEventCount {
public:
    StEventCount()
        : fOwner(std::this_thread::get_id()),
          fPrevious(SetEventPump([this] { ++(std::this_thread::get_id() == fOwner ? fOwn : fElsewhere); })) {}
    ~StEventCount() { SetEventPump(fPrevious); }
    StEventCount(const StEventCount&) = delete;
    StEventCount& operator=(const StEventCount&) = delete;
    int32_t Own() const { return fOwn; }
    int32_t Elsewhere() const { return fElsewhere; }

private:
    std::thread::id fOwner;
    EventPump fPrevious;
    std::atomic<int32_t> fOwn{0};
    std::atomic<int32_t> fElsewhere{0};
};

// A progress window that notes what it was set to and shown, and whether any thread but its maker's
// touched it.
class ThreadNotingProgress : public GProgressMonitor {
public:
    void SetValue(uint32_t value) override {
        Note();
        GProgressMonitor::SetValue(value);
        fSet.push_back(value);
    }
    void OSUpdateMonitor() override {
        Note();
        fShown.push_back(static_cast<uint32_t>(GetValue()));
    }
    std::vector<uint32_t> fSet;
    std::vector<uint32_t> fShown;
    std::atomic<int32_t> fTouchedElsewhere{0};

private:
    void Note() {
        if (std::this_thread::get_id() != fOwner)
            ++fTouchedElsewhere;
    }
    const std::thread::id fOwner = std::this_thread::get_id();
};

class TessaroSerialLineThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        TraceCapture traces;
        ASSERT_TRUE(LoadTextsAndCatalogue());
        AddTimeColumn(fBrain);
        ASSERT_TRUE(fPeer.IsReady());
        fSource =
            static_cast<GKDXTessaroSource*>(fBrain.AddSource(std::make_unique<GKDXTessaroSource>(&fBrain)));
        ASSERT_NE(fSource, nullptr);
        // The source makes its own transport for a serial port: the termios line on the slave.
        const GPortRef port(GPortRef::kPortSerial, fPeer.GetSlavePathWide(), L"serial", 0, 0);
        fSource->InitDevice(port);
        ASSERT_NE(dynamic_cast<GSerialDevice*>(fSource->GetDeviceIO()), nullptr);
        fSource->OpenDevice(port);
        ASSERT_TRUE(fSource->IsDeviceOpen());
    }
    void TearDown() override { DeliverAllPendingMessages(); }

    GKDXSensor* AddSensor(const std::wstring& idName, int32_t channel) {
        GKDXSensor* sensor = fBrain.AddSensor(CatalogueSensor(idName, fSource->GetID(), channel));
        fBrain.AddColumnsForSensor(sensor, false, false, false);
        return sensor;
    }

    TessaroTestClock fClock;
    TessaroPtyPeer fPeer{&fClock};
    TestApplication fApp;
    GKDXBrain fBrain{&fApp};
    GKDXTessaroSource* fSource = nullptr;

    static std::vector<double> GoodStatus() {
        std::vector<double> status(17, 0.0);
        status[0] = 6.0627;
        status[1] = 3;
        status[3] = 8888;
        status[16] = 4711;
        return status;
    }
};

} // namespace

TEST_F(TessaroSerialLineThreadTest, TheLineRunsRawAt38400) {
    EXPECT_EQ(fPeer.GetLineBaudRate(), 38400);
    EXPECT_TRUE(fPeer.IsLineRaw());
}

// A channel reading is asked for and answered across the line, byte for byte.
TEST_F(TessaroSerialLineThreadTest, AChannelReadingCrossesTheLine) {
    AddSensor(L"ACC", 2);
    fPeer.Script().SetChannelReading(2, 2.5);
    double value = 0.0;
    fSource->ReadChannelInputValue(2, &value, 2);
    EXPECT_DOUBLE_EQ(value, 2.5);
    EXPECT_EQ(fPeer.Script().GetWrites(), (std::vector<std::string>{"s{9,2}\r", "s{9,2}\r"}));
}

// The status reply is read whole by one read of its 243 bytes; a reply cut short is handed over at the
// read's time-out, and the next request is answered whole.
TEST_F(TessaroSerialLineThreadTest, TheStatusReplyCrossesTheLineWhole) {
    std::vector<double> status(17, 0.0);
    status[0] = 6.0627;
    status[3] = 8888;
    status[16] = 4711;
    const std::string reply = TessaroPtyPeer::MakeStatusReply(status);
    ASSERT_EQ(reply.size(), 243u);
    fPeer.Script().QueueReply("s{7}\r", reply.substr(0, 100));
    fPeer.Script().SetReply("s{7}\r", reply);

    std::string got(300, '\0');
    int32_t count = 243;
    ASSERT_EQ(fSource->KDXCommandToInterface("s{7}\r", 0), 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(fSource->KDXRawBytesFromInterface(reinterpret_cast<uint8_t*>(got.data()), &count, 243, 300), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_EQ(count, 100);
    count = 243;
    ASSERT_EQ(fSource->KDXCommandToInterface("s{7}\r", 0), 0);
    ASSERT_EQ(fSource->KDXRawBytesFromInterface(reinterpret_cast<uint8_t*>(got.data()), &count, 243, 3000),
              0);
    ASSERT_EQ(count, 243);
    EXPECT_EQ(got.substr(0, 243), reply);
    EXPECT_EQ(fPeer.Script().CountWrites("s{7}\r"), 2u);
}

// The interface unplugged: the master closes. A reading then is no value, it comes back within the
// source's own waits, and the transport reports the loss instead of a reading of 0.
TEST_F(TessaroSerialLineThreadTest, AClosedMasterGivesNoReadingAndNoHang) {
    AddSensor(L"ACC", 1);
    fPeer.Script().SetChannelReading(1, 1.25);
    double value = 0.0;
    fSource->ReadChannelInputValue(1, &value, 1);
    EXPECT_DOUBLE_EQ(value, 1.25);

    fPeer.CloseMaster();
    TraceCapture trace;
    const auto start = std::chrono::steady_clock::now();
    fSource->ReadChannelInputValue(1, &value, 1);
    EXPECT_TRUE(std::isnan(value));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    uint8_t byte = 0;
    int32_t count = 1;
    EXPECT_EQ(fSource->GetDeviceIO()->Read(&byte, &count, 1, 100), -1);
}

// A minute of four-channel records at 0.004 s streams across the serial line into the real-time
// stream: each record the interface sent becomes one list of values, in order, none twice, the line's
// trailing byte passed over.
TEST_F(TessaroSerialLineThreadTest, StreamedRecordsBecomeOneListEachInOrder) {
    std::vector<GKDXSensor*> sensors;
    for (int32_t channel = 1; channel <= 4; ++channel)
        sensors.push_back(AddSensor(L"ACC", channel));
    auto reading = [](uint64_t n, uint32_t channel) {
        return static_cast<uint16_t>((n * 7 + channel * 1000) % 4096);
    };
    fPeer.Script().StreamRecords(0.004, [reading](uint64_t n) {
        std::vector<uint16_t> words;
        for (uint32_t channel = 0; channel < 4; ++channel)
            words.push_back(static_cast<uint16_t>(reading(n, channel) << 4));
        std::vector<uint8_t> record = TessaroPtyPeer::MakeBigEndianRecord(words);
        TessaroPtyPeer::AppendBigEndian32(record, 40);
        record.push_back(0x0A);
        return record;
    });
    GKDXTessaroRTBinaryInputStream stream(fSource);
    stream.ConfigureForSensors(sensors);
    ASSERT_TRUE(stream.HasTrailingByte());
    ASSERT_EQ(stream.GetRecordSize(), 13u);
    stream.Restart();

    uint64_t rows = 0;
    bool inOrder = true;
    auto pull = [&] {
        stream.AppendAvailableBytes();
        while (stream.GetNumRecordsAvailable() > 0) {
            std::vector<double> values;
            stream.ProcessNextRecord(&values);
            bool good = values.size() == 5 && std::fabs(values[4] - 0.004) < 1e-12;
            for (uint32_t channel = 0; good && channel < 4; ++channel)
                good = std::fabs(values[channel] - reading(rows, channel) * 5.0 / 4095.0) < 1e-9;
            if (!good && inOrder) {
                ADD_FAILURE() << "row " << rows << " is not the record sent";
                inOrder = false;
            }
            ++rows;
        }
    };
    ASSERT_EQ(fSource->KDXCommandToInterface("s{4,0,-1}\r", 0), 0);
    ASSERT_TRUE(fPeer.WaitForWrites("s{4,0,-1}\r", 1));
    for (int32_t tick = 0; tick < 2000; ++tick) {
        fClock.Advance(0.03);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        pull();
    }
    ASSERT_EQ(fSource->KDXCommandToInterface("s{4,0,0}\r", 0), 0);
    ASSERT_TRUE(fPeer.WaitForWrites("s{4,0,0}\r", 1));
    const uint64_t sent = fPeer.Script().GetSamplesSent();
    EXPECT_EQ(sent, 15000u);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (rows < sent && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        pull();
    }
    // Nothing streams after binary output went off.
    fClock.Advance(1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    pull();
    EXPECT_EQ(rows, sent);
    EXPECT_TRUE(inOrder);
}

// Connecting asks for the status across the line: value 0 becomes the device version, and the
// connected interface is woken and kept powered.
// A smart sensor's memory read and written across the line: each exchange runs off the calling
// thread, which handles its events meanwhile and alone shows the write's progress; what is read, what
// goes out and the progress are as on any other transport.
TEST_F(TessaroSerialLineThreadTest, ASmartSensorsMemoryCrossesTheLineWhileTheCallerHandlesItsEvents) {
    constexpr int32_t kChannel = 3;
    std::vector<double> memory(kDDSRecordSize);
    for (size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<double>((i * 7) % 256);
    fPeer.Script().SetReply(MakeChannelQueryCommand(kChannel, 0), TessaroTestDevice::MakeReplyBlock({22}));
    fPeer.Script().SetReply(MakeTessaroCommand({110, kChannel, -1}),
                            TessaroTestDevice::MakeReplyBlock(memory));
    fPeer.Script().SetReply(kTessaroStatusRequest, TessaroPtyPeer::MakeStatusReply(GoodStatus()));
    AddSensor(L"ACC", 1);

    DDSRecord read{};
    {
        const StEventCount events;
        EXPECT_EQ(fSource->KDXReadSensorDDSMemoryBlock(kChannel, read, 0), 0);
        EXPECT_GT(events.Own(), 0) << "the read kept the calling thread from its events";
        EXPECT_EQ(events.Elsewhere(), 0) << "a worker handled the calling thread's events";
    }
    for (size_t i = 0; i < read.size(); ++i)
        ASSERT_EQ(read[i], static_cast<uint8_t>(memory[i])) << i;
    // The set-up restored: the sensor on channel 1 set up again after the reset, the status last.
    std::vector<std::string> writes = fPeer.Script().GetWrites();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back(), kTessaroStatusRequest);
    const auto reset = std::find(writes.begin(), writes.end(), MakeTessaroCommand({0}));
    ASSERT_NE(reset, writes.end());
    EXPECT_NE(std::find(reset, writes.end(), MakeTessaroCommand({102, -1})), writes.end());

    fPeer.Script().ClearWrites();
    DDSRecord image{};
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 2 + 1);
    ThreadNotingProgress progress;
    progress.ShowMonitor();
    {
        const StEventCount events;
        EXPECT_EQ(fSource->KDXWriteSensorDDSMemoryBlock(kChannel, image, &progress, 0), 0);
        EXPECT_GT(events.Own(), 0) << "the write kept the calling thread from its events";
        EXPECT_EQ(events.Elsewhere(), 0) << "a worker handled the calling thread's events";
    }
    progress.HideMonitor();
    const std::vector<uint32_t> values = {30, 34, 38, 42, 46, 50, 54, 58, 62, 66, 70, 74, 78, 82, 86, 90, 99};
    EXPECT_EQ(progress.fSet, values);
    EXPECT_EQ(progress.fShown, values);
    EXPECT_EQ(progress.fTouchedElsewhere.load(), 0) << "a worker touched the progress window";
    writes = fPeer.Script().GetWrites();
    for (int32_t block = 0; block < 16; ++block)
        EXPECT_EQ(std::count(writes.begin(), writes.end(),
                             MakeSensorMemoryBlockCommand(kChannel, block, image.data(), image.size())),
                  1)
            << "block " << block;
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back(), kTessaroStatusRequest) << "the set-up is restored";
}

// Logged data cleared whose restored set-up's status says to ask again: the question is asked on the
// clearing's own worker, and the calling thread alone handles its events meanwhile.
TEST_F(TessaroSerialLineThreadTest, ClearedDataAskedAboutAgainOnTheClearingsWorker) {
    std::vector<double> askAgain = GoodStatus();
    askAgain[13] = 3;
    fPeer.Script().SetReply(kTessaroDataListCountQuery,
                            TessaroTestDevice::MakeReplyBlock({0, 0, 0, 0, 0, 0, 0, 0}));
    fPeer.Script().QueueReply(kTessaroStatusRequest, TessaroPtyPeer::MakeStatusReply(askAgain));
    fPeer.Script().SetReply(kTessaroStatusRequest, TessaroPtyPeer::MakeStatusReply(GoodStatus()));
    fSource->SetRemoteDataAnswer(true, true);
    {
        const StEventCount events;
        fSource->ClearRemoteData();
        EXPECT_GT(events.Own(), 0) << "the clearing kept the calling thread from its events";
        EXPECT_EQ(events.Elsewhere(), 0) << "a worker handled the calling thread's events";
    }
    const std::vector<std::string> writes = fPeer.Script().GetWrites();
    const auto firstStatus = std::find(writes.begin(), writes.end(), kTessaroStatusRequest);
    ASSERT_NE(firstStatus, writes.end());
    EXPECT_NE(std::find(firstStatus, writes.end(), "s{6,0}\r"), writes.end())
        << "the interface was asked again";
    EXPECT_EQ(writes.back(), kTessaroStatusRequest);
    EXPECT_FALSE(fSource->HasRemoteData()) << "the answer of the second status";
}

// Every channel identified across the line: on the thread that made the source the reply is waited
// for off it, which alone handles its events meanwhile; on another thread (a collect handler's worker)
// it is asked there, and nothing handles events, with the sensors' set-ups copied as the worker started
// (a worker never reads the brain). Either way the channels are named alike and the sensor is set up
// again after the query.
TEST_F(TessaroSerialLineThreadTest, TheChannelsAreIdentifiedOffTheCallingThreadAndInPlaceOnAWorker) {
    const std::string query = MakeAutoIDQueryCommand(0);
    fPeer.Script().SetReply(query, TessaroTestDevice::MakeReplyBlock({0, 0, 22, 0, 0, 0}));
    const std::string setup = MakeSetupCommandForSensor(AddSensor(L"TMP", 1), false);
    ASSERT_FALSE(setup.empty());
    const auto identify = [&](std::vector<SAutoIDValue>* values) {
        fPeer.Script().ClearWrites();
        fSource->AutoIDAllChannels(values);
    };
    const auto expectNamed = [&](const std::vector<SAutoIDValue>& values, const char* where) {
        SCOPED_TRACE(where);
        ASSERT_EQ(values.size(), 6u);
        EXPECT_EQ(values[2].m_autoID, 22);
        EXPECT_FALSE(values[2].m_sensorIDName.empty());
        EXPECT_TRUE(values[0].m_sensorIDName.empty());
        const std::vector<std::string> writes = fPeer.Script().GetWrites();
        const auto asked = std::find(writes.begin(), writes.end(), query);
        ASSERT_NE(asked, writes.end());
        EXPECT_NE(std::find(asked, writes.end(), setup), writes.end()) << "the sensor set up again";
    };

    std::vector<SAutoIDValue> here;
    {
        const StEventCount events;
        identify(&here);
        EXPECT_GT(events.Own(), 0) << "the query kept the calling thread from its events";
        EXPECT_EQ(events.Elsewhere(), 0) << "a worker handled the calling thread's events";
    }
    expectNamed(here, "on the thread that made the source");

    std::vector<SAutoIDValue> there;
    {
        const StEventCount events;
        // As the source's handler starts its worker.
        fSource->NoteRetrievalStarting();
        std::thread worker([&] { identify(&there); });
        worker.join();
        EXPECT_EQ(events.Own(), 0);
        EXPECT_EQ(events.Elsewhere(), 0) << "the worker handled events, as only the GUI thread may";
    }
    expectNamed(there, "on a worker");
}

// Zeroing across the line: the readings are taken off the calling thread, which alone handles its
// events meanwhile; each sensor is zeroed at the mean of its readings.
TEST_F(TessaroSerialLineThreadTest, ZeroingReadsOffTheCallingThreadAndZeroesAtTheMean) {
    GKDXSensor* first = AddSensor(L"ACC", 1);
    GKDXSensor* second = AddSensor(L"ACC", 2);
    fPeer.Script().SetChannelReading(1, 2.0);
    fPeer.Script().SetChannelReading(2, 1.25);
    StReplaceKeyText rounds(L"IDSX_AVERAGE_9_COMMANDS_ZERO", L"3");
    {
        const StEventCount events;
        EXPECT_EQ(fSource->KDXZeroSensors({1, 2}), 2);
        EXPECT_GT(events.Own(), 0) << "the readings kept the calling thread from its events";
        EXPECT_EQ(events.Elsewhere(), 0) << "a worker handled the calling thread's events";
    }
    EXPECT_EQ(fPeer.Script().CountWrites(MakeReadChannelCommand(1)), 3u);
    EXPECT_EQ(fPeer.Script().CountWrites(MakeReadChannelCommand(2)), 3u);
    EXPECT_NEAR(first->CalibrateValue(2.0), 0.0, 1e-9);
    EXPECT_NEAR(second->CalibrateValue(1.25), 0.0, 1e-9);
}

TEST_F(TessaroSerialLineThreadTest, TheConnectionTestTakesTheVersionFromTheStatus) {
    fPeer.Script().SetReply("s{7}\r", TessaroPtyPeer::MakeStatusReply(GoodStatus()));
    ASSERT_EQ(fBrain.ConnectKDXSource(fSource->GetID()), 0);
    EXPECT_DOUBLE_EQ(fSource->GetVersionNumber(), 6.0627);
    EXPECT_DOUBLE_EQ(fSource->GetLastStatusValue(16), 4711.0);
    ASSERT_TRUE(fPeer.WaitForWrites("s{102,-1}\r", 1));
    const std::vector<std::string> writes = fPeer.Script().GetWrites();
    const auto status = std::find(writes.begin(), writes.end(), "s{7}\r");
    ASSERT_NE(status, writes.end());
    EXPECT_NE(std::find(status, writes.end(), "s\r"), writes.end());
}

// A status reply cut short by the line is asked for once more; the second, whole reply is the record.
TEST_F(TessaroSerialLineThreadTest, AShortFirstStatusReplyGivesOneRetry) {
    const std::string reply = TessaroPtyPeer::MakeStatusReply(GoodStatus());
    fPeer.Script().QueueReply("s{7}\r", reply.substr(0, 100));
    fPeer.Script().SetReply("s{7}\r", reply);
    TraceCapture traces;
    EXPECT_TRUE(fSource->GetStatus());
    EXPECT_EQ(fPeer.Script().CountWrites("s{7}\r"), 2u);
    EXPECT_NE(traces.Text().find(L"Sending another GetStatus"), std::wstring::npos);
    EXPECT_DOUBLE_EQ(fSource->GetLastStatusValue(0), 6.0627);
}

// A record that is not the interface's status is refused whole: no value is kept from it.
TEST_F(TessaroSerialLineThreadTest, AStatusOfTheWrongShapeIsBadStatus) {
    std::vector<double> sixteen = GoodStatus();
    sixteen.pop_back();
    std::vector<double> wrongMarker = GoodStatus();
    wrongMarker[3] = 8887;
    for (const auto& values : {sixteen, wrongMarker}) {
        fSource->SetLastStatusRecord(GoodStatus());
        fPeer.Script().SetReply("s{7}\r", TessaroPtyPeer::MakeStatusReply(values));
        TraceCapture traces;
        EXPECT_FALSE(fSource->GetStatus()) << values.size();
        EXPECT_NE(traces.Text().find(L"Bad Status"), std::wstring::npos);
        EXPECT_TRUE(std::isnan(fSource->GetLastStatusValue(0)));
        EXPECT_EQ(fSource->KDXTestConnection(), -1);
    }
}

// Auto-ID across the line: six numbers name the six channels; five say nothing about any of them.
TEST_F(TessaroSerialLineThreadTest, AnAutoIDReplyOfFiveNumbersEmptiesTheList) {
    std::vector<SAutoIDValue> values;
    fPeer.Script().SetReply("s{80,0}\r", TessaroTestDevice::MakeReplyBlock({0, 0, 0, 0, 0, 0}));
    fSource->AutoIDAllChannels(&values);
    EXPECT_EQ(values.size(), 6u);
    fPeer.Script().SetReply("s{80,0}\r", TessaroTestDevice::MakeReplyBlock({0, 0, 0, 0, 0}));
    fSource->AutoIDAllChannels(&values);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(fPeer.Script().CountWrites("s{80,0}\r"), 2u);
}

// Live readouts asked for again while they run (each new device's connection asks every source):
// the running worker keeps its line, and the request touches neither the line nor the readings, so
// nothing waits for the worker's device lock.
TEST_F(TessaroSerialLineThreadTest, StartingLiveReadoutsAgainLeavesTheRunningWorkerItsLine) {
    AddSensor(L"TMP", 1);
    fPeer.Script().SetChannelReading(1, 1.5);
    fSource->KDXCreateCollectHandler();
    ASSERT_EQ(fSource->KDXStartLiveReadouts(), 1);
    ASSERT_TRUE(fPeer.WaitForWrites("s{9,1}\r", 1));
    for (int32_t again = 0; again < 3; ++again) {
        TraceCapture traces;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(fSource->KDXStartLiveReadouts(), 1);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
        EXPECT_EQ(traces.Text().find(L"without the device lock"), std::wstring::npos)
            << WideToUTF8String(traces.Text());
    }
    EXPECT_TRUE(fSource->AreLiveReadoutsOn());
    const size_t reads = fPeer.Script().CountWrites("s{9,1}\r");
    EXPECT_TRUE(fPeer.WaitForWrites("s{9,1}\r", reads + 1));
    fSource->KDXStopLiveReadouts();
    EXPECT_FALSE(fSource->AreLiveReadoutsOn());
}

// The source going away puts the interface into power saving before its line closes.
TEST_F(TessaroSerialLineThreadTest, DeletingTheDeviceSendsThePowerSavingCommand) {
    fSource->DeleteDevice();
    EXPECT_EQ(fSource->GetDeviceIO(), nullptr);
    EXPECT_TRUE(fPeer.WaitForWrites("s{102,0}\r", 1));
}

// The interface unplugged in the middle of a real-time run on the serial line: every row that crossed
// the line before stays in order, the source is reported not answering, let go once with one notice,
// and the brain goes on without it.
TEST_F(TessaroSerialLineThreadTest, ClosingTheLineMidRunKeepsTheRowsAndLetsTheSourceGoOnce) {
    std::vector<GKDXSensor*> sensors = {AddSensor(L"DVP", 1), AddSensor(L"DVP", 2)};
    fSource->DeleteCollectHandlers();
    fSource->KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerRT>(fSource));
    // Sample n: its number's low and high 12 bits, the increment in 0.1 ms ticks, the line's extra byte.
    fPeer.Script().StreamRecords(0.004, [](uint64_t n) {
        std::vector<uint8_t> record = TessaroPtyPeer::MakeBigEndianRecord(
            {static_cast<uint16_t>((n % 4096) << 4), static_cast<uint16_t>((n / 4096 % 4096) << 4)});
        TessaroPtyPeer::AppendBigEndian32(record, 40);
        record.push_back(0x0A);
        return record;
    });
    // The sensors go with their source; their columns stay. What each 12-bit reading becomes is kept
    // from them first.
    std::vector<uint32_t> columnIDs;
    std::vector<std::vector<double>> calibrated;
    for (GKDXSensor* sensor : sensors) {
        columnIDs.push_back(sensor->GetColumnIDs().front());
        calibrated.emplace_back();
        for (uint32_t reading = 0; reading < 4096; ++reading)
            calibrated.back().push_back(sensor->CalibrateValue(reading * 5.0 / 4095.0));
    }
    // The rows, each checked to be sample number row: false from the first that is not.
    auto rowsInOrder = [&](size_t* rows) {
        std::vector<std::vector<double>> columns;
        for (uint32_t id : columnIDs)
            columns.push_back(ColumnValues(fBrain, id));
        *rows = std::min(columns[0].size(), columns[1].size());
        for (size_t r = 0; r < *rows; ++r)
            if (std::fabs(columns[0][r] - calibrated[0][r % 4096]) > 1e-9 ||
                std::fabs(columns[1][r] - calibrated[1][r / 4096 % 4096]) > 1e-9) {
                ADD_FAILURE() << "row " << r << " is not the sample sent";
                return false;
            }
        return true;
    };
    auto rowCount = [&] {
        size_t rows = 0;
        rowsInOrder(&rows);
        return rows;
    };
    const uint32_t sourceID = fSource->GetID();
    const std::wstring description = fSource->GetSourceDescription(false);
    SetTimeBasedRun(fBrain, 0.004, 20.0);
    StScriptMessageBoxes boxes;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    CollectTicks(
        fBrain, [&] { fClock.Advance(0.1); }, 20, [&](int32_t) { return rowCount() < 500; }, 2, false);
    ASSERT_TRUE(fBrain.IsCollecting());
    const size_t before = rowCount();
    ASSERT_GE(before, 500u);

    fPeer.CloseMaster();
    CollectTicks(
        fBrain, [&] { fClock.Advance(0.1); }, 10, [&](int32_t) { return IsOnline(fBrain, sourceID); }, 2,
        false);
    // The run notices the line's end itself: the source goes offline while the run would still go.
    EXPECT_FALSE(IsOnline(fBrain, sourceID));
    EXPECT_LT(fClock.Seconds(), 20.0);
    if (fBrain.IsCollecting())
        fBrain.StopCollection();
    DeliverAllPendingMessages();
    EXPECT_FALSE(fBrain.IsCollecting());
    ExpectKeptOfflineWithNotice(fBrain, sourceID, boxes, description, "the line closed mid-run");
    size_t kept = 0;
    EXPECT_TRUE(rowsInOrder(&kept));
    EXPECT_GE(kept, before);
    // The brain goes on: another run can be set up and refused cleanly without the interface.
    EXPECT_TRUE(fBrain.GetLiveSourceIDs(kTypeSourceKDXTessaro).empty());
}
