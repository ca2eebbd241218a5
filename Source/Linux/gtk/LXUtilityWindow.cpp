// The tool window base: not modal, its rectangle kept from configure events.
#include "Linux/gtk/LXUtilityWindow.h"

LXUtilityWindow::LXUtilityWindow() : LXDialog(false) {}

LXUtilityWindow::~LXUtilityWindow() = default;

void LXUtilityWindow::Show() {
    show();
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
