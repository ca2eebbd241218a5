// The note window that does not wait: shown beside the user's work, passing on every key.
#include "Linux/gtk/LXNoteWindow.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMessageText.h"
#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"

#include <glibmm/main.h>
#include <gtkmm/label.h>
#include <gtkmm/messagedialog.h>

struct LXNoteWindow::SState {
    // Owned; deleted by Close (never at exit, after GTK has gone).
    Gtk::MessageDialog* window = nullptr;
    std::deque<std::wstring> notes;
};

LXNoteWindow::SState& LXNoteWindow::State() {
    static SState state;
    return state;
}

namespace {

// Hands a key that reached the note to the main window, as if it had gone there.
bool PassKeyToMainWindow(GdkEventKey* event) {
    LXMainWindow* main = LXMainWindow::Get();
    if (main == nullptr || !main->get_window())
        return false;
    GdkEvent* copy = gdk_event_copy(reinterpret_cast<GdkEvent*>(event));
    if (copy->key.window != nullptr)
        g_object_unref(copy->key.window);
    copy->key.window = static_cast<GdkWindow*>(g_object_ref(main->get_window()->gobj()));
    main->event(copy);
    gdk_event_free(copy);
    return true;
}

} // namespace

void LXNoteWindow::Show(const std::wstring& message) {
    SState& state = State();
    state.notes.push_back(message);
    while (state.notes.size() > kNotesKept)
        state.notes.pop_front();
    std::wstring text;
    for (const std::wstring& note : state.notes)
        text += (text.empty() ? L"" : L"\n\n") + note;
    if (state.window != nullptr) {
        state.window->set_message(MessageLabelText(text));
        WrapMessageLabels(*state.window);
        return;
    }
    state.window =
        new Gtk::MessageDialog(MessageLabelText(text), false, Gtk::MESSAGE_INFO, Gtk::BUTTONS_OK, false);
    Gtk::MessageDialog& window = *state.window;
    window.set_title(WideToUTF8String(GetApplicationName()));
    WrapMessageLabels(window);
    window.set_accept_focus(false);
    window.set_focus_on_map(false);
    window.set_skip_taskbar_hint(true);
    if (LXMainWindow* main = LXMainWindow::Get()) {
        window.set_transient_for(*main);
        window.set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
    }
    window.signal_key_press_event().connect(&PassKeyToMainWindow, false);
    window.signal_key_release_event().connect(&PassKeyToMainWindow, false);
    // Taken away once its own signal is over.
    window.signal_response().connect([](int) { Glib::signal_idle().connect_once([] { Close(); }); });
    window.show();
}

Gtk::MessageDialog* LXNoteWindow::Shown() {
    return State().window;
}

std::deque<std::wstring> LXNoteWindow::ShownNotes() {
    return State().window != nullptr ? State().notes : std::deque<std::wstring>();
}

void LXNoteWindow::Close() {
    SState& state = State();
    delete state.window;
    state.window = nullptr;
    state.notes.clear();
}
