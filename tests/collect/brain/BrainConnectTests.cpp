// The brain's connection of sources and its live readouts: the source kind a port names, connecting
// (a device that does not answer is closed again) and disconnecting, when the live readouts may start
// and whether they run, and the older interface's version text.
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/SAutoIDValue.h"
#include "core/GAppContext.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"

#include "CatalogueSensor.h"
#include "StatefulKDXSource.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The application: records the ids it receives, sent or delivered.
class RecordingApplication : public TestApplication {
public:
    // Notes the ID first and then passes the message on, so the base application still handles it
    // and its result is unchanged.
    int32_t Message(int32_t messageID, void* data) override {
        ids.push_back(messageID);
        return TestApplication::Message(messageID, data);
    }
    int Count(int32_t id) const { return int(std::count(ids.begin(), ids.end(), id)); }
    std::vector<int32_t> ids;
};

// The host's preference store for the auto-open port names.
class PortNamesHost : public GCollectHost {
public:
    // Counts the stores besides keeping the text, so a test can tell a store of an equal list from
    // no store at all.
    void SetLastGoodAutoOpenPortNames(const std::wstring& text) override {
        names = text;
        ++stores;
    }
    std::wstring GetLastGoodAutoOpenPortNames() const override { return names; }
    std::wstring names;
    int stores = 0;
};

// A source whose connection test, firmware and live-readout start the test sets.
class ConnectSource : public StatefulKDXSource {
public:
    // The default version 1.0 makes the source count as one whose firmware has reported; -1.0 is
    // used for one that has not.
    explicit ConnectSource(GStdObject* parent, double version = 1.0)
        : StatefulKDXSource(kTypeSourceKDXZandle, parent) {
        SetVersion(version, L"");
    }
    int32_t KDXTestConnection() override { return testAnswer; }
    void PrepareDeviceForUse() override { ++prepared; }
    // Only counts the calls and touches no device, so a test can read off whether the brain
    // started this source.
    int32_t KDXStartLiveReadouts() override {
        ++liveStarts;
        return 1;
    }
    // With the initial 0.0 a source of version 1.0 is new enough; a test raises it to make the
    // firmware too old.
    double GetRequiredFirmwareVersion() const override { return required; }
    void SetUpdating(bool on) { m_firmwareUpdating = on; }

    // 0 means that the device answers; -1 makes the connection fail.
    int32_t testAnswer = 0;
    int prepared = 0;
    int liveStarts = 0;
    double required = 0.0;
};

class BrainConnect : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        // The resource strings are shared by the whole process, so they are loaded only if an
        // earlier test has not done so.
        if (!FindStringByKey(L"IDSX_ENABLE_LIVEREADOUTS", text))
            OSInitResourceStrings();
        // The brain remembers the live-readout switch beyond a single object, so it is forgotten
        // before and after each test; otherwise one test's text would decide for the next.
        GKDXBrain::ForgetLiveReadoutsSwitch();
        fPreviousHost = SetCollectHost(&fHost);
    }
    // Runs before the fixture's members are destroyed: the host must be put back while fHost still
    // exists, and messages still pending must not reach the next test's application.
    void TearDown() override {
        SetCollectHost(fPreviousHost);
        DeleteAllPendingMessages();
        GKDXBrain::ForgetLiveReadoutsSwitch();
    }
    // Adds a source with a port reference that uses the location as device name too. The brain
    // owns the source, and the returned pointer is valid until the source is removed.
    ConnectSource* Add(const std::wstring& location, int32_t portType = GPortRef::kPortUSB,
                       double version = 1.0) {
        auto* source =
            static_cast<ConnectSource*>(fBrain.AddSource(std::make_unique<ConnectSource>(&fBrain, version)));
        source->SetPortRef(GPortRef(portType, location, location, GPortRef::kMakerVendorID, 3));
        return source;
    }

    // Declared before the brain, which gets its address, so it is built first and destroyed last.
    RecordingApplication fApp;
    GKDXBrain fBrain{&fApp};
    PortNamesHost fHost;
    GCollectHost* fPreviousHost = nullptr;
};

} // namespace

