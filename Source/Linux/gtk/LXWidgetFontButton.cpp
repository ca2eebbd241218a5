// The font button: its name built from a font and taken apart again.
#include "Linux/gtk/LXWidgetFontButton.h"

#include "app/GTypedField.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <gtkmm/window.h>

#include <cwctype>
#include <string>

namespace {

// Where a chooser keeps the button that opened it.
const char* const kChooserButtonKey = "dp-typed-size";
// Where it keeps the size field's text as it opened.
const char* const kOpenedSizeKey = "dp-opened-size";

std::wstring Upper(const std::wstring& text) {
    std::wstring upper = text;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return upper;
}

// Cuts the first occurrence of the word out of the rest (compared upper-cased); true when found.
bool TakeWord(std::wstring& rest, const std::wstring& word) {
    if (word.empty())
        return false;
    const size_t at = Upper(rest).find(Upper(word));
    if (at == std::wstring::npos)
        return false;
    rest.erase(at, word.size());
    return true;
}

// The same for the key's text.
bool TakeStyle(std::wstring& rest, const wchar_t* key) {
    return TakeWord(rest, GetStringByKey(key));
}

} // namespace

std::wstring ComposeFontButtonName(const SFontButtonFont& font) {
    std::wstring name = font.family;
    if (font.bold)
        name += GetStringByKey(L"IDSX_LINUX_BOLD");
    if (font.italic)
        name += GetStringByKey(L"IDSX_LINUX_ITALIC");
    if (font.underline)
        name += GetStringByKey(L"IDSX_LINUX_UNDERLINE");
    return name + L" " + std::to_wstring(font.size == 0 ? 10 : font.size);
}

SFontButtonFont ParseFontButtonName(const std::wstring& name) {
    SFontButtonFont font;
    std::wstring rest = name;
    const size_t blank = name.rfind(L' ');
    if (blank != std::wstring::npos) {
        const std::wstring sizeText = name.substr(blank + 1);
        font.size = IsAllDigits(sizeText) && sizeText.size() <= 6 ? std::stoi(sizeText) : 0;
        rest = name.substr(0, blank);
    }
    font.bold = TakeStyle(rest, L"IDSX_LINUX_BOLD");
    // Faces without an italic one name their slanted face Oblique (DejaVu Sans): it is italic too.
    font.italic = TakeStyle(rest, L"IDSX_LINUX_ITALIC") || TakeWord(rest, L" Oblique");
    font.underline = TakeStyle(rest, L"IDSX_LINUX_UNDERLINE");
    font.family = rest;
    return font;
}

void LXWidgetFontButton::SetFont(const SFontButtonFont& font) {
    const bool flags[5] = {font.familyDefinite, font.sizeDefinite, font.boldDefinite, font.italicDefinite,
                           font.underlineDefinite};
    bool allDefinite = true;
    for (int i = 0; i < 5; ++i) {
        m_definite[i] = flags[i];
        allDefinite = allDefinite && flags[i];
    }
    std::wstring name;
    set_show_size(allDefinite);
    set_show_style(allDefinite);
    if (allDefinite) {
        name = ComposeFontButtonName(font);
    } else {
        name = GetStringByKey(L"IDSX_LINUX_FONT_INDETERMINATE");
    }
    set_font_name(WideToUTF8String(name));
}

SFontButtonFont LXWidgetFontButton::GetFont() const {
    SFontButtonFont font = ParseFontButtonName(UTF8ToWideString(get_font_name().raw()));
    font.familyDefinite = m_definite[0];
    font.sizeDefinite = m_definite[1];
    font.boldDefinite = m_definite[2];
    font.italicDefinite = m_definite[3];
    font.underlineDefinite = m_definite[4];
    return font;
}

void LXWidgetFontButton::on_font_set() {
    set_show_size(true);
    set_show_style(true);
    for (bool& known : m_definite)
        known = true;
    Gtk::FontButton::on_font_set();
}

