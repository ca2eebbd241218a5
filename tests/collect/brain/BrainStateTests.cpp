// The brain's state: its defaults and timers, its teardown, the removed-sensor list, the firmware
// progress records while an update worker holds their lock, the messages that reset or restore it,
// and its document element.
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"

#include "core/GFileIO.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include "TestSupport.h"
#include "collect/sensors/SensorMapTestSupport.h"
#include "support/TestApplication.h"

#include "CatalogueSensor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>
#include <tuple>

// A column match as a failed expectation shows it.
void PrintTo(const SColumnMatch& match, std::ostream* out) {
    *out << match.m_columnID << " \"" << WideToUTF8String(match.m_matchTag) << "\"";
}

namespace {

std::wstring WrittenElement(GKDXBrain& brain) {
    // The indent level is global, so it is reset to let the text start at the left margin whatever
    // was written before. The exact comparisons below need that.
    gTagIndentLevel = 0;
    std::wostringstream out;
    brain.Message(kMsgKDXWriteBlock, &out);
    return out.str();
}

// Reads the element's contents, as the document hands the brain its element after the start tag.
void ReadElement(GKDXBrain& brain, const std::wstring& contents) {
    // The start tag counts as already read, so contents must come without it; the end tag is added
    // here to close the element.
    std::wistringstream in(contents + L"</KDXBrain>\n");
    GFileIO reader(in);
    brain.Message(kMsgKDXReadBlock, &reader);
}

// Adds a catalogue sensor and gives it columns, none by default. The brain owns the sensor, so the
// returned pointer is dead after DeleteAllSensors or the brain's end.
GKDXSensor* AddSensor(GKDXBrain& brain, const wchar_t* idName, std::vector<uint32_t> columns = {}) {
    GKDXSensor* sensor = brain.AddSensor(CatalogueSensor(idName));
    SetColumnIDs(*sensor, std::move(columns));
    return sensor;
}

// A document that records the creator-application value it is given.
class CreatorHost : public GCollectHost {
public:
    CreatorHost() : fPrevious(SetCollectHost(this)) {}
    ~CreatorHost() override { SetCollectHost(fPrevious); }
    // The overridden method is const, so the value goes into a mutable member. The -1 it starts
    // with shows that no call has come.
    bool SetDocumentCreatorApplication(int32_t creator) const override {
        fCreator = creator;
        return true;
    }
    mutable int32_t fCreator = -1;

private:
    GCollectHost* fPrevious;
};

} // namespace

