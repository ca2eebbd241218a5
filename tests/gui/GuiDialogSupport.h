#pragma once
// Driving the GTK dialogs in the GUI tests: finding the shown dialog of a modal run and playing the
// user on it, clicking by control id, and the kind of widget entered under each id.

#include "GuiTestSupport.h"

#include "Linux/gtk/dialogs/LXDialog.h"

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/main.h>
#include <gtkmm/notebook.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/scrollbar.h>
#include <gtkmm/settings.h>
#include <gtkmm/textview.h>
#include <gtkmm/treeview.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace guidialog {

// The first shown dialog of the class among the top-level windows.
template <class TDialog> TDialog* FindShownDialog() {
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (auto* dialog = dynamic_cast<TDialog*>(window); dialog && dialog->get_visible())
            return dialog;
    return nullptr;
}

// Plays the user once the modal run has shown the dialog: the action gets the dialog. The timer runs
// until a dialog of the kind shows that was not shown already (a window left open, or the dialog
// that opens this one, is never taken for it): a test whose dialog may never show disconnects what
// this gives back, so that no later test's dialog meets an action on data gone with its test.
// The hooks set and not yet played: what a test leaves waiting goes at its end (GuiTestIsolation.cpp),
// so that it never plays a later test's dialog.
inline int& DialogHookCount() {
    static int count = 0;
    return count;
}
inline std::vector<sigc::connection>& PendingDialogHooks() {
    static std::vector<sigc::connection> hooks;
    return hooks;
}

template <class TDialog> sigc::connection WhenShown(std::function<void(TDialog&)> action) {
    // Each call marks the dialogs already shown with a key of its own, whatever the class it waits for.
    const std::string before = "dp-shown-before-" + std::to_string(++DialogHookCount());
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (dynamic_cast<TDialog*>(window) && window->get_visible())
            g_object_set_data(G_OBJECT(window->gobj()), before.c_str(), window);
    sigc::connection hook = Glib::signal_timeout().connect(
        [action, before] {
            TDialog* dialog = nullptr;
            for (Gtk::Window* window : Gtk::Window::list_toplevels())
                if (auto* shown = dynamic_cast<TDialog*>(window);
                    shown && shown->get_visible() &&
                    !g_object_get_data(G_OBJECT(window->gobj()), before.c_str())) {
                    dialog = shown;
                    break;
                }
            if (!dialog)
                return true;
            RunMainLoopFor(50);
            action(*dialog);
            return false;
        },
        20);
    std::vector<sigc::connection>& pending = PendingDialogHooks();
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [](const sigc::connection& c) { return !c.connected(); }),
                  pending.end());
    pending.push_back(hook);
    return hook;
}

// The innermost shown window of the window's tree at the point (in the window's own pixels), and
// the point in its pixels, as the X server finds the window under the pointer.
inline GdkWindow* InnermostWindowAt(GdkWindow* window, int& x, int& y) {
    // The children lie top first.
    for (GList* each = gdk_window_peek_children(window); each != nullptr; each = each->next) {
        GdkWindow* child = GDK_WINDOW(each->data);
        if (!gdk_window_is_visible(child))
            continue;
        int left = 0, top = 0, width = 0, height = 0, depth = 0;
        gdk_window_get_geometry(child, &left, &top, &width, &height, &depth);
        if (x >= left && y >= top && x < left + width && y < top + height) {
            x -= left;
            y -= top;
            return InnermostWindowAt(child, x, y);
        }
    }
    return window;
}

// The mouse wheel turned at the point of the window (in its own pixels), delivered as the X server
// delivers it: to the innermost window under the pointer, from which GTK passes it outwards.
inline void TurnWheel(Gtk::Window& window, GdkScrollDirection direction, int x, int y) {
    int originX = 0, originY = 0;
    window.get_window()->get_origin(originX, originY);
    int innerX = x, innerY = y;
    GdkWindow* inner = InnermostWindowAt(window.get_window()->gobj(), innerX, innerY);
    GdkEvent* event = gdk_event_new(GDK_SCROLL);
    event->scroll.window = GDK_WINDOW(g_object_ref(inner));
    event->scroll.direction = direction;
    event->scroll.x = innerX;
    event->scroll.y = innerY;
    event->scroll.x_root = originX + x;
    event->scroll.y_root = originY + y;
    event->scroll.time = GDK_CURRENT_TIME;
    gtk_main_do_event(event);
    gdk_event_free(event);
}

// Clicks the button (or check box, or radio button) entered under the id.
inline void Click(LXDialog& dialog, int32_t id) {
    auto* button = dynamic_cast<Gtk::Button*>(dialog.GetControlWidget(id));
    ASSERT_NE(button, nullptr) << "no button under " << id;
    button->clicked();
}

// Whether the dialog has the control and it is sensitive, or shown.
inline bool Sensitive(LXDialog& dialog, int32_t id) {
    Gtk::Widget* widget = dialog.GetControlWidget(id);
    return widget != nullptr && widget->is_sensitive();
}
inline bool Shown(LXDialog& dialog, int32_t id) {
    Gtk::Widget* widget = dialog.GetControlWidget(id);
    return widget != nullptr && widget->get_visible();
}

