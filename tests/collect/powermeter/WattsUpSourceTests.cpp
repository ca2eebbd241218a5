// The power-meter source: channels and their defaults, identification, the connection test, live
// readings, channel switching on the meter, sample periods, free ports and the factory.
#include "WattsUpFixture.h"
#include "collect/brain/FactoryDataHost.h"
#include "support/StSourceServer.h"

#include "collect/brain/GKDXSourceFactory.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SAutoIDValue.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GSourceServer.h"
#include "devices/GUSBDevices.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

namespace {

// Eleven fields: the model code is at index 3, the memory at 4, the two halves of each version at
// 5 and 6 and at 7 and 8, and the time stamp at 9.
const char* const kVersionReply = "#v,-,8,1,64K,1,3,2,10,200812251330,0;";

// Builds the entry that an identification is expected to list for a channel.
SAutoIDValue Entry(int32_t channel, const wchar_t* name, int32_t autoID) {
    SAutoIDValue value;
    value.m_channel = channel;
    value.m_sensorIDName = name;
    value.m_autoID = autoID;
    return value;
}

// Adds nothing to the line fixture; the separate name gives these tests a suite of their own.
class WattsUpSourceTest : public WattsUpLineTest {};

// A data world with no meter on a line.
class WattsUpSourceChannels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        AddTimeColumn(brain);
    }
    // Must stay ahead of the brain, which is built with its address: members are constructed in
    // this order and destroyed in reverse, so the application outlives the brain.
    TestApplication app;
    GKDXBrain brain{&app};
};
using WattsUpSourcePorts = WattsUpSourceChannels;

} // namespace

TEST_F(WattsUpSourceChannels, DefaultsComeFromTheSettings) {
    {
        // The texts must be replaced before the source is built, since it takes its default
        // channels from them. Just the exact text "on" switches a channel on; "On" and "on " with
        // a trailing space do not.
        StReplaceKeyText watts(L"IDSX_WU_DEFAULT_WATTS", L"on");
        StReplaceKeyText volts(L"IDSX_WU_DEFAULT_VOLTS", L"On");
        StReplaceKeyText amps(L"IDSX_WU_DEFAULT_AMPS", L"off");
        StReplaceKeyText voltAmps(L"IDSX_WU_DEFAULT_VOLTAMPS", L"on ");
        GKDXWattsUpSource source(&brain);
        EXPECT_TRUE(source.IsChannelActive(1));
        EXPECT_FALSE(source.IsChannelActive(2));
        EXPECT_FALSE(source.IsChannelActive(3));
        EXPECT_FALSE(source.IsChannelActive(4));
        std::vector<SAutoIDValue> values;
        // This lists the active channels alone, whereas the full identification below lists all
        // four. Both replace what the vector held: channel 1 appears once after the second call,
        // not twice.
        source.AutoIDAllChannels(&values);
        EXPECT_EQ(values, (std::vector<SAutoIDValue>{Entry(1, L"WU_W", 300)}));
        source.FullIdentifyAllChannels(&values);
        EXPECT_EQ(values, (std::vector<SAutoIDValue>{Entry(1, L"WU_W", 300), Entry(2, L"WU_V", 301),
                                                     Entry(3, L"WU_A", 302), Entry(4, L"WU_VA", 317)}));
        EXPECT_EQ(source.GetInfoText(), GetStringByKey(L"IDSX_WU_NO_DEVICE_CONNECTED_INFO_TXT"));
        EXPECT_TRUE(source.GetModelName().empty());
        // A new source has sent no selection to a meter yet, so one is pending and none is
        // confirmed.
        EXPECT_TRUE(source.IsSelectionPending());
        EXPECT_FALSE(source.IsSelectionConfirmed());
    }
}

