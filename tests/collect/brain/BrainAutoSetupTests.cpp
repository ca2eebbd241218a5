// The automatic set-up of live interfaces and how sources go: when the set-up does not take place
// (no live source, pending firmware, a handheld marked for a file operation, another program's
// document, manual configuration), how a settled conflict list is applied to the sensors, which
// interfaces are dropped, the removed-sensor list, and destroying and removing sources.
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorConflict.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/SSelectNamesDlgOptions.h"

#include "AutoSetupTestSupport.h"
#include "CatalogueSensor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The tests build a GKDXBrain on a recording application and a scripted host, usually give it
// LiveSource objects, call one set-up, destroy or remove method, and then read the counters kept
// by the sources, the host and the application. The brain owns the sources and sensors, so the
// tests hold borrowed pointers and go through an ID or Exists once an object may be gone. In these
// tests AutoSetupAllLiveInterfaces answers 0 when a set-up took place and -1 when it did not. The
// collect host and the message queue are shared by the whole process, so the fixture swaps them in
// and puts them back around each test.
constexpr int32_t kMsgRefreshWindows = 337; // SensorSetupHasChanged's notice to the application

// An interface with an analog output on channel 4, noting the settings it sends to its device.
class AnalogOutSource : public LiveSource {
public:
    using LiveSource::LiveSource;
    bool SupportsAnalogOut() const override { return true; }
    int32_t GetAnalogOutChannel() const override { return 4; }
    // Notes the waveform at the moment of the call, so the list shows both which interface was
    // told to send and whether its settings were already in place by then.
    void SendAnalogOut() override { sentWaveforms.push_back(GetAnalogOutSettings().m_waveform); }
    std::vector<int32_t> sentWaveforms;
};

class BrainAutoSetup : public ::testing::Test {
protected:
    // The resource strings and the sensor map belong to the process and outlive a test, so they
    // are loaded only when absent. The host is installed before the brain is asked for its latest
    // data set.
    void SetUp() override {
        std::wstring text;
        // One known key serves as the probe: if it is found, the whole string table is taken as
        // loaded.
        if (!FindStringByKey(L"IDSX_UPDATE_FIRMWARE_MSG", text))
            OSInitResourceStrings();
        if (GetSensorMapRecords().empty())
            ASSERT_TRUE(InitMap());
        fPreviousHost = SetCollectHost(&fHost);
        ASSERT_NE(fBrain.FindOrCreateLatestDataSet(), nullptr);
        // The sensors made here have no columns; the collection defaults, which follow the latest
        // run's time column, stay out of these tests.
        fHost.settingsFromFile = true;
    }
    // The sensors are deleted while fHost is still installed, so anything their removal asks of
    // the host is answered by this test's object. Only then does the previous host return.
    void TearDown() override {
        fBrain.DeleteAllSensors();
        SetCollectHost(fPreviousHost);
        gMessageDeliveryEnabled = true;
        // A message left in the queue would otherwise be delivered during a later test, to a brain
        // that has no part in it.
        DeleteAllPendingMessages();
    }
    // An online interface; builtIn names its built-in sensor (none for a multi-channel interface).
    LiveSource* Interface(const std::wstring& location, const std::wstring& builtIn = L"") {
        // AddSource takes over ownership and hands back a base-class pointer. The cast holds
        // because the object was made as a LiveSource in this same statement.
        auto* source = static_cast<LiveSource*>(fBrain.AddSource(std::make_unique<LiveSource>(&fBrain)));
        source->PlugIn(location);
        source->builtIn = builtIn;
        // The ID is noted now because a destroyed source can no longer be asked for it. If a later
        // source gets the same address, the assignment replaces the old entry, so the map speaks
        // for the newest source there.
        fIDs[source] = source->GetID();
        return source;
    }
    // Differs from Interface only in never calling PlugIn, which leaves a source as a document
    // holds it while nothing is connected.
    LiveSource* Offline(const std::wstring& builtIn = L"") {
        auto* source = static_cast<LiveSource*>(fBrain.AddSource(std::make_unique<LiveSource>(&fBrain)));
        source->builtIn = builtIn;
        fIDs[source] = source->GetID();
        return source;
    }
    // The returned sensor belongs to the brain. The default type, Voltage10V, goes with auto ID 2
    // in the records below, and TMP with 10.
    GKDXSensor* Sensor(const GKDXSource* source, int32_t channel, const wchar_t* idName = L"Voltage10V") {
        return fBrain.AddSensor(CatalogueSensor(idName, source->GetID(), channel));
    }
    // The document pair says where the document has the sensor, the live pair where it is now. A
    // source of 0 with channel -1 means no such place: Record(0, -1, a, 1, ...) is a sensor newly
    // found on a, while Record(a, 1, 0, -1, ...) is one that has gone. The default kind is
    // settled, so a record is applied unless a test says otherwise.
    static SSensorConflict Record(uint32_t documentSource, int32_t documentChannel, uint32_t liveSource,
                                  int32_t liveChannel, const std::wstring& name, int32_t autoID = 0,
                                  int32_t kind = SSensorConflict::kSettled) {
        SSensorConflict record;
        record.m_documentSourceID = documentSource;
        record.m_documentChannel = documentChannel;
        record.m_liveSourceID = liveSource;
        record.m_liveChannel = liveChannel;
        record.m_sensorToUse = name;
        record.m_autoID = autoID;
        record.m_kind = kind;
        return record;
    }
    // By the ID it had when made: the source may be gone.
    bool Exists(const GKDXSource* source) const {
        // The pointer is only compared, never followed, so this may be asked about a destroyed
        // source. Sources not made through Interface or Offline have no entry here and give false.
        const auto found = fIDs.find(source);
        return found != fIDs.end() && fBrain.GetSourceByID(found->second) == source;
    }

