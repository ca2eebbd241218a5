// The brain's collection run over scripted sources: who takes part and in which order, the start
// together, a failing preparation, the 30 ms step's end and repeat, the stop, and a source lost to
// trouble during a run.
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SUnitConversionRequest.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every call the brain makes on the scripted sources, as "<name>:<call>".
std::vector<std::string> gCalls;

class ScriptedHandler : public GKDXCollectHandler {
public:
    ScriptedHandler(GKDXSource* source, std::string name)
        : GKDXCollectHandler(source), fName(std::move(name)) {}
    void RepeatStop() override { gCalls.push_back(fName + ":repeat-stop"); }
    void ResetSharedData() override { gCalls.push_back(fName + ":reset"); }
    int32_t RepeatStart1() override {
        gCalls.push_back(fName + ":repeat-prepare");
        return repeatPrepareAnswer;
    }
    void RepeatStart2() override { gCalls.push_back(fName + ":repeat-start"); }
    std::wstring CheckConfigForCollect(const GCollectionRecord& /*record*/) override { return configMessage; }
    int32_t repeatPrepareAnswer = 0;
    std::wstring configMessage;

private:
    std::string fName;
};

class ScriptedSource : public GKDXSource {
public:
    ScriptedSource(GStdObject* parent, std::string name, bool live)
        : GKDXSource(kTypeSourceKDXTessaro, parent), fName(name) {
        SetPortType(live ? 0 : -1);
        // A reported firmware version: live readouts start only on sources that have one.
        SetVersion(1.0, L"");
        KDXAddCollectHandler(std::make_unique<ScriptedHandler>(this, std::move(name)));
    }
    int32_t KDXPrepareForCollection() override {
        gCalls.push_back(fName + ":prepare@" + std::to_string(GetCollectHandler(0)->GetStartTime()));
        return prepareAnswer;
    }
    void KDXStartCollection() override { gCalls.push_back(fName + ":start"); }
    void KDXStopCollection() override { gCalls.push_back(fName + ":stop"); }
    int32_t KDXProcessCollectedData() override {
        gCalls.push_back(fName + ":process");
        return 0;
    }
    void Disconnect() override { gCalls.push_back(fName + ":disconnect"); }
    bool IsHighSpeedDeltaT(double deltaT) const override { return deltaT < highSpeedBelow; }
    int32_t GetMaximumSamplesInDevice() const override { return maxSamples; }
    ScriptedHandler& Handler() { return *static_cast<ScriptedHandler*>(GetCollectHandler(0)); }
    int32_t prepareAnswer = 0;
    double highSpeedBelow = 0.0;
    int32_t maxSamples = -1;

private:
    std::string fName;
};

// Live sources A and B with a temperature sensor each, a live source C without sensors and an
// offline source D with one.
class BrainRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB", text))
            OSInitResourceStrings();
        if (GetSensorMapRecords().empty())
            ASSERT_TRUE(InitMap());
        gCalls.clear();
        fBrain.FindOrCreateLatestDataSet();
        fA = Add("A", true);
        fB = Add("B", true);
        Add("C", true);
        fD = Add("D", false);
        fBrain.AddSensor(CatalogueSensor(L"TMP", fA->GetID(), 1));
        fTriggerSensor = fBrain.AddSensor(CatalogueSensor(L"TMP", fB->GetID(), 1));
        fBrain.AddSensor(CatalogueSensor(L"TMP", fD->GetID(), 1));
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_timeUnit = 1;
        record.m_deltaT = 0.1;
        record.m_maxDuration = 10.0;
    }
    void TearDown() override {
        fBrain.StopCollection();
        fBrain.DeleteAllSensors();
    }
    ScriptedSource* Add(const char* name, bool live) {
        return static_cast<ScriptedSource*>(
            fBrain.AddSource(std::make_unique<ScriptedSource>(&fBrain, name, live)));
    }
    void Trigger(bool keyboard) {
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_bTriggerEnabled = true;
        record.m_bKDXFastStart = keyboard;
        record.m_triggerRecord.m_preTriggerData = 10;
        fTriggerSensor->SetTriggerFlag(true);
    }
    int32_t Tick() { return fBrain.Message(kMsgKDXCollectionDisplayTick, nullptr); }

    TestApplication fApp;
    GKDXBrain fBrain{&fApp};
    ScriptedSource* fA = nullptr;
    ScriptedSource* fB = nullptr;
    ScriptedSource* fD = nullptr;
    GKDXSensor* fTriggerSensor = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(BrainRun, LiveSourcesWithInputSensorsStartTogetherTheTriggerSourceFirst) {
    Trigger(false);
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    EXPECT_TRUE(fBrain.IsCollecting());
    EXPECT_EQ(fBrain.GetCollectingSourceIDs(), (std::vector<uint32_t>{fB->GetID(), fA->GetID()}));
    EXPECT_EQ(fBrain.GetTriggerSourceID(), fB->GetID());
    EXPECT_TRUE(fBrain.IsWaitingForTrigger());
    // 10 s less 10 pretrigger points of 0.1 s.
    EXPECT_DOUBLE_EQ(fBrain.GetRunEndTime(), 9.0);
    EXPECT_EQ(gCalls, (Calls{"B:prepare@0.000000", "A:prepare@0.000000", "B:start", "A:start"}));
    EXPECT_NE(fBrain.GetCollectionDisplayTimer().GetRunningID(), 0);
    EXPECT_EQ(fBrain.GetLiveReadoutTimer().GetRunningID(), 0);
    // A second start while the run goes on is refused.
    EXPECT_EQ(fBrain.Message(kMsgKDXStartCollection, nullptr), -1);
}

