// The displays a connected sensor's columns get: the data table, the graph each plotted column joins
// or gets, its Y range, point protectors, meters, the clean-up of mixed units, the pages' requests,
// and what manual sensor configuration and set-ups without displays leave alone. The pages are a
// host that keeps graphs, tables and meters in memory, as the application's pages answer the brain.
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include "TestSupport.h"
#include "support/TestApplication.h"

#include "CatalogueSensor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Page ids stay clear of the range from 90001 up that fNextID gives to graphs and objects, so an
// id of the wrong kind passed to the host matches nothing.
constexpr uint32_t kPage1 = 80001;
constexpr uint32_t kPage2 = 80002;

bool Has(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Pages in memory: Cartesian graphs, and tables and meters by object type.
class PagesHost : public GCollectHost {
public:
    // y lists the columns of both axes, and right names those that sit on the right axis, so a
    // right-axis column appears in both lists. The starting values matter to the tests: a range of
    // 0 to 10, the title "Graph", point protectors on and lines connected are what a graph shows
    // until the brain changes it.
    struct Graph {
        uint32_t id = 0;
        uint32_t page = 0;
        uint32_t x = 0;
        std::vector<uint32_t> y;
        std::vector<uint32_t> right;
        bool rightShown = false;
        bool log = false;
        bool autoCreated = false;
        double yMin = 0.0;
        double yMax = 10.0;
        // SetGraphAxis writes these together with yMin and yMax. A test that sets yMax by hand
        // leaves them at 0 and 10, so a later match shows that the brain set the axis.
        double defaultMin = 0.0;
        double defaultMax = 10.0;
        bool broadcast = false;
        bool pointProtectors = true;
        bool connectLines = true;
        std::wstring title = L"Graph";
        int32_t autoscaleMode = 0;
    };
    // AddObject fills this as an aggregate, so the order of the fields counts: id, page and column
    // are all uint32_t, and swapping them would still compile. A column of 0 means that the object
    // shows none yet.
    struct Object {
        uint32_t id = 0;
        uint32_t page = 0;
        int32_t type = 0;
        uint32_t column = 0;
        bool autoCreated = false;
    };

    // Room enough that references to graphs and objects stay valid while a test adds more.
    PagesHost() : fPrevious(SetCollectHost(this)) {
        // A 65th graph would move the vector's storage and leave references such as those the
        // derived-range test holds across a second connection dangling. Raise the number before a
        // test goes beyond it.
        graphs.reserve(64);
        objects.reserve(64);
    }
    // Hosts nest: a host built while another is installed puts that one back when it goes. They
    // must therefore be destroyed in the reverse order of their creation, which local variables
    // guarantee.
    ~PagesHost() override { SetCollectHost(fPrevious); }

    // A test calls this to lay out pages beforehand, so it leaves changes alone.
    // CreatePageObjectOnPage counts the request itself before it comes here. The graph has no X
    // column until one is set.
    Graph& AddGraph(uint32_t page, std::vector<uint32_t> y = {}) {
        Graph graph;
        graph.id = fNextID++;
        graph.page = page;
        graph.y = std::move(y);
        graphs.push_back(graph);
        return graphs.back();
    }
    // Like AddGraph, this stays out of the count of changes, so a test can place a meter first and
    // still expect a count of 0.
    Object& AddObject(uint32_t page, int32_t type, uint32_t column = 0) {
        objects.push_back({fNextID++, page, type, column, false});
        return objects.back();
    }
    // Returns null for an id that is not a graph's. The graph setters below use the result
    // directly, so they need the id of a graph this host holds.
    Graph* Find(uint32_t id) {
        for (Graph& graph : graphs)
            if (graph.id == id)
                return &graph;
        return nullptr;
    }
    // Finds a column on either axis, because right-axis columns are in y too. The pointers lead
    // into graphs and share its limit of 64.
    std::vector<Graph*> GraphsPlotting(uint32_t column) {
        std::vector<Graph*> found;
        for (Graph& graph : graphs)
            if (Has(graph.y, column))
                found.push_back(&graph);
        return found;
    }
    // Returns copies in the order of creation. A test can index them by the order in which it
    // added them, but must ask again to see a column set later.
    std::vector<Object> ObjectsOfType(int32_t type) const {
        std::vector<Object> found;
        for (const Object& object : objects)
            if (object.type == type)
                found.push_back(object);
        return found;
    }

    bool IsAutomaticSetupEnabled() const override { return automatic; }
    bool IsManualSensorConfiguration() const override { return manual; }
    std::vector<uint32_t> GetPageIDs() const override { return pages; }
    uint32_t GetCurrentPageID() const override { return current; }
    // A pageID of 0 asks for all pages. The result is ordered by page first and by creation within
    // a page: a graph added to kPage1 after one on kPage2 is still listed before it.
    std::vector<SCollectGraph> GetCartesianGraphs(uint32_t pageID) const override {
        std::vector<SCollectGraph> described;
        for (uint32_t page : pages)
            for (const Graph& graph : graphs) {
                // A graph whose page is not in pages is left out altogether, since the outer loop
                // never reaches that page.
                if (graph.page != page || (pageID != 0 && page != pageID))
                    continue;
                SCollectGraph entry;
                entry.graphID = graph.id;
                entry.pageID = graph.page;
                entry.xColumnID = graph.x;
                entry.rightYAxisShown = graph.rightShown;
                entry.autoCreated = graph.autoCreated;
                entry.logYAxis = graph.log;
                entry.yMin = graph.yMin;
                entry.yMax = graph.yMax;
                entry.traceCount = graph.y.size();
                entry.showsNoColumn = graph.y.empty();
                // The three lists are equal because this host knows no hidden traces and no
                // plotted columns other than data columns.
                entry.yColumnIDs = graph.y;
                entry.yDataColumnIDs = graph.y;
                entry.visibleYDataColumnIDs = graph.y;
                // While the right axis is hidden, all columns count as left ones. With y {1, 2}
                // and right {2}, the left list is {1} when the axis is shown and {1, 2} when it is
                // not; the right list is reported as {2} either way.
                for (uint32_t id : graph.y)
                    if (!graph.rightShown || !Has(graph.right, id))
                        entry.leftYColumnIDs.push_back(id);
                entry.rightYColumnIDs = graph.right;
                described.push_back(entry);
            }
        return described;
    }
    std::vector<SCollectMeter> GetMeters(int32_t type) const override {
        std::vector<SCollectMeter> meters;
        for (const Object& object : objects)
            if (object.type == type)
                meters.push_back({object.id, object.page, object.column});
        return meters;
    }
    // The call counts as a change even when no object has the id, so a test that expects 0 changes
    // notices the mere request.
    void SetMeterColumn(uint32_t meterID, uint32_t columnID) override {
        ++changes;
        for (Object& object : objects)
            if (object.id == meterID)
                object.column = columnID;
    }
    // Graphs live in their own vector and carry no type letter, so 'F' is answered from there.
    bool HasPageObjectOfType(int32_t type) const override {
        return !ObjectsOfType(type).empty() || (type == 'F' && !graphs.empty());
    }
    // Takes the page from current, which is why tests move current to kPage2 to tell the current
    // page from the first one. The count is left to the call below, so one request counts once.
    uint32_t CreatePageObject(int32_t insertCommand) override {
        return CreatePageObjectOnPage(current, insertCommand);
    }
    // Command 197 makes a graph; the four in the map make an object of the letter beside them.
    // Marking the result autoCreated sets it apart from what a test placed with AddGraph or
    // AddObject.
    uint32_t CreatePageObjectOnPage(uint32_t pageID, int32_t insertCommand) override {
        ++changes;
        if (insertCommand == 197) {
            Graph& graph = AddGraph(pageID);
            graph.autoCreated = true;
            return graph.id;
        }
        // The tests look for tables under 'I', digital meters under 'L' and gauges under 'N'.
        const std::map<int32_t, int32_t> types = {{397, 'I'}, {404, 'L'}, {405, 'M'}, {409, 'N'}};
        const auto type = types.find(insertCommand);
        // Any other command yields 0, which is no object's id because ids start at 90001. The
        // request has been counted by then.
        if (type == types.end())
            return 0;
        Object& object = AddObject(pageID, type->second);
        object.autoCreated = true;
        return object.id;
    }
    void SetGraphXColumn(uint32_t graphID, uint32_t columnID) override {
        ++changes;
        Find(graphID)->x = columnID;
    }
    // Empties both axes and hides the right one, but keeps the X column, the Y range and the
    // title.
    void ClearGraphColumns(uint32_t graphID) override {
        ++changes;
        Graph* graph = Find(graphID);
        graph->y.clear();
        graph->right.clear();
        graph->rightShown = false;
    }
    // Limits for axis 1 are the ones kept, in yMin and yMax. A request for another axis, or one
    // without limits, counts as a change and is otherwise dropped, so tests cannot read a right
    // axis's range from this host.
    void SetGraphAxis(uint32_t graphID, int32_t axis, const SCollectAxis& settings) override {
        ++changes;
        Graph* graph = Find(graphID);
        if (axis != 1 || !settings.setLimits)
            return;
        graph->yMax = graph->defaultMax = settings.max;
        graph->yMin = graph->defaultMin = settings.min;
        graph->broadcast = settings.broadcast;
    }
    // Adding a column twice leaves one entry, so the exact lists the tests compare do not depend
    // on how often the brain asks.
    void AddGraphYColumn(uint32_t graphID, uint32_t columnID) override {
        ++changes;
        Graph* graph = Find(graphID);
        if (!Has(graph->y, columnID))
            graph->y.push_back(columnID);
    }
    // Takes the column from y alone; an entry in right stays until RemoveGraphRightYAxisColumn or
    // ClearGraphColumns removes it.
    void RemoveGraphYColumn(uint32_t graphID, uint32_t columnID) override {
        ++changes;
        std::vector<uint32_t>& y = Find(graphID)->y;
        y.erase(std::remove(y.begin(), y.end(), columnID), y.end());
    }
    // With honoursRightAxis off, the request is counted and then ignored, which lets a test play a
    // graph that does not take the column on its right axis. When honoured, it counts twice, as
    // AddGraphYColumn counts too; that does no harm while tests compare changes with 0 alone.
    void AddGraphRightYAxisColumn(uint32_t graphID, uint32_t columnID) override {
        ++changes;
        if (!honoursRightAxis)
            return;
        Graph* graph = Find(graphID);
        graph->rightShown = true;
        AddGraphYColumn(graphID, columnID);
        graph->right.push_back(columnID);
    }
    // The column stays in y, so this moves it to the left axis rather than off the graph.
    void RemoveGraphRightYAxisColumn(uint32_t graphID, uint32_t columnID) override {
        ++changes;
        std::vector<uint32_t>& right = Find(graphID)->right;
        right.erase(std::remove(right.begin(), right.end(), columnID), right.end());
    }
    void SetGraphAutoscaleMode(uint32_t graphID, int32_t mode) override {
        ++changes;
        Find(graphID)->autoscaleMode = mode;
    }
    void SetGraphPointProtectors(uint32_t graphID, bool shown) override {
        ++changes;
        Find(graphID)->pointProtectors = shown;
    }
    void SetGraphConnectLines(uint32_t graphID, bool connected) override {
        ++changes;
        Find(graphID)->connectLines = connected;
    }
    void SetGraphTitle(uint32_t graphID, const std::wstring& title) override {
        ++changes;
        Find(graphID)->title = title;
    }
    // Keeps the list of each call in order instead of the latest state, so a test can see the
    // links grow as graphs are added.
    void LinkGraphXAxes(uint32_t /*pageID*/, const std::vector<uint32_t>& graphIDs) override {
        ++changes;
        xLinks.push_back(graphIDs);
    }
    // Not counted, since a repaint alters nothing that the page holds.
    void InvalidatePage(uint32_t /*pageID*/) override {}
    void RequestAutoArrange(uint32_t pageID) override {
        ++changes;
        arranged.push_back(pageID);
    }
    // Requests to select count as changes, but the page is noted just for requests to deselect.
    void SelectAllOnPage(uint32_t pageID, bool selected) override {
        ++changes;
        if (!selected)
            deselected.push_back(pageID);
    }

    std::vector<uint32_t> pages{kPage1, kPage2};
    uint32_t current = kPage1;
    std::vector<Graph> graphs;
    std::vector<Object> objects;
    bool automatic = true;
    bool manual = false;
    bool honoursRightAxis = true;
    std::vector<std::vector<uint32_t>> xLinks;
    std::vector<uint32_t> arranged;
    std::vector<uint32_t> deselected;
    int32_t changes = 0; // calls that change a page

private:
    // Declared after the public fields, so these are already initialised when the constructor
    // hands this object to SetCollectHost.
    GCollectHost* fPrevious;
    // One sequence serves graphs and objects, so no id belongs to both.
    uint32_t fNextID = 90001;
};

// Records the page lists of the pages' clean-up messages.
class CleanUpApplication : public TestApplication {
public:
    // For these two messages data must point to a vector of page ids. The list is copied because
    // the sender's vector need not outlive the call. Whatever the message, it then goes on to the
    // base class, so recording does not change the answer.
    int32_t Message(int32_t messageID, void* data) override {
        if ((messageID == 440 || messageID == 441) && data != nullptr)
            cleanUps[messageID].push_back(*static_cast<std::vector<uint32_t>*>(data));
        return TestApplication::Message(messageID, data);
    }
    // Keyed by message id. Indexing a message that has not come gives an empty list, so check for
    // that before calling back(). The lists belong to the fixture and build up across all hosts a
    // test creates.
    std::map<int32_t, std::vector<std::vector<uint32_t>>> cleanUps;
};

// A test usually builds a PagesHost, describes a sensor with Calibration and Derived, adds it with
// Sensor and then has the brain make its columns, with Connect as the short form. The brain's
// requests land in the host, where the test reads them. Sources, sensors and columns belong to the
// fixture's brain and data, so they outlast a host made inside a loop.
class BrainColumnPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        // One known key serves as a probe: the strings are loaded just when it cannot be found, so
        // tests in the same process do not load them again.
        if (!FindStringByKey(L"IDSX_SPECTROMETER_WAVELENGTH", text))
            OSInitResourceStrings();
        TraceCapture traces;
        // A failure here ends SetUp before fSource is set, and GoogleTest then does not run the
        // test body, which would use that pointer.
        ASSERT_TRUE(InitMap());
        fSource = fBrain.AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, &fBrain));
        // Eleven samples in mode 0 lie below the count of more than 50 at which new graphs lose
        // their point protectors. Tests about these raise the count themselves.
        Record().m_collectionMode = 0;
        Record().m_numSamples = 11;
    }
    GCollectionRecord& Record() { return fBrain.GetCollectionRecord(); }
    GDataSet* Latest() { return fBrain.FindOrCreateLatestDataSet(); }

    // A temperature sensor's calibration of the name, units and range, without derived columns.
    SCalibrationRecord Calibration(const std::wstring& name, const std::wstring& units, double yMin,
                                   double yMax, bool trace = true) {
        // The probe is there to supply a complete record, of which the test's values replace a
        // part. It is not handed to the brain, so channel 1 remains free for the sensor under
        // test.
        auto probe = CatalogueSensor(L"TMP", fSource->GetID(), 1);
        SCalibrationRecord record;
        EXPECT_TRUE(probe->GetCurrentCalibrationRecord(&record));
        // Units are part of the name so that calibrations for the same quantity stay distinct,
        // such as "Test Temperature °C" and "Test Temperature K".
        record.m_IDName = L"Test " + name + L" " + units;
        record.m_StorageLocation = kCalibrationStorageUnsaved;
        record.m_ColumnName = name;
        record.m_ShortColumnName = name.substr(0, 1);
        record.m_PrettyUnits = units;
        record.m_YMin = yMin;
        record.m_YMax = yMax;
        record.m_Trace = trace;
        record.m_StripChart = false;
        record.m_CalcColumns.clear();
        return record;
    }
    // The equation is a template: it may hold the placeholder strings from the resources, which
    // the tests expect to see replaced by column names. The range is -1 to 1 unless the test
    // overwrites it afterwards.
    static SCalcColumnEntry Derived(const std::wstring& name, const std::wstring& units,
                                    const std::wstring& equation, bool trace = true) {
        SCalcColumnEntry entry;
        entry.m_Name = name;
        entry.m_ShortName = name.substr(0, 1);
        entry.m_Units = units;
        entry.m_Equation = equation;
        entry.m_YMin = -1.0;
        entry.m_YMax = 1.0;
        entry.m_Trace = trace;
        return entry;
    }
    // Stops before AddColumnsForSensor, so a test can still change the sensor's record or its
    // photogate units and have them in place when the columns are made.
    GKDXSensor* Sensor(int32_t channel, const SCalibrationRecord& calibration) {
        GKDXSensor* sensor = fBrain.AddSensor(CatalogueSensor(L"TMP", fSource->GetID(), channel));
        sensor->ChangeCalibration(calibration, false, false);
        return sensor;
    }
    // A sensor of the calibration connected on the channel; its first column.
    uint32_t Connect(int32_t channel, const SCalibrationRecord& calibration, bool setUpDisplays = true) {
        GKDXSensor* sensor = Sensor(channel, calibration);
        fBrain.AddColumnsForSensor(sensor, setUpDisplays, false, true);
        const std::vector<uint32_t> ids = sensor->GetColumnIDs();
        // 0 stands for no column, so a connection that made none fails a later comparison instead
        // of reading an empty list.
        return ids.empty() ? 0 : ids.front();
    }
    // The column that new graphs are expected to have on their X axis.
    uint32_t Base() { return Latest()->GetBaseColumnID(); }

    // Declared first because the data world and the brain below are taken from it. Members are
    // destroyed in reverse order, so the brain goes before the application it points to.
    CleanUpApplication fApp;
    GDataWorld& fWorld = *fApp.GetDataWorld();
    GKDXBrain fBrain{&fApp};
    GKDXSource* fSource = nullptr;
};

} // namespace

