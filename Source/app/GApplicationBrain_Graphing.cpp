// Putting data nobody collected into a graph: an imported data set on the current page, and columns
// taken over from a device into the graphs that show their kind of data.
#include "app/GApplicationBrain.h"

#include "app/GDocument.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GFileIO.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GPageViewHost.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <iterator>

namespace {

// Finds or makes graphs for columns that have just arrived. For an import, the first two columns
// of the last data set become X and Y on a graph that the data-collection brain picks, or on a new
// one, and the page is redrawn in a separate call. For column pairs, the graphs of all pages are
// tried from the closest match to the loosest, and a new graph is made only if the caller allows
// it. Graphs that share a motion detector column are then linked, and autoscaling is posted last.
constexpr char kSourceFile[] = "GApplicationBrain.cpp";
constexpr int32_t kInsertCartesianGraph = 197;

// The cast turns an object of another kind into null, and a null stays null, so callers need only
// one test.
GUIGraph2D* GraphOf(uint32_t id) {
    return dynamic_cast<GUIGraph2D*>(GetObjectByID(id));
}

// A new Cartesian graph on the page; null (reported) when none was made.
GUIGraph2D* NewCartesianGraph(GPage& page) {
    GUIGraph2D* graph = GraphOf(page.CreateNewUIObject(kInsertCartesianGraph, nullptr));
    Assert(graph != nullptr, kSourceFile, "NewCartesianGraph", __LINE__, L"No graph was made");
    return graph;
}

// A missing column gives an empty string, as UnitsOf does too. Two missing columns would therefore
// compare equal, which is why the matching below checks that a column exists before it compares.
std::wstring NameWithUnits(uint32_t columnID) {
    GColumn* column = GetColumnFromID(columnID);
    return column != nullptr ? column->GetNameWithUnits() : std::wstring();
}

std::wstring UnitsOf(uint32_t columnID) {
    GColumn* column = GetColumnFromID(columnID);
    return column != nullptr ? column->GetUnits() : std::wstring();
}

// Whether the graph shows the column, directly or through a column computed from it.
bool ShowsColumn(const GUIGraph2D& graph, uint32_t columnID) {
    for (uint32_t id : graph.GetYDataColumnIDs(false)) {
        if (id == columnID)
            return true;
        GColumn* column = GetColumnFromID(id);
        // Only these three kinds of computed column are asked what they depend on; any other
        // column counts only by its own ID.
        if (column != nullptr &&
            (IsFromHistogramSource(column) || IsFromFFTSource(column) || IsFromCalcColumnSource(column)) &&
            column->DependsOnColumn(columnID))
            return true;
    }
    return false;
}

// What the data-collection brain needs of each graph to pick one.
std::vector<SSuitabilityGraph> DescribeGraphsForSuitability(const std::vector<uint32_t>& graphIDs) {
    std::vector<SSuitabilityGraph> graphs;
    for (uint32_t id : graphIDs) {
        const GUIGraph2D* graph = GraphOf(id);
        // An ID that is no Cartesian graph is reported and left out, so the result can be shorter
        // than the input. The graph's ID travels in the entry because positions need not agree.
        if (!Assert(graph != nullptr, kSourceFile, "CheckGraphSuitability", __LINE__,
                    L"Not a Cartesian graph"))
            continue;
        SSuitabilityGraph entry;
        entry.graphID = id;
        entry.xColumnID = graph->GetXColumnID();
        entry.rightYAxisShown = graph->IsRightYAxisShown();
        entry.leftYColumnIDs = graph->GetLeftYColumnIDs();
        entry.yDataColumnIDs = graph->GetYDataColumnIDs(false);
        entry.rightYColumnIDs = graph->GetRightYAxisColumnIDs();
        graphs.push_back(std::move(entry));
    }
    return graphs;
}

} // namespace

