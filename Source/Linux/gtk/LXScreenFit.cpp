// Windows fitted to the screen: the screen's room, a dialog's content scrolled within it and a window
// that sized itself put back within it.
#include "Linux/gtk/LXScreenFit.h"

#include "Linux/gtk/LXMainWindow.h"

#include <gtkmm/box.h>
#include <gtkmm/buttonbox.h>
#include <gtkmm/dialog.h>
#include <gtkmm/fixed.h>
#include <gtkmm/scrollbar.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/viewport.h>

#include <algorithm>

namespace {
// What a window manager's title bar and frame, and a desktop's panel, may take of the screen.
constexpr int kScreenMarginWidth = 16;
constexpr int kScreenMarginHeight = 64;
// The scrolled window a dialog's content was moved into.
const char kScrollerKey[] = "dp-screen-fit-scroller";
// Set on a dialog whose place is kept within the room.
const char kKeptKey[] = "dp-screen-fit-kept";

// The window put back within the room when the window manager or GTK put it elsewhere.
gboolean KeepPlaceWithinRoom(GtkWidget* widget, GdkEventConfigure* event, gpointer) {
    Gtk::Window* window = Glib::wrap(GTK_WINDOW(widget));
    const GdkRectangle room = LXScreenFit::Room(*window);
    if (room.width <= 1 || room.height <= 1)
        return FALSE;
    int x = 0, y = 0;
    window->get_position(x, y);
    const int width = std::min(event->width, room.width);
    const int height = std::min(event->height, room.height);
    const int placedX = std::clamp(x, room.x, room.x + room.width - width);
    const int placedY = std::clamp(y, room.y, room.y + room.height - height);
    if (placedX != x || placedY != y)
        window->move(placedX, placedY);
    return FALSE;
}

// Whether the object is one of GTK's own dialogs (a file chooser, the print dialog, a message box):
// the class under gtkmm's wrapping is more than the plain dialog that the program's own windows build
// on, which fit and place themselves.
bool IsDialogOfGTKs(GObject* object) {
    if (!GTK_IS_DIALOG(object))
        return false;
    GType type = G_OBJECT_TYPE(object);
    while (g_str_has_prefix(g_type_name(type), "gtkmm__"))
        type = g_type_parent(type);
    return type != GTK_TYPE_DIALOG;
}

// Set on a dialog whose content was scrolled as it showed.
const char kRefocusKey[] = "dp-screen-fit-refocus";

// A dialog whose content moved into the scrolled window as it showed lost the place its keys go to
// (a file chooser's name): the first control that takes keys has them, as a person expects to type
// at once.
gboolean FocusWithinScrolledDialog(GtkWidget* widget, GdkEvent*, gpointer) {
    if (gtk_window_get_focus(GTK_WINDOW(widget)) == nullptr)
        gtk_widget_child_focus(widget, GTK_DIR_TAB_FORWARD);
    return FALSE;
}

// A dialog of GTK's own no larger than the room, whatever size it asks itself for.
gboolean LimitShownDialog(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    GObject* object = G_OBJECT(g_value_get_object(&values[0]));
    if (!IsDialogOfGTKs(object))
        return TRUE;
    Gtk::Window* window = Glib::wrap(GTK_WINDOW(object));
    const GdkRectangle room = LXScreenFit::Room(*window);
    if (room.width <= 1 || room.height <= 1)
        return TRUE;
    // One that asks for more than the room (GTK's print dialog at a large font) has its content
    // scrolled.
    const Gtk::Requisition asked = window->size_request();
    if (asked.width > room.width || asked.height > room.height) {
        LXScreenFit::Fit(*Glib::wrap(GTK_DIALOG(object)));
        if (g_object_get_data(object, kRefocusKey) == nullptr) {
            g_object_set_data(object, kRefocusKey, GINT_TO_POINTER(1));
            g_signal_connect_after(object, "map-event", G_CALLBACK(FocusWithinScrolledDialog), nullptr);
        }
    }
    GdkGeometry hints{};
    hints.max_width = room.width;
    hints.max_height = room.height;
    gtk_window_set_geometry_hints(window->gobj(), nullptr, &hints, GDK_HINT_MAX_SIZE);
    if (g_object_get_data(object, kKeptKey) == nullptr) {
        g_object_set_data(object, kKeptKey, GINT_TO_POINTER(1));
        g_signal_connect(object, "configure-event", G_CALLBACK(KeepPlaceWithinRoom), nullptr);
    }
    return TRUE; // the hook stays for the next dialog
}
// Makes each layout area of the content wider than the width no wider, where its controls end within
// the width: true when every such area could give up its margin.
bool TrimRightMargins(Gtk::Widget& widget, int width) {
    bool trimmed = true;
    if (auto* area = dynamic_cast<Gtk::Fixed*>(&widget)) {
        int asked = 0, high = 0;
        area->get_size_request(asked, high);
        if (asked > width) {
            int end = 0;
            for (Gtk::Widget* child : area->get_children()) {
                int x = 0;
                gtk_container_child_get(GTK_CONTAINER(area->gobj()), child->gobj(), "x", &x, nullptr);
                end = std::max(end, x + child->size_request().width);
            }
            if (end > width)
                return false;
            area->set_size_request(width, high);
        }
        return true;
    }
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
        for (Gtk::Widget* child : container->get_children())
            trimmed = TrimRightMargins(*child, width) && trimmed;
    return trimmed;
}
} // namespace

