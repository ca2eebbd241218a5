// A connected sensor's columns on the pages of a real document (tests/fixtures/documents/
// sensor_displays/suitability.ckdx: one page, graph 1 plots Temperature in °C over Time, graph 2 is
// empty, no data table): the table made for them, the graph each joins, the new graph and the right
// axis, and the application host's page services the placement uses.
#include "DocumentOpenSaveTests.h"

#include "collect/sensors/SensorDocumentTestSupport.h"

#include "CatalogueSensor.h"

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "page/GPage.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class SensorColumnPlacement : public DocumentFilesTest {
protected:
    StShippedCatalogue fCatalogue;
    GKDXBrain& Brain() { return *app.application.GetKDXBrainObject(); }

    void OpenFixture() {
        ASSERT_TRUE(fCatalogue.loaded);
        ASSERT_TRUE(Open(Wide(FixturePath("documents/sensor_displays/suitability.ckdx"))));
        DeliverAllPendingMessages();
        ASSERT_NE(GetLatestDataSetPtr(), nullptr);
        app.application.GetPreferences()->m_bAutomaticNewFileEnabled = true;
        app.application.GetPreferences()->m_bAutomaticOpenedFileEnabled = true;
        fSource = Brain().AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, &Brain()));
        ASSERT_NE(fSource, nullptr);
        ASSERT_TRUE(GetCollectHost().IsAutomaticSetupEnabled());
    }
    // A temperature sensor on the channel whose calibration shows the units; its first column.
    uint32_t Connect(int32_t channel, const std::wstring& name, const std::wstring& units) {
        GKDXSensor* sensor = Brain().AddSensor(CatalogueSensor(L"TMP", fSource->GetID(), channel));
        SCalibrationRecord record;
        EXPECT_TRUE(sensor->GetCurrentCalibrationRecord(&record));
        record.m_IDName = L"Placement " + units;
        record.m_StorageLocation = kCalibrationStorageUnsaved;
        record.m_ColumnName = name;
        record.m_PrettyUnits = units;
        record.m_YMin = 1.0;
        record.m_YMax = 9.0;
        record.m_Trace = true;
        record.m_StripChart = false;
        record.m_CalcColumns.clear();
        sensor->ChangeCalibration(record, false, false);
        Brain().AddColumnsForSensor(sensor, true, false, true);
        const std::vector<uint32_t> ids = sensor->GetColumnIDs();
        return ids.empty() ? 0 : ids.front();
    }
    GPage& Page() { return *dynamic_cast<GPage*>(GetObjectByID(GetCollectHost().GetPageIDs().front())); }
    std::vector<uint32_t> Graphs() { return Page().GetObjectIDsOfType(kTypePageGraphCartesian); }
    static GUIGraph2D& Graph(uint32_t id) { return *dynamic_cast<GUIGraph2D*>(GetObjectByID(id)); }
    uint32_t TimeColumn() { return GetLatestDataSetPtr()->GetColumnByName(L"Time")->GetID(); }

    GKDXSource* fSource = nullptr;
};

} // namespace

