// The tool window base: not modal, its rectangle kept from configure events.
#include "Linux/gtk/LXUtilityWindow.h"

#include <gtk/gtk.h>

LXUtilityWindow::LXUtilityWindow() : LXDialog(false) {}

LXUtilityWindow::~LXUtilityWindow() = default;

void LXUtilityWindow::Show() {
    show();
    // A message or question waiting for its answer (the modal window holding the grab) stays above a
    // tool window that opens meanwhile, as when a device connected during the wait shows its setup.
    GtkWidget* grab = gtk_grab_get_current();
    GtkWidget* modal = grab != nullptr ? gtk_widget_get_toplevel(grab) : nullptr;
    if (modal != nullptr && modal != GTK_WIDGET(gobj()) && gtk_widget_get_visible(modal) &&
        gtk_widget_get_window(modal) != nullptr)
        gdk_window_raise(gtk_widget_get_window(modal));
}

void LXUtilityWindow::StoreWindowRect() {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    get_position(x, y);
    get_size(width, height);
    m_windowRect = GRect(x, y, double(x) + width, double(y) + height);
}

bool LXUtilityWindow::on_configure_event(GdkEventConfigure* event) {
    const double x = event->x, y = event->y;
    m_windowRect = GRect(x, y, x + event->width, y + event->height);
    return LXDialog::on_configure_event(event);
}
