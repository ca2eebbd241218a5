// Analyses started from a 2-D graph with the select-names dialog scripted, and what documents and
// users may feed a graph: IDs naming nothing or the wrong kind, non-finite and non-positive log
// limits, huge counts.
#include "graph/GraphTestSupport.h"

#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "data/SSelectNamesDlgOptions.h"
#include "page/analysis/GUIHelperData.h"
#include "page/analysis/GUIHelperDataCurveFit.h"

#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <sstream>

namespace {

TEST(GraphAnalysisTest, OneColumnGetsItsBoxUnaskedAndTheLatestRunIsPreselected) {
    GraphWorld world;
    GDataSet* older = world.AddDataSet(L"Run 1");
    GColumn* x1 = world.AddColumn(older, L"Time", L"s", Ramp(5));
    GColumn* y1 = world.AddColumn(older, L"Position", L"m", Ramp(5, 1.0));
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(x1->GetID(), true);
    graph->AddYColumn(y1->GetID(), 0);
    EXPECT_TRUE(graph->IsEnabledForMessage(kMsgGraphIntegral));
    EXPECT_FALSE(graph->IsEnabledForMessage(kMsgGraphInterpCalc));

    std::vector<std::string> dialogs;
    std::vector<SSelectNamesDlgOptions> offered;
    // Confirms the request without touching it, so whatever the graph pre-selected is what gets
    // analysed. The copies are kept for the checks on what was offered.
    StScriptDialogs script([&](const std::string& dialog, std::any record) {
        dialogs.push_back(dialog);
        auto* request = std::any_cast<SSelectNamesDlgOptions*>(record);
        offered.push_back(*request);
        return true; // confirmed as pre-selected
    });
    graph->Message(kMsgGraphIntegral, nullptr);
    EXPECT_TRUE(dialogs.empty());
    std::vector<GUIObject*> boxes = graph->GetSubordinateObjects(kTypePageHelperDataIntegral);
    ASSERT_EQ(boxes.size(), 1u);
    auto* integral = dynamic_cast<GUIHelperData*>(boxes[0]);
    ASSERT_NE(integral, nullptr);
    EXPECT_EQ(integral->GetColumnID(), y1->GetID());
    // 0 to 4 is the full extent of the five Time values, as no selection was made.
    EXPECT_DOUBLE_EQ(integral->GetRangeFrom(), 0.0);
    EXPECT_DOUBLE_EQ(integral->GetRangeTo(), 4.0);
    // The first box is placed 1.5 in from the graph's left and top edges. The second one further
    // down is expected at 2.25 from the left, one step of 0.75 more.
    EXPECT_DOUBLE_EQ(integral->GetXBounds().left - graph->GetXBounds().left, 1.5);
    EXPECT_DOUBLE_EQ(integral->GetXBounds().top - graph->GetXBounds().top, 1.5);

    // With a second column in the latest run, the dialog offers both with that one chosen.
    GDataSet* latest = world.AddDataSet(L"Latest", true);
    world.AddColumn(latest, L"Time", L"s", Ramp(5));
    GColumn* y2 = world.AddColumn(latest, L"Position", L"m", Ramp(5, 2.0));
    graph->AddYColumn(y2->GetID(), 0);
    graph->Message(kMsgGraphStatistics, nullptr);
    ASSERT_EQ(dialogs, std::vector<std::string>{"OSSelectNamesDialog"});
    EXPECT_EQ(offered[0].m_names.size(), 2u);
    // The names follow the order in which the columns were plotted, so index 1 is y2 from the
    // latest run. The box made next must use that column.
    EXPECT_EQ(offered[0].m_chosen, std::vector<int32_t>{1});
    EXPECT_EQ(offered[0].m_helpTopic, 28u);
    EXPECT_FALSE(offered[0].m_bSingleChoice);
    boxes = graph->GetSubordinateObjects(kTypePageHelperDataStatistics);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(dynamic_cast<GUIHelperData*>(boxes[0])->GetColumnID(), y2->GetID());
    // The second box takes the next free place of the cascade.
    EXPECT_DOUBLE_EQ(boxes[0]->GetXBounds().left - graph->GetXBounds().left, 2.25);

    // A linear fit box starts as a linear fit.
    graph->Message(kMsgGraphLinearFit, nullptr);
    boxes = graph->GetSubordinateObjects(kTypePageHelperDataCurveFit);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(dynamic_cast<GUIHelperDataCurveFit*>(boxes[0])->IsLinearFit());

    // Peak integration has no dialog here: it changes nothing and records no undo step.
    const size_t children = world.Page().Page()->GetChildCount();
    // Cleared because the statistics and fit requests also went through the script; the count
    // below is meant for peak integration alone.
    dialogs.clear();
    EXPECT_EQ(graph->Message(kMsgGraphPeakIntegration, nullptr), 0);
    EXPECT_EQ(world.Page().Page()->GetChildCount(), children);
    EXPECT_TRUE(world.Page().Host().fUndoSteps.empty());
    EXPECT_EQ(dialogs.size(), 1u); // the column was chosen first

    // Cancelled: nothing is made.
    StScriptDialogs cancel([](const std::string&, std::any) { return false; });
    // The cancelling script takes over while the first one still exists. The single box counted
    // afterwards is the one made at the start of the test.
    graph->Message(kMsgGraphIntegral, nullptr);
    EXPECT_EQ(graph->GetSubordinateObjects(kTypePageHelperDataIntegral).size(), 1u);
}

// Wraps the given tags in a page with one graph whose ID is 990001. A case can thus also name the
// graph itself as one of its own columns.
std::wstring GraphElement(const std::wstring& inner) {
    return L"<Page>\n<PageGraphCartesian>\n<ID>990001 </ID>\n<Bounds>0.5 0.5 6.5 4.5 </Bounds>\n" + inner +
           L"</PageGraphCartesian>\n</Page>\n";
}

// Reads the page text into the world's page and returns the first 2-D graph found there, or null
// if none was made; the caller has to check.
GUIGraph2D* ReadGraph(GraphWorld& world, const std::wstring& text) {
    std::wistringstream in(text);
    GFileIO reader(in);
    // The remapping is kept outside the reader, so entries from an earlier read are dropped before
    // this one starts.
    ClearObjectIDRemapping();
    EXPECT_EQ(reader.GetNextTag(), kTagPage);
    GPage* page = world.Page().Page();
    page->ReadFromFile(reader);
    // Done once the whole page has been read, when the objects that the IDs may refer to have been
    // created.
    ApplyObjectIDRemapping();
    for (GStdObject* child : page->GetChildList())
        if (auto* graph = dynamic_cast<GUIGraph2D*>(child))
            return graph;
    return nullptr;
}

// Everything a graph does with what it read: layout, autoscale, zoom, examine, selection, drawing.
void Exercise(GraphWorld& world, GUIGraph2D* graph) {
    // This function checks nothing itself; a case passes when each call returns. Layout comes
    // first because the later steps work on the graph's placed axes, and drawing comes last so
    // that it meets the zoomed, examined and struck-through state.
    world.LayOut(graph);
    graph->ValidateLinks();
    graph->Autoscale(5);
    graph->Autoscale(6);
    graph->ZoomIn(true, true, true);
    graph->ZoomOut();
    // Switched on so that the examine and tangent code takes part in the steps below and in the
    // drawing.
    graph->mShowPoints = true;
    graph->mShowTangent = true;
    graph->SetExaminePosition(GRealPoint(1.0, 1.0));
    graph->NudgeExamine(true);
    graph->SetSelectionRect(GRect(0.0, 0.0, 2.0, 2.0), true);
    graph->StrikeThroughSelection(true);
    graph->GetJAWSText();
    GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
    graph->XDraw(context);
}

TEST(GraphAnalysisTest, DocumentsNamingNothingTheWrongKindOrHugeCountsAreSafe) {
    struct SCase {
        const char* what;
        std::wstring inner;
    };
    // In the trace pair tag the first number is the count of pairs and the IDs follow. "2 777777
    // 888888 0 0" holds two pairs, while "4000000000 1 2" announces far more than the single pair
    // it contains.
    const SCase cases[] = {
        {"IDs naming nothing", L"<GraphPlotBaseColumnID>777777 </GraphPlotBaseColumnID>\n"
                               L"<GraphPlotTraceIDPairs>2 777777 888888 0 0 </GraphPlotTraceIDPairs>\n"},
        {"IDs of the wrong kind (the application, the document, the data world)",
         L"<GraphPlotBaseColumnID>5 </GraphPlotBaseColumnID>\n"
         L"<GraphPlotTraceIDPairs>2 5 2 6 990001 </GraphPlotTraceIDPairs>\n"},
        {"huge counts", L"<GraphPlotTraceIDPairs>4000000000 1 2 </GraphPlotTraceIDPairs>\n"
                        L"<GraphPlotDoubleYAxis>1</GraphPlotDoubleYAxis>\n"
                        L"<GraphPlotDoubleTraceIDs>2147483647 3 </GraphPlotDoubleTraceIDs>\n"},
        {"non-finite limits",
         L"<GraphPlotXMin>nan</GraphPlotXMin>\n<GraphPlotXMax>inf</GraphPlotXMax>\n"
         L"<GraphPlotYMin>-inf</GraphPlotYMin>\n<GraphPlotYAutoscaleHint>nan</GraphPlotYAutoscaleHint>\n"
         L"<GraphPlotXTicksRotatedAngle>inf</GraphPlotXTicksRotatedAngle>\n"},
        {"log limits not above zero",
         L"<LogXAxis>1</LogXAxis>\n<LogYAxis>1</LogYAxis>\n<GraphPlotXMin>-5</GraphPlotXMin>\n"
         L"<GraphPlotXMax>0</GraphPlotXMax>\n<GraphPlotYMin>0</GraphPlotYMin>\n"},
        {"modes outside the table", L"<GraphPlotXAutoscale>-7</GraphPlotXAutoscale>\n"
                                    L"<GraphPlotYAutoscale>99</GraphPlotYAutoscale>\n"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a world of its own, since the documents all use the same graph ID.
        GraphWorld world;
        GDataSet* set = world.AddDataSet(L"Run 1");
        world.AddColumn(set, L"X", L"", {-1, 0, 1, 2});
        // Negative, zero and very large values together, so that scaling and log axes meet their
        // extremes.
        world.AddColumn(set, L"Y", L"", {-3, 0, 3, 1e300});
        GUIGraph2D* graph = ReadGraph(world, GraphElement(c.inner));
        ASSERT_NE(graph, nullptr);
        // No case holds more than two pairs, so a larger list would mean that the announced count
        // was taken at its word.
        EXPECT_LE(graph->GetTraceIDPairs().size(), 2u);
        EXPECT_FALSE(std::isnan(graph->mXAxis.m_Min));
        EXPECT_FALSE(std::isnan(graph->mYAutoscaleHint));
        // The rotation angle must be finite, a stricter check than for the X minimum and the hint
        // above, which must only not be NaN.
        EXPECT_TRUE(std::isfinite(graph->mXAxis.m_TicksRotatedAngle));
        Exercise(world, graph);
    }
}

TEST(GraphAnalysisTest, UserLimitsAndLogAxesOverDataWithZerosAndNegatives) {
    GraphWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    // On two log axes only the rows (1, 3) and (2, 1e300) are positive in both columns. The last
    // row pairs a NaN in X with an ordinary 5 in Y.
    GColumn* x = world.AddColumn(set, L"X", L"", {-1, 0, 1, 2, NAN});
    GColumn* y = world.AddColumn(set, L"Y", L"", {-3, 0, 3, 1e300, 5});
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(x->GetID(), true);
    graph->AddYColumn(y->GetID(), 0);
    graph->SetXLog(true);
    graph->SetYLog(true);
    Exercise(world, graph);
    graph->SetXAxisMin(std::numeric_limits<double>::infinity(), false);
    // An infinite limit is not refused but brought down to 1e99.
    EXPECT_DOUBLE_EQ(graph->mXAxis.m_Min, 1e99);
    // Sets the state of a user editing the X minimum in place. The modes come before
    // BeginLocalEdit, and the edit is then ended with text that is not a number before the graph
    // is exercised again.
    graph->mDragMode = 1;
    graph->mXAxis.m_MouseMode = GAxis::kModeEditMin;
    graph->BeginLocalEdit(std::wstring());
    graph->mXAxis.m_Edit.OSSetText(L"not a number");
    graph->EndLocalEdit(true);
    Exercise(world, graph);
}

} // namespace
