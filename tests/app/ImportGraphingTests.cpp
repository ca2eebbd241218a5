// Graphing data nobody collected: the brain's choice of a suitable graph, a text import put on the
// current page as one undo step, and device columns placed on the graphs that show their kind.
#include "DocumentOpenSaveTests.h"
#include "DocumentTestSupport.h"
#include "ScriptedProgress.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GFileIO.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/STextImportRequest.h"
#include "page/GPage.h"
#include "page/GPageViewHost.h"
#include "page/graph/GUIGraph2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ImportGraphing : public ::testing::Test {
protected:
    StFixedClock fClock{1700000000};
    StScriptDialogs fDialogs;
    GApplicationBrain fApp;
    GDocument& fDocument = *fApp.GetDocument();
    GDataWorld& fWorld = *fApp.GetDataWorld();
    GPage& Page() const { return *fDocument.GetCurrentPage(); }

    void SetUp() override {
        DeliverAllPendingMessages();
        fWorld.DeleteAllDataSets();
        for (uint32_t id : Page().GetObjectIDsOfType(0))
            if (GStdObject* object = Page().FindChildByID(id)) {
                Page().RemoveChildByID(id);
                delete object;
            }
        DeliverAllPendingMessages();
    }
    void TearDown() override { DeleteAllPendingMessages(); }

    // A data set of columns given as name and units.
    std::vector<uint32_t> MakeSet(const wchar_t* name,
                                  std::vector<std::pair<const wchar_t*, const wchar_t*>> columns) {
        GDataSet* set = fWorld.CreateDataSet(name);
        std::vector<uint32_t> ids;
        for (const auto& [columnName, units] : columns) {
            GColumn* column = set->AddNewColumn(columnName, columnName, units, false, true);
            column->AppendValue(1);
            column->AppendValue(2);
            ids.push_back(column->GetID());
        }
        return ids;
    }

    GUIGraph2D* NewGraph() {
        auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(Page().CreateNewUIObject(197, nullptr)));
        if (graph != nullptr)
            graph->ClearAxisColumnLists();
        return graph;
    }

    std::vector<uint32_t> Graphs() const { return Page().GetObjectIDsOfType(kTypePageGraphCartesian); }

    int32_t Import(int32_t message, const std::string& path) {
        STextImportRequest request;
        request.path = Wide(path);
        request.recordUndo = true;
        return SendAppMessage(message, &request);
    }
};

} // namespace

TEST_F(ImportGraphing, TheBrainPicksTheFirstSuitingGraph) {
    const std::vector<uint32_t> run =
        MakeSet(L"Run", {{L"Time", L"s"}, {L"Temp", L"C"}, {L"Pressure", L"kPa"}});
    const std::vector<uint32_t> other = MakeSet(L"Other", {{L"Length", L"m"}, {L"Temp", L"C"}});
    const uint32_t time = run[0], temp = run[1], pressure = run[2];
    // Graphs as the brain sees them: ID, X column, right axis shown, left columns, plotted, right columns.
    auto graph = [](uint32_t id, uint32_t x, bool right, std::vector<uint32_t> left,
                    std::vector<uint32_t> rightCols) {
        SSuitabilityGraph g;
        g.graphID = id;
        g.xColumnID = x;
        g.rightYAxisShown = right;
        g.leftYColumnIDs = left;
        g.yDataColumnIDs = left;
        g.yDataColumnIDs.insert(g.yDataColumnIDs.end(), rightCols.begin(), rightCols.end());
        g.rightYColumnIDs = rightCols;
        return g;
    };
    struct SCase {
        const char* name;
        std::vector<SSuitabilityGraph> graphs;
        uint32_t expected;
        bool onRight;
    };
    const SCase cases[] = {
        {"same units", {graph(1, time, false, {pressure}, {}), graph(2, time, false, {temp}, {})}, 2, false},
        {"other base name passed over",
         {graph(1, other[0], false, {other[1]}, {}), graph(2, time, false, {temp}, {})},
         2,
         false},
        {"right axis takes other units", {graph(1, time, true, {pressure}, {})}, 1, true},
        {"right axis of other units passed over", {graph(1, time, true, {pressure}, {pressure})}, 0, false},
        {"plotted right columns count while the axis is off",
         {graph(1, time, false, {temp}, {pressure})},
         0,
         false},
        {"last empty graph",
         {graph(1, time, false, {}, {}), graph(2, time, false, {pressure}, {}), graph(3, 0, false, {}, {})},
         3,
         false},
        {"empty graph with a right axis", {graph(1, time, true, {}, {})}, 1, true},
        {"no graph", {}, 0, false},
    };
    GKDXBrain& brain = *fApp.GetKDXBrainObject();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool onRight = false;
        EXPECT_EQ(brain.CheckGraphSuitability(c.graphs, time, nullptr, temp, &onRight), c.expected);
        EXPECT_EQ(onRight, c.onRight);
    }
}

