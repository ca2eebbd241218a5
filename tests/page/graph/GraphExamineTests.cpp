// The 2-D graph's examine readouts and selection: bracketing rows, interpolation in a common time
// base, tangent segments, stepping the examine line, the rows a selection sends to tables, the range
// analyses use (the ends of a rising trace read at its ends), and an arrowhead anchored on the right
// axis.
#include "core/GLongWork.h"
#include "graph/GraphTestSupport.h"

#include "page/text/GUIArrowhead.h"
#include "page/text/GUITextAnnotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(GraphExamineTest, BracketingRowsAndInterpolatedPoints) {
    GraphWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* x = world.AddColumn(set, L"X", L"", {0, 1, 2, 4});
    GColumn* y = world.AddColumn(set, L"Y", L"", {0, 10, 20, 40});
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(x->GetID(), true);
    graph->SetTraces({{x->GetID(), y->GetID()}}, true);

    struct SCase {
        double x;
        int32_t lower;
        int32_t upper;
        double y;
        bool slope;
    };
    const SCase cases[] = {
        {1.0, 1, 2, 10.0, true}, // at a point: that row and the next
        {3.0, 2, 3, 30.0, true},
        {-1.0, 0, 0, 0.0, false}, // left of all: the nearest point above, twice
        {9.0, 3, 3, 40.0, false}, // right of all
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.x);
        int32_t lower = -1;
        int32_t upper = -1;
        ASSERT_TRUE(graph->GetBracketingIndexes(y->GetID(), c.x, &lower, &upper));
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
        GRealPoint point;
        ASSERT_TRUE(graph->GetInterpolatedPoint(y->GetID(), c.x, &point));
        EXPECT_DOUBLE_EQ(point.y, c.y);
        double slope = 0.0;
        EXPECT_EQ(graph->GetInterpolatedSlope(y->GetID(), c.x, &slope, nullptr), c.slope);
    }
}

// A graph of the one trace of the rows' y over their x.
GUIGraph2D* GraphOfRows(GraphWorld& world, const std::vector<double>& xs, const std::vector<double>& ys,
                        GColumn*& x, GColumn*& y) {
    GDataSet* set = world.AddDataSet(L"Run 1");
    x = world.AddColumn(set, L"X", L"", xs);
    y = world.AddColumn(set, L"Y", L"", ys);
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(x->GetID(), true);
    graph->SetTraces({{x->GetID(), y->GetID()}}, true);
    return graph;
}

// Rows in order of rising x are bracketed from the rows around x: the same rows as a reading of all
// of them gives, past runs of equal x longer than the rows read, past blank rows and beyond the ends.
TEST(GraphExamineTest, RisingRowsAreBracketedAsAllTheRowsBracketThem) {
    std::vector<double> xs, ys;
    for (int i = 0; i < 1200; ++i) {
        // A run of 300 rows at x 100, a gap in the y of rows 600 to 899, steps of 0.5 elsewhere.
        xs.push_back(i < 400 ? i * 0.5 : i < 700 ? 200.0 : 200.0 + (i - 699) * 0.5);
        ys.push_back(i >= 600 && i < 900 ? std::nan("") : std::sin(i * 0.1));
    }
    GraphWorld world;
    GColumn* x = nullptr;
    GColumn* y = nullptr;
    GUIGraph2D* graph = GraphOfRows(world, xs, ys, x, y);
    for (const double at :
         {-5.0, 0.0, 0.25, 57.0, 199.75, 200.0, 200.25, 240.0, 349.5, 349.75, 450.0, 500.0}) {
        SCOPED_TRACE(at);
        // The nearest usable row at or below, and above, the first of equal ones.
        int32_t below = -1, above = -1;
        for (int32_t i = 0; i < static_cast<int32_t>(xs.size()); ++i) {
            if (!std::isfinite(ys[i]))
                continue;
            if (xs[i] <= at && (below < 0 || xs[i] > xs[below]))
                below = i;
            if (xs[i] > at && (above < 0 || xs[i] < xs[above]))
                above = i;
        }
        int32_t lower = -1;
        int32_t upper = -1;
        ASSERT_TRUE(graph->GetBracketingIndexes(y->GetID(), at, &lower, &upper));
        EXPECT_EQ(lower, below < 0 ? above : below);
        EXPECT_EQ(upper, above < 0 ? below : above);
    }
}