TEST(BrainState, StartsWithItsDefaultsAndTimers) {
    std::wstring loaded;
    // Loads the strings only if this key is missing, so the test also runs on its own.
    if (!FindStringByKey(L"IDSX_BATTERY_STATUS_TIMER_MIN", loaded))
        OSInitResourceStrings();
    TestApplication app;
    {
        // The inner block ends the brain before the application it was given.
        GKDXBrain brain(&app);
        EXPECT_EQ(brain.GetID(), 4u);
        // The battery timer, 900000 ms or 15 minutes, is the one already running after
        // construction; the three in the table below are set up but idle.
        EXPECT_EQ(brain.GetBatteryTimer().GetPeriod(), 15 * 60 * 1000);
        EXPECT_EQ(brain.GetBatteryTimer().GetMessage(), kMsgKDXBatteryTick);
        EXPECT_EQ(brain.GetBatteryTimer().GetState(), GKRXTimer::kRunning);

        // The table holds references, so the timers themselves are read and not copies of them.
        const struct {
            const GKRXTimer& timer;
            int32_t period, message;
        } embedded[] = {
            {brain.GetLiveReadoutTimer(), 500, 294},
            {brain.GetCollectionDisplayTimer(), 30, 295},
            {brain.GetAveragingTimer(), 1000, 298},
        };
        for (const auto& t : embedded) {
            EXPECT_EQ(t.timer.GetPeriod(), t.period);
            EXPECT_EQ(t.timer.GetMessage(), t.message);
            EXPECT_NE(t.timer.GetState(), GKRXTimer::kRunning) << t.message;
        }
        // These two timers do not exist until they are started, unlike the embedded ones, so
        // callers have to allow for null.
        EXPECT_EQ(brain.GetStartupTimer(), nullptr);
        EXPECT_EQ(brain.GetOpenAutoIDFileTimer(), nullptr);

        EXPECT_EQ(brain.GetCollectionRecord().m_collectionMode, GCollectionRecord::kModeTime);
        EXPECT_TRUE(brain.GetCollectionRecord().Equals(GCollectionRecord()));
        EXPECT_TRUE(brain.GetSensorPtrVector(std::wstring()).empty());
        EXPECT_FALSE(brain.IsCollecting());
        EXPECT_FALSE(brain.IsWaitingForTrigger());
        EXPECT_FALSE(brain.DoesLatestRunHoldEarlierData());
        EXPECT_TRUE(brain.AreLiveReadoutsEnabled());
        EXPECT_FALSE(brain.AreLiveReadoutsHeld());
        EXPECT_EQ(brain.GetSavedCollectionMode(), -1);
        EXPECT_FALSE(brain.IsHotPlugHandlingOn());
        EXPECT_EQ(brain.GetAutoSetupCount(), 0);
        EXPECT_TRUE(brain.IsAutoSetupAfterConnect());
        EXPECT_TRUE(brain.IsCheckRemoteDataAtSetup());
        EXPECT_TRUE(brain.IsReportingEachSensorChange());
        EXPECT_FALSE(brain.IsSensorFollowUpSuppressed());
        EXPECT_TRUE(brain.IsAutomaticSensorSetupOn());
        EXPECT_TRUE(brain.IsStartupDone());
        EXPECT_TRUE(brain.AreDefaultsFollowingSensors());
        EXPECT_EQ(brain.m_analogOutFrequency, 1.0);
        EXPECT_EQ(brain.m_analogOutAmplitude, 2.0);
        // Three entries from the start, with 0 for no column.
        EXPECT_EQ(brain.GetEWEColumnIDs(), std::vector<uint32_t>(3, 0));

        // One display timer runs at a time; the start-up timer is made when started and goes when
        // stopped.
        brain.StartDisplayTimer(true);
        // The argument picks the timer, true for the live readouts and false for the collection
        // display, and starting one stops the other.
        EXPECT_EQ(brain.GetLiveReadoutTimer().GetState(), GKRXTimer::kRunning);
        EXPECT_NE(brain.GetCollectionDisplayTimer().GetState(), GKRXTimer::kRunning);
        brain.StartDisplayTimer(false);
        EXPECT_NE(brain.GetLiveReadoutTimer().GetState(), GKRXTimer::kRunning);
        EXPECT_EQ(brain.GetCollectionDisplayTimer().GetState(), GKRXTimer::kRunning);
        brain.StopDisplayTimers();
        EXPECT_NE(brain.GetCollectionDisplayTimer().GetState(), GKRXTimer::kRunning);
        brain.Message(kMsgKDXStartStartupTimer, nullptr);
        ASSERT_NE(brain.GetStartupTimer(), nullptr);
        EXPECT_EQ(brain.GetStartupTimer()->GetPeriod(), 5000);
        EXPECT_EQ(brain.GetStartupTimer()->GetMessage(), kMsgKDXStartupDone);
        // The message is sent by hand, so the test need not wait the 5000 ms. Handling it removes
        // the timer as well as ending it.
        brain.Message(kMsgKDXStartupDone, nullptr);
        EXPECT_EQ(brain.GetStartupTimer(), nullptr);
    }
}

TEST(BrainState, TeardownDeletesSensorsAndEmptiesTheCatalogue) {
    TestApplication app;
    StSensorMapFiles files(ReadTestFile(FixturePath("sensors/map/sensormap.xml")), std::nullopt);
    // Held by pointer so that the test can destroy the brain midway and look at what is left.
    auto brain = std::make_unique<GKDXBrain>(&app);
    ASSERT_TRUE(files.Load());
    ASSERT_FALSE(GetSensorMapRecords().empty());
    // Only IDs are kept, because the sensors are gone when they are looked up. Two sensors of the
    // same name are still two objects.
    const uint32_t first = AddSensor(*brain, L"S")->GetID();
    const uint32_t second = AddSensor(*brain, L"S")->GetID();
    // The timers are left running on purpose, so the teardown has to cope with them.
    brain->StartOpenAutoIDFileTimer();
    brain->StartStartupTimer();
    brain->StartDisplayTimer(true);
    brain.reset();
    EXPECT_EQ(GetObjectByID(first), nullptr);
    EXPECT_EQ(GetObjectByID(second), nullptr);
    // The catalogue is shared by the whole program and goes with the brain, so code that needs it
    // afterwards must load it again.
    EXPECT_TRUE(GetSensorMapRecords().empty());
}