TEST_F(ImportGraphing, AnImportIsOneUndoStepAndLandsOnAGraph) {
    fApp.ClearUndoAndRedo();
    const std::wstring before = WriteDocumentText(fDocument);

    // No graph on the page: a new one shows the newest data set, and the page is re-arranged.
    ASSERT_EQ(Import(GApplicationBrain::kMsgAppImportText, FixturePath("import/own_export.txt")), 0);
    ASSERT_EQ(Graphs().size(), 1u);
    auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(Graphs()[0]));
    const GDataSet* newest = fWorld.GetDataSet(L"Run 2");
    ASSERT_NE(newest, nullptr);
    const std::vector<uint32_t> columns = newest->GetColumnIDs(true);
    EXPECT_EQ(graph->GetXColumnID(), columns[0]);
    EXPECT_EQ(graph->GetYColumnIDs(false), std::vector<uint32_t>{columns[1]});
    EXPECT_TRUE(Page().IsAutoArrangePending());
    EXPECT_EQ(fApp.GetUndoCount(), 1u);

    // A second import of the same layout goes to that graph: no new one.
    ASSERT_EQ(Import(GApplicationBrain::kMsgAppImportText, FixturePath("import/own_export.txt")), 0);
    EXPECT_EQ(Graphs().size(), 1u);
    EXPECT_EQ(graph->GetYColumnIDs(false).size(), 2u);
    EXPECT_EQ(fApp.GetUndoCount(), 2u);

    // Undoing both takes the data and the graph away together.
    fApp.DoAppUndo();
    fApp.DoAppUndo();
    DeliverAllPendingMessages();
    EXPECT_EQ(WriteDocumentText(fDocument), before);

    // One column plots nothing; a refused import touches nothing.
    const std::string folder = MakeTestFolder("import-graphing");
    const std::string single = WriteTestFile(folder + "/single.csv", "A\n1\n2\n");
    ASSERT_EQ(Import(GApplicationBrain::kMsgAppImportCSV, single), 0);
    EXPECT_TRUE(Graphs().empty());
    StScriptFileChoosers cancelled({L""});
    EXPECT_EQ(Import(GApplicationBrain::kMsgAppImportCSV, ""), -1);
    EXPECT_TRUE(Graphs().empty());
}

