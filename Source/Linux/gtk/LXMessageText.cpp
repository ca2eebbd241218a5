// The text of a message window as its label shows it.
#include "Linux/gtk/LXMessageText.h"

#include "core/GTextUtils_Convert.h"

#include <gtkmm/container.h>
#include <gtkmm/label.h>

// Builds the label text of a message and sets how its labels wrap, by a walk down the widget tree.
// "a\nb" becomes mark, a, newline, mark, b; an empty message gives the mark alone.
Glib::ustring MessageLabelText(const std::wstring& message) {
    constexpr wchar_t kLeftToRightMark = L'\u200E';
    std::wstring text;
    text.reserve(message.size() + 8);
    text += kLeftToRightMark;
    for (wchar_t c : message) {
        text += c;
        if (c == L'\n')
            text += kLeftToRightMark;
    }
    return WideToUTF8String(text);
}

void WrapMessageLabels(Gtk::Widget& widget) {
    // The mode takes effect only in a label that has line wrapping turned on.
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget))
        label->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
        for (Gtk::Widget* child : container->get_children())
            WrapMessageLabels(*child);
}