TEST_F(BrainRun, TheTriggerSourceFollowsTheSettings) {
    // A keyboard trigger has no trigger source.
    Trigger(true);
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    EXPECT_EQ(fBrain.GetTriggerSourceID(), 0u);
    EXPECT_TRUE(fBrain.IsWaitingForTrigger());
    fBrain.StopCollection();

    // Triggering without a trigger sensor is switched off, and the run starts untriggered.
    Trigger(false);
    fTriggerSensor->SetTriggerFlag(false);
    {
        TraceCapture traces;
        ASSERT_EQ(fBrain.StartCollection(true), 0);
    }
    EXPECT_FALSE(fBrain.GetCollectionRecord().m_bTriggerEnabled);
    EXPECT_EQ(fBrain.GetTriggerSourceID(), 0u);
    EXPECT_FALSE(fBrain.IsWaitingForTrigger());
    EXPECT_DOUBLE_EQ(fBrain.GetRunEndTime(), 10.0);
    EXPECT_EQ(fBrain.GetCollectingSourceIDs(), (std::vector<uint32_t>{fA->GetID(), fB->GetID()}));
}

TEST_F(BrainRun, RefusedStartsLeaveTheBrainIdle) {
    // A failing preparation stops the sources prepared so far; later ones are not prepared.
    fA->prepareAnswer = -1;
    {
        TraceCapture traces;
        EXPECT_EQ(fBrain.StartCollection(true), -1);
    }
    EXPECT_EQ(gCalls, (Calls{"A:prepare@0.000000", "A:stop"}));
    EXPECT_FALSE(fBrain.IsCollecting());
    EXPECT_TRUE(fBrain.GetCollectingSourceIDs().empty());
    EXPECT_EQ(fBrain.GetCollectionDisplayTimer().GetRunningID(), 0);
    EXPECT_NE(fBrain.GetLiveReadoutTimer().GetRunningID(), 0);

    // Pretrigger history beyond a million rows is never started.
    fA->prepareAnswer = 0;
    gCalls.clear();
    Trigger(false);
    fBrain.GetCollectionRecord().m_triggerRecord.m_preTriggerData = 1000001;
    {
        TraceCapture traces;
        StScriptMessageBoxes boxes;
        EXPECT_EQ(fBrain.StartCollection(true), -1);
        ASSERT_FALSE(boxes.Requests().empty());
        EXPECT_EQ(boxes.Requests().back().message, GetStringByKey(L"IDSX_PRETRIGGER_TOO_LONG"));
    }
    EXPECT_TRUE(gCalls.empty());

    // Without a live source with an input sensor nothing can be collected.
    fBrain.GetCollectionRecord().m_bTriggerEnabled = false;
    fBrain.DeleteAllSensors();
    EXPECT_EQ(fBrain.StartCollection(true), -1);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(BrainRun, FinishedHandlersGiveTheirLastRowsAndTheRunEnds) {
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    gCalls.clear();
    // The handlers report finished (they run no worker): each source's rows are taken once, then
    // the run stops and the live readouts resume.
    {
        TraceCapture traces;
        Tick();
    }
    EXPECT_EQ(gCalls, (Calls{"A:process", "B:process", "A:stop", "B:stop"}));
    EXPECT_FALSE(fBrain.IsCollecting());
    EXPECT_NE(fBrain.GetLiveReadoutTimer().GetRunningID(), 0);
    gCalls.clear();
    Tick(); // a tick left in the queue after the stop
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(BrainRun, ARepeatingRunStartsTheNextRunWithoutTheSourceThatFails) {
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    record.m_bRepeat = true;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    gCalls.clear();
    fB->Handler().repeatPrepareAnswer = -1;
    {
        TraceCapture traces;
        Tick();
    }
    // Each stopped worker's last rows go into the run that ended before its data is reset.
    EXPECT_EQ(gCalls, (Calls{"A:process", "B:process", "A:repeat-stop", "A:process", "A:reset",
                             "B:repeat-stop", "B:process", "B:reset", "A:repeat-prepare", "B:repeat-prepare",
                             "B:disconnect", "A:repeat-start"}));
    EXPECT_TRUE(fBrain.IsCollecting());
    EXPECT_TRUE(fBrain.IsClearLatestRunOnNextData());
    EXPECT_EQ(fBrain.GetCollectingSourceIDs(), std::vector<uint32_t>{fA->GetID()});

    // A continuous run ends after its first run.
    fBrain.StopCollection();
    record.m_bContinuous = true;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    {
        TraceCapture traces;
        Tick();
    }
    EXPECT_FALSE(fBrain.IsCollecting());
}

TEST_F(BrainRun, ASourceInTroubleStopsTheRunAndIsDeletedWithOneNotice) {
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    gCalls.clear();
    const uint32_t id = fB->GetID();
    const std::wstring description = fB->GetSourceDescription(false);
    uint32_t data = id;
    StScriptMessageBoxes boxes;
    fBrain.Message(kMsgSourceTrouble, &data);
    // Every source stops, so each hands over what it read; the run ends and the source goes.
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "A:stop"), gCalls.end());
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "B:stop"), gCalls.end());
    EXPECT_FALSE(fBrain.IsCollecting());
    EXPECT_EQ(fBrain.GetSourceByID(id), nullptr);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_NE(boxes.Requests()[0].message.find(description), std::wstring::npos);
    // Trouble for a source that is gone, or without data, changes nothing and tells nothing more.
    gCalls.clear();
    {
        TraceCapture traces;
        fBrain.Message(kMsgSourceTrouble, &data);
        fBrain.Message(kMsgSourceTrouble, nullptr);
    }
    EXPECT_EQ(boxes.Requests().size(), 1u);
}