// Presses OK as the user does (a greyed OK does nothing) and answers whether the window closed with
// OK.
inline bool PressOK(LXDialog& dialog) {
    if (!Sensitive(dialog, LXDialog::kOKButtonID))
        return false;
    int response = 0;
    sigc::connection watch = dialog.signal_response().connect([&response](int r) { response = r; });
    Click(dialog, LXDialog::kOKButtonID);
    watch.disconnect();
    return response == Gtk::RESPONSE_OK;
}

// The widget under the id as the type, or null.
template <class TWidget> TWidget* ControlAs(LXDialog& dialog, int32_t id) {
    return dynamic_cast<TWidget*>(dialog.GetControlWidget(id));
}

// A short name of the widget's kind, the most special first: "radio", "check", "button", "entry",
// "combo", "label", "frame", "scrollbar", "textview", "list", "image", else "other".
inline std::string WidgetKind(Gtk::Widget* widget) {
    if (dynamic_cast<Gtk::RadioButton*>(widget))
        return "radio";
    if (dynamic_cast<Gtk::CheckButton*>(widget))
        return "check";
    if (dynamic_cast<Gtk::Button*>(widget))
        return "button";
    if (dynamic_cast<Gtk::Entry*>(widget))
        return "entry";
    if (dynamic_cast<Gtk::ComboBox*>(widget))
        return "combo";
    if (dynamic_cast<Gtk::Label*>(widget))
        return "label";
    if (dynamic_cast<Gtk::Frame*>(widget))
        return "frame";
    if (dynamic_cast<Gtk::Scrollbar*>(widget))
        return "scrollbar";
    if (dynamic_cast<Gtk::TextView*>(widget))
        return "textview";
    if (dynamic_cast<Gtk::TreeView*>(widget))
        return "list";
    if (dynamic_cast<Gtk::Image*>(widget))
        return "image";
    return "other";
}

// Where set, ControlKinds hands each dialog to it first: the layout law lays every dialog the build-all
// rows make out so, as built.
inline std::function<void(LXDialog&)>& DialogInspector() {
    static std::function<void(LXDialog&)> inspector;
    return inspector;
}

// The notebooks of the widget's tree.
inline void CollectNotebooks(Gtk::Widget& widget, std::vector<Gtk::Notebook*>& notebooks) {
    if (auto* notebook = dynamic_cast<Gtk::Notebook*>(&widget))
        notebooks.push_back(notebook);
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
        for (Gtk::Widget* child : container->get_children())
            CollectNotebooks(*child, notebooks);
}

// Shows the dialog and runs the check on it as it opens ("") and on each further page of its
// notebooks in turn (", page 2"...), then hides it.
inline void CheckEachPage(Gtk::Dialog& dialog, const std::function<void(const std::string&)>& check) {
    dialog.show();
    RunMainLoopFor(30);
    std::vector<Gtk::Notebook*> notebooks;
    CollectNotebooks(dialog, notebooks);
    check("");
    for (Gtk::Notebook* notebook : notebooks)
        for (int page = 1; page < notebook->get_n_pages(); ++page) {
            notebook->set_current_page(page);
            RunMainLoopFor(20);
            check(", page " + std::to_string(page + 1));
        }
    dialog.hide();
}

// Every id of the dialog's control table with its widget's kind.
inline std::map<int32_t, std::string> ControlKinds(const LXDialog& dialog) {
    if (DialogInspector())
        DialogInspector()(const_cast<LXDialog&>(dialog));
    std::map<int32_t, std::string> kinds;
    for (const auto& [id, widget] : dialog.m_controls)
        kinds[id] = WidgetKind(widget);
    return kinds;
}

// The desktop font (and, where given, its resolution in dots per inch) for the scope's lifetime, put
// back after.
class StDesktopFont {
public:
    explicit StDesktopFont(const std::string& font, int dotsPerInch = 0) {
        GtkSettings* settings = gtk_settings_get_default();
        gchar* previous = nullptr;
        g_object_get(settings, "gtk-font-name", &previous, "gtk-xft-dpi", &fPreviousDpi, nullptr);
        fPrevious = previous != nullptr ? previous : "";
        g_free(previous);
        Set(font, dotsPerInch > 0 ? dotsPerInch * 1024 : fPreviousDpi);
    }
    ~StDesktopFont() { Set(fPrevious, fPreviousDpi); }
    StDesktopFont(const StDesktopFont&) = delete;
    StDesktopFont& operator=(const StDesktopFont&) = delete;

private:
    static void Set(const std::string& font, int dpi) {
        GtkSettings* settings = gtk_settings_get_default();
        gtk_settings_set_string_property(settings, "gtk-font-name", font.c_str(), "tests");
        gtk_settings_set_long_property(settings, "gtk-xft-dpi", dpi, "tests");
        RunMainLoopFor(20);
    }
    std::string fPrevious;
    gint fPreviousDpi = -1;
};

// The widget's requested size.
inline std::pair<int, int> SizeRequest(Gtk::Widget& widget) {
    int width = 0;
    int height = 0;
    widget.get_size_request(width, height);
    return {width, height};
}

} // namespace guidialog
