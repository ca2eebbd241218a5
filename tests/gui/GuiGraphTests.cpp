// A 2-D graph of two runs drawn on cairo off screen: the traces pass through the pixels their data
// points map to, and nothing is drawn for a point outside the axis limits.
#include "OffscreenDrawing.h"

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr double kScale = 100.0; // pixels per page unit
constexpr uint32_t kWhite = 0xFFFFFF;

// Pixels that are not white within two pixels of the device point.
int InkNear(const OffscreenDrawing& image, const GRealPoint& device) {
    int ink = 0;
    const int x = static_cast<int>(std::lround(device.x));
    const int y = static_cast<int>(std::lround(device.y));
    for (int row = y - 2; row <= y + 2; ++row)
        ink += 5 - image.CountInRow(row, x - 2, x + 3, kWhite);
    return ink;
}

TEST(GuiGraphTest, TracesOfTwoRunsPassThroughTheirPoints) {
    GStdObject app(kTypeAppBrain, nullptr);
    auto* world = new GDataWorld(&app);
    app.InsertObject(world);
    GStdObject document(kTypeDocument, &app);
    auto* page = new GPage(&document);
    document.InsertObject(page);
    page->SetPageBounds(GRect(0.0, 0.0, 8.0, 6.0));

    GColumn* columns[2][2] = {};
    for (int run = 0; run < 2; ++run) {
        GDataSet* set = world->CreateDataSet(L"Run " + std::to_wstring(run + 1));
        for (int c = 0; c < 2; ++c) {
            auto* column = new GColumn(set);
            column->SetName(c == 0 ? L"Time" : L"Position", false);
            column->SetUnits(c == 0 ? L"s" : L"m");
            for (int i = 0; i <= 10; ++i)
                column->AppendValue(c == 0 ? i : (run == 0 ? 5.0 * i : 50.0 - 3.0 * i));
            set->InsertObject(column);
            columns[run][c] = column;
        }
    }
    auto* graph = new GUIGraphCartesian(page);
    page->InsertObject(graph);
    graph->SetXBounds(GRect(0.0, 0.0, 7.0, 5.0));
    graph->mTitle = L"Two runs";
    graph->SetXColumn(columns[0][0]->GetID(), true);
    graph->AddYColumn(columns[0][1]->GetID(), 0);
    graph->AddYColumn(columns[1][1]->GetID(), 0);

    OffscreenDrawing image(700, 500, kScale);
    graph->ResizeElementAreas(image.Context());
    graph->Autoscale(6);
    graph->XDraw(image.Context());
    if (const char* folder = std::getenv("DP_GRAPH_PNG"))
        image.WritePNG(std::string(folder) + "/graph-two-runs.png");

    for (int run = 0; run < 2; ++run)
        for (int i : {2, 5, 8}) {
            const double y = run == 0 ? 5.0 * i : 50.0 - 3.0 * i;
            const GRealPoint local = graph->DataPointToPagePoint(GRealPoint(i, y), false);
            const GRealPoint device(local.x * kScale, local.y * kScale);
            EXPECT_GT(InkNear(image, device), 0) << "run " << run + 1 << " at x " << i;
        }
    // Inside the plot, away from both traces and the grid, the page stays white.
    const GRealPoint empty = graph->DataPointToPagePoint(GRealPoint(1.3, 47.0), false);
    EXPECT_EQ(InkNear(image, GRealPoint(empty.x * kScale, empty.y * kScale)), 0);
}

} // namespace
