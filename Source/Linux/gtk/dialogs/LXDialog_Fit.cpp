// The dialog base's fit to the desktop: the layouts scaled to the desktop's font, and a window larger
// than the screen's room made to scroll with its button row on the screen.
#include "Linux/gtk/dialogs/LXDialog.h"

#include "Linux/gtk/LXMainWindow.h"

#include <gtkmm/box.h>
#include <gtkmm/buttonbox.h>
#include <gtkmm/scrollbar.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/viewport.h>
#include <pango/pango-font.h>

#include <algorithm>
#include <cmath>

namespace {

// The resolution a font given in pixels is read at where the desktop names none.
constexpr double kDefaultDotsPerInch = 96.0;
// What a window manager's title bar and frame, and a desktop's panel, may take of the screen.
constexpr int kScreenMarginWidth = 16;
constexpr int kScreenMarginHeight = 64;

// The desktop font's size in points (one given in pixels at the desktop's resolution).
double DesktopFontPoints() {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr)
        return 0.0;
    gchar* name = nullptr;
    gint dpi = -1;
    g_object_get(settings, "gtk-font-name", &name, "gtk-xft-dpi", &dpi, nullptr);
    if (name == nullptr)
        return 0.0;
    PangoFontDescription* font = pango_font_description_from_string(name);
    g_free(name);
    const double size = double(pango_font_description_get_size(font)) / PANGO_SCALE;
    const bool pixels = pango_font_description_get_size_is_absolute(font);
    pango_font_description_free(font);
    // The X resolution in 1024ths of a dot per inch; -1 where the desktop sets none.
    const double dotsPerInch = dpi > 0 ? dpi / 1024.0 : kDefaultDotsPerInch;
    return pixels ? size * 72.0 / dotsPerInch : size;
}

// The room a window has on the screen it shows on: the monitor of the main window, less what a
// window manager and panels may take.
GdkRectangle ScreenRoom(Gtk::Window& window) {
    GdkRectangle room{0, 0, 0, 0};
    GdkScreen* screen = gtk_window_get_screen(window.gobj());
    if (screen == nullptr)
        return room;
    int monitor = 0;
    LXMainWindow* main = LXMainWindow::Get();
    if (main != nullptr && main->get_realized() && main->get_screen()->gobj() == screen)
        monitor = gdk_screen_get_monitor_at_window(screen, main->get_window()->gobj());
    gdk_screen_get_monitor_geometry(screen, monitor, &room);
    room.width = std::max(1, room.width - kScreenMarginWidth);
    room.height = std::max(1, room.height - kScreenMarginHeight);
    return room;
}

} // namespace

double LXDialog::LayoutScale() {
    const double points = DesktopFontPoints();
    return std::isfinite(points) && points > kLayoutFontPoints ? points / kLayoutFontPoints : 1.0;
}

int32_t LXDialog::ComboHeight() {
    return int32_t(std::trunc(kComboHeight * LayoutScale()));
}

void LXDialog::on_show() {
    FitScreen();
    Gtk::Dialog::on_show();
}

void LXDialog::FitScreen() {
    const GdkRectangle room = ScreenRoom(*this);
    if (room.width <= 1 || room.height <= 1)
        return;
    const Gtk::Requisition whole = size_request();
    if (fScroller == nullptr && whole.width <= room.width && whole.height <= room.height)
        return;
    // A button row wider than the room: its buttons as wide as their captions, side by side (a row
    // of GTK's makes each as wide as the widest).
    Gtk::ButtonBox* row = get_action_area();
    if (row->size_request().width > room.width) {
        auto* packed = Gtk::manage(new Gtk::HBox(false, row->get_spacing()));
        for (Gtk::Widget* button : row->get_children()) {
            int width = 0, height = 0;
            button->get_size_request(width, height);
            button->set_size_request(-1, height);
            button->reference();
            row->remove(*button);
            packed->pack_start(*button, Gtk::PACK_SHRINK);
            button->unreference();
        }
        row->pack_end(*packed, Gtk::PACK_SHRINK);
        packed->show();
    }
    Gtk::Box* box = get_vbox();
    if (fScroller == nullptr) {
        // The content, all but the button row, moves into a box in the scrolled window, each child
        // packed as it was.
        auto* content = Gtk::manage(new Gtk::VBox());
        for (Gtk::Widget* child : box->get_children()) {
            if (child == get_action_area())
                continue;
            gboolean expand = FALSE, fill = FALSE;
            guint padding = 0;
            GtkPackType type = GTK_PACK_START;
            gtk_box_query_child_packing(box->gobj(), child->gobj(), &expand, &fill, &padding, &type);
            child->reference();
            box->remove(*child);
            if (type == GTK_PACK_START)
                content->pack_start(*child, expand, fill, padding);
            else
                content->pack_end(*child, expand, fill, padding);
            child->unreference();
        }
        fScroller = Gtk::manage(new Gtk::ScrolledWindow());
        fScroller->set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
        fScroller->add(*content);
        if (auto* viewport = dynamic_cast<Gtk::Viewport*>(fScroller->get_child())) {
            viewport->set_shadow_type(Gtk::SHADOW_NONE);
            viewport->show();
        }
        content->show();
        box->pack_start(*fScroller, Gtk::PACK_EXPAND_WIDGET);
        box->reorder_child(*fScroller, 0);
        fScroller->show();
    }
    // The scrolled window as large as its content, within the room the rest of the window leaves.
    Gtk::Widget* content = fScroller->get_child();
    const Gtk::Requisition inner = content != nullptr ? content->size_request() : Gtk::Requisition{0, 0};
    fScroller->set_size_request(inner.width, inner.height);
    const Gtk::Requisition around = size_request();
    const int roomWidth = std::max(1, room.width - std::max(0, around.width - inner.width));
    const int roomHeight = std::max(1, room.height - std::max(0, around.height - inner.height));
    // A scroll bar takes room beside the content it scrolls.
    const int barWidth = fScroller->get_vscrollbar()->size_request().width + 4;
    const int barHeight = fScroller->get_hscrollbar()->size_request().height + 4;
    int width = inner.width;
    int height = inner.height;
    if (height > roomHeight)
        width += barWidth;
    if (width > roomWidth)
        height += barHeight;
    fScroller->set_size_request(std::min(width, roomWidth), std::min(height, roomHeight));
}
