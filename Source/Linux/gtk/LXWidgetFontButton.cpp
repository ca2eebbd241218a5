// The font button: its name built from a font and taken apart again.
#include "Linux/gtk/LXWidgetFontButton.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <gtk/gtk.h>
#include <gtkmm/window.h>

#include <cwctype>
#include <string>

namespace {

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
    // The chooser the button made and showed; its OK button is heard once, after the button's own
    // handler has taken the chooser's font.
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
        GtkWidget* chooser = GTK_WIDGET(window->gobj());
        if (!GTK_IS_FONT_SELECTION_DIALOG(chooser) || !gtk_widget_get_visible(chooser) ||
            g_object_get_data(G_OBJECT(chooser), "dp-typed-size") != nullptr)
            continue;
        g_object_set_data(G_OBJECT(chooser), "dp-typed-size", this);
        GtkWidget* ok = gtk_font_selection_dialog_get_ok_button(GTK_FONT_SELECTION_DIALOG(chooser));
        g_signal_connect_swapped(ok, "clicked", G_CALLBACK(+[](gpointer data) {
                                     auto* chooser = static_cast<GtkWidget*>(data);
                                     if (auto* button = static_cast<LXWidgetFontButton*>(
                                             g_object_get_data(G_OBJECT(chooser), "dp-typed-size")))
                                         button->TakeTypedSize(chooser);
                                 }),
                                 chooser);
    }
}

void LXWidgetFontButton::TakeTypedSize(GtkWidget* chooser) {
    GtkFontSelection* selection =
        GTK_FONT_SELECTION(gtk_font_selection_dialog_get_font_selection(GTK_FONT_SELECTION_DIALOG(chooser)));
    const std::wstring typed =
        UTF8ToWideString(gtk_entry_get_text(GTK_ENTRY(gtk_font_selection_get_size_entry(selection))));
    // A whole size in points, as the button's font name carries it; anything else is the chooser's.
    if (fTakingTypedSize || typed.empty() || typed.size() > 4 || !IsAllDigits(typed))
        return;
    SFontButtonFont font = ParseFontButtonName(UTF8ToWideString(get_font_name().raw()));
    const int32_t size = std::stoi(typed);
    if (size <= 0 || size == font.size)
        return;
    font.size = size;
    set_font_name(WideToUTF8String(ComposeFontButtonName(font)));
    // Those who heard the font chosen hear it again with its size.
    fTakingTypedSize = true;
    g_signal_emit_by_name(gobj(), "font-set");
    fTakingTypedSize = false;
}
