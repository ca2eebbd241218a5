// Clicks on a table's scroll-bar arrows in the main window's page view, as GDK delivers them: a click
// steps the table by one, a double click by two (its press, which the arrow takes as a click, and
// GDK's own double-press event, which the mouse handler takes as a press of its own); neither opens
// the table's options, which a double click on the cells does.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "Linux/gtk/LXScrollBar.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileRef.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"
#include "page/GPage.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TableScrollClickTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        InstallScrollBars();
        window = std::make_unique<LXMainWindow>();
        app = std::make_unique<GApplicationBrain>(window.get());
        previous = SetDialogResponder([this](const std::string& dialog, std::any) {
            dialogs.push_back(dialog);
            return false;
        });
        const GFileRef file(UTF8ToWideString(SourceDir() + "/tests/fixtures/documents/table/table.ckdx"));
        std::wstring name;
        ASSERT_TRUE(app->GetDocument()->OpenFile(&file, false, name, false));
        page = app->GetDocument()->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        for (GUIObject* object : page->GetUIObjectList())
            if (table == nullptr)
                table = dynamic_cast<GUITable*>(object);
        ASSERT_NE(table, nullptr);
        view = window->GetPageViews().GetPageView(page);
        ASSERT_NE(view, nullptr);
        window->resize(900, 700);
        window->show();
        RunMainLoopFor(300);
        gdk_window_process_updates(view->get_window()->gobj(), TRUE);
    }
    void TearDown() override {
        SetDialogResponder(previous);
        app.reset();
        window.reset();
    }
    void Button(GdkEventType type, const GRealPoint& pixel) {
        GdkEventButton event{};
        event.type = type;
        event.window = view->get_window()->gobj();
        event.x = pixel.x;
        event.y = pixel.y;
        event.button = 1;
        event.time = GDK_CURRENT_TIME;
        event.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
        view->event(reinterpret_cast<GdkEvent*>(&event));
    }
    // One click or a double click as GDK reports it: each press and release, the second press
    // followed by GDK's double-press event.
    void Clicks(const GRealPoint& pixel, int count) {
        for (int i = 0; i < count; ++i) {
            Button(GDK_BUTTON_PRESS, pixel);
            if (i == 1)
                Button(GDK_2BUTTON_PRESS, pixel);
            Button(GDK_BUTTON_RELEASE, pixel);
            RunMainLoopFor(30);
        }
        // Past the click delay and the scroll bar's repeat.
        RunMainLoopFor(700);
    }
    // The middle of a part of a bar (table coordinates) as a pixel of the view.
    GRealPoint PixelOf(const GRect& part) const {
        const GRect bounds = table->GetXBounds();
        const GRealPoint at((part.left + part.right) / 2 + bounds.left,
                            (part.top + part.bottom) / 2 + bounds.top);
        const GRect pageRect = page->GetPageBounds(), viewRect = view->GetBounds();
        return GRealPoint((at.x - pageRect.left) * viewRect.GetWidth() / pageRect.GetWidth(),
                          (at.y - pageRect.top) * viewRect.GetHeight() / pageRect.GetHeight());
    }

    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    DialogResponder previous;
    std::vector<std::string> dialogs;
    GPage* page = nullptr;
    GUITable* table = nullptr;
    LXPage* view = nullptr;
};

} // namespace

TEST_F(TableScrollClickTest, ClicksOnAnArrowStepAndNoneOpensTheOptions) {
    auto* vertical = dynamic_cast<LXScrollBar*>(table->GetVerticalScrollBar().GetNative());
    auto* horizontal = dynamic_cast<LXScrollBar*>(table->GetHorizontalScrollBar().GetNative());
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    struct SCase {
        const char* name;
        bool down; // the vertical bar's second arrow, else the horizontal bar's
        int clicks;
    };
    const SCase cases[] = {
        {"one click down", true, 1},
        {"a double click down", true, 2},
        {"a double click right", false, 2},
    };
    for (const SCase& k : cases) {
        SCOPED_TRACE(k.name);
        table->SetStartIndex(0);
        table->SetFirstColumnIndex(0);
        page->InvalidateAll();
        RunMainLoopFor(150);
        gdk_window_process_updates(view->get_window()->gobj(), TRUE);
        dialogs.clear();
        const GRect arrow = k.down ? vertical->GetSecondArrowRect() : horizontal->GetSecondArrowRect();
        Clicks(PixelOf(arrow), k.clicks);
        if (k.down)
            EXPECT_EQ(table->GetStartIndex(), static_cast<uint32_t>(k.clicks));
        else
            EXPECT_EQ(table->GetFirstColumnIndex(),
                      std::min<uint32_t>(k.clicks, table->GetVisibleColumnIDs().size() - 1));
        EXPECT_TRUE(dialogs.empty()) << dialogs.front();
    }

    // A double click on the cells opens the table's options.
    dialogs.clear();
    Clicks(PixelOf(table->GetArea(table_areas::kAreaCells).rect), 2);
    EXPECT_EQ(dialogs.size(), 1u);
}
