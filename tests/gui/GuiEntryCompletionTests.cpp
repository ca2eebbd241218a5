// Typing into an open-file chooser a path whose folder does not exist logs nothing (the log watch
// fails the test on any critical), and a folder that does exist still completes inline.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXEntryCompletionGuard.h"

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/filechooserdialog.h>
#include <gtkmm/stock.h>

#include <functional>

namespace {

// The first entry below the widget that has a completion: the chooser's location entry.
Gtk::Entry* CompletingEntry(Gtk::Widget& widget) {
    if (auto* entry = dynamic_cast<Gtk::Entry*>(&widget))
        if (gtk_entry_get_completion(entry->gobj()) != nullptr)
            return entry;
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
        for (Gtk::Widget* child : container->get_children())
            if (Gtk::Entry* found = CompletingEntry(*child))
                return found;
    return nullptr;
}

// The toolkit's own chooser inside the dialog, which has the location commands.
GtkWidget* ChooserWidget(GtkWidget* widget) {
    if (g_strcmp0(G_OBJECT_TYPE_NAME(widget), "GtkFileChooserDefault") == 0)
        return widget;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
            found = ChooserWidget(GTK_WIDGET(child->data));
        g_list_free(children);
    }
    return found;
}

// Types the text into the entry one character at a time, as a keyboard does, letting the chooser
// look at the folder after each.
void TypeInto(Gtk::Entry& entry, const std::string& text) {
    for (char c : text) {
        // A key replaces what inline completion selected, and types at the cursor.
        int start = 0;
        int end = 0;
        if (entry.get_selection_bounds(start, end))
            entry.delete_text(start, end);
        int position = entry.get_position();
        entry.insert_text(std::string(1, c), 1, position);
        entry.set_position(position);
        RunMainLoopFor(40);
    }
}

} // namespace

TEST(EntryCompletion, APathIntoAMissingFolderTypesWithoutCriticalsAndAnExistingOneStillCompletes) {
    StartGtk();
    InstallEntryCompletionGuard();
    const std::string folder = MakeTestFolder("chooser");
    WriteTestFile(folder + "/lesson.ckdx", "x");
    Gtk::FileChooserDialog dialog("Open", Gtk::FILE_CHOOSER_ACTION_OPEN);
    dialog.add_button(Gtk::Stock::CANCEL, Gtk::RESPONSE_CANCEL);
    dialog.set_current_folder(folder);
    dialog.show();
    RunMainLoopFor(200);
    // The location entry, as typing "/" shows it.
    if (GtkWidget* chooser = ChooserWidget(GTK_WIDGET(dialog.gobj())))
        g_signal_emit_by_name(chooser, "location-popup", "");
    RunMainLoopFor(100);
    Gtk::Entry* entry = CompletingEntry(dialog);
    ASSERT_NE(entry, nullptr) << "no location entry";
    entry->grab_focus();
    entry->set_text("");
    TypeInto(*entry, folder + "/no folder/lesson");
    RunMainLoopFor(400);
    EXPECT_EQ(entry->get_text(), folder + "/no folder/lesson");
    entry->set_text("");
    RunMainLoopFor(100);
    TypeInto(*entry, folder + "/les");
    RunMainLoopFor(600);
    EXPECT_EQ(entry->get_text(), folder + "/lesson.ckdx") << "inline completion of a folder that exists";
    dialog.hide();
}
