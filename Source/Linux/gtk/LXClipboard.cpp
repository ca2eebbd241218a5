// The application's clipboard object on the X11 clipboard selection.
#include "Linux/gtk/LXClipboard.h"

#include "core/GTextUtils_Convert.h"

#include <gtkmm/clipboard.h>

LXClipboard::LXClipboard() : fPrevious(SetTextClipboard(this)) {}

LXClipboard::~LXClipboard() {
    ClearText();
    SetTextClipboard(fPrevious);
}

void LXClipboard::OnGetText(GtkClipboard* /*clipboard*/, GtkSelectionData* data, guint /*info*/,
                            gpointer self) {
    const std::string& text = static_cast<LXClipboard*>(self)->fText;
    gtk_selection_data_set_text(data, text.c_str(), static_cast<gint>(text.size()));
}

void LXClipboard::OnClear(GtkClipboard* /*clipboard*/, gpointer self) {
    auto* clipboard = static_cast<LXClipboard*>(self);
    clipboard->fOwned = false;
    clipboard->fText.clear();
}

bool LXClipboard::SetText(const std::wstring& text) {
    // Offered as UTF8_STRING and the other text targets until another owner takes the clipboard.
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(list, 0);
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    const bool taken = gtk_clipboard_set_with_data(clipboard, targets, static_cast<guint>(count), &OnGetText,
                                                   &OnClear, this) != FALSE;
    gtk_target_table_free(targets, count);
    gtk_target_list_unref(list);
    if (taken) {
        // Set after the claim: taking the clipboard from ourselves runs the clear handler first.
        fText = WideToUTF8String(text);
        fOwned = true;
        gtk_clipboard_set_can_store(clipboard, nullptr, 0);
    }
    return taken;
}

bool LXClipboard::GetText(std::wstring& text) {
    // The raw bytes of UTF8_STRING: GTK's own text reading drops a text that is not valid UTF-8.
    Glib::RefPtr<Gtk::Clipboard> clipboard = Gtk::Clipboard::get(GDK_SELECTION_CLIPBOARD);
    const Gtk::SelectionData data = clipboard->wait_for_contents("UTF8_STRING");
    if (data.get_length() >= 0 && data.get_data() != nullptr) {
        text = UTF8ToWideString(std::string(reinterpret_cast<const char*>(data.get_data()),
                                            static_cast<size_t>(data.get_length())));
        return true;
    }
    if (!clipboard->wait_is_text_available())
        return false;
    text = UTF8ToWideString(clipboard->wait_for_text());
    return true;
}

bool LXClipboard::IsTextAvailable() {
    return Gtk::Clipboard::get(GDK_SELECTION_CLIPBOARD)->wait_is_text_available();
}

void LXClipboard::ClearText() {
    // Only a clipboard this program holds is given up; another program's text stays.
    if (fOwned)
        gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    fOwned = false;
    fText.clear();
}