// With the trace flag off, the column is made but no graph is. The second page is made current so
// that a table put on the first page would fail the test.
TEST_F(BrainColumnPlacement, AnUnplottedColumnGetsOnlyTheDocumentsFirstTable) {
    PagesHost host;
    host.current = kPage2;
    GKDXSensor* sensor = Sensor(1, Calibration(L"Temperature", L"°C", 0.0, 40.0, false));
    fBrain.AddColumnsForSensor(sensor, true, false, true);
    EXPECT_EQ(sensor->GetColumnIDs().size(), 1u);
    EXPECT_TRUE(host.graphs.empty());
    const std::vector<PagesHost::Object> tables = host.ObjectsOfType('I');
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].page, kPage2);
    EXPECT_TRUE(tables[0].autoCreated);
    EXPECT_EQ(host.arranged, std::vector<uint32_t>{kPage2});
    EXPECT_EQ(host.deselected, std::vector<uint32_t>{kPage2});

    // The document has its table now.
    Connect(2, Calibration(L"Surface", L"°C", 0.0, 40.0, false));
    EXPECT_EQ(host.ObjectsOfType('I').size(), 1u);

    // A document that arranges nothing itself gets none.
    PagesHost manualDocument;
    // This host replaces the first one until the test ends. It has no table either, so the
    // automatic flag is what keeps one from being added.
    manualDocument.automatic = false;
    Connect(3, Calibration(L"Air", L"°C", 0.0, 40.0, false));
    EXPECT_TRUE(manualDocument.objects.empty());
    EXPECT_TRUE(manualDocument.graphs.empty());
}

