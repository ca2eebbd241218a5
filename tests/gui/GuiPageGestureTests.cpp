// The page's gestures through the GTK page view: button events drag an object by the pixel delta
// at the view's scale, Delete deletes the selection through the Edit menu's accelerator, and a
// right click pops up the object's own menu.
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GDynamicMenus.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "page/GPage.h"
#include "page/shapes/GUIRect.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtkmm/main.h>
#include <gtkmm/menu.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>

namespace {

// A rectangle whose right-button menu is the edit menu.
class MenuRect : public GUIRect {
public:
    explicit MenuRect(GStdObject* parent) : GUIRect(parent) {}
    std::wstring GetRMBMenuName() const override { return GetStringByKey(L"IDSX_RMB_EDIT"); }
};

class PageGestureGuiTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(view, nullptr);
        window->resize(800, 600);
        window->show();
        RunMainLoopFor(300);
    }
    void TearDown() override { ClosePageWindow(); }
    void Button(GdkEventType type, double x, double y, guint button) {
        GdkEventButton event{};
        event.type = type;
        event.window = view->get_window()->gobj();
        event.x = x;
        event.y = y;
        event.button = button;
        event.time = GDK_CURRENT_TIME;
        event.state = type == GDK_BUTTON_RELEASE ? (button == 1 ? GDK_BUTTON1_MASK : GDK_BUTTON3_MASK) : 0;
        view->event(reinterpret_cast<GdkEvent*>(&event));
    }
    void Motion(double x, double y) {
        GdkEventMotion event{};
        event.type = GDK_MOTION_NOTIFY;
        event.window = view->get_window()->gobj();
        event.x = x;
        event.y = y;
        event.state = GDK_BUTTON1_MASK;
        event.time = GDK_CURRENT_TIME;
        view->event(reinterpret_cast<GdkEvent*>(&event));
    }
    // Pixels per page unit of the view.
    double Scale() const { return view->GetBounds().GetWidth() / page->GetPageBounds().GetWidth(); }
    // Whether the view shows ink (far from the page colour) at the pixel.
    bool InkAt(int x, int y) {
        gdk_window_process_updates(view->get_window()->gobj(), TRUE);
        GdkPixbuf* shown =
            gdk_pixbuf_get_from_drawable(nullptr, view->get_window()->gobj(), nullptr, x, y, 0, 0, 1, 1);
        if (shown == nullptr)
            return false;
        const guchar* p = gdk_pixbuf_get_pixels(shown);
        const bool dark = p[0] < 100 && p[1] < 100 && p[2] < 100;
        g_object_unref(shown);
        return dark;
    }
};

} // namespace

TEST_F(PageGestureGuiTest, ButtonEventsDragAnObjectByThePixelDelta) {
    auto* rect = new GUIRect(page);
    page->InsertObject(rect);
    rect->SetXBounds(GRect(1.0, 1.0, 3.0, 2.0));
    page->InvalidateAll();
    RunMainLoopFor(200);
    // The page takes the view's proportions once the window has its size, and its objects with it.
    const GRect start = rect->GetXBounds();
    const double scale = Scale();
    ASSERT_GT(scale, 0.0);
    const double x0 = (start.left + start.right) / 2 * scale, y0 = (start.top + start.bottom) / 2 * scale;
    Button(GDK_BUTTON_PRESS, x0, y0, 1);
    Motion(x0 + 30, y0 + 20);
    Motion(x0 + 60, y0 + 40);
    Button(GDK_BUTTON_RELEASE, x0 + 60, y0 + 40, 1);
    RunMainLoopFor(500); // the press is held back for a possible double click
    const GRect b = rect->GetXBounds();
    EXPECT_NEAR(b.left, start.left + 60 / scale, 1e-6);
    EXPECT_NEAR(b.top, start.top + 40 / scale, 1e-6);
    EXPECT_NEAR(b.GetWidth(), start.GetWidth(), 1e-9);
    EXPECT_TRUE(rect->IsSelected());
    // The redrawn view shows the outline where the object went, and paper where it was.
    RunMainLoopFor(300);
    const int midY = int((b.top * 3 + b.bottom) / 4 * scale); // clear of the handles
    EXPECT_TRUE(InkAt(int(b.left * scale + 0.5), midY) || InkAt(int(b.left * scale + 1.5), midY));
    EXPECT_FALSE(InkAt(int(start.left * scale + 0.5), int((start.top + 0.2) * scale)));
    if (const char* folder = std::getenv("DP_GUI_SHOTS")) {
        GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, view->get_window()->gobj(), nullptr, 0, 0, 0,
                                                       0, int(view->GetBounds().GetWidth()),
                                                       int(view->GetBounds().GetHeight()));
        if (shot != nullptr) {
            gdk_pixbuf_save(shot, (std::string(folder) + "/dragged.png").c_str(), "png", nullptr, nullptr);
            g_object_unref(shot);
        }
    }
}