TEST_F(WattsUpSourceChannels, IdentityOfEachChannel) {
    GKDXWattsUpSource source(&brain);
    struct Case {
        int32_t channel;
        int32_t autoID;
        const wchar_t* name;
    } cases[] = {{1, 300, L"WU_W"}, {2, 301, L"WU_V"}, {3, 302, L"WU_A"}, {4, 317, L"WU_VA"}};
    for (const Case& c : cases) {
        int32_t autoID = -1;
        EXPECT_TRUE(source.QueryChannelForID(c.channel, &autoID));
        EXPECT_EQ(autoID, c.autoID);
        EXPECT_EQ(GKDXWattsUpSource::GetSensorIDNameFromChannelIndex(c.channel), c.name);
        EXPECT_TRUE(source.IsBuiltInSensorChannel(c.channel));
    }
    // The query succeeds even for a channel that does not exist, but leaves the caller's variable
    // alone, so its result does not tell whether an ID was written.
    int32_t untouched = 42;
    EXPECT_TRUE(source.QueryChannelForID(5, &untouched));
    EXPECT_EQ(untouched, 42);
    EXPECT_FALSE(source.HasNoBuiltInSensor());
    // Begins recording after the query for channel 5, so that just the calls in the loop are
    // counted.
    StRecordAssertions assertions;
    for (int32_t channel : {0, 5, -1}) {
        EXPECT_TRUE(GKDXWattsUpSource::GetSensorIDNameFromChannelIndex(channel).empty());
        EXPECT_FALSE(source.IsChannelActive(channel));
        EXPECT_FALSE(source.ActivateChannel(channel, false));
    }
    // Three channels outside 1 to 4, with three calls for each, make nine.
    EXPECT_EQ(assertions.Count(), 9u);
}

TEST_F(WattsUpSourceChannels, RealSamplePeriodIsWholeSecondsAtLeastOne) {
    GKDXWattsUpSource source(&brain);
    // The meter's interval is a whole number of seconds: 2.5 becomes 3 and 0.2 becomes 1. Zero,
    // negative and NaN periods also give 1, and a huge one stops at the largest int32_t instead of
    // overflowing.
    struct Case {
        double deltaT;
        double period;
    } cases[] = {{0.2, 1},
                 {2.5, 3},
                 {1.0, 1},
                 {3.0, 3},
                 {0.0, 1},
                 {-4.0, 1},
                 {std::numeric_limits<double>::quiet_NaN(), 1},
                 {1e12, std::numeric_limits<int32_t>::max()}};
    for (const Case& c : cases) {
        GCollectionRecord record;
        record.m_deltaT = c.deltaT;
        EXPECT_EQ(source.GetRealSamplePeriod(record), c.period) << c.deltaT;
    }
    EXPECT_EQ(source.GetShortestSamplePeriod(10.0, true, false), 1.0);
    EXPECT_EQ(source.GetSynchronizationDelay(), 0u);
}

TEST_F(WattsUpSourceChannels, TheFactoryMakesTheMeterAndItsElement) {
    // The factory returns a plain pointer that the caller owns, so it goes into a unique_ptr at
    // once.
    std::unique_ptr<GDataSource> made(CreateKDXSourceOfType(kTypeSourceKDXWattsUp, &brain));
    auto* meter = dynamic_cast<GKDXWattsUpSource*>(made.get());
    ASSERT_NE(meter, nullptr);
    // Written as a number so that a change to the type constant is noticed here.
    EXPECT_EQ(meter->GetType(), 46);
    EXPECT_TRUE(IsKDXSourceTypeCreatable(kTypeSourceKDXWattsUp));
    std::wostringstream out;
    meter->WriteToXKDXStream(out);
    EXPECT_NE(out.str().find(L"KDXWattsUpSource"), std::wstring::npos);
}

TEST_F(WattsUpSourcePorts, FreeMetersAreListed) {
    const std::vector<std::wstring> ports = {L"/dev/ttyUSB0", L"/dev/ttyUSB1", L"/dev/ttyUSB2"};
    // The test supplies its own port list and keeps the previous responder to put back at the end.
    PortNamesResponder previous = SetPortNamesResponder([ports] { return ports; });
    // A port counts as a power meter by what was remembered for it. The balance on ttyUSB1 is
    // there to be left out.
    RememberUSBSerialDevice(L"/dev/ttyUSB0", kUSBSerialPowerMeter);
    RememberUSBSerialDevice(L"/dev/ttyUSB1", kUSBSerialBalance);
    RememberUSBSerialDevice(L"/dev/ttyUSB2", kUSBSerialPowerMeter);
    std::vector<std::wstring> names;
    std::vector<int32_t> kinds;
    GKDXWattsUpSource::GetUnusedPorts(false, &names, &kinds);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"/dev/ttyUSB0", L"/dev/ttyUSB2"}));
    // With true, each free port is listed under the type's display name instead of its path, so
    // two meters give the same name twice. The lists are refilled on each call, not appended to.
    GKDXWattsUpSource::GetUnusedPorts(true, &names, &kinds);
    const std::wstring typeName = GetStringByKey(L"IDSX_TYPE_NAME_SOURCE_KDX_WATTSUP");
    EXPECT_EQ(names, (std::vector<std::wstring>{typeName, typeName}));
    EXPECT_EQ(kinds, (std::vector<int32_t>{16, 16}));
    // A meter a source uses is not free.
    auto* used =
        static_cast<GKDXWattsUpSource*>(brain.AddSource(std::make_unique<GKDXWattsUpSource>(&brain)));
    // Giving a source of the brain this port is enough to make it count as used; no device is
    // opened.
    used->SetPortRef(GPortRef(GPortRef::kPortUSB, L"/dev/ttyUSB0", L"/dev/ttyUSB0", 0x403, 0x6001));
    // The kinds are optional; null skips them.
    GKDXWattsUpSource::GetUnusedPorts(false, &names, nullptr);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"/dev/ttyUSB2"}));
    // The remembered kinds and the responder are set through free functions, not through the
    // fixture, so the test must undo them itself or later tests would see them.
    for (const std::wstring& port : ports)
        RememberUSBSerialDevice(port, kUSBSerialUnknown);
    SetPortNamesResponder(previous);
}