// The cases sit on both sides of the limit: 50 samples keep the point protectors and 51 lose them
// in mode 0, while 51 keep them in mode 1.
TEST_F(BrainColumnPlacement, APlottedColumnGetsANewGraphOnTheCurrentPage) {
    const struct {
        const char* name;
        int32_t mode;
        uint32_t samples;
        bool pointProtectors;
    } cases[] = {
        {"time based, 51 samples", 0, 51, false},
        {"time based, 50 samples", 0, 50, true},
        {"events with entry, 51 samples", 1, 51, true},
    };
    // Sensors from earlier passes stay in the brain, so each pass connects on a channel of its
    // own.
    int32_t channel = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from empty pages makes each pass need a new graph; on a shared host the later
        // columns, also in °C, would join the first one.
        PagesHost host;
        host.current = kPage2;
        // The record must be set before Connect, because the point protectors are decided when the
        // graph is made.
        Record().m_collectionMode = c.mode;
        Record().m_numSamples = c.samples;
        const uint32_t column = Connect(channel++, Calibration(L"Temperature", L"°C", -5.0, 45.0));
        ASSERT_EQ(host.graphs.size(), 1u);
        const PagesHost::Graph& graph = host.graphs.front();
        EXPECT_EQ(graph.page, kPage2);
        EXPECT_EQ(graph.x, Base());
        EXPECT_NE(graph.x, 0u);
        EXPECT_EQ(graph.y, std::vector<uint32_t>{column});
        EXPECT_TRUE(graph.autoCreated);
        // The host names graphs "Graph", so an empty title shows that the brain cleared it.
        EXPECT_TRUE(graph.title.empty());
        EXPECT_EQ(graph.pointProtectors, c.pointProtectors);
        EXPECT_TRUE(graph.connectLines);
        EXPECT_TRUE(Has(fBrain.GetAutomaticGraphIDs(), graph.id));
        EXPECT_EQ(graph.yMin, -5.0);
        EXPECT_EQ(graph.yMax, 45.0);
        EXPECT_EQ(graph.defaultMin, -5.0);
        EXPECT_EQ(graph.defaultMax, 45.0);
        EXPECT_TRUE(graph.broadcast);
        // The pages' clean-up hears of the page with the new graph (and table).
        ASSERT_FALSE(fApp.cleanUps[440].empty());
        // Earlier passes have left their lists in the application, so the last one is read.
        EXPECT_TRUE(Has(fApp.cleanUps[440].back(), kPage2));
        EXPECT_EQ(host.arranged, std::vector<uint32_t>{kPage2});
    }
}

