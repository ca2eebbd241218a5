// The brain's collection run over scripted sources: who takes part and in which order, the start
// together, a failing preparation, the 30 ms step's end and repeat, the stop, and a source lost to
// trouble during a run.
#include "collect/GKDXBrain.h"
#include "collect/GKDXCollectHandler.h"
#include "collect/GKDXSensor.h"
#include "collect/GKDXSensorMap.h"
#include "collect/GKDXSource.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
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
    int32_t repeatPrepareAnswer = 0;

private:
    std::string fName;
};

class ScriptedSource : public GKDXSource {
public:
    ScriptedSource(GStdObject* parent, std::string name, bool live)
        : GKDXSource(kTypeSourceKDXTessaro, parent), fName(name) {
        SetPortType(live ? 0 : -1);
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
    ScriptedHandler& Handler() { return *static_cast<ScriptedHandler*>(GetCollectHandler(0)); }
    int32_t prepareAnswer = 0;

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
        EXPECT_EQ(fBrain.StartCollection(true), -1);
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
    EXPECT_EQ(gCalls, (Calls{"A:process", "B:process", "A:repeat-stop", "A:reset", "B:repeat-stop", "B:reset",
                             "A:repeat-prepare", "B:repeat-prepare", "B:disconnect", "A:repeat-start"}));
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

TEST_F(BrainRun, ASourceInTroubleLeavesTheRunAndIsDeleted) {
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    gCalls.clear();
    const uint32_t id = fB->GetID();
    uint32_t data = id;
    fBrain.Message(kMsgSourceTrouble, &data);
    EXPECT_EQ(gCalls, (Calls{"B:stop", "B:disconnect"}));
    EXPECT_EQ(fBrain.GetSourceByID(id), nullptr);
    EXPECT_EQ(fBrain.GetCollectingSourceIDs(), std::vector<uint32_t>{fA->GetID()});
    EXPECT_TRUE(fBrain.IsCollecting());
    // Trouble for a source that is gone, or without data, changes nothing.
    gCalls.clear();
    {
        TraceCapture traces;
        fBrain.Message(kMsgSourceTrouble, &data);
        fBrain.Message(kMsgSourceTrouble, nullptr);
    }
    EXPECT_TRUE(gCalls.empty());
}

} // namespace
