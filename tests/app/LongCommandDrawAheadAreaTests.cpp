// What a graph's window draws of a million rows without reading them on the GUI thread: the shaded
// area of an integral over a long range once the range moves or the graph zooms (its points gathered
// on a worker ahead of the draw, with its progress, the draws meanwhile showing the area gathered
// last), and the bars of a spectrum's graph read back from an undo step, whose first draw leaves the
// bars' width to the work ahead as it leaves the bars. The window's picture after that work is the
// one a draw that works it all out at once gives.
#include "LongCommandDrawAhead.h"

#include <gtest/gtest.h>

namespace {

// A change of the graph that its integral's area must be gathered anew for.
struct SAreaChangeRow {
    const char* name;
    void (*change)(GUIGraph2D& graph);
};

// The integral's range handle dragged on, as the mouse leaves it.
void MoveTheRange(GUIGraph2D& graph) {
    for (GUIObject* object : graph.GetSubordinateObjects(kTypePageHelperDataIntegral))
        if (auto* box = dynamic_cast<GUIHelperData*>(object))
            box->SetRangeAndTrace(200.0, 800.0, box->GetColumnID());
}

const SAreaChangeRow kAreaChanges[] = {
    {"RangeMoved", MoveTheRange},
    {"ZoomIn", [](GUIGraph2D& graph) { graph.Message(kMsgGraphZoomIn, nullptr); }},
};

class LongIntegralAreaChange : public LongCommandLaw, public testing::WithParamInterface<SAreaChangeRow> {};

TEST_P(LongIntegralAreaChange, GathersTheAreaAheadOfTheWindowsDraw) {
    const SAreaChangeRow& row = GetParam();
    AddGraph();
    auto views = std::make_unique<StWindowContextViews>();
    Graph()->SetSelected(true);
    Graph()->SetSelectionRect(GRect(100.0, 10.0, 900.0, -10.0), true);
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        GMenuDispatcher().Dispatch(L"Intg");
        DeliverAllPendingMessages();
        DrawnOnScreen(*Graph());
        DeliverAllPendingMessages();
    }
    ASSERT_EQ(ObjectsOfType(kTypePageHelperDataIntegral).size(), 1u);
    {
        // The box's own numbers worked out first, as the change asks.
        CancellingHost host(0);
        row.change(*Graph());
        DeliverAllPendingMessages();
    }
    std::string drawn;
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        const GLongWorkRows::StSlowerForTesting slower(kSlowerForCancelMS);
        StMainLoopClock clock;
        DrawnOnScreen(*Graph());
        EXPECT_EQ(host.fWindows, 0) << row.name << ": the window's draw runs no work of its own";
        DeliverAllPendingMessages();
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << row.name;
        EXPECT_EQ(host.ShownSaying(GetStringByKey(L"IDSX_LONG_WORK_INTEGRAL")), 1)
            << row.name << ": the area's points are gathered on a worker, with their progress";
        Graph()->SetCachedBitmapStale();
        drawn = DrawnOnScreen(*Graph());
        EXPECT_TRUE(boxes.Requests().empty()) << row.name;
    }
    // Off the window, the same graph gathers its area at once.
    views.reset();
    Graph()->mTraceCache.DeleteAllCaches();
    Graph()->SetCachedBitmapStale();
    EXPECT_TRUE(drawn == DrawnOnScreen(*Graph())) << row.name;
}

// A Cancel of the gathering leaves the window live: the draws at that range show no area and ask for
// no more work until the range changes again.
TEST_F(LongIntegralAreaChange, ACancelOfItsGatheringAsksNoMoreAtThatRange) {
    AddGraph();
    const StWindowContextViews views;
    Graph()->SetSelected(true);
    Graph()->SetSelectionRect(GRect(100.0, 10.0, 900.0, -10.0), true);
    {
        CancellingHost host(0);
        GMenuDispatcher().Dispatch(L"Intg");
        DeliverAllPendingMessages();
    }
    const GLongWorkRows::StSlowerForTesting slower(kSlowerForCancelMS);
    {
        StCancellingDrawingWork host(L"IDSX_LONG_WORK_INTEGRAL");
        StScriptMessageBoxes boxes;
        DrawnOnScreen(*Graph());
        const GLongWork::StCancellationScope around;
        DeliverAllPendingMessages();
        EXPECT_FALSE(around.WasCancelled()) << "a Cancel of the drawing cancels the command around it";
        EXPECT_TRUE(host.fPressed);
        EXPECT_TRUE(boxes.Requests().empty());
    }
    CancellingHost host(0);
    DrawnOnScreen(*Graph());
    DeliverAllPendingMessages();
    EXPECT_EQ(host.fWindows, 0) << "no more work at the range cancelled";
    MoveTheRange(*Graph());
    DeliverAllPendingMessages();
    const int32_t before = host.ShownSaying(GetStringByKey(L"IDSX_LONG_WORK_INTEGRAL"));
    Graph()->SetCachedBitmapStale();
    DrawnOnScreen(*Graph());
    DeliverAllPendingMessages();
    EXPECT_EQ(host.ShownSaying(GetStringByKey(L"IDSX_LONG_WORK_INTEGRAL")), before + 1)
        << "a new range is gathered again";
}

INSTANTIATE_TEST_SUITE_P(Changes, LongIntegralAreaChange, testing::ValuesIn(kAreaChanges),
                         [](const testing::TestParamInfo<SAreaChangeRow>& info) { return info.param.name; });

// The spectrum's graph read back from an undo step, its outputs worked out anew, drawn by the window
// before the messages that follow come (as an expose does): its first draw reads nothing of the
// spectrum's rows, the bars' width included, and leaves them to its work ahead.
TEST_F(LongIntegralAreaChange, ASpectrumReadBackFromAnUndoReadsItsBarWidthAhead) {
    const SLongDriver& insert = Drivers().at(L"FFTG");
    insert.prepare(*this);
    const StWindowContextViews views;
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        insert.give(*this);
        DeliverAllPendingMessages();
    }
    ASSERT_EQ(ObjectsOfType(kTypePageGraphFFT).size(), 1u);
    DrawnOnScreen(*ObjectsOfType(kTypePageGraphFFT)[0]);
    DeliverAllPendingMessages();
    app.application.RecordComboUndo(L"Step", false, false);
    app.application.DoAppUndo();
    ASSERT_EQ(ObjectsOfType(kTypePageGraphFFT).size(), 1u);
    auto* graph = dynamic_cast<GUIGraph2D*>(ObjectsOfType(kTypePageGraphFFT)[0]);
    ASSERT_NE(graph, nullptr);
    // The spectrum's outputs worked out anew, as the undo's messages do.
    graph->NoteColumnChange();
    const size_t reads = graph->fBarWidthReads;
    CancellingHost host(0);
    DrawnOnScreen(*graph);
    EXPECT_EQ(graph->fBarWidthReads, reads) << "the window's draw reads the bars' width itself";
    DeliverAllPendingMessages();
    EXPECT_GT(graph->fBarWidthReads, reads) << "the work ahead reads it";
    graph->SetCachedBitmapStale();
    const std::string drawn = DrawnOnScreen(*graph);
    EXPECT_FALSE(drawn.empty());
}

} // namespace