TEST_F(BrainConnect, APortReferenceNamesTheKindOfItsDevice) {
    // The library handle is global state. The former one is kept, and the test puts it back at the
    // end.
    const QuinIOHandle library = QuinIO_Init();
    const intptr_t previousLibrary = GetQuinIOLibraryHandle();
    SetQuinIOLibraryHandle(library);
    // Products 5 and 8 do not tell the two device kinds apart, so the library's list decides:
    // mini-1 is on the mini list and gives 44, while handheld-1 is not and gives 43.
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeMini, {"mini-1"});
    // An FTDI product 0x6001 is only a serial adapter; what hangs on it is known from the
    // remembered location. A location that was not remembered gives 0.
    RememberUSBSerialDevice(L"ttyUSB-balance", kUSBSerialBalance);
    RememberUSBSerialDevice(L"ttyUSB-meter", kUSBSerialPowerMeter);
    const int32_t maker = GPortRef::kMakerVendorID;
    const int32_t ftdi = GPortRef::kFTDIVendorID;
    // Vendor and product choose the kind, with device name or location as tie-breaker. A known
    // vendor with another product gives 0, as maker product 10 and FTDI 0x6002 show.
    const struct {
        int32_t portType;
        int32_t vendor;
        int32_t product;
        const wchar_t* location; // also the device name
        int32_t kind;
    } cases[] = {
        {2, maker, 1, L"a", 32},
        {2, maker, 2, L"a", 35},
        {2, maker, 3, L"a", 33},
        {2, maker, 4, L"a", 36},
        {2, maker, 5, L"handheld-1", 43},
        {2, maker, 5, L"mini-1", 44},
        {2, maker, 8, L"handheld-1", 43},
        {2, maker, 8, L"mini-1", 44},
        {2, maker, 6, L"a", 38},
        {2, maker, 9, L"a", 38},
        {2, maker, 7, L"a", 34},
        {2, maker, 10, L"a", 0},
        {2, ftdi, 0x6001, L"ttyUSB-balance", 37},
        {2, ftdi, 0x6001, L"ttyUSB-meter", 46},
        {2, ftdi, 0x6001, L"ttyUSB-unknown", 0},
        {2, ftdi, 0x6002, L"ttyUSB-balance", 0},
        {2, 0x2457, 0x1002, L"a", 38},
        {2, 0x2457, 0x1012, L"a", 38},
        {2, 0x2457, 0x1014, L"a", 38},
        {2, 0x2457, 0x1022, L"a", 38},
        {2, 0x2457, 0x1024, L"a", 38},
        {2, 0x2457, 0x1000, L"a", 0},
        {2, 0x1234, 3, L"a", 0},
        // Only USB references name a device; other port types give 0 without a word.
        {-1, maker, 3, L"a", 0},
        {1, maker, 3, L"a", 0},
        {3, maker, 3, L"a", 0},
    };
    for (const auto& c : cases) {
        const GPortRef port(c.portType, c.location, c.location, c.vendor, c.product);
        EXPECT_EQ(fBrain.DetermineSourceTypeFromPortRef(port), c.kind)
            << c.portType << " " << c.vendor << ":" << c.product << " "
            << std::string(c.location, c.location + 1);
    }
    {
        // A serial reference is a caller's mistake: reported, and no kind.
        StRecordAssertions assertions;
        // Port type 0 is kept out of the table because it raises an assertion, which has to be
        // recorded and counted here.
        EXPECT_EQ(fBrain.DetermineSourceTypeFromPortRef(GPortRef(0, L"ttyS0", L"ttyS0", maker, 3)), 0);
        EXPECT_EQ(assertions.Count(), 1u);
    }
    // Undoes the global changes: the remembered devices become unknown, and the former handle is
    // back in place before the library is closed.
    RememberUSBSerialDevice(L"ttyUSB-balance", kUSBSerialUnknown);
    RememberUSBSerialDevice(L"ttyUSB-meter", kUSBSerialUnknown);
    QuinIOStandIn_Reset();
    SetQuinIOLibraryHandle(previousLibrary);
    QuinIO_Uninit(library);
}