TEST_F(BrainColumnPlacement, ColumnsShareAGraphByUnitsAndWidenItsRange) {
    PagesHost host;
    const uint32_t first = Connect(1, Calibration(L"Temperature", L"°C", 0.0, 50.0));
    ASSERT_EQ(host.graphs.size(), 1u);
    // Kept as an id and looked up again with Find, so the checks do not depend on the graph's
    // place in the vector.
    const uint32_t graph = host.graphs.front().id;

    // Same units: the same graph, whose range now covers both columns.
    const uint32_t second = Connect(2, Calibration(L"Surface", L"°C", -10.0, 30.0));
    ASSERT_EQ(host.graphs.size(), 1u);
    EXPECT_EQ(host.Find(graph)->y, (std::vector<uint32_t>{first, second}));
    // The range is the union of 0 to 50 and -10 to 30: the lower of the two minimums is -10 and
    // the higher of the two maximums is 50.
    EXPECT_EQ(host.Find(graph)->yMin, -10.0);
    EXPECT_EQ(host.Find(graph)->yMax, 50.0);

    // Other units: a graph of its own.
    const uint32_t pressure = Connect(3, Calibration(L"Pressure", L"kPa", 80.0, 120.0));
    ASSERT_EQ(host.graphs.size(), 2u);
    EXPECT_EQ(host.graphs[1].y, std::vector<uint32_t>{pressure});
    EXPECT_EQ(host.graphs[1].yMin, 80.0);
    EXPECT_EQ(host.graphs[1].yMax, 120.0);

    // Other units again, now that the first graph shows its right axis: that axis takes them.
    host.Find(graph)->rightShown = true;
    // N matches neither °C nor kPa, yet no third graph appears because the first one has a visible
    // right axis with nothing on it. The column is listed in y as well as in right.
    const uint32_t force = Connect(4, Calibration(L"Force", L"N", -5.0, 5.0));
    EXPECT_EQ(host.graphs.size(), 2u);
    EXPECT_EQ(host.Find(graph)->right, std::vector<uint32_t>{force});
    EXPECT_TRUE(Has(host.Find(graph)->y, force));
}