TEST_F(ImportGraphing, DeviceColumnsGoToTheGraphsOfTheirKind) {
    const std::vector<uint32_t> lab =
        MakeSet(L"Lab", {{L"Time", L"s"}, {L"Temperature", L"C"}, {L"Heat", L"C"}});
    const std::vector<uint32_t> remote = MakeSet(L"Remote", {{L"Time", L"s"}, {L"Temperature", L"C"}});
    // The first graph plots another column of the same units, the second one of the same name.
    GUIGraph2D* sameUnits = NewGraph();
    GUIGraph2D* sameName = NewGraph();
    ASSERT_TRUE(sameUnits != nullptr && sameName != nullptr);
    for (GUIGraph2D* graph : {sameUnits, sameName})
        graph->SetXColumn(lab[0], true);
    sameUnits->AddYColumn(lab[2], lab[0]);
    sameName->AddYColumn(lab[1], lab[0]);
    DeleteAllPendingMessages();
    fApp.EnsureColumnsAreGraphed({{remote[0], remote[1]}}, true);
    EXPECT_TRUE(sameName->IsColumnPlotted(remote[1]));
    EXPECT_FALSE(sameUnits->IsColumnPlotted(remote[1]));
    EXPECT_TRUE(IsMessageIdQueued(kMsgGraphAutoscaleAll));
    DeleteAllPendingMessages();

    // Nothing matches: the first pair makes a graph and the second, of an equal name, joins it.
    const std::vector<uint32_t> other =
        MakeSet(L"Other", {{L"Length", L"m"}, {L"Force", L"N"}, {L"Force", L"N"}});
    const size_t graphsBefore = Graphs().size();
    fApp.EnsureColumnsAreGraphed({{other[0], other[1]}, {other[0], other[2]}}, true);
    ASSERT_EQ(Graphs().size(), graphsBefore + 1);
    auto* made = dynamic_cast<GUIGraph2D*>(GetObjectByID(Graphs().back()));
    EXPECT_TRUE(made->IsColumnPlotted(other[1]));
    EXPECT_TRUE(made->IsColumnPlotted(other[2]));
    EXPECT_TRUE(Page().IsAutoArrangePending());

    // Graphs showing the motion detector's column move their X axes together; others stay apart.
    const std::vector<uint32_t> motion = MakeSet(L"Motion", {{L"Time", L"s"}, {L"Position", L"m"}});
    GUIGraph2D* shows = NewGraph();
    GUIGraph2D* showsToo = NewGraph();
    GUIGraph2D* apart = NewGraph();
    for (GUIGraph2D* graph : {shows, showsToo}) {
        graph->SetXColumn(motion[0], true);
        graph->AddYColumn(motion[1], motion[0]);
    }
    apart->SetXColumn(lab[0], true);
    apart->AddYColumn(lab[1], lab[0]);
    fApp.EnsureColumnsAreGraphed({{motion[0], motion[1]}}, true);
    EXPECT_EQ(shows->GetXLinkIDs(), std::vector<uint32_t>{showsToo->GetID()});
    EXPECT_EQ(showsToo->GetXLinkIDs(), std::vector<uint32_t>{shows->GetID()});
    EXPECT_TRUE(apart->GetXLinkIDs().empty());

    // Without permission to make graphs, an unmatched pair stays unplotted.
    const std::vector<uint32_t> lone = MakeSet(L"Lone", {{L"Angle", L"deg"}, {L"Light", L"lx"}});
    const size_t graphsNow = Graphs().size();
    fApp.EnsureColumnsAreGraphed({{lone[0], lone[1]}}, false);
    EXPECT_EQ(Graphs().size(), graphsNow);
}