// Runs the same source through a failed and then a successful connection, so it also shows that a
// failure leaves the source fit for another try.
TEST_F(BrainConnect, ADeviceThatDoesNotAnswerIsClosedAgain) {
    ConnectSource* source = Add(L"usb-1");
    source->testAnswer = -1;
    EXPECT_EQ(fBrain.ConnectKDXSource(source->GetID()), -1);
    EXPECT_FALSE(source->IsDeviceOpen());
    // The connection test comes before the preparation, so a device that does not answer is not
    // prepared, announced or remembered.
    EXPECT_EQ(source->prepared, 0);
    EXPECT_EQ(fApp.Count(kMsgKDXSourceConnected), 0);
    EXPECT_EQ(fHost.stores, 0);
    // The message about changed sources is posted and not sent, so it is counted only after
    // delivery; the connected message below is already there when the call returns.
    DeliverAllPendingMessages();
    EXPECT_EQ(fApp.Count(kMsgKDXSourcesChanged), 1) << "posted on failure too";

    // Answering, it is connected: prepared, announced, its ports stored, the set-up asked for.
    source->testAnswer = 0;
    // Forgets the messages of the failed try, so the counts of 1 belong to the second one.
    fApp.ids.clear();
    EXPECT_EQ(fBrain.ConnectKDXSource(source->GetID()), 0);
    EXPECT_TRUE(source->IsDeviceOpen());
    EXPECT_EQ(source->prepared, 1);
    EXPECT_EQ(fApp.Count(kMsgKDXSourceConnected), 1);
    EXPECT_EQ(fHost.stores, 1);
    DeliverAllPendingMessages();
    EXPECT_EQ(fApp.Count(kMsgKDXSourcesChanged), 1);
}

TEST_F(BrainConnect, OnlySerialPortsAreOpenedAutomatically) {
    Add(L"usb-1");
    Add(L"/dev/ttyS0", GPortRef::kPortSerial);
    Add(L"/dev/ttyS1", GPortRef::kPortOffline);
    const std::wstring name = GetStdTypeName(kTypeSourceKDXZandle);
    // The list holds type name and port in turn, each followed by a semicolon. The USB source and
    // the offline one are left out, although the offline one has a serial path.
    EXPECT_EQ(fBrain.GetAutoOpenPortNames(), name + L";/dev/ttyS0;");
}

// A device remembered for the start and absent from one is still remembered for the next: a device
// that connects keeps the list's order and joins it at its end; a remembered entry goes when another
// device of its kind connected, or when the user removed its interface.
TEST_F(BrainConnect, ADeviceAbsentFromOneStartIsStillRememberedForTheNext) {
    const std::wstring meter = GetStdTypeName(kTypeSourceKDXWattsUp);
    const std::wstring balance = GetStdTypeName(kTypeSourceKDXOhausScoutPro);
    const std::wstring zandle = GetStdTypeName(kTypeSourceKDXZandle);
    // Three remembered pairs of type name and port: a meter that stays absent, an entry of the
    // kind about to connect but on another port, and a balance that the user removes.
    fHost.names = meter + L";/dev/ttyUSB45;" + zandle + L";/dev/ttyS9;" + balance + L";/dev/ttyUSB40;";
    fBrain.RememberRemovedInterface(L"/dev/ttyUSB40");
    ConnectSource* source = Add(L"/dev/ttyS0", GPortRef::kPortSerial);
    ASSERT_EQ(fBrain.ConnectKDXSource(source->GetID()), 0);
    // The meter stays although it did not connect, the entry of the same kind changes in place
    // from ttyS9 to ttyS0, and the balance is gone because its port was noted as removed.
    EXPECT_EQ(fHost.names, meter + L";/dev/ttyUSB45;" + zandle + L";/dev/ttyS0;");
    // Connected again, the list stays as it is.
    ASSERT_EQ(fBrain.ConnectKDXSource(source->GetID()), 0);
    EXPECT_EQ(fHost.names, meter + L";/dev/ttyUSB45;" + zandle + L";/dev/ttyS0;");
}

