// Applying the collection set-up dialog, the dialog answered on the record as the user would: the
// answer after Cancel, and for each kind of settings change whether the latest run is stored or
// cleared, with or without the question, whether its columns are rebuilt or only the collect
// handlers made again, the GPS speed and direction columns, triggering, and the length change the
// application hears of.
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kMsgColumnsChanged = 560; // the application hears of columns taken over
// Button codes handed to the scripted message boxes. In the table of mode changes -8 keeps the
// latest run in a data set of its own and -9 lets it go.
constexpr int kYes = -8;
constexpr int kNo = -9;

// Counts what the brain sends the application. The tallies run from construction on, so a test
// that wants the effect of one command must clear them just before it.
class RecordingApplication : public TestApplication {
public:
    int32_t Message(int32_t messageID, void* data) override {
        // The extension is copied during the call, so a test can read it after the sender's own
        // object has gone. A message without data is not recorded.
        if (messageID == kMsgKDXCollectionExtended && data != nullptr)
            extensions.push_back(*static_cast<SCollectionExtension*>(data));
        if (messageID == kMsgColumnsChanged)
            ++columnRebuilds;
        if (messageID == kMsgRefreshDisplay)
            ++refreshes;
        // Recorded messages still go on to the base class, so the brain gets the same answers as
        // it would without the recording.
        return TestApplication::Message(messageID, data);
    }
    std::vector<SCollectionExtension> extensions;
    int columnRebuilds = 0;
    int refreshes = 0;
};

// Stands in as the collect host for its own lifetime and puts the former one back when it goes.
// Hosts made this way must therefore end in the reverse order of their making.
class DocumentHost : public GCollectHost {
public:
    DocumentHost() : fPrevious(SetCollectHost(this)) {}
    ~DocumentHost() override { SetCollectHost(fPrevious); }
    void SetDocumentModified() override { ++modified; }
    void ClearUndoAndRedo() override { ++undoCleared; }
    int modified = 0;
    int undoCleared = 0;

private:
    GCollectHost* fPrevious;
};

// Replaces the making of a collect handler with a count, so this call makes no handler and a test
// can tell how often the brain asked for one.
class HandlerCountingSource : public GKDXSource {
public:
    explicit HandlerCountingSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXTessaro, parent) {
        SetPortType(0);
    }
    void KDXCreateCollectHandler() override { ++handlersMade; }
    int handlersMade = 0;
};

class BrainSetUpCollection : public ::testing::Test {
protected:
    // The strings load only if a known key is missing. The sensor map may be empty again for each
    // test, because destroying a brain empties the catalogue, so it is loaded whenever no records
    // are found.
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB", text))
            OSInitResourceStrings();
        if (GetSensorMapRecords().empty())
            ASSERT_TRUE(InitMap());
        // The brain owns the source from here on and fSource only borrows it. The cast relies on
        // AddSource handing back the object it was given.
        fSource = static_cast<HandlerCountingSource*>(
            fBrain.AddSource(std::make_unique<HandlerCountingSource>(&fBrain)));
        fSensor = fBrain.AddSensor(CatalogueSensor(L"TMP", fSource->GetID(), 1));
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_timeUnit = 1;
        record.SetMaxDuration(10.0);
        // The data set has to exist before its primary columns can be made, and the columns follow
        // the mode, unit and length set just above.
        fBrain.FindOrCreateLatestDataSet();
        fBrain.HandlePrimaryColumns(false, false);
    }
    // Messages still queued are dropped here, while brain and application exist, so none is left
    // over for the next test.
    void TearDown() override {
        fBrain.DeleteAllSensors();
        DeleteAllPendingMessages();
    }
    GDataSet* Latest() { return GetLatestDataSetPtr(); }
    // Looked up afresh on each call, since a rebuild can replace the time column. It gives null
    // for a run without one, and callers in the mode table check for that.
    GColumn* Time() { return Latest()->GetColumn(Latest()->GetTimeColumnID()); }
    // A collected column of three rows and GPS speed and direction columns beside it.
    void FillLatestRun() {
        // Clearing m_bUserCreated on all three columns makes them count as collected ones. The
        // rows make the run non-empty, so that a clearing can be seen.
        fData = Latest()->AddNewColumn(L"Temperature", L"T", L"°C", false, true);
        fData->m_bUserCreated = false;
        for (double value : {20.0, 21.0, 22.0})
            fData->AppendValue(value);
        fSpeed = Latest()->AddNewColumn(L"Speed", L"v", L"m/s", false, true);
        fSpeed->m_geoRole = kGeoSpeed;
        fSpeed->m_bUserCreated = false;
        fSpeed->AppendValue(3.0);
        fDirection = Latest()->AddNewColumn(L"Direction", L"d", L"°", false, true);
        fDirection->m_geoRole = kGeoDirection;
        fDirection->m_bUserCreated = false;
        fDirection->AppendValue(90.0);
    }
    size_t DataSetCount() {
        size_t count = 0;
        // Only direct children of the data world that are data sets count; the cast gives null for
        // other objects, which add 0.
        for (GStdObject* child : fApp.GetDataWorld()->GetChildList())
            count += dynamic_cast<GDataSet*>(child) != nullptr ? 1 : 0;
        return count;
    }
    // Runs the command with the user changing the copy (and confirming) or cancelling.
    int32_t SetUp(std::function<void(GCollectionRecord&)> edit, bool confirm) {
        // The script runs in place of the dialog. The record arrives as a pointer to the dialog's
        // copy, and any_cast throws if it holds another type. The returned value plays the closing
        // button, true for confirming.
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            EXPECT_EQ(name, "LXDataCollectionDlg");
            if (edit)
                edit(*std::any_cast<GCollectionRecord*>(record));
            return confirm;
        });
        const int32_t answer = fBrain.UserSetUpCollection();
        // Exactly one dialog must have come up, so a command that returns early cannot pass as a
        // cancelled one.
        EXPECT_EQ(dialogs.Names().size(), 1u);
        return answer;
    }

    // The order of these members matters. They are destroyed from the bottom up, so the brain goes
    // before the application it points to, and the former host comes back last.
    DocumentHost fHost;
    RecordingApplication fApp;
    GKDXBrain fBrain{&fApp};
    // Borrowed pointers: the brain owns the source and the sensor, and the latest data set owns
    // the columns. The column pointers hold only between FillLatestRun and the deletion of those
    // columns.
    HandlerCountingSource* fSource = nullptr;
    GKDXSensor* fSensor = nullptr;
    GColumn* fData = nullptr;
    GColumn* fSpeed = nullptr;
    GColumn* fDirection = nullptr;
};

} // namespace

