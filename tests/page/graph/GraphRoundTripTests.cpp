// Graphs and arrowheads written to the document text, read into a new document and written again:
// the text must come back to the byte and the numbers to the same double.
#include "graph/GraphTestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "page/text/GUIArrowhead.h"
#include "page/text/GUITextAnnotation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::wstring WritePage(GPage* page) {
    std::wostringstream out;
    page->WriteToXKDXStream(out);
    return out.str();
}

GPage* ReadPage(GraphWorld& world, const std::wstring& text) {
    GPage* target = world.Page().Page();
    std::wistringstream in(text);
    GFileIO reader(in);
    ClearObjectIDRemapping();
    EXPECT_EQ(reader.GetNextTag(), kTagPage);
    target->ReadFromFile(reader);
    ApplyObjectIDRemapping();
    return target;
}

std::wstring FixtureText(const std::string& name) {
    const std::string bytes = ReadTestFile(FixturePath("graph/" + name));
    std::wstring text;
    for (unsigned char c : bytes)
        text.push_back(static_cast<wchar_t>(c)); // the fixtures are ASCII
    return text;
}

template <class T> T* FirstOfType(GPage* page) {
    for (GStdObject* child : page->GetChildList())
        if (auto* object = dynamic_cast<T*>(child))
            return object;
    return nullptr;
}

// Two runs on one graph, the second run's velocity on a logarithmic right axis... the left axis
// logarithmic too, labels with markup characters, an X maximum of 0.1 + 0.2, and an annotation whose
// arrowhead points at a right-axis value.
std::wstring BuildAndWrite() {
    GraphWorld world;
    GDataSet* run1 = world.AddDataSet(L"Run 1");
    GColumn* time1 = world.AddColumn(run1, L"Time", L"s", Ramp(4));
    GColumn* pos1 = world.AddColumn(run1, L"Position", L"m", Ramp(4, 1.0));
    GDataSet* run2 = world.AddDataSet(L"Run 2");
    world.AddColumn(run2, L"Time", L"s", Ramp(4));
    GColumn* pos2 = world.AddColumn(run2, L"Position", L"m", Ramp(4, 2.0));
    GColumn* vel2 = world.AddColumn(run2, L"Velocity", L"m/s", Ramp(4, 3.0));

    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(time1->GetID(), true);
    graph->AddYColumn(pos1->GetID(), 0);
    graph->AddYColumn(pos2->GetID(), 0);
    graph->AddRightYAxisColumn(vel2->GetID());
    graph->SetYLog(true);
    graph->SetYAxisMin(1.0, true, true);
    graph->SetYAxisMax(1000.0, true, true);
    graph->SetXAxisMax(0.1 + 0.2, true);
    graph->SetRightYAxisMax(1.0 / 3, true);
    graph->mXLabel = L"t <in> & s";
    graph->mYLabel = L"x&y<";
    graph->mRightYLabel = L"v <m/s>";
    graph->mTitle = L"Runs & <more>";
    graph->mYAutoscaleHint = 0.5;
    graph->mXAutoscaleMode = 3;

    auto* annotation = world.Page().Add<GUITextAnnotation>(GRect(1.0, 1.0, 2.0, 1.5));
    graph->AddSubordinateObject(annotation);
    auto* arrowhead = world.Page().Add<GUIArrowhead>(GRect(3.0, 3.0, 3.2, 3.2));
    annotation->AddSubordinateObject(arrowhead);
    arrowhead->m_RightYAxis = true;
    arrowhead->m_PointerType = 1;
    arrowhead->m_AnchorX = 0.1 + 0.2;
    arrowhead->m_AnchorY = 1.0 / 3;
    return WritePage(world.Page().Page());
}

