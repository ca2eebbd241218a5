// Keep in the event modes over scripted sources: the typed entries and the sensors' values on one
// row, Cancel, the event number or time of selected events, the averaging seconds, the pause
// question of a digital-count source and whether Keep may be used.
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/settings/SEventEntryValues.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include "CatalogueSensor.h"
#include "ScriptedProgress.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gCalls;

class KeepHandler : public GKDXCollectHandler {
public:
    using GKDXCollectHandler::GKDXCollectHandler;
    bool HasCountingSensors() const override { return counting; }
    bool counting = false;
};

class KeepSource : public GKDXSource {
public:
    KeepSource(GStdObject* parent, std::string name)
        : GKDXSource(kTypeSourceKDXTessaro, parent), fName(name) {
        SetPortType(0);
        KDXAddCollectHandler(std::make_unique<KeepHandler>(this));
    }
    int32_t KDXPrepareForCollection() override {
        gCalls.push_back(fName + ":prepare");
        return 0;
    }
    void KDXStartCollection() override {
        gCalls.push_back(fName + ":start");
        SetCollectionStopped(false);
    }
    void KDXStopCollection() override { gCalls.push_back(fName + ":stop"); }
    int32_t KDXProcessCollectedData() override { return 0; }
    KeepHandler& Handler() { return *static_cast<KeepHandler*>(GetCollectHandler(0)); }

private:
    std::string fName;
};

// The application, keeping the row the tables are told to scroll to (582).
class KeepApplication : public TestApplication {
public:
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgSourceScrollToRow && data != nullptr)
            scrolls.push_back(*static_cast<SScrollToRow*>(data));
        return TestApplication::Message(messageID, data);
    }
    std::vector<SScrollToRow> scrolls;
};

// Keeps the range records its columns broadcast (95).
class RangeListener : public GStdObject {
public:
    RangeListener() : GStdObject(kTypeTimerMessageObj, nullptr) {}
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgColumnRangeChanged && data != nullptr)
            ranges.push_back(*static_cast<SColumnRange*>(data));
        return 0;
    }
    std::vector<SColumnRange> ranges;
};

// Two live sources with a temperature sensor each, whose columns in the latest run show 21.5 and
// 30.25; an entry column tagged "EWE1" (renamed since the settings named it) and a text entry column.
class BrainKeep : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_PAUSE_AFTER_COLLECT", text))
            OSInitResourceStrings();
        if (GetSensorMapRecords().empty())
            ASSERT_TRUE(InitMap());
        gCalls.clear();
        fA = Add("A");
        fB = Add("B");
        fLatest = fBrain.FindOrCreateLatestDataSet();
        ASSERT_NE(fLatest, nullptr);
        fTempA =
            SensorColumn(fBrain.AddSensor(CatalogueSensor(L"TMP", fA->GetID(), 1)), L"Temperature A", 21.5);
        fTempB =
            SensorColumn(fBrain.AddSensor(CatalogueSensor(L"TMP", fB->GetID(), 1)), L"Temperature B", 30.25);
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeEventsWithEntry;
        record.m_numEWEColumns = 2;
        record.SetEWEColumnHeader(0, {L"Volume", L"V", L"mL"});
        record.SetEWEColumnHeader(1, {L"Colour of the solution", L"Colour", L""});
        fVolume = fLatest->AddNewColumn(L"Added volume", L"V", L"mL", false, true);
        fVolume->m_matchTag = L"EWE1";
        fColour = fLatest->AddNewColumn(L"Colour of the solution", L"Colour", L"", false, true);
        fColour->SetDataType(kColumnText);
    }
    void TearDown() override {
        fBrain.StopCollection();
        fBrain.DeleteAllSensors();
    }
    KeepSource* Add(const char* name) {
        return static_cast<KeepSource*>(fBrain.AddSource(std::make_unique<KeepSource>(&fBrain, name)));
    }
    GColumn* SensorColumn(GKDXSensor* sensor, const wchar_t* name, double current) {
        GColumn* column = fLatest->AddNewColumn(name, L"T", L"°C", false, true);
        column->SetCachedValue(current);
        SetColumnIDs(*sensor, {column->GetID()});
        return column;
    }
    // A start empties the latest run, its columns' current values with it; the sensors' readings
    // come back with the live values that follow.
    void Start() {
        const double a = fTempA->m_cachedValue;
        const double b = fTempB->m_cachedValue;
        ASSERT_EQ(fBrain.StartCollection(true), 0);
        fTempA->SetCachedValue(a);
        fTempB->SetCachedValue(b);
        gCalls.clear();
    }
    static double Value(const GColumn* column, uint32_t row) {
        double value = std::nan("");
        column->GetValue(row, value, true);
        return value;
    }

    KeepApplication fApp;
    GKDXBrain fBrain{&fApp};
    KeepSource* fA = nullptr;
    KeepSource* fB = nullptr;
    GDataSet* fLatest = nullptr;
    GColumn* fTempA = nullptr;
    GColumn* fTempB = nullptr;
    GColumn* fVolume = nullptr;
    GColumn* fColour = nullptr;
    SCancelScript fScript;
};