TEST_F(BrainConnect, DisconnectingKeepsTheSourceOffline) {
    ConnectSource* source = Add(L"usb-1");
    source->SetActivityState(true, false, false);
    EXPECT_EQ(fBrain.DisconnectKDXSource(source->GetID()), 0);
    // The source object survives the disconnection with its ID, and only its port becomes offline,
    // so whatever refers to the source still finds it.
    EXPECT_EQ(fBrain.GetSourceByID(source->GetID()), source);
    EXPECT_EQ(source->GetPortType(), GPortRef::kPortOffline);
    EXPECT_EQ(fApp.Count(kMsgKDXSourceDisconnected), 1);
    DeliverAllPendingMessages();
    EXPECT_EQ(fApp.Count(kMsgKDXSourcesChanged), 1);

    TraceCapture trace;
    fApp.ids.clear();
    // An unknown ID is no failure for the caller: the result is 0 as well, and only the trace and
    // the missing message show the difference.
    EXPECT_EQ(fBrain.DisconnectKDXSource(9999), 0);
    EXPECT_NE(trace.Text().find(L"Attempt to disconnect source that no longer exists!"), std::wstring::npos);
    EXPECT_EQ(fApp.Count(kMsgKDXSourceDisconnected), 0);
}

TEST_F(BrainConnect, LiveReadoutsStartOnlyWhenSwitchedOnAndEverySourceIsReady) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Every row after the first breaks one condition. A single source that is not ready holds all
    // of them back: with versions 1.0 and -1.0 neither source may start.
    const struct {
        const char* name;
        const wchar_t* switchText;
        std::vector<double> versions; // one live source each
        double required;
        bool updating;
        bool starts;
    } cases[] = {
        {"ready", L"ON", {1.0, 2.0}, 0.0, false, true},
        {"switched off", L"OFF", {1.0}, 0.0, false, false},
        {"switch text not exactly ON", L"on", {1.0}, 0.0, false, false},
        {"one version never reported", L"ON", {1.0, -1.0}, 0.0, false, false},
        {"a version that is no number", L"ON", {kNaN}, 0.0, false, false},
        {"firmware older than needed", L"ON", {1.5}, 2.0, false, false},
        {"firmware being updated", L"ON", {1.0}, 0.0, true, false},
        {"no live source", L"ON", {}, 0.0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the text only for this row. The switch must then be forgotten, since the brain
        // would otherwise go on using the value read before.
        StReplaceKeyText switchText(L"IDSX_ENABLE_LIVEREADOUTS", c.switchText);
        GKDXBrain::ForgetLiveReadoutsSwitch();
        // The brain is shared by the rows, so the sources of the row before are removed, the
        // offline one included.
        for (uint32_t id : fBrain.GetKDXSourceIDs(0))
            fBrain.RemoveSource(id);
        std::vector<ConnectSource*> sources;
        for (double version : c.versions) {
            ConnectSource* source = Add(L"usb", GPortRef::kPortUSB, version);
            source->required = c.required;
            source->SetUpdating(c.updating);
            sources.push_back(source);
        }
        // An offline source without a version never holds the others back.
        Add(L"", GPortRef::kPortOffline, -1.0);

        // Tries three ways to start, the direct call and two messages, because each of them has to
        // respect the same conditions.
        fBrain.StartAllLiveReadouts();
        fBrain.Message(kMsgKDXEnableLiveReadouts, nullptr);
        fBrain.Message(kMsgKDXResumeLiveReadouts, nullptr);
        // The timer is checked besides the sources, because in the row without a live source the
        // loop below has nothing to check.
        EXPECT_EQ(fBrain.GetLiveReadoutTimer().GetRunningID() != 0, c.starts);
        for (const ConnectSource* source : sources)
            EXPECT_EQ(source->liveStarts > 0, c.starts);
        fBrain.StopAllLiveReadouts();
    }
}

