#pragma once
// A person's pointer on the shell's menus under Xvfb: moved onto a widget, a click on it; and a count
// of the menu entries destroyed, by which a test sees whether an open menu was rebuilt. Included
// after every other header: the X11 headers define names (None, Status, ...) that others use.

#include <gtk/gtk.h>
#include <gtkmm/widget.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

// Moves the pointer onto the middle of the widget (nowhere when it is not on the screen).
inline void MoveOnto(Gtk::Widget& widget) {
    if (!widget.get_window())
        return;
    int x = 0;
    int y = 0;
    gdk_window_get_origin(widget.get_window()->gobj(), &x, &y);
    const Gtk::Allocation place = widget.get_allocation();
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    XTestFakeMotionEvent(display, -1, x + place.get_x() + place.get_width() / 2,
                         y + place.get_y() + place.get_height() / 2, CurrentTime);
    XSync(display, False);
}

// Presses and releases the pointer's first button on the middle of the widget, as a person clicks.
inline void ClickOn(Gtk::Widget& widget) {
    MoveOnto(widget);
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

// The menu entries destroyed so far among those WatchMenuEntries was given: a rebuilt menu destroys
// its old entries.
inline int& DestroyedMenuEntries() {
    static int count = 0;
    return count;
}

// The entries of the menu and of its sub-menus count their destruction from now on.
inline void WatchMenuEntries(GtkWidget* menu) {
    for (GList* link = GTK_MENU_SHELL(menu)->children; link != nullptr; link = link->next) {
        auto* child = static_cast<GtkWidget*>(link->data);
        g_signal_connect(child, "destroy",
                         G_CALLBACK(+[](GtkWidget*, gpointer) { ++DestroyedMenuEntries(); }), nullptr);
        if (GtkWidget* sub = GTK_MENU_ITEM(child)->submenu)
            WatchMenuEntries(sub);
    }
}

// The menu's own entries (not those of its sub-menus) count their destruction from now on.
inline void WatchOwnMenuEntries(GtkWidget* menu) {
    for (GList* link = GTK_MENU_SHELL(menu)->children; link != nullptr; link = link->next)
        g_signal_connect(link->data, "destroy",
                         G_CALLBACK(+[](GtkWidget*, gpointer) { ++DestroyedMenuEntries(); }), nullptr);
}
