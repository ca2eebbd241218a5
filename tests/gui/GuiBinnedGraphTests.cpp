// A page with a Cartesian graph and a histogram of the same run drawn on cairo off screen and probed
// at the pixels their data map to: the trace in its colour, each bar filled in its input's colour up
// to its count and no higher.
#include "OffscreenDrawing.h"
#include "TestSupport.h"

#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/graph/GUIGraphHistogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr double kScale = 100.0; // pixels per page unit

int Ink(const OffscreenDrawing& image, const GRealPoint& at, int radius, uint32_t rgb) {
    const int x = static_cast<int>(std::lround(at.x));
    const int y = static_cast<int>(std::lround(at.y));
    int count = 0;
    for (int row = y - radius; row <= y + radius; ++row)
        count += image.CountInRow(row, x - radius, x + radius + 1, rgb, 8);
    return count;
}

// The data point's pixel: the graph maps data into its own picture, whose origin is the graph's
// top-left corner on the page.
GRealPoint Pixel(const GUIGraph2D& graph, double x, double y) {
    const GRealPoint p = graph.DataPointToPagePoint(GRealPoint(x, y), false);
    const GRect bounds = graph.GetXBounds();
    return GRealPoint((bounds.left + p.x) * kScale, (bounds.top + p.y) * kScale);
}

void FixLimits(GUIGraph2D& graph, double x0, double x1, double y0, double y1) {
    graph.SetAutoscaleMode(2);
    graph.mYAutoscaleMode = 2;
    graph.SetXAxisMin(x0, false);
    graph.SetXAxisMax(x1, false);
    graph.SetYAxisMin(y0, false, false);
    graph.SetYAxisMax(y1, false, false);
}

TEST(GuiBinnedGraphTest, ACartesianGraphAndAHistogramDrawTheirDataWhereItMaps) {
    DeleteAllPendingMessages();
    GStdObject app(kTypeAppBrain, nullptr);
    GStdObject document(kTypeDocument, &app);
    auto* world = new GDataWorld(&app);
    app.InsertObject(world);
    app.InsertObject(new GSourceServer(&app));
    GDataSet* run = world->CreateDataSet(L"Run 1");
    run->m_bLatest = true;
    auto add = [run](const std::wstring& name, const std::vector<double>& values, const GXColor& color) {
        auto* column = new GColumn(run);
        column->SetName(name, false);
        for (double v : values)
            column->AppendValue(v);
        column->m_color = color;
        run->InsertObject(column);
        return column;
    };
    GColumn* time = add(L"Time", {0, 1, 2, 3, 4, 5}, GXColor(0, 0, 0));
    GColumn* reading = add(L"Reading", {1, 1, 1, 2, 2, 3}, GXColor(0, 0, 65535));

    auto* page = new GPage(&document);
    document.InsertObject(page);
    page->SetPageBounds(GRect(0.0, 0.0, 8.0, 4.0));
    auto* cartesian = new GUIGraphCartesian(page);
    page->InsertObject(cartesian);
    cartesian->SetXBounds(GRect(0.0, 0.0, 4.0, 4.0));
    cartesian->mMajorTickStyle = 0;
    cartesian->SetXColumn(time->GetID(), true);
    cartesian->AddYColumn(reading->GetID(), 0);
    FixLimits(*cartesian, 0, 5, 0, 4);

    auto* histogram = new GUIGraphHistogram(page);
    page->InsertObject(histogram);
    histogram->SetXBounds(GRect(4.0, 0.0, 8.0, 4.0));
    histogram->Message(258, nullptr);
    DeliverAllPendingMessages();
    FixLimits(*histogram, 0, 4, 0, 4);
    ASSERT_EQ(histogram->GetSourceInputIDs(), std::vector<uint32_t>{reading->GetID()});

    OffscreenDrawing image(800, 400, kScale);
    for (GUIGraph2D* graph : {static_cast<GUIGraph2D*>(cartesian), static_cast<GUIGraph2D*>(histogram)}) {
        graph->ResizeElementAreas(image.Context());
        graph->XDraw(image.Context());
    }
    if (const char* folder = std::getenv("DP_GRAPH_PNG"))
        image.WritePNG(std::string(folder) + "/binned_page.png");

    constexpr uint32_t kBlue = 0x0000FF;
    // The trace runs through its points: halfway between (0, 1) and (1, 1).
    EXPECT_GT(Ink(image, Pixel(*cartesian, 0.5, 1.0), 2, kBlue), 0);
    // Counts 3, 2, 1 in the bins centred on 1, 2 and 3: blue inside each bar, none above it.
    struct Bar {
        double centre, count;
    };
    for (const Bar& bar : {Bar{1, 3}, Bar{2, 2}, Bar{3, 1}}) {
        EXPECT_GT(Ink(image, Pixel(*histogram, bar.centre, bar.count / 2), 3, kBlue), 40) << bar.centre;
        EXPECT_EQ(Ink(image, Pixel(*histogram, bar.centre, bar.count + 0.4), 3, kBlue), 0) << bar.centre;
    }
    // The histogram's own area stays clear of the Cartesian trace and the other way round.
    EXPECT_EQ(Ink(image, Pixel(*histogram, 3.7, 3.5), 3, kBlue), 0);
    DeleteAllPendingMessages();
}

} // namespace