// ---- Connection test.

TEST_F(WattsUpSourceTest, TheVersionReplyDescribesTheMeter) {
    // A short pattern holding every marker under test, so that the expected text does not depend
    // on the wording of the real description.
    StReplaceKeyText desc(L"IDSX_WU_DESC", L"[%MODEL%|%MEM%|%HW%|%FW%|%STAMP%]");
    fPeer.SetReply("#V,R,0;", kVersionReply);
    ASSERT_EQ(fSource->KDXTestConnection(), 0);
    EXPECT_EQ(fSource->GetModelName(), GetStringByKey(L"IDSX_WU_MODEL_PRO"));
    EXPECT_EQ(fSource->GetMemoryText(), L"64K");
    EXPECT_EQ(fSource->GetInfoText(),
              L"[" + GetStringByKey(L"IDSX_WU_MODEL_PRO") + L"|64K|1.3|2.10|2008-12-25-13:30]");
    // The number comes from the %HW% pair, 1 and 3, not from the %FW% pair, 2 and 10.
    EXPECT_DOUBLE_EQ(fSource->GetVersionNumber(), 1.3);
    EXPECT_EQ(fPeer.GetReceived(), "#V,R,0;\n\r");
}

TEST_F(WattsUpSourceTest, AnUnknownModelOrAShortStampStillDescribesTheMeter) {
    StReplaceKeyText desc(L"IDSX_WU_DESC", L"[%MODEL%|%STAMP%]");
    // Model code 7 has no name, and the stamp has just its year. Both leave gaps in the text,
    // "2008" becoming "2008---:", yet the connection test passes.
    fPeer.SetReply("#V,R,0;", "#v,-,8,7,64K,1,3,2,10,2008,0;");
    ASSERT_EQ(fSource->KDXTestConnection(), 0);
    EXPECT_TRUE(fSource->GetModelName().empty());
    EXPECT_EQ(fSource->GetInfoText(), L"[|2008---:]");
}

TEST_F(WattsUpSourceTest, AWrongVersionReplyChangesNothing) {
    const char* replies[] = {
        "#v,-,8,1,64K,1,3,2,10,200812251330;",     // 10 fields
        "#v,-,8,1,64K,1,3,2,10,200812251330,0,0;", // 12 fields
        "#u,-,8,1,64K,1,3,2,10,200812251330,0;",   // not a version reply
        "",                                        // no reply
    };
    // Taken before the first attempt, so each failed reply is compared with the untouched state
    // and not with what an earlier one left behind.
    const std::wstring before = fSource->GetInfoText();
    for (const char* reply : replies) {
        fPeer.SetReply("#V,R,0;", reply);
        EXPECT_EQ(fSource->KDXTestConnection(), -1) << reply;
        EXPECT_EQ(fSource->GetInfoText(), before);
        EXPECT_TRUE(fSource->GetModelName().empty());
        // -1 is the version number as long as no valid version reply has been read.
        EXPECT_EQ(fSource->GetVersionNumber(), -1.0);
    }
}

// ---- Live readings.