// On a log axis the calibration's minimum gives way to a thousandth of its maximum: 5.0 / 1000 =
// 0.005 instead of 1.0. The linear pass uses the same calibration and keeps 1.0.
TEST_F(BrainColumnPlacement, ALogAxisEndsThreeDecadesBelowItsTop) {
    for (const bool log : {true, false}) {
        SCOPED_TRACE(log ? "log" : "linear");
        PagesHost host;
        // An empty graph placed beforehand is filled rather than joined by a second one, which
        // lets the test choose the axis type before the column arrives.
        PagesHost::Graph& empty = host.AddGraph(kPage1);
        empty.log = log;
        const uint32_t column = Connect(log ? 1 : 2, Calibration(L"Light", L"lx", 1.0, 5.0));
        ASSERT_EQ(host.graphs.size(), 1u) << "the empty graph takes the column";
        const PagesHost::Graph& graph = host.graphs.front();
        EXPECT_EQ(graph.y, std::vector<uint32_t>{column});
        EXPECT_EQ(graph.x, Base());
        EXPECT_EQ(graph.yMax, 5.0);
        EXPECT_DOUBLE_EQ(graph.yMin, log ? 0.005 : 1.0);
        EXPECT_DOUBLE_EQ(graph.defaultMin, log ? 0.005 : 1.0);
        EXPECT_EQ(graph.title, L"Graph") << "only new graphs lose their title";
    }
}

// The graph holds a column in N and the new one is in °C, so the right axis is its one place
// there. The first pass lets the graph accept it; in the second the host ignores the request, and
// the column must not remain on the left beside N.
TEST_F(BrainColumnPlacement, AColumnLeftOnAnAxisOfOtherUnitsLeavesTheGraph) {
    GColumn* user = Latest()->AddNewColumn(L"Push", L"P", L"N", false, true);
    Connect(9, Calibration(L"Warm", L"°C", 0.0, 40.0, false)); // the latest run's time column, no pages
    ASSERT_NE(Base(), 0u);
    for (const bool rightAxisTaken : {true, false}) {
        SCOPED_TRACE(rightAxisTaken ? "on the right axis" : "left beside other units");
        PagesHost host;
        host.honoursRightAxis = rightAxisTaken;
        PagesHost::Graph& graph = host.AddGraph(kPage1, {user->GetID()});
        graph.x = Base();
        // Showing the right axis makes this graph a candidate for a column of other units.
        graph.rightShown = true;
        const uint32_t column =
            Connect(rightAxisTaken ? 1 : 2, Calibration(L"Temperature", L"°C", 0.0, 40.0));
        // The test's own graph comes first whatever is added after it, so this does not rely on
        // the column getting no other graph.
        const PagesHost::Graph& shown = host.graphs.front();
        if (rightAxisTaken) {
            EXPECT_EQ(shown.y, (std::vector<uint32_t>{user->GetID(), column}));
            EXPECT_EQ(shown.right, std::vector<uint32_t>{column});
        } else {
            EXPECT_EQ(shown.y, std::vector<uint32_t>{user->GetID()});
        }
    }
}

