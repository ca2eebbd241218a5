// A graph's examine, tangent and analyses over rows with holes and out of order: texts in a number
// column passed over as blanks are, the examine readout before any position, the sampling step a sine
// is checked against after a sort, and a sort while a range is shown.
#include "analysis/FitFixtureSupport.h"
#include "graph/GraphTestSupport.h"
#include "table/TableTestSupport.h"

#include "TestSupport.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GFunctionModel.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/analysis/SCurveFitDlgRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <vector>

namespace {

// X 1 to 12, Y 2x + 1 with blanks at x = 3, 11 and 12 and the texts "n/a" at x = 5 and "3.191 m" at 7.
struct HoledWorld {
    HoledWorld() {
        GDataSet* set = world.AddDataSet(L"Run 1");
        std::vector<double> ys;
        for (int i = 1; i <= 12; ++i)
            ys.push_back(i == 3 || i >= 11 ? std::nan("") : 2.0 * i + 1.0);
        x = world.AddColumn(set, L"X", L"", Ramp(12, 1.0));
        y = world.AddColumn(set, L"Y", L"", ys);
        y->SetCellFromText(4, L"n/a");
        y->SetCellFromText(6, L"3.191 m");
        graph = world.AddGraph();
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        world.LayOut(graph);
    }
    GUIHelperPointsTangent* Readout() {
        for (GUIObject* object : world.Page().Page()->GetUIObjectList())
            if (auto* box = dynamic_cast<GUIHelperPointsTangent*>(object))
                return box;
        return nullptr;
    }
    GraphWorld world;
    GColumn* x = nullptr;
    GColumn* y = nullptr;
    GUIGraphCartesian* graph = nullptr;
};

std::string Lines(const GUIHelper& box) {
    std::string text;
    for (const std::wstring& line : box.mContentLines)
        text += WideToUTF8String(line) + "\n";
    return text;
}

TEST(GraphHolesTest, ExamineAndTangentPassOverTextCellsAsOverBlanks) {
    HoledWorld w;
    ASSERT_TRUE(w.y->IsTextCell(4));
    ASSERT_TRUE(w.y->IsTextCell(6));
    ASSERT_FALSE(w.y->IsTextColumn());
    w.graph->DoAnalysisCommand(kMsgGraphExamineOn);
    w.graph->DoAnalysisCommand(kMsgGraphTangentOn);
    // At a text, or a blank, the examine takes the nearest row with a point: never the row's number
    // as a value, nor a point off the trace.
    const struct {
        double at;
        std::vector<double> allowed; // the x of the nearest rows with a point
    } cases[] = {{5.0, {4.0, 6.0}}, {7.0, {6.0, 8.0}}, {3.0, {2.0, 4.0}}, {5.2, {6.0}}, {11.6, {10.0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        w.graph->MoveExamineTo(GRealPoint(c.at, 0.0));
        ASSERT_EQ(w.graph->mExamineData.size(), 1u);
        const SExaminePoint& at = w.graph->mExamineData[0];
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), at.m_x), c.allowed.end()) << at.m_x;
        EXPECT_EQ(at.y, 2.0 * at.m_x + 1.0);
        EXPECT_EQ(at.m_Row, static_cast<int32_t>(at.m_x) - 1);
        // The tangent stands at the point examined.
        ASSERT_EQ(w.graph->mTangentData.size(), 1u);
        EXPECT_EQ(w.graph->mTangentData[0].x, at.m_x);
        EXPECT_EQ(w.graph->mTangentData[0].y, at.y);
        GUIHelperPointsTangent* box = w.Readout();
        ASSERT_NE(box, nullptr);
        const std::string lines = Lines(*box);
        EXPECT_NE(lines.find(std::to_string(static_cast<int>(at.y))), std::string::npos) << lines;
    }
    // Stepping from x = 4 goes to 6 and back, passing over the text at 5.
    w.graph->MoveExamineTo(GRealPoint(4.0, 0.0));
    w.graph->NudgeExamine(true);
    ASSERT_EQ(w.graph->mExamineData.size(), 1u);
    EXPECT_EQ(w.graph->mExamineData[0].m_x, 6.0);
    w.graph->NudgeExamine(false);
    EXPECT_EQ(w.graph->mExamineData[0].m_x, 4.0);
}

TEST(GraphHolesTest, ExamineTurnedOnBeforeAnyPositionShowsNoValue) {
    HoledWorld w;
    w.graph->DoAnalysisCommand(kMsgGraphExamineOn);
    GUIHelperPointsTangent* box = w.Readout();
    ASSERT_NE(box, nullptr);
    const std::string lines = Lines(*box);
    EXPECT_EQ(lines.find(": 0"), std::string::npos) << lines;
    EXPECT_NE(lines.find(WideToUTF8String(GetStringByKey(L"IDSX_NO_VALUE"))), std::string::npos) << lines;
}

