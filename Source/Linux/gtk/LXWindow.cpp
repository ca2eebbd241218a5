// The drawing-surface base: its rectangle from configure events.
#include "Linux/gtk/LXWindow.h"

bool LXWindow::on_configure_event(GdkEventConfigure* event) {
    const double x = event->x, y = event->y;
    m_bounds = GRect(x, y, x + event->width, y + event->height);
    return Gtk::DrawingArea::on_configure_event(event);
}