    RecordingApplication fApp;
    // Takes the address of fApp, which is therefore declared before it and destroyed after it.
    GKDXBrain fBrain{&fApp};
    // Declared after fBrain, so it is destroyed first. TearDown has to put the previous host back
    // before that, or the shared host pointer would dangle while the brain is being destroyed.
    SetupHost fHost;
    GCollectHost* fPreviousHost = nullptr;
    std::map<const GKDXSource*, uint32_t> fIDs;
};

} // namespace

// ---- When no set-up takes place.

TEST_F(BrainAutoSetup, WithoutALiveSourceOnlyThePrimaryColumnsAreHandled) {
    LiveSource* offline = Offline();
    Sensor(offline, 1);
    GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
    ASSERT_NE(latest, nullptr);
    // Cleared first, so that finding it true afterwards proves that the set-up turned it on again.
    fBrain.SetCheckRemoteDataAtSetup(false);
    EXPECT_EQ(fBrain.AutoSetupAllLiveInterfaces(), -1);
    bool hasTime = false;
    // The time column is recognised by its match tag rather than by its title. The flag is
    // gathered over all columns because its position in the list does not matter.
    for (uint32_t id : latest->GetColumnIDs(true))
        if (const GColumn* column = latest->GetColumn(id))
            hasTime = hasTime || column->m_matchTag == L"Time";
    EXPECT_TRUE(hasTime);
    EXPECT_FALSE(fHost.manual) << "the shipped IDSX_MANUAL_SENSOR_CONFIG is 0";
    EXPECT_TRUE(fBrain.IsCheckRemoteDataAtSetup());
    EXPECT_TRUE(Exists(offline));
}

TEST_F(BrainAutoSetup, PendingFirmwareUpdatesPutTheSetUpOff) {
    LiveSource* source = Interface(L"usb-1");
    source->canUpdate = true;
    // Version 5.0 lies below the required 6.0 as well as the newest 6.1, so the update on offer is
    // a required one.
    source->SetVersion(5.0, L"");
    source->required = 6.0;
    source->newest = 6.1;
    {
        // The required update is chosen and started.
        StScriptDialogs dialogs([](const std::string& name, std::any record) {
            // The record carries a pointer to the caller's own options, so setting m_chosen
            // answers the dialog directly; index 0 picks the first entry. The name is tested first
            // because any_cast throws when the record holds another type.
            if (name == "OSSelectNamesDialog")
                std::any_cast<SSelectNamesDlgOptions*>(record)->m_chosen = {0};
            return true;
        });
        fBrain.SetCheckRemoteDataAtSetup(false);
        EXPECT_EQ(fBrain.AutoSetupAllLiveInterfaces(), -1);
        EXPECT_EQ(source->firmwareStarts, 1);
    }
    EXPECT_EQ(source->identifications, 0);
    EXPECT_TRUE(fBrain.IsCheckRemoteDataAtSetup());
    // A set-up that is put off is not counted, so the next one that goes through is still the
    // first.
    EXPECT_EQ(fBrain.GetAutoSetupCount(), 0);
    // While it runs, the next set-up is put off too.
    gMessageDeliveryEnabled = true;
    EXPECT_EQ(fBrain.AutoSetupAllLiveInterfaces(), -1);
    EXPECT_EQ(source->identifications, 0);
    // Two calls, both answered with -1, and still one rebuild for each: putting the set-up off
    // skips the identification but not the closing steps.
    EXPECT_EQ(source->handlerRebuilds, 2) << "the guarded steps end as usual";
}