// The ends of a trace of many rows whose x rises are those a reading of every row gives (the lowest
// x, the first of the highest), read from the rows at either end without long work: past blank rows
// at both ends, and past a run of equal x at the end longer than the rows read there.
TEST(GraphExamineTest, RisingRowsEndWhereAllTheRowsEnd) {
    constexpr int kRows = 140000;
    for (const int run : {3, 70000}) {
        SCOPED_TRACE(run);
        std::vector<double> xs, ys;
        for (int i = 0; i < kRows; ++i) {
            xs.push_back(i < kRows - run ? i * 0.01 : (kRows - run) * 0.01);
            ys.push_back(i < 5 || i >= kRows - 2 ? std::nan("") : std::cos(i * 0.001));
        }
        GraphWorld world;
        GColumn* x = nullptr;
        GColumn* y = nullptr;
        GUIGraph2D* graph = GraphOfRows(world, xs, ys, x, y);
        const int highest = kRows - run;
        GRealPoint first;
        GRealPoint last;
        {
            // A command whose work was cancelled: the rest of its work stops at its first step.
            const GLongWork::StCancellationScope scope;
            GLongWork::NoteStopped();
            EXPECT_EQ(graph->GetTraceEndPoints(x->GetID(), y->GetID(), &first, &last), run < 65536)
                << "only a run longer than the rows read at the ends reads every row";
        }
        ASSERT_TRUE(graph->GetTraceEndPoints(x->GetID(), y->GetID(), &first, &last));
        EXPECT_EQ(first.x, xs[5]);
        EXPECT_EQ(first.y, ys[5]);
        EXPECT_EQ(last.x, xs[highest]);
        EXPECT_EQ(last.y, ys[highest]);
    }
}

TEST(GraphExamineTest, ARunStartedLaterIsShiftedIntoTheGraphsTimeBase) {
    GraphWorld world;
    GDataSet* first = world.AddDataSet(L"Run 1");
    GColumn* clock1 = world.AddColumn(first, L"Clock", L"", {0, 10, 20});
    GColumn* y1 = world.AddColumn(first, L"Y", L"", {0, 1, 2});
    GDataSet* second = world.AddDataSet(L"Run 2");
    GColumn* clock2 = world.AddColumn(second, L"Clock", L"", {0, 10, 20});
    GColumn* y2 = world.AddColumn(second, L"Y", L"", {0, 10, 20});
    clock1->m_startCollectTime = 1000;
    clock2->m_startCollectTime = 1060;

    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(clock1->GetID(), true);
    graph->SetTraces({{clock1->GetID(), y1->GetID()}, {clock2->GetID(), y2->GetID()}}, true);
    GRealPoint point;
    // Numbers, not times of day: no shift, 65 lies right of run 2's points.
    ASSERT_TRUE(graph->GetInterpolatedPoint(y2->GetID(), 65.0, &point));
    EXPECT_DOUBLE_EQ(point.y, 20.0);
    for (GColumn* clock : {clock1, clock2})
        clock->m_dataType = kColumnTimeOfDay1;
    EXPECT_EQ(graph->GetXColumnStartTime(), 1000);
    // Run 2 starts 60 s later: its x values count from 60.
    ASSERT_TRUE(graph->GetInterpolatedPoint(y2->GetID(), 65.0, &point));
    EXPECT_DOUBLE_EQ(point.y, 5.0);
}

