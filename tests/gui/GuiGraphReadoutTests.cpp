// The graph's mouse-position readout in the page view of the main window: a pointer at a window pixel
// reads the data value under that pixel, at several window sizes (each its own page scale), before
// and after the window is resized.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMouseHandler.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileRef.h"
#include "core/GTextUtils_Convert.h"
#include "page/GPage.h"
#include "page/GUIGraph2D.h"
#include "page/GXDrawingContext.h"

#include <gtest/gtest.h>
#include <gtkmm/main.h>

#include <chrono>
#include <cmath>
#include <cwchar>
#include <memory>
#include <thread>

namespace {

void RunMainLoopFor(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        while (Gtk::Main::events_pending())
            Gtk::Main::iteration(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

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

} // namespace