TEST(GraphRoundTripTest, AGraphAndItsArrowheadWriteReadAndWriteAlike) {
    const std::wstring first = BuildAndWrite();
    if (std::getenv("DP_WRITE_GRAPH_FIXTURE") != nullptr) {
        std::ofstream out(std::getenv("DP_WRITE_GRAPH_FIXTURE"));
        out << std::string(first.begin(), first.end());
    }
    for (const wchar_t* part : {L"<PageGraphCartesian>", L"<GraphPlotDoubleTraceIDs>1 ", L"<LogYAxis>1<",
                                L"t &#60;in&#62; &#38; s", L"<PageArrowhead>", L"<ArrowPointerType>1<"})
        EXPECT_NE(first.find(part), std::wstring::npos) << part;

    GraphWorld world;
    GPage* page = ReadPage(world, first);
    EXPECT_EQ(WritePage(page), first);
    auto* graph = FirstOfType<GUIGraph2D>(page);
    auto* arrowhead = FirstOfType<GUIArrowhead>(page);
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(arrowhead, nullptr);
    EXPECT_EQ(graph->mXAxis.m_Max, 0.1 + 0.2);
    EXPECT_EQ(graph->mXAxis.m_DefaultMax, 0.1 + 0.2);
    EXPECT_EQ(graph->mRightYAxis.m_Max, 1.0 / 3);
    EXPECT_EQ(arrowhead->m_AnchorX, 0.1 + 0.2);
    EXPECT_EQ(arrowhead->m_AnchorY, 1.0 / 3);
    EXPECT_TRUE(arrowhead->m_RightYAxis);
    EXPECT_EQ(graph->mXLabel, L"t <in> & s");
    EXPECT_EQ(graph->mTitle, L"Runs & <more>");
    EXPECT_TRUE(graph->mYAxis.m_IsLog);
    EXPECT_EQ(graph->mYAutoscaleHint, 0.5);
    EXPECT_EQ(graph->GetTraceIDPairs().size(), 3u);
    EXPECT_TRUE(graph->IsRightYAxisShown());
}

TEST(GraphRoundTripTest, GoldenGraphPageReadsAndWritesBackByteIdentically) {
    GraphWorld world;
    const std::wstring golden = FixtureText("two_runs.ckdx");
    GPage* page = ReadPage(world, golden);
    EXPECT_EQ(WritePage(page), golden);
    EXPECT_NE(FirstOfType<GUIGraph2D>(page), nullptr);
    EXPECT_NE(FirstOfType<GUIArrowhead>(page), nullptr);
}

// A strip chart with rotated tick labels, new data added to it and markup in its texts.
TEST(GraphRoundTripTest, GoldenStripChartReadsAndWritesBackByteIdentically) {
    GraphWorld world;
    const std::wstring golden = FixtureText("strip_chart.ckdx");
    GPage* page = ReadPage(world, golden);
    EXPECT_EQ(WritePage(page), golden);
    auto* graph = FirstOfType<GUIGraphCartesian>(page);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->mXAutoscaleMode, 4);
    EXPECT_EQ(graph->mXAxis.m_TicksRotatedAngle, 45.0);
    EXPECT_TRUE(graph->GetAddNewData());
    EXPECT_EQ(graph->mTitle, L"Strip <chart> & more");
}

// X axes linked from a logarithmic graph: a strip chart among them takes the log axis, which the page
// read back keeps (the mode, read after the log flag, does not turn it off again).
TEST(GraphRoundTripTest, AStripChartLinkedToALogAxisReadsBackLogarithmic) {
    std::wstring first;
    {
        GraphWorld world;
        GUIGraph2D* logGraph = world.AddGraph();
        GUIGraph2D* strip = world.AddGraph(GRect(0.5, 5.0, 6.5, 9.0));
        logGraph->SetXLog(true);
        strip->SetAutoscaleMode(4);
        world.Page().Page()->XLinkObjects({logGraph->GetID(), strip->GetID()});
        ASSERT_TRUE(strip->mXAxis.m_IsLog);
        first = WritePage(world.Page().Page());
    }
    GraphWorld again;
    GPage* page = ReadPage(again, first);
    EXPECT_EQ(WritePage(page), first);
    for (GStdObject* child : page->GetChildList())
        if (auto* graph = dynamic_cast<GUIGraph2D*>(child))
            EXPECT_TRUE(graph->mXAxis.m_IsLog) << "X autoscale mode " << graph->mXAutoscaleMode;
}

TEST(GraphRoundTripTest, AGraphWithoutARightAxisWritesNoneOfItsElements) {
    GraphWorld world;
    world.AddGraph();
    const std::wstring text = WritePage(world.Page().Page());
    for (const wchar_t* tag : {L"GraphPlotDoubleTraceIDs", L"GraphPlotDoubleYMin", L"GraphPlotDoubleYLabel"})
        EXPECT_EQ(text.find(tag), std::wstring::npos) << tag;
    EXPECT_NE(text.find(L"<GraphPlotDoubleYAxis>0<"), std::wstring::npos);
}

} // namespace
