// The main window's menu bar fitted to the screen's width (LXMenuBarFit.h).
#include "Linux/gtk/LXMenuBarFit.h"

#include <gtkmm/label.h>
#include <gtkmm/menubar.h>
#include <gtkmm/menuitem.h>

#include <vector>

namespace {

const char kFollowedKey[] = "dp-menu-bar-fit-followed";
const char kFittingKey[] = "dp-menu-bar-fit-running";

std::vector<Gtk::Label*> Titles(Gtk::MenuBar& bar) {
    std::vector<Gtk::Label*> titles;
    for (Gtk::Widget* child : bar.get_children())
        if (auto* item = dynamic_cast<Gtk::MenuItem*>(child))
            if (auto* label = dynamic_cast<Gtk::Label*>(item->get_child()))
                titles.push_back(label);
    return titles;
}

// The width of the monitor the bar shows on, 0 where it has none yet.
int MonitorWidth(Gtk::MenuBar& bar) {
    GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(bar.gobj()));
    if (screen == nullptr)
        return 0;
    int monitor = 0;
    if (bar.get_realized())
        monitor = gdk_screen_get_monitor_at_window(screen, bar.get_window()->gobj());
    GdkRectangle geometry{0, 0, 0, 0};
    gdk_screen_get_monitor_geometry(screen, monitor, &geometry);
    return geometry.width;
}

void FitToMonitor(Gtk::MenuBar& bar) {
    const int width = MonitorWidth(bar);
    if (width > 0)
        LXMenuBarFit::Fit(bar, width);
}

} // namespace

void LXMenuBarFit::Fit(Gtk::MenuBar& bar, int width) {
    // The titles' own font changes restyle the titles, not the bar: no second fit starts from here.
    GObject* object = G_OBJECT(bar.gobj());
    if (g_object_get_data(object, kFittingKey) != nullptr)
        return;
    g_object_set_data(object, kFittingKey, GINT_TO_POINTER(1));
    const std::vector<Gtk::Label*> titles = Titles(bar);
    for (Gtk::Label* title : titles)
        gtk_widget_modify_font(GTK_WIDGET(title->gobj()), nullptr);
    if (!titles.empty() && bar.size_request().width > width) {
        Pango::FontDescription font = bar.get_style()->get_font();
        const bool pixels = font.get_size_is_absolute();
        // The bar's pixel size follows the font's size in steps no finer than a pixel: a tenth of a
        // point at a time finds the largest size that fits.
        for (int size = font.get_size() - PANGO_SCALE / 10; size >= kSmallestPoints * PANGO_SCALE;
             size -= PANGO_SCALE / 10) {
            if (pixels)
                font.set_absolute_size(size);
            else
                font.set_size(size);
            for (Gtk::Label* title : titles)
                title->modify_font(font);
            if (bar.size_request().width <= width)
                break;
        }
    }
    g_object_set_data(object, kFittingKey, nullptr);
}

void LXMenuBarFit::Follow(Gtk::MenuBar& bar) {
    GObject* object = G_OBJECT(bar.gobj());
    if (g_object_get_data(object, kFollowedKey) != nullptr)
        return;
    g_object_set_data(object, kFollowedKey, GINT_TO_POINTER(1));
    bar.signal_style_changed().connect([&bar](const Glib::RefPtr<Gtk::Style>&) { FitToMonitor(bar); });
    bar.signal_screen_changed().connect([&bar](const Glib::RefPtr<Gdk::Screen>&) { FitToMonitor(bar); });
    bar.signal_realize().connect([&bar] { FitToMonitor(bar); });
    FitToMonitor(bar);
}
