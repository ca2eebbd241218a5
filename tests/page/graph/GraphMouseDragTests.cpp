// Drags on the 2-D graph (axes, analysis-box range edges, prediction sketches) and the moves of the
// examine position (hover, arrow keys).
#include "graph/GraphTestSupport.h"

#include "TestSupport.h"

#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXMouseEvent.h"

#include <gtest/gtest.h>

namespace {

struct DragWorld {
    DragWorld() {
        run = world.AddDataSet(L"Run 1", true);
        time = world.AddColumn(run, L"Time", L"s", {0.0, 2.0, 5.0, 9.0});
        position = world.AddColumn(run, L"Position", L"m", {1.0, 3.0, 4.0, 8.0});
        graph = world.AddGraph();
        graph->SetXColumn(time->GetID(), true);
        graph->AddYColumn(position->GetID(), time->GetID());
        graph->SetXAxisMin(0.0, true);
        graph->SetXAxisMax(10.0, true);
        graph->SetYAxisMin(0.0, true, true);
        graph->SetYAxisMax(10.0, true, true);
        world.LayOut(graph);
    }
    // The page point of a data point (left axis).
    GRealPoint PageAt(double x, double y) const {
        return graph->LocalToPagePoint(graph->DataPointToPagePoint(GRealPoint(x, y), false));
    }
    GXMouseEvent Press(const GRealPoint& page, const wchar_t* area) const {
        GXMouseEvent event;
        event.point = page;
        event.areaName = area;
        return event;
    }
    GraphWorld world;
    GDataSet* run = nullptr;
    GColumn* time = nullptr;
    GColumn* position = nullptr;
    GUIGraphCartesian* graph = nullptr;
};

TEST(GraphDragTest, AnAxisDragRecordsOneUndoStepOnItsFirstMove) {
    DragWorld w;
    const GRect axis = w.graph->mXAxis.GetAreaRect(kAreaAxisScrollMiddle);
    const GRealPoint grab = w.graph->LocalToPagePoint(axis.GetCenter());
    GXMouseEvent press = w.Press(grab, L"");
    w.graph->XMouseDown(press);
    ASSERT_EQ(w.graph->mDragMode, 1);
    w.graph->mZoomStack.push_back({});
    GRealPoint last = grab;
    for (int step = 1; step <= 3; ++step) {
        GRealPoint now(grab.x - 0.2 * step, grab.y);
        GXMouseEvent move = w.Press(now, L"");
        EXPECT_EQ(w.graph->XMouseMoveWhileDown(move, now, last, step == 1), 9);
        last = now;
    }
    EXPECT_EQ(w.world.Page().Host().fUndoSteps.size(), 1u);
    EXPECT_GT(w.graph->mXAxis.m_Min, 0.0) << "the axis scrolled";
    EXPECT_TRUE(w.graph->mZoomStack.empty());
}

// Each edge of a box's range follows the pointer's x, clamped to the X axis; a left edge dragged past
// the right one is applied as it stands.
TEST(GraphDragTest, ARangeEdgeFollowsThePointerWithinTheAxis) {
    struct Case {
        const char* name;
        bool startEdge;
        double pointerX;
        double from, to;
    };
    const Case cases[] = {
        {"right edge inside", false, 6.0, 2.0, 6.0},
        {"right edge past the axis end", false, 14.0, 2.0, 10.0},
        {"left edge past the axis start", true, -3.0, 0.0, 8.0},
        {"left edge past the right edge", true, 9.0, 9.0, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragWorld w;
        auto* box = new GUIHelperDataStatistics(w.world.Page().Page());
        w.world.Page().Page()->InsertObject(box);
        box->SetRangeAndTrace(2.0, 8.0, w.position->GetID());
        w.graph->AddHelperDataObjectWithOffset(box, w.position->GetID());
        w.graph->mRangeHandles = {{c.startEdge, GRect(), box->GetID()}};
        w.graph->mDragMode = 5;
        w.graph->mDragHandleIndex = 0;
        w.graph->mMouseDownPoint = GRealPoint(c.startEdge ? 8.0 : 2.0, 1.0);
        const GRealPoint now = w.PageAt(c.pointerX, 5.0);
        w.graph->XMouseMoveWhileDown(w.Press(now, L""), now, GRealPoint(), false);
        EXPECT_NEAR(box->GetRangeFrom(), c.from, 1e-9);
        EXPECT_NEAR(box->GetRangeTo(), c.to, 1e-9);
        EXPECT_TRUE(w.graph->mHasSelection);
    }
}

// A sketch in prediction mode starts at the press point and appends the pointer's data point while it
// is inside the data area, nothing outside it, and nothing for a move that did not move.
TEST(GraphDragTest, APredictionSketchAppendsOnlyInsideTheDataArea) {
    DragWorld w;
    GPage* page = w.world.Page().Page();
    page->Message(kMsgPagePredictOn, nullptr);
    const int32_t mode = w.graph->mXAutoscaleMode;
    const GRealPoint start = w.PageAt(1.0, 1.0);
    w.graph->XMouseDown(w.Press(start, L"GXE_Graph2DDataArea"));
    ASSERT_EQ(w.graph->mDragMode, 6);
    GColumn* prediction = GetGraphColumn(w.graph->mPredictionColumn);
    ASSERT_NE(prediction, nullptr);
    GColumn* x = GetGraphColumn(w.graph->GetXColumnForY(w.graph->mPredictionColumn));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(w.graph->mXAutoscaleMode, 2);

    const GRealPoint inside = w.PageAt(3.0, 4.0);
    const GRealPoint outside = w.graph->LocalToPagePoint(GRealPoint(-1.0, -1.0));
    w.graph->XMouseMoveWhileDown(w.Press(inside, L""), inside, start, true);
    w.graph->XMouseMoveWhileDown(w.Press(inside, L""), inside, inside, false); // no move
    w.graph->XMouseMoveWhileDown(w.Press(outside, L""), outside, inside, false);
    // The press point, then the one move that moved inside.
    ASSERT_EQ(prediction->GetNumRows(), 2u);
    const struct {
        uint32_t row;
        double x, y;
    } points[] = {{0, 1.0, 1.0}, {1, 3.0, 4.0}};
    for (const auto& p : points) {
        double value = 0.0;
        ASSERT_TRUE(x->GetValue(p.row, value, true));
        EXPECT_NEAR(value, p.x, 1e-9) << p.row;
        ASSERT_TRUE(prediction->GetValue(p.row, value, true));
        EXPECT_NEAR(value, p.y, 1e-9) << p.row;
    }

    w.graph->XMouseUp(w.Press(inside, L""), inside, inside);
    EXPECT_FALSE(page->GetPredictMode());
    EXPECT_EQ(w.graph->mXAutoscaleMode, mode);
}

// A nudge with interpolation moves one device unit's page length whatever the scale; without it the
// examine line lands on the next point and stays on the last.
TEST(GraphDragTest, NudgesMoveByADeviceUnitOrToTheNextPoint) {
    DragWorld w;
    w.graph->NudgeExamine(true);
    EXPECT_DOUBLE_EQ(w.graph->mExaminePoint.x, 0.0) << "examine off: nothing";

    w.graph->Message(kMsgGraphExamineOn, nullptr);
    w.graph->mExaminePoint = GRealPoint(0.0, 0.0);
    w.graph->CalculateExamineData(0.0);
    std::vector<double> xs;
    for (int i = 0; i < 4; ++i) {
        w.graph->NudgeExamine(true);
        xs.push_back(w.graph->mExaminePoint.x);
    }
    EXPECT_EQ(xs, (std::vector<double>{2.0, 5.0, 9.0, 9.0}));

    const double unit = OSDeviceLengthToWorld(w.world.Page().Page()->GetDrawingContext(), 1.0);
    ASSERT_GT(unit, 0.0);
    w.graph->mInterpolate = true;
    for (double max : {10.0, 1000.0}) {
        w.graph->SetXAxisMax(max, false);
        const double before = w.graph->mExaminePoint.x;
        w.graph->NudgeExamine(false);
        EXPECT_NEAR(w.graph->mExaminePoint.x, before - unit, 1e-12);
    }
}

// Hovering moves the examine line inside the data area; the same point again does nothing.
TEST(GraphDragTest, HoveringMovesTheExamineLineOnce) {
    DragWorld w;
    w.graph->Message(kMsgGraphExamineOn, nullptr);
    auto& app = w.world.Page().App();
    const GRealPoint at = w.PageAt(5.0, 2.0);
    w.graph->XMouseMoved(at);
    EXPECT_NEAR(w.graph->mExaminePoint.x, 5.0, 1e-9);
    const int sent = app.Count(kMsgGraphExamineMoved);
    EXPECT_EQ(sent, 1);
    w.graph->mExaminePoint = GRealPoint(1.0, 1.0);
    w.graph->XMouseMoved(at);
    EXPECT_DOUBLE_EQ(w.graph->mExaminePoint.x, 1.0);
    EXPECT_EQ(app.Count(kMsgGraphExamineMoved), sent);
}

} // namespace

namespace {

// A stand-in for the page's data table: it answers its selected rows as text.
class SelectedRowsTable : public PlainObject {
public:
    explicit SelectedRowsTable(GStdObject* parent) : PlainObject(parent, kTypePageTable) {}
    std::wstring GetSelectedTabText() override { return L"1\t3\n2\t5"; }
};

TEST(GraphDragTest, ASelectionCopiesTheRowsThePagesTableShows) {
    DragWorld w;
    EXPECT_TRUE(w.graph->GetSelectedTabText().empty()) << "no table";
    w.world.Page().Add<SelectedRowsTable>(GRect(6.6, 0.5, 7.9, 3.0));
    EXPECT_TRUE(w.graph->GetSelectedTabText().empty()) << "no selection";
    w.graph->SetSelectionRect(GRect(1.0, 0.0, 3.0, 0.0), false);
    w.graph->mHasSelection = true;
    EXPECT_EQ(w.graph->GetSelectedTabText(), L"1\t3\n2\t5");
}

} // namespace