// ---- The checks before a start.

// The application's answers a start reads.
class StoringHost : public GCollectHost {
public:
    bool IsAutomaticallyStoreRunsOn() const override { return storeRuns; }
    bool storeRuns = false;
};

GDataSet* Latest() {
    return GetLatestDataSetPtr();
}

// The latest run with a time column of rows 0 .. last seconds, one a second, and the last at last.
GColumn* FillLatestRun(double last) {
    GColumn* time = Latest()->GetColumn(Latest()->GetTimeColumnID());
    if (time == nullptr) {
        time = Latest()->AddNewColumn(L"Time", L"t", L"s", false, true);
        time->m_matchTag = L"Time";
        time->m_bUserCreated = false;
    }
    time->ClearCells(true);
    for (double t = 0.0; t < last; t += 1.0)
        time->AppendValue(t);
    time->AppendValue(last);
    return time;
}

TEST_F(BrainRun, RefusedStartsShowWhyAndLeaveTheBrainIdle) {
    const struct {
        const char* name;
        std::function<void()> setUp;
        const wchar_t* key; // the text shown; null: the text of the handler
        bool question;      // an OK/Cancel question rather than a message
    } cases[] = {
        {"hidden latest run", [] { Latest()->SetVisible(false); }, L"IDSX_LATEST_DATA_SET_HIDDEN", true},
        {"events without sensors",
         [this] {
             fBrain.DeleteAllSensors();
             fBrain.GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeEventsWithEntry;
         },
         L"IDSX_COLLECTCONNECTIONERROR_EWEMODE", false},
        {"trigger source offline",
         [this] {
             Trigger(false);
             fBrain.SetTriggerSensor(fD->GetID(), 1);
         },
         nullptr, false},
        {"a handler's message", [this] { fA->Handler().configMessage = L"A cannot"; }, nullptr, false},
        {"gas chromatograph",
         [this] { fBrain.GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeGasChromatograph; },
         nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        gCalls.clear();
        std::vector<SMessageBoxRequest> shown;
        int32_t answer = 0;
        {
            StScriptMessageBoxes boxes;
            TraceCapture traces;
            answer = fBrain.Message(kMsgKDXStartCollection, nullptr);
            shown = boxes.Requests();
        }
        EXPECT_EQ(answer, -1);
        EXPECT_FALSE(fBrain.IsCollecting());
        EXPECT_EQ(fBrain.GetCollectionDisplayTimer().GetRunningID(), 0);
        EXPECT_TRUE(gCalls.empty()) << gCalls.front();
        const std::string name = c.name;
        if (name == "gas chromatograph") {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].kind, c.question ? EMessageBoxKind::kOKCancel : EMessageBoxKind::kMessage);
            if (c.key != nullptr)
                EXPECT_EQ(shown[0].message, GetStringByKey(c.key));
            else if (name == "a handler's message")
                EXPECT_EQ(shown[0].message, L"A cannot");
            else
                EXPECT_NE(shown[0].message.find(fD->GetSourceDescription(false)), std::wstring::npos);
        }
        // OK to the hidden run's question shows it again, and the start still waits for the next Collect.
        if (c.question)
            EXPECT_TRUE(Latest()->IsVisible());
        // Put back for the next case.
        fBrain.GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeTime;
        fBrain.GetCollectionRecord().m_bTriggerEnabled = false;
        fA->Handler().configMessage.clear();
        Latest()->SetVisible(true);
        if (fBrain.GetSensorPtrVector(std::wstring()).empty()) {
            fBrain.AddSensor(CatalogueSensor(L"TMP", fA->GetID(), 1));
            fTriggerSensor = fBrain.AddSensor(CatalogueSensor(L"TMP", fB->GetID(), 1));
            fBrain.AddSensor(CatalogueSensor(L"TMP", fD->GetID(), 1));
        }
    }
}