// An empty graph and an empty meter are set out because they are what the brain fills even without
// display set-up. The columns must still be made, with names and units from the calibration.
TEST_F(BrainColumnPlacement, ManualSensorConfigurationLeavesThePagesAlone) {
    PagesHost host;
    host.AddGraph(kPage1);
    host.AddObject(kPage1, 'L');
    host.manual = true;
    SCalibrationRecord calibration = Calibration(L"Temperature", L"°C", 0.0, 40.0);
    calibration.m_CalcColumns = {Derived(L"Rate", L"°C/s", GetStringByKey(L"IDSX_COLUMNID_SUB") + L"*2")};
    GKDXSensor* sensor = Sensor(1, calibration);
    fBrain.AddColumnsForSensor(sensor, true, false, true);
    const std::vector<uint32_t> ids = sensor->GetColumnIDs();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(Latest()->GetColumn(ids[0])->m_name, L"Temperature");
    EXPECT_EQ(Latest()->GetColumn(ids[0])->GetUnits(), L"°C");
    EXPECT_EQ(Latest()->GetColumn(ids[1])->m_name, L"Rate");
    // Counting requests is stricter than comparing the pages, as it also catches a call that would
    // leave them looking the same.
    EXPECT_EQ(host.changes, 0);
    EXPECT_TRUE(host.graphs.front().y.empty());
    EXPECT_EQ(host.objects.size(), 1u);
    EXPECT_EQ(host.objects.front().column, 0u);
}

// The pages hold an empty and an occupied example of both graph and meter, so the test shows that
// free ones are filled and used ones kept. The gauge is empty too but has to stay so.
TEST_F(BrainColumnPlacement, WithoutDisplaySetUpEmptyGraphsAndMetersShowTheFirstPlottedColumn) {
    GColumn* user = Latest()->AddNewColumn(L"Push", L"P", L"N", false, true);
    PagesHost host;
    const uint32_t emptyGraph = host.AddGraph(kPage1).id;
    const uint32_t fullGraph = host.AddGraph(kPage2, {user->GetID()}).id;
    const uint32_t emptyMeter = host.AddObject(kPage1, 'L').id;
    host.AddObject(kPage2, 'L', user->GetID());
    host.AddObject(kPage1, 'N');

    // An unplotted primary column: the first plotted one is the derived column.
    SCalibrationRecord calibration = Calibration(L"Temperature", L"°C", 0.0, 40.0, false);
    calibration.m_CalcColumns = {Derived(L"Rate", L"°C/s", GetStringByKey(L"IDSX_COLUMNID_SUB") + L"*2")};
    GKDXSensor* sensor = Sensor(1, calibration);
    fBrain.AddColumnsForSensor(sensor, false, false, true);
    // Index 0 is the primary column and index 1 the derived one; at() throws if the derived column
    // was not made.
    const uint32_t rate = sensor->GetColumnIDs().at(1);
    EXPECT_EQ(host.Find(emptyGraph)->y, std::vector<uint32_t>{rate});
    EXPECT_EQ(host.Find(fullGraph)->y, std::vector<uint32_t>{user->GetID()});
    // The meters come in the order they were added: the empty one first, then the one that shows
    // the user's column.
    const std::vector<PagesHost::Object> meters = host.ObjectsOfType('L');
    EXPECT_EQ(meters[0].id, emptyMeter);
    EXPECT_EQ(meters[0].column, rate);
    EXPECT_EQ(meters[1].column, user->GetID());
    EXPECT_EQ(host.ObjectsOfType('N').front().column, 0u) << "gauges are not filled";
    EXPECT_EQ(host.graphs.size(), 2u);
    EXPECT_TRUE(host.ObjectsOfType('I').empty());
    EXPECT_TRUE(host.arranged.empty());
}

// Derived columns are matched by name, not by position. The first calibration gives Temperature,
// Double and Rate; the second lists just Rate, now first among the derived ones, and must reuse
// the third column's id instead of turning Double into Rate.
TEST_F(BrainColumnPlacement, AShorterCalibrationKeepsSameNamedDerivedColumnsInPlace) {
    PagesHost host;
    const std::wstring self = GetStringByKey(L"IDSX_COLUMNID_SUB");
    SCalibrationRecord longer = Calibration(L"Temperature", L"°C", 0.0, 40.0);
    longer.m_CalcColumns = {Derived(L"Double", L"°C", self + L"*2"), Derived(L"Rate", L"°C/s", self + L"+1")};
    GKDXSensor* sensor = Sensor(1, longer);
    fBrain.AddColumnsForSensor(sensor, true, false, true);
    const std::vector<uint32_t> before = sensor->GetColumnIDs();
    ASSERT_EQ(before.size(), 3u);

    SCalibrationRecord shorter = Calibration(L"Temperature", L"K", 250.0, 320.0);
    // Units, short name and equation all differ from the first calibration, so the name is the one
    // thing left to match by.
    SCalcColumnEntry rate = Derived(L"Rate", L"K/s", self + L"-1");
    rate.m_ShortName = L"dK";
    shorter.m_CalcColumns = {rate};
    sensor->ChangeCalibration(shorter, false, false);
    fBrain.AddColumnsForSensor(sensor, true, false, true);

    // Keeping the ids matters because graphs and meters refer to columns by id.
    EXPECT_EQ(sensor->GetColumnIDs(), (std::vector<uint32_t>{before[0], before[2]}));
    EXPECT_EQ(Latest()->GetColumn(before[1]), nullptr) << "the column the calibration no longer names goes";
    GColumn* kept = Latest()->GetColumn(before[2]);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_name, L"Rate");
    EXPECT_EQ(kept->m_shortName, L"dK");
    EXPECT_EQ(kept->GetUnits(), L"K/s");
    EXPECT_EQ(kept->m_equationTemplate, self + L"-1");
    auto* source = dynamic_cast<GCalcColumnSource*>(kept->GetDataSource());
    ASSERT_NE(source, nullptr);
    const std::wstring equation = source->GetEquationString();
    // The source holds the equation with the placeholder replaced by the quoted column name. The
    // minus sign tells the new equation from the old one, which added 1.
    EXPECT_NE(equation.find(L"\"Temperature\""), std::wstring::npos) << WideToUTF8String(equation);
    EXPECT_NE(equation.find(L"-"), std::wstring::npos) << WideToUTF8String(equation);
    EXPECT_TRUE(kept->DependsOnColumn(before[0]));
    // The kept column is still plotted once, on a graph of its units.
    EXPECT_EQ(host.GraphsPlotting(before[2]).size(), 1u);
}

