// The wireless dynamics sensor's remote set-up and lost-connection dialog logic, and its source's
// retrieval of logged runs, over the in-memory control store with the scripted framed-packet device:
// the disable-stop box by version (hidden and never stored up to 1.07, stored on OK only after it),
// the lost connection's title, stopped collection, Remove, Work Offline and Retry (found at once, or
// failed and answered No, leaving the dialog open), and a retrieval that never deletes a run whose
// retrieval failed.
#include "collect/brain/GKDXBrain.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "collect/wireless/SWendrixRetrieveDlgRecord.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "devices/GPortRef.h"
#include "dialogs/devices/GWendrixLostSignalDlg.h"
#include "dialogs/devices/GWendrixRemoteSetupDlg.h"
#include "dialogs/devices/GWendrixRetrieveRemoteDataDlg.h"

#include "TestSupport.h"
#include "collect/wireless/WendrixTestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// The source with a scripted memory: its logged runs, which retrievals fail, and what it was asked.
class LoggingWendrixSource : public StandInWendrixSource {
public:
    using StandInWendrixSource::StandInWendrixSource;
    bool ReadLoggedRuns(SWendrixRetrieveDlgRecord* record) override {
        // Without a list the record stays untouched and the caller learns of it from the result
        // alone.
        if (!hasList)
            return false;
        *record = runs;
        return true;
    }
    bool RetrieveLoggedRun(size_t run) override {
        // The request is noted before its outcome is decided, so failed retrievals appear in the
        // log too.
        retrieved.push_back(run);
        return std::find(failing.begin(), failing.end(), run) == failing.end();
    }
    bool DeleteLoggedRun(size_t run) override {
        // Deletion always succeeds here, so the log shows exactly which runs the source chose to
        // delete, and in what order.
        deleted.push_back(run);
        return true;
    }
    bool ReadDisableStopSetting() override { return deviceDisableStop; }

    bool hasList = true;
    SWendrixRetrieveDlgRecord runs;
    // These are run indices, counted from 0 like those in the two logs below.
    std::vector<size_t> failing;
    std::vector<size_t> retrieved;
    std::vector<size_t> deleted;
    // This is the sensor's own setting, kept apart from the one the source stores, so that a test
    // can tell which of them the dialog read or changed.
    bool deviceDisableStop = true;
};

SWendrixRetrieveDlgRecord FourRuns() {
    SWendrixRetrieveDlgRecord record;
    for (uint32_t run = 0; run < 4; ++run) {
        // Every run has 50 points of force alone and takes 100 bytes. The list is sound as it
        // stands, and a test spoils it where it needs a refusal.
        record.m_numPoints.push_back(50);
        record.m_hasForce.push_back(true);
        record.m_hasAccelerationX.push_back(false);
        record.m_hasAccelerationY.push_back(false);
        record.m_hasAccelerationZ.push_back(false);
        record.m_hasAltitude.push_back(false);
        record.m_memorySize.push_back(100);
    }
    return record;
}