namespace {

// The page's view as the shell has it, noting each call with what the import had done by then.
struct SImportEvents {
    std::vector<std::string> events;
    bool windowOpen = false;
};

class ImportPageViews : public GPageViewHost {
public:
    explicit ImportPageViews(SImportEvents& log) : fLog(log) {}
    void CreatePageView(GPage&) override {}
    void DestroyPageView(GPage&) override {}
    void ShowPageView(GPage&) override {}
    void HidePageView(GPage&) override {}
    void InvalidatePageView(GPage& page) override {
        const bool graphed = !page.GetObjectIDsOfType(kTypePageGraphCartesian).empty();
        fLog.events.push_back(std::string("view marked") + (graphed ? ", graphed" : "") +
                              (fLog.windowOpen ? ", window open" : ""));
    }
    GRect GetPageViewRect(const GPage&) const override { return GRect(); }
    void ShowPageViewToolTip(GPage&, const std::wstring&) override {}
    void HidePageViewToolTip(GPage&) override {}
    void SetCursorType(uint32_t) override {}
    void FocusPageView() override {}
    SPlatformMenu* GetRMBMenu(const std::wstring&) override { return nullptr; }
    void ProcessAllUpdates() override {
        fLog.events.push_back(std::string("drawn") + (fLog.windowOpen ? ", window open" : ""));
    }

private:
    SImportEvents& fLog;
};

// The import's window: its redraws with the message shown and whether Cancel is offered, and its
// closing.
class ImportWindow : public QuietProgress {
public:
    explicit ImportWindow(SImportEvents& log) : fLog(log) { fLog.windowOpen = true; }
    ~ImportWindow() override {
        fLog.windowOpen = false;
        fLog.events.push_back("window closed");
    }
    void SetMessage(const std::wstring& message) override { fMessage = message; }
    void SetCancellable(bool cancellable) override { fCancellable = cancellable; }
    void OSUpdateMonitor() override {
        const std::string shown = "window: " + WideToUTF8String(fMessage) + (fCancellable ? ", Cancel" : "");
        if (fLog.events.empty() || fLog.events.back() != shown)
            fLog.events.push_back(shown);
    }

private:
    SImportEvents& fLog;
    std::wstring fMessage;
    bool fCancellable = false;
};

} // namespace

// A long import keeps its window while the data goes onto the page: the page is graphed, marked
// whole and drawn under the window, which says so and offers no Cancel any more; only then does the
// window close. Without a window the page is drawn all the same.
TEST_F(ImportGraphing, TheImportedPageIsDrawnWholeBeforeItsWindowCloses) {
    std::string rows = "Time,Position\n";
    for (int i = 0; i < 10000; ++i)
        rows += std::to_string(i) + "," + std::to_string(i % 17) + ".25\n";
    const std::string path = WriteTestFile(MakeTestFolder("import-drawn") + "/rows.csv", rows);
    SImportEvents log;
    ImportPageViews views(log);
    GPageViewHost* previousViews = SetPageViewHost(&views);
    FileIOProgressMaker previousMaker =
        SetFileIOProgressMaker([&log] { return std::unique_ptr<GFileIOProgress>(new ImportWindow(log)); });
    const int32_t answer = Import(GApplicationBrain::kMsgAppImportCSV, path);
    SetFileIOProgressMaker(previousMaker);
    EXPECT_EQ(answer, 0);
    const std::vector<std::string> expected = {
        "window: , Cancel",
        "window: Drawing the imported data",
        "view marked, graphed, window open",
        "drawn, window open",
        "window closed",
    };
    EXPECT_EQ(log.events, expected);

    // A short file shows no window.
    log.events.clear();
    const std::string shortPath =
        WriteTestFile(MakeTestFolder("import-drawn") + "/short.csv", "T,X\n1,2\n3,4\n");
    EXPECT_EQ(Import(GApplicationBrain::kMsgAppImportCSV, shortPath), 0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"view marked, graphed", "drawn"}));
    SetPageViewHost(previousViews);
}

// A text file opened as data makes a document without a file of its own: Save asks where to save it,
// as for a new document, rather than saying that its location is no longer there.
TEST_F(ImportGraphing, SavingADocumentOpenedFromATextFileAsksWhereToSaveIt) {
    StScriptMessageBoxes boxes({-8, -8, -8});
    GFileRef file(Wide(FixturePath("import/quoted.csv")));
    std::wstring name;
    ASSERT_TRUE(fDocument.OpenFile(&file, false, name, true));
    DeliverAllPendingMessages();
    ASSERT_GT(fWorld.GetChildCount(), 0u);
    const size_t asked = boxes.Requests().size();
    StScriptFileChoosers choosers({L""});
    fDocument.Message(kMsgDocSave, nullptr);
    EXPECT_EQ(choosers.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests().size(), asked);
}
