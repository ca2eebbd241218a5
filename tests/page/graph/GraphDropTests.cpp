// The graph's hot areas under the pointer: which drags of columns and data sets each drop target takes,
// the cursor over the plot and the range handles, the tool tips of the handles, and the double-click on
// a marker that opens its column's options.
#include "graph/GraphTestSupport.h"

#include "TestSupport.h"

#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "data/SColumnOptions.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/draw/GXMouseEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>

namespace {

// The graph knows its hot areas by these names. Drag calls and mouse events name their area with
// them, and GetCurrentArea answers with one, or with an empty string when nothing is highlighted.
const wchar_t* const kData = L"GXE_Graph2DDataArea";
const wchar_t* const kLeft = L"GXE_Graph2DYAxisDropTarget";
const wchar_t* const kRight = L"GXE_Graph2DRightYAxisDropTarget";
const wchar_t* const kX = L"GXE_Graph2DXAxisDropTarget";

// Time, A and B in one run, a data set of its own; the graph plots A against Time; C waits in a
// second run.
struct DropWorld {
    DropWorld() {
        run = world.AddDataSet(L"Run 1");
        time = world.AddColumn(run, L"Time", L"s", Ramp(5))->GetID();
        a = world.AddColumn(run, L"A", L"m", Ramp(5, 1.0))->GetID();
        b = world.AddColumn(run, L"B", L"m", Ramp(5, 2.0))->GetID();
        GDataSet* second = world.AddDataSet(L"Run 2");
        c = world.AddColumn(second, L"C", L"m", Ramp(5, 3.0))->GetID();
        graph = world.AddGraph();
        graph->SetXColumn(time, true);
        graph->AddYColumn(a, 0);
    }
    GraphWorld world;
    GDataSet* run = nullptr;
    uint32_t time = 0, a = 0, b = 0, c = 0;
    GUIGraph2D* graph = nullptr;
};

TEST(GraphDropTest, WhichDragsEachTargetTakes) {
    struct Case {
        const char* what;
        std::vector<int> objects; // 0 Time, 1 A, 2 B, 3 C, 4 the data set
        bool fromGraph;
        bool withoutX;
        const wchar_t* area;
        bool allowed;
    };
    // The X target takes exactly one column, and not the one it has. The plot takes a drag as long
    // as one column in it is new: A alone is refused, A with B is taken. A drag that began in the
    // graph is refused by both Y targets yet taken by X. Without an X column the plot takes even
    // A, which is not plotted there.
    const Case cases[] = {
        {"own X column on X", {0}, false, false, kX, false},
        {"another column on X", {2}, false, false, kX, true},
        {"two columns on X", {2, 3}, false, false, kX, false},
        {"a data set on X", {4}, false, false, kX, false},
        {"a plotted column on the plot", {1}, false, false, kData, false},
        {"plotted and new on the plot", {1, 2}, false, false, kData, true},
        {"a new column on the left target", {2}, false, false, kLeft, true},
        {"a plotted column on the left target", {1}, false, false, kLeft, false},
        {"a plotted column on the right target", {1}, false, false, kRight, true},
        {"from the graph itself on the left target", {2}, true, false, kLeft, false},
        {"from the graph itself on the right target", {2}, true, false, kRight, false},
        {"from the graph itself on X", {2}, true, false, kX, true},
        {"a data set on the plot", {4}, false, false, kData, true},
        {"a data set on the left target", {4}, false, false, kLeft, false},
        {"no X: a column on the plot", {1}, false, true, kData, true},
        {"no X: from the graph itself on the plot", {1}, true, true, kData, true},
        {"no X: a data set on the plot", {4}, false, true, kData, true},
        {"an empty drag on the plot", {}, false, true, kData, false},
        {"an empty drag on X", {}, false, false, kX, false},
        {"an area that takes no drops", {2}, false, false, L"GXE_Graph2DTitle", false},
    };
    for (const Case& c : cases) {
        // Each case gets its own world, since an allowed drag leaves an area highlighted and that
        // would change later answers.
        DropWorld w;
        // A graph without an X column plots nothing.
        if (c.withoutX)
            w.graph = w.world.AddGraph();
        const uint32_t ids[] = {w.time, w.a, w.b, w.c, w.run->GetID()};
        SGraphDragInfo drag;
        for (int k : c.objects)
            drag.m_ObjectIDs.push_back(ids[k]);
        drag.m_SourceID = c.fromGraph ? w.graph->GetID() : 0;
        StRecordAssertions assertions;
        w.graph->XDragEnter(drag);
        EXPECT_EQ(w.graph->XDragOperationAllowedInArea(drag, c.area), c.allowed) << c.what;
        // Asking has an effect: an area that allows the drag becomes the current one, and a
        // refusal leaves none.
        EXPECT_EQ(w.graph->GetCurrentArea(), c.allowed ? std::wstring(c.area) : std::wstring()) << c.what;
        EXPECT_TRUE(assertions.Failures().empty()) << c.what;
    }
}

TEST(GraphDropTest, TheHighlightedAreaAnswersAtOnceAndOperationsStayUntilTheNextDrag) {
    DropWorld w;
    SGraphDragInfo fromElsewhere;
    fromElsewhere.m_ObjectIDs = {w.b};
    w.graph->XDragEnter(fromElsewhere);
    ASSERT_TRUE(w.graph->XDragOperationAllowedInArea(fromElsewhere, kLeft));
    // Hovering on: already highlighted, even for a drag it would refuse.
    SGraphDragInfo refused;
    // A is already plotted, so the left target would refuse it if it judged afresh. It answers yes
    // because it is still highlighted from the drag of B. The plot is not highlighted, so it
    // judges the drag, refuses it, and the highlight goes.
    refused.m_ObjectIDs = {w.a};
    EXPECT_TRUE(w.graph->XDragOperationAllowedInArea(refused, kLeft));
    EXPECT_FALSE(w.graph->XDragOperationAllowedInArea(refused, kData));
    EXPECT_TRUE(w.graph->GetCurrentArea().empty());

    // A column from the graph itself sets only the axis targets: the plot keeps the last drag's.
    SGraphDragInfo fromGraph = fromElsewhere;
    fromGraph.m_SourceID = w.graph->GetID();
    w.graph->XDragEnter(fromGraph);
    // Two drags have entered by now and each value belongs to a different one: the left target's
    // to the drag from the graph, the plot's to the earlier one. That remaining operation is why
    // the plot still allows B in the last line.
    EXPECT_EQ(w.graph->GetArea(kLeft).dropKind, 5);
    EXPECT_EQ(w.graph->GetArea(kData).dropKind, 1);
    EXPECT_TRUE(w.graph->XDragOperationAllowedInArea(fromGraph, kData));
}

TEST(GraphDropTest, ADragThatMovesOnToAnotherObjectTakesItsHighlightAlong) {
    DropWorld w;
    SGraphDragInfo drag;
    drag.m_ObjectIDs = {w.b};
    w.graph->XDragEnter(drag);
    ASSERT_TRUE(w.graph->XDragOperationAllowedInArea(drag, kLeft));
    ASSERT_EQ(w.graph->GetCurrentArea(), kLeft);
    w.graph->XDragLeft();
    EXPECT_TRUE(w.graph->GetCurrentArea().empty());
}

// A graph laid out and drawn, with a statistics box whose range handles lie in the plot.
struct HandleWorld : DropWorld {
    // The order matters. Limits come before layout, and the handles are updated last, when the
    // plot's place and the box's range are both known. The range 1 to 3 lies within the x limits 0
    // to 4, so both ends fall inside the plot and give a handle each.
    HandleWorld() {
        graph->SetAxisLimits(SGraphLimits{0.0, 4.0, 0.0, 6.0, 0.0, 1.0});
        world.LayOut(graph);
        box = new GUIHelperDataStatistics(world.Page().Page());
        world.Page().Page()->InsertObject(box);
        box->SetRangeAndTrace(1.0, 3.0, a);
        graph->AddHelperDataObjectWithOffset(box, a);
        graph->UpdateRangeHandles();
    }
    // Events carry page coordinates, so the local point is converted. The area name is simply what
    // the caller says, not worked out from the point; a test can thus pair a point left of the
    // plot with the plot's area.
    GXMouseEvent At(const GRealPoint& local, const std::wstring& area = kData) const {
        GXMouseEvent event;
        event.point = graph->LocalToPagePoint(local);
        event.areaName = area;
        return event;
    }
    const SHelperRangeHandle& Handle(bool start) const {
        for (const SHelperRangeHandle& handle : graph->mRangeHandles)
            if (handle.m_IsStart == start)
                return handle;
        // Reached when no handle matches. With a list as short as this one at(99) throws, which
        // fails the test without needing a handle to refer to.
        return graph->mRangeHandles.at(99);
    }
    GUIHelperData* box = nullptr;
};

TEST(GraphDropTest, CursorsOverThePlotAndTheRangeHandles) {
    HandleWorld w;
    ASSERT_EQ(w.graph->mRangeHandles.size(), 2u);
    const GRect plot = w.graph->GetDataAreaRect();
    const GRealPoint inside(plot.left + 0.01, plot.top + 0.01);
    const GRealPoint start = w.Handle(true).m_Rect.GetCenter();
    const GRealPoint end = w.Handle(false).m_Rect.GetCenter();
    // The plot's corner counts as inside, and a handle outranks predict mode: the range start
    // gives 34 with predicting on or off, while the open plot changes from 18 to 46.
    struct Case {
        const char* what;
        GRealPoint point;
        bool predict;
        int32_t cursor;
    } cases[] = {
        {"outside the plot", GRealPoint(plot.left - 0.1, plot.top), false, 0},
        {"in the plot", inside, false, 18},
        {"on the plot's corner", GRealPoint(plot.left, plot.top), false, 18},
        {"in the plot, predicting", inside, true, 46},
        {"on a range start", start, false, 34},
        {"on a range end", end, false, 35},
        {"on a range start, predicting", start, true, 34},
    };
    for (const Case& c : cases) {
        // Predict mode belongs to the page, not the graph, and is set anew for each case. The
        // message numbered one above kMsgPagePredictOn switches it off, which the assertion
        // confirms before the cursor is asked for.
        w.world.Page().Page()->Message(c.predict ? kMsgPagePredictOn : kMsgPagePredictOn + 1, nullptr);
        ASSERT_EQ(w.world.Page().Page()->GetPredictMode(), c.predict);
        EXPECT_EQ(w.graph->XGetCursorType(w.At(c.point)), c.cursor) << c.what;
    }
}

TEST(GraphDropTest, ToolTipsOfTheRangeHandles) {
    HandleWorld w;
    // Only the first line reaches the tip: both handles are expected to say "mean: 2" and nothing
    // of "n: 3".
    w.box->mContentLines = {L"mean: 2", L"n: 3"};
    const GRealPoint start = w.Handle(true).m_Rect.GetCenter();
    const GRealPoint end = w.Handle(false).m_Rect.GetCenter();
    // The tips with a helper contain this phrase, which the graph replaces with the box's line.
    // The lambda does the same to the resource text; if the phrase were not in it, find would give
    // npos and replace would throw.
    const std::wstring sub = GetStringByKey(L"IDSX_GRAPH_TOOLTIP_BRACKET_WITH_HELPER_SUB");
    const auto with = [&](const wchar_t* key) {
        std::wstring text = GetStringByKey(key);
        return text.replace(text.find(sub), sub.size(), L"mean: 2");
    };
    EXPECT_EQ(w.graph->GetToolTipForArea(w.At(start)), with(L"IDSX_GRAPH_TOOLTIP_MINBRACKET_WITH_HELPER"));
    EXPECT_EQ(w.graph->GetToolTipForArea(w.At(end)), with(L"IDSX_GRAPH_TOOLTIP_MAXBRACKET_WITH_HELPER"));
    // Off the handles, and in other areas, the area's own tip.
    EXPECT_EQ(w.graph->GetToolTipForArea(w.At(w.graph->GetDataAreaRect().GetCenter())), L"");
    EXPECT_EQ(w.graph->GetToolTipForArea(w.At(start, L"GXE_Graph2DXAxisTitle")),
              GetStringByKey(L"IDSX_GRAPH_TOOLTIP_X_LABEL"));
    // A box with no lines to show leaves the area's tip; a handle of a box bound to no trace has the
    // plain texts.
    w.box->mContentLines.clear();
    EXPECT_EQ(w.graph->GetToolTipForArea(w.At(start)), L"");
    auto* readout = new GUIHelperPointsTangent(w.world.Page().Page());
    w.world.Page().Page()->InsertObject(readout);
    w.graph->AddSubordinateObject(readout);
    // Only the helper ID is changed. The rectangles stay where they were, so the two centres taken
    // at the top still hit a handle, now one of a box with no trace.
    for (SHelperRangeHandle& handle : w.graph->mRangeHandles)
        handle.m_HelperID = readout->GetID();
    EXPECT_EQ(w.graph->GetToolTipForArea(w.At(start)), GetStringByKey(L"IDSX_GRAPH_TOOLTIP_MINBRACKET"));
    EXPECT_EQ(w.graph->GetToolTipForArea(w.At(end)), GetStringByKey(L"IDSX_GRAPH_TOOLTIP_MAXBRACKET"));
    ClearPendingMessages();
}

TEST(GraphDropTest, DoubleClickOnAMarkerOpensItsColumnPassingOverHiddenOnes) {
    // Two points near opposite corners of the plot; Twin lies on A and is drawn after it.
    GraphWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1");
    GColumn* x = world.AddColumn(run, L"Time", L"s", {0, 100});
    GColumn* a = world.AddColumn(run, L"A", L"m", {0, 100});
    GColumn* twin = world.AddColumn(run, L"Twin", L"m", {0, 100});
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(x->GetID(), true);
    graph->AddYColumn(a->GetID(), 0);
    graph->AddYColumn(twin->GetID(), 0);
    graph->SetAxisLimits(SGraphLimits{-10.0, 110.0, -10.0, 110.0, 0.0, 1.0});
    std::vector<uint32_t> opened;
    // Takes the place of the options dialog and notes which columns it was opened for. The record
    // holds the IDs as doubles, hence the cast; a record of another type would make any_cast
    // throw. Returning false does not make the double-click unhandled: click is still expected to
    // answer true below.
    StScriptDialogs dialogs([&](const std::string&, std::any record) {
        for (double id : std::any_cast<SColumnOptions*>(record)->m_dialogNumbers)
            opened.push_back(static_cast<uint32_t>(id));
        return false;
    });
    // In the graph's own coordinates despite the method's name, since click converts it with
    // LocalToPagePoint.
    GRealPoint marker = graph->DataPointToPagePoint(GRealPoint(100.0, 100.0), false);
    const double half = GetPointSymbolSize(twin->m_pointSize) / 2;
    const auto click = [&](const GRealPoint& local) {
        GXMouseEvent event;
        event.point = graph->LocalToPagePoint(local);
        event.clickCount = 2;
        event.areaName = kData;
        opened.clear();
        return graph->HandleDoubleClick(event);
    };

    // Not drawn yet: no cached markers, nothing opens.
    EXPECT_FALSE(click(marker));
    EXPECT_TRUE(opened.empty());

    GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
    graph->XDraw(context);
    // Drawing lays the graph out anew.
    marker = graph->DataPointToPagePoint(GRealPoint(100.0, 100.0), false);
    // The hit area is a square: the second point is off by 0.9 of half a marker along both axes,
    // about 1.27 halves in a straight line, and still hits, while 1.1 along x alone misses.
    struct Case {
        const char* what;
        GRealPoint point;
        bool hideTwin;
        std::vector<uint32_t> opened;
    } cases[] = {
        {"on the marker: the last column drawn", marker, false, {twin->GetID()}},
        {"just inside half a marker",
         GRealPoint(marker.x - 0.9 * half, marker.y + 0.9 * half),
         false,
         {twin->GetID()}},
        {"just outside half a marker", GRealPoint(marker.x - 1.1 * half, marker.y), false, {}},
        {"the twin hidden: the column under it", marker, true, {a->GetID()}},
        {"outside the plot", GRealPoint(-1.0, -1.0), false, {}},
    };
    for (const Case& c : cases) {
        // Set in both directions, so the case after the hidden one has the twin back. The redraw
        // must follow, as double-clicks go by the markers cached at the last drawing.
        twin->SetVisible(!c.hideTwin);
        graph->XDraw(context);
        EXPECT_EQ(click(c.point), !c.opened.empty()) << c.what;
        EXPECT_EQ(opened, c.opened) << c.what;
    }
    ClearPendingMessages();
}

} // namespace

// Copying a graph names the columns it shows; it owns no data of its own.
TEST(GraphDropTest, ACopiedGraphNamesTheColumnsItShowsAndOwnsNone) {
    DropWorld w;
    GPage* page = w.world.Page().Page();
    // The flag decides the question: false asks for the data shown, where A appears and C, in
    // another run and not plotted, does not; true leaves a graph with nothing to list.
    const std::vector<uint32_t> shown = page->CollectDataIDsForCopy({w.graph}, false);
    EXPECT_NE(std::find(shown.begin(), shown.end(), w.a), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), w.c), shown.end());
    EXPECT_TRUE(page->CollectDataIDsForCopy({w.graph}, true).empty());
}
