// The 2-D graph's layout on a recording context (text 0.5 * size / 72 wide per character and
// 1.2 * size / 72 high per line): the title strip, the margins the tick labels need, the right-axis
// rule, X-linked graphs lined up, and what a relayout broadcasts.
#include "graph/GraphTestSupport.h"

#include "page/draw/GXStTextPen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives 0.2 for a line of text, and the next constant 1/12 for a character, so the margins
// expected below can be worked out by hand.
constexpr double kT = 1.2 * 12 / 72; // the default font's line height
constexpr double kCharWidth = 0.5 * 12 / 72;
const GRect kBounds(0.5, 0.5, 6.5, 4.5);

GRect Area(GUIGraph2D* graph, const wchar_t* name) {
    return graph->GetArea(name).rect;
}

// Each case changes the graph before its one layout, then compares the gaps between the background
// and the plot area with sums of text sizes and fixed paddings.
TEST(GraphLayoutTest, MarginsFollowTheTickLabels) {
    enum class XLabels { kNone, kFlat, kUpright };
    struct Case {
        const char* what;
        XLabels x;
        bool rightAxis;
        // Expected gaps from the plot area's bottom and right edges to the background's.
        double bottom;
        double right;
    };
    // X ticks 0..100 end with the label "100"; the Y axes' widest label is "100" too.
    const double last = 3 * kCharWidth;
    // One line of text plus 0.1, here 0.3. It counts towards the left margin in every case, but
    // towards the right one only when the right axis is shown.
    const double w = kT + 0.1;
    // With last at 0.25, flat labels need 0.2 + 0.1 + 0.2 = 0.5 below and 0.125 + 0.1 = 0.225 at
    // the right, where half of the end label overhangs. A right axis needs 0.3 + 0.25 + 0.2 = 0.75
    // there instead, with or without X labels.
    const Case cases[] = {
        {"flat labels", XLabels::kFlat, false, kT + kT / 2 + 0.2, last / 2 + 0.1},
        {"no labels", XLabels::kNone, false, kT / 2 + 0.35, 0.15},
        {"upright labels", XLabels::kUpright, false, last + kT / 2 + 0.2, kT / 2 + 0.1},
        {"right axis", XLabels::kFlat, true, kT + kT / 2 + 0.2, w + last + 0.1 + 0.1},
        {"right axis, no X labels", XLabels::kNone, true, kT / 2 + 0.35, w + last + 0.1 + 0.1},
    };
    for (const Case& c : cases) {
        GraphWorld world;
        GUIGraph2D* graph = world.AddGraphWithoutLayout(kBounds);
        graph->mShowRightYAxis = c.rightAxis;
        if (c.x == XLabels::kNone) {
            graph->mXAxis.m_Ticks.clear();
            graph->mXAxis.m_TickLabels.clear();
        }
        // Turning the labels swaps their extents: the width of "100" (0.25) now counts below, and
        // half a line height (0.1) at the right.
        if (c.x == XLabels::kUpright)
            graph->mXAxis.m_TicksRotatedAngle = 90.0;
        world.LayOut(graph);
        const GRect b = graph->GetBackgroundRect();
        const GRect d = graph->GetDataAreaRect();
        EXPECT_NEAR(b.bottom - d.bottom, c.bottom, 1e-9) << c.what;
        EXPECT_NEAR(b.right - d.right, c.right, 1e-9) << c.what;
        EXPECT_NEAR(d.left - b.left, w + 0.1 + last + 0.1, 1e-9) << c.what;
        // The drop targets and the readout follow the plot area.
        EXPECT_NEAR(Area(graph, L"GXE_Graph2DRightYAxisDropTarget").right, b.right - 0.04, 1e-9) << c.what;
        // The drop target fills the right margin even when no right axis is shown, so this holds
        // in all the cases.
        EXPECT_NEAR(Area(graph, L"GXE_Graph2DRightYAxisDropTarget").left, d.right, 1e-9) << c.what;
        EXPECT_NEAR(Area(graph, L"GXE_Graph2DYAxisTitle").bottom,
                    Area(graph, L"GXE_Graph2DMousePosition").top, 1e-9)
            << c.what;
        EXPECT_EQ(graph->mRightYAxis.m_AxisRect.IsEmpty(), !c.rightAxis) << c.what;
    }
}

TEST(GraphLayoutTest, TheTitleStripAndTheTopMargin) {
    for (const wchar_t* title : {L"", L"Motion"}) {
        GraphWorld world;
        GUIGraph2D* graph = world.AddGraphWithoutLayout(kBounds);
        graph->mTitle = title;
        world.LayOut(graph);
        GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
        const double h = GXStTextPen(context, GUIGraph2D::GetTitleFont()).OSGetStringExtent(title).y;
        EXPECT_NEAR(Area(graph, L"GXE_Graph2DTitle").GetHeight(), h + 0.0205, 1e-9);
        const double top = graph->GetDataAreaRect().top - graph->GetBackgroundRect().top;
        // The strip sets the top margin only once it is higher than 0.15, that is for text higher
        // than 0.1295.
        EXPECT_NEAR(top, std::max(h + 0.0205, 0.15), 1e-9);
    }
}

TEST(GraphLayoutTest, ARelayoutAtTheSameSizeTellsOnlyThatItLaidOut) {
    GraphWorld world;
    GUIGraph2D* graph = world.AddGraph(kBounds);
    AxisMessageListener listener;
    // Listening starts after AddGraph, so only the layouts requested below are counted.
    graph->AddListener(listener.GetID());
    world.LayOut(graph);
    EXPECT_EQ(listener.Count(kMsgGraphLaidOut), 1);
    EXPECT_EQ(listener.Count(kMsgGraphBoundsSet), 0);
    listener.Clear();
    // The outer bounds stay the same, but upright labels raise the bottom margin from 0.5 to 0.55,
    // so the plot area changes and the bounds message is due.
    graph->mXAxis.m_TicksRotatedAngle = 90.0;
    world.LayOut(graph);
    EXPECT_EQ(listener.Count(kMsgGraphLaidOut), 1);
    EXPECT_EQ(listener.Count(kMsgGraphBoundsSet), 1);
}

TEST(GraphLayoutTest, XLinkedGraphsShareTheLeftMarginOfTheWidestLabels) {
    GraphWorld world;
    GUIGraph2D* narrow = world.AddGraph(GRect(0.5, 0.5, 6.5, 2.5));
    GUIGraph2D* wide = world.AddGraph(GRect(0.5, 3.0, 6.5, 5.0));
    wide->SetYAxisMin(-100000.0, false, false);
    wide->SetYAxisMax(100000.0, false, false);
    wide->mYAxis.ComputeTicks();
    world.LayOut(narrow);
    world.LayOut(wide);
    const double alone = narrow->GetDataAreaRect().left - narrow->GetBackgroundRect().left;
    // The margins must differ before linking, or the equality checked at the end would prove
    // nothing.
    EXPECT_GT(wide->GetDataAreaRect().left - wide->GetBackgroundRect().left, alone + 1e-6);

    // The link is set in both directions, one call on each graph.
    narrow->AddXLinkID(wide->GetID());
    wide->AddXLinkID(narrow->GetID());
    world.LayOut(narrow);
    world.LayOut(wide);
    EXPECT_NEAR(narrow->GetDataAreaRect().left - narrow->GetBackgroundRect().left,
                wide->GetDataAreaRect().left - wide->GetBackgroundRect().left, 1e-12);
}

} // namespace