TEST_F(BrainConnect, LiveReadoutsWaitWhileACollectionRunsOrTheyAreOff) {
    ConnectSource* source = Add(L"usb-1");
    // The collection alone holds the start back here, as the source would otherwise be ready.
    fBrain.SetCollecting(true);
    fBrain.StartAllLiveReadouts();
    EXPECT_EQ(source->liveStarts, 0);
    fBrain.SetCollecting(false);
    // 277 turns them off while they are enabled, and on again.
    fBrain.Message(kMsgKDXToggleLiveReadouts, nullptr);
    EXPECT_FALSE(fBrain.AreLiveReadoutsEnabled());
    // An explicit start does not override the user's switch.
    fBrain.StartAllLiveReadouts();
    EXPECT_EQ(source->liveStarts, 0);
    fBrain.Message(kMsgKDXToggleLiveReadouts, nullptr);
    EXPECT_TRUE(fBrain.AreLiveReadoutsEnabled());
    // Switching on starts the readouts by itself, without another start call; the count of 1 also
    // shows that the two earlier calls did nothing.
    EXPECT_EQ(source->liveStarts, 1);
    fBrain.StopAllLiveReadouts();
}

TEST_F(BrainConnect, LiveReadoutsRunWhileAConnectedSourceShowsThemWithoutCollecting) {
    // Running needs a connected port, no collection and live readouts shown, all in one source;
    // each row with false breaks one of the three.
    const struct {
        int32_t portType;
        bool collecting;
        bool live;
        bool running;
    } cases[] = {
        {2, false, true, true},
        {2, false, false, false},
        {2, true, true, false},
        {-1, false, true, false},
    };
    for (const auto& c : cases) {
        ConnectSource* source = Add(L"usb-1", c.portType);
        source->SetActivityState(true, c.collecting, c.live);
        // Starts as the opposite of the expected answer, so a message that nobody answers fails
        // the check.
        bool answer = !c.running;
        fBrain.Message(kMsgKDXAreLiveReadoutsRunning, &answer);
        EXPECT_EQ(answer, c.running) << c.portType << c.collecting << c.live;
        // Ends the activity before the source is removed, so the next row begins with nothing
        // running.
        source->SetActivityState(false, false, false);
        fBrain.RemoveSource(source->GetID());
    }
}

TEST_F(BrainConnect, TheOlderInterfaceShowsItsVersionWithoutTheLeadingDigits) {
    // Of the decimals 0626 the last two are shown, so 6.0626 reads 6.26. A version such as 0.01
    // and values that are no finite number give an empty text.
    EXPECT_EQ(GKDXBrain::FormatFirmwareVersionText(6.0626), L"6.26");
    EXPECT_EQ(GKDXBrain::FormatFirmwareVersionText(0.01), L"");
    EXPECT_EQ(GKDXBrain::FormatFirmwareVersionText(std::numeric_limits<double>::quiet_NaN()), L"");
    EXPECT_EQ(GKDXBrain::FormatFirmwareVersionText(std::numeric_limits<double>::infinity()), L"");
}

namespace {

// A source whose channels identify as one sensor each.
class IdentifyingSource : public StatefulKDXSource {
public:
    IdentifyingSource(int32_t kind, GStdObject* parent) : StatefulKDXSource(kind, parent) {}
    // Appends to the caller's list and does not clear it, so the results below also show that each
    // source was given an empty list.
    void AutoIDAllChannels(std::vector<SAutoIDValue>* values) override {
        values->push_back({1, L"TMP", 10});
        values->push_back({2, L"Voltage10V", 2});
    }
};

} // namespace

