#pragma once
// The note that does not wait for its answer: a small window over the main window that tells what
// was kept of what the user typed, while the user goes on. It takes neither the input focus nor the
// keys: a key that reaches it (without a window manager the X server gives keys to the window under
// the pointer) goes on to the main window, so that the keys typed ahead reach their cells and a
// command asked meanwhile runs. Its OK button, or closing it, takes it away; a note that comes
// while one is shown is added below it, the oldest ones leaving once it holds kNotesKept.
//
// GUI thread only.

#include <deque>
#include <string>

namespace Gtk {
class MessageDialog;
} // namespace Gtk

class LXNoteWindow {
public:
    static constexpr size_t kNotesKept = 5;

    // Shows the note, in a new window or added to the one shown.
    static void Show(const std::wstring& message);
    // The window shown, or null (tests read it and answer it).
    static Gtk::MessageDialog* Shown();
    // The notes the window shows, oldest first; empty while none is shown.
    static std::deque<std::wstring> ShownNotes();
    // Takes the window away, as its OK button does.
    static void Close();

private:
    struct SState;
    static SState& State();
};