TEST_F(BrainColumnPlacement, SensorFlagsGiveMetersPointProtectorsStripChartsAndLinkedGraphs) {
    PagesHost host;
    Record().m_numSamples = 200; // new graphs start without point protectors
    SCalibrationRecord calibration = Calibration(L"Temperature", L"°C", 0.0, 40.0);
    calibration.m_CalcColumns = {Derived(L"Rate", L"°C/s", GetStringByKey(L"IDSX_COLUMNID_SUB") + L"*2")};
    // This flag sits on the derived entry and the meter flag below on the sensor's record, so each
    // object can be traced to the column that asked for it.
    calibration.m_CalcColumns[0].m_AutoAddGauge = true;
    calibration.m_StripChart = true;
    GKDXSensor* sensor = Sensor(1, calibration);
    // The record is edited as a copy, so nothing takes effect until SetSensorRecord, which has to
    // come before the columns are made.
    SSensorRecord record = sensor->GetSensorRecord();
    record.m_AutoAddDigitalMeter = true;
    record.m_AutoAddGauge = false;
    record.m_PointProtectorsOn = true;
    record.m_GroupGraphs = true;
    sensor->SetSensorRecord(record);
    fBrain.AddColumnsForSensor(sensor, true, false, true);
    const std::vector<uint32_t> ids = sensor->GetColumnIDs();
    ASSERT_EQ(ids.size(), 2u);

    ASSERT_EQ(host.graphs.size(), 2u) << "the derived column's units differ";
    for (const PagesHost::Graph& graph : host.graphs) {
        EXPECT_TRUE(graph.pointProtectors);
        // A new graph with 50 samples has point protectors and keeps its lines, so the missing
        // lines here come from this sensor's settings and not from the protectors.
        EXPECT_FALSE(graph.connectLines);
    }
    EXPECT_EQ(host.graphs[0].autoscaleMode, 4) << "the primary column scrolls as a strip chart";
    EXPECT_EQ(host.graphs[1].autoscaleMode, 0);
    // The graphs are linked after each one is placed: the first call names one graph, the second
    // both.
    EXPECT_EQ(host.xLinks, (std::vector<std::vector<uint32_t>>{{host.graphs[0].id},
                                                               {host.graphs[0].id, host.graphs[1].id}}));
    const std::vector<PagesHost::Object> meters = host.ObjectsOfType('L');
    ASSERT_EQ(meters.size(), 1u);
    EXPECT_EQ(meters[0].column, ids[0]);
    const std::vector<PagesHost::Object> gauges = host.ObjectsOfType('N');
    ASSERT_EQ(gauges.size(), 1u);
    EXPECT_EQ(gauges[0].column, ids[1]);
}

TEST_F(BrainColumnPlacement, AHeatPulserGivesEveryLatestColumnItsPointProtectors) {
    PagesHost host;
    Record().m_numSamples = 200;
    GColumn* pulse = Latest()->AddNewColumn(L"Pulse", L"H", L"", false, true);
    GColumn* notes = Latest()->AddNewColumn(L"Notes", L"n", L"", false, true);
    GKDXSensor* pulser = fBrain.AddSensor(CatalogueSensor(L"HP", fSource->GetID(), 2));
    // Gives the pulser the Pulse column as its own. This has to precede Connect, as it is the
    // connection of the other sensor that passes the pulse column on.
    SetColumnIDs(*pulser, {pulse->GetID()});

    const uint32_t column = Connect(1, Calibration(L"Temperature", L"°C", 0.0, 40.0));
    // Notes belongs to no sensor, so finding the setting there shows that it reaches beyond the
    // column just connected.
    for (GColumn* each : {Latest()->GetColumn(column), notes}) {
        EXPECT_TRUE(each->m_bPointIntervalFromColumn);
        EXPECT_EQ(each->m_pointColumnID, pulse->GetID());
    }
    ASSERT_EQ(host.graphs.size(), 1u);
    EXPECT_TRUE(host.graphs.front().pointProtectors) << "turned on again after the new graph's 200 samples";
}