TEST_F(BrainRun, TheCollectWarningSettlesTheLatestRun) {
    const struct {
        const char* name;
        double seconds; // the latest run's length
        bool storeRuns; // the preference
        int32_t choice; // the user's choice; -1: no dialog expected
        bool starts;
        bool stored;   // a numbered run was made
        bool rowsKept; // the latest run still holds its rows when the run starts
        bool undo;     // Collect recorded an undo step
    } cases[] = {
        {"59.9 s is overwritten unasked", 59.9, false, -1, true, false, false, true},
        {"stored by the preference", 60.0, true, -1, true, true, false, false},
        {"Store", 60.0, false, GKDXBrain::kCollectWarningStore, true, true, false, false},
        {"Continue", 60.0, false, GKDXBrain::kCollectWarningContinue, true, false, false, true},
        {"Append", 60.0, false, GKDXBrain::kCollectWarningAppend, true, false, true, true},
        {"Cancel", 60.0, false, GKDXBrain::kCollectWarningCancel, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GDataWorld& world = *fApp.GetDataWorld();
        GColumn* time = FillLatestRun(c.seconds);
        time->m_startTime = static_cast<int32_t>(std::time(nullptr)) - 100;
        const size_t setsBefore = world.GetChildList().size();
        fApp.Host().undoNames.clear();
        StoringHost host;
        host.storeRuns = c.storeRuns;
        GCollectHost* previous = SetCollectHost(&host);
        std::vector<std::string> dialogs;
        bool appendOffered = false;
        int32_t answer = 0;
        {
            StScriptDialogs script([&](const std::string& name, std::any record) {
                auto* warning = std::any_cast<GKDXBrain::SCollectWarning*>(record);
                EXPECT_EQ(warning->m_choice, GKDXBrain::kCollectWarningCancel);
                appendOffered = warning->m_bAllowAppend;
                warning->m_choice = c.choice;
                return true;
            });
            TraceCapture traces;
            answer = fBrain.StartCollection(true);
            dialogs = script.Names();
        }
        SetCollectHost(previous);
        EXPECT_EQ(dialogs.size(), c.choice == -1 ? 0u : 1u);
        if (!dialogs.empty()) {
            EXPECT_EQ(dialogs[0], "LXCollectWarningDlg");
            EXPECT_TRUE(appendOffered);
        }
        EXPECT_EQ(answer, c.starts ? 0 : -1);
        EXPECT_EQ(fBrain.IsCollecting(), c.starts);
        EXPECT_EQ(world.GetChildList().size() > setsBefore, c.stored);
        GColumn* latestTime = Latest()->GetColumn(Latest()->GetTimeColumnID());
        ASSERT_NE(latestTime, nullptr);
        EXPECT_EQ(latestTime->GetNumRows() > 0, c.rowsKept);
        const bool undone = std::find(fApp.Host().undoNames.begin(), fApp.Host().undoNames.end(),
                                      GetStringByKey(L"IDSX_STARTCOLLECTION")) != fApp.Host().undoNames.end();
        EXPECT_EQ(undone, c.undo);
        if (c.starts) {
            // Appending continues the time from the run's start; a new run begins at 0.
            const double offset = fA->Handler().GetStartTime();
            if (c.rowsKept) {
                EXPECT_GE(offset, 100.0);
                EXPECT_LE(offset, 102.0);
            } else {
                EXPECT_EQ(offset, 0.0);
            }
        } else {
            EXPECT_NE(fBrain.GetLiveReadoutTimer().GetRunningID(), 0) << "Cancel restarts the live readouts";
        }
        fBrain.StopCollection();
    }
    // A repeating run is never appended to.
    FillLatestRun(60.0);
    fBrain.GetCollectionRecord().m_bRepeat = true;
    bool appendOffered = true;
    {
        StScriptDialogs script([&](const std::string&, std::any record) {
            appendOffered = std::any_cast<GKDXBrain::SCollectWarning*>(record)->m_bAllowAppend;
            return false;
        });
        EXPECT_EQ(fBrain.StartCollection(true), -1);
    }
    EXPECT_FALSE(appendOffered);
}

// ---- Triggers.

TEST_F(BrainRun, TheTriggerRecordAgreesWithTheSensorsAtAStart) {
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    GTriggerRecord& trigger = record.m_triggerRecord;
    // On without a flagged sensor: off, and 10.
    record.m_bTriggerEnabled = true;
    trigger.m_triggerValue = 3.0;
    fBrain.ValidateTriggerSourceAndChannel();
    EXPECT_FALSE(record.m_bTriggerEnabled);
    EXPECT_EQ(trigger.m_triggerValue, 10.0);
    // Off with a NaN value: the flagged sensor's mid-range, not the first sensor's.
    GKDXSensor* first = fBrain.GetSensorPtrVector(int32_t{GKDXBrain::kSensorsInput}).front();
    ASSERT_NE(first, fTriggerSensor);
    trigger.m_triggerValue = std::nan("");
    fBrain.SetTriggerSensor(fB->GetID(), 1);
    EXPECT_EQ(fBrain.GetTriggerSourceAndChannel(), (std::pair<uint32_t, int32_t>{fB->GetID(), 1}));
    fBrain.ValidateTriggerSourceAndChannel();
    EXPECT_EQ(trigger.m_triggerValue, fTriggerSensor->GetYMid());
    // On with the flag: the record names the sensor.
    record.m_bTriggerEnabled = true;
    fBrain.ValidateTriggerSourceAndChannel();
    EXPECT_TRUE(record.m_bTriggerEnabled);
    EXPECT_EQ(trigger.m_triggerSourceID, static_cast<int32_t>(fB->GetID()));
    EXPECT_EQ(trigger.m_triggerChannel, 1);
    // Only the sensor on that source and channel keeps the flag.
    fBrain.SetTriggerSensor(fA->GetID(), 1);
    EXPECT_FALSE(fTriggerSensor->GetTriggerFlag());
    EXPECT_EQ(fBrain.GetTriggerSourceAndChannel().first, fA->GetID());
}

TEST_F(BrainRun, TheKeyboardTriggerWaitsForThePretriggerData) {
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    EXPECT_EQ(fBrain.Message(kMsgKDXKeyboardTrigger, nullptr), 0) << "no run waits";
    Trigger(true);
    record.m_triggerRecord.m_preTriggerData = 50;
    record.m_deltaT = 0.01;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    EXPECT_EQ(fBrain.GetWaitingForDataText(), GetStringByKey(L"IDSX_WAITING_FOR_KEYBOARD_TRIGGER"));
    // Before the first data the press is not yet possible.
    EXPECT_EQ(fBrain.Message(kMsgKDXKeyboardTrigger, nullptr), 1);
    EXPECT_TRUE(fBrain.IsWaitingForTrigger());
    fBrain.NoteTriggerMoment();
    fBrain.NoteTriggerMoment(); // only the first counts
    EXPECT_FALSE(fBrain.IsTriggerMomentPending());
    // Well before 0.5 s of pretrigger data the press is ignored.
    EXPECT_EQ(fBrain.Message(kMsgKDXKeyboardTrigger, nullptr), 1);
    EXPECT_TRUE(fBrain.IsWaitingForTrigger());
    std::this_thread::sleep_for(std::chrono::milliseconds(520));
    EXPECT_EQ(fBrain.Message(kMsgKDXKeyboardTrigger, nullptr), 1);
    EXPECT_FALSE(fBrain.IsWaitingForTrigger());
    EXPECT_GE(fBrain.GetKeyboardTriggerTime(), 0.5);
    EXPECT_EQ(fBrain.GetWaitingForDataText(), GetStringByKey(L"IDSX_WAITING_FOR_DATA"));
    fBrain.StopCollection();
    // A run waiting for its sensor's trigger says so.
    Trigger(false);
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    EXPECT_EQ(fBrain.GetWaitingForDataText(), GetStringByKey(L"IDSX_WAITING_FOR_TRIGGER_OR_DATA"));
    EXPECT_EQ(fBrain.Message(kMsgKDXKeyboardTrigger, nullptr), 0) << "no keyboard trigger";
}

TEST_F(BrainRun, TheTriggerValueFollowsItsConstantAndItsSensorsUnits) {
    GTriggerRecord& trigger = fBrain.GetCollectionRecord().m_triggerRecord;
    trigger.m_triggerValue = 1.0;
    trigger.m_bUseConstant = true;
    trigger.m_constantName = fApp.Host().AddMathConstant(L"level", 4.0);
    fBrain.Message(kMsgKDXMathConstantsChanged, nullptr);
    EXPECT_EQ(trigger.m_triggerValue, 4.0);
    // Renamed: still bound, under the new name.
    std::pair<std::wstring, std::wstring> names{L"level", L"height"};
    fBrain.Message(kMsgKDXConstantRenamed, &names);
    EXPECT_EQ(trigger.m_constantName, L"height");
    EXPECT_TRUE(trigger.m_bUseConstant);
    // Deleted: unbound at the next change.
    fBrain.Message(kMsgKDXMathConstantsChanged, nullptr);
    EXPECT_FALSE(trigger.m_bUseConstant);
    EXPECT_EQ(trigger.m_triggerValue, 4.0);

    // A handler whose shared data another thread holds: the value waits, and 613 is posted again.
    trigger.m_bUseConstant = true;
    trigger.m_constantName = fApp.Host().AddMathConstant(L"other", 7.0);
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        fA->GetCollectHandler(0)->LockSharedData(0);
        held = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        fA->GetCollectHandler(0)->UnlockSharedData();
    });
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        TraceCapture traces;
        fBrain.Message(kMsgKDXMathConstantsChanged, nullptr);
    }
    release = true;
    holder.join();
    EXPECT_EQ(trigger.m_triggerValue, 4.0);
    EXPECT_TRUE(IsMessageIdQueued(kMsgKDXMathConstantsChanged));
    DeliverAllPendingMessages();
    EXPECT_EQ(trigger.m_triggerValue, 7.0);

    // A unit conversion of another column than the trigger sensor's first leaves the value.
    fBrain.SetTriggerSensor(fB->GetID(), 1);
    trigger.m_bUseConstant = false;
    trigger.m_triggerValue = 100.0;
    SUnitConversionRequest request;
    request.m_columnID = fA->GetID() + 100000; // no sensor's column
    fBrain.Message(kMsgKDXUnitConversionApplied, &request);
    EXPECT_EQ(trigger.m_triggerValue, 100.0);
}