void GApplicationBrain::EnsureImportIsGraphed() {
    GPage* page = m_document != nullptr ? m_document->GetCurrentPage() : nullptr;
    if (!Assert(m_dataWorld != nullptr && page != nullptr, kSourceFile, "EnsureImportIsGraphed", __LINE__,
                L"No data world or page"))
        return;
    const std::vector<uint32_t> sets = m_dataWorld->GetChildIDsOfType(kTypeDataSet);
    if (sets.empty())
        return;
    // The imported set is taken to be the last one in the data world's list, so this has to run
    // before another set is added.
    const GDataSet* set = m_dataWorld->GetDataSetByID(sets.back());
    if (!Assert(set != nullptr, kSourceFile, "EnsureImportIsGraphed", __LINE__, L"No data set"))
        return;
    const std::vector<uint32_t> columns = set->GetColumnIDs(true);
    // One column alone gives no X and Y pair, so the page stays as it is.
    if (columns.size() < 2)
        return;
    const uint32_t x = columns[0];
    // Further columns are not plotted: a set of three columns shows the second against the first.
    const uint32_t y = columns[1];
    bool onRightAxis = false;
    // This stays 0 when there is no brain to ask; an ID that leads to no graph makes a new one
    // below.
    uint32_t graphID = 0;
    if (m_kdxBrain != nullptr)
        graphID = m_kdxBrain->CheckGraphSuitability(
            DescribeGraphsForSuitability(page->GetObjectIDsOfType(kTypePageGraphCartesian)), x, nullptr, y,
            &onRightAxis);
    GUIGraph2D* graph = GraphOf(graphID);
    if (graph == nullptr) {
        graph = NewCartesianGraph(*page);
        if (graph == nullptr)
            return;
        page->RequestAutoArrange();
    }
    graph->SetXColumn(x, true);
    if (onRightAxis)
        graph->AddRightYAxisColumn(y);
    else
        graph->AddYColumn(y, 0);
    // Scaling comes after the columns are set, so that it works on the new data.
    graph->Autoscale(0, nullptr);
    graph->OSInvalidate();
}

void GApplicationBrain::DrawImportedPage(GFileIOProgress* progress) {
    GPage* page = m_document != nullptr ? m_document->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return;
    // What the new data sets left to be told reaches the page first: whatever the window's redraw
    // (which handles the display's events) lets the page draw then shows the data wholly in place.
    DeliverAllPendingMessages();
    // Progress is optional; without it the page is still redrawn, only without the message.
    if (progress != nullptr) {
        // The data is in: nothing is left to cancel.
        progress->SetCancellable(false);
        progress->SetMessage(GetStringByKey(L"IDSX_FILE_IMPORT_DRAWING"));
        progress->OSUpdateMonitor();
    }
    if (GPageViewHost* views = GetPageViewHost()) {
        // The page is invalidated before the updates are processed, so that its redraw is among
        // them.
        views->InvalidatePageView(*page);
        views->ProcessAllUpdates();
    }
}