// With automatic set-up off nothing is placed, even though display set-up is requested. Graphs
// that already plot the derived column still follow its range when the calibration changes to -2
// to 8.
TEST_F(BrainColumnPlacement, WithoutAutomaticSetupGraphsPlottingADerivedColumnTakeItsRange) {
    GColumn* user = Latest()->AddNewColumn(L"Push", L"P", L"N", false, true);
    PagesHost host;
    host.automatic = false;
    SCalibrationRecord calibration = Calibration(L"Temperature", L"°C", 0.0, 40.0);
    calibration.m_CalcColumns = {Derived(L"Rate", L"°C/s", GetStringByKey(L"IDSX_COLUMNID_SUB") + L"*2")};
    GKDXSensor* sensor = Sensor(1, calibration);
    fBrain.AddColumnsForSensor(sensor, true, false, true);
    EXPECT_TRUE(host.graphs.empty());
    const uint32_t rate = sensor->GetColumnIDs().at(1);

    // Added after the first connection because the derived column's id is not known earlier. The
    // three references are used again after the second one, which relies on the reserved room.
    PagesHost::Graph& alone = host.AddGraph(kPage1, {rate});
    PagesHost::Graph& shared = host.AddGraph(kPage2, {user->GetID(), rate});
    shared.yMin = -5.0;
    shared.yMax = 3.0;
    PagesHost::Graph& logShared = host.AddGraph(kPage2, {user->GetID(), rate});
    logShared.log = true;
    logShared.yMax = 100.0;
    calibration.m_CalcColumns[0].m_YMin = -2.0;
    calibration.m_CalcColumns[0].m_YMax = 8.0;
    sensor->ChangeCalibration(calibration, false, false);
    fBrain.AddColumnsForSensor(sensor, true, false, true);

    EXPECT_EQ(alone.yMin, -2.0);
    // The sole column's range replaces the old one: the top falls from 10 to 8, where a widened
    // range would have kept 10.
    EXPECT_EQ(alone.yMax, 8.0);
    // A graph with another column is widened: the lower of -5 and -2 is -5, and the higher of 3
    // and 8 is 8.
    EXPECT_EQ(shared.yMin, -5.0);
    EXPECT_EQ(shared.yMax, 8.0);
    EXPECT_EQ(shared.defaultMax, 8.0);
    EXPECT_EQ(logShared.yMax, 100.0);
    // The top of 100 already covers 8, and the bottom follows from that top: 100 / 1000 = 0.1.
    EXPECT_DOUBLE_EQ(logShared.yMin, 0.1);
    EXPECT_EQ(host.graphs.size(), 3u) << "nothing placed";
    EXPECT_EQ(alone.y, std::vector<uint32_t>{rate});
}

// An equation that parses is written back from its parsed form, which drops the extra spaces. The
// one that ends in a plus sign cannot be parsed, so its text is kept, though with the placeholder
// already replaced.
TEST_F(BrainColumnPlacement, DerivedEquationsAreReadBackAndOnesThatDoNotParseAreKept) {
    const std::wstring self = GetStringByKey(L"IDSX_COLUMNID_SUB");
    SCalibrationRecord calibration = Calibration(L"Temperature", L"°C", 0.0, 40.0);
    calibration.m_CalcColumns = {Derived(L"Double", L"°C", self + L"  *   2"),
                                 Derived(L"Broken", L"°C", self + L"*2+")};
    GKDXSensor* sensor = Sensor(1, calibration);
    fBrain.AddColumnsForSensor(sensor, false, false, true);
    const std::vector<uint32_t> ids = sensor->GetColumnIDs();
    ASSERT_EQ(ids.size(), 3u);
    // A column without a calculated source yields a text that matches no expected equation, so the
    // check fails with a readable message instead of using a null pointer.
    const auto equationOf = [&](uint32_t id) {
        auto* source = dynamic_cast<GCalcColumnSource*>(Latest()->GetColumn(id)->GetDataSource());
        return source != nullptr ? source->GetEquationString() : std::wstring(L"no source");
    };
    EXPECT_EQ(equationOf(ids[1]), L"\"Temperature\"*2");
    EXPECT_EQ(equationOf(ids[2]), L"\"Temperature\"*2+") << "an equation that does not parse is not lost";
}

// Distance changes from m to cm, and Speed, computed from it, from m/s to cm/s. Mass has the same
// unit text, m, but is computed from the sensor's own column and keeps it, so dependence decides
// and not the text.
TEST_F(BrainColumnPlacement, APhotogatesDistanceAndWhatDependsOnItTakeItsDistanceUnits) {
    const std::wstring cc = GetStringByKey(L"IDSX_CC_SUB");
    SCalibrationRecord calibration = Calibration(L"Gate State", L"", 0.0, 1.0);
    calibration.m_SetDistance = true;
    calibration.m_CalcColumns = {Derived(L"Distance", L"m", GetStringByKey(L"IDSX_D_SUB") + L"*2"),
                                 Derived(L"Speed", L"m/s", cc + L"0/" + GetStringByKey(L"IDSX_T_SUB")),
                                 Derived(L"Mass", L"m", GetStringByKey(L"IDSX_COLUMNID_SUB") + L"*3")};
    GKDXSensor* sensor = Sensor(1, calibration);
    // Set before the columns are made, so they are expected to have the new units from the start.
    sensor->SetPhotogateUnits(L"cm");
    fBrain.AddColumnsForSensor(sensor, false, false, true);
    const std::vector<uint32_t> ids = sensor->GetColumnIDs();
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(Latest()->GetColumn(ids[1])->GetUnits(), L"cm");
    // The 0 after the placeholder in Speed's equation picks the first derived column, Distance,
    // which is ids[1] because the primary column comes first.
    EXPECT_TRUE(Latest()->GetColumn(ids[2])->DependsOnColumn(ids[1]));
    EXPECT_EQ(Latest()->GetColumn(ids[2])->GetUnits(), L"cm/s");
    EXPECT_EQ(Latest()->GetColumn(ids[3])->GetUnits(), L"m") << "not computed from the distance";
}
