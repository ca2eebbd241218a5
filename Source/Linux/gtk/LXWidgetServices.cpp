// Redraw requests on widgets.
#include "Linux/gtk/LXWidgetServices.h"

#include <gdkmm/window.h>
#include <gtkmm/widget.h>

void InvalidateWidget(Gtk::Widget* widget) {
    if (!widget)
        return;
    // A widget has no window until it is realized.
    Glib::RefPtr<Gdk::Window> window = widget->get_window();
    if (!window)
        return;
    int width = 0;
    int height = 0;
    window->get_size(width, height);
    // The rectangle is in the window's own coordinates, so it starts at 0, 0 wherever the widget
    // lies.
    window->invalidate_rect(Gdk::Rectangle(0, 0, width, height), false);
}
