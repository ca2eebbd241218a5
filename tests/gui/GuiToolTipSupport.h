// What GTK shows of a tool tip on the screen.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace guitip {

// The text of the first label under the widget, or empty.
inline std::string LabelText(GtkWidget* widget) {
    if (GTK_IS_LABEL(widget))
        return gtk_label_get_text(GTK_LABEL(widget));
    if (!GTK_IS_CONTAINER(widget))
        return std::string();
    std::string found;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* each = children; each != nullptr && found.empty(); each = each->next)
        found = LabelText(GTK_WIDGET(each->data));
    g_list_free(children);
    return found;
}

// The text of the tool tip GTK shows on the screen, or empty when none is shown.
inline std::string ShownToolTip() {
    gdk_window_process_all_updates();
    std::string text;
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each != nullptr; each = each->next) {
        GtkWidget* window = GTK_WIDGET(each->data);
        const char* name = gtk_widget_get_name(window);
        if (name != nullptr && std::string(name) == "gtk-tooltip" && gtk_widget_get_mapped(window))
            text = LabelText(window);
    }
    g_list_free(windows);
    return text;
}

} // namespace guitip