TEST_F(BrainSetUpCollection, CancelChangesNothing) {
    for (int32_t mode : {GCollectionRecord::kModeGasChromatograph, GCollectionRecord::kModeTime,
                         GCollectionRecord::kModeDigitalEvents}) {
        SCOPED_TRACE(mode);
        fBrain.GetCollectionRecord().m_collectionMode = mode;
        // A copy, not a reference, so it still shows the old settings if the command changes the
        // brain's record.
        const GCollectionRecord before = fBrain.GetCollectionRecord();
        // The fixture's set-up may have asked for handlers already. The host's and application's
        // counts are not cleared, so they must have stayed at 0 from the start.
        fSource->handlersMade = 0;
        DeleteAllPendingMessages();
        StScriptMessageBoxes boxes;
        // The unit is changed before the dialog is cancelled, so an unchanged record shows that
        // the edit stayed in the copy. Cancel answers 1 in gas chromatograph mode and 0 in the
        // other two.
        EXPECT_EQ(SetUp([](GCollectionRecord& r) { r.m_timeUnit = 2; }, false),
                  mode == GCollectionRecord::kModeGasChromatograph ? 1 : 0);
        EXPECT_TRUE(fBrain.GetCollectionRecord().Equals(before));
        EXPECT_EQ(fHost.modified, 0);
        EXPECT_EQ(fSource->handlersMade, 0);
        EXPECT_EQ(fApp.refreshes, 0);
        EXPECT_FALSE(IsMessageIdQueued(kMsgKDXResumeLiveReadouts));
        EXPECT_TRUE(boxes.Requests().empty());
    }
}

TEST_F(BrainSetUpCollection, TheCommandReachesTheBrainAsMessage326) {
    // In this mode Cancel answers 1, so the check below can tell the command's own answer from a
    // plain 0.
    fBrain.GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeGasChromatograph;
    StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
    EXPECT_EQ(fBrain.Message(kMsgKDXSetUpCollection, nullptr), 1);
    EXPECT_EQ(dialogs.Names(), std::vector<std::string>{"LXDataCollectionDlg"});
}

