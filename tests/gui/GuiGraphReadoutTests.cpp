// The graph's mouse-position readout in the page view of the main window: a pointer at a window pixel
// reads the data value under that pixel, at several window sizes (each its own page scale), before
// and after the window is resized.
#include "GuiTestSupport.h"
#include "OffscreenDrawing.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMouseHandler.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileRef.h"
#include "core/GKRXData.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "page/GPage.h"
#include "page/draw/GXDrawingContext.h"
#include "page/graph/GUIGraph2D.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>
#include <gtkmm/main.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

TEST(GuiGraphReadoutTest, TheReadoutShowsTheValueUnderThePointerAtEveryWindowSize) {
    StartGtk();
    auto window = std::make_unique<LXMainWindow>();
    GApplicationBrain app(window.get());
    GDocument* document = app.GetDocument();
    ASSERT_NE(document, nullptr);
    // One graph at (0.5, 0.5) on the page, both axes from 0 to 2.
    const GFileRef file(UTF8ToWideString(SourceDir() + "/tests/fixtures/documents/shell/graph_page.ckdx"));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&file, false, name, false));
    GPage* page = document->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    GUIGraph2D* graph = nullptr;
    for (GUIObject* object : page->GetUIObjectList())
        if (graph == nullptr)
            graph = dynamic_cast<GUIGraph2D*>(object);
    ASSERT_NE(graph, nullptr);
    LXPage* view = window->GetPageViews().GetPageView(page);
    ASSERT_NE(view, nullptr);
    window->show();

    // Points of the plot area as fractions of its width and height, and the data there.
    const struct {
        double fx;
        double fy;
        double x;
        double y;
    } points[] = {
        {0.5, 0.98, 1.0, 0.04},
        {0.02, 0.02, 0.04, 1.96},
        {0.25, 0.5, 0.5, 1.0},
        {0.9, 0.3, 1.8, 1.4},
    };
    const struct {
        int width;
        int height;
    } sizes[] = {{800, 600}, {1200, 800}, {640, 520}, {1000, 900}};
    for (const auto& size : sizes) {
        window->resize(size.width, size.height);
        RunMainLoopFor(300);
        gdk_window_process_updates(view->get_window()->gobj(), TRUE);
        const GRect viewRect = view->GetBounds();
        const GRect pageRect = page->GetPageBounds();
        const double xScale = viewRect.GetWidth() / pageRect.GetWidth();
        const double yScale = viewRect.GetHeight() / pageRect.GetHeight();
        // The plot area on the page, and one pixel in data units along each axis.
        GRect plot = graph->GetDataAreaRect();
        plot.Offset(graph->GetXBounds().left, graph->GetXBounds().top);
        const double xPerPixel = 2.0 / (plot.GetWidth() * xScale);
        const double yPerPixel = 2.0 / (plot.GetHeight() * yScale);
        for (const auto& point : points) {
            const double exactX = (plot.left + point.fx * plot.GetWidth() - pageRect.left) * xScale;
            const double exactY = (plot.top + point.fy * plot.GetHeight() - pageRect.top) * yScale;
            SMouseEvent move;
            move.windowX = float(std::lround(exactX));
            move.windowY = float(std::lround(exactY));
            view->HandleMouseEvent(move);
            const std::wstring text = graph->GetMousePositionText(page->GetDrawingContext());
            double x = NAN;
            double y = NAN;
            ASSERT_EQ(std::swscanf(text.c_str(), L"(%lf, %lf", &x, &y), 2)
                << "window " << size.width << " x " << size.height << ": " << WideToUTF8String(text);
            // Half a pixel, beyond the rounding of the pointer to whole pixels and of the text.
            const double xSlack = (std::fabs(move.windowX - exactX) + 0.5) * xPerPixel + 0.0005;
            const double ySlack = (std::fabs(move.windowY - exactY) + 0.5) * yPerPixel + 0.0005;
            EXPECT_NEAR(x, point.x, xSlack) << "window " << size.width << " x " << size.height << " at pixel "
                                            << move.windowX << ", " << move.windowY;
            EXPECT_NEAR(y, point.y, ySlack) << "window " << size.width << " x " << size.height << " at pixel "
                                            << move.windowX << ", " << move.windowY;
        }
    }
}

// The new document's graph, beside its table, after the page is arranged: its left Y title is drawn
// whole in the title band, in the colour of the plotted column.
TEST(GuiGraphReadoutTest, TheYTitleShowsInItsBandBesideTheTableAfterAutoArrange) {
    StartGtk();
    auto window = std::make_unique<LXMainWindow>();
    GApplicationBrain app(window.get());
    app.OnFileNew();
    GPage* page = app.GetDocument() != nullptr ? app.GetDocument()->GetCurrentPage() : nullptr;
    ASSERT_NE(page, nullptr);
    GUIGraph2D* graph = nullptr;
    bool table = false;
    for (GUIObject* object : page->GetUIObjectList()) {
        if (graph == nullptr)
            graph = dynamic_cast<GUIGraph2D*>(object);
        table = table || dynamic_cast<GUITable*>(object) != nullptr;
    }
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(table);
    page->DoAutoArrange();

    const GRect pageRect = page->GetPageBounds();
    const int width = 800;
    const int height = int(width * pageRect.GetHeight() / pageRect.GetWidth());
    OffscreenDrawing image(width, height);
    image.Context().SetTransformation(pageRect, GRect(0.0, 0.0, width, height));
    page->InvalidateAll();
    page->DrawPage(image.Context());

    const std::vector<uint32_t> ys = graph->GetLeftYAxisDataColumnIDs(true);
    ASSERT_FALSE(ys.empty());
    auto* column = dynamic_cast<GKRXData*>(GetObjectByID(ys.front()));
    ASSERT_NE(column, nullptr);
    // The glyphs are thin and smoothed: a pixel counts when it leans to the column's colour.
    const int want[3] = {column->m_color.red >> 8, column->m_color.green >> 8, column->m_color.blue >> 8};
    const auto leans = [&want](uint32_t rgb) {
        const int got[3] = {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
        int far = 0;
        for (int i = 0; i < 3; ++i)
            far = std::max(far, std::abs(got[i] - want[i]));
        return far < 160 && !(got[0] == got[1] && got[1] == got[2]);
    };
    GRect band = graph->GetArea(L"GXE_Graph2DYAxisTitle").rect;
    band.Offset(graph->GetXBounds().left, graph->GetXBounds().top);
    const GRealPoint a = image.Context().ToDevice(GRealPoint(band.left, band.top));
    const GRealPoint b = image.Context().ToDevice(GRealPoint(band.right, band.bottom));
    int ink = 0;
    for (int y = int(a.y); y < int(b.y); ++y)
        for (int x = int(a.x); x < int(b.x); ++x)
            ink += leans(image.Pixel(x, y));
    // A whole letter is some twenty pixels of ink; the tip of one under the table a handful.
    EXPECT_GE(ink, 15) << "pixels of the title colour in the band";
    if (HasFailure()) {
        std::filesystem::create_directories(FailedImageFolder());
        image.WritePNG(FailedImageFolder() + "/y-title-after-arrange.png");
    }
}

} // namespace
