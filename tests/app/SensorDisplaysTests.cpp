// The brain's displays for sensor columns on documents of tests/fixtures/documents/sensor_displays:
// the graph a new sensor column joins (by units and sensor family), meters for new columns,
// thermometers linked to their graphs, zeroed sensors' meters, the time axis of time graphs, the
// drop-counter and GPS graphs and merged auto-created graphs.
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
#include "page/graph/GUIGraph2D.h"
#include "page/meters/GUIMeter.h"

#include <algorithm>
#include <utility>

namespace {

class GPSSource : public GKDXSource {
public:
    GPSSource() : GKDXSource(kTypeSourceKDXTessaro, nullptr) {}
    bool IsGPSSource() const override { return true; }
};

class SensorDisplays : public DocumentFilesTest {
protected:
    StShippedCatalogue fCatalogue;
    GKDXBrain& Brain() { return *app.application.GetKDXBrainObject(); }

    void OpenFixture(const char* name) {
        ASSERT_TRUE(fCatalogue.loaded);
        ASSERT_TRUE(Open(Wide(FixturePath(std::string("documents/sensor_displays/") + name))));
        DeliverAllPendingMessages();
        ASSERT_NE(GetLatestDataSetPtr(), nullptr);
    }
    uint32_t Column(const wchar_t* name) {
        GColumn* column = GetLatestDataSetPtr()->GetColumnByName(name);
        EXPECT_NE(column, nullptr) << WideToUTF8String(name);
        return column != nullptr ? column->GetID() : 0;
    }
    // A sensor of the catalogue's ID name feeding the column.
    GKDXSensor* Sensor(const wchar_t* idName, uint32_t columnID, uint32_t sourceID = 0, int32_t channel = 1) {
        GKDXSensor* sensor = Brain().AddSensor(CatalogueSensor(idName, sourceID, channel));
        SetColumnIDs(*sensor, {columnID});
        return sensor;
    }
    std::vector<uint32_t> PageIDs() { return GetCollectHost().GetPageIDs(); }
    std::vector<uint32_t> GraphIDs(uint32_t pageID) {
        std::vector<uint32_t> ids;
        for (const SCollectGraph& graph : GetCollectHost().GetCartesianGraphs(pageID))
            ids.push_back(graph.graphID);
        return ids;
    }
    static GUIGraph2D& Graph(uint32_t id) { return *dynamic_cast<GUIGraph2D*>(GetObjectByID(id)); }
    static GUIMeter& Meter(uint32_t id) { return *dynamic_cast<GUIMeter*>(GetObjectByID(id)); }
    std::vector<SSuitabilityGraph> Described(uint32_t pageID) {
        std::vector<SSuitabilityGraph> graphs;
        for (const SCollectGraph& graph : GetCollectHost().GetCartesianGraphs(pageID))
            graphs.push_back({graph.graphID, graph.xColumnID, graph.rightYAxisShown, graph.leftYColumnIDs,
                              graph.yDataColumnIDs, graph.rightYColumnIDs});
        return graphs;
    }
};

// One page: graph 1 plots Temperature (°C, a temperature sensor's) over Time, graph 2 is empty.
TEST_F(SensorDisplays, ANewSensorColumnJoinsAGraphOfItsUnitsAndFamily) {
    OpenFixture("suitability.ckdx");
    const uint32_t page = PageIDs().front();
    const std::vector<uint32_t> graphs = GraphIDs(page);
    ASSERT_EQ(graphs.size(), 2u);
    const uint32_t time = Column(L"Time");
    Sensor(L"TMP", Column(L"Temperature"));
    GKDXSensor* probe = Sensor(L"STMP", Column(L"Probe"));
    GKDXSensor* thermocouple = Sensor(L"TCPL", Column(L"Thermocouple"));

    struct SCase {
        const char* name;
        GKDXSensor* sensor;
        const wchar_t* column;
        bool rightAxisShown;
        uint32_t expected;
        bool onRight;
    };
    const SCase cases[] = {
        {"same units, same family", probe, L"Probe", false, graphs[0], false},
        {"same units, other family", thermocouple, L"Thermocouple", false, graphs[1], false},
        {"other family with a right axis", thermocouple, L"Thermocouple", true, graphs[1], false},
        {"other units", nullptr, L"Force", false, graphs[1], false},
        {"other units, empty right axis", nullptr, L"Force", true, graphs[0], true},
        {"no sensor, same units", nullptr, L"Thermocouple", false, graphs[0], false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Graph(graphs[0]).mShowRightYAxis = c.rightAxisShown;
        bool onRight = false;
        EXPECT_EQ(Brain().CheckGraphSuitability(Described(page), time, c.sensor, Column(c.column), &onRight),
                  c.expected);
        EXPECT_EQ(onRight, c.onRight);
    }

    // A full-spectrum spectrometer alone, in time-based mode, keeps off the left axis of the same units.
    Graph(graphs[0]).mShowRightYAxis = false;
    Brain().DeleteAllSensors();
    GKDXSensor* spectrometer = Sensor(L"OO_FULL", Column(L"Probe"));
    bool onRight = false;
    EXPECT_EQ(Brain().CheckGraphSuitability(Described(page), time, spectrometer, Column(L"Probe"), &onRight),
              graphs[1]);
    Brain().GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeFullSpectrum;
    EXPECT_EQ(Brain().CheckGraphSuitability(Described(page), time, spectrometer, Column(L"Probe"), &onRight),
              graphs[0]);
}

// Page 1: a graph of Temperature, a digital meter of Force, a digital meter and a gauge without a
// column. Page 2: graphs of Force and of Temperature, a thermometer of Temperature, one without.
TEST_F(SensorDisplays, MetersAreAddedOnlyWhereNoneShowsTheColumn) {
    OpenFixture("meters.ckdx");
    GCollectHost& host = GetCollectHost();
    const std::vector<uint32_t> pages = PageIDs();
    ASSERT_EQ(pages.size(), 2u);
    std::vector<uint32_t> changed;

    Brain().AutoAddMeters(Column(L"Force"), kMeterDigital, &changed);
    ASSERT_EQ(host.GetMeters(kTypePageDigitalMeter).size(), 2u);
    EXPECT_EQ(host.GetMeters(kTypePageDigitalMeter)[1].columnID, 0u);

    Brain().AutoAddMeters(Column(L"Pressure"), kMeterDigital, &changed);
    EXPECT_EQ(host.GetMeters(kTypePageDigitalMeter)[1].columnID, Column(L"Pressure"));
    EXPECT_TRUE(changed.empty());

    // No meter left without a column: a new one on the current page, marked auto-created.
    Brain().AutoAddMeters(Column(L"Light"), kMeterDigital, &changed);
    const std::vector<SCollectMeter> digital = host.GetMeters(kTypePageDigitalMeter);
    ASSERT_EQ(digital.size(), 3u);
    EXPECT_EQ(digital[2].columnID, Column(L"Light"));
    EXPECT_EQ(digital[2].pageID, pages[0]);
    EXPECT_TRUE(Meter(digital[2].meterID).IsAutoCreated());
    EXPECT_EQ(changed, std::vector<uint32_t>{pages[0]});

    // The gauge without a column takes one; two thermometers are the most a document gets.
    Brain().AutoAddMeters(Column(L"Force"), kMeterGauge, &changed);
    EXPECT_EQ(host.GetMeters(kTypePageGauge).front().columnID, Column(L"Force"));
    Brain().AutoAddMeters(Column(L"Light"), kMeterThermometer, &changed);
    const std::vector<SCollectMeter> thermometers = host.GetMeters(kTypePageThermometer);
    ASSERT_EQ(thermometers.size(), 2u);
    EXPECT_EQ(thermometers[1].columnID, 0u);
    {
        StRecordAssertions assertions;
        Brain().AutoAddMeters(Column(L"Light"), 'Q', &changed);
        EXPECT_EQ(assertions.Count(), 1u);
    }
    EXPECT_EQ(host.GetMeters(kTypePageDigitalMeter).size(), 3u);
}

TEST_F(SensorDisplays, ThermometersLinkToAGraphOfTheirColumnOnTheirPageFirst) {
    OpenFixture("meters.ckdx");
    GCollectHost& host = GetCollectHost();
    const std::vector<uint32_t> pages = PageIDs();
    const std::vector<uint32_t> firstPage = GraphIDs(pages[0]);
    const std::vector<uint32_t> secondPage = GraphIDs(pages[1]);
    ASSERT_EQ(secondPage.size(), 2u);
    const std::vector<SCollectMeter> thermometers = host.GetMeters(kTypePageThermometer);
    ASSERT_EQ(thermometers.size(), 2u);
    const uint32_t thermometer = thermometers[0].meterID;
    // A link to a graph that does not plot its column is dropped on both sides.
    host.SetObjectLinks(thermometer, true, {secondPage[0]});
    host.SetObjectLinks(secondPage[0], true, {thermometer});

    Brain().VerifyYLinks();
    EXPECT_EQ(host.GetObjectLinks(thermometer, true), std::vector<uint32_t>{secondPage[1]});
    EXPECT_EQ(host.GetObjectLinks(secondPage[1], true), std::vector<uint32_t>{thermometer});
    EXPECT_TRUE(host.GetObjectLinks(secondPage[0], true).empty());
    EXPECT_TRUE(host.GetObjectLinks(firstPage[0], true).empty());
    // The thermometer without a column stays unlinked; a second pass changes nothing.
    EXPECT_TRUE(host.GetObjectLinks(thermometers[1].meterID, true).empty());
    Brain().VerifyYLinks();
    EXPECT_EQ(host.GetObjectLinks(thermometer, true), std::vector<uint32_t>{secondPage[1]});
}

TEST_F(SensorDisplays, MetersOfZeroedSensorsShowZero) {
    OpenFixture("meters.ckdx");
    const std::vector<SCollectMeter> meters = GetCollectHost().GetMeters(kTypePageDigitalMeter);
    Sensor(L"TMP", Column(L"Force"), 3, 1);
    GUIMeter& force = Meter(meters[0].meterID);
    force.SetValue(12.5);
    std::vector<std::pair<uint32_t, int32_t>> zeroed = {{3, 2}};
    force.Message(kMsgMeterSensorsZeroed, &zeroed);
    EXPECT_EQ(force.GetCurrentValue(), 12.5);
    zeroed.push_back({3, 1});
    force.Message(kMsgMeterSensorsZeroed, &zeroed);
    EXPECT_EQ(force.GetCurrentValue(), 0.0);
    force.Message(kMsgMeterSensorsZeroed, nullptr);
}

// A strip-chart graph and a log graph over Time, and a graph over Force.
TEST_F(SensorDisplays, TimeGraphsSpanTheCollectionLength) {
    OpenFixture("time_axes.ckdx");
    const std::vector<uint32_t> graphs = GraphIDs(PageIDs().front());
    ASSERT_EQ(graphs.size(), 3u);
    GPreferences* prefs = app.application.GetPreferences();
    const double otherMax = Graph(graphs[2]).mXAxis.m_Max;
    Brain().SetCollectionLength(60.0, 1);

    prefs->m_bAutomaticOpenedFileEnabled = false;
    Brain().SetTimeAxisForGraphs();
    EXPECT_NE(Graph(graphs[0]).mXAxis.m_Max, 6.0);

    prefs->m_bAutomaticOpenedFileEnabled = true;
    Brain().SetTimeAxisForGraphs();
    EXPECT_EQ(Graph(graphs[0]).mXAxis.m_Min, 0.0);
    EXPECT_EQ(Graph(graphs[0]).mXAxis.m_Max, 6.0);
    EXPECT_EQ(Graph(graphs[0]).mXAxis.m_DefaultMax, 6.0);
    EXPECT_EQ(Graph(graphs[1]).mXAxis.m_Max, 60.0);
    EXPECT_EQ(Graph(graphs[2]).mXAxis.m_Max, otherMax);

    Brain().SetCollectionLength(100.0, 1);
    Brain().SetTimeAxisForGraphs();
    EXPECT_DOUBLE_EQ(Graph(graphs[1]).mXAxis.m_Min, 0.1);
    EXPECT_EQ(Graph(graphs[1]).mXAxis.m_Max, 100.0);
    EXPECT_DOUBLE_EQ(Graph(graphs[1]).mXAxis.m_DefaultMin, 0.1);
}

// Graph 1 (auto-created) plots Temperature over Volume, graph 2 (auto-created) plots nothing.
TEST_F(SensorDisplays, DropCounterGraphsTakeTheCountAsX) {
    OpenFixture("drop_counter.ckdx");
    GCollectHost& host = GetCollectHost();
    const uint32_t page = PageIDs().front();
    std::vector<uint32_t> graphs = GraphIDs(page);
    ASSERT_EQ(graphs.size(), 2u);
    const uint32_t drops = Column(L"Drops"), temperature = Column(L"Temperature");
    Sensor(L"KDC", drops, 0, 1);
    Sensor(L"TMP", temperature, 0, 2);
    std::vector<uint32_t> changed;

    // Only in digital-events mode.
    Brain().SetupGraphsForDropCounter(&changed);
    EXPECT_NE(Graph(graphs[1]).GetXColumnID(), drops);

    Brain().GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeDigitalEvents;
    Brain().SetupGraphsForDropCounter(&changed);
    EXPECT_EQ(Graph(graphs[1]).GetXColumnID(), drops);
    EXPECT_EQ(Graph(graphs[1]).GetYDataColumnIDs(false), std::vector<uint32_t>{temperature});
    EXPECT_NE(Graph(graphs[0]).GetXColumnID(), drops);
    EXPECT_TRUE(changed.empty());

    // Without an empty graph or one over the count: the first auto-created graph is cleared.
    Graph(graphs[1]).SetXColumn(Column(L"Volume"), true);
    Graph(graphs[1]).AddYColumn(Column(L"Volume"), 0);
    Graph(graphs[1]).SetAutoCreated(false);
    Brain().SetupGraphsForDropCounter(&changed);
    EXPECT_EQ(Graph(graphs[0]).GetXColumnID(), drops);
    EXPECT_EQ(Graph(graphs[0]).GetYDataColumnIDs(false), std::vector<uint32_t>{temperature});

    // Without an auto-created graph either: a new graph on the current page.
    Graph(graphs[0]).SetXColumn(Column(L"Volume"), true);
    Graph(graphs[0]).SetAutoCreated(false);
    Brain().SetupGraphsForDropCounter(&changed);
    graphs = GraphIDs(page);
    ASSERT_EQ(graphs.size(), 3u);
    EXPECT_EQ(Graph(graphs[2]).GetXColumnID(), drops);
    EXPECT_EQ(Graph(graphs[2]).GetYDataColumnIDs(false), std::vector<uint32_t>{temperature});
    EXPECT_EQ(changed, std::vector<uint32_t>{page});
    EXPECT_EQ(host.GetCartesianGraphs(page)[2].autoCreated, true);
}

// Four graphs over Time; the third plots Latitude.
TEST_F(SensorDisplays, OneGPSSourceGetsItsLatitudeOverLongitudeGraph) {
    OpenFixture("gps.ckdx");
    const std::vector<uint32_t> graphs = GraphIDs(PageIDs().front());
    ASSERT_EQ(graphs.size(), 4u);
    const uint32_t longitude = Column(L"Longitude"), latitude = Column(L"Latitude");
    auto* gps = static_cast<GPSSource*>(Brain().AddSource(std::make_unique<GPSSource>()));
    Sensor(L"GPS_LONG", longitude, gps->GetID(), 1);
    Sensor(L"GPS_LAT", latitude, gps->GetID(), 2);
    const uint32_t second = Brain().AddSource(std::make_unique<GPSSource>())->GetID();

    // Two GPS sources: nothing changes.
    Brain().SetupGPSGraph();
    EXPECT_NE(Graph(graphs[2]).GetXColumnID(), longitude);

    Brain().RemoveSource(second);
    Brain().SetupGPSGraph();
    GUIGraph2D& target = Graph(graphs[2]);
    EXPECT_EQ(target.GetXColumnID(), longitude);
    EXPECT_EQ(target.GetYDataColumnIDs(false), std::vector<uint32_t>{latitude});
    EXPECT_EQ(target.mXAutoscaleMode, 0);
    EXPECT_TRUE(target.mXAutoscaleOnFirstData);
    EXPECT_EQ(target.mXAutoscaleHint, 0.0001);
    EXPECT_TRUE(target.mYAutoscaleOnFirstData);
    SCalibrationRecord calibration;
    ASSERT_TRUE(Brain()
                    .GetSensorPtrVector(std::wstring(L"GPS_LAT"))
                    .front()
                    ->GetCurrentCalibrationRecord(&calibration));
    EXPECT_EQ(target.mYAxis.m_Min, calibration.m_YMin);
    EXPECT_EQ(target.mYAxis.m_DefaultMax, calibration.m_YMax);
    EXPECT_EQ(Graph(graphs[3]).GetXColumnID(), Column(L"Time"));

    // Zoomed onto the track, as a document saves it: set up again (the document opened with its
    // receiver connected, or the receiver connected again), the graph keeps that range.
    target.SetXAxisMin(11.6356, false);
    target.SetXAxisMax(11.6388, false);
    target.SetYAxisMin(48.1968, false, false);
    target.SetYAxisMax(48.1986, false, false);
    Brain().SetupGPSGraph();
    const SGraphLimits limits = target.GetAxisLimits();
    EXPECT_EQ(limits.m_XMin, 11.6356);
    EXPECT_EQ(limits.m_XMax, 11.6388);
    EXPECT_EQ(limits.m_YMin, 48.1968);
    EXPECT_EQ(limits.m_YMax, 48.1986);
    EXPECT_EQ(target.GetXColumnID(), longitude);
}

// Three auto-created graphs: Temperature, Force, Probe (°C), the last two X-linked, and a digital
// meter.
TEST_F(SensorDisplays, AutoCreatedGraphsOfTheSameUnitsMerge) {
    OpenFixture("merge.ckdx");
    GCollectHost& host = GetCollectHost();
    const std::vector<uint32_t> graphs = GraphIDs(PageIDs().front());
    ASSERT_EQ(graphs.size(), 3u);
    const uint32_t meter = host.GetMeters(kTypePageDigitalMeter).front().meterID;
    host.SetObjectLinks(graphs[0], false, {meter});
    host.SetObjectLinks(meter, false, {graphs[0]});
    std::vector<uint32_t> changed;
    // None of them is one of the brain's own graphs.
    EXPECT_FALSE(Brain().MergeGraphs(&changed));

    Brain().AddAutomaticGraphID(graphs[2]);
    EXPECT_TRUE(Brain().MergeGraphs(&changed));
    // On a tie the earlier graph's columns move to the later one, with the earlier one's links;
    // Force, of other units, stays where it is.
    EXPECT_EQ(Graph(graphs[2]).GetYDataColumnIDs(false),
              (std::vector<uint32_t>{Column(L"Probe"), Column(L"Temperature")}));
    EXPECT_TRUE(Graph(graphs[0]).GetYDataColumnIDs(false).empty());
    EXPECT_EQ(Graph(graphs[1]).GetYDataColumnIDs(false), std::vector<uint32_t>{Column(L"Force")});
    EXPECT_EQ(host.GetObjectLinks(graphs[2], false), (std::vector<uint32_t>{graphs[1], meter}));
    const std::vector<uint32_t> meterLinks = host.GetObjectLinks(meter, false);
    EXPECT_NE(std::find(meterLinks.begin(), meterLinks.end(), graphs[2]), meterLinks.end());
    EXPECT_EQ(changed, std::vector<uint32_t>{meter});
}

} // namespace
