// The preview-graph widget: the graph's bounds from the widget's size, its drawing on screen against
// the same graph drawn off screen, mouse points in page units, and the temporary objects it ends.
#include "GuiPageWorld.h"
#include "GuiTestSupport.h"
#include "OffscreenDrawing.h"

#include "Linux/gtk/LXWidgetGraph.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GTemporaryObjects.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

class WidgetGraphTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        // CreateGraph is expected to put its preview under this holder, so the holder is in the
        // app before a widget asks for a graph. The tests count its children to see whether a
        // preview exists or has ended.
        fHolder = new GTemporaryObjects(fWorld.app.get());
        fWorld.app->InsertObject(fHolder);
        GDataSet* set = fWorld.world->CreateDataSet(L"Run 1");
        for (int c = 0; c < 2; ++c) {
            auto* column = new GColumn(set);
            column->SetName(c == 0 ? L"Time" : L"Position", false);
            column->SetUnits(c == 0 ? L"s" : L"m");
            for (int i = 0; i <= 10; ++i)
                column->AppendValue(c == 0 ? i : 5.0 * i);
            set->InsertObject(column);
            fColumns[c] = column;
        }
        fGraph = new GUIGraphCartesian(fWorld.page);
        fWorld.page->InsertObject(fGraph);
        fGraph->SetXBounds(GRect(0.0, 0.0, 6.0, 4.0));
        fGraph->SetXColumn(fColumns[0]->GetID(), true);
        fGraph->AddYColumn(fColumns[1]->GetID(), 0);
    }

    // Declared first and so destroyed last; the pointers below lead into it and are not owned by
    // the fixture.
    GuiPageWorld fWorld;
    GTemporaryObjects* fHolder = nullptr;
    GColumn* fColumns[2] = {};
    GUIGraphCartesian* fGraph = nullptr;
};

TEST_F(WidgetGraphTest, ThePreviewTakesTheWidgetsSizeAndDrawsAsOffScreen) {
    Gtk::Window window;
    auto widget = std::make_unique<LXWidgetGraph>();
    window.add(*widget);
    // Set before CreateGraph, which takes the bounds from the requested size while the widget is
    // not on screen yet: 300 / 72 = 4.1667 and 200 / 72 = 2.7778 page units.
    widget->set_size_request(300, 200);
    GUIGraph2D* preview = widget->CreateGraph(nullptr, fGraph->GetID(), fColumns[1]->GetID(), false);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(widget->GetGraph(), preview);
    EXPECT_EQ(preview->GetParent(), fHolder);
    EXPECT_NEAR(preview->GetXBounds().right, 4.1667, 1e-4);
    EXPECT_NEAR(preview->GetXBounds().bottom, 2.7778, 1e-4);
    EXPECT_EQ(preview->GetXBounds().left, 0.0);
    EXPECT_EQ(preview->GetXBounds().top, 0.0);

    window.show_all();
    RunMainLoopFor(300);
    GdkWindow* own = widget->get_window()->gobj();
    ASSERT_NE(own, window.get_window()->gobj()) << "the widget draws into a window of its own";
    gdk_window_process_all_updates();
    GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, own, nullptr, 0, 0, 0, 0, 300, 200);
    ASSERT_NE(shot, nullptr);
    if (const char* folder = std::getenv("DP_GUI_SHOTS"))
        gdk_pixbuf_save(shot, (std::string(folder) + "/preview-graph.png").c_str(), "png", nullptr, nullptr);

    // At 72 dots per page unit the graph fills a 300 by 200 picture, as it does in the widget, so
    // both pictures can be compared at the same coordinates.
    OffscreenDrawing expected(300, 200, 72.0);
    preview->ResizeElementAreas(expected.Context());
    preview->XDraw(expected.Context());
    if (const char* folder = std::getenv("DP_GUI_SHOTS"))
        expected.WritePNG(std::string(folder) + "/preview-graph-offscreen.png");
    // The screen smooths edges and text: a dark pixel of either picture is a difference when the
    // other has no ink within one pixel of it.
    const int channels = gdk_pixbuf_get_n_channels(shot), stride = gdk_pixbuf_get_rowstride(shot);
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    // The level is the brightest of the three channels, so a strong colour is not dark: (200, 30,
    // 30) gives 200, which is ink but not dark, and pure red gives 255, which is neither. Rows are
    // found by the stride, as a pixbuf may pad them.
    const auto screenLevel = [&](int x, int y) {
        const guchar* p = pixels + y * stride + x * channels;
        return static_cast<uint32_t>(std::max(p[0], std::max(p[1], p[2])));
    };
    const auto imageLevel = [&](int x, int y) {
        const uint32_t rgb = expected.Pixel(x, y);
        return std::max(rgb >> 16 & 0xFF, std::max(rgb >> 8 & 0xFF, rgb & 0xFF));
    };
    // Dark pixels must have a partner, and the looser ink limit decides what counts as one. A
    // black pixel of 0 thus matches a smoothed one of 200 in the other picture, where a single
    // limit would report a difference.
    const auto screenDark = [&](int x, int y) { return screenLevel(x, y) < 128; };
    const auto imageDark = [&](int x, int y) { return imageLevel(x, y) < 128; };
    const auto screenInk = [&](int x, int y) { return screenLevel(x, y) < 230; };
    const auto imageInk = [&](int x, int y) { return imageLevel(x, y) < 230; };
    // The range test comes before the call to ink, so no pixel outside the picture is read; at (0,
    // 0) four of the nine positions are looked at.
    const auto inkNear = [](const auto& ink, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (x + dx >= 0 && x + dx < 300 && y + dy >= 0 && y + dy < 200 && ink(x + dx, y + dy))
                    return true;
        return false;
    };
    int different = 0, dark = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            dark += imageDark(x, y);
            if ((imageDark(x, y) && !inkNear(screenInk, x, y)) ||
                (screenDark(x, y) && !inkNear(imageInk, x, y)))
                ++different;
        }
    g_object_unref(shot);
    EXPECT_GT(dark, 1000) << "the off-screen graph shows axes, labels and a trace";
    // The division is whole-numbered: with 1550 dark pixels the limit is 15, so at most 14 may
    // differ.
    EXPECT_LT(different, dark / 100) << different << " of " << dark;

    window.remove();
    widget.reset();
    EXPECT_EQ(fHolder->GetChildCount(), 0u) << "the widget takes the temporary objects with it";
}

