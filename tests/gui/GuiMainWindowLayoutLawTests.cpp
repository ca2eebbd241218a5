// The law of the main window's layout under Xvfb, at a desktop font of 10, 16 and 48 points on the
// screen the test runs on (ctest runs it on screens of 640x480, 800x600 and 1280x900, and with the font
// given by a theme's gtkrc style): the window opened as large as the screen is no larger than the
// screen, each menu of the menu bar shows its whole title on the screen, the tool bar, the live
// readouts' bar and the page view lie within the window.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"

#include "Linux/gtk/LXLiveReadoutManager.h"

#include <gtest/gtest.h>
#include <gtkmm/label.h>
#include <gtkmm/menubar.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/toolbar.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

class MainWindowLayoutLaw : public testing::TestWithParam<int>, protected GuiPageWindow {
protected:
    void SetUp() override {
        StartGtk();
        gdk_screen_get_monitor_geometry(gdk_screen_get_default(), 0, &monitor);
    }
    void TearDown() override {
        readouts.reset();
        ClosePageWindow();
    }

    // The widget's place in the window's own coordinates, and on the screen.
    std::string Placed(Gtk::Widget& widget, int& x, int& y) {
        widget.translate_coordinates(*window, 0, 0, x, y);
        const Gtk::Allocation a = widget.get_allocation();
        std::ostringstream out;
        out << a.get_width() << "x" << a.get_height() << " at " << x << "," << y;
        return out.str();
    }
    // The widget lies within the window's inside and on the screen.
    void Within(Gtk::Widget& widget, const std::string& what) {
        int x = 0, y = 0, wx = 0, wy = 0, width = 0, height = 0;
        const std::string where = Placed(widget, x, y);
        window->get_window()->get_origin(wx, wy);
        window->get_size(width, height);
        const Gtk::Allocation a = widget.get_allocation();
        if (x < 0 || y < 0 || x + a.get_width() > width || y + a.get_height() > height)
            faults.push_back(what + " (" + where + ") lies outside the window of " + std::to_string(width) +
                             "x" + std::to_string(height));
        if (wx + x < monitor.x || wy + y < monitor.y || wx + x + a.get_width() > monitor.x + monitor.width ||
            wy + y + a.get_height() > monitor.y + monitor.height)
            faults.push_back(what + " (" + where + ") is off the screen");
    }

    GdkRectangle monitor{0, 0, 0, 0};
    std::vector<std::string> faults;
    std::unique_ptr<LXLiveReadoutManager> readouts;
};

TEST_P(MainWindowLayoutLaw, TheMainWindowFitsTheScreenWithEveryMenuShown) {
    const StDesktopFont font("Sans " + std::to_string(GetParam()));
    OpenPageWindow();
    ASSERT_NE(view, nullptr);
    // The live readouts' bar, as the program packs it below the tool bar.
    readouts = std::make_unique<LXLiveReadoutManager>();
    // As large as the screen and at its corner, as a maximized window is.
    window->move(monitor.x, monitor.y);
    window->resize(monitor.width, monitor.height);
    window->show();
    RunMainLoopFor(200);
    int width = 0, height = 0;
    window->get_size(width, height);
    const Gtk::Requisition asked = window->size_request();
    if (width > monitor.width || height > monitor.height || asked.width > monitor.width ||
        asked.height > monitor.height)
        faults.push_back("the window is " + std::to_string(width) + "x" + std::to_string(height) +
                         ", asks for " + std::to_string(asked.width) + "x" + std::to_string(asked.height) +
                         ", on a screen of " + std::to_string(monitor.width) + "x" +
                         std::to_string(monitor.height));
    auto* bar = dynamic_cast<Gtk::MenuBar*>(menus->GetUIManager()->get_widget("/MenuBar"));
    ASSERT_NE(bar, nullptr);
    int menusShown = 0;
    for (Gtk::Widget* child : bar->get_children()) {
        auto* item = dynamic_cast<Gtk::MenuItem*>(child);
        auto* label = item != nullptr ? dynamic_cast<Gtk::Label*>(item->get_child()) : nullptr;
        if (label == nullptr || !item->is_visible())
            continue;
        ++menusShown;
        const std::string title = "the menu \"" + label->get_text() + "\"";
        Within(*item, title);
        int textWidth = 0, textHeight = 0;
        label->get_layout()->get_pixel_size(textWidth, textHeight);
        if (textWidth > label->get_allocation().get_width() ||
            textHeight > label->get_allocation().get_height())
            faults.push_back(title + "'s title is cut: needs " + std::to_string(textWidth) + "x" +
                             std::to_string(textHeight));
    }
    EXPECT_GT(menusShown, 5);
    if (auto* tools = dynamic_cast<Gtk::Toolbar*>(menus->GetUIManager()->get_widget("/ToolBar")))
        Within(*tools, "the tool bar");
    Within(*view, "the page view");
    if (Gtk::Widget* readout = readouts->GetWidget(0))
        Within(*readout, "the live readouts' bar");
    for (const std::string& fault : faults)
        ADD_FAILURE() << "Sans " << GetParam() << ": " << fault;
    window->hide();
}

INSTANTIATE_TEST_SUITE_P(Fonts, MainWindowLayoutLaw, testing::Values(10, 16, 48),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Sans" + std::to_string(info.param);
                         });

class MainWindowFont : public testing::Test, protected GuiPageWindow {
protected:
    void TearDown() override { ClosePageWindow(); }
};

// The menu bar's titles show in the font the widgets are given, however the desktop gives it; a font
// of no size, of a family that exists or not, is read at GTK's own default size (ctest runs this under
// gtkrc styles of size 0 and of a family that does not exist).
TEST_F(MainWindowFont, TheMenuTitlesShowInTheFontTheWidgetsAreGiven) {
    OpenPageWindow();
    window->show();
    RunMainLoopFor(200);
    auto* bar = dynamic_cast<Gtk::MenuBar*>(menus->GetUIManager()->get_widget("/MenuBar"));
    ASSERT_NE(bar, nullptr);
    int titles = 0;
    for (Gtk::Widget* child : bar->get_children()) {
        auto* item = dynamic_cast<Gtk::MenuItem*>(child);
        auto* label = item != nullptr ? dynamic_cast<Gtk::Label*>(item->get_child()) : nullptr;
        if (label == nullptr || !item->is_visible())
            continue;
        ++titles;
        SCOPED_TRACE(label->get_text() + " in " + label->get_style()->get_font().to_string());
        EXPECT_GT(label->get_style()->get_font().get_size(), 0);
        int width = 0, height = 0;
        label->get_layout()->get_pixel_size(width, height);
        EXPECT_GT(width, 4);
        EXPECT_GT(height, 4);
    }
    EXPECT_GT(titles, 5);
    window->hide();
}

} // namespace
