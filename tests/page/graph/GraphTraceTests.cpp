// The 2-D graph's trace list: pairing traces with base columns across runs, the latest run drawn
// last, silent identical lists, drops on the drop targets, deleted columns and links checked again
// after an undo.
#include "graph/GraphTestSupport.h"

#include "core/GMessenger.h"
#include "data/GFunctionModel.h"
#include "page/GPageObjectFactory.h"

#include <gtest/gtest.h>

namespace {

using Pairs = std::vector<STraceIDPair>;

// Two runs with a time column in seconds each; the second run's position column and, in run 3, a
// time column in minutes only.
struct SRuns {
    explicit SRuns(GraphWorld& world) {
        run1 = world.AddDataSet(L"Run 1");
        time1 = world.AddColumn(run1, L"Time", L"s", Ramp(5));
        pos1 = world.AddColumn(run1, L"Position", L"m", Ramp(5, 1.0));
        run2 = world.AddDataSet(L"Run 2");
        time2 = world.AddColumn(run2, L"Time", L"s", Ramp(5));
        pos2 = world.AddColumn(run2, L"Position", L"m", Ramp(5, 2.0));
        run3 = world.AddDataSet(L"Run 3");
        minutes3 = world.AddColumn(run3, L"Time", L"min", Ramp(5));
        pos3 = world.AddColumn(run3, L"Position", L"m", Ramp(5, 3.0));
    }
    GDataSet* run1;
    GColumn* time1;
    GColumn* pos1;
    GDataSet* run2;
    GColumn* time2;
    GColumn* pos2;
    GDataSet* run3;
    GColumn* minutes3;
    GColumn* pos3;
};

TEST(GraphTraceTest, TracesPairWithTheBaseColumnOfTheirOwnRun) {
    GraphWorld world;
    SRuns r(world);
    auto* model = new GFunctionModel(r.run1);
    r.run1->InsertObject(model);

    GUIGraph2D* graph = world.AddGraph();
    // The first column of an empty graph brings its data set's base column.
    ASSERT_TRUE(graph->AddYColumn(r.pos1->GetID(), 0));
    EXPECT_EQ(graph->GetXColumnID(), r.time1->GetID());

    struct SCase {
        const char* what;
        uint32_t trace;
        bool added;
        uint32_t base; // of the new pair
    };
    const SCase cases[] = {
        {"same name with units in run 2", r.pos2->GetID(), true, r.time2->GetID()},
        {"run 3 has no Time (s)", r.pos3->GetID(), false, 0},
        {"a model takes the graph's base column", model->GetID(), true, r.time1->GetID()},
        {"already plotted: true, nothing added", r.pos1->GetID(), true, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Pairs before = graph->GetTraceIDPairs();
        EXPECT_EQ(graph->AddYColumn(c.trace, 0), c.added);
        const Pairs after = graph->GetTraceIDPairs();
        if (c.base == 0) {
            EXPECT_EQ(after, before);
            continue;
        }
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_EQ(after.back(), (STraceIDPair{c.base, c.trace}));
    }
}

TEST(GraphTraceTest, TheLatestRunIsDrawnLastAndIdenticalListsAreSilent) {
    GraphWorld world;
    GDataSet* latest = world.AddDataSet(L"Latest", true);
    GColumn* time = world.AddColumn(latest, L"Time", L"s", Ramp(3));
    GColumn* pos = world.AddColumn(latest, L"Position", L"m", Ramp(3));
    GDataSet* older = world.AddDataSet(L"Run 1");
    GColumn* oldTime = world.AddColumn(older, L"Time", L"s", Ramp(3));
    GColumn* oldPos = world.AddColumn(older, L"Position", L"m", Ramp(3));

    GUIGraph2D* graph = world.AddGraph();
    ASSERT_TRUE(graph->AddYColumn(pos->GetID(), 0));
    ASSERT_TRUE(graph->AddYColumn(oldPos->GetID(), 0));
    EXPECT_EQ(graph->GetTraceIDPairs(),
              (Pairs{{oldTime->GetID(), oldPos->GetID()}, {time->GetID(), pos->GetID()}}));

    AxisMessageListener listener;
    graph->AddListener(listener.GetID());
    graph->SetTraces(graph->GetTraceIDPairs(), true);
    EXPECT_EQ(listener.Count(kMsgGraphTracesChanged), 0);
    EXPECT_TRUE(graph->AddYColumn(pos->GetID(), 0));
    EXPECT_EQ(listener.Count(kMsgGraphTracesChanged), 0);
    Pairs reversed = graph->GetTraceIDPairs();
    std::swap(reversed[0], reversed[1]);
    graph->SetTraces(reversed, true);
    EXPECT_EQ(listener.Count(kMsgGraphTracesChanged), 1);
    // Registered: the graph listens to every column of its traces.
    for (GColumn* column : {time, pos, oldTime, oldPos})
        EXPECT_TRUE(column->IsListener(graph->GetID()));
}

TEST(GraphTraceTest, DropsOnTheDataAreaAndTheAxisTargets) {
    GraphWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* time = world.AddColumn(set, L"Time", L"s", Ramp(4));
    GColumn* pos = world.AddColumn(set, L"Position", L"m", Ramp(4, 0.0, 2.0));
    GColumn* vel = world.AddColumn(set, L"Velocity", L"m/s", Ramp(4, 0.0, 3.0));

    // A data set on the data area: its first column is the base, the others are plotted.
    GUIGraph2D* graph = world.AddGraph();
    EXPECT_TRUE(graph->XDragPerformDropInArea({{set->GetID()}}, L"GXE_Graph2DDataArea"));
    EXPECT_EQ(graph->GetXColumnID(), time->GetID());
    EXPECT_EQ(graph->GetYColumnIDs(false), (std::vector<uint32_t>{pos->GetID(), vel->GetID()}));
    EXPECT_EQ(world.Page().Host().fUndoSteps.size(), 1u);
    EXPECT_EQ(world.Page().Host().fUndoSteps[0].first, L"IDSX_DRAGANDDROP");

    // The same data set on the Y target plots all three against the base column.
    GUIGraph2D* second = world.AddGraph();
    second->SetXColumn(time->GetID(), true);
    EXPECT_TRUE(second->XDragPerformDropInArea({{set->GetID()}}, L"GXE_Graph2DYAxisDropTarget"));
    EXPECT_EQ(second->GetYColumnIDs(false),
              (std::vector<uint32_t>{time->GetID(), pos->GetID(), vel->GetID()}));

    // A right-axis column dropped on the left target moves; the right target answers false.
    EXPECT_FALSE(graph->XDragPerformDropInArea({{pos->GetID()}}, L"GXE_Graph2DRightYAxisDropTarget"));
    EXPECT_TRUE(graph->IsRightYAxisShown());
    EXPECT_TRUE(graph->IsRightYAxisColumn(pos->GetID()));
    EXPECT_FALSE(graph->XDragPerformDropInArea({{pos->GetID()}}, L"GXE_Graph2DYAxisDropTarget"));
    EXPECT_FALSE(graph->IsRightYAxisColumn(pos->GetID()));
    EXPECT_FALSE(graph->IsRightYAxisShown());
    EXPECT_TRUE(graph->IsColumnPlotted(pos->GetID()));
    EXPECT_EQ(graph->GetTraceIDPairs().size(), 2u);
    EXPECT_FALSE(graph->XDragPerformDropInArea({{pos->GetID()}}, L"GXE_Graph2DTitle"));
}

TEST(GraphTraceTest, DeletedColumnsLeaveTheListsAndTheBaseMovesOn) {
    GraphWorld world;
    SRuns r(world);
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(r.time1->GetID(), true);
    graph->SetTraces({{r.time1->GetID(), r.pos1->GetID()}, {r.time2->GetID(), r.pos2->GetID()}}, true);
    graph->AddRightYAxisColumn(r.pos2->GetID());
    graph->AddRightYAxisColumn(r.pos2->GetID());
    EXPECT_EQ(graph->GetRightYAxisColumnIDs().size(), 2u);

    // The right-axis column goes from both lists; with the last one the right axis hides.
    const uint32_t pos2 = r.pos2->GetID();
    DeleteDescendantByID(r.run2, pos2);
    EXPECT_FALSE(graph->IsColumnPlotted(pos2));
    EXPECT_TRUE(graph->GetRightYAxisColumnIDs().empty());
    EXPECT_FALSE(graph->IsRightYAxisShown());

    // The base column goes: the other base column of the list takes its place.
    graph->SetTraces({{r.time1->GetID(), r.pos1->GetID()}, {r.time2->GetID(), r.time2->GetID()}}, true);
    const uint32_t time1 = r.time1->GetID();
    DeleteDescendantByID(r.run1, time1);
    EXPECT_EQ(graph->GetXColumnID(), r.time2->GetID());
    for (const STraceIDPair& pair : graph->GetTraceIDPairs())
        EXPECT_NE(pair.m_BaseColumnID, time1);
}

TEST(GraphTraceTest, LinksCheckedAfterAnUndoPairEachTraceWithItsOwnRun) {
    GraphWorld world;
    SRuns r(world);
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(r.time1->GetID(), true);
    // As an undo leaves them: run 2's trace paired with run 1's base, a pair naming nothing, and a
    // column of run 3 whose run has no Time (s).
    graph->SetTraces({{r.time1->GetID(), r.pos1->GetID()},
                      {r.time1->GetID(), r.pos2->GetID()},
                      {r.time1->GetID(), 999999},
                      {r.time1->GetID(), r.pos3->GetID()}},
                     false);
    graph->ValidateLinks();
    EXPECT_EQ(graph->GetTraceIDPairs(),
              (Pairs{{r.time1->GetID(), r.pos1->GetID()}, {r.time2->GetID(), r.pos2->GetID()}}));
}

// A trace of a run without the base column's name is paired with the graph's base while that name is
// its run's alone. A new run that brings the name pairs the traces again once its step is done, as a
// read would: an undo of the next step then gives back the traces that step found.
TEST(GraphTraceTest, ANewColumnThatSharesTheBaseNamePairsTheTracesAgain) {
    GraphWorld world;
    GDataSet* run1 = world.AddDataSet(L"Run 1");
    GColumn* time1 = world.AddColumn(run1, L"Time", L"s", Ramp(5));
    GColumn* pos1 = world.AddColumn(run1, L"Position", L"m", Ramp(5, 1.0));
    GDataSet* prediction = world.AddDataSet(L"Prediction");
    GColumn* predicted = world.AddColumn(prediction, L"Position", L"m", Ramp(5, 2.0));
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(time1->GetID(), true);
    const Pairs both{{time1->GetID(), pos1->GetID()}, {time1->GetID(), predicted->GetID()}};
    graph->SetTraces(both, true);
    graph->ValidateLinks();
    ASSERT_EQ(graph->GetTraceIDPairs(), both);

    // A column of another name leaves them as they are.
    GDataSet* run2 = world.AddDataSet(L"Run 2");
    std::vector<uint32_t> added{world.AddColumn(run2, L"Temperature", L"°C", Ramp(5))->GetID()};
    graph->Message(kMsgGraphNewDataObjects, &added);
    DeliverAllPendingMessages();
    EXPECT_EQ(graph->GetTraceIDPairs(), both);

    added = {world.AddColumn(run2, L"Time", L"s", Ramp(5))->GetID()};
    graph->Message(kMsgGraphNewDataObjects, &added);
    DeliverAllPendingMessages();
    const Pairs paired = graph->GetTraceIDPairs();
    graph->ValidateLinks();
    EXPECT_EQ(paired, graph->GetTraceIDPairs());
    EXPECT_EQ(paired, (Pairs{{time1->GetID(), pos1->GetID()}}));
}

TEST(GraphTraceTest, ColumnQueriesOverBothLists) {
    GraphWorld world;
    GUIGraph2D* graph = world.AddGraph();
    graph->SetTraces({{1, 5}, {1, 6}, {2, 5}}, false);
    EXPECT_EQ(graph->GetTraceColumnIDs(), (std::vector<uint32_t>{1, 5, 6, 2}));
    EXPECT_EQ(graph->GetXColumnIDs(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(graph->FindOtherXColumn(1), 2u);
    EXPECT_EQ(graph->FindOtherXColumn(3), 1u);
    ObjectIDPair zero{0, 7};
    graph->ReplaceObjectID(&zero);
    EXPECT_EQ(graph->GetTraceColumnIDs(), (std::vector<uint32_t>{1, 5, 6, 2}));
    ObjectIDPair five{5, 9};
    graph->ReplaceObjectID(&five);
    EXPECT_EQ(graph->GetYColumnIDs(false), (std::vector<uint32_t>{9, 6}));
}

} // namespace

namespace {

TEST(GraphTraceTest, ClearAllFillsThePagesWhoseGraphsAllPlotNothing) {
    GraphWorld world;
    GDataSet* stored = world.AddDataSet(L"Run 1");
    world.AddColumn(stored, L"Time", L"s", Ramp(3));
    GDataSet* latest = world.AddDataSet(L"Latest", true);
    GColumn* time = world.AddColumn(latest, L"Time", L"s", Ramp(3));
    GColumn* pos = world.AddColumn(latest, L"Position", L"m", Ramp(3));
    GUIGraph2D* first = world.AddGraph();
    GUIGraph2D* last = world.AddGraph();
    GStdObject* document = world.Page().Page()->GetParent();

    FillEmptyGraphsOfPages(document);
    EXPECT_TRUE(first->IsEmpty());
    EXPECT_EQ(last->GetXColumnID(), time->GetID());
    EXPECT_EQ(last->GetTraceIDPairs(), (std::vector<STraceIDPair>{{time->GetID(), pos->GetID()}}));

    // A page with a graph that plots something is left alone.
    FillEmptyGraphsOfPages(document);
    EXPECT_TRUE(first->IsEmpty());
    EXPECT_EQ(last->GetTraceIDPairs().size(), 1u);
}

} // namespace