TEST_F(PageGestureGuiTest, DeleteRemovesTheSelectionThroughTheEditAccelerator) {
    auto* rect = new GUIRect(page);
    page->InsertObject(rect);
    rect->SetXBounds(GRect(1.0, 1.0, 3.0, 2.0));
    rect->SetSelected(true);
    const uint32_t id = rect->GetID();
    menus->UpdateAllMenus(); // the menus follow the selection, as when the Edit menu is shown
    RunMainLoopFor(100);
    ASSERT_TRUE(menus->GetAction("Dele")->is_sensitive());
    // The key as the window's accelerators take it.
    EXPECT_TRUE(gtk_accel_groups_activate(G_OBJECT(window->gobj()), GDK_Delete, GdkModifierType(0)));
    RunMainLoopFor(200);
    EXPECT_EQ(page->FindChildByID(id), nullptr);
}

TEST_F(PageGestureGuiTest, ARightClickPopsUpTheObjectsMenu) {
    auto* rect = new MenuRect(page);
    page->InsertObject(rect);
    rect->SetXBounds(GRect(1.0, 1.0, 3.0, 2.0));
    page->InvalidateAll();
    RunMainLoopFor(200);
    const double scale = Scale();
    Button(GDK_BUTTON_PRESS, 2.0 * scale, 1.5 * scale, 3);
    RunMainLoopFor(500);
    EXPECT_TRUE(rect->IsSelected());
    // The menu shown holds the edit menu's entries and has the pointer.
    GtkWidget* grab = gtk_grab_get_current();
    ASSERT_TRUE(grab != nullptr && GTK_IS_MENU(grab));
    EXPECT_TRUE(gtk_widget_get_visible(grab));
    EXPECT_FALSE(Glib::wrap(GTK_MENU(grab))->get_children().empty());
    gtk_menu_popdown(GTK_MENU(grab));
    RunMainLoopFor(100);
}

TEST_F(PageGestureGuiTest, InsertMenuItemsPutTheirObjectOnThePage) {
    for (const char* code : {"Rect", "Metr"}) {
        const size_t before = page->GetChildCount();
        menus->GetAction(code)->activate();
        RunMainLoopFor(50);
        ASSERT_EQ(page->GetChildCount(), before + 1) << code;
        EXPECT_TRUE(page->GetListOfSelected().back() == page->GetUIObjectList().back()) << code;
    }
    // Arranged: the meter and the rectangle share the band beside the graph.
    menus->GetAction("Graf")->activate();
    page->RequestAutoArrange();
    RunMainLoopFor(300);
    EXPECT_FALSE(page->IsAutoArrangePending());
    const std::vector<GUIObject*> objects = page->GetUIObjectList();
    ASSERT_EQ(objects.size(), 3u);
    const double quarter = page->GetPageBounds().GetWidth() * 0.25;
    EXPECT_LT(objects[0]->GetXBounds().right, quarter);
    EXPECT_LT(objects[1]->GetXBounds().right, quarter);
    EXPECT_GT(objects[2]->GetXBounds().left, quarter);
    if (const char* folder = std::getenv("DP_GUI_SHOTS")) {
        gdk_window_process_updates(view->get_window()->gobj(), TRUE);
        GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, view->get_window()->gobj(), nullptr, 0, 0, 0,
                                                       0, int(view->GetBounds().GetWidth()),
                                                       int(view->GetBounds().GetHeight()));
        if (shot != nullptr) {
            gdk_pixbuf_save(shot, (std::string(folder) + "/arranged.png").c_str(), "png", nullptr, nullptr);
            g_object_unref(shot);
        }
    }
}
