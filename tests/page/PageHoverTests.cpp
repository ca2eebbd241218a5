// The pointer over a page that holds a table and a graph, fed through the page as the page view feeds
// it: the cursor and the tool tip each area shows, and a column dragged from the table's names onto the
// graph's axes, with the area it highlights and what the drop does.
#include "table/TableTestSupport.h"

#include "TestSupport.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/draw/GXMouseEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// These names look up areas on the graph. A title and the drop strip beside it are separate areas
// that overlap: a plain hover over the overlap gets the title's cursor and tip, while a dragged
// column highlights the strip.
const wchar_t* const kXTitle = L"GXE_Graph2DXAxisTitle";
const wchar_t* const kYTitle = L"GXE_Graph2DYAxisTitle";
const wchar_t* const kXStrip = L"GXE_Graph2DXAxisDropTarget";
const wchar_t* const kLeftStrip = L"GXE_Graph2DYAxisDropTarget";
const wchar_t* const kRightStrip = L"GXE_Graph2DRightYAxisDropTarget";

// The result stays in the rectangle's own coordinates, so a point made from a graph or table area
// must pass through OnGraph or OnTable before it is fed to the page.
GRealPoint Centre(const GRect& r) {
    return GRealPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Time, A and B of one run; a table of the three on the left of the page; a graph of A against Time on
// the right, drawn once so that its axes know where their limit labels went, with a statistics box
// whose range handles stand in the plot.
struct HoverWorld {
    HoverWorld() : views(calls) {
        GDataSet* run = world.AddDataSet(L"Run 1");
        time = world.AddColumn(run, L"Time", L"s", Rows(5, 0.0));
        a = world.AddColumn(run, L"A", L"m", Rows(5));
        b = world.AddColumn(run, L"B", L"m", Rows(5, 2.0));
        table = world.AddTable({time, a, b}, GRect(0.2, 0.2, 2.8, 5.8));
        graph = world.AddGraph(GRect(3.0, 0.5, 7.8, 5.5));
        graph->SetXColumn(time->GetID(), true);
        graph->AddYColumn(a->GetID(), 0);
        // The limits are set outright, so the range 1 to 3 given to the box below lies inside 0 to
        // 4 and both of its handles fall within the plot.
        graph->SetAxisLimits(SGraphLimits{0.0, 4.0, 0.0, 6.0, 0.0, 1.0});
        box = new GUIHelperDataStatistics(Page());
        Page()->InsertObject(box);
        box->SetRangeAndTrace(1.0, 3.0, a->GetID());
        graph->AddHelperDataObjectWithOffset(box, a->GetID());
        // Written by hand, so the tip of a range handle has a known text; the cursor test expects
        // exactly this line in it.
        box->mContentLines = {L"mean: 2"};
        Draw();
    }
    // A destructor body runs before the members are destroyed, so pending messages are dropped
    // while the page and its objects still exist.
    ~HoverWorld() { ClearPendingMessages(); }
    GPage* Page() { return world.Page().Page(); }
    // A test that changes the graph's axes must call this again before it reads an area or hovers,
    // because the area rectangles and range handles come from the last layout and drawing.
    void Draw() {
        // The qualified name picks the base class's layout of a graph, whatever TableWorld itself
        // declares under that name.
        world.GraphWorld::LayOut(graph);
        GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
        graph->XDraw(context);
        graph->UpdateRangeHandles();
    }
    GRealPoint OnGraph(const GRealPoint& local) const { return graph->LocalToPagePoint(local); }
    GRealPoint OnTable(const GRealPoint& local) const { return table->LocalToPagePoint(local); }
    // Returns a copy in the graph's local coordinates; it does not follow a later Draw.
    GRect GraphArea(const wchar_t* name) { return graph->GetArea(name).rect; }
    GRect TableArea(const wchar_t* name) { return table->GetArea(name).rect; }
    // A point of the table's column names at the part (0 to 1) across the column of the index.
    GRealPoint ColumnName(int index, double part = 0.5) {
        const GRect names = TableArea(L"GXE_TableColumnNames");
        double x = names.left;
        const std::vector<uint32_t> ids = table->GetColumnIDVector();
        // The column's left edge is the sum of the widths before it: for index 2 these are the
        // widths of Time and A. A part of 1.0 then lands on the column's right edge, which is how
        // the border case gets its point.
        for (int i = 0; i < index; ++i)
            x += table->GetColumnWidth(ids[i]);
        return OnTable(
            GRealPoint(x + part * table->GetColumnWidth(ids[index]), (names.top + names.bottom) / 2));
    }
    // Only the kind and the point are set; button, modifiers and click count keep the defaults of
    // GXMouseEvent.
    void Feed(int32_t kind, const GRealPoint& pagePoint) {
        GXMouseEvent event;
        event.kind = kind;
        event.point = pagePoint;
        Page()->XHandleMouseEvent(event);
    }
    // The pointer comes to rest at the page point: the cursor set and the tool tip shown once the
    // page's tool-tip wait is over (empty when none was due).
    std::pair<std::wstring, std::wstring> Hover(const GRealPoint& pagePoint) {
        // Emptied first, so that only what this one move causes is read below; a test that looks
        // at the calls afterwards sees those of the last hover alone.
        calls.clear();
        Feed(GXMouseEvent::kMove, pagePoint);
        std::wstring cursor, tip;
        // If the cursor is set more than once, the last call counts. The prefix is seven
        // characters long, so "cursor:18" gives "18".
        for (const std::wstring& call : calls)
            if (call.rfind(L"cursor:", 0) == 0)
                cursor = call.substr(7);
        // The wait is not sat out: while the timer runs, its message is handed to the page
        // directly. With the timer stopped nothing is sent and the tip stays empty, so a tip that
        // was never due cannot appear.
        if (Page()->GetToolTipTimer().GetState() == GKRXTimer::kRunning) {
            Page()->Message(kMsgPageToolTipTimer, nullptr);
            for (const std::wstring& call : calls)
                if (call.rfind(L"tip:", 0) == 0)
                    tip = call.substr(4);
        }
        return {cursor, tip};
    }

    // Members are built in the order of declaration, so the page world exists first, and the call
    // list exists before the views that are given it.
    TableWorld world;
    std::vector<std::wstring> calls;
    RecordingPageViews views;
    GColumn* time = nullptr;
    GColumn* a = nullptr;
    GColumn* b = nullptr;
    GUITable* table = nullptr;
    GUIGraph2D* graph = nullptr;
    GUIHelperDataStatistics* box = nullptr;
};

TEST(PageHoverTest, CursorAndToolTipOfEachAreaUnderThePointer) {
    HoverWorld w;
    const GRect xTitle = w.GraphArea(kXTitle), xStrip = w.GraphArea(kXStrip);
    const GRect yTitle = w.GraphArea(kYTitle), yStrip = w.GraphArea(kLeftStrip);
    const GRect yBand = w.GraphArea(L"GXE_AxisScrollMiddleY");
    const GRect editMin = w.GraphArea(L"GXE_AxisEditMinX");
    // These checks guard the cases below: the limit label must have an area, and the strips must
    // reach into the titles, or the label cases would not test a place where two areas compete.
    ASSERT_FALSE(editMin.IsEmpty());
    ASSERT_GT(xStrip.bottom, xTitle.top) << "the strip below the X axis reaches over its title";
    ASSERT_GT(yStrip.right, yTitle.left + 0.04) << "the strip beside the Y axis reaches over its title";
    // Takes the first handle that marks a start. If there is none, the point falls outside the
    // graph's frame, where the range cursor is not expected.
    const GRealPoint rangeStart = [&w] {
        for (const SHelperRangeHandle& handle : w.graph->mRangeHandles)
            if (handle.m_IsStart)
                return Centre(handle.m_Rect);
        return GRealPoint(-1.0, -1.0);
    }();
    // The expected tip is the resource text with its placeholder, itself a resource, replaced by
    // the box's content line. If the placeholder were not in the text, find would return npos and
    // replace would throw, ending the test.
    std::wstring handleTip = GetStringByKey(L"IDSX_GRAPH_TOOLTIP_MINBRACKET_WITH_HELPER");
    const std::wstring sub = GetStringByKey(L"IDSX_GRAPH_TOOLTIP_BRACKET_WITH_HELPER_SUB");
    handleTip.replace(handleTip.find(sub), sub.size(), L"mean: 2");

    // Points are derived from the current areas, so they follow the layout. The last one is a
    // fixed page point: x 2.9 lies between the table's right edge at 2.8 and the graph's left edge
    // at 3.0, and y 5.9 is below both.
    const struct {
        const char* what;
        GRealPoint page;
        const wchar_t* cursor;
        std::wstring tip;
    } cases[] = {
        {"the plot", w.OnGraph(Centre(w.graph->GetDataAreaRect())), L"18", L""},
        {"the start of a range", w.OnGraph(rangeStart), L"34", handleTip},
        {"the X label, where the drop strip lies under it",
         w.OnGraph(GRealPoint((xTitle.left + xTitle.right) / 2, (xTitle.top + xStrip.bottom) / 2)), L"36",
         GetStringByKey(L"IDSX_GRAPH_TOOLTIP_X_LABEL")},
        {"the Y label, where the drop strip lies under it",
         w.OnGraph(GRealPoint((yStrip.left + yTitle.right) / 2, (yTitle.top + yTitle.bottom) / 2)), L"37",
         GetStringByKey(L"IDSX_GRAPH_TOOLTIP_Y_LABEL")},
        {"the middle of the Y axis", w.OnGraph(Centre(yBand)), L"14",
         GetStringByKey(L"IDSX_AXIS_TOOLTIP_SCROLL")},
        {"the lowest X limit label", w.OnGraph(Centre(editMin)), L"19",
         GetStringByKey(L"IDSX_AXIS_TOOLTIP_EDIT_MIN")},
        {"the margin between the Y label and the axis",
         w.OnGraph(GRealPoint(yTitle.right + 0.02, (yTitle.top + yTitle.bottom) / 2)), L"0", L""},
        {"the graph's title", w.OnGraph(Centre(w.GraphArea(L"GXE_Graph2DTitle"))), L"16", L""},
        {"the table's data-set names", w.OnTable(Centre(w.TableArea(L"GXE_TableDataSetNames"))), L"0",
         GetStringByKey(L"IDSX_TABLE_DATASETNAME")},
        {"a column name", w.ColumnName(1), L"0", GetStringByKey(L"IDSX_TABLE_COLUMNNAME")},
        {"a column border", w.ColumnName(1, 1.0), L"7", GetStringByKey(L"IDSX_TABLE_COLUMNBORDER")},
        {"the row numbers", w.OnTable(Centre(w.TableArea(L"GXE_TableRowNumbers"))), L"0",
         GetStringByKey(L"IDSX_TABLE_ROWNUMBER")},
        {"a cell", w.OnTable(Centre(w.TableArea(L"GXE_TableCells"))), L"20",
         GetStringByKey(L"IDSX_TABLE_CELLINTERIOR")},
        {"the empty page", GRealPoint(2.9, 5.9), L"0", L""},
    };
    // One world serves all cases, so the pointer travels from area to area. The data-set names and
    // the column name both expect cursor 0 in a row, so the page has to set the cursor on each
    // move, even when it has not changed.
    for (const auto& c : cases) {
        const auto [cursor, tip] = w.Hover(c.page);
        EXPECT_EQ(cursor, c.cursor) << c.what;
        EXPECT_EQ(tip, c.tip) << c.what;
    }
}

TEST(PageHoverTest, AHiddenRightAxisLeavesNoTitleInTheRightMargin) {
    HoverWorld w;
    w.graph->SetRightYAxis(true);
    w.Draw();
    // Read while the right axis is shown. The page point made from it is kept, so the second hover
    // tests the very same place once the axis is gone.
    const GRect title = w.GraphArea(L"GXE_Graph2DDoubleYAxisTitle");
    // Right of the drop strip, clear of the resize handle.
    const GRealPoint margin = w.OnGraph(GRealPoint(title.right - 0.02, title.top + title.GetHeight() / 4));
    EXPECT_EQ(w.Hover(margin),
              std::make_pair(std::wstring(L"37"), GetStringByKey(L"IDSX_GRAPH_TOOLTIP_Y_LABEL")));
    // The areas change only with a new layout, so Draw has to follow the switch before the pointer
    // is fed again.
    w.graph->SetRightYAxis(false);
    w.Draw();
    // The graph's frame, which moves it.
    EXPECT_EQ(w.Hover(margin), std::make_pair(std::wstring(L"16"), std::wstring()));
}

TEST(PageHoverTest, AColumnDraggedFromTheTableNamesDropsOnTheGraphsStrips) {
    enum Target { kXLabel, kYLabel, kRightMargin, kPlot, kTitle };
    const struct {
        const char* what;
        Target target;
        const wchar_t* highlighted;
    } cases[] = {
        {"onto the X label", kXLabel, kXStrip},
        {"onto the Y label", kYLabel, kLeftStrip},
        {"beside the right edge of the plot", kRightMargin, kRightStrip},
        {"onto the plot", kPlot, L"GXE_Graph2DDataArea"},
        {"onto the graph's title", kTitle, L""},
    };
    // Each case gets a new world, because a drop changes the graph's columns and the next case
    // must again start from A against Time.
    for (const auto& c : cases) {
        HoverWorld w;
        const GRect plot = w.graph->GetDataAreaRect();
        const GRect xTitle = w.GraphArea(kXTitle), yTitle = w.GraphArea(kYTitle);
        const GRect rightStrip = w.GraphArea(kRightStrip);
        GRealPoint local;
        switch (c.target) {
        // Just inside the title's top edge, where the strip below the axis reaches over it; the Y
        // label's point likewise keeps 0.02 inside the title's right edge.
        case kXLabel:
            local = GRealPoint((xTitle.left + xTitle.right) / 2, xTitle.top + 0.02);
            break;
        case kYLabel:
            local = GRealPoint(yTitle.right - 0.02, (plot.top + plot.bottom) / 2);
            break;
        case kRightMargin:
            local = Centre(rightStrip);
            break;
        case kPlot:
            local = Centre(plot);
            break;
        case kTitle:
            local = Centre(w.GraphArea(L"GXE_Graph2DTitle"));
            break;
        }
        const GRealPoint over = w.OnGraph(local);
        // Press on B's name, leave the table, come to the graph and move on it: entered, then asked.
        w.Feed(GXMouseEvent::kDown, w.ColumnName(2));
        // From 0.5 to 0.7 of B's width: the pointer moves within the table before it leaves, so
        // the table has seen motion after the press.
        w.Feed(GXMouseEvent::kMove, w.ColumnName(2, 0.7));
        w.Feed(GXMouseEvent::kMove, GRealPoint(over.x - 0.01, over.y));
        w.Feed(GXMouseEvent::kMove, over);
        // Asserted before the release, since without a drag the highlight and the drop below would
        // say nothing.
        ASSERT_NE(w.table->GetDrag(), nullptr) << c.what;
        EXPECT_EQ(w.graph->GetCurrentArea(), c.highlighted) << c.what;
        if (*c.highlighted != 0) {
            // The highlighted strip is outlined in the selection colour over the cached picture.
            w.world.Target()->Clear();
            // The target was emptied, so whatever it holds afterwards comes from XDrawCurrentArea;
            // the counts are asserted before the first operation and shape are indexed.
            GXDrawingContext context = MakeRecordingContext(w.world.Target(), 8.0, 6.0);
            w.graph->XDrawCurrentArea(context);
            const std::vector<SRecordedDrawing>& drawn = w.world.Target()->Operations();
            ASSERT_EQ(drawn.size(), 1u) << c.what;
            ASSERT_EQ(drawn[0].shapes.size(), 1u) << c.what;
            EXPECT_EQ(drawn[0].shapes[0].kind, SXPenShape::kRectangle) << c.what;
            EXPECT_TRUE(AreColorsEqual(drawn[0].pen.lineColor, GetSelectionColor())) << c.what;
        }
        w.Feed(GXMouseEvent::kUp, over);
        const uint32_t id = w.b->GetID();
        // Comparing both sides checks each case in both directions. A drop on the X label must
        // make B the X column and put it on neither Y axis; the plot acts like the Y label and
        // adds B on the left; the title must leave B out of all three.
        EXPECT_EQ(w.graph->GetXColumnID() == id, c.target == kXLabel) << c.what;
        EXPECT_EQ(w.graph->IsLeftYAxisColumn(id), c.target == kYLabel || c.target == kPlot) << c.what;
        EXPECT_EQ(w.graph->IsRightYAxisColumn(id), c.target == kRightMargin) << c.what;
        EXPECT_EQ(w.graph->GetCurrentArea(), L"") << c.what << ": the highlight goes with the drop";
        EXPECT_EQ(w.table->GetDrag(), nullptr) << c.what;
    }
}

TEST(PageHoverTest, TheToolTipGoesWhileADragGoesOn) {
    HoverWorld w;
    const GRealPoint name = w.ColumnName(1);
    ASSERT_EQ(w.Hover(name).second, GetStringByKey(L"IDSX_TABLE_COLUMNNAME"));
    w.Feed(GXMouseEvent::kDown, name);
    // The first point is still on the table and the second on the graph, so the tip must stay away
    // both in the object where the drag began and in the one it passes over.
    for (const GRealPoint& on : {w.ColumnName(1, 0.7), w.OnGraph(w.graph->GetDataAreaRect().GetCenter())})
        EXPECT_EQ(w.Hover(on).second, L"");
    // Hover empties the call list each time, so this "untip" belongs to the last move, over the
    // graph, and not to the press.
    EXPECT_NE(std::find(w.calls.begin(), w.calls.end(), L"untip"), w.calls.end());
    w.Feed(GXMouseEvent::kUp, w.OnGraph(w.graph->GetDataAreaRect().GetCenter()));
}

TEST(PageHoverTest, GraphsAndCurveFitsTakeKeyCommandsOtherObjectsDoNot) {
    HoverWorld w;
    EXPECT_TRUE(w.graph->AcceptsKeyCommands());
    EXPECT_FALSE(w.table->AcceptsKeyCommands());
    EXPECT_FALSE(w.box->AcceptsKeyCommands());
    // The fit is on the page but attached to no graph and given no range; it must accept keys in
    // that state already.
    auto* fit = new GUIHelperDataCurveFit(w.Page());
    w.Page()->InsertObject(fit);
    EXPECT_TRUE(fit->AcceptsKeyCommands());
}

} // namespace