// Sets up a brain with one open wireless source on a scripted device, plus a control store that
// serves both the set-up and the lost-connection dialog. Time comes from the test clock.
class WendrixSensorDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Captures the traces written during the set-up until this method ends.
        TraceCapture traces;
        ASSERT_TRUE(LoadTextsAndCatalogue());
        AddTimeColumn(fBrain);
        // The device reads the same clock that the source is given below, so both agree on the
        // time.
        fDevice->SetClock([this] { return fClock.Seconds(); });
        fSource = static_cast<LoggingWendrixSource*>(
            fBrain.AddSource(std::make_unique<LoggingWendrixSource>(&fBrain, fDevice)));
        ASSERT_NE(fSource, nullptr);
        // The port is set before the device is opened, and the assertions stop the set-up at the
        // first step that fails.
        fSource->SetPortRef(kPort);
        fSource->OpenDevice(kPort);
        ASSERT_TRUE(fSource->IsDeviceOpen());
        fSource->KDXCreateCollectHandler();
        ASSERT_TRUE(UseWendrixTestClock(fSource, fClock));
        fDialog = OSNewDialogStore();
        // Only 1633, the disable-stop box, is a check box; the other ids can be plain texts for
        // these tests.
        for (int32_t id = 1632; id <= 1641; ++id)
            OSAddControl(fDialog, id, id == 1633 ? EControlKind::kTriState : EControlKind::kText);
        fPreviousOpener = SetHelpPageOpener([](const std::wstring&) {});
    }
    void TearDown() override {
        SetHelpPageOpener(fPreviousOpener);
        OSDeleteDialogStore(fDialog);
        // A test may end with the collection running. It is stopped and the waiting messages are
        // delivered here, while the brain and the application they may refer to still exist.
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        DeliverAllPendingMessages();
    }
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }
    std::vector<uint32_t> WendrixSourceIDs() const { return fBrain.GetKDXSourceIDs(kTypeSourceKDXWendrix); }

    const GPortRef kPort{GPortRef::kPortBluetooth, L"wds-a", L"Wireless wds-a", 0, 0};
    TestApplication fApp;
    // Takes the address of fApp, which therefore has to be declared before it.
    StopCountingBrain fBrain{&fApp};
    WendrixTestClock fClock;
    std::shared_ptr<GStandInBlobDevice> fDevice = std::make_shared<GStandInBlobDevice>();
    // Belongs to fBrain. After a test has the source removed, this pointer must not be used any
    // more.
    LoggingWendrixSource* fSource = nullptr;
    SPlatformDialog* fDialog = nullptr;
    HelpPageOpener fPreviousOpener;
};

} // namespace

TEST_F(WendrixSensorDialogTest, RemoteSetupShowsTheDisableStopBoxOnlyAfterVersion107) {
    struct Case {
        double version;
        bool shown;
        bool pressOK;
        bool stored;
    };
    // The setting starts after 1.07: that version still hides the box and 1.08 shows it. The two
    // 1.08 cases differ only in pressing OK, so the stored value must come from OK and not from
    // the tick.
    for (const Case& c : {Case{1.07, false, true, false}, Case{1.0, false, true, false},
                          Case{1.08, true, false, false}, Case{1.08, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.version << (c.pressOK ? " OK" : " Cancel"));
        fSource->SetVersion(c.version);
        // Source and sensor both start with the setting off, so a stored true can only come from
        // the box.
        fSource->SetDisableStop(false);
        fSource->deviceDisableStop = false;
        // Setting up for an old version hides the control, and the store is shared by the cases. A
        // fresh state keeps one case from deciding the next; its kind is then lost and set again.
        Control(1633) = SControlState();
        Control(1633).kind = EControlKind::kTriState;
        GWendrixRemoteSetupDlg dlg;
        dlg.Initialize(fDialog, fSource);
        EXPECT_EQ(Control(1633).shown, c.shown);
        // The user ticks the box; OK stores it only where the sensor has the setting.
        Control(1633).checked = true;
        if (c.pressOK)
            EXPECT_TRUE(dlg.OnOK());
        EXPECT_EQ(fSource->GetDisableStop(), c.stored);
    }
    // The box opens with the sensor's own setting.
    fSource->deviceDisableStop = true;
    // The box is cleared beforehand, so the tick found below was put there by Initialize. The
    // version is still 1.08 from the last case.
    Control(1633).checked = false;
    GWendrixRemoteSetupDlg dlg;
    dlg.Initialize(fDialog, fSource);
    EXPECT_TRUE(Control(1633).checked);
    dlg.OnHelp();
    EXPECT_EQ(OSLastHelpTopic(), 89u);
}

TEST_F(WendrixSensorDialogTest, RemoteSetupTextsComeFromTheSource) {
    fSource->SetVersion(1.2);
    GWendrixRemoteSetupDlg dlg;
    dlg.Initialize(fDialog, fSource);
    EXPECT_NE(Control(1635).text.find(fSource->GetSourceDescription(false)), std::wstring::npos);
    // The placeholder for the name must have been replaced, not merely followed by the
    // description.
    EXPECT_EQ(Control(1635).text.find(GetStringByKey(L"IDSX_WENDRIX_REMOTE_SETUP_INSTRUCTIONS_NAME_SUB")),
              std::wstring::npos);
    EXPECT_EQ(Control(1638).text, GetStringByKey(L"IDSX_WNX_REMOTE_TRIGGER_OFF"));
    EXPECT_NE(Control(1632).text.find(L"Battery"), std::wstring::npos);
    // The source's rate of 1 a second, its unit agreeing with it.
    EXPECT_NE(Control(1637).text.find(L"Rate: 1 sample per second"), std::wstring::npos)
        << Control(1637).text;
    // The source's remote set-up opens the dialog on itself.
    std::vector<std::string> names;
    // The script receives the name of each dialog opened, and what it returns is the user's
    // answer. It confirms only if the record passed is this very source.
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        names.push_back(name);
        return std::any_cast<GKDXWendrixSource*>(record) == fSource;
    });
    EXPECT_TRUE(fSource->RunRemoteSetupDialog());
    EXPECT_EQ(names, std::vector<std::string>{"OSWendrixRemoteSetupDialog"});
}

