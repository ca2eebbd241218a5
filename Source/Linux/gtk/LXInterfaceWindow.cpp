// The sensor-setup window base: refresh before showing, the Help button, and the window's frame on
// the screen.
#include "Linux/gtk/LXInterfaceWindow.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXScreenFit.h"
#include "app/GKDXInterface.h"

#include <gtkmm/button.h>
#include <gtkmm/buttonbox.h>
#include <gtkmm/fixed.h>
#include <gtkmm/stock.h>

#include <algorithm>
#include <vector>

LXInterfaceWindow::LXInterfaceWindow(GKDXInterface& logic) : fLogic(logic) {}

LXInterfaceWindow::~LXInterfaceWindow() = default;

void LXInterfaceWindow::Show() {
    UpdateControls();
    LXUtilityWindow::Show();
}

bool LXInterfaceWindow::on_delete_event(GdkEventAny* /*event*/) {
    fLogic.HideWindow();
    return true;
}

void LXInterfaceWindow::OnHelpButton() {
    fLogic.ShowHelp();
}

void LXInterfaceWindow::EndLayout() {
    set_has_separator(false);
    get_action_area()->set_size_request(0, 0);
    show_all_children();
    StoreWindowRect();
}

void LXInterfaceWindow::AddHelpButton(Gtk::Fixed& area, Gtk::Button& help) {
    help.signal_clicked().connect(sigc::mem_fun(*this, &LXInterfaceWindow::OnHelpButton));
    AddStockButton(area, help, Gtk::Stock::HELP, kHelpButtonID, L"IDC_HELP_BUTTON");
}

namespace {

// The work area of the monitor the main window shows on: the monitor less the desktop's panels (the
// window manager's work area of the current desktop), the whole monitor when no window manager
// tells one.
GdkRectangle WorkArea(Gtk::Window& window) {
    GdkRectangle area = LXScreenFit::MainWindowMonitor(window);
    GdkScreen* screen = gtk_window_get_screen(window.gobj());
    if (screen == nullptr)
        return area;
    GdkWindow* root = gdk_screen_get_root_window(screen);
    const auto cardinals = [root](const char* name, long count) {
        std::vector<long> values;
        GdkAtom type = GDK_NONE;
        int format = 0;
        int bytes = 0;
        guchar* data = nullptr;
        if (gdk_property_get(root, gdk_atom_intern(name, FALSE), gdk_atom_intern("CARDINAL", FALSE), 0,
                             count * 4, FALSE, &type, &format, &bytes, &data) &&
            data != nullptr && format == 32 && bytes > 0) {
            // Items of 32 bits come as longs.
            const auto* items = reinterpret_cast<const long*>(data);
            values.assign(items, items + bytes / static_cast<int>(sizeof(long)));
        }
        g_free(data);
        return values;
    };
    const std::vector<long> desktop = cardinals("_NET_CURRENT_DESKTOP", 1);
    const long current = desktop.empty() ? 0 : std::clamp(desktop[0], 0L, 63L);
    const std::vector<long> work = cardinals("_NET_WORKAREA", 4 * (current + 1));
    if (work.size() >= size_t(4 * (current + 1))) {
        const long* w = &work[size_t(4 * current)];
        GdkRectangle told{int(w[0]), int(w[1]), int(w[2]), int(w[3])};
        GdkRectangle within{0, 0, 0, 0};
        if (told.width > 0 && told.height > 0 && gdk_rectangle_intersect(&area, &told, &within))
            area = within;
    }
    return area;
}

// The start of a span of the length within the span [low, low + room): at its start when it is
// longer than the room.
int WithinSpan(int start, int length, int low, int room) {
    return std::max(low, std::min(start, low + room - length));
}

} // namespace

void LXInterfaceWindow::MeasureFrame() {
    Glib::RefPtr<Gdk::Window> window = get_window();
    if (!window || !get_mapped())
        return;
    GdkRectangle frame{0, 0, 0, 0};
    gdk_window_get_frame_extents(window->gobj(), &frame);
    int width = 0, height = 0;
    get_size(width, height);
    if (frame.width >= width && frame.height >= height) {
        fFrameWidth = frame.width - width;
        fFrameHeight = frame.height - height;
    }
}

GIntRect LXInterfaceWindow::GetFrameRect() {
    MeasureFrame();
    int x = 0, y = 0, width = 0, height = 0;
    // The frame's top left (GTK's place of a window with the north-west gravity), or where a hidden
    // window is to show.
    get_position(x, y);
    get_size(width, height);
    return GIntRect(x, y, x + width + fFrameWidth, y + height + fFrameHeight);
}

void LXInterfaceWindow::SetFrameRect(const GIntRect& frame) {
    MeasureFrame();
    int width = 0, height = 0;
    get_size(width, height);
    // Rectangles may hold any numbers: the sizes in 64 bits, then bounded by the screen.
    const int64_t wantedWidth = int64_t(frame.right) - frame.left - fFrameWidth;
    const int64_t wantedHeight = int64_t(frame.bottom) - frame.top - fFrameHeight;
    if (wantedWidth > 0 && wantedHeight > 0) {
        const int newWidth = int(std::min<int64_t>(wantedWidth, 1 << 15));
        const int newHeight = int(std::min<int64_t>(wantedHeight, 1 << 15));
        // Asked only for a new size: a resize request holds the window at it from then on.
        if (newWidth != width || newHeight != height) {
            resize(newWidth, newHeight);
            width = newWidth;
            height = newHeight;
        }
    }
    const GdkRectangle area = WorkArea(*this);
    int left = frame.left, top = frame.top;
    if (area.width > 0 && area.height > 0) {
        left = WithinSpan(left, width + fFrameWidth, area.x, area.width);
        top = WithinSpan(top, height + fFrameHeight, area.y, area.height);
    }
    move(left, top);
}