void LXWidgetFontButton::on_clicked() {
    Gtk::FontButton::on_clicked();
    // The chooser the button made and showed. Its OK is heard first by the size check: the button's
    // own handler, which takes the chooser's font and closes it, hears it only for a size the field
    // takes.
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
        GtkWidget* chooser = GTK_WIDGET(window->gobj());
        if (!GTK_IS_FONT_SELECTION_DIALOG(chooser) || !gtk_widget_get_visible(chooser))
            continue;
        const void* owner = g_object_get_data(G_OBJECT(chooser), kChooserButtonKey);
        if (owner != nullptr && owner != this)
            continue;
        // What the chooser shows as it opens, in its own numbers: left as it is, it is no typed size.
        g_object_set_data_full(G_OBJECT(chooser), kOpenedSizeKey,
                               g_strdup(gtk_entry_get_text(GTK_ENTRY(SizeEntry(chooser)))), g_free);
        if (owner != nullptr)
            continue;
        g_object_set_data(G_OBJECT(chooser), kChooserButtonKey, this);
        GtkWidget* ok = gtk_font_selection_dialog_get_ok_button(GTK_FONT_SELECTION_DIALOG(chooser));
        fChooserOK = g_signal_handler_find(ok, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, gobj());
        if (fChooserOK != 0)
            g_signal_handler_block(ok, fChooserOK);
        g_signal_connect_swapped(ok, "clicked", G_CALLBACK(+[](gpointer data) {
                                     auto* chooser = static_cast<GtkWidget*>(data);
                                     if (auto* button = static_cast<LXWidgetFontButton*>(
                                             g_object_get_data(G_OBJECT(chooser), kChooserButtonKey)))
                                         button->OnChooserOK(chooser);
                                 }),
                                 chooser);
        // Leaving the field takes its text as the chooser's size only when the field takes it: GTK's
        // chooser would make letters, none or a negative size 0, and "2,5" 2, without a word. What
        // the field does not take stays as typed, for OK to refuse.
        GtkWidget* entry = SizeEntry(chooser);
        GtkWidget* selection =
            gtk_font_selection_dialog_get_font_selection(GTK_FONT_SELECTION_DIALOG(chooser));
        const gulong own = g_signal_handler_find(
            entry, GSignalMatchType(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA),
            g_signal_lookup("focus-out-event", GTK_TYPE_WIDGET), 0, nullptr, nullptr, selection);
        if (own != 0)
            g_signal_handler_block(entry, own);
        g_signal_connect(entry, "focus-out-event",
                         G_CALLBACK(+[](GtkWidget* field, GdkEventFocus*, gpointer data) -> gboolean {
                             TakeSizeOnLeaving(GTK_WIDGET(data), field);
                             return FALSE;
                         }),
                         chooser);
        // Enter and Tab leave the size field only with a size it takes.
        g_signal_connect(SizeEntry(chooser), "key-press-event",
                         G_CALLBACK(+[](GtkWidget* entry, GdkEventKey* event, gpointer data) -> gboolean {
                             const guint key = event->keyval;
                             if (key != GDK_KEY_Return && key != GDK_KEY_KP_Enter &&
                                 key != GDK_KEY_ISO_Enter && key != GDK_KEY_Tab &&
                                 key != GDK_KEY_ISO_Left_Tab && key != GDK_KEY_KP_Tab)
                                 return FALSE;
                             return SizeRefused(GTK_WIDGET(data), entry) ? TRUE : FALSE;
                         }),
                         chooser);
    }
}

GtkWidget* LXWidgetFontButton::SizeEntry(GtkWidget* chooser) {
    GtkFontSelection* selection =
        GTK_FONT_SELECTION(gtk_font_selection_dialog_get_font_selection(GTK_FONT_SELECTION_DIALOG(chooser)));
    return gtk_font_selection_get_size_entry(selection);
}

namespace {

// The caption the chooser gives its size field: the label whose mnemonic is the field's.
std::wstring SizeFieldName(GtkWidget* widget, GtkWidget* entry) {
    if (GTK_IS_LABEL(widget) && gtk_label_get_mnemonic_widget(GTK_LABEL(widget)) == entry)
        return UTF8ToWideString(gtk_label_get_label(GTK_LABEL(widget)));
    if (!GTK_IS_CONTAINER(widget))
        return {};
    std::wstring name;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child != nullptr && name.empty(); child = child->next)
        name = SizeFieldName(GTK_WIDGET(child->data), entry);
    g_list_free(children);
    return name;
}