// Types the texts into the entry dialog and confirms it; the record seen is kept.
DialogResponder TypeEntries(std::vector<std::wstring> texts, SEventEntryValues* seen, bool ok = true) {
    return [texts, seen, ok](const std::string& name, std::any record) {
        if (name != "OSEventsWithEntryDialog")
            return false;
        auto* entries = std::any_cast<SEventEntryValues*>(record);
        if (seen != nullptr)
            *seen = *entries;
        for (size_t i = 0; i < texts.size() && i < SEventEntryValues::kMaxEntries; ++i)
            entries->value[i] = texts[i];
        return ok;
    };
}

TEST_F(BrainKeep, EntriesAndSensorValuesLandOnOneRow) {
    Start();
    SEventEntryValues seen;
    {
        StScriptDialogs dialogs(TypeEntries({L"5", L"abc"}, &seen));
        EXPECT_EQ(fBrain.Message(kMsgKDXKeep, nullptr), 0);
    }
    // The dialog: the tagged column found though renamed, a long name shown by its short name, the
    // text column taking any text.
    ASSERT_EQ(seen.count, 2);
    EXPECT_EQ(seen.label[0], L"Volume");
    EXPECT_EQ(seen.units[0], L"mL");
    EXPECT_EQ(seen.label[1], L"Colour");
    EXPECT_TRUE(seen.numericOnly[0]);
    EXPECT_FALSE(seen.numericOnly[1]);
    EXPECT_EQ(seen.value[0], L"");

    ASSERT_EQ(fVolume->GetNumRows(), 1u);
    EXPECT_EQ(Value(fVolume, 0), 5.0);
    EXPECT_EQ(fColour->GetCellTextAt(0), L"abc");
    EXPECT_EQ(Value(fTempA, 0), 21.5);
    EXPECT_EQ(Value(fTempB, 0), 30.25);

    // The next Keep takes the next row; the sources go on without a restart. The changed rows are
    // told (entry columns flagged 0, the others 1) and the tables scroll to the run's last row.
    fTempA->SetCachedValue(22.0);
    RangeListener listener;
    fVolume->AddListener(listener.GetID());
    fTempA->AddListener(listener.GetID());
    fTempB->AppendValue(1.0);
    fTempB->SetCachedValue(30.25);
    fApp.scrolls.clear();
    {
        StScriptDialogs dialogs(TypeEntries({L"7.5", L"12"}, nullptr));
        fBrain.KeepOrAverage();
    }
    ASSERT_EQ(listener.ranges.size(), 2u);
    EXPECT_EQ(listener.ranges[0].m_columnID, fVolume->GetID());
    EXPECT_EQ(listener.ranges[0].m_firstRow, 0);
    EXPECT_EQ(listener.ranges[0].m_lastRow, 1);
    EXPECT_FALSE(listener.ranges[0].m_flag);
    EXPECT_EQ(listener.ranges[1].m_columnID, fTempA->GetID());
    EXPECT_EQ(listener.ranges[1].m_lastRow, 1);
    EXPECT_TRUE(listener.ranges[1].m_flag);
    ASSERT_EQ(fApp.scrolls.size(), 1u);
    EXPECT_EQ(fApp.scrolls[0].m_dataSetID, fLatest->GetID());
    EXPECT_EQ(fApp.scrolls[0].m_row, 3);
    EXPECT_EQ(Value(fVolume, 1), 7.5);
    EXPECT_EQ(fColour->GetCellTextAt(1), L"12");
    EXPECT_TRUE(fColour->IsTextCell(1));
    EXPECT_EQ(Value(fTempA, 1), 22.0);
    // The sensor column that was a row ahead takes the value at the entries' row all the same.
    EXPECT_EQ(Value(fTempB, 1), 30.25);
    EXPECT_EQ(fTempB->GetNumRows(), 3u);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(fA->IsCollectionStopped());
    EXPECT_TRUE(fA->GetEWEFlag());
}