TEST(BrainState, RemembersOneRemovedSensorPerSourceAndChannel) {
    TestApplication app;
    GKDXBrain brain(&app);
    using List = std::vector<std::tuple<uint32_t, int32_t, std::wstring>>;
    // Turns the records into tuples, which compare as a whole and keep the order of the list, so
    // the checks cover the order too.
    auto list = [&] {
        List out;
        for (const SRemovedSensor& r : brain.GetRemovedSensors())
            out.emplace_back(r.m_sourceID, r.m_channelIndex, r.m_identifier);
        return out;
    };
    brain.RememberRemovedSensor({40, 1, L"TMP"});
    brain.RememberRemovedSensor({40, 2, L"FRC"});
    brain.RememberRemovedSensor({41, 1, L"TMP"});
    brain.RememberRemovedSensor({40, 1, L"TMP"}); // the same: nothing changes
    EXPECT_EQ(list(), (List{{40, 1, L"TMP"}, {40, 2, L"FRC"}, {41, 1, L"TMP"}}));
    // Source and channel together are the key. The entry for channel 1 of source 40 moves from
    // first to last, which shows that the old one is removed and the new one appended.
    brain.RememberRemovedSensor({40, 1, L"LGT"}); // another sensor there: replaced, at the end
    EXPECT_EQ(list(), (List{{40, 2, L"FRC"}, {41, 1, L"TMP"}, {40, 1, L"LGT"}}));
    // Both remaining entries of source 40 go, and the one of source 41 stays.
    brain.ForgetRemovedSensorsOfSource(40);
    EXPECT_EQ(list(), (List{{41, 1, L"TMP"}}));

    brain.RememberRemovedInterface(L"usb:1-2");
    EXPECT_TRUE(brain.IsRemovedInterfaceLocation(L"usb:1-2"));
    // The trailing space makes it another location: the text must match exactly.
    EXPECT_FALSE(brain.IsRemovedInterfaceLocation(L"usb:1-2 "));
    brain.ForgetRemovedInterface(L"usb:1-2");
    EXPECT_FALSE(brain.IsRemovedInterfaceLocation(L"usb:1-2"));
}

// An update worker holds a record's lock: the setters give up after their bounded try and the
// copy is a fresh record; once the lock is free they take effect.
TEST(BrainState, ProgressRecordsWhileAnotherThreadHoldsTheirLock) {
    TestApplication app;
    GKDXBrain brain(&app);
    // Both sources live on the stack without a parent. The records are found by the source's
    // address, so two sources of the same type stay apart.
    GKDXSource source(kTypeSourceKDXTessaro, nullptr);
    GKDXSource other(kTypeSourceKDXTessaro, nullptr);
    brain.AddProgressRecord(&source);
    EXPECT_EQ(brain.FindProgressIndex(&source), 0);
    EXPECT_EQ(brain.FindProgressIndex(&other), -1);

    // Asking for a source without a record gives a default one, with a null source and a maximum
    // of 100. The null source is how a caller tells it from a real record.
    const SFirmwareProgress none = brain.GetProgressRecord(&other);
    EXPECT_EQ(none.m_source, nullptr);
    EXPECT_EQ(none.m_maximum, 100u);
    EXPECT_EQ(none.m_value, 0);
    EXPECT_EQ(none.m_state, 0);
    EXPECT_TRUE(none.m_changed);
    brain.SetProgressValue(&other, 5); // no record: nothing

    brain.SetProgressMaximum(&source, 300);
    brain.SetProgressValue(&source, 120);
    brain.SetProgressMessage(&source, L"180 bytes left");
    SFirmwareProgress record = brain.GetProgressRecord(&source);
    EXPECT_EQ(record.m_source, &source);
    EXPECT_EQ(record.m_maximum, 300u);
    EXPECT_EQ(record.m_value, 120);
    EXPECT_EQ(record.m_message, L"180 bytes left");
    // A new title also empties the message, so a caller that wants both must set the text first.
    brain.SetProgressText(&source, L"Updating");
    record = brain.GetProgressRecord(&source);
    EXPECT_EQ(record.m_title, L"Updating");
    EXPECT_EQ(record.m_message, L"");

    // One flag each way: held tells the test that the lock is taken, and release tells the worker
    // to give it back.
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    // The worker both takes and frees the lock, since a mutex has to be unlocked by the thread
    // that locked it.
    std::thread worker([&] {
        OSLockMutex(brain.GetProgressLock(&source));
        held = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        OSUnlockMutex(brain.GetProgressLock(&source));
    });
    // Without this wait the setter below could reach the lock before the worker does and succeed.
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto start = std::chrono::steady_clock::now();
    brain.SetProgressValue(&source, 250);
    const auto waited = std::chrono::steady_clock::now() - start;
    brain.SetProgressState(&source, 2);
    // At least 40 ms shows that the setter kept trying for a while. The lock is not released until
    // later, so a setter that waited without limit would hang here.
    EXPECT_GE(waited, std::chrono::milliseconds(40));
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
    EXPECT_EQ(brain.GetProgressRecord(&source).m_source, nullptr) << "the lock is not won: a fresh record";
    release = true;
    // After the join the lock is certainly free, so the next read gets the real record.
    worker.join();

    record = brain.GetProgressRecord(&source);
    // The value is still 120 and not 250, and the state 0 and not 2: an update that misses the
    // lock is dropped, not held back for later.
    EXPECT_EQ(record.m_value, 120) << "the setters gave up";
    EXPECT_EQ(record.m_state, 0);
    // The same value goes through now, so the lock alone had stopped it.
    brain.SetProgressValue(&source, 250);
    brain.SetProgressState(&source, 1);
    record = brain.GetProgressRecord(&source);
    EXPECT_EQ(record.m_value, 250);
    EXPECT_EQ(record.m_state, 1);
}

