// Taking sensors off channels: which columns stay (marked for a matching sensor) and which go, the
// trigger and the document's modified flag, the latest run emptied down to a default data set with
// its graph, the user's removal (stored run, removed-sensor list), every sensor of a source, and a
// sensor that comes back and takes its kept column over.
#include "collect/sensors/KDXSensorIDNames.h"
#include "data/GDataWorld.h"

#include "collect/sensors/SensorConnectTestSupport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> DataSetNames(GDataWorld& world) {
    std::vector<std::wstring> names;
    for (GStdObject* child : world.GetChildList())
        if (auto* set = dynamic_cast<GDataSet*>(child))
            names.push_back(set->m_setName);
    return names;
}

} // namespace

TEST_F(SensorConnectTest, RemovalKeepsColumnsWithDataAndDeletesEmptyOnesUnlessAskedOrManual) {
    const struct {
        const char* name;
        bool data;
        bool keepColumns;
        bool automaticSetup;
        bool kept;
    } cases[] = {
        {"data, automatic set-up", true, false, true, true},
        {"empty, automatic set-up", false, false, true, false},
        {"empty, keep columns", false, true, true, true},
        {"empty, automatic set-up off", false, false, false, true},
    };
    for (const auto& c : cases) {
        fBrain.DeleteAllSensors();
        ASSERT_TRUE(Connect(L"TMP", 1, 10)) << c.name;
        ASSERT_TRUE(Connect(L"FRC", 2, 20)) << c.name; // another sensor keeps the latest run alive
        GColumn* column = FirstColumn(1);
        ASSERT_NE(column, nullptr) << c.name;
        const uint32_t id = column->GetID();
        if (c.data)
            column->SetValues({20.0, 21.0}, 0, 1);
        fHost.automaticSetup = c.automaticSetup;
        {
            TraceCapture traces;
            StScriptMessageBoxes boxes;
            fBrain.RemoveSensorFromChannel(fSource->GetID(), 1, false, c.keepColumns);
        }
        fHost.automaticSetup = true;
        EXPECT_EQ(On(1), nullptr) << c.name;
        GColumn* left = Latest()->GetColumn(id);
        ASSERT_EQ(left != nullptr, c.kept) << c.name;
        if (left != nullptr) {
            EXPECT_TRUE(left->m_bFormerSensorColumn) << c.name;
            EXPECT_FALSE(left->m_bSensorColumn) << c.name;
            EXPECT_FALSE(left->m_bSensorInputColumn) << c.name;
            EXPECT_TRUE(left->m_bAllowUserDelete) << c.name;
            EXPECT_EQ(left->m_formerSensorIDName, L"TMP") << c.name;
            EXPECT_EQ(left->m_formerSensorText2, L"Temperature") << c.name;
            EXPECT_EQ(left->m_formerSensorColumnIndex, 0) << c.name;
            EXPECT_EQ(left->GetNumValidCells(), c.data ? 2u : 0u) << c.name;
            DeleteDescendantByID(Latest(), id);
        }
    }
}

TEST_F(SensorConnectTest, RemovingTheTriggerSensorTurnsTriggeringOff) {
    ASSERT_TRUE(Connect(L"TMP", 1, 10));
    fBrain.SetTriggerSensor(fSource->GetID(), 1);
    ASSERT_TRUE(On(1)->GetTriggerFlag());
    Settings().m_bTriggerEnabled = true;
    Settings().m_triggerRecord.m_triggerValue = 25.0;
    TraceCapture traces;
    fBrain.RemoveSensorFromChannel(fSource->GetID(), 1, false, false);
    EXPECT_FALSE(Settings().m_bTriggerEnabled);
    EXPECT_TRUE(std::isnan(Settings().m_triggerRecord.m_triggerValue));
}