TEST_F(WendrixSensorDialogTest, ExamineRetrievesThenDeletesButNeverARunWhoseRetrievalFailed) {
    fSource->runs = FourRuns();
    // The index counts from 0, so the second run fails to be retrieved.
    fSource->failing = {1};
    std::vector<std::string> shown;
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        shown.push_back(name);
        auto* runs = std::any_cast<SWendrixRetrieveDlgRecord*>(record);
        // The user marks runs 0, 1 and 3 for retrieval and every run for deletion.
        runs->m_retrieveMarks = {true, true, false, true};
        runs->m_deleteMarks = {true, true, true, true};
        return true;
    });
    fSource->SetVersion(1.08);
    GWendrixRemoteSetupDlg dlg;
    dlg.Initialize(fDialog, fSource);
    TraceCapture traces;
    dlg.OnExamine();
    EXPECT_EQ(shown, std::vector<std::string>{"OSWendrixRetrieveRemoteDataDialog"});
    // Runs are retrieved in ascending order. Index 1 is in the list because it was tried, and its
    // failure does not stop index 3.
    EXPECT_EQ(fSource->retrieved, (std::vector<size_t>{0, 1, 3}));
    // Deletion goes from the last run down, so a deletion cannot shift the index of a run still to
    // come. Index 2 goes although it was not retrieved, while index 1 is left out because its
    // retrieval failed.
    EXPECT_EQ(fSource->deleted, (std::vector<size_t>{3, 2, 0})) << "run 2 (index 1) failed and stays";
}