TEST(BrainState, ResetAndRestoreMessages) {
    TestApplication app;
    GDataSet* set = app.GetDataWorld()->CreateDataSet(L"Run 1");
    const uint32_t a = set->AddNewColumn(L"A", L"a", L"", false, true)->GetID();
    const uint32_t b = set->AddNewColumn(L"B", L"b", L"", false, true)->GetID();
    GKDXBrain brain(&app);
    // Gives everything the messages should reset a value other than its default. The sensors are
    // deleted first, so each pass starts with just one.
    auto prepare = [&] {
        brain.DeleteAllSensors();
        AddSensor(brain, L"TMP", {a});
        brain.GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeSelectedEvents;
        brain.SetAutoSetupCount(3);
        brain.SetLatestRunHoldsEarlierData(true);
    };

    // 148: a new start with connection; 310: a reset without connection.
    for (int32_t message : {310, 148}) {
        // The order of the two messages matters: 148 leaves the start-up unfinished and prepare
        // does not undo that, so 310 has to be tried first.
        prepare();
        brain.Message(message, nullptr);
        EXPECT_TRUE(brain.GetSensorPtrVector(std::wstring()).empty()) << message;
        EXPECT_EQ(brain.GetCollectionRecord().m_collectionMode, GCollectionRecord::kModeTime) << message;
        EXPECT_EQ(brain.GetAutoSetupCount(), 0) << message;
        EXPECT_EQ(brain.IsStartupDone(), message != 148) << message;
        // Only 310 lowers this flag; 148 leaves it as prepare set it.
        EXPECT_EQ(brain.DoesLatestRunHoldEarlierData(), message != 310) << message;
    }

    // 623: the settings saved at sleep come back, headers and trigger included.
    GCollectionRecord& saved = brain.GetSavedCollectionRecord();
    // saved refers to the brain's own record, so these lines change the stored settings directly
    // and leave the current ones alone until the message comes.
    saved.m_collectionMode = GCollectionRecord::kModeEventsWithEntry;
    saved.SetEWEColumnHeader(1, {L"Mass", L"m", L"g"});
    saved.m_triggerRecord.m_triggerValue = 2.5;
    brain.Message(kMsgKDXRestoreSavedSettings, nullptr);
    EXPECT_TRUE(brain.GetCollectionRecord().Equals(saved));
    EXPECT_EQ(brain.GetCollectionRecord().GetEWEColumnHeader(1).m_name, L"Mass");

    // 571 and 572: each input sensor's columns kept and given back.
    brain.DeleteAllSensors();
    GKDXSensor* first = AddSensor(brain, L"TMP", {a, b});
    GKDXSensor* second = AddSensor(brain, L"FRC", {b});
    brain.Message(kMsgKDXKeepSensorColumns, nullptr);
    // One sensor is emptied and the other given a wrong column, so the restore has to replace the
    // lists and not add to them.
    SetColumnIDs(*first, {});
    SetColumnIDs(*second, {a});
    brain.Message(kMsgKDXRestoreSensorColumns, nullptr);
    EXPECT_EQ(first->GetColumnIDs(), (std::vector<uint32_t>{a, b}));
    EXPECT_EQ(second->GetColumnIDs(), (std::vector<uint32_t>{b}));
    // A match that names its column otherwise than the column's own tag (a file opened halfway) comes
    // back as the sensor held it; one that agreed with its column takes the tag the restore gave it.
    GColumn* columnA = set->GetColumn(a);
    GColumn* columnB = set->GetColumn(b);
    // Sets up one match of each kind: the first sensor says "pH" where its column says "A", while
    // the second agrees with its column on "B".
    columnA->m_matchTag = L"A";
    columnB->m_matchTag = L"B";
    first->SetColumnMatches({{a, L"pH"}});
    second->SetColumnMatches({{b, L"B"}});
    brain.Message(kMsgKDXKeepSensorColumns, nullptr);
    SetColumnIDs(*first, {});
    SetColumnIDs(*second, {});
    // The tag changes between keeping and restoring. The match that agreed must follow it to
    // "Force", and "pH" must come back untouched.
    columnB->m_matchTag = L"Force";
    brain.Message(kMsgKDXRestoreSensorColumns, nullptr);
    EXPECT_EQ(first->GetColumnMatches(), (std::vector<SColumnMatch>{{a, L"pH"}}));
    EXPECT_EQ(second->GetColumnMatches(), (std::vector<SColumnMatch>{{b, L"Force"}}));
    // The first sensor needs both columns again for the renumbering and deletion checks at the
    // end.
    SetColumnIDs(*first, {a, b});
    AddSensor(brain, L"LGT", {a});
    {
        StRecordAssertions assertions;
        // Two sensors' columns were kept but there are three sensors now. The restore asserts once
        // and gives nothing back, so the list emptied here stays empty.
        SetColumnIDs(*second, {});
        brain.Message(kMsgKDXRestoreSensorColumns, nullptr);
        EXPECT_EQ(assertions.Count(), 1u) << "another sensor came meanwhile";
        EXPECT_TRUE(second->GetColumnIDs().empty());
    }

    // 557: renumbered columns reach the map-export settings; 553: a deleted column leaves the sensors.
    brain.GetGoogleMaps().m_settings.m_latitudeColumnID = a;
    brain.GetGoogleMaps().m_settings.m_valueColumnID = b;
    // The old ID comes first and the new one second. The value column is b, so it must not change
    // when a becomes 9001.
    ObjectIDPair renumbered{a, 9001};
    brain.Message(kMsgReplaceListenerID, &renumbered);
    EXPECT_EQ(brain.GetGoogleMaps().m_settings.m_latitudeColumnID, 9001u);
    EXPECT_EQ(brain.GetGoogleMaps().m_settings.m_valueColumnID, b);
    EXPECT_EQ(first->GetColumnIDs(), (std::vector<uint32_t>{9001, b})); // the sensors renumber too
    // The message carries a pointer to the ID. It has to be the new number, since the sensor no
    // longer lists a.
    uint32_t deleted = 9001;
    brain.Message(kMsgObjectDeleted, &deleted);
    // Only the deleted column is taken out; the sensor keeps b.
    EXPECT_EQ(first->GetColumnIDs(), (std::vector<uint32_t>{b}));
}