TEST_F(BrainKeep, ATimeOfDayEntryProposesTheTimeSinceItsStart) {
    fBrain.GetCollectionRecord().m_numEWEColumns = 1;
    fVolume->SetUnits(L"min");
    fVolume->SetDataType(kColumnTimeOfDay1);
    fVolume->m_timeOfDayFormat = L"hh:mm:ss";
    OSSetClockForTesting(1700000090);
    Start();
    // A start gives the empty base column the start time of the run; this one began earlier.
    fVolume->m_startTime = 1700000000; // 22:13:20 UTC
    SEventEntryValues seen;
    {
        StScriptDialogs dialogs(TypeEntries({L"23:43:20"}, &seen));
        fBrain.KeepValue();
    }
    OSSetClockForTesting(0);
    EXPECT_EQ(seen.value[0], L"22:14:50");
    EXPECT_FALSE(seen.numericOnly[0]);
    // An hour and a half after the start, in the column's minutes.
    EXPECT_EQ(Value(fVolume, 0), 90.0);
    EXPECT_EQ(Value(fTempA, 0), 21.5);
}

TEST_F(BrainKeep, CancelKeepsNothingAndTheSourcesGoOn) {
    Start();
    SSharedColumnData pending;
    pending.m_values = {1.0, 2.0};
    fA->Handler().GetSharedData().push_back(pending);
    {
        StScriptDialogs dialogs(TypeEntries({L"5", L"abc"}, nullptr, false));
        fBrain.KeepValue();
    }
    for (const GColumn* column : {fVolume, fColour, fTempA, fTempB})
        EXPECT_EQ(column->GetNumRows(), 0u);
    // What arrived while the dialog was open is dropped, and the source is no longer held.
    EXPECT_TRUE(fA->Handler().GetSharedData().front().m_values.empty());
    EXPECT_FALSE(fA->IsCollectionStopped());
    EXPECT_TRUE(fBrain.IsCollecting());

    // Keep while nothing is collected does nothing.
    fBrain.StopCollection();
    StScriptDialogs dialogs(TypeEntries({L"5", L"abc"}, nullptr));
    fBrain.KeepValue();
    EXPECT_TRUE(dialogs.Names().empty());
    EXPECT_EQ(fTempA->GetNumRows(), 0u);
}

TEST_F(BrainKeep, EntryColumnsThatAreGoneAreLeftOut) {
    // Without any entry column the sensors' values take a new last row of the run.
    fBrain.GetCollectionRecord().SetEWEColumnHeader(0, {L"Volume", L"V", L"mL"});
    fVolume->m_matchTag.clear();
    fColour->SetName(L"Shade", false);
    fTempB->AppendValue(1.0);
    fTempB->SetCachedValue(30.25);
    Start();
    TraceCapture traces;
    StScriptDialogs dialogs;
    fBrain.KeepValue();
    EXPECT_TRUE(dialogs.Names().empty());
    EXPECT_NE(traces.Text().find(L"No column for the entry Volume"), std::wstring::npos);
    EXPECT_EQ(fTempA->GetNumRows(), 2u);
    EXPECT_EQ(Value(fTempA, 1), 21.5);
    EXPECT_EQ(Value(fTempB, 1), 30.25);
}