// ---- Extending a time-based run.

TEST_F(BrainRun, ExtendingProposesHalfAgainWithinWhatFastSourcesHold) {
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    const struct {
        double seconds;
        int32_t unit;
        double deltaT;
        int32_t maxSamples; // of a fast-rate source; -1 none
        double proposed;
    } cases[] = {
        {10.0, 1, 0.1, -1, 15.0},
        {120.0, 2, 1.0, -1, 3.0},
        {10.0, 1, 0.001, 12000, 12.0},
        {10.0, 1, 0.001, 20000, 15.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed);
        record.m_timeUnit = c.unit;
        record.SetDeltaT(c.deltaT);
        record.SetMaxDuration(c.seconds);
        fA->highSpeedBelow = c.maxSamples == -1 ? 0.0 : 0.004;
        fA->maxSamples = c.maxSamples;
        EXPECT_EQ(fBrain.GetExtendedCollectionDuration(), c.proposed);
        EXPECT_EQ(record.m_maxDuration, c.seconds) << "the settings stay";
    }
    // The extension takes the proposal and moves the run's end.
    fA->highSpeedBelow = 0.0;
    record.m_timeUnit = 1;
    record.SetDeltaT(0.1);
    record.SetMaxDuration(10.0);
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    const double end = fBrain.GetRunEndTime();
    fBrain.Message(kMsgKDXExtendCollection, nullptr);
    EXPECT_EQ(record.m_maxDuration, 15.0);
    EXPECT_EQ(record.m_numSamples, 151u);
    EXPECT_DOUBLE_EQ(fBrain.GetRunEndTime(), end + 5.0);
}