void LXScreenFit::KeepDialogsWithinRoom() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // A widget's signals exist once its class does, which no widget made yet may have made.
    gpointer widgetClass = g_type_class_ref(GTK_TYPE_WIDGET);
    g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, LimitShownDialog, nullptr,
                               nullptr);
    g_type_class_unref(widgetClass);
}

GdkRectangle LXScreenFit::MainWindowMonitor(Gtk::Window& window) {
    GdkRectangle area{0, 0, 0, 0};
    GdkScreen* screen = gtk_window_get_screen(window.gobj());
    if (screen == nullptr)
        return area;
    int monitor = 0;
    LXMainWindow* main = LXMainWindow::Get();
    if (main != nullptr && main->get_realized() && main->get_screen()->gobj() == screen)
        monitor = gdk_screen_get_monitor_at_window(screen, main->get_window()->gobj());
    gdk_screen_get_monitor_geometry(screen, monitor, &area);
    return area;
}

GdkRectangle LXScreenFit::Room(Gtk::Window& window) {
    GdkRectangle room = MainWindowMonitor(window);
    if (room.width == 0 && room.height == 0)
        return room;
    room.width = std::max(1, room.width - kScreenMarginWidth);
    room.height = std::max(1, room.height - kScreenMarginHeight);
    return room;
}

void LXScreenFit::Fit(Gtk::Dialog& dialog) {
    const GdkRectangle room = Room(dialog);
    if (room.width <= 1 || room.height <= 1)
        return;
    const Gtk::Requisition whole = dialog.size_request();
    auto* scroller =
        static_cast<Gtk::ScrolledWindow*>(g_object_get_data(G_OBJECT(dialog.gobj()), kScrollerKey));
    if (scroller == nullptr && whole.width <= room.width && whole.height <= room.height)
        return;
    // A button row wider than the room: its buttons as wide as their captions, side by side (a row
    // of GTK's makes each as wide as the widest).
    Gtk::ButtonBox* row = dialog.get_action_area();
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
    Gtk::Box* box = dialog.get_vbox();
    if (scroller == nullptr) {
        // The content, all but the button row, moves into a box in the scrolled window, each child
        // packed as it was.
        auto* content = Gtk::manage(new Gtk::VBox());
        for (Gtk::Widget* child : box->get_children()) {
            if (child == dialog.get_action_area())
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
        scroller = Gtk::manage(new Gtk::ScrolledWindow());
        g_object_set_data(G_OBJECT(dialog.gobj()), kScrollerKey, scroller);
        scroller->set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
        scroller->add(*content);
        if (auto* viewport = dynamic_cast<Gtk::Viewport*>(scroller->get_child())) {
            viewport->set_shadow_type(Gtk::SHADOW_NONE);
            viewport->show();
        }
        content->show();
        box->pack_start(*scroller, Gtk::PACK_EXPAND_WIDGET);
        box->reorder_child(*scroller, 0);
        scroller->show();
    }
    // The scrolled window as large as its content, within the room the rest of the window leaves.
    Gtk::Widget* content = scroller->get_child();
    const Gtk::Requisition inner = content != nullptr ? content->size_request() : Gtk::Requisition{0, 0};
    scroller->set_size_request(inner.width, inner.height);
    const Gtk::Requisition around = dialog.size_request();
    const int roomWidth = std::max(1, room.width - std::max(0, around.width - inner.width));
    const int roomHeight = std::max(1, room.height - std::max(0, around.height - inner.height));
    // A scroll bar takes room beside the content it scrolls.
    const int barWidth = scroller->get_vscrollbar()->size_request().width + 4;
    const int barHeight = scroller->get_hscrollbar()->size_request().height + 4;
    int width = inner.width;
    int height = inner.height;
    if (height > roomHeight)
        width += barWidth;
    // Content that fits the room's width but for the vertical bar beside it gives the bar its own
    // right margin where its controls leave one, rather than scrolling across as well.
    if (width > roomWidth && inner.width <= roomWidth && content != nullptr &&
        TrimRightMargins(*content, inner.width - (width - roomWidth))) {
        const int trimmed = content->size_request().width;
        width = trimmed + barWidth;
        scroller->set_size_request(trimmed, inner.height);
    }
    if (width > roomWidth)
        height += barHeight;
    scroller->set_size_request(std::min(width, roomWidth), std::min(height, roomHeight));
}

void LXScreenFit::FitWhenShown(Gtk::Dialog& dialog) {
    dialog.signal_show().connect([&dialog] { Fit(dialog); }, false);
    dialog.signal_map().connect(
        [&dialog] {
            const GdkRectangle room = Room(dialog);
            int width = 0, height = 0, x = 0, y = 0;
            dialog.get_size(width, height);
            dialog.get_position(x, y);
            if (room.width <= 1 ||
                (width <= room.width && height <= room.height && x >= room.x && y >= room.y))
                return;
            width = std::min(width, room.width);
            height = std::min(height, room.height);
            dialog.resize(width, height);
            dialog.move(std::max(room.x, room.x + (room.width - width) / 2),
                        std::max(room.y, room.y + (room.height - height) / 2));
        },
        true);
}