TEST(BrainState, ElementHoldsSettingsSensorsAndMapExportWithoutBaseElements) {
    TestApplication app;
    GDataSet* set = app.GetDataWorld()->CreateDataSet(L"Run 1");
    // The name holds a space, an ampersand and angle brackets, so it can be read back only if the
    // writer escapes it.
    GColumn* value = set->AddNewColumn(L"Temp & <C>", L"T", L"", false, true);
    GKDXBrain brain(&app);

    // Written before a value column is set, to show that its tag is left out altogether and not
    // written empty.
    std::wstring text = WrittenElement(brain);
    EXPECT_EQ(text.find(L"<ID>"), std::wstring::npos);
    EXPECT_EQ(text.find(L"<Visible>"), std::wstring::npos);
    EXPECT_EQ(text.find(L"KDXGoogleMapsValueColumn"), std::wstring::npos) << "no value column";
    const std::wstring tail = L"  <KDXGoogleMapsMarkerOptions>0</KDXGoogleMapsMarkerOptions>\n"
                              L"  <KDXGoogleMapsOpenAnnotations>0</KDXGoogleMapsOpenAnnotations>\n"
                              L"  <GoogleMapsSettings>\n";
    ASSERT_NE(text.find(tail), std::wstring::npos);
    // The settings element must come last, directly before the end tag, so the text is compared
    // from its end.
    const std::wstring end = L"  </GoogleMapsSettings>\n</KDXBrain>\n";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    EXPECT_EQ(text.find(L"<KDXBrain>\n  <KDXCollectionUserCollectMode>"), 0u);

    // The map-export fields and the settings element read back; the value column by its full name.
    const std::wstring mapSettings = L"\n    <GoogleMapsDrawLine>1</GoogleMapsDrawLine>\n  ";
    // Set before the settings element is read. That element names only the line drawing, so the
    // column, the 3 and the open annotations must survive it to be written below.
    brain.GetGoogleMaps().m_settings.m_valueColumnID = value->GetID();
    brain.GetGoogleMaps().m_settings.m_markerOptions = 3;
    brain.GetGoogleMaps().m_settings.m_openAnnotations = true;
    ReadElement(brain, L"<GoogleMapsSettings>" + mapSettings + L"</GoogleMapsSettings>");
    text = WrittenElement(brain);
    EXPECT_TRUE(brain.GetGoogleMaps().m_settings.m_drawLine);
    EXPECT_NE(text.find(L"    <GoogleMapsDrawLine>1</GoogleMapsDrawLine>\n"), std::wstring::npos);
    EXPECT_EQ(text.find(L"<C>"), std::wstring::npos) << "the column name is escaped";
    // Cuts off the first line, which is the start tag, and the end tag, which ReadElement adds
    // again. The search from the back finds the element's own end tag.
    const std::wstring contents =
        text.substr(text.find(L'\n') + 1, text.rfind(L"</KDXBrain>") - text.find(L'\n') - 1);
    // Settings and map export both go back to their defaults, so the values checked next can only
    // come from the text.
    brain.Message(kMsgKDXResetWithoutConnection, nullptr);
    brain.GetGoogleMaps() = GGoogleMaps();
    ReadElement(brain, contents);
    EXPECT_EQ(brain.GetGoogleMaps().m_settings.m_valueColumnID, value->GetID());
    EXPECT_EQ(brain.GetGoogleMaps().m_settings.m_markerOptions, 3);
    EXPECT_TRUE(brain.GetGoogleMaps().m_settings.m_openAnnotations);
    // Writing, reading and writing again must give the same text to the last character, which also
    // covers the tags not checked one by one.
    EXPECT_EQ(WrittenElement(brain), text);

    // A value column name that names no column leaves the column as it was.
    ReadElement(brain, L"<KDXGoogleMapsValueColumn>Run 9|Nothing</KDXGoogleMapsValueColumn>");
    // The column is not set to 0 either: a failed lookup keeps the earlier choice.
    EXPECT_EQ(brain.GetGoogleMaps().m_settings.m_valueColumnID, value->GetID());

    // An older element's base tags read and are dropped: the brain keeps its ID.
    ReadElement(brain, L"<ID>77 </ID><BroadcastTo>0 </BroadcastTo><Visible>1</Visible>");
    // Taking over the 77 would break lookups by the fixed ID 4, so both the brain's own ID and the
    // registry entry are checked.
    EXPECT_EQ(brain.GetID(), 4u);
    EXPECT_EQ(GetObjectByID(4), &brain);

    // An older document's KDXCollectConfig holds the brain's tags; the document becomes the older
    // program's.
    CreatorHost host;
    // The tags sit one level deeper here and must still reach the brain's own settings.
    ReadElement(brain, L"<KDXCollectConfig><KDXCollectionUserCollectMode>2</KDXCollectionUserCollectMode>"
                       L"<KDXGoogleMapsMarkerOptions>5</KDXGoogleMapsMarkerOptions></KDXCollectConfig>");
    EXPECT_EQ(brain.GetCollectionRecord().m_collectionMode, 2);
    EXPECT_EQ(brain.GetGoogleMaps().m_settings.m_markerOptions, 5);
    // The host started at -1, so the 1 shows that reading the older element made the call.
    EXPECT_EQ(host.fCreator, 1);

    // Each KDXChannel becomes a sensor of the brain.
    ReadElement(brain, L"<KDXChannel></KDXChannel><KDXChannel></KDXChannel>");
    // Even an empty KDXChannel makes a sensor. The brain had none before, since the reset above
    // deleted them, so two elements give exactly two.
    EXPECT_EQ(brain.GetSensorPtrVector(std::wstring()).size(), 2u);
}
