// The 2-D graph's limits, zoom, autoscale and linked axes: which axes a request moves and where, the
// zoom stack, limits clamped and told to linked graphs, and typed limits.
#include "graph/GraphTestSupport.h"

#include "NumberTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

// Puts 2-D graphs through zooms, limit setters, autoscale requests and typed edits, then reads the
// outcome straight from the axis fields, mode fields and zoom stack. Every test builds its own
// GraphWorld, so no limits or stack entries carry over. A new graph shows X from 0 to 100, and
// several expectations rest on that. Where a change must reach others, an AxisMessageListener
// added to the graph records what was sent.
TEST(GraphLimitTest, ZoomInAndOutOnLinearAndLogAxes) {
    GraphWorld world;
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXAxisMin(0.0, true);
    graph->SetXAxisMax(100.0, true);
    // With no selection a zoom keeps the middle half: 0 to 100 loses 25 at each end. The old
    // limits go onto the stack, where the next ZoomOut finds them.
    ASSERT_TRUE(graph->ZoomIn(true, true, true));
    EXPECT_DOUBLE_EQ(graph->mXAxis.m_Min, 25.0);
    EXPECT_DOUBLE_EQ(graph->mXAxis.m_Max, 75.0);
    graph->ZoomOut();
    EXPECT_DOUBLE_EQ(graph->mXAxis.m_Min, 0.0);
    EXPECT_DOUBLE_EQ(graph->mXAxis.m_Max, 100.0);
    EXPECT_TRUE(graph->mZoomStack.empty());
    // With the stack empty, zooming out doubles the range about its centre.
    graph->SetXAxisMin(25.0, false);
    graph->SetXAxisMax(75.0, false);
    graph->ZoomOut();
    EXPECT_DOUBLE_EQ(graph->mXAxis.m_Min, 0.0);
    EXPECT_DOUBLE_EQ(graph->mXAxis.m_Max, 100.0);

    graph->SetXLog(true);
    graph->SetXAxisMin(1.0, false);
    graph->SetXAxisMax(1000.0, false);
    graph->SetYAxisMin(0.0, true, false);
    graph->SetYAxisMax(100.0, true, false);
    // With the first argument false the call only answers whether a zoom is possible: nothing is
    // pushed, and the next zoom still starts from 1 to 1000.
    EXPECT_TRUE(graph->ZoomIn(false, true, true));
    EXPECT_TRUE(graph->mZoomStack.empty());
    ASSERT_TRUE(graph->ZoomIn(true, true, true));
    // On a log axis the middle half is taken of the exponents: 0 to 3 becomes 0.75 to 2.25, and
    // ten to those powers gives 5.6234 and 177.828.
    EXPECT_NEAR(graph->mXAxis.m_Min, 5.6234, 1e-4);
    EXPECT_NEAR(graph->mXAxis.m_Max, 177.828, 1e-3);
    graph->SetXAxisMin(1.0, false);
    graph->SetXAxisMax(50.0, false);
    // The range 1 to 50, about 1.7 decades, is refused where three decades were accepted. A
    // refusal must neither push an entry nor move the axis.
    const size_t depth = graph->mZoomStack.size();
    EXPECT_FALSE(graph->ZoomIn(true, true, true));
    EXPECT_EQ(graph->mZoomStack.size(), depth);
    EXPECT_DOUBLE_EQ(graph->mXAxis.m_Max, 50.0);
}

TEST(GraphLimitTest, ZoomToASelectionKeepsAReversedAxisReversedAndComesBack) {
    GraphWorld world;
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXAxisMin(100.0, false);
    graph->SetXAxisMax(0.0, false);
    graph->SetSelectionRect(GRect(40.0, 10.0, 20.0, 30.0), false);
    ASSERT_TRUE(graph->ZoomIn(true, true, true));
    EXPECT_DOUBLE_EQ(graph->mXAxis.m_Min, 40.0);
    EXPECT_DOUBLE_EQ(graph->mXAxis.m_Max, 20.0);
    EXPECT_DOUBLE_EQ(graph->mYAxis.m_Min, 10.0);
    EXPECT_DOUBLE_EQ(graph->mYAxis.m_Max, 30.0);
    // The zoom uses the selection up but saves it with the limits, so zooming out brings both
    // back.
    EXPECT_FALSE(graph->HasSelection());
    graph->ZoomOut();
    EXPECT_DOUBLE_EQ(graph->mXAxis.m_Min, 100.0);
    EXPECT_TRUE(graph->HasSelection());
    // The selection returns with its ends in ascending order, 20 to 40, although it was given as
    // 40 to 20.
    EXPECT_DOUBLE_EQ(graph->GetSelectionRect().left, 20.0);
    EXPECT_DOUBLE_EQ(graph->GetSelectionRect().right, 40.0);
}