TEST(GraphExamineTest, TangentSegmentsAreThreeQuartersLongWhateverTheScale) {
    GraphWorld world;
    GUIGraph2D* graph = world.AddGraph();
    graph->SetYAxisMax(1000.0, true, false);
    for (double slope : {0.0, 3.0, -50.0}) {
        GRealPoint start;
        GRealPoint end;
        graph->GetTangentLine(slope, GRealPoint(50.0, 500.0), &start, &end, false, false);
        EXPECT_NEAR(std::hypot(end.x - start.x, end.y - start.y), 0.75, 1e-12) << slope;
        if (slope == 0.0)
            EXPECT_DOUBLE_EQ(start.y, end.y);
    }
}

TEST(GraphExamineTest, TheExamineLineStepsByTheFarthestNextPoint) {
    GraphWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* x1 = world.AddColumn(set, L"X1", L"", {0, 1, 2});
    GColumn* y1 = world.AddColumn(set, L"Y1", L"", {0, 1, 2});
    GColumn* x2 = world.AddColumn(set, L"X2", L"", {0, 3, 6});
    GColumn* y2 = world.AddColumn(set, L"Y2", L"", {0, 1, 2});
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(x1->GetID(), true);
    graph->SetTraces({{x1->GetID(), y1->GetID()}, {x2->GetID(), y2->GetID()}}, true);
    graph->mShowPoints = true;
    graph->SetExaminePosition(GRealPoint(0.0, 0.0));
    ASSERT_EQ(graph->mExamineData.size(), 2u);
    EXPECT_DOUBLE_EQ(graph->GetNextExamineX(0.0, true), 3.0);
    // A graph without traces ignores a position.
    GUIGraph2D* empty = world.AddGraph();
    empty->SetExaminePosition(GRealPoint(7.0, 0.0));
    EXPECT_DOUBLE_EQ(empty->mExaminePoint.x, 0.0);
}

TEST(GraphExamineTest, ASelectionSendsItsRowsAsRunsPerColumn) {
    GraphWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* x = world.AddColumn(set, L"X", L"", {1, 2, 3, 9, 9, 4, 9});
    GColumn* y = world.AddColumn(set, L"Y", L"", {1, 1, 1, 1, 1, 1, 1});
    GColumn* y2 = world.AddColumn(set, L"Y2", L"", {1, NAN, 1, 1, 1, 1, 1});
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(x->GetID(), true);
    graph->SetTraces({{x->GetID(), y->GetID()}, {x->GetID(), y2->GetID()}}, true);

    graph->SetSelectionRect(GRect(5.0, 0.0, 1.0, 2.0), true);
    EXPECT_TRUE(graph->HasSelection());
    EXPECT_DOUBLE_EQ(graph->GetSelectionRect().left, 1.0);
    EXPECT_DOUBLE_EQ(graph->GetSelectionRect().right, 5.0);
    ASSERT_EQ(world.Page().App().fSelectedRows.size(), 1u);
    const SSelectedRows& rows = world.Page().App().fSelectedRows.back();
    EXPECT_TRUE(rows.m_AnyRows);
    // The base column keeps the runs of the first trace that listed it.
    ASSERT_EQ(rows.m_Columns.size(), 3u);
    EXPECT_EQ(rows.m_Columns[0].m_ColumnID, x->GetID());
    EXPECT_EQ(rows.m_Columns[0].m_Starts, (std::vector<uint32_t>{0, 5}));
    EXPECT_EQ(rows.m_Columns[0].m_Ends, (std::vector<uint32_t>{2, 5}));
    EXPECT_EQ(rows.m_Columns[2].m_ColumnID, y2->GetID());
    EXPECT_EQ(rows.m_Columns[2].m_Starts, (std::vector<uint32_t>{0, 2, 5}));

    // A vertical-only drag clears the tables' selection.
    graph->SetSelectionRect(GRect(3.0, 0.0, 3.0, 9.0), true);
    EXPECT_FALSE(graph->HasSelection());
    EXPECT_FALSE(world.Page().App().fSelectedRows.back().m_AnyRows);
    EXPECT_TRUE(world.Page().App().fSelectedRows.back().m_Columns.empty());
}