TEST_F(BrainKeep, SelectedEventsAreNumberedOrTimed) {
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    record.m_collectionMode = GCollectionRecord::kModeSelectedEvents;
    GColumn* index = fLatest->AddNewColumn(L"Row", L"R", L"", false, true);
    index->m_matchTag = L"RowIndex";
    Start();
    for (int keep = 0; keep < 3; ++keep)
        fBrain.Message(kMsgKDXKeep, nullptr);
    ASSERT_EQ(index->GetNumRows(), 3u);
    for (uint32_t row = 0; row < 3; ++row) {
        EXPECT_EQ(Value(index, row), row + 1.0);
        EXPECT_EQ(Value(fTempA, row), 21.5);
    }
    EXPECT_TRUE(fA->GetEWEFlag());
    EXPECT_EQ(fVolume->GetNumRows(), 0u);

    // With the event time, the time column takes its latest reading.
    for (GColumn* column : {index, fTempA, fTempB})
        column->ClearCells(false);
    record.m_bSelectedEventUseTime = true;
    GColumn* time = fLatest->AddNewColumn(L"Time", L"t", L"s", false, true);
    time->m_matchTag = L"Time";
    time->SetCachedValue(4.25);
    fBrain.KeepValue();
    EXPECT_EQ(Value(time, 0), 4.25);
    EXPECT_EQ(Value(fTempB, 0), 30.25);
    EXPECT_EQ(fTempB->GetNumRows(), 1u);
    EXPECT_EQ(index->GetNumRows(), 0u);
}

TEST_F(BrainKeep, AveragingKeepsTheRowOnTheTenthTick) {
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    record.m_collectionMode = GCollectionRecord::kModeSelectedEvents;
    record.m_bSEAverageData = true;
    GColumn* index = fLatest->AddNewColumn(L"Row", L"R", L"", false, true);
    index->m_matchTag = L"RowIndex";
    Start();
    fA->SetEWEDataStarted(true);
    fB->SetEWEDataStarted(true);
    bool canKeep = false;
    fBrain.Message(kMsgKDXCanKeep, &canKeep);
    EXPECT_TRUE(canKeep);

    SCancelScript script;
    StScriptedProgress progress(script);
    fBrain.Message(kMsgKDXKeep, nullptr);
    EXPECT_TRUE(fBrain.IsAveraging());
    EXPECT_FALSE(fA->IsEWEDataStarted());
    fBrain.Message(kMsgKDXCanKeep, &canKeep);
    EXPECT_FALSE(canKeep);
    // A second Keep while averaging changes nothing.
    fBrain.Message(kMsgKDXKeep, nullptr);
    for (int tick = 1; tick <= 9; ++tick) {
        fBrain.Message(kMsgKDXAveragingTick, nullptr);
        EXPECT_EQ(index->GetNumRows(), 0u) << tick;
    }
    EXPECT_EQ(script.lastValue, 9u);
    fBrain.Message(kMsgKDXAveragingTick, nullptr);
    EXPECT_EQ(index->GetNumRows(), 1u);
    EXPECT_EQ(Value(fTempA, 0), 21.5);
    EXPECT_FALSE(fBrain.IsAveraging());
    EXPECT_EQ(fBrain.GetAveragingTimer().GetRunningID(), 0);
    // A tick left in the queue keeps nothing more.
    fBrain.Message(kMsgKDXAveragingTick, nullptr);
    EXPECT_EQ(index->GetNumRows(), 1u);

    // A stop while averaging ends it without a row.
    fBrain.Message(kMsgKDXKeep, nullptr);
    fBrain.StopCollection();
    EXPECT_FALSE(fBrain.IsAveraging());
    fBrain.Message(kMsgKDXAveragingTick, nullptr);
    EXPECT_EQ(index->GetNumRows(), 1u);
}