TEST_F(BrainAutoSetup, AHandheldMarkedForAFileOperationIsDestroyedInsteadOfSetUp) {
    LiveSource* handheld = Interface(L"usb-1");
    LiveSource* other = Interface(L"usb-2");
    Sensor(handheld, 1);
    handheld->SetMarkedForDestroy(true);
    EXPECT_EQ(fBrain.AutoSetupAllLiveInterfaces(), -1);
    EXPECT_FALSE(Exists(handheld));
    EXPECT_TRUE(Exists(other));
    // The other interface is live and unmarked, yet it is not identified either: destroying the
    // marked one ends this set-up for all of them.
    EXPECT_EQ(other->identifications, 0);
    EXPECT_TRUE(fBrain.GetSensorPtrVector(std::wstring()).empty());
}

TEST_F(BrainAutoSetup, AnotherProgramsDocumentDestroysEverySource) {
    // Creator 0 destroys the sources even at a count of 3. Creator -1 does so only while the count
    // is 0, and creator 1 does not do so even then.
    const struct {
        const char* name;
        int creator;
        int32_t countBefore;
        bool destroyed;
    } cases[] = {
        {"creator 0", 0, 3, true},
        {"no creator read, first set-up", -1, 0, true},
        {"no creator read, later set-up", -1, 1, false},
        {"this program's document", 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LiveSource* live = Interface(L"usb-1");
        LiveSource* offline = Offline();
        fHost.creator = c.creator;
        // Set in each round because the set-up of the round before has changed it.
        fBrain.SetAutoSetupCount(c.countBefore);
        fBrain.AutoSetupAllLiveInterfaces();
        EXPECT_EQ(Exists(live), !c.destroyed);
        EXPECT_EQ(Exists(offline), !c.destroyed);
        if (c.destroyed) {
            // Here the attempt does count, unlike one put off for firmware: 3 becomes 4, and 0
            // becomes 1.
            EXPECT_EQ(fBrain.GetAutoSetupCount(), c.countBefore + 1);
        } else {
            EXPECT_EQ(live->identifications, 1);
        }
        // All rows share one brain, so sources and sensors are cleared by hand before the next row
        // adds its own.
        fBrain.DeleteAllSensors();
        for (uint32_t id : fBrain.GetKDXSourceIDs(0))
            fBrain.RemoveSource(id);
    }
}

TEST_F(BrainAutoSetup, ManualConfigurationIdentifiesAndConnectsNothing) {
    LiveSource* source = Interface(L"usb-1");
    // A sensor is ready to be found on channel 1, so the empty sensor list below shows that it was
    // passed over and not merely missing.
    source->identified = {{1, L"Voltage10V", 2}};
    fHost.manual = true;
    EXPECT_EQ(fBrain.AutoSetupAllLiveInterfaces(), -1);
    EXPECT_EQ(source->identifications, 0);
    EXPECT_TRUE(fBrain.GetSensorPtrVector(std::wstring()).empty());
    EXPECT_TRUE(Exists(source));
    // Manual configuration leaves out the identification only; the handlers are still rebuilt and
    // the channels updated, once each.
    EXPECT_EQ(source->handlerRebuilds, 1);
    EXPECT_EQ(source->channelUpdates, 1);
}

TEST_F(BrainAutoSetup, NoSetUpWhileACollectionRuns) {
    // A plug during a run posts a set-up; rebuilding the collect handlers then would end the run.
    LiveSource* source = Interface(L"usb-1");
    // Only the flag is set and no run is started. It is cleared again before the checks, so that
    // the clean-up does not meet a brain that believes it is collecting.
    fBrain.SetCollecting(true);
    EXPECT_EQ(fBrain.AutoSetupAllLiveInterfaces(), -1);
    fBrain.SetCollecting(false);
    EXPECT_EQ(source->identifications, 0);
    EXPECT_EQ(source->handlerRebuilds, 0);
    EXPECT_EQ(source->channelUpdates, 0);
}

TEST_F(BrainAutoSetup, WithoutADocumentNothingIsSetUpOrDestroyed) {
    LiveSource* source = Interface(L"usb-1");
    fHost.hasDocument = false;
    // Creator 0 would destroy every source if there were a document, so the surviving source shows
    // that the missing document decides first.
    fHost.creator = 0;
    EXPECT_EQ(fBrain.AutoSetupAllLiveInterfaces(), -1);
    EXPECT_TRUE(Exists(source));
    EXPECT_EQ(source->identifications, 0);
}

// ---- A set-up that takes place.

TEST_F(BrainAutoSetup, InterfacesLeftWithoutSensorsGoUnlessTheyHaveNoBuiltInSensor) {
    // The four sources cover live and offline, each with and without a built-in sensor. None has a
    // sensor, so the built-in one alone decides who goes.
    LiveSource* multi = Interface(L"usb-multi");
    LiveSource* single = Interface(L"usb-single", L"USB_TMP");
    LiveSource* offlineMulti = Offline();
    LiveSource* offlineSingle = Offline(L"USB_TMP");
    // Read before the set-up, which destroys this source.
    const uint32_t singleID = single->GetID();
    EXPECT_EQ(fBrain.AutoSetupAllLiveInterfaces(), 0);
    EXPECT_TRUE(Exists(multi)) << "a multi-channel interface with nothing plugged in stays";
    EXPECT_EQ(fBrain.GetSourceByID(singleID), nullptr);
    EXPECT_TRUE(fBrain.IsRemovedInterfaceLocation(L"usb-single"));
    EXPECT_FALSE(fBrain.IsRemovedInterfaceLocation(L"usb-multi"));
    EXPECT_TRUE(Exists(offlineMulti)) << "it had no sensors before either";
    EXPECT_FALSE(Exists(offlineSingle));
    EXPECT_EQ(fBrain.GetAutoSetupCount(), 1);
    EXPECT_EQ(fHost.followClears, 1);
    EXPECT_EQ(multi->identifications, 1);
    EXPECT_EQ(multi->handlerRebuilds, 1);
    EXPECT_EQ(offlineMulti->channelUpdates, 1);
    EXPECT_TRUE(fBrain.IsReportingEachSensorChange());
}

// The document's analog output moves to the connected interface that can give it.
TEST_F(BrainAutoSetup, TheSetUpMovesTheDocumentsAnalogOutToAConnectedInterface) {
    // Never plugged in, so it stands for the document's interface. Both sources are added directly
    // and not through the helpers, so Exists would not know them.
    auto* document =
        static_cast<AnalogOutSource*>(fBrain.AddSource(std::make_unique<AnalogOutSource>(&fBrain)));
    SAnalogOutSettings settings;
    settings.m_waveform = 3;
    settings.m_frequency = 2.0;
    document->SetAnalogOutSettings(settings);
    auto* live = static_cast<AnalogOutSource*>(fBrain.AddSource(std::make_unique<AnalogOutSource>(&fBrain)));
    live->PlugIn(L"usb-analog");
    EXPECT_EQ(fBrain.AutoSetupAllLiveInterfaces(), 0);
    // Exactly one send, already with waveform 3: the settings must reach the new interface before
    // it is told to send.
    EXPECT_EQ(live->sentWaveforms, std::vector<int32_t>{3});
    EXPECT_EQ(live->GetAnalogOutSettings().m_frequency, 2.0);
    EXPECT_TRUE(document->sentWaveforms.empty());
}

// ---- Applying a settled conflict list.

TEST_F(BrainAutoSetup, AMovedSensorKeepsItsObjectAndColumnsAndDisplacesTheOneThere) {
    LiveSource* a = Interface(L"usb-1");
    LiveSource* b = Interface(L"usb-2");
    GKDXSensor* moved = Sensor(a, 1);
    SetColumnIDs(*moved, {901, 902});
    GKDXSensor* displaced = Sensor(b, 2, L"TMP");
    // Kept as an ID because the object is expected to be gone when it is looked up at the end.
    const uint32_t displacedID = displaced->GetID();
    SSensorConflictList records = {Record(a->GetID(), 1, b->GetID(), 2, L"Voltage10V", 2)};
    // Record does not fill this in; it marks that the target place, channel 2 of the second
    // interface, is taken by a sensor of the document.
    records[0].m_displacesDocumentSensor = true;
    fBrain.ApplySensorConflicts(records, true);
    EXPECT_EQ(moved->GetSourceID(), b->GetID());
    EXPECT_EQ(moved->GetChannelIndex(), 2);
    EXPECT_EQ(moved->GetColumnIDs(), (std::vector<uint32_t>{901, 902}));
    EXPECT_EQ(fBrain.GetSensorForChannelIndex(b->GetID(), 2), moved);
    EXPECT_EQ(fBrain.GetSensorForChannelIndex(a->GetID(), 1), nullptr);
    const std::vector<GKDXSensor*> all = fBrain.GetSensorPtrVector(std::wstring());
    EXPECT_EQ(all, std::vector<GKDXSensor*>{moved});
    EXPECT_EQ(GetObjectByID(displacedID), nullptr) << "the displaced sensor was taken off";
}

TEST_F(BrainAutoSetup, ADisplacedSensorThatAnotherRecordExpectsStays) {
    LiveSource* a = Interface(L"usb-1");
    GKDXSensor* moved = Sensor(a, 1);
    GKDXSensor* there = Sensor(a, 2, L"TMP");
    // A chain on one interface: channel 1 moves to 2 while channel 2 moves to 3. The first record
    // displaces the sensor on channel 2, but the second names that same place as its document
    // side, so the sensor must be kept for it. Looking sensors up by channel after the first move
    // would be ambiguous, as two of them would then claim channel 2.
    SSensorConflictList records = {Record(a->GetID(), 1, a->GetID(), 2, L"Voltage10V", 2),
                                   Record(a->GetID(), 2, a->GetID(), 3, L"TMP", 10)};
    records[0].m_displacesDocumentSensor = true;
    fBrain.ApplySensorConflicts(records, true);
    EXPECT_EQ(moved->GetChannelIndex(), 2);
    EXPECT_EQ(there->GetChannelIndex(), 3) << "it moved on by its own record";
    EXPECT_EQ(fBrain.GetSensorPtrVector(std::wstring()).size(), 2u);
}

TEST_F(BrainAutoSetup, AGoneSensorIsTakenOffUnlessRemovalIsForbidden) {
    for (bool removalAllowed : {true, false}) {
        SCOPED_TRACE(removalAllowed ? "allowed" : "forbidden");
        LiveSource* a = Interface(L"usb-1");
        Sensor(a, 1);
        GKDXSensor* stays = Sensor(a, 2, L"TMP");
        // The record of the gone sensor is put second on purpose. Finding it at index 0 afterwards
        // shows that ApplySensorConflicts reorders the caller's own list.
        SSensorConflictList records = {Record(a->GetID(), 2, a->GetID(), 2, L"TMP", 10),
                                       Record(a->GetID(), 1, 0, -1, L"")};
        fBrain.ApplySensorConflicts(records, removalAllowed);
        EXPECT_EQ(records[0].m_sensorToUse, L"") << "the records of gone sensors come first";
        EXPECT_EQ(fBrain.GetSensorForChannelIndex(a->GetID(), 1) != nullptr, !removalAllowed);
        EXPECT_EQ(fBrain.GetSensorForChannelIndex(a->GetID(), 2), stays);
        fBrain.DeleteAllSensors();
        fBrain.RemoveSource(a->GetID());
    }
}

TEST_F(BrainAutoSetup, AnUnclaimedSensorIsLeftAloneOnInterfacesWithoutABuiltInSensor) {
    LiveSource* multi = Interface(L"usb-1");
    LiveSource* single = Interface(L"usb-2", L"USB_TMP");
    Sensor(single, 1, L"TMP"); // keeps the single-sensor device
    // Both unclaimed records are alike except for their interface, so the single entry expected
    // below must come from the one without a built-in sensor.
    SSensorConflictList records = {
        Record(0, -1, multi->GetID(), 3, L"Voltage10V", 2, SSensorConflict::kUnclaimed),
        Record(0, -1, single->GetID(), 2, L"Voltage10V", 2, SSensorConflict::kUnclaimed),
        Record(single->GetID(), 1, single->GetID(), 1, L"TMP", 10)};
    fBrain.ApplySensorConflicts(records, true);
    ASSERT_EQ(fBrain.GetRemovedSensors().size(), 1u);
    EXPECT_EQ(fBrain.GetRemovedSensors()[0].m_sourceID, multi->GetID());
    EXPECT_EQ(fBrain.GetRemovedSensors()[0].m_channelIndex, 3);
    // The identifier is the record's auto ID written as text, here 2 as "2", while IsRemovedSensor
    // takes it as a number.
    EXPECT_EQ(fBrain.GetRemovedSensors()[0].m_identifier, L"2");
    EXPECT_TRUE(fBrain.IsRemovedSensor(multi->GetID(), 3, 2));
}

TEST_F(BrainAutoSetup, OpenConflictsAndUncoveredSensorsAreNotLost) {
    LiveSource* a = Interface(L"usb-1");
    GKDXSensor* open = Sensor(a, 1);
    GKDXSensor* uncovered = Sensor(a, 2, L"TMP");
    // Applied, this record would move the sensor from channel 1 to 3. The sensor on channel 2 has
    // no record at all, which is what gets reported.
    SSensorConflictList records = {
        Record(a->GetID(), 1, a->GetID(), 3, L"Voltage10V", 2, SSensorConflict::kNeedsDecision)};
    // Must exist before the call, so that the assertion raised there is counted.
    StRecordAssertions assertions;
    fBrain.ApplySensorConflicts(records, true);
    EXPECT_EQ(assertions.Count(), 1u) << "sensors left over are reported";
    EXPECT_EQ(fBrain.GetSensorForChannelIndex(a->GetID(), 1), open) << "an open conflict is not applied";
    EXPECT_EQ(fBrain.GetSensorForChannelIndex(a->GetID(), 2), uncovered);
}

TEST_F(BrainAutoSetup, ANewSensorIsConnectedUnlessTheUserRemovedIt) {
    // Waits for the channel connection (ConnectSensorToChannel).
    LiveSource* a = Interface(L"usb-1");
    // Matches the second record below in source, channel and auto ID, so of two otherwise equal
    // records only the one for channel 1 may connect.
    fBrain.RememberRemovedSensor({a->GetID(), 2, L"2"});
    SSensorConflictList records = {Record(0, -1, a->GetID(), 1, L"Voltage10V", 2),
                                   Record(0, -1, a->GetID(), 2, L"Voltage10V", 2)};
    fBrain.ApplySensorConflicts(records, true);
    const GKDXSensor* connected = fBrain.GetSensorForChannelIndex(a->GetID(), 1);
    ASSERT_NE(connected, nullptr);
    EXPECT_EQ(connected->GetSensorIDName(), L"Voltage10V");
    EXPECT_EQ(fBrain.GetSensorForChannelIndex(a->GetID(), 2), nullptr) << "removed by the user";

    // Another sensor on that channel: the record is dropped and the sensor connected.
    records = {Record(a->GetID(), 1, a->GetID(), 1, L"Voltage10V", 2),
               Record(0, -1, a->GetID(), 2, L"TMP", 10)};
    // The remembered entry for channel 2 says auto ID 2 and the new record says 10, so they no
    // longer match. The first record restates the sensor already on channel 1, so that it is
    // covered as well.
    fBrain.ApplySensorConflicts(records, true);
    EXPECT_NE(fBrain.GetSensorForChannelIndex(a->GetID(), 2), nullptr);
    EXPECT_TRUE(fBrain.GetRemovedSensors().empty());
}

TEST_F(BrainAutoSetup, TheRemovedSensorListForgetsAChannelThatReportsAnotherSensor) {
    fBrain.RememberRemovedSensor({101, 1, L"30"});
    fBrain.RememberRemovedSensor({101, 2, L"30"});
    // The order of these checks matters, because IsRemovedSensor can change the list. Asking about
    // source 102 leaves the entries of 101 alone, but asking about channel 1 with ID 31 erases its
    // entry for 30, so the same question answered true here is answered false afterwards. Channel
    // 2 is untouched.
    EXPECT_TRUE(fBrain.IsRemovedSensor(101, 1, 30));
    EXPECT_FALSE(fBrain.IsRemovedSensor(102, 1, 30));
    EXPECT_FALSE(fBrain.IsRemovedSensor(101, 1, 31)) << "another sensor was plugged in";
    EXPECT_FALSE(fBrain.IsRemovedSensor(101, 1, 30)) << "so the entry went";
    EXPECT_TRUE(fBrain.IsRemovedSensor(101, 2, 30));
}

// ---- How sources go.

TEST_F(BrainAutoSetup, DestroyingTheTriggerSourceTurnsTriggeringOff) {
    // Source a is the one destroyed in both rows; only the place of the flagged sensor differs.
    // Triggering stays on when that sensor is on b.
    const struct {
        const char* name;
        bool fastStart;
        bool triggerOnThisSource;
        bool staysOn;
    } cases[] = {
        {"trigger sensor on the source", false, true, false},
        {"trigger sensor elsewhere", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LiveSource* a = Interface(L"usb-1");
        LiveSource* b = Interface(L"usb-2");
        GKDXSensor* onA = Sensor(a, 1);
        GKDXSensor* onB = Sensor(b, 1);
        (c.triggerOnThisSource ? onA : onB)->SetTriggerFlag(true);
        GCollectionRecord& settings = fBrain.GetCollectionRecord();
        settings.m_bTriggerEnabled = true;
        settings.m_bKDXFastStart = c.fastStart;
        const uint32_t id = a->GetID();
        // Emptied just before the call, so that the IDs and the queued message seen afterwards can
        // only come from this destruction.
        fApp.destroyedIDs.clear();
        DeleteAllPendingMessages();
        fBrain.DestroyKDXSource(id, false);
        EXPECT_EQ(settings.m_bTriggerEnabled, c.staysOn);
        EXPECT_EQ(fBrain.GetSourceByID(id), nullptr);
        EXPECT_EQ(fBrain.GetSensorPtrVector(std::wstring(), id).size(), 0u) << "its sensors are taken off";
        EXPECT_EQ(fApp.destroyedIDs, std::vector<uint32_t>{id});
        EXPECT_TRUE(IsMessageIdQueued(kMsgKDXResumeLiveReadouts));
        fBrain.DeleteAllSensors();
        for (uint32_t other : fBrain.GetKDXSourceIDs(0))
            fBrain.RemoveSource(other);
    }
}

TEST_F(BrainAutoSetup, TheSetUpChangeIsAnnouncedOnlyWithReport) {
    LiveSource* a = Interface(L"usb-1");
    LiveSource* b = Interface(L"usb-2");
    Sensor(a, 1);
    Sensor(b, 1);
    // The flag that reports each sensor change is checked afterwards because it must be back on
    // whether or not the change is announced.
    fBrain.DestroyKDXSource(a->GetID(), false);
    EXPECT_EQ(fApp.Count(kMsgRefreshWindows), 0);
    EXPECT_TRUE(fBrain.IsReportingEachSensorChange()) << "restored";
    fBrain.DestroyKDXSource(b->GetID(), true);
    EXPECT_EQ(fApp.Count(kMsgRefreshWindows), 1);
}

TEST_F(BrainAutoSetup, ClearingTheDocumentDestroysEverySourceAndAnnouncesOnce) {
    LiveSource* a = Interface(L"usb-1");
    Sensor(a, 1);
    Offline();
    fBrain.Message(kMsgKDXDocumentClearing, nullptr);
    EXPECT_TRUE(fBrain.GetKDXSourceIDs(0).empty());
    // The offline source counts too: two sources destroyed, but one refresh for both.
    EXPECT_EQ(fApp.destroyedIDs.size(), 2u);
    EXPECT_EQ(fApp.Count(kMsgRefreshWindows), 1);
}

TEST_F(BrainAutoSetup, OnlyLiveSourcesMarkedForAFileOperationAreDestroyedAsMarked) {
    // A source must be both live and marked to go; each of the other two meets just one of these
    // conditions.
    LiveSource* marked = Interface(L"usb-1");
    LiveSource* unmarked = Interface(L"usb-2");
    LiveSource* offlineMarked = Offline();
    marked->SetMarkedForDestroy(true);
    offlineMarked->SetMarkedForDestroy(true);
    fBrain.DestroyMarkedSources();
    EXPECT_FALSE(Exists(marked));
    EXPECT_TRUE(Exists(unmarked));
    EXPECT_TRUE(Exists(offlineMarked));
}

TEST_F(BrainAutoSetup, RemovingInterfacesRemembersTheirPortsAndIsRefusedWhileCollecting) {
    LiveSource* a = Interface(L"usb-1");
    LiveSource* b = Interface(L"usb-2");
    fBrain.RememberRemovedSensor({a->GetID(), 1, L"30"});
    fBrain.SetCollecting(true);
    fBrain.RemoveInterfaces({a->GetID(), b->GetID()});
    EXPECT_TRUE(Exists(a));
    EXPECT_TRUE(Exists(b));
    // A refused removal must leave no trace: no preference is written here, and the port of b is
    // still not listed as removed at the end.
    EXPECT_EQ(fHost.preferenceWrites, 0);
    fBrain.SetCollecting(false);

    const uint32_t aID = a->GetID();
    fBrain.RemoveInterface(aID);
    EXPECT_EQ(fBrain.GetSourceByID(aID), nullptr);
    EXPECT_TRUE(Exists(b));
    EXPECT_TRUE(fBrain.IsRemovedInterfaceLocation(L"usb-1"));
    EXPECT_FALSE(fBrain.IsRemovedInterfaceLocation(L"usb-2"));
    // The sensor remembered for this interface is forgotten along with it.
    EXPECT_TRUE(fBrain.GetRemovedSensors().empty());
    EXPECT_EQ(fHost.preferenceWrites, 1);
}

// ---- The live-readout tick.

TEST_F(BrainAutoSetup, TheLiveTickRefreshesOnlyWhileReadoutsRunAndTheWindowMayDraw) {
    LiveSource* a = Interface(L"usb-1");
    // The three ticks change one condition at a time: no readouts, readouts with drawing barred,
    // then both allowed. The count is never reset, so the final 1 belongs to the last tick alone.
    fBrain.Message(kMsgKDXLiveReadoutTick, nullptr);
    EXPECT_EQ(fApp.Count(kMsgRefreshDisplay), 0);
    a->SetActivityState(true, false, true);
    fHost.canUpdateUI = false;
    fBrain.Message(kMsgKDXLiveReadoutTick, nullptr);
    EXPECT_EQ(fApp.Count(kMsgRefreshDisplay), 0);
    fHost.canUpdateUI = true;
    fBrain.Message(kMsgKDXLiveReadoutTick, nullptr);
    EXPECT_EQ(fApp.Count(kMsgRefreshDisplay), 1);
    EXPECT_EQ(a->identifications, 0) << "no sensor change, no set-up";
}

// ---- The whole set-up with the identification and the conflict list.

TEST_F(BrainAutoSetup, APluggedSensorIsConnectedAndAnUnpluggedOneTakenOff) {
    // Waits for the conflict list (IdentifySensorConflicts) and the channel connection.
    LiveSource* a = Interface(L"usb-1");
    // Each entry gives channel, sensor name and auto ID. Channel 2 reports ID 0, meaning nothing
    // is plugged in there.
    a->identified = {{1, L"Voltage10V", 2}, {2, L"", 0}};
    fBrain.SetAutoSetupCount(1); // after the first set-up the sensors are followed without asking
    EXPECT_EQ(fBrain.AutoSetupAllLiveInterfaces(), 0);
    GKDXSensor* plugged = fBrain.GetSensorForChannelIndex(a->GetID(), 1);
    ASSERT_NE(plugged, nullptr);
    EXPECT_EQ(plugged->GetSensorIDName(), L"Voltage10V");
    EXPECT_EQ(a->identifications, 1);

    // Unplugged at the next set-up: it is taken off, and the interface stays (no built-in sensor).
    a->identified = {{1, L"", 0}, {2, L"", 0}};
    // The sensor connected by the first set-up is now the document's side of the comparison, and
    // as channel 1 reports nothing, it is treated as gone.
    EXPECT_EQ(fBrain.AutoSetupAllLiveInterfaces(), 0);
    EXPECT_EQ(fBrain.GetSensorForChannelIndex(a->GetID(), 1), nullptr);
    EXPECT_TRUE(Exists(a));
}