TEST_F(SensorConnectTest, ARemovalLeavesTheDocumentsModifiedFlag) {
    for (bool modified : {false, true}) {
        ASSERT_TRUE(Connect(L"TMP", 1, 10));
        ASSERT_TRUE(Connect(L"FRC", 2, 20));
        fHost.modified = modified;
        TraceCapture traces;
        StScriptMessageBoxes boxes;
        fBrain.RemoveSensorFromChannel(fSource->GetID(), 1, false, false); // its empty column is deleted
        EXPECT_EQ(fHost.modified, modified);
        fBrain.DeleteAllSensors();
    }
}

// The run's only sensor leaves empty columns: they go, then the time column, then the run; with no
// other data set the default one and a graph of it come (point protectors off above 50 samples).
TEST_F(SensorConnectTest, RemovingTheOnlySensorLeavesADefaultDataSetAndGraph) {
    for (uint32_t samples : {50u, 51u}) {
        SCOPED_TRACE(samples);
        GDataWorld& world = *fApp.GetDataWorld();
        world.DeleteAllDataSets();
        fBrain.FindOrCreateLatestDataSet();
        fHost.currentPage = 0;
        ASSERT_TRUE(Connect(L"TMP", 1, 10));
        fHost.currentPage = 500;
        fHost.created.clear();
        fHost.pointProtectors.clear();
        fHost.deselectedPages.clear();
        Settings().m_numSamples = samples;
        {
            TraceCapture traces;
            StScriptMessageBoxes boxes;
            fBrain.RemoveSensorFromChannel(fSource->GetID(), 1, false, false);
        }
        EXPECT_EQ(GetLatestDataSetPtr(), nullptr);
        ASSERT_EQ(DataSetNames(world).size(), 1u);
        auto* made = dynamic_cast<GDataSet*>(world.GetChildList().front());
        ASSERT_NE(made, nullptr);
        const std::vector<uint32_t> columns = made->GetColumnIDs(true);
        ASSERT_EQ(columns.size(), 2u);
        ASSERT_EQ(fHost.created, std::vector<int32_t>{197});
        const uint32_t graph = ConnectHost::kNewObjectID + 1;
        EXPECT_EQ(fHost.graphX[graph], columns[0]);
        EXPECT_EQ(fHost.graphY[graph], std::vector<uint32_t>{columns[1]});
        EXPECT_EQ(fHost.pointProtectors.count(graph), samples > 50 ? 1u : 0u);
        EXPECT_EQ(fHost.titles.count(graph), 1u);
        EXPECT_NE(std::find(fHost.deselectedPages.begin(), fHost.deselectedPages.end(), 500u),
                  fHost.deselectedPages.end());
        const std::vector<uint32_t>& automatic = fBrain.GetAutomaticGraphIDs();
        EXPECT_NE(std::find(automatic.begin(), automatic.end(), graph), automatic.end());
    }
}

// A stored run stays: the empty latest run goes, and no default data set is added beside the run.
TEST_F(SensorConnectTest, RemovingTheOnlySensorBesideAStoredRunAddsNoDefaultDataSet) {
    ASSERT_TRUE(Connect(L"TMP", 1, 10));
    FirstColumn(1)->SetValues({20.0, 21.0}, 0, 1);
    TraceCapture traces;
    StScriptMessageBoxes boxes;
    ASSERT_NE(fBrain.StoreLatestRun(false), 0u);
    fBrain.RemoveSensorFromChannel(fSource->GetID(), 1, false, false);
    EXPECT_EQ(GetLatestDataSetPtr(), nullptr);
    EXPECT_EQ(DataSetNames(*fApp.GetDataWorld()).size(), 1u);
}

