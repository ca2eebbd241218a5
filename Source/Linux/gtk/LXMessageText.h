#pragma once
// The text of a message window (a question, an error, a note) as its label shows it.
//
// The messages are the program's own sentences, in its language, which reads left to right. GTK lays
// out each paragraph of a label in the direction of its first strong character, so a message that
// starts with a quoted right-to-left text (an Arabic cell, isolated in its quote) would be mirrored
// whole, its full stop in front; each paragraph therefore starts with a left-to-right mark. A long
// run without spaces (a path, a pasted text) breaks where it must, so that the window stays on the
// screen.

#include <glibmm/ustring.h>

#include <string>

namespace Gtk {
class Widget;
} // namespace Gtk

// The message as the label's text: each paragraph led by a left-to-right mark.
Glib::ustring MessageLabelText(const std::wstring& message);

// Lets every label below the widget break a run without spaces anywhere.
void WrapMessageLabels(Gtk::Widget& widget);
