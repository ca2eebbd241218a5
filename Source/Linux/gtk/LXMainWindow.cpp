// The main window: its rectangle, state flags, counts, cursor and placement.
#include "Linux/gtk/LXMainWindow.h"

#include "Linux/gtk/LXCursors.h"
#include "core/GTextUtils_Resources.h"

#include <gtkmm/main.h>

namespace {
LXMainWindow* gMainWindow = nullptr;
} // namespace

LXMainWindow::LXMainWindow() {
    gMainWindow = this;
    SetWindowServices(this);
}

LXMainWindow::~LXMainWindow() {
    if (GetWindowServices() == this)
        SetWindowServices(nullptr);
    if (gMainWindow == this)
        gMainWindow = nullptr;
}

LXMainWindow* LXMainWindow::Get() {
    return gMainWindow;
}

GIntRect LXMainWindow::GetScreenRect() const {
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return GIntRect(0, 0, 0, 0);
    return GIntRect(0, 0, gdk_screen_get_width(screen), gdk_screen_get_height(screen));
}

void LXMainWindow::Maximize() {
    ++fMaximizeCount;
    maximize();
}

void LXMainWindow::Resize(int32_t width, int32_t height) {
    if (width > 0 && height > 0)
        resize(width, height);
}

void LXMainWindow::Move(int32_t x, int32_t y) {
    move(x, y);
}

bool LXMainWindow::SetCursorType(uint32_t type) {
    GdkCursor* cursor = LXCursors::Get(type);
    if (!cursor)
        return false;
    if (!get_realized())
        realize();
    gdk_window_set_cursor(get_window()->gobj(), cursor);
    fCursorType = type;
    return true;
}

bool LXMainWindow::HasDrawRested() const {
    if (fLastDrawEnd == 0)
        return true;
    const double timeout = GetStringNumberByKey(L"IDSX_LINUX_DRAW_TIMEOUT", 10.0);
    return (g_get_monotonic_time() - fLastDrawEnd) / 1000.0 >= timeout;
}

void LXMainWindow::QuitMainLoop() {
    if (Gtk::Main::level() > 0)
        Gtk::Main::quit();
}

void LXMainWindow::NoteDrawFinished() {
    fLastDrawEnd = g_get_monotonic_time();
}

bool LXMainWindow::on_configure_event(GdkEventConfigure* event) {
    m_rect = GRect(event->x, event->y, event->x + event->width, event->y + event->height);
    return Gtk::Window::on_configure_event(event);
}

bool LXMainWindow::on_window_state_event(GdkEventWindowState* event) {
    m_maximized = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    m_minimized = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    return Gtk::Window::on_window_state_event(event);
}