TEST_F(SensorColumnPlacement, SensorColumnsJoinGraphsByUnitsOnTheDocumentsPage) {
    OpenFixture();
    const std::vector<uint32_t> graphs = Graphs();
    ASSERT_EQ(graphs.size(), 2u);
    Brain().GetCollectionRecord().m_collectionMode = 0;
    Brain().GetCollectionRecord().m_numSamples = 51;
    Graph(graphs[1]).SetAutoCreated(false); // the user's: the pages' clean-up keeps it while empty

    // Degrees join the graph of degrees; the document gets its data table.
    const uint32_t warm = Connect(1, L"Warm", L"°C");
    EXPECT_TRUE(Graph(graphs[0]).IsColumnPlotted(warm));
    // Two traces: the column's range widened to the graph's.
    EXPECT_EQ(Graph(graphs[0]).mYAxis.m_Max, 100.0);
    EXPECT_EQ(Graph(graphs[0]).mYAxis.m_Min, 0.0);
    EXPECT_EQ(Graph(graphs[0]).mYAxis.m_DefaultMax, 100.0);
    const std::vector<uint32_t> tables = Page().GetObjectIDsOfType(kTypePageTable);
    ASSERT_EQ(tables.size(), 1u);
    auto* table = dynamic_cast<GUIObject*>(GetObjectByID(tables[0]));
    EXPECT_TRUE(table->IsAutoCreated());
    EXPECT_FALSE(table->IsSelected());
    EXPECT_TRUE(Page().IsAutoArrangePending());

    // Newtons take the empty graph, over the run's time.
    const uint32_t push = Connect(2, L"Push", L"N");
    EXPECT_TRUE(Graph(graphs[1]).IsColumnPlotted(push));
    EXPECT_EQ(Graph(graphs[1]).GetXColumnID(), TimeColumn());
    EXPECT_FALSE(Graph(graphs[0]).IsColumnPlotted(push));

    // Kilopascals find no graph: a new one, made for them.
    const uint32_t pressure = Connect(3, L"Pressure", L"kPa");
    ASSERT_EQ(Graphs().size(), 3u);
    GUIGraph2D& made = Graph(Graphs()[2]);
    EXPECT_TRUE(made.IsColumnPlotted(pressure));
    EXPECT_EQ(made.GetXColumnID(), TimeColumn());
    EXPECT_TRUE(made.IsAutoCreated());
    EXPECT_TRUE(made.mTitle.empty());
    EXPECT_FALSE(made.mShowPointProtectors) << "51 samples";
    EXPECT_FALSE(made.IsSelected());
    EXPECT_EQ(made.mYAxis.m_Min, 1.0);
    EXPECT_EQ(made.mYAxis.m_DefaultMax, 9.0);
    const std::vector<uint32_t>& automatic = Brain().GetAutomaticGraphIDs();
    EXPECT_NE(std::find(automatic.begin(), automatic.end(), made.GetID()), automatic.end());

    // With the first graph's right axis shown, lux go there.
    Graph(graphs[0]).SetRightYAxis(true);
    const uint32_t light = Connect(4, L"Light", L"lx");
    EXPECT_TRUE(Graph(graphs[0]).IsRightYAxisColumn(light));
    EXPECT_EQ(Graphs().size(), 3u);
}

TEST_F(SensorColumnPlacement, TheHostLinksGraphsAndDescribesThem) {
    OpenFixture();
    GCollectHost& host = GetCollectHost();
    const std::vector<uint32_t> graphs = Graphs();
    ASSERT_EQ(graphs.size(), 2u);
    const uint32_t pageID = Page().GetID();
    EXPECT_FALSE(host.HasPageObjectOfType(kTypePageTable));
    EXPECT_TRUE(host.HasPageObjectOfType(kTypePageGraphCartesian));

    const std::vector<SCollectGraph> described = host.GetCartesianGraphs(pageID);
    ASSERT_EQ(described.size(), 2u);
    EXPECT_FALSE(described[0].showsNoColumn);
    EXPECT_EQ(described[0].traceCount, 1u);
    EXPECT_TRUE(described[1].showsNoColumn);
    EXPECT_EQ(described[1].traceCount, 0u);

    // The second graph takes the first one's X range and log setting, and both are X-linked.
    Graph(graphs[0]).SetXAxisMin(2.0, true);
    Graph(graphs[0]).SetXAxisMax(7.0, true);
    host.LinkGraphXAxes(pageID, graphs);
    EXPECT_EQ(Graph(graphs[1]).mXAxis.m_Min, 2.0);
    EXPECT_EQ(Graph(graphs[1]).mXAxis.m_Max, 7.0);
    const std::vector<uint32_t> links = Graph(graphs[1]).GetXLinkIDs();
    EXPECT_NE(std::find(links.begin(), links.end(), graphs[0]), links.end());

    // Right-axis columns, strip charts and point styles.
    const uint32_t force = GetLatestDataSetPtr()->GetColumnByName(L"Force")->GetID();
    host.AddGraphRightYAxisColumn(graphs[0], force);
    EXPECT_TRUE(Graph(graphs[0]).IsRightYAxisColumn(force));
    EXPECT_EQ(host.GetCartesianGraphs(pageID)[0].rightYColumnIDs, std::vector<uint32_t>{force});
    host.RemoveGraphRightYAxisColumn(graphs[0], force);
    host.RemoveGraphYColumn(graphs[0], force);
    EXPECT_FALSE(Graph(graphs[0]).IsColumnPlotted(force));
    host.SetGraphAutoscaleMode(graphs[1], 4);
    EXPECT_EQ(Graph(graphs[1]).mXAutoscaleMode, 4);
    host.SetGraphPointProtectors(graphs[1], false);
    host.SetGraphConnectLines(graphs[1], false);
    EXPECT_FALSE(Graph(graphs[1]).mShowPointProtectors);
    EXPECT_FALSE(Graph(graphs[1]).mConnectLines);

    // Nothing stays selected.
    Page().SelectAll(true);
    host.SelectAllOnPage(pageID, false);
    EXPECT_FALSE(Graph(graphs[0]).IsSelected());
    EXPECT_FALSE(Graph(graphs[1]).IsSelected());
}