void GApplicationBrain::EnsureColumnsAreGraphed(const std::vector<SColumnPair>& pairs, bool allowNewGraph) {
    GPage* page = m_document != nullptr ? m_document->GetCurrentPage() : nullptr;
    if (!Assert(page != nullptr, kSourceFile, "EnsureColumnsAreGraphed", __LINE__, L"No current page"))
        return;
    // Graphs on all pages may take a pair, but a new graph goes on the current page, which is why
    // that page must exist even if nothing is created.
    std::vector<uint32_t> candidates = m_document->GetObjectIDsOfTypeOnAllPages(kTypePageGraphCartesian);
    std::vector<uint32_t> touched;
    bool created = false;
    for (const SColumnPair& pair : pairs) {
        // A pair with a missing column is reported and skipped; the remaining pairs are still
        // placed.
        if (!Assert(GetColumnFromID(pair.x) != nullptr && GetColumnFromID(pair.y) != nullptr, kSourceFile,
                    "EnsureColumnsAreGraphed", __LINE__, L"No column"))
            continue;
        const std::wstring xName = NameWithUnits(pair.x);
        const std::wstring yName = NameWithUnits(pair.y);
        const std::wstring yUnits = UnitsOf(pair.y);
        bool placed = false;
        // Pass 1: the same base column and a Y column of the same name; pass 2: of the same units;
        // pass 3: a graph without a base column.
        for (int pass = 1; pass <= 3 && !placed; ++pass) {
            // The passes are the outer loop, so a better match on a later graph beats a weaker one
            // on an earlier graph. If graph 1 shows a column with the same units and graph 2 one
            // with the same name, both over the same X name, the pair goes to graph 2.
            for (uint32_t id : candidates) {
                GUIGraph2D* graph = GraphOf(id);
                if (graph == nullptr)
                    continue;
                uint32_t matched = 0;
                if (pass == 3) {
                    // In this pass what the graph plots on Y does not matter, and matched stays 0.
                    if (GetColumnFromID(graph->GetXColumnID()) != nullptr)
                        continue;
                } else {
                    if (GetColumnFromID(graph->GetXColumnID()) == nullptr ||
                        NameWithUnits(graph->GetXColumnID()) != xName)
                        continue;
                    for (uint32_t plotted : graph->GetYColumnIDs(false)) {
                        if (GetColumnFromID(plotted) == nullptr)
                            continue;
                        // The first fitting column is kept because its axis decides the new
                        // column's axis. Two columns without units also count as equal in pass 2.
                        if (pass == 1 ? NameWithUnits(plotted) == yName : UnitsOf(plotted) == yUnits) {
                            matched = plotted;
                            break;
                        }
                    }
                    if (matched == 0)
                        continue;
                }
                // The pair's own X column goes along, because the graph's base column may be a
                // different column that only has the same name.
                graph->AddYColumn(pair.y, pair.x);
                // The new column joins the right axis when the column it matched is there.
                if (matched != 0 && graph->IsRightYAxisColumn(matched))
                    graph->AddRightYAxisColumn(pair.y);
                touched.push_back(id);
                placed = true;
                // This leaves the graph loop, and placed ends the passes, so a pair lands on at
                // most one existing graph.
                break;
            }
        }
        if (placed || !allowNewGraph)
            continue;
        GUIGraph2D* graph = NewCartesianGraph(*page);
        if (graph == nullptr)
            continue;
        // X becomes its base column, so that later pairs of that X find it.
        graph->ClearAxisColumnLists();
        graph->SetXColumn(pair.x, true);
        graph->AddYColumn(pair.y, pair.x);
        touched.push_back(graph->GetID());
        // The new graph is open to the pairs that follow. With pairs (7, 8) and (7, 9), where 8
        // and 9 share their units and no older graph fits, the first pair makes the graph and the
        // second finds it in pass 2 at the latest.
        candidates.push_back(graph->GetID());
        created = true;
    }

    // Graphs that show the same motion detector move their X axes together.
    const std::wstring motionName = GetStringByKey(L"IDSX_SENSORMAP_USB_MD_COLUMN_NAME");
    // This runs after all pairs are placed, so the graphs made above are linked too. Pairs that
    // found no graph are also looked at, since an existing graph may already show their Y column.
    for (const SColumnPair& pair : pairs) {
        GColumn* column = GetColumnFromID(pair.y);
        if (column == nullptr || column->GetName() != motionName)
            continue;
        std::vector<uint32_t> showing;
        for (uint32_t id : candidates)
            if (const GUIGraph2D* graph = GraphOf(id); graph != nullptr && ShowsColumn(*graph, pair.y))
                showing.push_back(id);
        // Each graph is told of all the others: if 3, 5 and 8 show the column, 3 gets 5 and 8, 5
        // gets 3 and 8, and 8 gets 3 and 5. GraphOf needs no null test here because only IDs that
        // gave a graph were collected.
        for (uint32_t id : showing) {
            std::vector<uint32_t> others;
            std::copy_if(showing.begin(), showing.end(), std::back_inserter(others),
                         [id](uint32_t other) { return other != id; });
            if (!others.empty())
                GraphOf(id)->AddXLinkIDs(others);
        }
    }

    // Posted only now, when every pair and every link is in place.
    for (uint32_t id : touched)
        PostAsyncMessageNoData(id, kMsgGraphAutoscaleAll, kSourceFile, "EnsureColumnsAreGraphed", __LINE__);
    if (created)
        page->RequestAutoArrange();
}