TEST_F(BrainConnect, EveryLiveSourceIdentifiesItsChannelsAndTheOlderInterfacesForget) {
    // Begins with an old entry to show that the lists are emptied even when there is no source to
    // ask.
    std::vector<std::vector<SAutoIDValue>> lists{{{9, L"old", 1}}};
    EXPECT_TRUE(fBrain.AutoIDAllSources(&lists, true, true));
    EXPECT_TRUE(lists.empty()) << "no live source";

    const SAutoIDValue tmp{1, L"TMP", 10};
    const SAutoIDValue volts{2, L"Voltage10V", 2};
    std::vector<IdentifyingSource*> sources;
    // One newer interface and two older ones; the results are expected in the order in which the
    // sources were added.
    for (int32_t kind : {kTypeSourceKDXZandle, kTypeSourceKDXTessaro, kTypeSourceKDXOmbrix}) {
        auto* source = static_cast<IdentifyingSource*>(
            fBrain.AddSource(std::make_unique<IdentifyingSource>(kind, &fBrain)));
        source->SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb", L"usb", GPortRef::kMakerVendorID, 1));
        sources.push_back(source);
    }
    // Without a port reference this source is offline and adds no list, so three lists are
    // expected from four sources.
    fBrain.AddSource(std::make_unique<IdentifyingSource>(kTypeSourceKDXZandle, &fBrain)); // offline
    EXPECT_TRUE(fBrain.AutoIDAllSources(&lists, true, true));
    // A forgotten channel keeps its number and loses its name and auto-ID, so the list still has
    // one entry for each channel.
    const std::vector<SAutoIDValue> forgotten{{1, L"", 0}, {2, L"", 0}};
    EXPECT_EQ(lists, (std::vector<std::vector<SAutoIDValue>>{{tmp, volts}, forgotten, forgotten}));
    for (const IdentifyingSource* source : sources)
        EXPECT_EQ(source->GetAutoIDValuesCopy(), (std::vector<SAutoIDValue>{tmp, volts}))
            << "the copy as read";
}

TEST_F(BrainConnect, AfterADocumentReadSensorsFollowRenumberedSourcesAndATimeOnlyRunGoes) {
    GKDXSensor* first = fBrain.AddSensor(CatalogueSensor(L"TMP", 40, 1));
    GKDXSensor* second = fBrain.AddSensor(CatalogueSensor(L"TMP", 41, 1));
    // With the pairs 40 to 41 and 41 to 50, the first sensor goes from 40 over 41 to 50 and the
    // second from 41 to 50, so both end at the same source.
    fBrain.NoteRenumberedSourceID(40, 41);
    fBrain.NoteRenumberedSourceID(41, 50);
    fBrain.HandleSensorSourceIDChanges();
    // The pairs apply in order, each to every sensor.
    EXPECT_EQ(first->GetSourceID(), 50u);
    EXPECT_EQ(second->GetSourceID(), 50u);
    // Noted while no sensor exists and applied to nothing. If the pair were still remembered, the
    // sensor added later with source 50 would move to 60.
    fBrain.NoteRenumberedSourceID(50, 60);
    fBrain.DeleteAllSensors();
    fBrain.HandleSensorSourceIDChanges();
    GKDXSensor* later = fBrain.AddSensor(CatalogueSensor(L"TMP", 50, 1));
    fBrain.HandleSensorSourceIDChanges();
    EXPECT_EQ(later->GetSourceID(), 50u) << "the pairs are forgotten once applied";
    fBrain.DeleteAllSensors();

    // A latest run holding only its time column is removed; one with more is kept.
    GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
    GColumn* time = latest->AddNewColumn(L"Time", L"t", L"s", false, true);
    // The tag marks the column as the time column; the name alone is not relied on here.
    time->m_matchTag = L"Time";
    GColumn* other = latest->AddNewColumn(L"Potential", L"V", L"V", false, true);
    fBrain.DiscardTimeOnlyLatestDataSet();
    // Stops the test if the run is gone, because the next lines use the pointer.
    ASSERT_EQ(GetLatestDataSetPtr(), latest);
    // Leaves the time column as the only one, so the same call that kept the run before now
    // removes it together with that column.
    DeleteDescendantByID(latest, other->GetID());
    fBrain.DiscardTimeOnlyLatestDataSet();
    EXPECT_EQ(GetLatestDataSetPtr(), nullptr);
    EXPECT_TRUE(fApp.GetDataWorld()->GetColumnIDs().empty());
}
