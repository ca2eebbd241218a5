#include "Linux/gtk/LXToolTips.h"

#include <gtk/gtk.h>

#include <cstring>

namespace {

// GTK names the window in which it shows a tool tip.
bool IsToolTipWindow(GtkWidget* widget) {
    const char* name = gtk_widget_get_name(widget);
    return GTK_IS_WINDOW(widget) && name != nullptr && std::strcmp(name, "gtk-tooltip") == 0;
}

// The modal window that holds the pointer and keyboard now, or null.
GtkWidget* ModalWindow() {
    GtkWidget* grab = gtk_grab_get_current();
    GtkWidget* top = grab != nullptr ? gtk_widget_get_toplevel(grab) : nullptr;
    return top != nullptr && GTK_IS_WINDOW(top) && gtk_window_get_modal(GTK_WINDOW(top)) ? top : nullptr;
}

// The window under the pointer, among the program's own, or null.
GtkWidget* WindowUnderPointer() {
    GdkWindow* at = gdk_window_at_pointer(nullptr, nullptr);
    gpointer data = nullptr;
    if (at != nullptr)
        gdk_window_get_user_data(at, &data);
    return data != nullptr && GTK_IS_WIDGET(data) ? gtk_widget_get_toplevel(GTK_WIDGET(data)) : nullptr;
}

gboolean OnWindowMapped(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    auto* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (object == nullptr || !GTK_IS_WINDOW(object))
        return TRUE;
    GtkWidget* window = GTK_WIDGET(object);
    if (IsToolTipWindow(window)) {
        // A tip the pointer brings up over the window the dialog blocks goes at once.
        GtkWidget* modal = ModalWindow();
        if (modal != nullptr && WindowUnderPointer() != modal)
            gtk_widget_hide(window);
    } else if (GTK_IS_DIALOG(window) || gtk_window_get_modal(GTK_WINDOW(window))) {
        HideShownToolTips();
    }
    return TRUE;
}

} // namespace

void HideShownToolTips() {
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each != nullptr; each = each->next) {
        GtkWidget* window = GTK_WIDGET(each->data);
        if (IsToolTipWindow(window) && gtk_widget_get_visible(window))
            gtk_widget_hide(window);
    }
    g_list_free(windows);
}

void GuardToolTipsFromModalDialogs() {
    static bool guarded = false;
    if (guarded)
        return;
    guarded = true;
    const guint map = g_signal_lookup("map", GTK_TYPE_WIDGET);
    g_signal_add_emission_hook(map, 0, OnWindowMapped, nullptr, nullptr);
}