TEST_F(WendrixSensorDialogTest, RetrievalActsOnlyOnAConfirmedDialogAndASoundList) {
    struct Case {
        const char* name;
        bool hasList;
        void (*spoil)(SWendrixRetrieveDlgRecord&);
        bool confirm;
        // The number of dialogs that must open: one for the cancelled case and none where the list
        // is missing or unsound, as it is checked before the user sees it.
        size_t dialogs;
    };
    const Case cases[] = {
        {"cancelled", true, [](SWendrixRetrieveDlgRecord&) {}, false, 1},
        {"no list", false, [](SWendrixRetrieveDlgRecord&) {}, true, 0},
        {"unequal lists", true, [](SWendrixRetrieveDlgRecord& r) { r.m_hasAltitude.pop_back(); }, true, 0},
        {"no capacity", true, [](SWendrixRetrieveDlgRecord& r) { r.m_memoryCapacity = 0; }, true, 0},
        {"past the capacity", true,
         [](SWendrixRetrieveDlgRecord& r) {
             // The sum is 4294967297. In 32 bits it would wrap to 1 and seem to fit.
             r.m_memorySize = {0xFFFFFFFFu, 2, 0, 0};
         },
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fSource->hasList = c.hasList;
        fSource->runs = FourRuns();
        c.spoil(fSource->runs);
        // All cases share one source, so its logs are emptied before each of them.
        fSource->retrieved.clear();
        fSource->deleted.clear();
        size_t dialogs = 0;
        StScriptDialogs script([&](const std::string&, std::any record) {
            ++dialogs;
            auto* runs = std::any_cast<SWendrixRetrieveDlgRecord*>(record);
            // Everything is marked, so a source that went on in spite of the refusal or the cancel
            // would leave entries in its logs.
            runs->m_retrieveMarks.assign(runs->GetRunCount(), true);
            runs->m_deleteMarks.assign(runs->GetRunCount(), true);
            return c.confirm;
        });
        TraceCapture traces;
        StRecordAssertions assertions;
        EXPECT_FALSE(fSource->DoRetrieve(GKDXWendrixSource::kRetrieveModeRetrieve, nullptr, nullptr));
        EXPECT_EQ(assertions.Count(), 0u);
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_TRUE(fSource->retrieved.empty());
        EXPECT_TRUE(fSource->deleted.empty());
    }
    // Manage-memory mode deletes and retrieves nothing, whatever the retrieve marks say.
    fSource->hasList = true;
    fSource->runs = FourRuns();
    // Starts as true, so the false expected below must have come from the record.
    bool retrieveMode = true;
    std::wstring name;
    StScriptDialogs script([&](const std::string&, std::any record) {
        auto* runs = std::any_cast<SWendrixRetrieveDlgRecord*>(record);
        retrieveMode = runs->m_retrieveMode;
        name = runs->m_sourceName;
        // Retrieve marks are set on purpose: in this mode the source has to ignore them and delete
        // the one marked run.
        runs->m_retrieveMarks.assign(4, true);
        runs->m_deleteMarks = {false, true, false, false};
        return true;
    });
    const std::wstring given = L"Sensor at the bench";
    std::vector<uint32_t> retrieved;
    // The name given replaces the source's own in the dialog, and the list of retrieved runs stays
    // empty.
    EXPECT_TRUE(fSource->DoRetrieve(GKDXWendrixSource::kRetrieveModeManageMemory, &retrieved, &given));
    EXPECT_FALSE(retrieveMode);
    EXPECT_EQ(name, given);
    EXPECT_TRUE(retrieved.empty());
    EXPECT_TRUE(fSource->retrieved.empty());
    EXPECT_EQ(fSource->deleted, std::vector<size_t>{1});
}

TEST_F(WendrixSensorDialogTest, LostConnectionTitlesWithTheSourceAndStopsTheCollection) {
    // A sensor and its columns are added so that a collection can really start; otherwise there
    // would be nothing to stop.
    GKDXSensor* sensor = fBrain.AddSensor(CatalogueSensor(L"FRC", fSource->GetID(), 1));
    fBrain.AddColumnsForSensor(sensor, false, false, false);
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    ASSERT_TRUE(fBrain.IsCollecting());
    GWendrixLostSignalDlg dlg;
    // Opening the dialog is enough to stop the collection, before any button is pressed.
    dlg.Initialize(fDialog, fSource);
    EXPECT_EQ(OSDialogTitle(fDialog), fSource->GetSourceDescription(false));
    EXPECT_FALSE(fBrain.IsCollecting());
    // A response of 0 means that the dialog has not ended.
    EXPECT_EQ(OSDialogResponse(fDialog), 0);
    EXPECT_TRUE(dlg.OnOK());
}

TEST_F(WendrixSensorDialogTest, RemoveAndWorkOfflineEndWithOK) {
    // The id is kept because it can still be looked up once the source itself is gone.
    const uint32_t id = fSource->GetID();
    {
        GWendrixLostSignalDlg dlg;
        dlg.Initialize(fDialog, fSource);
        dlg.OnWorkOffline();
        EXPECT_EQ(OSDialogResponse(fDialog), -5);
        // Working offline keeps the source in the brain but closes its device and moves it to the
        // offline port.
        ASSERT_EQ(fBrain.GetSourceByID(id), fSource);
        EXPECT_FALSE(fSource->IsDeviceOpen());
        EXPECT_EQ(fSource->GetPortType(), GPortRef::kPortOffline);
    }
    // The first store already holds the response -5, so the second dialog needs its own to show
    // that Remove sets it too.
    SPlatformDialog* second = OSNewDialogStore();
    GWendrixLostSignalDlg dlg;
    dlg.Initialize(second, fSource);
    dlg.OnRemove();
    EXPECT_EQ(OSDialogResponse(second), -5);
    // The source no longer exists from here on, so it is looked up by its id.
    EXPECT_EQ(fBrain.GetSourceByID(id), nullptr);
    EXPECT_TRUE(WendrixSourceIDs().empty());
    OSDeleteDialogStore(second);
}

TEST_F(WendrixSensorDialogTest, RetryFindsTheSensorAtItsPortAndMakesItANewSource) {
    const uint32_t id = fSource->GetID();
    // No answers are scripted: a sensor found at once must not lead to a question.
    StScriptMessageBoxes boxes;
    GWendrixLostSignalDlg dlg;
    dlg.Initialize(fDialog, fSource);
    dlg.OnRetry();
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(OSDialogResponse(fDialog), -5);
    // The lost source stays offline; the sensor found has a source of its own on the port.
    EXPECT_EQ(fSource->GetPortType(), GPortRef::kPortOffline);
    const std::vector<uint32_t> ids = WendrixSourceIDs();
    ASSERT_EQ(ids.size(), 2u);
    // The order of the ids is not relied on: whichever is not the lost source's is the new one.
    const uint32_t made = ids[0] == id ? ids[1] : ids[0];
    EXPECT_EQ(fBrain.GetSourceByID(made)->GetPortRef().GetLocation(), L"wds-a");
}

TEST_F(WendrixSensorDialogTest, AFailedRetryAnsweredNoLeavesTheDialogOpen) {
    struct Case {
        const char* name;
        bool bySearch;
        // The answers are used in order, -8 for Yes and -9 for No. A Yes tries again, so {-8, -9}
        // leads to two questions.
        std::deque<int> answers;
        size_t questions;
    };
    const Case cases[] = {
        {"no at once", false, {-9}, 1},
        {"yes, then no", false, {-8, -9}, 2},
        {"by search", true, {-9}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sensor without a transport never answers.
        auto* lost =
            static_cast<GKDXWendrixSource*>(fBrain.AddSource(std::make_unique<GKDXWendrixSource>(&fBrain)));
        ASSERT_NE(lost, nullptr);
        lost->SetPortRef(GPortRef(GPortRef::kPortBluetooth, L"wds-z", L"Wireless wds-z", 0, 0));
        // Switches the way of reconnecting through the text of this key, for the length of one
        // case.
        StReplaceKeyText setting(L"IDSX_WENDRIX_RECONNECT_BY_SEARCH", c.bySearch ? L"1" : L"0");
        SPlatformDialog* dialog = OSNewDialogStore();
        // The count includes the fixture's source and those left by earlier cases, so only the
        // difference tells whether a retry made a new source.
        const size_t before = WendrixSourceIDs().size();
        StScriptMessageBoxes boxes(c.answers);
        GWendrixLostSignalDlg dlg;
        dlg.Initialize(dialog, lost);
        dlg.OnRetry();
        ASSERT_EQ(boxes.Requests().size(), c.questions);
        // The question has to name the port that was tried and must not contain the text of the
        // other key as it stands.
        EXPECT_NE(boxes.Requests()[0].message.find(L"Wireless wds-z"), std::wstring::npos);
        EXPECT_EQ(boxes.Requests()[0].message.find(GetStringByKey(L"IDSX_COULD_NOT_CONNECT_DEVICE")),
                  std::wstring::npos);
        EXPECT_EQ(OSDialogResponse(dialog), 0);
        EXPECT_EQ(lost->GetPortType(), GPortRef::kPortOffline);
        EXPECT_EQ(WendrixSourceIDs().size(), before);
        // Work Offline still ends it.
        dlg.OnWorkOffline();
        EXPECT_EQ(OSDialogResponse(dialog), -5);
        OSDeleteDialogStore(dialog);
    }
}