TEST(GraphLimitTest, LimitsAreClampedAndBroadcastOnlyWhenTheyChange) {
    GraphWorld world;
    GUIGraph2D* graph = world.AddGraph();
    AxisMessageListener listener;
    graph->AddListener(listener.GetID());
    graph->SetXAxisMin(0.0, true);
    EXPECT_TRUE(listener.fRanges.empty());
    // With both flags false the new Y maximum is stored, but no range message goes out.
    graph->SetYAxisMax(50.0, false, false);
    EXPECT_TRUE(listener.fRanges.empty());
    EXPECT_DOUBLE_EQ(graph->mYAxis.m_Max, 50.0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct SCase {
        double value;
        double stored;
    };
    // A positive value that is too small is raised to 1.1e-99, and one too large in size stops at
    // 1e99 with its sign kept, so even minus infinity is stored as a finite limit.
    for (const SCase& c : {SCase{5e-100, 1.1e-99}, SCase{1e300, 1e99}, SCase{-HUGE_VAL, -1e99}}) {
        graph->SetXAxisMin(c.value, false);
        EXPECT_DOUBLE_EQ(graph->mXAxis.m_Min, c.stored);
        ASSERT_FALSE(listener.fRanges.empty());
        // The list is not cleared between cases, so the last entry belongs to this one. It must
        // carry the clamped value, not the requested one, or linked graphs would take a different
        // limit.
        EXPECT_EQ(listener.fRanges.back().m_kind, 0);
        EXPECT_DOUBLE_EQ(listener.fRanges.back().m_value, c.stored);
    }
    graph->SetXAxisMin(nan, false); // a NaN limit is stored as the change it is, and reported
    EXPECT_TRUE(std::isnan(graph->mXAxis.m_Min));

    // A strip chart is never logarithmic: 255 goes out before 256.
    listener.Clear();
    graph->SetXLog(true);
    // Drops the message sent for switching log on, so that the comparison sees only what the
    // change of mode sends.
    listener.Clear();
    graph->SetAutoscaleMode(4);
    EXPECT_EQ(listener.fMessages, (std::vector<int32_t>{kMsgGraphLogChange, kMsgGraphAutoscaleChange}));
    EXPECT_FALSE(graph->mXAxis.m_IsLog);
}

struct SAutoscaleCase {
    const char* what;
    // Request 5 leaves the choice to each axis' mode, 0 fits even a grow-only axis, 6 fits even a
    // manual one, 1 takes zero in, 7 only grows, and 2 does nothing.
    int32_t request;
    // Mode 0 fits the data, 1 also takes zero in, 2 is manual, 3 only grows, and 4 is a strip
    // chart, whose range keeps its width and moves with the data.
    int32_t xMode;
    int32_t yMode;
    // The margin on each side when all X values are equal, with 0 standing for 1: values of 5 give
    // 4 to 6, or 4.5 to 5.5 with a hint of 0.5.
    double xHint;
    std::vector<double> xs;
    std::vector<double> ys;
    GRect before; // x min, y min, x max, y max
    GRect after;
};

TEST(GraphLimitTest, AutoscaleAsATableOfModesAndRequests) {
    // A strip chart 10 wide still holds data up to 4, while data up to 25 moves it to 15 to 25. An
    // inverted axis is fitted and written back inverted, so Y values 1 to 2 give a minimum of 2
    // and a maximum of 1. At 1e99 the lower end drops by a tenth to 0.9e99, and the upper end
    // cannot pass 1e99.
    const SAutoscaleCase cases[] = {
        {"x all 5", 5, 0, 0, 0.0, {5, 5, 5}, {1, 2, 3}, GRect(0, 0, 100, 100), GRect(4, 0.9, 6, 3)},
        {"x all 5, hint 0.5",
         5,
         0,
         0,
         0.5,
         {5, 5, 5},
         {1, 2, 3},
         GRect(0, 0, 100, 100),
         GRect(4.5, 0.9, 5.5, 3)},
        {"mode 3 never shrinks", 5, 3, 3, 0.0, {2, 8}, {2, 8}, GRect(0, 0, 10, 10), GRect(0, 0, 10, 10)},
        {"mode 3 grows", 5, 3, 3, 0.0, {2, 18}, {2, 8}, GRect(0, 0, 10, 10), GRect(0, 0, 18, 10)},
        {"inverted Y stays", 5, 0, 0, 0.0, {1, 2}, {1, 2}, GRect(0, 10, 10, 0), GRect(1, 2, 2, 1)},
        {"mode 1 takes in zero", 5, 1, 1, 0.0, {2, 8}, {2, 8}, GRect(0, 0, 100, 100), GRect(0, 0, 8, 8)},
        {"request 2 changes nothing",
         2,
         0,
         0,
         0.0,
         {2, 8},
         {2, 8},
         GRect(0, 0, 100, 100),
         GRect(0, 0, 100, 100)},
        {"request 5 leaves manual axes",
         5,
         2,
         2,
         0.0,
         {2, 8},
         {2, 8},
         GRect(0, 0, 100, 100),
         GRect(0, 0, 100, 100)},
        {"request 6 fits manual axes",
         6,
         2,
         2,
         0.0,
         {2, 8},
         {2, 8},
         GRect(0, 0, 100, 100),
         GRect(1, 1, 8, 8)},
        {"request 7 grows all but manual",
         7,
         2,
         0,
         0.0,
         {2, 18},
         {2, 18},
         GRect(0, 0, 10, 10),
         GRect(0, 0, 10, 18)},
        {"request 0 fits", 0, 3, 3, 0.0, {2, 8}, {2, 8}, GRect(0, 0, 100, 100), GRect(1, 1, 8, 8)},
        {"request 1 takes in zero", 1, 0, 0, 0.0, {2, 8}, {-8, -2}, GRect(5, 5, 6, 6), GRect(0, -9, 8, 0)},
        {"strip 10 at 4", 5, 4, 0, 0.0, {0, 2, 4}, {1, 2}, GRect(0, 0, 10, 10), GRect(0, 1, 10, 2)},
        {"strip 10 at 25", 5, 4, 0, 0.0, {0, 5, 25}, {1, 2}, GRect(0, 0, 10, 10), GRect(15, 1, 25, 2)},
        {"no data, mode 0: defaults", 5, 0, 0, 0.0, {}, {}, GRect(3, 3, 7, 7), GRect(0, 0, 100, 100)},
        // Values near 1e99 (what an import keeps of larger ones, and the largest an axis reaches): a
        // step of 1 is lost in them, a tenth of the value is not.
        {"y all 1e99",
         5,
         0,
         0,
         0.0,
         {1, 2, 3},
         {1e99, 1e99, 1e99},
         GRect(0, 0, 100, 100),
         GRect(0.9, 0.9e99, 3, 1e99)},
        {"x all 1e99",
         5,
         0,
         0,
         0.0,
         {1e99, 1e99, 1e99},
         {1, 2, 3},
         GRect(0, 0, 100, 100),
         GRect(0.9e99, 0.9, 1e99, 3)},
    };
    // Fitted ends lie on the minor-tick grid: a minimum moves to the grid point below it.
    for (const SAutoscaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        GraphWorld world;
        GDataSet* set = world.AddDataSet(L"Run 1");
        std::vector<double> ys = c.ys;
        // Short Y data is padded with its last value so that both columns have equally many rows:
        // {1, 2} beside {0, 2, 4} becomes 1, 2, 2.
        ys.resize(c.xs.size(), c.ys.empty() ? 0.0 : c.ys.back());
        GColumn* x = world.AddColumn(set, L"X", L"", c.xs);
        GColumn* y = world.AddColumn(set, L"Y", L"", ys);
        GUIGraph2D* graph = world.AddGraph();
        graph->SetXColumn(x->GetID(), true);
        graph->SetTraces({{x->GetID(), y->GetID()}}, true);
        // Modes, hint and limits are set after the columns, so the request starts from exactly
        // what the row says.
        graph->mXAutoscaleMode = c.xMode;
        graph->mYAutoscaleMode = c.yMode;
        graph->mXAutoscaleHint = c.xHint;
        graph->SetXAxisMin(c.before.left, false);
        graph->SetXAxisMax(c.before.right, false);
        graph->SetYAxisMin(c.before.top, true, false);
        graph->SetYAxisMax(c.before.bottom, true, false);
        graph->Autoscale(c.request);
        EXPECT_DOUBLE_EQ(graph->mXAxis.m_Min, c.after.left);
        EXPECT_DOUBLE_EQ(graph->mXAxis.m_Max, c.after.right);
        EXPECT_DOUBLE_EQ(graph->mYAxis.m_Min, c.after.top);
        EXPECT_DOUBLE_EQ(graph->mYAxis.m_Max, c.after.bottom);
    }
}

// A graph of values near 1e99, autoscaled, draws their trace as it draws one of ordinary values, and
// labels its Y axis with distinct numbers.
TEST(GraphLimitTest, AGraphOfValuesNear1e99DrawsThemAndLabelsItsAxis) {
    // Builds, autoscales and draws a graph whose Y values all equal level, hands back its Y tick
    // labels, and returns how many shapes were drawn with a pen.
    const auto drawn = [](double level, std::vector<std::wstring>& labels) {
        GraphWorld world;
        GDataSet* set = world.AddDataSet(L"Run 1");
        GColumn* x = world.AddColumn(set, L"X", L"", {1, 2, 3, 4});
        GColumn* y = world.AddColumn(set, L"Y", L"", {level, level, level, level});
        GUIGraph2D* graph = world.AddGraph();
        graph->SetXColumn(x->GetID(), true);
        graph->SetTraces({{x->GetID(), y->GetID()}}, true);
        graph->mYAutoscaleMode = 0;
        graph->Autoscale(5);
        // Layout and ticks follow the autoscale, so the labels belong to the fitted range.
        world.LayOut(graph);
        graph->mYAxis.ComputeTicks();
        labels = graph->mYAxis.GetTickLabels();
        std::shared_ptr<RecordingDrawingTarget> target;
        GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
        graph->XDrawPlotData(context);
        size_t shapes = 0;
        for (const SRecordedDrawing& op : target->Operations())
            shapes += op.kind == SRecordedDrawing::kPen ? op.shapes.size() : 0;
        return shapes;
    };
    std::vector<std::wstring> ordinary, huge;
    const size_t ordinaryShapes = drawn(2.5, ordinary);
    // Without this check, two graphs that draw nothing would pass the comparison below.
    EXPECT_GT(ordinaryShapes, 0u);
    EXPECT_EQ(drawn(1e99, huge), ordinaryShapes) << "the trace is drawn";
    ASSERT_GE(huge.size(), 2u);
    // The set drops duplicates, so equal sizes prove that no two labels read alike.
    EXPECT_EQ(std::set<std::wstring>(huge.begin(), huge.end()).size(), huge.size());
    for (const std::wstring& label : huge)
        EXPECT_FALSE(label.empty());
}

// A run of a few readings near 62 W over 6 s, on a graph that shows the sensor's whole range (0 to
// 2000 W over the 600 s run length) in the new graph's grow-only mode: when the run ends, it fills
// the graph; an axis set by hand stays, and one that takes zero in keeps it.
TEST(GraphLimitTest, TheEndOfARunFillsTheGraphWithTheRun) {
    const struct {
        const char* what;
        int32_t xMode, yMode;
        bool xFits, yFits, yFromZero;
    } cases[] = {
        {"grow only, the new graph's mode", 3, 3, true, true, false},
        {"Y set by hand", 3, 2, true, false, false},
        {"X set by hand", 2, 3, false, true, false},
        {"Y takes zero in", 3, 1, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GraphWorld world;
        GDataSet* set = world.AddDataSet(L"Run 1");
        GColumn* time = world.AddColumn(set, L"Time", L"s", {0, 1, 2, 3, 4, 5, 6});
        GColumn* power = world.AddColumn(set, L"Power", L"W", {60, 60.7, 61.4, 62.1, 62.8, 63.5, 64.2});
        GUIGraph2D* graph = world.AddGraph();
        graph->SetXColumn(time->GetID(), true);
        graph->SetTraces({{time->GetID(), power->GetID()}}, true);
        graph->mXAutoscaleMode = c.xMode;
        graph->mYAutoscaleMode = c.yMode;
        graph->SetXAxisMin(0, false);
        graph->SetXAxisMax(600, false);
        graph->SetYAxisMin(0, true, false);
        graph->SetYAxisMax(2000, true, false);
        // This message marks the end of the run. It shrinks a mode 3 axis, which request 5 would
        // only let grow, and leaves a mode 2 axis alone.
        graph->Message(kMsgGraphExaminePosition, nullptr);
        if (c.xFits) {
            // The data ends at 6, so the checks allow some rounding outwards but not the old 600.
            EXPECT_LE(graph->mXAxis.m_Min, 0.0);
            EXPECT_GE(graph->mXAxis.m_Max, 6.0);
            EXPECT_LT(graph->mXAxis.m_Max, 10.0);
        } else {
            EXPECT_DOUBLE_EQ(graph->mXAxis.m_Max, 600.0);
        }
        if (!c.yFits) {
            EXPECT_DOUBLE_EQ(graph->mYAxis.m_Max, 2000.0);
            continue;
        }
        // The readings run from 60 to 64.2. A plain fit starts not far below 60, while mode 1 must
        // start at exactly 0.
        EXPECT_GE(graph->mYAxis.m_Max, 64.2);
        EXPECT_LT(graph->mYAxis.m_Max, 70.0);
        if (c.yFromZero)
            EXPECT_DOUBLE_EQ(graph->mYAxis.m_Min, 0.0);
        else
            EXPECT_GT(graph->mYAxis.m_Min, 50.0);
        EXPECT_EQ(graph->mYAutoscaleMode, c.yMode) << "the axis keeps its mode";
    }
}

TEST(GraphLimitTest, ARequestBeforeTheFirstLayoutRunsOnceAtIt) {
    GraphWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* x = world.AddColumn(set, L"X", L"", {2, 8});
    GColumn* y = world.AddColumn(set, L"Y", L"", {2, 8});
    GUIGraph2D* graph = world.AddGraphWithoutLayout();
    graph->mXAutoscaleMode = graph->mYAutoscaleMode = 0;
    graph->SetTraces({{x->GetID(), y->GetID()}}, true);
    // Before a layout the requests are only noted: two calls leave one pending flag and the limits
    // untouched.
    graph->Autoscale(5);
    graph->Autoscale(5);
    EXPECT_TRUE(graph->mPendingAutoscale);
    EXPECT_DOUBLE_EQ(graph->mXAxis.m_Max, 100.0);
    // The listener joins after the requests, so it hears only what the layout sets off.
    AxisMessageListener listener;
    graph->AddListener(listener.GetID());
    world.LayOut(graph);
    EXPECT_FALSE(graph->mPendingAutoscale);
    EXPECT_DOUBLE_EQ(graph->mXAxis.m_Max, 8.0);
    // One autoscale: each limit is told once.
    EXPECT_EQ(listener.Count(kMsgGraphRangeChange), 4);
}

TEST(GraphLimitTest, XLinkedGraphsFollowAndTheChangeStopsWhereItIsSet) {
    GraphWorld world;
    GUIGraph2D* a = world.AddGraph();
    GUIGraph2D* b = world.AddGraph();
    GUIGraph2D* c = world.AddGraph();
    GUIGraph2D* stranger = world.AddGraph();
    // A chain a - b - c: each broadcasts to the next and lists the previous as X-linked.
    a->AddListener(b->GetID());
    b->AddListener(c->GetID());
    b->AddListener(a->GetID());
    b->SetXLinkIDs({a->GetID(), c->GetID()});
    c->SetXLinkIDs({b->GetID()});
    // This link closes a loop between a and b, which ends only because an unchanged value is not
    // sent on.
    a->SetXLinkIDs({b->GetID()});
    // Following takes both a listener entry and a link: stranger hears a, but lists no linked
    // graph, so it must ignore the change.
    a->AddListener(stranger->GetID());
    AxisMessageListener listener;
    // Listening at the far end shows that b passes the change on and that c announces it once.
    c->AddListener(listener.GetID());

    a->SetXAxisMax(40.0, false);
    EXPECT_DOUBLE_EQ(b->mXAxis.m_Max, 40.0);
    EXPECT_DOUBLE_EQ(c->mXAxis.m_Max, 40.0);
    EXPECT_DOUBLE_EQ(stranger->mXAxis.m_Max, 100.0); // not linked
    EXPECT_EQ(listener.Count(kMsgGraphRangeChange), 1);
    // The change comes back to a from b and stops there: a already has the value.
    listener.Clear();
    c->SetXAxisMax(40.0, false);
    EXPECT_EQ(listener.Count(kMsgGraphRangeChange), 0);

    // Left Y limits follow only Y links; log flags and modes travel the same way.
    a->SetYAxisMin(-5.0, true, false);
    EXPECT_DOUBLE_EQ(b->mYAxis.m_Min, 0.0);
    a->SetXLog(true);
    EXPECT_TRUE(c->mXAxis.m_IsLog);
    a->SetAutoscaleMode(2);
    EXPECT_EQ(c->mXAutoscaleMode, 2);
    // Like the left axis, the right one does not travel over an X link, so b keeps its 100.
    a->mShowRightYAxis = true;
    a->SetRightYAxisMax(7.0, true);
    EXPECT_DOUBLE_EQ(b->mRightYAxis.m_Max, 100.0);
}

TEST(GraphLimitTest, ATypedLimitIsOneUndoStepManualScalingAndAnEmptyZoomStack) {
    GraphWorld world;
    GUIGraph2D* graph = world.AddGraph();
    // Puts an entry on the stack, so that finding it empty later is the work of the typed limit.
    graph->ZoomIn(true, true, true);
    ASSERT_FALSE(graph->mZoomStack.empty());
    // The left Y axis' maximum, typed in place.
    graph->mDragMode = 2;
    // Drag mode 2 and this mouse mode together pick the field to edit, here the left Y maximum.
    // Further down, drag mode 1 with kModeEditMin picks the X minimum.
    graph->mYAxis.m_MouseMode = GAxis::kModeEditMax;
    graph->BeginLocalEdit(std::wstring());
    ASSERT_TRUE(graph->IsLocalEditActive());
    // The text must go in between begin and end, because EndLocalEdit(true) applies what the edit
    // field then holds.
    graph->mYAxis.m_Edit.OSSetText(L"42");
    graph->EndLocalEdit(true);
    EXPECT_DOUBLE_EQ(graph->mYAxis.m_Max, 42.0);
    EXPECT_DOUBLE_EQ(graph->mYAxis.m_DefaultMax, 42.0);
    // The axis turns manual, so request 5 no longer moves it. With the stack empty, a later zoom
    // out cannot bring back limits older than the typed one.
    EXPECT_EQ(graph->mYAutoscaleMode, 2);
    EXPECT_TRUE(graph->mZoomStack.empty());
    ASSERT_EQ(world.Page().Host().fUndoSteps.size(), 1u);
    EXPECT_EQ(world.Page().Host().fUndoSteps[0].first, L"IDSX_GRAPHCHANGE");

    // On a strip chart a typed X range keeps mode 4.
    graph->SetAutoscaleMode(4);
    graph->mDragMode = 1;
    graph->mXAxis.m_MouseMode = GAxis::kModeEditMin;
    graph->BeginLocalEdit(std::wstring());
    graph->mXAxis.m_Edit.OSSetText(L"3");
    graph->EndLocalEdit(true);
    EXPECT_DOUBLE_EQ(graph->mXAxis.m_Min, 3.0);
    // Mode 2 here would end the strip chart, so the X axis keeps its mode where the Y axis above
    // gave its up.
    EXPECT_EQ(graph->mXAutoscaleMode, 4);
}

} // namespace