TEST_F(WattsUpSourceTest, TheFirstLiveQuerySendsTheSelectionAndOneSecond) {
    fSource->ActivateChannel(4, false);
    fSource->KDXStartLiveReadouts();
    // Starting the readouts leaves the selection pending. The first query sends it, followed by
    // the one-second report interval.
    ASSERT_TRUE(fSource->IsSelectionPending());
    double value = 0.0;
    EXPECT_TRUE(fSource->QueryForLiveData(1, &value));
    // A query succeeds although no report has come; NaN stands for the missing value, and false is
    // kept for a source in trouble.
    EXPECT_TRUE(std::isnan(value)); // no reading yet
    ASSERT_TRUE(fPeer.WaitForCommand("#L,W,3,E,0,1;"));
    EXPECT_EQ(fPeer.GetCommands(),
              (std::vector<std::string>{"#C,W,18,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1;", "#L,W,3,E,0,1;"}));
    EXPECT_TRUE(fSource->IsSelectionConfirmed());
    EXPECT_FALSE(fSource->IsSelectionPending());
    // From here on the record must stay empty: later queries read reports but send nothing more.
    fPeer.ClearRecord();
    // Both reports are waiting when the query comes, and the later one wins: 12.5, not 10.
    Send(WattsUpPtyPeer::MakeReport("100", "1200", "500", "_") +
         WattsUpPtyPeer::MakeReport("125", "1203", "1234", "1500"));
    EXPECT_TRUE(fSource->QueryForLiveData(1, &value));
    EXPECT_DOUBLE_EQ(value, 12.5); // the newest reading
    // The same report also supplies the amps, though channel 3 is not among the selected ones. One
    // query reads the input for every channel, so no further report is needed.
    EXPECT_TRUE(fSource->QueryForLiveData(3, &value));
    EXPECT_DOUBLE_EQ(value, 1.234);
    // A NaN in a newer reading replaces the value.
    Send(WattsUpPtyPeer::MakeReport("_", "1203", "1234", "1500"));
    EXPECT_TRUE(fSource->QueryForLiveData(1, &value));
    EXPECT_TRUE(std::isnan(value));
    EXPECT_TRUE(fSource->QueryForLiveData(4, &value));
    EXPECT_DOUBLE_EQ(value, 150.0);
    // Gives a command sent by mistake time to reach the peer; without the pause the check could
    // pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fPeer.GetCommands().empty());
}

TEST_F(WattsUpSourceTest, ASourceNotAnsweringFailsLiveQueries) {
    TraceCapture traces;
    fPeer.CloseMaster();
    // The hang-up is noticed by reading, so one read is needed before the source reports its
    // trouble.
    fSource->ReadMeterInput();
    ASSERT_TRUE(fSource->IsTroubleReported());
    double value = 7.0;
    EXPECT_FALSE(fSource->QueryForLiveData(1, &value));
    // A failed query does not touch the caller's value, not even to set it to NaN.
    EXPECT_EQ(value, 7.0);
}

// ---- Channels on the meter.

TEST_F(WattsUpSourceTest, SwitchingChannelsSendsTheSelection) {
    // Clears channel 1 without writing, so the commands below begin with a selection that has no
    // watts in it.
    fSource->DeactivateChannel(1, false);
    EXPECT_TRUE(fSource->ActivateChannel(2, true));
    // Each switch sends the whole selection, not just the change: this command carries channel 2
    // along with channel 3.
    EXPECT_TRUE(fSource->ActivateChannel(3, true));
    EXPECT_TRUE(fSource->IsSelectionConfirmed());
    // The sensor on channel 2 goes: the meter stops reporting volts.
    fSource->SensorRemovedFromChannel(2);
    EXPECT_FALSE(fSource->IsChannelActive(2));
    // No reply is awaited: the commands are on their way.
    ASSERT_TRUE(fPeer.WaitForCommand("#C,W,18,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0;"));
    EXPECT_EQ(fPeer.GetCommands(),
              (std::vector<std::string>{"#C,W,18,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0;",
                                        "#C,W,18,0,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0;",
                                        "#C,W,18,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0;"}));
    // A selection other than the active channels is written but not confirmed.
    EXPECT_TRUE(fSource->SendChannelSelection(true, true, true, true));
    // Confirmed means that the selection last written equals the active channels. Here all four
    // were written while just channel 3 is active.
    EXPECT_FALSE(fSource->IsSelectionConfirmed());
    ASSERT_TRUE(fPeer.WaitForCommand("#C,W,18,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1;"));
    // Without sending, only the flag changes.
    fPeer.ClearRecord();
    EXPECT_TRUE(fSource->ActivateChannel(4, false));
    EXPECT_TRUE(fSource->IsChannelActive(4));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fPeer.GetCommands().empty());
}

