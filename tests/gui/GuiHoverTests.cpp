// The pointer resting over a graph and a table in the main window: the real pointer is moved on the
// Xvfb screen, and the cursor the window shows and the tool tip GTK pops up are read back.
#include "GuiPageWindow.h"
#include "GuiToolTipSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXCursors.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GDynamicMenus.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

using guitip::ShownToolTip;

// Puts a table and a graph side by side on the page, both showing the same Time and A columns, so
// one test can rest the pointer on either. Their bounds leave a gap (the table ends at 2.6, the
// graph starts at 3.0), so no tested point falls on both.
class HoverGuiTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(view, nullptr);
        window->move(0, 0);
        window->resize(800, 600);
        window->show();
        RunMainLoopFor(300);

        // Time gets 0 to 4 and A gets 1 to 5, one row for each step of AddColumn's loop.
        GDataSet* run = app->GetDataWorld()->CreateDataSet(L"Run 1");
        time = AddColumn(run, L"Time", 0.0);
        GColumn* a = AddColumn(run, L"A", 1.0);
        table = new GUITable(page);
        page->InsertObject(table);
        table->SetXBounds(GRect(0.2, 0.2, 2.6, 4.0));
        table->SetColumnList({time->GetID(), a->GetID()}, true);
        graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(3.0, 0.3, 7.5, 4.0));
        graph->SetXColumn(time->GetID(), true);
        graph->AddYColumn(a->GetID(), 0);
        // The main loop has to run before the test reads any area rectangle, since the hover
        // points are computed from the laid-out graph and table.
        page->InvalidateAll();
        RunMainLoopFor(500);
    }
    void TearDown() override { ClosePageWindow(); }
    GColumn* AddColumn(GDataSet* set, const std::wstring& name, double start) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        for (int i = 0; i < 5; ++i)
            column->AppendValue(start + i);
        set->InsertObject(column);
        return column;
    }
    // Moves the real pointer to the page point, a pixel to the side first so that it arrives there
    // from elsewhere, and lets it rest long enough for a tool tip.
    void RestPointerAt(const GRealPoint& pagePoint) {
        // Pixels per page unit, taken from the widths and used for y as well. A view 800 pixels
        // wide on a page 8 units wide gives 100, so x = 2.5 lands 250 pixels from the view's left
        // edge.
        const double scale = view->GetBounds().GetWidth() / page->GetPageBounds().GetWidth();
        int x = 0, y = 0;
        // Warping takes screen coordinates, so the view's origin on the screen is added to the
        // page offset.
        view->get_window()->get_origin(x, y);
        x += static_cast<int>(pagePoint.x * scale);
        y += static_cast<int>(pagePoint.y * scale);
        GdkDisplay* display = gdk_display_get_default();
        GdkScreen* screen = gdk_display_get_default_screen(display);
        gdk_display_warp_pointer(display, screen, x - 3, y);
        RunMainLoopFor(100);
        gdk_display_warp_pointer(display, screen, x, y);
        // GTK pops a tip up from a timer once the pointer has stayed still, so the main loop must
        // keep running here; a plain sleep would show none.
        RunMainLoopFor(1500);
    }
    // Not deleted here: each was handed to its data set or page through InsertObject.
    GColumn* time = nullptr;
    GUITable* table = nullptr;
    GUIGraphCartesian* graph = nullptr;
};

} // namespace

TEST_F(HoverGuiTest, TheRestingPointerShowsTheAreasCursorAndToolTip) {
    const GRect xTitle = graph->LocalRectToPage(graph->GetArea(L"GXE_Graph2DXAxisTitle").rect);
    const GRect yTitle = graph->LocalRectToPage(graph->GetArea(L"GXE_Graph2DYAxisTitle").rect);
    const GRect names = table->LocalRectToPage(table->GetArea(L"GXE_TableColumnNames").rect);
    // Right edge of the Time column, the first in the list, and so its border with A.
    const double border = names.left + table->GetColumnWidth(time->GetID());
    // Points derived from an empty rectangle would make the cases below meaningless, so the test
    // stops here.
    ASSERT_GT(xTitle.GetWidth(), 0.0) << "the graph was laid out";
    const struct {
        const char* what;
        GRealPoint point;
        uint32_t cursor;
        const wchar_t* tipKey; // null: no tool tip
    } cases[] = {
        {"the X label", GRealPoint((xTitle.left + xTitle.right) / 2, xTitle.top + 0.05), 36,
         L"IDSX_GRAPH_TOOLTIP_X_LABEL"},
        {"the plot", graph->LocalToPagePoint(graph->GetDataAreaRect().GetCenter()), 18, nullptr},
        {"the Y label", GRealPoint(yTitle.right - 0.05, (yTitle.top + yTitle.bottom) / 2), 37,
         L"IDSX_GRAPH_TOOLTIP_Y_LABEL"},
        {"a column border of the table", GRealPoint(border + 0.02, (names.top + names.bottom) / 2), 7,
         L"IDSX_TABLE_COLUMNBORDER"},
    };
    // The cases share one window, so their order matters: the plot, which has no tip, follows the
    // X label and also shows that the label's tip has gone.
    for (const auto& c : cases) {
        RestPointerAt(c.point);
        EXPECT_EQ(window->GetCursorType(), c.cursor) << c.what;
        // Compares pointers, so the window must carry the very cursor object LXCursors hands out,
        // not just record its number.
        EXPECT_EQ(gdk_window_get_cursor(window->get_window()->gobj()), LXCursors::Get(c.cursor)) << c.what;
        EXPECT_EQ(ShownToolTip(), c.tipKey != nullptr ? WideToUTF8String(GetStringByKey(c.tipKey)) : "")
            << c.what;
        // Taken while the pointer still rests on the label, before the next case moves it away.
        if (c.cursor == 36)
            SaveScreenShot("tooltip-x-label");
    }
}
