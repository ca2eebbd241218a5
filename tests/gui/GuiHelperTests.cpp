// Analysis boxes on a graph drawn on cairo off screen: the grey frame one pixel inside the box, the
// raised grey close square, and the leader line from the range end on the trace to the box.
#include "OffscreenDrawing.h"

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperLegend.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr double kScale = 100.0; // pixels per page unit
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0x808080;

int Ink(const OffscreenDrawing& image, const GRealPoint& page, int radius) {
    const int x = static_cast<int>(std::lround(page.x * kScale));
    const int y = static_cast<int>(std::lround(page.y * kScale));
    int ink = 0;
    for (int row = y - radius; row <= y + radius; ++row)
        ink += 2 * radius + 1 - image.CountInRow(row, x - radius, x + radius + 1, kWhite);
    return ink;
}

TEST(GuiHelperTest, BoxesDrawTheirFrameSquaresAndLeaderLine) {
    GStdObject app(kTypeAppBrain, nullptr);
    auto* world = new GDataWorld(&app);
    app.InsertObject(world);
    GStdObject document(kTypeDocument, &app);
    auto* page = new GPage(&document);
    document.InsertObject(page);
    page->SetPageBounds(GRect(0.0, 0.0, 8.0, 6.0));
    GDataSet* set = world->CreateDataSet(L"Run 1");
    GColumn* columns[2] = {};
    for (int c = 0; c < 2; ++c) {
        columns[c] = new GColumn(set);
        columns[c]->SetName(c == 0 ? L"Time" : L"Position", false);
        for (int i = 0; i <= 10; ++i)
            columns[c]->AppendValue(c == 0 ? i : 2.0 * i);
        set->InsertObject(columns[c]);
    }
    auto* graph = new GUIGraphCartesian(page);
    page->InsertObject(graph);
    graph->SetXBounds(GRect(0.2, 0.2, 7.2, 5.2));
    graph->mTitle = L"Boxes";
    graph->SetXColumn(columns[0]->GetID(), true);
    graph->AddYColumn(columns[1]->GetID(), 0);

    auto* box = new GUIHelperDataStatistics(page);
    page->InsertObject(box);
    box->SetRangeAndTrace(2.0, 8.0, columns[1]->GetID());
    graph->AddHelperDataObjectWithOffset(box, columns[1]->GetID());
    box->mContentLines = {L"Statistics for Position", L"mean: 10 m", L"n: 7"};
    box->SetSelected(false);
    graph->Message(222, nullptr); // the legend
    for (GUIObject* legend : graph->GetSubordinateObjects())
        legend->SetSelected(false);

    OffscreenDrawing image(760, 560, kScale);
    graph->ResizeElementAreas(image.Context());
    graph->Autoscale(6);
    // The boxes take their size from their lines before the graph draws the leader line to them.
    for (GUIObject* subordinate : graph->GetSubordinateObjects())
        subordinate->ResizeElementAreas(image.Context());
    graph->XDraw(image.Context());
    for (GUIObject* subordinate : graph->GetSubordinateObjects())
        subordinate->XDraw(image.Context());
    if (const char* folder = std::getenv("DP_GRAPH_PNG"))
        image.WritePNG(std::string(folder) + "/graph-boxes.png");

    // The frame: grey, one pixel inside the background, along the box's bottom edge.
    const GRect b = box->LocalRectToPage(box->GetBackgroundRect());
    const int bottom = static_cast<int>(std::lround(b.bottom * kScale)) - 2;
    const int left = static_cast<int>(std::lround(b.left * kScale));
    const int right = static_cast<int>(std::lround(b.right * kScale));
    EXPECT_GT(image.CountInRow(bottom, left + 5, right - 5, kGrey, 8) +
                  image.CountInRow(bottom + 1, left + 5, right - 5, kGrey, 8),
              (right - left) / 2);
    // The close square is raised and grey with its cross.
    const GRect close = box->LocalRectToPage(box->GetArea(kAreaHelperClose).rect);
    const GRealPoint closeCentre = close.GetCenter();
    const int cx = static_cast<int>(std::lround(close.left * kScale)) + 2;
    const int cy = static_cast<int>(std::lround(close.top * kScale)) + 2;
    EXPECT_EQ(image.Pixel(cx, cy + 3) & 0xF0F0F0, kGrey & 0xF0F0F0) << std::hex << image.Pixel(cx, cy + 3);
    EXPECT_GT(Ink(image, closeCentre, 1), 0);
    // The leader line: from the trace at the range end (8, 16) to the box's centre.
    GRealPoint end;
    ASSERT_TRUE(box->GetEndPointForHelperLine(&end));
    EXPECT_DOUBLE_EQ(end.x, 8.0);
    const GRealPoint from = graph->LocalToPagePoint(graph->DataPointToPagePoint(end, false));
    const GRealPoint to = box->GetXBounds().GetCenter();
    const GRealPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2);
    EXPECT_GT(Ink(image, middle, 2), 0);
}

} // namespace