TEST_F(WattsUpSourceTest, AFailedSelectionWriteKeepsTheConfirmedFlag) {
    TraceCapture traces;
    // Matches the active channels, watts alone, and so sets the confirmed flag that the failed
    // write must then leave alone.
    EXPECT_TRUE(fSource->SendChannelSelection(true, false, false, false));
    ASSERT_TRUE(fSource->IsSelectionConfirmed());
    fSource->GetDeviceIO()->Close();
    EXPECT_FALSE(fSource->ActivateChannel(2, true));
    EXPECT_TRUE(fSource->IsChannelActive(2)); // the flag changed all the same
    // The flag changes with a successful write, so it still stands from the first selection.
    EXPECT_TRUE(fSource->IsSelectionConfirmed());
}

TEST_F(WattsUpSourceTest, ActiveChannelsGetTheirSensors) {
    fSource->ActivateChannel(4, false);
    // Creates sensors for the active channels, 1 and 4 here; channel 2 is inactive and gets none.
    fSource->ConnectIdentifiedSensors();
    GKDXSensor* watts = fBrain.GetSensorForChannelIndex(fSource->GetID(), 1);
    ASSERT_NE(watts, nullptr);
    EXPECT_EQ(watts->GetSensorIDName(), L"WU_W");
    EXPECT_EQ(fBrain.GetSensorForChannelIndex(fSource->GetID(), 2), nullptr);
    GKDXSensor* voltAmps = fBrain.GetSensorForChannelIndex(fSource->GetID(), 4);
    ASSERT_NE(voltAmps, nullptr);
    EXPECT_EQ(voltAmps->GetSensorIDName(), L"WU_VA");
}

// The meter writes its own element around the framework's part: read back, it is an offline meter on
// the same port, and written again it gives the same text.
TEST(WattsUpSourceDocument, AMeterRoundTripsOffline) {
    const GPortRef port(GPortRef::kPortUSB, L"/dev/ttyUSB4", L"/dev/ttyUSB4", 0x403, 0x6001);
    // The port's text is escaped because it is placed inside an element.
    const std::wstring block = L"<DataSourceServer>\n<ID>13 </ID>\n<KDXWattsUpSource>\n<ID>150 </ID>\n"
                               L"<KDXPortRef>" +
                               CopyWithCharactersEscaped(port.GetAsText(), true) +
                               L"</KDXPortRef>\n</KDXWattsUpSource>\n</DataSourceServer>\n";
    TestApplication app;
    GStdObject document(kTypeDocument, &app);
    StSourceServer serverScope;
    FactoryDataHost host;
    ASSERT_TRUE(LoadTextsAndCatalogue());
    GSourceServer* server = GetSourceServer();
    ASSERT_NE(server, nullptr);
    // A fatal failure inside a helper ends just the helper; the wrapper makes it end this test as
    // well, before the results are used.
    ASSERT_NO_FATAL_FAILURE(ReadSourceServerBlock(*server, block));
    const std::vector<uint32_t> ids = server->GetDeviceSourceIDs(kTypeSourceKDXWattsUp);
    ASSERT_EQ(ids.size(), 1u);
    auto* meter = dynamic_cast<GKDXWattsUpSource*>(GetObjectByID(ids[0]));
    ASSERT_NE(meter, nullptr);
    // The port was stored as a USB one, but a meter read from a document comes back offline. Its
    // path is kept all the same, as the written text shows further down.
    EXPECT_EQ(meter->GetPortType(), GPortRef::kPortOffline);
    EXPECT_EQ(server->GetKeptElement(ids[0]), nullptr) << "the family writes its element itself";
    std::wostringstream first;
    meter->WriteToXKDXStream(first);
    const std::wstring written = first.str();
    // The element must start at the very first character, as it is put unchanged into a server
    // block for the second reading.
    EXPECT_EQ(written.find(L"<KDXWattsUpSource>\n"), 0u) << written;
    EXPECT_NE(written.find(L"/dev/ttyUSB4"), std::wstring::npos);

    // Clears the first meter away, so that the single ID found afterwards belongs to the one read
    // from the written text.
    server->DeleteAllSources();
    ASSERT_NO_FATAL_FAILURE(ReadSourceServerBlock(*server, L"<DataSourceServer>\n<ID>13 </ID>\n" + written +
                                                               L"</DataSourceServer>\n"));
    const std::vector<uint32_t> again = server->GetDeviceSourceIDs(kTypeSourceKDXWattsUp);
    ASSERT_EQ(again.size(), 1u);
    std::wostringstream second;
    dynamic_cast<GKDXWattsUpSource*>(GetObjectByID(again[0]))->WriteToXKDXStream(second);
    // The second text must match the first exactly, so that nothing is lost or added each time a
    // document is read and written.
    EXPECT_EQ(second.str(), written);
}
