// The font chooser of a font button under Xvfb: a size typed into its size field is the size chosen,
// whether the field is left with Enter, with Tab or by pressing OK straight away; a size the field
// does not take is refused with a word naming the field and what it takes, the chooser open on it.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXWidgetFontButton.h"
#include "app/GTypedField.h"
#include "core/GTextUtils_Convert.h"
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

// The caption of the chooser's field: the label whose mnemonic is the field.
std::wstring Caption(GtkWidget* widget, GtkWidget* field) {
    if (GTK_IS_LABEL(widget) && gtk_label_get_mnemonic_widget(GTK_LABEL(widget)) == field)
        return UTF8ToWideString(gtk_label_get_label(GTK_LABEL(widget)));
    std::wstring caption;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr && caption.empty(); child = child->next)
            caption = Caption(GTK_WIDGET(child->data), field);
        g_list_free(children);
    }
    return caption;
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

// A size that is no whole number of points from 1 to the largest a text draws, typed and then left
// with Enter, Tab or OK, under "C" and under a comma-decimal desktop: told once, naming the field and
// its range, the chooser open with the text as typed and the focus on it, the button's size as it was.
TEST(FontChooserSize, ASizeTheFieldDoesNotTakeIsRefusedNamingTheFieldAndItsRange) {
    StartGtk();
    const char* const typed[] = {"abc", "", "0", "-1", "2.5", "2,5", "1e400", "5000", "\xd9\xa3"};
    const struct {
        const char* how;
        guint key; // 0: OK; 1: OK clicked with the mouse, which takes the focus from the field first
    } ways[] = {{"Enter", GDK_Return}, {"Tab", GDK_Tab}, {"OK", 0}, {"a click on OK", 1}};
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        const StDesktopLocale desktop(locale);
        if (!desktop.Present())
            continue;
        // The chooser's own text for the size it holds ("12,0" under a comma-decimal desktop), left
        // as it is, is taken without a word.
        {
            SCOPED_TRACE(testing::Message() << locale << " untouched");
            Gtk::Window window;
            LXWidgetFontButton button;
            window.add(button);
            window.show_all();
            SFontButtonFont font;
            font.family = L"Sans";
            font.size = 12;
            button.SetFont(font);
            RunMainLoopFor(30);
            button.clicked();
            RunMainLoopFor(100);
            GtkWidget* chooser = OpenChooser();
            ASSERT_NE(chooser, nullptr);
            StScriptMessageBoxes boxes;
            gtk_button_clicked(
                GTK_BUTTON(gtk_font_selection_dialog_get_ok_button(GTK_FONT_SELECTION_DIALOG(chooser))));
            RunMainLoopFor(50);
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_FALSE(gtk_widget_get_visible(chooser));
            EXPECT_EQ(button.GetFont().size, 12);
        }
        for (const char* text : typed)
            for (const auto& way : ways) {
                SCOPED_TRACE(testing::Message() << locale << " \"" << text << "\" left with " << way.how);
                Gtk::Window window;
                LXWidgetFontButton button;
                window.add(button);
                window.show_all();
                SFontButtonFont font;
                font.family = L"Sans";
                font.size = 12;
                button.SetFont(font);
                RunMainLoopFor(30);
                button.clicked();
                RunMainLoopFor(100);
                GtkWidget* chooser = OpenChooser();
                ASSERT_NE(chooser, nullptr) << "the chooser opened";
                GtkFontSelection* selection = GTK_FONT_SELECTION(
                    gtk_font_selection_dialog_get_font_selection(GTK_FONT_SELECTION_DIALOG(chooser)));
                GtkWidget* entry = gtk_font_selection_get_size_entry(selection);
                gtk_window_present(GTK_WINDOW(chooser));
                gtk_widget_grab_focus(entry);
                RunMainLoopFor(30);
                StScriptMessageBoxes boxes;
                gtk_entry_set_text(GTK_ENTRY(entry), text);
                GtkWidget* ok = gtk_font_selection_dialog_get_ok_button(GTK_FONT_SELECTION_DIALOG(chooser));
                if (way.key > 1) {
                    PressKey(entry, way.key);
                } else {
                    if (way.key == 1) {
                        // GTK's chooser takes the field's text as its size when the field loses the focus.
                        gtk_widget_grab_focus(ok);
                        RunMainLoopFor(30);
                        ASSERT_FALSE(gtk_widget_has_focus(entry));
                    }
                    gtk_button_clicked(GTK_BUTTON(ok));
                }
                RunMainLoopFor(50);
                ASSERT_EQ(boxes.Requests().size(), 1u) << "told once";
                const std::string message = WideToUTF8String(boxes.Requests().front().message);
                const std::string name = WideToUTF8String(FieldNameOfCaption(Caption(chooser, entry)));
                ASSERT_FALSE(name.empty()) << "the chooser names its size field";
                EXPECT_EQ(message.find(name), 0u) << "named as the chooser names it: " << message;
                std::string digits;
                for (char c : message)
                    if (c != '.' && c != ',')
                        digits += c;
                EXPECT_NE(digits.find(" 1 "), std::string::npos) << "from 1: " << message;
                EXPECT_NE(digits.find("4096"), std::string::npos) << "to 4096: " << message;
                EXPECT_TRUE(gtk_widget_get_visible(chooser)) << "the chooser stays open";
                EXPECT_EQ(std::string(gtk_entry_get_text(GTK_ENTRY(entry))), text) << "the field keeps it";
                EXPECT_TRUE(gtk_widget_has_focus(entry)) << "on the field";
                // Put right, OK takes it.
                gtk_entry_set_text(GTK_ENTRY(entry), "20");
                gtk_button_clicked(
                    GTK_BUTTON(gtk_font_selection_dialog_get_ok_button(GTK_FONT_SELECTION_DIALOG(chooser))));
                RunMainLoopFor(50);
                EXPECT_FALSE(gtk_widget_get_visible(chooser));
                EXPECT_EQ(button.GetFont().size, 20);
                EXPECT_EQ(boxes.Requests().size(), 1u);
            }
    }
}

} // namespace
