// The font chooser of a font button under Xvfb: a size typed into its size field is the size chosen,
// whether the field is left with Enter, with Tab or by pressing OK straight away.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXWidgetFontButton.h"
#include "core/OSDialogControls.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm/window.h>

#include <string>
#include <vector>

namespace {

// The chooser the button opened, or none.
GtkWidget* OpenChooser() {
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (GTK_IS_FONT_SELECTION_DIALOG(window->gobj()) && window->get_visible())
            return GTK_WIDGET(window->gobj());
    return nullptr;
}

void PressKey(GtkWidget* widget, guint key) {
    GdkEventKey event{};
    event.type = GDK_KEY_PRESS;
    event.window = gtk_widget_get_window(widget);
    event.send_event = TRUE;
    event.keyval = key;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), key, &keys, &count) && count > 0)
        event.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    gtk_widget_event(widget, reinterpret_cast<GdkEvent*>(&event));
    event.type = GDK_KEY_RELEASE;
    gtk_widget_event(widget, reinterpret_cast<GdkEvent*>(&event));
}

TEST(FontChooserSize, ASizeTypedIsTheSizeChosenHoweverItsFieldIsLeft) {
    StartGtk();
    const struct {
        const char* how;
        guint key; // 0: OK pressed while the field has the focus
    } rows[] = {{"Enter", GDK_Return}, {"Tab", GDK_Tab}, {"OK at once", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        Gtk::Window window;
        LXWidgetFontButton button;
        window.add(button);
        window.show_all();
        SFontButtonFont font;
        font.family = L"Sans";
        font.size = 12;
        button.SetFont(font);
        RunMainLoopFor(50);
        button.clicked();
        RunMainLoopFor(200);
        GtkWidget* chooser = OpenChooser();
        ASSERT_NE(chooser, nullptr) << "the chooser opened";
        GtkFontSelection* selection = GTK_FONT_SELECTION(
            gtk_font_selection_dialog_get_font_selection(GTK_FONT_SELECTION_DIALOG(chooser)));
        GtkWidget* entry = gtk_font_selection_get_size_entry(selection);
        gtk_window_present(GTK_WINDOW(chooser));
        gtk_widget_grab_focus(entry);
        RunMainLoopFor(50);
        gtk_entry_set_text(GTK_ENTRY(entry), "20");
        if (row.key != 0)
            PressKey(entry, row.key);
        RunMainLoopFor(100);
        // Enter may have pressed OK already.
        if (gtk_widget_get_visible(chooser))
            gtk_button_clicked(
                GTK_BUTTON(gtk_font_selection_dialog_get_ok_button(GTK_FONT_SELECTION_DIALOG(chooser))));
        RunMainLoopFor(200);
        EXPECT_EQ(button.GetFont().size, 20) << "the button holds " << button.get_font_name().raw();
    }
}

} // namespace