TEST_F(SensorConnectTest, TheUsersRemovalStoresDataAndRemembersTheAutoID) {
    ASSERT_TRUE(Connect(L"TMP", 1, 10));
    ASSERT_TRUE(Connect(L"FRC", 2, 0)); // chosen by hand
    FirstColumn(1)->SetValues({20.0, 21.0}, 0, 1);
    const size_t sets = DataSetNames(*fApp.GetDataWorld()).size();
    TraceCapture traces;
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(fBrain.UserRemoveSensor(fSource->GetID(), 1));
    EXPECT_EQ(DataSetNames(*fApp.GetDataWorld()).size(), sets + 1); // the stored run
    EXPECT_TRUE(fBrain.UserRemoveSensor(fSource->GetID(), 2));
    EXPECT_FALSE(fBrain.UserRemoveSensor(fSource->GetID(), 2));
    const std::vector<SRemovedSensor>& removed = fBrain.GetRemovedSensors();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].m_sourceID, fSource->GetID());
    EXPECT_EQ(removed[0].m_channelIndex, 1);
    EXPECT_EQ(removed[0].m_identifier, L"10");
}

TEST_F(SensorConnectTest, EverySensorOfASourceGoes) {
    ScriptedChannelSource* other = AddScripted(kTypeSourceKDXTessaro);
    ASSERT_TRUE(Connect(L"TMP", 1, 10));
    ASSERT_TRUE(Connect(L"FRC", 2, 20));
    ASSERT_TRUE(Connect(L"TMP", 1, 10, false, other));
    TraceCapture traces;
    StScriptMessageBoxes boxes;
    fBrain.RemoveSensorsOfSource(fSource->GetID());
    EXPECT_EQ(fBrain.GetSensorPtrVector(std::wstring()).size(), 1u);
    EXPECT_NE(On(1, other), nullptr);
    fBrain.RemoveSensorsOfSource(0);
    EXPECT_TRUE(fBrain.GetSensorPtrVector(std::wstring()).empty());
}

// A device lost and found again: the sensor's column kept its data while it was away, and the same
// sensor takes it over when it is connected again.
TEST_F(SensorConnectTest, ASensorConnectedAgainTakesItsKeptColumnOver) {
    ASSERT_TRUE(Connect(L"TMP", 1, 10));
    GColumn* column = FirstColumn(1);
    ASSERT_NE(column, nullptr);
    const uint32_t id = column->GetID();
    column->SetValues({20.0, 21.0, 22.0}, 0, 2);
    {
        TraceCapture traces;
        fBrain.RemoveSensorFromChannel(fSource->GetID(), 1, false, false);
    }
    ASSERT_NE(Latest(), nullptr);
    ASSERT_NE(Latest()->GetColumn(id), nullptr);
    ASSERT_TRUE(Latest()->GetColumn(id)->m_bFormerSensorColumn);

    EXPECT_TRUE(Connect(L"TMP", 1, 10));
    ASSERT_NE(On(1), nullptr);
    ASSERT_FALSE(On(1)->GetColumnIDs().empty());
    EXPECT_EQ(On(1)->GetColumnIDs().front(), id);
    GColumn* again = Latest()->GetColumn(id);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->m_bFormerSensorColumn);
    EXPECT_TRUE(again->m_bSensorColumn);
    EXPECT_EQ(again->GetNumValidCells(), 3u);
}

TEST_F(SensorConnectTest, RemovingAnEmptyChannelIsReported) {
    StRecordAssertions assertions;
    fBrain.RemoveSensorFromChannel(fSource->GetID(), 3, false, false);
    EXPECT_EQ(assertions.Count(), 1u);
}

// The force sensor wants the zero button; it goes with the last such sensor.
TEST_F(SensorConnectTest, TheZeroButtonGoesWithTheLastSensorThatWantsIt) {
    ASSERT_TRUE(Connect(L"FRC", 1, 20));
    ASSERT_TRUE(Connect(L"FRC", 2, 20));
    ASSERT_TRUE(Connect(L"TMP", 3, 10));
    TraceCapture traces;
    StScriptMessageBoxes boxes;
    fBrain.RemoveSensorFromChannel(fSource->GetID(), 3, false, false);
    fBrain.RemoveSensorFromChannel(fSource->GetID(), 1, false, false);
    EXPECT_EQ(fHost.zeroButtonHidden, 0);
    fBrain.RemoveSensorFromChannel(fSource->GetID(), 2, false, false);
    EXPECT_EQ(fHost.zeroButtonHidden, 1);
}