// ---- What the running collection feeds.

TEST_F(BrainRun, ObjectsFedByTheRunAreNamed) {
    GColumn* sensorColumn = Latest()->AddNewColumn(L"Temperature", L"T", L"°C", false, true);
    sensorColumn->m_bUserCreated = false;
    GColumn* typed = Latest()->AddNewColumn(L"Notes", L"N", L"", false, true);
    typed->m_bUserCreated = true;
    GDataSet* other = fApp.GetDataWorld()->CreateDataSet(L"Other");
    GColumn* elsewhere = other->AddNewColumn(L"X", L"x", L"", false, true);
    auto ask = [&](uint32_t id) {
        uint32_t data = id;
        EXPECT_EQ(fBrain.Message(kMsgKDXIsFedByCollection, &data), 0);
        return data;
    };
    // Not collecting: nothing is fed.
    EXPECT_EQ(ask(sensorColumn->GetID()), sensorColumn->GetID());
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    const struct {
        uint32_t id;
        bool fed;
    } cases[] = {
        {sensorColumn->GetID(), true},
        {typed->GetID(), false},
        {elsewhere->GetID(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ask(c.id), c.fed ? 0u : c.id) << c.id;
    EXPECT_EQ(fBrain.Message(kMsgKDXIsFedByCollection, nullptr), 0);
    // Without a latest run every object is fed.
    GDataSet* latest = Latest();
    latest->m_bLatest = false;
    EXPECT_EQ(ask(elsewhere->GetID()), 0u);
    latest->m_bLatest = true;
}

TEST_F(BrainRun, AMarkedTimeColumnTakesItsPlacesAtTheNextStart) {
    fBrain.HandlePrimaryColumns(false, false);
    GColumn* time = Latest()->GetColumn(Latest()->GetTimeColumnID());
    ASSERT_NE(time, nullptr);
    fBrain.GetCollectionRecord().m_deltaT = 0.001;
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        time->SetDisplayPrecision(0);
        time->m_bRecomputeTimePlaces = marked;
        ASSERT_EQ(fBrain.StartCollection(true), 0);
        fBrain.StopCollection();
        EXPECT_EQ(time->m_precision, marked ? 3 : 0);
        EXPECT_FALSE(time->m_bRecomputeTimePlaces);
    }
}

// ---- Stopping.

TEST_F(BrainRun, QuittingWhileCollectingAsks) {
    EXPECT_TRUE(fBrain.ConfirmQuitWhileCollecting());
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    {
        StScriptMessageBoxes boxes({-9});
        EXPECT_FALSE(fBrain.ConfirmQuitWhileCollecting());
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_QUIT_WHILE_COLLECTING"));
    }
    // Only a gas-chromatograph run asks before the toggle stops it.
    {
        StScriptMessageBoxes boxes;
        fBrain.Message(kMsgKDXToggleCollection, nullptr);
        EXPECT_TRUE(boxes.Requests().empty());
    }
    EXPECT_FALSE(fBrain.IsCollecting());
    fBrain.GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeGasChromatograph;
    {
        StScriptMessageBoxes boxes({1});
        EXPECT_FALSE(fBrain.ConfirmChromixStop());
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kCustom);
    }
}

} // namespace