TEST_F(BrainSetUpCollection, ModeChangesDecideWhatHappensToTheLatestRun) {
    struct Case {
        const char* what;
        int32_t oldMode;
        bool oldUseTime;
        std::function<void(GCollectionRecord&)> edit;
        std::deque<int> answers; // to the store question
        // In turn: the store question comes up, a data set is added, the latest run ends empty,
        // the application hears of new columns, the old time column is marked for new decimal
        // places, and the GPS columns end visible.
        bool asked, stored, cleared, rebuilt, marked, gpsShown;
    };
    auto mode = [](int32_t m, bool useTime = false) {
        // Captures by value, because the edit runs long after the parameters m and useTime are
        // gone.
        return [=](GCollectionRecord& r) {
            r.m_collectionMode = m;
            r.m_bSelectedEventUseTime = useTime;
        };
    };
    // Two contrasts carry the table. A new time unit stores and clears the run without asking,
    // while a new length touches no data and only marks the time column. Going from 0 to 2 on time
    // keeps the time column, so it is marked and not rebuilt; on rows it is rebuilt.
    const Case cases[] = {
        {"0 to 0, a new time unit",
         0,
         false,
         [](GCollectionRecord& r) { r.m_timeUnit = 2; },
         {},
         false,
         true,
         true,
         true,
         false,
         true},
        {"0 to 0, a new length",
         0,
         false,
         [](GCollectionRecord& r) { r.SetMaxDuration(20); },
         {},
         false,
         false,
         false,
         false,
         true,
         true},
        {"0 to 1, kept", 0, false, mode(1), {kYes}, true, true, true, true, false, false},
        {"0 to 1, not kept", 0, false, mode(1), {kNo}, true, false, true, true, false, false},
        {"0 to 2 on time", 0, false, mode(2, true), {kNo}, true, false, true, false, true, false},
        {"0 to 2 on rows", 0, false, mode(2, false), {kNo}, true, false, true, true, false, false},
        {"2 on time to 0", 2, true, mode(0), {kNo}, true, false, true, false, true, true},
        {"2 on rows to 0", 2, false, mode(0), {kNo}, true, false, true, true, false, true},
        {"2 to 2, time taken up", 2, false, mode(2, true), {kNo}, true, false, true, true, false, false},
        {"1 to 1, new units",
         1,
         false,
         [](GCollectionRecord& r) {
             // Only the units of the first header change; the rest is read and written back as it
             // was. That alone rebuilds the columns, yet the run keeps its rows.
             SColumnHeader header = r.GetEWEColumnHeader(0);
             header.m_units = L"cm";
             r.SetEWEColumnHeader(0, header);
         },
         {},
         false,
         false,
         false,
         true,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = c.oldMode;
        record.m_bSelectedEventUseTime = c.oldUseTime;
        record.m_timeUnit = 1;
        record.SetMaxDuration(10.0);
        // The old state is set by hand, so the primary columns must be made to match it before the
        // run is filled and the command compares old with new.
        fBrain.HandlePrimaryColumns(false, false);
        FillLatestRun();
        // Lowered first, so a raised flag afterwards can only come from the command.
        if (Time() != nullptr)
            Time()->m_bRecomputeTimePlaces = false;
        // The GPS columns start as the old mode would show them, visible for 0 and hidden for 1
        // and 2. A case such as 2 to 0 then has to turn them on.
        fSpeed->SetVisible(c.oldMode != 1 && c.oldMode != 2);
        fDirection->SetVisible(fSpeed->IsVisible());
        // Taken anew for each case, because runs stored by earlier cases stay in the data world.
        const size_t dataSets = DataSetCount();
        fApp.columnRebuilds = 0;
        fSource->handlersMade = 0;
        fHost.modified = fHost.undoCleared = 0;
        fApp.refreshes = 0;
        // The ID is kept and not the pointer, since the command may delete the column. 0 stands
        // for no time column.
        const uint32_t timeID = Time() != nullptr ? Time()->GetID() : 0;

        DeleteAllPendingMessages();
        StScriptMessageBoxes boxes(c.answers);
        EXPECT_EQ(SetUp(c.edit, true), 0);
        EXPECT_EQ(boxes.Requests().size(), c.asked ? 1u : 0u);
        if (c.asked)
            EXPECT_EQ(boxes.Requests().front().message, GetStringByKey(L"IDSX_STORE_LATEST_RUN"));
        // With "0 to 1, kept" the count goes up by one and the latest run is empty as well:
        // storing comes on top of clearing and does not replace it.
        EXPECT_EQ(DataSetCount(), dataSets + (c.stored ? 1 : 0));
        EXPECT_EQ(Latest()->IsEmpty(), c.cleared);
        EXPECT_EQ(fApp.columnRebuilds > 0, c.rebuilt);
        EXPECT_EQ(fSource->handlersMade, 2); // by the rebuild or on their own, then once more
        // If the old time column is gone, the lookup and the cast give null, and the case must not
        // expect a mark.
        if (auto* time = dynamic_cast<GColumn*>(GetObjectByID(timeID)))
            EXPECT_EQ(time->m_bRecomputeTimePlaces, c.marked);
        else
            EXPECT_FALSE(c.marked);
        // These pointers are used after the command, so clearing the run must empty the collected
        // columns and not delete them.
        EXPECT_EQ(fSpeed->IsVisible(), c.gpsShown);
        EXPECT_EQ(fDirection->IsVisible(), c.gpsShown);
        EXPECT_EQ(fHost.modified, 1);
        EXPECT_EQ(fHost.undoCleared, 1);
        EXPECT_EQ(fApp.refreshes, 1);
        EXPECT_TRUE(IsMessageIdQueued(kMsgKDXResumeLiveReadouts)); // the live readouts start again
        DeleteAllPendingMessages();
        // The columns go by hand, or the next case would add a second set beside them.
        DeleteDescendantByID(Latest(), fData->GetID());
        DeleteDescendantByID(Latest(), fSpeed->GetID());
        DeleteDescendantByID(Latest(), fDirection->GetID());
    }
}

// The edits write the length or unit straight into the copy, so the sample count has to be worked
// out when the copy is applied. The expected counts fit one sample a second with both ends
// included: 20 seconds give 21, 10 seconds give 11.
TEST_F(BrainSetUpCollection, TheApplicationHearsOfTheLengthInTheTimeUnit) {
    struct {
        const char* what;
        std::function<void(GCollectionRecord&)> edit;
        bool told;
        double oldLength, newLength;
        uint32_t samples;
    } const cases[] = {
        {"seconds", [](GCollectionRecord& r) { r.m_maxDuration = 20; }, true, 10, 20, 21},
        {"to minutes", [](GCollectionRecord& r) { r.m_timeUnit = 2; }, true, 10, 10.0 / 60, 11},
        {"events", [](GCollectionRecord& r) { r.m_collectionMode = 1; }, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = 0;
        record.m_timeUnit = 1;
        record.SetMaxDuration(10);
        fBrain.HandlePrimaryColumns(false, false);
        // Cleared after the columns are made, so that only the command's own message is counted.
        fApp.extensions.clear();
        StScriptMessageBoxes boxes;
        SetUp(c.edit, true);
        ASSERT_EQ(fApp.extensions.size(), c.told ? 1u : 0u);
        if (!c.told)
            continue;
        EXPECT_EQ(fApp.extensions[0].m_timeColumnID, Latest()->GetTimeColumnID());
        EXPECT_NE(fApp.extensions[0].m_timeColumnID, 0u);
        // Each length is in the unit of its own time: on the change to minutes the old one is 10
        // seconds and the new one 10.0 / 60 minutes, though the run is as long as before.
        EXPECT_DOUBLE_EQ(fApp.extensions[0].m_oldDuration, c.oldLength);
        EXPECT_DOUBLE_EQ(fApp.extensions[0].m_newDuration, c.newLength);
        EXPECT_EQ(fBrain.GetCollectionRecord().m_numSamples, c.samples); // recounted for the length
    }
}

TEST_F(BrainSetUpCollection, TheTriggerSensorAndTriggeringFollowTheCopy) {
    // Both sensors sit on the same source, so only the channel, 1 or 2, tells which is the
    // trigger.
    GKDXSensor* second = fBrain.AddSensor(CatalogueSensor(L"TMP", fSource->GetID(), 2));
    fSensor->SetTriggerFlag(true);
    struct {
        int32_t newMode;
        int32_t channel;
        bool triggering;
    } const cases[] = {{0, 2, true}, {0, 1, true}, {1, 2, false}, {0, 1, true}};
    // The cases depend on their order: each starts from the flag the one before left, so the
    // channel seen goes 1, 2, 1, 2.
    int32_t flagged = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newMode * 10 + c.channel);
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = 0;
        record.m_bTriggerEnabled = true;
        // A value neither sensor's channel has, so the check fails if the edit never runs.
        int32_t seenChannel = -2;
        StScriptMessageBoxes boxes({kNo});
        SetUp(
            [&](GCollectionRecord& r) {
                // Read before the edit overwrites it, to catch what the brain put into the copy.
                seenChannel = r.m_triggerRecord.m_triggerChannel;
                r.m_collectionMode = c.newMode;
                r.m_bTriggerEnabled = true;
                r.m_triggerRecord.m_triggerSourceID = static_cast<int32_t>(fSource->GetID());
                r.m_triggerRecord.m_triggerChannel = c.channel;
            },
            true);
        EXPECT_EQ(seenChannel, flagged); // the copy starts from the sensor flagged before
        // Triggering was switched on in the copy in every case, but mode 1 turns it off. The
        // sensor flag moves to channel 2 all the same, and the last case finds it there.
        EXPECT_EQ(fBrain.GetCollectionRecord().m_bTriggerEnabled, c.triggering);
        EXPECT_EQ(fSensor->GetTriggerFlag(), c.channel == 1);
        EXPECT_EQ(second->GetTriggerFlag(), c.channel == 2);
        flagged = c.channel;
    }
}