TEST_F(BrainKeep, OnlyFiniteReadingsReachTheAverage) {
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    record.m_collectionMode = GCollectionRecord::kModeSelectedEvents;
    record.m_bSEAverageData = true;
    Start();
    // What an earlier averaging gathered is left behind.
    SSharedColumnData earlier;
    earlier.m_columnID = fTempA->GetID();
    earlier.m_averagingValues = {100.0};
    fA->Handler().GetSharedData().push_back(earlier);
    StScriptedProgress progress(fScript);
    fBrain.KeepOrAverage();
    // Readings arrive at the source during the averaging seconds, some of them not numbers.
    const auto arrive = [this](std::vector<double> values) {
        SSharedColumnData readings;
        readings.m_columnID = fTempA->GetID();
        readings.m_values = std::move(values);
        std::vector<SSharedColumnData>& shared = fA->Handler().GetSharedData();
        if (shared.empty())
            shared.push_back(readings);
        else
            shared.front().m_values = readings.m_values;
        fA->KDXProcessEWEData();
    };
    const double inf = std::numeric_limits<double>::infinity();
    arrive({std::nan(""), inf, 20.0, -inf});
    EXPECT_EQ(fTempA->m_cachedValue, 20.0);
    fBrain.Message(kMsgKDXAveragingTick, nullptr);
    arrive({22.0, std::nan("")});
    EXPECT_EQ(fTempA->m_cachedValue, 21.0);
    for (int tick = 2; tick <= 10; ++tick)
        fBrain.Message(kMsgKDXAveragingTick, nullptr);
    ASSERT_EQ(fTempA->GetNumRows(), 1u);
    EXPECT_EQ(Value(fTempA, 0), 21.0);
}

TEST_F(BrainKeep, ADropCounterAsksWhetherToGoOn) {
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    record.m_collectionMode = GCollectionRecord::kModeSelectedEvents;
    GKDXSensor* counter = fBrain.AddSensor(CatalogueSensor(L"KDC", fB->GetID(), 2));
    ASSERT_EQ(counter->GetSensorType(), 10);
    fB->Handler().counting = true;
    Start();
    {
        StScriptMessageBoxes boxes({0}); // Continue
        fBrain.KeepValue();
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_PAUSE_AFTER_COLLECT"));
        EXPECT_EQ(boxes.Requests()[0].buttonLabels.size(), 2u);
    }
    // Every source starts again; the counting source was held by discarding its readings.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"A:stop", "A:prepare", "A:start", "B:stop", "B:prepare", "B:start"}));
    EXPECT_TRUE(fBrain.IsCollecting());
    EXPECT_FALSE(fB->IsCollectionStopped());

    gCalls.clear();
    {
        StScriptMessageBoxes boxes({1}); // Stop Collection
        fBrain.KeepValue();
    }
    EXPECT_FALSE(fBrain.IsCollecting());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A:stop", "B:stop"}));
    EXPECT_FALSE(fB->IsCollectionStopped());
    EXPECT_TRUE(fA->GetEWEFlag());
}

TEST_F(BrainKeep, KeepIsAvailableInAnEventModeRunWithEverySourceReady) {
    bool canKeep = true;
    fBrain.Message(kMsgKDXCanKeep, &canKeep);
    EXPECT_FALSE(canKeep);
    Start();
    fA->SetEWEDataStarted(true);
    fBrain.Message(kMsgKDXCanKeep, &canKeep);
    EXPECT_FALSE(canKeep);
    fB->SetEWEDataStarted(true);
    fBrain.Message(kMsgKDXCanKeep, &canKeep);
    EXPECT_TRUE(canKeep);
    fBrain.GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeTime;
    fBrain.Message(kMsgKDXCanKeep, &canKeep);
    EXPECT_FALSE(canKeep);
}

} // namespace