TEST(GraphExamineTest, AnalysesUseTheSelectionElseTheVisibleData) {
    GraphWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* x = world.AddColumn(set, L"X", L"", {2, 5, 8});
    GColumn* y = world.AddColumn(set, L"Y", L"", {1, 2, 3});
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(x->GetID(), true);
    graph->SetTraces({{x->GetID(), y->GetID()}}, true);
    graph->SetXAxisMin(0.0, false);
    graph->SetXAxisMax(10.0, false);
    EXPECT_EQ(graph->GetAnalysisRange(y->GetID()), std::make_pair(2.0, 8.0));
    graph->SetXAxisMin(4.0, false);
    graph->SetXAxisMax(6.0, false);
    EXPECT_EQ(graph->GetAnalysisRange(y->GetID()), std::make_pair(4.0, 6.0));
    graph->SetSelectionRect(GRect(7.0, 0.0, 3.0, 0.0), false);
    EXPECT_EQ(graph->GetAnalysisRange(y->GetID()), std::make_pair(3.0, 7.0));
    // Restore with no selection changes nothing; strike marks the rows in the selection.
    graph->StrikeThroughSelection(true);
    EXPECT_FALSE(x->IsPlottableRow(1));
    EXPECT_TRUE(x->IsPlottableRow(0));
}

TEST(GraphExamineTest, AnArrowheadFollowsARightAxisRescale) {
    GraphWorld world;
    GUIGraph2D* graph = world.AddGraph();
    graph->SetRightYAxis(true);
    world.LayOut(graph);
    auto* annotation = world.Page().Add<GUITextAnnotation>(GRect(1.0, 1.0, 2.0, 1.5));
    graph->AddSubordinateObject(annotation);
    auto* arrowhead = world.Page().Add<GUIArrowhead>(GRect(3.0, 3.0, 3.2, 3.2));
    annotation->AddSubordinateObject(arrowhead);
    graph->AddListener(arrowhead->GetID());
    arrowhead->m_RightYAxis = true;
    arrowhead->m_AnchorX = 50.0;
    arrowhead->m_AnchorY = 50.0;
    arrowhead->Replace();
    const GRealPoint before = arrowhead->GetXBounds().GetCenter();
    EXPECT_NEAR(before.y, graph->LocalToPagePoint(graph->DataPointToPagePoint({50.0, 50.0}, true)).y, 1e-9);

    graph->SetRightYAxisMax(200.0, true);
    const GRealPoint after = arrowhead->GetXBounds().GetCenter();
    EXPECT_GT(after.y, before.y); // 50 of 200 lies lower than 50 of 100
    EXPECT_NEAR(after.y, graph->LocalToPagePoint(graph->DataPointToPagePoint({50.0, 50.0}, true)).y, 1e-9);
    EXPECT_DOUBLE_EQ(arrowhead->m_AnchorY, 50.0);
    // The left axis' change leaves a right-axis anchor where it is on the page.
    graph->SetYAxisMax(500.0, true, false);
    EXPECT_NEAR(arrowhead->GetXBounds().GetCenter().y, after.y, 1e-9);

    // Dragged, it takes its new centre as its anchor.
    GRect moved = arrowhead->GetXBounds();
    const GRealPoint target = graph->LocalToPagePoint(graph->DataPointToPagePoint({25.0, 100.0}, true));
    moved.Offset(target.x - moved.GetCenter().x, target.y - moved.GetCenter().y);
    arrowhead->SetXBounds(moved);
    arrowhead->XBoundsChangedByMouse(moved, moved);
    EXPECT_NEAR(arrowhead->m_AnchorX, 25.0, 1e-9);
    EXPECT_NEAR(arrowhead->m_AnchorY, 100.0, 1e-9);
}

} // namespace
