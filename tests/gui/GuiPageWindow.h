#pragma once
// The main window with the program's menus and an application whose current page it shows: where
// the GUI tests of the page view start.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GDynamicMenus.h"
#include "core/GTextUtils_Convert.h"
#include "page/GPage.h"

#include <gdk/gdk.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

struct GuiPageWindow {
    // Builds the window, the menus and the application; page and view stay null when that fails.
    void OpenPageWindow() {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        auto definitions = std::make_unique<GDynamicMenus>();
        std::wistringstream stream(
            UTF8ToWideString(ReadTestFile(SourceDir() + "/Source/Support/LanguageIndependent/Menus.xml")));
        definitions->ReadMenus(stream);
        menus = std::make_unique<LXMenuManager>(std::move(definitions));
        app = std::make_unique<GApplicationBrain>(window.get());
        page = app->GetDocument()->GetCurrentPage();
        if (page != nullptr)
            view = window->GetPageViews().GetPageView(page);
    }
    void ClosePageWindow() {
        app.reset();
        menus.reset();
        window.reset();
    }

    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<LXMenuManager> menus;
    std::unique_ptr<GApplicationBrain> app;
    GPage* page = nullptr;
    LXPage* view = nullptr;
};

// Writes the whole screen to <name>.png in the folder DP_GUI_SHOTS names, when it names one.
inline void SaveScreenShot(const std::string& name) {
    const char* folder = std::getenv("DP_GUI_SHOTS");
    if (folder == nullptr)
        return;
    gdk_window_process_all_updates();
    GdkWindow* root = gdk_get_default_root_window();
    int width = 0, height = 0;
    gdk_drawable_get_size(root, &width, &height);
    if (GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, root, nullptr, 0, 0, 0, 0, width, height)) {
        gdk_pixbuf_save(shot, (std::string(folder) + "/" + name + ".png").c_str(), "png", nullptr, nullptr);
        g_object_unref(shot);
    }
}