// The curve-fit command on 3 Hz sampled at 1000 Hz, the rows as they stand and sorted by another
// column: the sine is checked against the sampling step of x, not the step between the first rows.
TEST(GraphHolesTest, TheSineIsCheckedAgainstTheSamplingOfXWhateverTheRowsOrder) {
    const struct {
        const char* what;
        bool sorted;
    } orders[] = {{"in time order", false}, {"sorted by the values", true}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.what);
        GraphWorld world;
        GDataSet* set = world.AddDataSet(L"Run 1");
        std::vector<std::pair<double, double>> rows;
        for (int i = 0; i < 1000; ++i)
            rows.emplace_back(i / 1000.0, std::sin(2 * M_PI * 3.0 * i / 1000.0));
        if (order.sorted)
            std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.second > b.second; });
        std::vector<double> xs, ys;
        for (const auto& [t, v] : rows) {
            xs.push_back(t);
            ys.push_back(v);
        }
        GColumn* x = world.AddColumn(set, L"Time", L"s", xs);
        GColumn* y = world.AddColumn(set, L"Voltage", L"V", ys);
        GUIGraph2D* graph = world.AddGraph();
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        world.LayOut(graph);
        double spacing = -1;
        StScriptDialogs script([&](const std::string&, std::any record) {
            spacing = std::any_cast<SCurveFitDlgRecord*>(record)->m_xSpacing;
            return false;
        });
        graph->Message(kMsgGraphCurveFit, nullptr);
        EXPECT_NEAR(spacing, 0.001, 1e-12);
        StAngleUnit radians(true);
        EXPECT_FALSE(IsAboveNyquistFrequency(2 * M_PI * 3.0, spacing));
        EXPECT_TRUE(IsAboveNyquistFrequency(2 * M_PI * 501.0, spacing));
    }
}

// A sort while a range is shown ends the range; the boxes made over it keep sound figures, and a drag
// over the rows as sorted makes the range again.
TEST(GraphHolesTest, ASortWhileARangeIsShownEndsItAndTheBoxesStaySound) {
    HoledWorld w;
    w.graph->SetSelectionRect(GRect(0.5, 100, 9.5, -100), true);
    w.graph->DoAnalysisCommand(kMsgGraphStatistics);
    GUIHelperDataStatistics* box = nullptr;
    for (GUIObject* object : w.world.Page().Page()->GetUIObjectList())
        if (auto* each = dynamic_cast<GUIHelperDataStatistics*>(object))
            box = each;
    ASSERT_NE(box, nullptr);
    w.graph->Message(kMsgGraphDataSetSorted, nullptr);
    EXPECT_FALSE(w.graph->HasSelection());
    box->UpdateCalculation();
    ASSERT_EQ(box->mContentLines.size(), 4u);
    // x 1, 2, 4, 6, 8, 9: the count of the rows with a point in 0.5 to 9.5.
    EXPECT_NE(Lines(*box).find(" 6"), std::string::npos) << Lines(*box);
    w.graph->SetSelectionRect(GRect(3.5, 100, 9.5, -100), true);
    EXPECT_TRUE(w.graph->HasSelection());
    EXPECT_TRUE(w.graph->IsEnabledForMessage(kMsgGraphStrike));
}

// A range dragged on one of two X-linked graphs beside a table: the rows the table selects, split by a
// blank, leave both graphs with the range as dragged.
TEST(GraphHolesTest, ALinkedGraphKeepsTheRangeAsDraggedWhenTheTableSelectsItsRows) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* x = world.AddColumn(set, L"X", L"", Ramp(12, 1.0));
    GColumn* y = world.AddColumn(set, L"Y", L"", {1, 2, 3, 4, 5, 6, std::nan(""), 8, 9, 10, 11, 12});
    GUIGraphCartesian* dragged = world.AddGraph(GRect(0.5, 0.5, 4.5, 3.0));
    GUIGraphCartesian* linked = world.AddGraph(GRect(0.5, 3.1, 4.5, 5.9));
    for (GUIGraphCartesian* graph : {dragged, linked}) {
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        world.GraphWorld::LayOut(graph);
    }
    dragged->AddXLinkID(linked->GetID());
    linked->AddXLinkID(dragged->GetID());
    GUITable* table = world.AddTable({x, y}, GRect(4.6, 0.5, 7.9, 5.9));
    dragged->SetSelectionRect(GRect(2.5, 100, 10.5, -100), true);
    // As the application passes the graph's messages on to the page's objects.
    SSelectedRows rows = world.Page().App().fSelectedRows.back();
    for (GUIObject* object : world.Page().Page()->GetUIObjectList())
        if (object != dragged) {
            object->Message(kMsgGraphCopySelection, dragged);
            object->Message(kMsgGraphSelectedRows, &rows);
        }
    EXPECT_TRUE(table->IsCellSelected(8, x->GetID()));
    EXPECT_FALSE(table->IsCellSelected(6, x->GetID()));
    for (GUIGraphCartesian* graph : {dragged, linked}) {
        EXPECT_TRUE(graph->HasSelection());
        EXPECT_EQ(graph->GetSelectionRect().left, 2.5);
        EXPECT_EQ(graph->GetSelectionRect().right, 10.5);
    }
}

} // namespace