// Whether the field shows what it showed as the chooser opened (the size the chooser holds, written in
// the desktop's numbers: "12,0" under a comma-decimal desktop, whatever the program's decimal
// character).
bool ShowsChoosersOwnSize(GtkWidget* chooser, GtkWidget* entry) {
    const auto* opened = static_cast<const gchar*>(g_object_get_data(G_OBJECT(chooser), kOpenedSizeKey));
    return opened != nullptr && std::string(opened) == gtk_entry_get_text(GTK_ENTRY(entry));
}

} // namespace

std::wstring LXWidgetFontButton::SizeRefusal(GtkWidget* chooser, GtkWidget* entry) {
    if (ShowsChoosersOwnSize(chooser, entry))
        return {};
    std::wstring name = FieldNameOfCaption(SizeFieldName(chooser, entry));
    if (name.empty())
        name = GetStringByKey(L"IDSX_MENU_TEXT_SIZE_ENTRY_OF_THE_MENU_DEFINITIONS");
    return TypedTextRefusal(name, UTF8ToWideString(gtk_entry_get_text(GTK_ENTRY(entry))), 1.0,
                            kLargestTypedSize, true);
}

void LXWidgetFontButton::TakeSizeOnLeaving(GtkWidget* chooser, GtkWidget* entry) {
    double value = 0.0;
    if (ShowsChoosersOwnSize(chooser, entry) || !SizeRefusal(chooser, entry).empty() ||
        !ReadNumberBeforeRange(UTF8ToWideString(gtk_entry_get_text(GTK_ENTRY(entry))), value))
        return;
    GtkFontSelection* selection =
        GTK_FONT_SELECTION(gtk_font_selection_dialog_get_font_selection(GTK_FONT_SELECTION_DIALOG(chooser)));
    gchar* name = gtk_font_selection_get_font_name(selection);
    PangoFontDescription* font = pango_font_description_from_string(name != nullptr ? name : "");
    g_free(name);
    if (pango_font_description_get_size(font) != int(value) * PANGO_SCALE) {
        pango_font_description_set_size(font, int(value) * PANGO_SCALE);
        gchar* sized = pango_font_description_to_string(font);
        gtk_font_selection_set_font_name(selection, sized);
        g_free(sized);
    }
    pango_font_description_free(font);
}

bool LXWidgetFontButton::SizeRefused(GtkWidget* chooser, GtkWidget* entry) {
    const std::wstring told = SizeRefusal(chooser, entry);
    if (told.empty())
        return false;
    MessageBox(told);
    gtk_widget_grab_focus(entry);
    return true;
}

void LXWidgetFontButton::OnChooserOK(GtkWidget* chooser) {
    if (fTakingChooserOK)
        return;
    // A size the field does not take keeps the chooser open on it, with a word.
    if (SizeRefused(chooser, SizeEntry(chooser)))
        return;
    GtkWidget* ok = gtk_font_selection_dialog_get_ok_button(GTK_FONT_SELECTION_DIALOG(chooser));
    fTakingChooserOK = true;
    if (fChooserOK != 0) {
        g_signal_handler_unblock(ok, fChooserOK);
        g_signal_emit_by_name(ok, "clicked");
        g_signal_handler_block(ok, fChooserOK);
    }
    fTakingChooserOK = false;
    TakeTypedSize(chooser);
}

void LXWidgetFontButton::TakeTypedSize(GtkWidget* chooser) {
    const std::wstring typed = UTF8ToWideString(gtk_entry_get_text(GTK_ENTRY(SizeEntry(chooser))));
    // A whole size in points, as the button's font name carries it; the size check took it.
    double value = 0.0;
    if (fTakingTypedSize || ShowsChoosersOwnSize(chooser, SizeEntry(chooser)) ||
        !SizeRefusal(chooser, SizeEntry(chooser)).empty() || !ReadNumberBeforeRange(typed, value))
        return;
    SFontButtonFont font = ParseFontButtonName(UTF8ToWideString(get_font_name().raw()));
    const auto size = static_cast<int32_t>(value);
    if (size == font.size)
        return;
    font.size = size;
    set_font_name(WideToUTF8String(ComposeFontButtonName(font)));
    // Those who heard the font chosen hear it again with its size.
    fTakingTypedSize = true;
    g_signal_emit_by_name(gobj(), "font-set");
    fTakingTypedSize = false;
}