TEST_F(WidgetGraphTest, ANewAllocationMovesTheWidgetsWindowAndKeepsTheGraphsBounds) {
    Gtk::Window window;
    LXWidgetGraph widget;
    EXPECT_EQ(widget.size_request().width, 50) << "the size asked for without layout keys";
    widget.set_size_request(300, 200);
    window.add(widget);
    ASSERT_NE(widget.CreateGraph(nullptr, fGraph->GetID(), fColumns[1]->GetID(), false), nullptr);
    window.show_all();
    RunMainLoopFor(100);
    // A copy, so that the comparison at the end is not the graph's current bounds against
    // themselves.
    const GRect bounds = widget.GetGraph()->GetXBounds();
    Gtk::Allocation moved(12, 8, 320, 240);
    widget.size_allocate(moved);
    int x = 0, y = 0, width = 0, height = 0, depth = 0;
    widget.get_window()->get_geometry(x, y, width, height, depth);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    // The widget is now 320 wide, which would be 320 / 72 = 4.4444 page units, but the preview
    // keeps the 4.1667 it was created with.
    EXPECT_EQ(widget.GetGraph()->GetXBounds().right, bounds.right);
    EXPECT_EQ(widget.GetGraph()->GetXBounds().bottom, bounds.bottom);
    window.remove();
}

TEST_F(WidgetGraphTest, MousePointsReachTheGraphInPageUnits) {
    LXWidgetGraph widget;
    widget.set_size_request(300, 200);
    SMouseEvent early;
    early.windowX = 36.0F;
    early.buttonDown = true;
    early.button = 1;
    widget.HandleMouseEvent(early); // no graph yet: nothing to hand it to
    ASSERT_NE(widget.CreateGraph(nullptr, fGraph->GetID(), fColumns[1]->GetID(), true), nullptr);
    SMouseEvent press;
    press.windowX = 36.0F;
    press.windowY = 72.0F;
    press.buttonDown = true;
    press.button = 1;
    widget.HandleMouseEvent(press);
    // HandleMouseEvent writes the page point into the caller's event: 36 / 72 = 0.5 and 72 / 72 =
    // 1.0.
    EXPECT_DOUBLE_EQ(press.pageX, 0.5);
    EXPECT_DOUBLE_EQ(press.pageY, 1.0);
}

TEST_F(WidgetGraphTest, AnIdOfNoGraphGivesNoPreview) {
    LXWidgetGraph widget;
    // The id belongs to a real object, but to a column and not a graph. The refusal must leave
    // neither a graph in the widget nor a child in the holder.
    EXPECT_EQ(widget.CreateGraph(nullptr, fColumns[0]->GetID(), 0, false), nullptr);
    EXPECT_EQ(widget.GetGraph(), nullptr);
    EXPECT_EQ(fHolder->GetChildCount(), 0u);
}

} // namespace
